#!/usr/bin/env python3
"""Writes random stage files (".ocg") for the board differential run: square boards with
holes, stones, ice, portal pairs and an entrance on every open top cell, random pieces of
five colours, a swap limit, a colour mission and the score table.

usage: board_stages.py OUT_DIR SIZE SEED [SEED...]
Each stage is OUT_DIR/SIZE_SEED.ocg; SIZE counts row 0 and column 0 (64 is the largest).
"""
import random
import struct
import sys


def stage(size, seed):
    rng = random.Random(seed)
    ints = [1]
    events = [(20, [1, 1, 1, 1, 1, 0]), (4, [10, 20, 30, 40, 50, 60]), (2, [60]),
              (6, [5000]), (10, [200])]
    ints.append(len(events))
    for kind, payload in events:
        ints += [kind, 0] + payload
    cells = [[0] * size for _ in range(size)]
    for r in range(1, size):
        for c in range(1, size):
            # Holes never in the top row, where the entrances stand.
            cells[r][c] = 0 if (r < size - 1 and rng.random() < 0.07) else 1
    ints += [size, size, 0, 0]
    for r in range(size):
        ints += cells[r]
    ints.append(0)  # timbers
    pieces = []
    for r in range(1, size):
        for c in range(1, size):
            if cells[r][c]:
                pieces.append((12 if rng.random() < 0.04 else 13, r, c, 0))
    ints.append(len(pieces))
    for p in pieces:
        ints += list(p)
    builders = [(1, size - 1, c) for c in range(1, size) if cells[size - 1][c]]
    ice = [(1, r, c) for r in range(1, size) for c in range(1, size)
           if cells[r][c] and rng.random() < 0.05]
    doors = []
    for number in range(1, 4):
        a, b = rng.sample(range(1, size), 2)
        low = next((r for r in range(1, size) if cells[r][a]), None)
        high = next((r for r in range(size - 2, 0, -1) if cells[r][b]), None)
        if low is None or high is None:
            continue
        doors += [(number, low, a), (20 + number, high, b)]
    for lst in (builders, ice, [], doors):
        ints.append(len(lst))
        for rec in lst:
            ints += list(rec)
    return struct.pack(">%di" % len(ints), *ints)


def main():
    if len(sys.argv) < 4 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2
    out, size = sys.argv[1], int(sys.argv[2])
    for seed in sys.argv[3:]:
        with open("%s/%d_%s.ocg" % (out, size, seed), "wb") as f:
            f.write(stage(size, int(seed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
