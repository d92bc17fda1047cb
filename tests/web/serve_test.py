#!/usr/bin/env python3
"""The page server shows the page's folder and nothing else: run on a small fixture folder
holding what a build folder could leak (a link out, a dot file, a gzip copy, a folder)."""
import gzip
import http.client
import os
import socket
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve  # noqa: E402


class PageServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="page-server-")
        top = cls.tmp.name
        site = os.path.join(top, "site")
        os.makedirs(os.path.join(site, "icons"))
        with open(os.path.join(top, "CMakeCache.txt"), "w") as f:
            f.write("secret\n")
        files = {"index.html": b"<!doctype html>page", "index.js": b"var x = 1;" * 100,
                 "icons/icon-192.png": b"\x89PNG", ".hidden": b"no"}
        for name, data in files.items():
            with open(os.path.join(site, name), "wb") as f:
                f.write(data)
        with open(os.path.join(site, "index.js.gz"), "wb") as f:
            f.write(gzip.compress(files["index.js"], mtime=0))
        os.symlink(os.path.join(top, "CMakeCache.txt"), os.path.join(site, "linked.txt"))
        os.symlink(top, os.path.join(site, "up"))
        serve.Handler.root = site
        serve.Handler.log_message = lambda *a: None
        cls.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve.Handler)
        cls.port = cls.server.server_address[1]
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def get(self, path, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        c.putrequest("GET", path, skip_accept_encoding=True)
        for k, v in (headers or {}).items():
            c.putheader(k, v)
        c.endheaders()
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_serves_the_page_and_only_its_files(self):
        cases = [
            ("/", 200), ("/index.html", 200), ("/index.js", 200), ("/icons/icon-192.png", 200),
            ("/index.html?--scene=Ingame", 200),
            ("/CMakeCache.txt", 404), ("/compile_commands.json", 404), ("/icons", 404),
            ("/linked.txt", 404), ("/up/CMakeCache.txt", 404), ("/.hidden", 404),
            ("/index.js.gz", 404), ("/nothing", 404),
            ("/../CMakeCache.txt", 400), ("/%2e%2e/CMakeCache.txt", 400),
            ("/icons/%2e%2e/%2e%2e/CMakeCache.txt", 400), ("/%252e%252e/CMakeCache.txt", 400),
            ("/icons%2ficon-192.png", 400), ("/icons/", 400), ("/./index.html", 400),
            ("/icons//icon-192.png", 400), ("/a%00b", 400), ("/a%0ab", 400), ("/a\\b", 400),
            ("/%ff", 400), ("/%zz", 400), ("index.html", 400),
        ]
        for path, code in cases:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, code, body)
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"<title>Directory", body)

    def test_a_raw_nul_byte_gets_a_clean_answer(self):
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as s:
            s.sendall(b"GET /index\x00.html HTTP/1.0\r\n\r\n")
            answer = s.recv(4096)
        self.assertTrue(answer.startswith(b"HTTP/1.0 400"), answer)
        self.assertNotIn(b"Traceback", answer)

    def test_gzip_copy_and_cache_headers(self):
        r, body = self.get("/index.js", {"Accept-Encoding": "gzip, deflate"})
        self.assertEqual(r.getheader("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), b"var x = 1;" * 100)
        self.assertEqual(r.getheader("Cache-Control"), "no-cache")
        self.assertIn("Accept-Encoding", r.getheader("Vary"))
        tag = r.getheader("ETag")
        again, _ = self.get("/index.js", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual(again.status, 304)
        plain, body = self.get("/index.js")
        self.assertIsNone(plain.getheader("Content-Encoding"))
        self.assertEqual(body, b"var x = 1;" * 100)
        self.assertEqual(plain.getheader("Content-Type"), "text/javascript; charset=utf-8")
        icon, _ = self.get("/icons/icon-192.png")
        self.assertIn("max-age", icon.getheader("Cache-Control"))


if __name__ == "__main__":
    unittest.main()
