#!/usr/bin/env python3
"""Cuts the interface font down to the glyphs the game shows, for the page's download.

    python3 web/gen/font.py [--font TTF] [--out FILE]

The set is printable ASCII (every text of the game and what a player types into the console),
Latin-1's letters and signs, a few typographic marks, and any other character found in the
scenes' text or in the string literals of engine/, game/, app/ and web/app/: a text added
there with a new character makes scripts/check-generated ask for this to run again. Hinting is dropped
(stb_truetype draws outlines unhinted) and so are the layout tables it never reads. The
output is the same byte for byte on every run with the same fontTools.
"""
import argparse
import io
import os
import re
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    # A python3 of its own ahead on PATH does not see Debian's python3-fonttools.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("font.py: needs fontTools (Debian: python3-fonttools)")

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # Debian: fonts-dejavu-core
DEFAULT_OUT = os.path.join(REPO, "web", "fonts", "DejaVuSans.ttf")

BASE = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
MARKS = "\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u2190\u2191\u2192\u2193\u00d7\u2212"
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def shown_characters():
    chars = set(BASE) | {ord(c) for c in MARKS}
    for top, exts, literals_only in (("scenes", (".json",), False),
                                     ("engine", (".cpp", ".h"), True),
                                     ("game", (".cpp", ".h"), True),
                                     ("app", (".cpp", ".h"), True),
                                     (os.path.join("web", "app"), (".cpp", ".h"), True)):
        for folder, dirs, files in os.walk(os.path.join(REPO, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(exts):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                parts = LITERAL.findall(text) if literals_only else [text]
                for part in parts:
                    chars.update(ord(c) for c in part if ord(c) > 0x7E and c != "\ufffd")
    return sorted(chars)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", default=SYSTEM_FONT)
    ap.add_argument("--out", default=DEFAULT_OUT)
    args = ap.parse_args()
    if not os.path.isfile(args.font):
        sys.exit(f"font.py: {args.font} not found (Debian: fonts-dejavu-core)")

    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "FFTM", "DSIG"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # keep the licence notice and the names
    options.notdef_outline = True
    options.glyph_names = False
    font = TTFont(args.font, recalcTimestamp=False)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=shown_characters())
    sub.subset(font)
    out = io.BytesIO()
    font.save(out)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(out.getvalue())
    print(f"font.py: {os.path.relpath(args.out)}: {len(out.getvalue())} bytes, "
          f"{len(font.getGlyphOrder())} glyphs")


if __name__ == "__main__":
    main()
