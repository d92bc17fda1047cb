#!/usr/bin/env python3
"""Runs the benchmarks and prints each figure against its baseline, in one run.

    python3 bench/compare.py [--build build] [--base OTHER_BUILD] [--repeat 3]
                             [--only swarm,idle,render,game] [--swarm 55,500,2000,5000]
                             [--pin CORES] [--pair CORE,CORE] [--instructions]

Run from the repository root. The baselines:
- the swarm: the same workload on bare Bullet (bench_swarm_bare), as a ratio of wall time;
- the idle in-game frame, the whole game and the largest wave's render: the same figure from
  --base, a build of other code (the code before a change), when it is given, and the frame
  budget for the render (p99 at most 14 ms on two cores, 1280x720).
Runs of the builds are alternated within each figure, so a shared machine's load falls on
both alike; each figure is the best of --repeat runs (the median is shown beside it).
Each build runs from its own source tree, so a --base build reads the scenes of its own code.
--pin runs the swarm, idle and whole-game figures on the given cores (taskset), so a timing
taken beside other work keeps to cores of its own.
--pair runs each swarm round's two sides at once, the engine on one core and bare Bullet on
the other, trading cores each round: whatever else the machine does then falls on both sides
of every ratio alike (the two share the memory and the last cache level, as they would in
turns). Each ratio is taken within its round; the figure is the best and the median of them.
--instructions adds, for each swarm size, the instructions each side runs, counted by
callgrind (which the machine's load does not change), and their ratio.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

RENDER_BUDGET_MS = 14.0  # p99 on two cores for the largest wave

# The folder of each benchmark in a build, then where a build from before bench/ was sorted by
# what it measures keeps it, so that such a build still serves as --base.
FOLDERS = {
    "bench_swarm": ("engine", "swarm"),
    "bench_swarm_bare": ("engine", "swarm"),
    "bench_idle_ingame": ("game", "wholegame"),
    "bench_whole_game": ("game", "wholegame"),
}


def bench(build, name):
    """The path of benchmark `name` in `build`: where it is, or where it would be built."""
    paths = ["%s/bench/%s/%s" % (os.path.abspath(build), folder, name)
             for folder in FOLDERS[name]]
    return next((p for p in paths if os.path.exists(p)), paths[0])


PIN = []  # taskset's words for --pin, put before each timed command


def source_of(build):
    """The source tree a build was configured from (its scenes and sounds), or "." if unknown."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            for line in cache:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return "."


def run(cmd, env=None, cwd=None):
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          env=env, cwd=cwd, check=False)
    if done.returncode != 0:
        sys.exit("error: %s failed (%d):\n%s" % (" ".join(cmd), done.returncode, done.stdout))
    return done.stdout


def number(pattern, text, what):
    m = re.search(pattern, text)
    if not m:
        sys.exit("error: no %s in:\n%s" % (what, text))
    return float(m.group(1))


def alternate(makers, repeat):
    """Runs each maker once per round, in turn, `repeat` rounds; returns the lists of figures."""
    results = [[] for _ in makers]
    for _ in range(repeat):
        for i, make in enumerate(makers):
            results[i].append(make())
    return results


def show(label, figures, unit, low_is_good=True):
    best = min(figures) if low_is_good else max(figures)
    return "%s %.2f%s (median %.2f)" % (label, best, unit, statistics.median(figures))


def builds(args):
    out = [("new", args.build)]
    if args.base:
        out.append(("base", args.base))
    return out


def swarm_command(build, name, n, frames):
    return [bench(build, name), "N=%d" % n, "F=%d" % frames]


def wall_time(output):
    return number(r"wall_s=([0-9.]+)", output, "wall time")


