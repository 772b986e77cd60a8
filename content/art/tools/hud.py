"""The HUD band (640 x 130) and the score mission plate, laid out on the game's own draw
positions (mission slots at x = 63 + 96k, counts at x + 55, score at 552, moves at 316)."""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import (INK, INK_W_SCREEN as W4, CREAM_DARK, GOLD, GOLD_LIGHT, GOLD_DARK, write, lin,
                 rad, blur, f, star_points, rounded_poly, rrect_path)
from strokefont import stroked_word

SLOTS = [63 + 96 * k for k in range(4)]   # the game's mission x
WELL_L, WELL_R = -15, 77                  # a well spans x-15 .. x+77
WELL_T, WELL_B = 63, 105                  # y of the wells (count digits 69..95)
STARS = [92, 160, 228]                    # star marker x, y 33
MED = (248, -6, 392, 68)                  # medallion outer (gold) box
FACE = (256, 4, 384, 62)                  # medallion face


def indent(s, n=2):
    return "\n".join(" " * n + ln for ln in s.split("\n"))


def hud_top():
    defs = [
        lin("wood", [(0, "#d9a066"), (0.5, "#b87a45"), (1, "#8a552c")], 0, 0, 0, 1),
        lin("cream", [(0, "#fffaf0"), (1, CREAM_DARK)], 0, 0, 0, 1),
        lin("gold", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 0, 1),
        lin("well", [(0, "#d8bd8e"), (1, "#f3e2c0")], 0, 0, 0, 1),
        lin("track", [(0, "#5a3418"), (1, "#8a5a30")], 0, 0, 0, 1),
        lin("rib", [(0, "#e0604a"), (1, "#a8302a")], 0, 0, 0, 1),
        rad("face", [(0, "#ffffff"), (0.8, "#fff6e0"), (1, "#ecd7ae")], 0.45, 0.35, 0.7),
        blur("soft", 3),
    ]
    out = []
    # wooden band, lower edge gently curved, shadow kept above y 130
    band = "M0,0 H640 V110 C560,118 470,112 400,114 C300,116 120,118 0,112 Z"
    shadow = "M0,0 H640 V114 C560,122 470,116 400,118 C300,120 120,122 0,116 Z"
    out.append('<path d="%s" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>' % shadow)
    out.append('<path d="M-4,-4 H644 V110 C560,118 470,112 400,114 C300,116 120,118 -4,112 Z" fill="url(#wood)" stroke="%s" stroke-width="%s"/>' % (INK, W4))
    for y in (52,):
        out.append('<path d="M0,%d H640" stroke="#6e3d1c" stroke-width="2" opacity="0.45"/>' % y)
        out.append('<path d="M0,%d H640" stroke="#ffe0b0" stroke-width="1.5" opacity="0.35"/>' % (y + 2))
    out.append('<path d="M0,6 H640" stroke="#ffe0b0" stroke-width="1.5" opacity="0.3"/>')
    # star progress bar: track, the fill's room inside (22,25)-(224,41), notches under the stars
    out.append('<rect x="14" y="21" width="218" height="24" rx="12" fill="url(#track)" stroke="%s" stroke-width="%s"/>' % (INK, W4))
    out.append('<path d="M26,27 H220" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.25"/>')
    for x in STARS:
        out.append('<circle cx="%d" cy="33" r="14" fill="#e9d3a8" stroke="%s" stroke-width="2.5"/>' % (x, INK))
    # mission strip: four wells, one per mission slot
    x0 = SLOTS[0] + WELL_L - 6
    x1 = SLOTS[-1] + WELL_R + 6
    out.append('<rect x="%d" y="60" width="%d" height="50" rx="16" fill="#2a160a" opacity="0.3" filter="url(#soft)"/>' % (x0 + 2, x1 - x0))
    out.append('<rect x="%d" y="58" width="%d" height="52" rx="16" fill="url(#cream)" stroke="%s" stroke-width="%s"/>' % (x0, x1 - x0, INK, W4))
    for x in SLOTS:
        out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="11" fill="url(#well)" stroke="#b08a58" stroke-width="2"/>'
                   % (x + WELL_L, WELL_T, WELL_R - WELL_L, WELL_B - WELL_T))
    # score panel: number right-aligned at x 556, coin to its right, SCORE tab on top
    out.append('<rect x="444" y="60" width="186" height="48" rx="16" fill="#2a160a" opacity="0.3" filter="url(#soft)"/>')
    out.append('<rect x="442" y="57" width="186" height="48" rx="16" fill="url(#cream)" stroke="%s" stroke-width="%s"/>' % (INK, W4))
    out.append('<rect x="450" y="62" width="170" height="7" rx="3.5" fill="#ffffff" opacity="0.6"/>')
    out.append('<rect x="449" y="65" width="119" height="34" rx="10" fill="url(#well)" stroke="#b08a58" stroke-width="2"/>')
    out.append('<circle cx="596" cy="81" r="16" fill="url(#gold)" stroke="%s" stroke-width="2.5"/>' % INK)
    out.append('<path d="%s" fill="#fff3b8" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
               % (rounded_poly(star_points(596, 82, 9.5, 4.2), 0.8), GOLD_DARK))
    out.append('<path d="M585,74 C587,70 591,68 595,67" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.8"/>')
    # SCORE ribbon
    out.append('<path d="M474,30 H596 L588,42 L596,54 H474 L482,42 Z" fill="url(#rib)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
    out.append('<path d="M484,34 H586" stroke="#ff9a8a" stroke-width="2" stroke-linecap="round" opacity="0.7"/>')
    word, _ = stroked_word("SCORE", 535, 32, 0.36, fill="#fff0b0", w_out=15, w_in=8, spacing=-2)
    out.append(word)
    # moves / time medallion, hanging from the top edge over the strip
    l, t, r, b = MED
    out.append('<path d="%s" fill="#2a160a" opacity="0.35" filter="url(#soft)" transform="translate(2 3)"/>' % rrect_path(l, t, r - l, b - t, 32))
    out.append('<path d="%s" fill="url(#gold)" stroke="%s" stroke-width="%s"/>' % (rrect_path(l, t, r - l, b - t, 32), INK, W4))
    fl, ft, fr, fb = FACE
    out.append('<path d="%s" fill="url(#face)" stroke="%s" stroke-width="3"/>' % (rrect_path(fl, ft, fr - fl, fb - ft, 26), INK))
    out.append('<path d="M266,22 C270,13 278,9 290,9" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
    for y in (14, 33, 52):
        for x in (252, 388):
            out.append('<circle cx="%d" cy="%d" r="1.8" fill="%s" opacity="0.8"/>' % (x, y, GOLD_DARK))
    write("screen/hud_top.svg", 640, 130, "\n".join(out), "\n".join(defs),
          "head-up display band: star bar, moves/time medallion, score panel, four mission wells")


def score_plate():
    # behind a score mission: its well and the next one merged, so the number (right-aligned
    # at the mission's x + 145) sits on one plate
    w = 96 + (WELL_R - WELL_L)
    h = WELL_B - WELL_T
    defs = lin("well", [(0, "#d8bd8e"), (1, "#f3e2c0")], 0, 0, 0, 1)
    out = ['<rect x="1" y="1" width="%d" height="%d" rx="11" fill="url(#well)" stroke="#b08a58" stroke-width="2"/>' % (w - 2, h - 2),
]
    write("screen/mission_score_plate.svg", w, h, "\n".join(out), defs,
          "plate behind a score mission: two mission wells in one")



def main():
    hud_top()
    score_plate()


if __name__ == "__main__":
    main()
