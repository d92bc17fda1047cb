#!/usr/bin/env python3
"""Gathers the page into one folder, the only one the page server shows.

    python3 web/stage.py --build BUILD_DIR --web web --out BUILD_DIR/site

site/ holds the page (index.html), the game's script, wasm and data, the service worker
(sw.js, its version the hash of everything else), the manifest and its icons; each file a
browser fetches compressed gets a gzip copy beside it (name.gz), made once here instead of on
every request. The page is told each file's size so its loading bar covers all of them.
Writes BUILD_DIR/site-sizes.txt: every file's bytes, plain and gzipped.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil

BUILD_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
WEB_FILES = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
             "icons/icon-maskable-512.png"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def gz(data):
    # No name and no time in the header: the same input gives the same bytes.
    return gzip.compress(data, compresslevel=9, mtime=0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    files = {}
    for name in BUILD_FILES:
        with open(os.path.join(args.build, name), "rb") as f:
            files[name] = f.read()
    for name in WEB_FILES:
        with open(os.path.join(args.web, name), "rb") as f:
            files[name] = f.read()
    with open(os.path.join(args.web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()

    # What the loading bar counts: each file's bytes as they arrive and as they travel.
    loads = {n: {"bytes": len(files[n]), "gzip": len(gz(files[n]))}
             for n in ("index.js", "index.wasm", "index.data")}
    page = files["index.html"].decode("utf-8")
    if "/*@LOADS@*/null" not in page:
        raise SystemExit("stage.py: index.html has no /*@LOADS@*/null for the file sizes "
                         "(web/shell.html)")
    page = page.replace("/*@LOADS@*/null", json.dumps(loads, sort_keys=True))

    digest = hashlib.sha256()
    for name in sorted(files):
        if name != "index.html":
            digest.update(name.encode() + b"\0" + files[name])
    digest.update(page.encode() + worker.encode())
    version = digest.hexdigest()[:16]
    page = page.replace("@VERSION@", version)
    files["index.html"] = page.encode("utf-8")
    cached = ["./"] + sorted(files)
    files["sw.js"] = (worker.replace("'@VERSION@'", json.dumps(version))
                      .replace("@FILES@", json.dumps(cached))).encode("utf-8")

    # A fresh folder each time: nothing from an older build, nothing else, ever, is served.
    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    lines, total_plain, total_gz = [], 0, 0
    for name in sorted(files):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(files[name])
        sent = len(files[name])
        if name.endswith(COMPRESSED) or name == "sw.js":
            packed = gz(files[name])
            with open(path + ".gz", "wb") as f:
                f.write(packed)
            sent = len(packed)
        total_plain += len(files[name])
        total_gz += sent
        lines.append(f"{sent:>9} bytes gzipped {len(files[name]):>9} plain  {name}")
    lines.append(f"{total_gz:>9} bytes gzipped {total_plain:>9} plain  (the whole page, "
                 f"version {version})")
    with open(os.path.join(args.build, "site-sizes.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(args.build, "site.stamp"), "w", encoding="utf-8") as f:
        f.write(version + "\n")


if __name__ == "__main__":
    main()