def run_pair(first, second):
    """Runs two commands at once; returns their outputs, in order."""
    procs = [subprocess.Popen(c, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
             for c in (first, second)]
    outs = [p.communicate()[0] for p in procs]
    for cmd, p, out in zip((first, second), procs, outs):
        if p.returncode != 0:
            sys.exit("error: %s failed (%d):\n%s" % (" ".join(cmd), p.returncode, out))
    return outs


def swarm_paired(args, n, frames):
    """Each round, an engine build and bare Bullet at once on the two --pair cores."""
    named = builds(args)
    cores = args.pair
    bare_times = {name: [] for name, _ in named}
    times = {name: [] for name, _ in named}
    ratios = {name: [] for name, _ in named}
    for round_ in range(args.repeat):
        for name, build in named:
            engine_core, bare_core = cores if round_ % 2 == 0 else cores[::-1]
            engine_out, bare_out = run_pair(
                ["taskset", "-c", engine_core] + swarm_command(build, "bench_swarm", n, frames),
                ["taskset", "-c", bare_core] +
                swarm_command(args.build, "bench_swarm_bare", n, frames))
            t, b = wall_time(engine_out), wall_time(bare_out)
            times[name].append(t)
            bare_times[name].append(b)
            ratios[name].append(t / b)
    line = "  N=%-5d" % n
    for name, _ in named:
        line += " | %s %.3f s, bare %.3f s: %.2fx best / %.2fx median" % (
            name, min(times[name]), min(bare_times[name]), min(ratios[name]),
            statistics.median(ratios[name]))
    print(line)


def instructions(command):
    out = run(PIN + ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command)
    return number(r"Collected\s*:\s*([0-9]+)", out, "instruction count")


def swarm_instructions(args, n, frames):
    bare = instructions(swarm_command(args.build, "bench_swarm_bare", n, frames))
    line = "  N=%-5d instructions: bare %.3fG" % (n, bare / 1e9)
    for name, build in builds(args):
        count = instructions(swarm_command(build, "bench_swarm", n, frames))
        line += " | %s %.3fG, %.3fx" % (name, count / 1e9, count / bare)
    print(line)


def swarm(args):
    print("swarm: wall time against the same workload on bare Bullet (lower is better)")
    for n in args.swarm:
        frames = 1000 if n <= 2000 else 600
        if args.instructions:
            swarm_instructions(args, n, frames)
        if args.pair:
            swarm_paired(args, n, frames)
            continue

        def engine(build):
            return lambda: number(r"wall_s=([0-9.]+)", run(
                PIN + [bench(build, "bench_swarm"), "N=%d" % n, "F=%d" % frames]), "wall time")

        bare = lambda: number(r"wall_s=([0-9.]+)", run(
            PIN + [bench(args.build, "bench_swarm_bare"), "N=%d" % n, "F=%d" % frames]),
            "wall time")
        named = builds(args)
        results = alternate([bare] + [engine(b) for _, b in named], args.repeat)
        line = "  N=%-5d bare %.3f s" % (n, min(results[0]))
        for (name, _), times in zip(named, results[1:]):
            ratios = [t / b for t, b in zip(times, results[0])]
            line += " | %s %.3f s, %.2fx fastest / %.2fx median" % (
                name, min(times), min(times) / min(results[0]), statistics.median(ratios))
        print(line)


def idle(args):
    print("idle Ingame: microseconds per frame, headless (lower is better)")
    named = [(n, b) for n, b in builds(args)
             if os.path.exists(bench(b, "bench_idle_ingame"))]
    makers = [lambda b=b: number(r"([0-9.]+) us/frame", run(
        PIN + [bench(b, "bench_idle_ingame"), "--frames", "3000", "--repeat", "3"],
        cwd=source_of(b)), "us/frame") for _, b in named]
    results = alternate(makers, args.repeat)
    print("  " + " | ".join(show(n, r, " us") for (n, _), r in zip(named, results)))
    if len(results) == 2:
        print("  new / base: %.2f" % (min(results[0]) / min(results[1])))


def game(args):
    print("whole game: times real time, 2 game minutes from the title (higher is better)")
    named = builds(args)
    makers = [lambda b=b: number(r"([0-9.]+)x real time", run(
        PIN + [bench(b, "bench_whole_game"), "--minutes", "2", "--repeat", "1"],
        cwd=source_of(b)), "speed") for _, b in named]
    results = alternate(makers, args.repeat)
    print("  " + " | ".join(show(n, r, "x", low_is_good=False)
                            for (n, _), r in zip(named, results)))


def render(args):
    print("largest wave, 1280x720, llvmpipe on cores %s: p99 ms (budget %.0f ms)" %
          (args.cores, RENDER_BUDGET_MS))
    env = dict(os.environ, LP_NUM_THREADS="2", SDL_VIDEODRIVER="offscreen")
    named = builds(args)

    def one(build):
        out = run(["taskset", "-c", args.cores, os.path.abspath(build) + "/stagebreak",
                   "--bench-render", str(args.render_seconds), "--scene", "Ingame", "--script",
                   "bench/render/largest_wave.txt", "--size", "1280x720"], env,
                  cwd=source_of(build))
        return (number(r"p99 ([0-9.]+) ms", out, "p99"), number(r"mean ([0-9.]+) ms", out, "mean"))

    results = alternate([lambda b=b: one(b) for _, b in named], args.repeat)
    for (name, _), r in zip(named, results):
        p99 = [x[0] for x in r]
        mean = [x[1] for x in r]
        verdict = "within" if min(p99) <= RENDER_BUDGET_MS else "OVER"
        print("  %s: %s, %s; %s the budget" % (name, show("p99", p99, " ms"),
                                               show("mean", mean, " ms"), verdict))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--build", default="build")
    p.add_argument("--base", help="a build of the code to compare with")
    p.add_argument("--repeat", type=int, default=3)
    p.add_argument("--only", default="swarm,idle,game,render")
    p.add_argument("--swarm", default="55,500,2000,5000")
    p.add_argument("--cores", default="0,1", help="the two cores the render runs on")
    p.add_argument("--render-seconds", type=float, default=20.0)
    p.add_argument("--pin", help="cores for the swarm, idle and game runs, as taskset -c takes")
    p.add_argument("--pair", help="two cores, CORE,CORE: each swarm round runs the engine and "
                   "bare Bullet at once, one on each, trading cores each round")
    p.add_argument("--instructions", action="store_true",
                   help="also count the swarm's instructions with callgrind")
    args = p.parse_args()
    if args.pair:
        args.pair = args.pair.split(",")
        if len(args.pair) != 2 or not all(c.strip().isdigit() for c in args.pair):
            sys.exit("error: --pair takes two cores, as 2,3")
    if args.pin:
        PIN.extend(["taskset", "-c", args.pin])
    args.swarm = [int(n) for n in args.swarm.split(",") if n]
    if args.repeat < 1:
        sys.exit("error: --repeat needs 1 or more")
    parts = {"swarm": swarm, "idle": idle, "game": game, "render": render}
    for name in args.only.split(","):
        if name not in parts:
            sys.exit("error: unknown part '%s' (known: %s)" % (name, ", ".join(parts)))
        parts[name](args)


if __name__ == "__main__":
    main()
