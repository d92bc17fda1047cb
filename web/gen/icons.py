#!/usr/bin/env python3
"""Draws the page's icons (the manifest's and the tab's) as PNG files, with no image library.

    python3 web/gen/icons.py [--out FOLDER]     (default web/icons)

The mark: a yellow ring, the stage, broken by a bolt across it, on the game's black. The
maskable icon keeps the mark inside the middle 80 % that every launcher's mask leaves. The
output is the same byte for byte on every run.
"""
import argparse
import math
import os
import struct
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
YELLOW = (0xF4, 0xB4, 0x00)
BACK = (0x10, 0x10, 0x14)
SAMPLES = 4  # per axis, for smooth edges


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def mark(x, y):
    """Coverage of the mark at (x, y) in -1..1 coordinates: 1 inside, 0 outside."""
    r = math.hypot(x, y)
    bolt = [(0.20, -0.78), (-0.16, 0.04), (0.16, 0.04), (-0.20, 0.78)]
    near_bolt = min(segment_distance(x, y, *bolt[i], *bolt[i + 1]) for i in range(3))
    if near_bolt < 0.085:
        return 1.0
    if near_bolt < 0.17:  # the gap the bolt breaks in the ring
        return 0.0
    return 1.0 if 0.62 <= r <= 0.80 else 0.0


def draw(size, scale, rounded):
    rows = []
    corner = size * 0.18
    for j in range(size):
        row = []
        for i in range(size):
            # Only pixels on an edge of the mark need more than one look.
            corners = {mark(((i + a) / size * 2 - 1) / scale, ((j + b) / size * 2 - 1) / scale)
                       for a in (0, 1) for b in (0, 1)}
            if len(corners) == 1:
                cover = corners.pop()
            else:
                cover = sum(mark(((i + (si + 0.5) / SAMPLES) / size * 2 - 1) / scale,
                                 ((j + (sj + 0.5) / SAMPLES) / size * 2 - 1) / scale)
                            for sj in range(SAMPLES) for si in range(SAMPLES))
                cover /= SAMPLES * SAMPLES
            alpha = 255
            if rounded:
                # A rounded square for launchers that show the icon as it is.
                cx = min(max(i + 0.5, corner), size - corner)
                cy = min(max(j + 0.5, corner), size - corner)
                d = math.hypot(i + 0.5 - cx, j + 0.5 - cy) - corner
                alpha = int(round(255 * min(1.0, max(0.0, 0.5 - d))))
            row += [int(round(BACK[k] + (YELLOW[k] - BACK[k]) * cover)) for k in range(3)]
            row.append(alpha)
        rows.append(row)
    return png(size, size, rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "web", "icons"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, size, scale, rounded in (("icon-192.png", 192, 0.9, True),
                                       ("icon-512.png", 512, 0.9, True),
                                       ("icon-maskable-512.png", 512, 0.7, False)):
        data = draw(size, scale, rounded)
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        print(f"icons.py: {os.path.relpath(os.path.join(args.out, name))}: {len(data)} bytes")


if __name__ == "__main__":
    main()
