#!/usr/bin/env python3
"""Plants one-line faults in the code and reports the ones no test catches.

    tools/mutate/mutate.py [--max N] [--seed S] [--work DIR] [--paths engine/core game/x.cpp] [--list]

Each mutant changes one line of one source file under --paths: a comparison flipped
(< to >=, == to !=...), && swapped with ||, true with false, or a call statement dropped.
The script copies the committed tree into DIR (default build-mutate/ in the repository,
which git ignores), builds it once, then for each mutant writes the change, rebuilds,
runs the tests (ctest, stopping at the first failure) and puts the line back. A mutant is
"killed" when a test fails, "survived" when all pass, "no build" when it does not compile.
The survivors, with file:line and the change, are the report; keep the list of those left
on purpose in tools/mutate/README.md.

Mutants are drawn at random (seeded) from every candidate line, so a run of --max 40 on a
busy machine still covers both trees; --list prints the candidates without building.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# (pattern, replacement, label). Spaces around binary operators keep template brackets,
# shifts and arrows out: the code is clang-formatted, so a comparison is " < ".
OPERATORS = [
    (r" < ", " >= ", "< to >="),
    (r" > ", " <= ", "> to <="),
    (r" <= ", " > ", "<= to >"),
    (r" >= ", " < ", ">= to <"),
    (r" == ", " != ", "== to !="),
    (r" != ", " == ", "!= to =="),
    (r" && ", " || ", "&& to ||"),
    (r" \|\| ", " && ", "|| to &&"),
    (r"\btrue\b", "false", "true to false"),
    (r"\bfalse\b", "true", "false to true"),
]
# A statement that is only a call: "foo(x);", "a.b->c(x);", "sb::f();".
CALL = re.compile(r"^(\s*)(?:[A-Za-z_][\w:]*(?:\.|->))*[A-Za-z_][\w:]*\(.*\);\s*$")
SKIP = re.compile(r"^\s*(#|//|\*|/\*)|\bstatic_assert\b|\bSB_ASSERT\b")


def candidates(paths):
    out = []
    for top in paths:
        whole = os.path.join(ROOT, top)
        # A folder is walked; a file stands for itself.
        walk = [(os.path.dirname(whole), [], [os.path.basename(whole)])] if os.path.isfile(
            whole) else os.walk(whole)
        for folder, _, files in walk:
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), ROOT)
                with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                    lines = f.read().split("\n")
                for i, line in enumerate(lines):
                    if SKIP.search(line) or '"' in line:
                        continue
                    code = line.split("//")[0]
                    for pattern, repl, label in OPERATORS:
                        for m in re.finditer(pattern, code):
                            mutated = line[:m.start()] + repl + line[m.end():]
                            out.append((rel, i, line, mutated, label))
                    m = CALL.match(code)
                    if m and not code.strip().startswith(("return", "delete")):
                        out.append((rel, i, line, m.group(1) + "(void)0;", "call dropped"))
    return out


def run(cmd, cwd, log, timeout):
    try:
        r = subprocess.run(cmd, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                           timeout=timeout)
        return r.returncode
    except subprocess.TimeoutExpired:
        return -1


def copy_tree(work):
    src = os.path.join(work, "src")
    os.makedirs(src, exist_ok=True)
    for entry in os.listdir(src):  # a fresh copy, but keep the build for its speed
        if entry != "build":
            path = os.path.join(src, entry)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                           stdout=subprocess.PIPE).stdout.decode().split("\0")
    for rel in filter(None, files):
        dst = os.path.join(src, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, rel), dst)
    return src


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--paths", nargs="+", default=["engine/core", "game"])
    ap.add_argument("--max", type=int, default=30, help="mutants to try (default 30)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default=os.path.join(ROOT, "build-mutate"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--test-timeout", type=int, default=600, help="seconds for one ctest run")
    ap.add_argument("--list", action="store_true", help="print the candidates and stop")
    args = ap.parse_args()

    pool = candidates(args.paths)
    if args.list:
        for rel, i, _, mutated, label in pool:
            print("%s:%d: %s: %s" % (rel, i + 1, label, mutated.strip()))
        print("%d candidates" % len(pool))
        return 0
    random.Random(args.seed).shuffle(pool)
    chosen = pool[:args.max]

    os.makedirs(args.work, exist_ok=True)
    src = copy_tree(args.work)
    # Inside the copy, as build/ is inside the repository: the same relative paths let
    # ccache (with CCACHE_BASEDIR) reuse the repository's compiled files.
    build = os.path.join(src, "build")
    log_path = os.path.join(args.work, "mutate.log")
    with open(log_path, "w") as log:
        configure = ["cmake", "-S", src, "-B", build, "-G", "Ninja", "-DSTAGEBREAK_BENCH=OFF"]
        if run(configure, src, log, 600) != 0 or run(["cmake", "--build", build], src, log,
                                                       7200) != 0:
            print("mutate: the unmutated tree does not build; see " + log_path)
            return 2
        ctest = ["ctest", "-j", str(args.jobs), "--stop-on-failure", "--timeout", "120"]
        if run(ctest, build, log, args.test_timeout) != 0:
            print("mutate: the unmutated tree fails its tests; see " + log_path)
            return 2
        results = []
        for n, (rel, i, line, mutated, label) in enumerate(chosen, 1):
            path = os.path.join(src, rel)
            with open(path, encoding="utf-8") as f:
                original = f.read()
            lines = original.split("\n")
            lines[i] = mutated
            start = time.time()
            try:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines))
                log.write("\n=== %s:%d %s\n" % (rel, i + 1, label))
                log.flush()
                if run(["cmake", "--build", build], src, log, 3600) != 0:
                    verdict = "no build"
                elif run(ctest, build, log, args.test_timeout) != 0:
                    verdict = "killed"
                else:
                    verdict = "survived"
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
            results.append((verdict, rel, i + 1, label, line.strip(), mutated.strip()))
            print("[%d/%d] %-8s %s:%d %s (%.0f s)" % (n, len(chosen), verdict, rel, i + 1,
                                                     label, time.time() - start), flush=True)
        run(["cmake", "--build", build], src, log, 3600)  # leave the copy built as committed

    counted = [r for r in results if r[0] != "no build"]
    killed = sum(1 for r in counted if r[0] == "killed")
    print("\n%d mutants built, %d killed, %d survived (%d did not build)" %
          (len(counted), killed, len(counted) - killed, len(results) - len(counted)))
    for verdict, rel, line_no, label, before, after in results:
        if verdict == "survived":
            print("survived %s:%d (%s)\n    %s\n    %s" % (rel, line_no, label, before, after))
    return 0


if __name__ == "__main__":
    sys.exit(main())
