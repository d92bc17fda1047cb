#!/usr/bin/env python3
"""Writes the scene data under scenes/: the three scenes, the shared templates, the materials
and the animation controllers. Run from anywhere: python3 tools/scenegen/scenegen.py [--out DIR]
(DIR stands for scenes/; scripts/check-generated writes to a temporary one and compares).
The output is committed; the build never runs this. Every file written says so in its first
key, "generated"; the files under scenes/ that it does not write say "handwritten"."""
import argparse
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import jsonfmt  # noqa: E402
import assets_data  # noqa: E402
import templates_data  # noqa: E402
import title  # noqa: E402
import ingame  # noqa: E402
import ending  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MARK = "by tools/scenegen/scenegen.py: edit the generator and re-run it, not this file"


def write(path, value):
    jsonfmt.write(path, {"generated": MARK, **value})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "scenes"),
                        help="the folder to write (default: scenes/ of this repository)")
    scenes = parser.parse_args().out
    os.makedirs(os.path.join(scenes, "templates"), exist_ok=True)
    os.makedirs(os.path.join(scenes, "anim"), exist_ok=True)
    write(os.path.join(scenes, "Title.json"), title.scene())
    write(os.path.join(scenes, "Ingame.json"), ingame.scene())
    write(os.path.join(scenes, "Ending.json"), ending.scene())
    for name, templates in templates_data.FILES.items():
        write(os.path.join(scenes, "templates", name), {"templates": templates})
    write(os.path.join(scenes, "materials.json"), assets_data.MATERIALS)
    for name, controller in assets_data.CONTROLLERS.items():
        write(os.path.join(scenes, "anim", name + ".json"), controller)


if __name__ == "__main__":
    main()
