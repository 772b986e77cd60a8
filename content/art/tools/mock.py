"""Compose a mock game screen from the rendered pictures (for checking the look only).

Usage: python3 mock.py <preview dir>   (the PNGs made by preview.sh at zoom 1)
Writes <preview dir>/mock_screen.png with ImageMagick's convert."""

import os
import random
import subprocess
import sys

d = sys.argv[1]
scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
P = lambda sub, n: os.path.join(d, sub, n + ".png")

rng = random.Random(7)
cols, rows = 9, 9
x0 = (640 - cols * 66) // 2
y0 = 190
layers = []  # (png, x, y)
for r in range(rows):
    for c in range(cols):
        layers.append((P("pieces", "cell" if (r + c) % 2 == 0 else "cell_alt"), x0 + c * 66, y0 + r * 66))
for r, c, lv in [(7, 1, 1), (7, 2, 2), (8, 1, 2), (8, 2, 1), (8, 3, 1)]:
    layers.append((P("pieces", "timber_%d" % lv), x0 + c * 66, y0 + r * 66))
colours = ["red", "green", "blue", "yellow", "purple"]
special = {(2, 4): "rowbomb_blue", (5, 2): "colbomb_red", (4, 6): "bomb_yellow", (6, 5): "colourful",
           (3, 1): "cherry", (1, 7): "soot_1", (6, 7): "timebomb_green", (0, 0): "stone", (0, 8): "stone",
           (4, 4): "grass_3", (4, 3): "grass_2", (5, 4): "grass_1", (2, 2): "timebomb_orange"}
overlays = {(3, 6): "ice", (5, 6): "lock", (6, 1): "ice"}
for r in range(rows):
    for c in range(cols):
        name = special.get((r, c)) or "jar_" + rng.choice(colours)
        layers.append((P("pieces", name), x0 + c * 66, y0 + r * 66))
        if (r, c) in overlays:
            layers.append((P("pieces", overlays[(r, c)]), x0 + c * 66, y0 + r * 66))
for c in range(cols):
    if c in (3, 4, 5):
        layers.append((P("pieces", "entrance"), x0 + c * 66, y0 - 60))
layers.append((P("pieces", "cherry_door"), x0 + 4 * 66, y0 + 8 * 66 + 30))
layers.append((P("screen", "hud_top"), 0, 0))
for k, m in enumerate(["red", "timber", "cherry", "grass"]):
    layers.append((P("screen", "mission_" + m), 63 + 96 * k - 40, 118))
layers.append((P("screen", "label_moves"), 320 - 30, 88))
for k, dg in enumerate("25"):
    layers.append((P("digits", "digit_" + dg), 320 - 36 + k * 32, 24))
layers.append((P("screen", "pause_button"), 552, 790))
layers.append((P("screen", "banner_great"), 50, 420))

cmd = ["convert", P("screen", "background")]
for png, x, y in layers:
    cmd += [png, "-geometry", "+%d+%d" % (x, y), "-composite"]
cmd.append(os.path.join(d, "mock_screen.png"))
subprocess.check_call(cmd)
print("mock screen:", os.path.join(d, "mock_screen.png"))
