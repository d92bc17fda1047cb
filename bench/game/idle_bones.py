#!/usr/bin/env python3
"""How far two runs' hair bones went apart: the files `bench_idle_ingame --sway --bones FILE`
writes, one line a frame, x y z of each bone in turn.

    python3 bench/game/idle_bones.py BASE_FILE NEW_FILE [--names Hair1,Hair2,...]

For each bone, the largest and the mean distance between its place in the two runs over the
same frames, in millimetres; and the same for how far each bone strayed from its place a frame
before (its speed), so a chain that swings as far but faster or slower shows too.
"""
import argparse
import math
import sys


def read(path):
    frames = []
    with open(path) as f:
        for line in f:
            values = [float(v) for v in line.split()]
            if len(values) % 3:
                sys.exit("error: %s: a line of %d numbers is not x y z per bone" %
                         (path, len(values)))
            frames.append([values[i:i + 3] for i in range(0, len(values), 3)])
    if not frames:
        sys.exit("error: %s: no frames" % path)
    return frames


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("base")
    parser.add_argument("new")
    parser.add_argument("--names", default="Hair1,Hair2,Hair3,Hair4,Hair5")
    args = parser.parse_args()
    base, new = read(args.base), read(args.new)
    frames = min(len(base), len(new))
    bones = min(len(base[0]), len(new[0]))
    names = args.names.split(",")
    print("bone      place apart, mm     step apart, mm")
    print("          max      mean       max      mean")
    worst = 0.0
    for b in range(bones):
        apart = [math.dist(base[f][b], new[f][b]) for f in range(frames)]
        steps = [math.dist([p - q for p, q in zip(base[f][b], base[f - 1][b])],
                           [p - q for p, q in zip(new[f][b], new[f - 1][b])])
                 for f in range(1, frames)]
        worst = max(worst, max(apart))
        name = names[b] if b < len(names) else "bone%d" % (b + 1)
        print("%-8s %6.2f   %6.2f    %6.2f   %6.2f" % (
            name, 1000 * max(apart), 1000 * sum(apart) / frames,
            1000 * max(steps), 1000 * sum(steps) / len(steps)))
    print("frames: %d; the worst bone's largest distance: %.2f mm" % (frames, 1000 * worst))


if __name__ == "__main__":
    main()
