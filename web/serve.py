#!/usr/bin/env python3
"""The page server: serves one folder of the built page (build-web/site), and nothing else.

    python3 web/serve.py --root build-web/site [--port 8000] [--bind 127.0.0.1] [--quiet]

Only the regular files inside the folder are served, looked up by name in a list made from
the folder (links are not followed, names starting with a dot are left out); / is the page.
There are no listings. A path that is not a plain name (a NUL byte, a backslash, '..', '.',
an empty segment, an encoded slash, a bad %-escape, a control character) gets 400; any other
name outside the list gets 404. A browser that takes gzip gets the file's .gz copy. The
page and its service worker are checked for a new build on every load (no-cache, with
ETags for a cheap 304); the icons may be kept a day.
"""
import argparse
import hashlib
import http.server
import os
import sys
from urllib.parse import unquote_to_bytes

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def site_files(root):
    """Name (with /) -> path of every regular file under root, no links, no dot names."""
    found = {}
    for folder, dirs, files in os.walk(root, followlinks=False):
        dirs[:] = [d for d in dirs if not d.startswith(".") and
                   not os.path.islink(os.path.join(folder, d))]
        for name in files:
            path = os.path.join(folder, name)
            if name.startswith(".") or os.path.islink(path) or not os.path.isfile(path):
                continue
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            found["/" + rel] = path
    return found


def plain_name(raw_path):
    """The request's path as a name, or None when it is not a plain one."""
    path = raw_path.split("?", 1)[0].split("#", 1)[0]
    if not path.startswith("/"):
        return None
    if "%2f" in path.lower() or "%5c" in path.lower() or "%00" in path:
        return None
    try:
        name = unquote_to_bytes(path).decode("utf-8")
    except UnicodeDecodeError:
        return None
    if "%" in name:  # an escape that escapes another (%252e): no file of the page has one
        return None
    if any(c in name for c in "\\\0") or any(ord(c) < 0x20 or ord(c) == 0x7F for c in name):
        return None
    if name == "/":
        return "/index.html"
    segments = name[1:].split("/")
    if any(s in ("", ".", "..") for s in segments):
        return None
    return name


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "stagebreak-page"
    sys_version = ""
    root = "."

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def refuse(self, code, text):
        data = (text + "\n").encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def answer(self, body):
        name = plain_name(self.path)
        if name is None:
            self.refuse(400, "bad path")
            return
        files = site_files(self.root)
        # A .gz copy is a way of sending its file, not a file of the page.
        if name not in files or name.endswith(".gz"):
            self.refuse(404, "not found")
            return
        path = files[name]
        packed = path + ".gz"
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed) \
                and not os.path.islink(packed):
            path, encoding = packed, "gzip"
        with open(path, "rb") as f:
            data = f.read()
        tag = '"' + hashlib.sha1(data).hexdigest()[:20] + (encoding or "") + '"'
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1],
                                                   "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "public, max-age=86400" if name.endswith(".png")
                         else "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if name == "/sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        if self.headers.get("If-None-Match") == tag:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_error(self, code, message=None, explain=None):
        # The standard library's page would echo the request back; a line of text is enough.
        self.refuse(code, message or "bad request")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", required=True)
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit(f"serve.py: {args.root} holds no index.html (scripts/web --build makes it)")
    Handler.root = os.path.abspath(args.root)
    if args.quiet:
        Handler.log_message = lambda *a: None
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print(f"serve.py: {args.root} on http://{args.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
