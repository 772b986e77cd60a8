"""Game-screen pictures: background, HUD, buttons, mission icons, stars, banners,
tips board, spinners and the digit set."""

import hud  # the HUD band and the score mission plate
import math
from svg import (COLOURS, JAR_COLOURS, INK, INK_W_SCREEN, CREAM, CREAM_DARK, GOLD, GOLD_LIGHT,
                 GOLD_DARK, WOOD, WOOD_LIGHT, WOOD_DARK, write, lin, rad, blur, f, star_points,
                 rounded_poly, circle_path, rrect_path)
from strokefont import stroked_word, GLYPHS
import pieces

W4 = INK_W_SCREEN


# ---------------------------------------------------------------- background

def background():
    defs = [
        lin("wall", [(0, "#f4dcae"), (0.55, "#e8c48c"), (1, "#c98f57")], 0, 0, 0, 1),
        lin("sky", [(0, "#9fd8ff"), (0.7, "#e4f6ff"), (1, "#fff4d6")], 0, 0, 0, 1),
        lin("hill1", [(0, "#a8dc7a"), (1, "#6cae4c")], 0, 0, 0, 1),
        lin("hill2", [(0, "#8cc862"), (1, "#4f9440")], 0, 0, 0, 1),
        lin("frame", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1),
        lin("shelf", [(0, "#c98a52"), (1, "#7a4a25")], 0, 0, 0, 1),
        lin("curtain", [(0, "#e25a4a"), (0.5, "#f08070"), (1, "#c03c34")], 0, 0, 1, 0),
        rad("vignette", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#3a1e08", 0.35)], 0.5, 0.5, 0.75),
        rad("calm", [(0, "#fff4dc", 0.55), (0.8, "#fff4dc", 0.25), (1, "#fff4dc", 0)], 0.5, 0.5, 0.5),
        blur("soft", 6),
        blur("soft2", 2),
    ]
    out = ['<rect x="0" y="0" width="640" height="960" fill="url(#wall)"/>']
    # plank wall: vertical boards with soft seams
    for x in range(0, 641, 80):
        out.append('<path d="M%d,0 V960" stroke="#9a6232" stroke-width="2" opacity="0.22"/>' % x)
        out.append('<path d="M%d,0 V960" stroke="#fff3d8" stroke-width="1.5" opacity="0.3"/>' % (x + 2))
    for k, (x, y) in enumerate([(40, 420), (200, 610), (360, 470), (520, 700), (120, 760), (440, 380), (280, 820)]):
        out.append('<ellipse cx="%d" cy="%d" rx="6" ry="3" fill="none" stroke="#9a6232" stroke-width="1.5" opacity="0.25"/>' % (x, y))
    # window onto the orchard
    out.append('<g>')
    out.append('  <rect x="70" y="36" width="500" height="300" rx="18" fill="url(#sky)"/>')
    out.append('  <circle cx="470" cy="96" r="34" fill="#fff6c8" opacity="0.9"/>')
    out.append('  <ellipse cx="180" cy="92" rx="46" ry="14" fill="#ffffff" opacity="0.8"/>')
    out.append('  <ellipse cx="214" cy="82" rx="28" ry="14" fill="#ffffff" opacity="0.8"/>')
    out.append('  <path d="M70,250 C160,190 260,210 340,236 C420,200 500,196 570,232 V336 H70 Z" fill="url(#hill1)"/>')
    # cherry trees
    for x, y, s in [(140, 236, 1.0), (250, 250, 0.8), (420, 238, 1.05), (520, 252, 0.8), (335, 262, 0.7)]:
        out.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="#8a5a30"/>' % (f(x - 5 * s), f(y - 6 * s), f(10 * s), f(46 * s)))
        for dx, dy, r in [(-22, -18, 24), (18, -20, 26), (0, -40, 28), (-4, -10, 22)]:
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="#5faa48"/>' % (f(x + dx * s), f(y + dy * s), f(r * s)))
        for dx, dy, r in [(-12, -44, 18), (14, -34, 14)]:
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="#86cc62"/>' % (f(x + dx * s), f(y + dy * s), f(r * s)))
        for dx, dy in [(-24, -20), (-8, -30), (10, -46), (22, -18), (4, -14), (-16, -46), (26, -34)]:
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="#e0283a"/>' % (f(x + dx * s), f(y + dy * s), f(3.6 * s)))
    out.append('  <path d="M70,292 C200,262 400,270 570,296 V336 H70 Z" fill="url(#hill2)"/>')
    out.append('</g>')
    # window frame and bars
    out.append('<rect x="70" y="36" width="500" height="300" rx="18" fill="none" stroke="%s" stroke-width="22"/>' % INK)
    out.append('<rect x="70" y="36" width="500" height="300" rx="18" fill="none" stroke="url(#frame)" stroke-width="16"/>')
    out.append('<path d="M320,40 V332 M74,186 H566" stroke="%s" stroke-width="14"/>' % INK)
    out.append('<path d="M320,40 V332 M74,186 H566" stroke="url(#frame)" stroke-width="9"/>')
    out.append('<rect x="46" y="330" width="548" height="24" rx="8" fill="url(#shelf)" stroke="%s" stroke-width="4"/>' % INK)
    # curtains
    for side in (0, 1):
        x0 = 18 if side == 0 else 622
        sgn = 1 if side == 0 else -1
        d = ("M%s,20 H%s C%s,120 %s,200 %s,250 C%s,300 %s,340 %s,380 C%s,360 %s,340 %s,330 Z"
             % (f(x0), f(x0 + sgn * 96), f(x0 + sgn * 90), f(x0 + sgn * 70), f(x0 + sgn * 46),
                f(x0 + sgn * 40), f(x0 + sgn * 52), f(x0 + sgn * 40), f(x0 + sgn * 24), f(x0 + sgn * 10), f(x0)))
        out.append('<path d="%s" fill="url(#curtain)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, INK))
        for k in range(3):
            xx = x0 + sgn * (22 + k * 24)
            out.append('<path d="M%s,24 C%s,120 %s,200 %s,240" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35"/>'
                       % (f(xx), f(xx - sgn * 4), f(xx - sgn * 14), f(xx - sgn * 30)))
        out.append('<path d="M%s,248 C%s,244 %s,258 %s,262" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                   % (f(x0), f(x0 + sgn * 20), f(x0 + sgn * 40), f(x0 + sgn * 56), GOLD_DARK))
    out.append('<rect x="0" y="8" width="640" height="16" rx="8" fill="url(#frame)" stroke="%s" stroke-width="4"/>' % INK)
    # a calm, light area behind the board
    out.append('<rect x="8" y="360" width="624" height="470" rx="40" fill="url(#calm)"/>')
    # bottom shelf over a cupboard
    out.append('<rect x="0" y="846" width="640" height="114" fill="#8a552c"/>')
    out.append('<rect x="0" y="836" width="640" height="22" fill="url(#shelf)" stroke="%s" stroke-width="4"/>' % INK)
    out.append('<path d="M0,848 H640" stroke="#ffe0b0" stroke-width="2" opacity="0.5"/>')
    for x in range(0, 641, 80):
        out.append('<path d="M%d,860 V960" stroke="#5e3518" stroke-width="3" opacity="0.5"/>' % x)
    # gingham cloth hanging from the shelf edge
    cloth = "M0,856 H640 V874 " + " ".join("a10,8 0 0,1 -20,0" for _ in range(32)) + " Z"
    out.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (cloth, INK))
    out.append('<g fill="#e25a4a" opacity="0.55">')
    for k in range(32):
        out.append('  <rect x="%d" y="858" width="10" height="%d"/>' % (k * 20, 16))
    out.append('</g>')
    out.append('<rect x="0" y="862" width="640" height="6" fill="#e25a4a" opacity="0.45"/>')
    # cabinet doors below the shelf
    for x in (16, 328):
        out.append('<rect x="%d" y="892" width="296" height="60" rx="8" fill="#9a6232" stroke="%s" stroke-width="3"/>' % (x, INK))
        out.append('<rect x="%d" y="900" width="280" height="44" rx="5" fill="none" stroke="#6e3d1c" stroke-width="2" opacity="0.7"/>' % (x + 8))
    for x in (300, 340):
        out.append('<circle cx="%d" cy="922" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (x, GOLD, INK))
    out.append('<rect width="640" height="960" fill="url(#vignette)"/>')
    write("screen/background.svg", 640, 960, "\n".join(out), "\n".join(defs),
          "game screen background: pantry wall, orchard window, shelf")


# ---------------------------------------------------------------- HUD

MISSION_SLOTS = [63 + 96 * k for k in range(4)]


def star_bar_fill():
    defs = lin("g", [(0, "#fff3a0"), (0.5, "#ffc83a"), (1, "#e08a10")], 0, 0, 0, 1)
    out = ['<rect x="0" y="0" width="220" height="16" rx="8" fill="url(#g)"/>',
           '<rect x="6" y="2" width="208" height="4" rx="2" fill="#ffffff" opacity="0.7"/>']
    write("screen/star_bar_fill.svg", 220, 16, "\n".join(out), defs, "fill of the star progress bar")


def hud_label(word, name, fill="#ffffff"):
    body, w = stroked_word(word, 0, 0, 0.36, fill=fill, w_out=15, w_in=8, spacing=-2)
    width = math.ceil(w + 8)
    body, w = stroked_word(word, width / 2, 1, 0.36, fill=fill, w_out=15, w_in=8, spacing=-2)
    write("screen/label_%s.svg" % name, width, 22, body, "", "HUD label %s" % word)


def pause_button():
    defs = "\n".join([lin("wood", [(0, "#e2ad72"), (1, "#8a552c")], 0, 0, 0, 1),
                      lin("cream", [(0, "#ffffff"), (1, CREAM_DARK)], 0, 0, 0, 1),
                      blur("soft", 2.5)])
    out = ['<circle cx="42" cy="43" r="34" fill="#2a160a" opacity="0.4" filter="url(#soft)"/>',
           '<circle cx="40" cy="40" r="34" fill="url(#wood)" stroke="%s" stroke-width="%s"/>' % (INK, W4),
           '<circle cx="40" cy="40" r="27" fill="none" stroke="#6e3d1c" stroke-width="2" opacity="0.6"/>',
           '<path d="M18,30 C22,18 32,12 44,12" fill="none" stroke="#ffe6c0" stroke-width="4" stroke-linecap="round" opacity="0.7"/>',
           '<rect x="27" y="24" width="10" height="32" rx="4" fill="url(#cream)" stroke="%s" stroke-width="3"/>' % INK,
           '<rect x="43" y="24" width="10" height="32" rx="4" fill="url(#cream)" stroke="%s" stroke-width="3"/>' % INK]
    write("screen/pause_button.svg", 80, 80, "\n".join(out), defs, "pause button")


# ---------------------------------------------------------------- mission icons (48 x 48)

def mission_icons():
    s = 48 / 66
    for c in JAR_COLOURS:
        body = '<g transform="scale(%s)">\n%s\n</g>' % (f(s), pieces.indent_lines(pieces.jar_body(c)))
        write("screen/mission_%s.svg" % c, 48, 48, body, pieces.jar_defs(c), "mission: %s jars" % c)
    pieces.cherry("screen/mission_cherry.svg", 48)
    # timber: a little floor tile
    defs = lin("plank", [(0, "#f0c995"), (0.5, "#d9a266"), (1, "#a8703e")], 0, 0, 0.3, 1)
    out = ['<rect x="4" y="6" width="40" height="38" rx="5" fill="#a8703e" stroke="%s" stroke-width="2.4"/>' % INK,
           '<rect x="6" y="8" width="36" height="15" rx="3" fill="url(#plank)" stroke="%s" stroke-width="1.4"/>' % INK,
           '<rect x="6" y="27" width="36" height="15" rx="3" fill="url(#plank)" stroke="%s" stroke-width="1.4"/>' % INK,
           '<path d="M10,15 C18,13 28,17 38,14 M10,34 C18,32 28,36 38,33" fill="none" stroke="#8a552c" stroke-width="1" opacity="0.6"/>',
           '<circle cx="9.5" cy="15.5" r="1.4" fill="#5a4a3c"/><circle cx="38.5" cy="15.5" r="1.4" fill="#5a4a3c"/>',
           '<circle cx="9.5" cy="34.5" r="1.4" fill="#5a4a3c"/><circle cx="38.5" cy="34.5" r="1.4" fill="#5a4a3c"/>']
    write("screen/mission_timber.svg", 48, 48, "\n".join(out), defs, "mission: break timber")
    # grass: a tuft
    defs = "\n".join([lin("g1", [(0, "#b8ec7e"), (0.6, "#5cb83c"), (1, "#2f7d2a")], 0, 0, 0, 1),
                      lin("g2", [(0, "#8fd85e"), (1, "#23662a")], 0, 0, 0, 1)])
    out = ['<ellipse cx="24" cy="41" rx="16" ry="4" fill="#2f7d2a"/>']
    for i, (dx, h, lean) in enumerate([(-11, 22, -8), (11, 20, 8), (-5, 30, -3), (6, 28, 5), (0, 36, 1)]):
        d = pieces.blade(24 + dx, 42, h, lean, 5)
        out.append('<path d="%s" fill="%s"/>' % (d, "url(#g1)" if i % 2 else "url(#g2)"))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round" stroke-linecap="round"/>' % (d[:-2], INK))
    write("screen/mission_grass.svg", 48, 48, "\n".join(out), defs, "mission: clear grass")
    # score: a gold medal with a star
    defs = "\n".join([lin("gold", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 0.4, 1)])
    out = ['<path d="M14,2 H22 L26,16 L18,18 Z" fill="#d94a3a" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % INK,
           '<path d="M34,2 H26 L22,16 L30,18 Z" fill="#3b7fe0" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % INK,
           '<circle cx="24" cy="29" r="16" fill="url(#gold)" stroke="%s" stroke-width="2.4"/>' % INK,
           '<circle cx="24" cy="29" r="11.5" fill="none" stroke="%s" stroke-width="1.4" opacity="0.7"/>' % GOLD_DARK,
           '<path d="%s" fill="#fff3b8" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (rounded_poly(star_points(24, 30, 8.5, 3.8), 0.8), GOLD_DARK),
           '<path d="M13,24 C14,19 18,16 22,15" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.8"/>']
    write("screen/mission_score.svg", 48, 48, "\n".join(out), defs, "mission: reach a score")


# ---------------------------------------------------------------- stars

def stars():
    shape = rounded_poly(star_points(32, 34, 29, 13), 3)
    defs = "\n".join([lin("gold", [(0, "#fff2a0"), (0.45, "#ffc92e"), (1, "#d9820c")], 0.2, 0, 0.8, 1),
                      blur("soft", 1.6)])
    out = ['<path d="%s" fill="#2a160a" opacity="0.35" filter="url(#soft)" transform="translate(1.5 2)"/>' % shape,
           '<path d="%s" fill="url(#gold)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (shape, INK),
           '<path d="%s" fill="none" stroke="#fff8d0" stroke-width="2" stroke-linejoin="round" opacity="0.7" transform="translate(32 34) scale(0.72) translate(-32 -34)"/>' % shape,
           '<path d="M20,24 L27,16" stroke="#ffffff" stroke-width="3.4" stroke-linecap="round"/>']
    write("screen/star.svg", 64, 64, "\n".join(out), defs, "star (earned)")
    defs = lin("dim", [(0, "#8a6a4a"), (1, "#5a3e26")], 0, 0, 0, 1)
    out = ['<path d="%s" fill="url(#dim)" stroke="%s" stroke-width="3" stroke-linejoin="round" opacity="0.9"/>' % (shape, INK),
           '<path d="%s" fill="none" stroke="#c9a878" stroke-width="1.6" stroke-linejoin="round" opacity="0.6" transform="translate(32 34) scale(0.72) translate(-32 -34)"/>' % shape]
    write("screen/star_empty.svg", 64, 64, "\n".join(out), defs, "star (not yet earned)")


# ---------------------------------------------------------------- banners

def banner(name, word, ribbon, ribbon_light, ribbon_dark, text_top, text_bottom, scale):
    w, h = 540, 180
    defs = [lin("rib", [(0, ribbon_light), (0.5, ribbon), (1, ribbon_dark)], 0, 0, 0, 1),
            lin("txt", [(0, text_top), (1, text_bottom)], 0, 7, 0, 49, units="user"),
            blur("soft", 3)]
    out = []
    # folded ribbon ends
    for sgn in (-1, 1):
        x0 = 270 + sgn * 200
        xe = 270 + sgn * 262
        out.append('<path d="M%s,66 H%s L%s,104 L%s,140 H%s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                   % (f(x0), f(xe), f(xe - sgn * 26), f(xe), f(x0), ribbon_dark, INK, W4))
        out.append('<path d="M%s,128 L%s,140 H%s Z" fill="#2a160a" opacity="0.5"/>' % (f(x0), f(x0), f(x0 + sgn * 34)))
    # main band, slightly arched
    band = "M56,54 C160,34 380,34 484,54 V128 C380,108 160,108 56,128 Z"
    out.append('<path d="%s" fill="#2a160a" opacity="0.35" filter="url(#soft)" transform="translate(3 5)"/>' % band)
    out.append('<path d="%s" fill="url(#rib)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (band, INK, W4))
    out.append('<path d="M70,62 C170,44 370,44 470,62" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.45" stroke-linecap="round"/>')
    out.append('<path d="M70,119 C170,101 370,101 470,119" fill="none" stroke="%s" stroke-width="2" opacity="0.5" stroke-dasharray="6 5"/>' % ribbon_light)
    # the word, arching with the band: letters drawn on a slight curve
    text, tw = stroked_word(word, 270, 0, scale, fill="url(#txt)", w_out=15, w_in=8.5,
                            spacing=-3, shine="#ffffff")
    top = 90 - 28 * scale
    out.append('<g transform="translate(0 %s)">\n%s\n</g>' % (f(top), pieces.indent_lines(text)))
    # sparkles
    for x, y, r in [(48, 40, 10), (500, 36, 12), (470, 150, 8), (80, 150, 7)]:
        out.append('<path d="%s" fill="#fff8d0" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                   % (rounded_poly(star_points(x, y, r, r * 0.35, n=4), 0.8), INK))
    write("screen/banner_%s.svg" % name, w, h, "\n".join(out), "\n".join(defs), "combo banner: %s" % word)


# ---------------------------------------------------------------- missions complete

def missions_plate():
    """The plate behind "Missions complete!": a green band with a ticked badge that fits
    inside the HUD's mission strip, under the moves medallion (see the sprite source)."""
    w, h = 384, 40
    defs = [lin("rib", [(0, "#9be07a"), (0.5, "#4cae3f"), (1, "#23702a")], 0, 0, 0, 1),
            lin("badge", [(0, "#fff8ea"), (1, CREAM_DARK)], 0, 0, 0, 1)]
    band = rrect_path(3, 3, 376, 32, 16)
    out = ['<path d="%s" fill="#2a160a" opacity="0.3" transform="translate(2 3)"/>' % band,
           '<path d="%s" fill="url(#rib)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (band, INK),
           '<path d="M40,9 H366" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.45"/>',
           '<path d="M40,29 H366" stroke="#9be07a" stroke-width="1.6" opacity="0.5" stroke-dasharray="6 5"/>',
           '<circle cx="22" cy="19" r="14" fill="url(#badge)" stroke="%s" stroke-width="3"/>' % INK,
           '<path d="M15,19.5 L20.5,25 L29.5,13" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' % INK,
           '<path d="M15,19.5 L20.5,25 L29.5,13" fill="none" stroke="#5cc24a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>']
    write("screen/missions_plate.svg", w, h, "\n".join(out), "\n".join(defs),
          "plate behind the missions complete banner")


# ---------------------------------------------------------------- tips board

def tips_board():
    w, h = 560, 300
    defs = [lin("wood", [(0, "#d9a066"), (1, "#7a4a25")], 0, 0, 0.2, 1),
            lin("paper", [(0, "#fffbf0"), (1, "#f1dfb8")], 0, 0, 0, 1),
            lin("rib", [(0, "#8ad06a"), (1, "#2f7d2a")], 0, 0, 0, 1),
            lin("txt", [(0, "#ffffff"), (1, "#fff0b0")], 0, 7, 0, 49, units="user"),
            blur("soft", 4)]
    out = ['<rect x="14" y="30" width="536" height="262" rx="28" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>',
           '<rect x="8" y="24" width="540" height="262" rx="28" fill="url(#wood)" stroke="%s" stroke-width="%s"/>' % (INK, W4),
           '<path d="M30,36 H520" stroke="#ffe0b0" stroke-width="3" stroke-linecap="round" opacity="0.5"/>',
           '<rect x="30" y="50" width="496" height="214" rx="16" fill="url(#paper)" stroke="%s" stroke-width="3"/>' % INK]
    # faint ruled lines on the paper
    for y in range(110, 250, 34):
        out.append('<path d="M54,%d H502" stroke="#d9c092" stroke-width="1.5" opacity="0.6"/>' % y)
    # corner nails
    for x, y in [(22, 38), (534, 38), (22, 272), (534, 272)]:
        out.append('<circle cx="%d" cy="%d" r="5" fill="#c9cfd4" stroke="%s" stroke-width="2"/>' % (x, y, INK))
    # header ribbon with TIPS
    out.append('<path d="M190,8 H366 L380,30 L366,52 H190 L176,30 Z" fill="url(#rib)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (INK, W4))
    text, _ = stroked_word("TIPS", 278, 0, 0.56, fill="url(#txt)", w_out=15, w_in=8.5, spacing=-2)
    out.append('<g transform="translate(0 %s)">\n%s\n</g>' % (f(30 - 28 * 0.56), pieces.indent_lines(text)))
    # little cherry decoration
    out.append('<g transform="translate(470 214) scale(0.7)">')
    out.append(pieces.indent_lines(pieces.emblem("red", 0, 0, 3.2, fill="#d0142c")))
    out.append('</g>')
    write("screen/tips_board.svg", w, h, "\n".join(out), "\n".join(defs), "stage tips board")


# ---------------------------------------------------------------- spinners

def loading(frame):
    # eight dots, two bright "comets" opposite each other; each frame turns 45 degrees,
    # so four frames make a seamless loop.
    cols = ["red", "orange", "yellow", "green", "blue", "purple", "red", "orange"]
    out = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        # brightness by distance behind the comet heads at index frame and frame + 4
        d = min((frame - 1 - k) % 4, 4)
        size = [9, 7.5, 6, 5][d]
        op = [1, 0.8, 0.55, 0.4][d]
        c = COLOURS[cols[k]]
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.4" opacity="%s"/>'
                   % (f(48 + 32 * math.cos(a)), f(48 + 32 * math.sin(a)), f(size), c["base"], INK, f(op)))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="%s"/>'
                   % (f(48 + 32 * math.cos(a) - size * 0.3), f(48 + 32 * math.sin(a) - size * 0.3), f(size * 0.3), f(op * 0.8)))
    write("screen/loading_%d.svg" % frame, 96, 96, "\n".join(out), "", "loading spinner, frame %d of 4" % frame)


def waiting(frame):
    defs = "\n".join([lin("on", [(0, "#b8ec7e"), (1, "#3a9a34")], 0, 0, 1, 1),
                      lin("off", [(0, "#efe2c4"), (1, "#c9b48a")], 0, 0, 1, 1)])
    out = []
    leaf = "M0,-8 C10,-14 14,-30 0,-42 C-14,-30 -10,-14 0,-8 Z"
    for k in range(4):
        on = k == frame - 1
        out.append('<path d="%s" transform="translate(48 48) rotate(%d)" fill="url(#%s)" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>'
                   % (leaf, k * 90, "on" if on else "off", INK))
        out.append('<path d="M0,-10 V-36" transform="translate(48 48) rotate(%d)" stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>'
                   % (k * 90, "#1f5e22" if on else "#a89068"))
    out.append('<circle cx="48" cy="48" r="8" fill="%s" stroke="%s" stroke-width="2.6"/>' % (COLOURS["red"]["base"], INK))
    out.append('<circle cx="45.5" cy="45.5" r="2.4" fill="#ffffff" opacity="0.8"/>')
    write("screen/waiting_%d.svg" % frame, 96, 96, "\n".join(out), defs, "waiting spinner, frame %d of 4" % frame)


# ---------------------------------------------------------------- digits

def digits():
    for ch, name in [(str(d), "digit_%d" % d) for d in range(10)] + [(":", "colon")]:
        adv, d = GLYPHS[ch]
        # scaled a little about the box centre so the outline stays inside the box
        body = ['<g fill="none" stroke-linecap="round" stroke-linejoin="round" '
                'transform="translate(%s 28) scale(0.9) translate(%s -28)">' % (f(adv / 2), f(-adv / 2)),
                '  <path d="%s" stroke="%s" stroke-width="14"/>' % (d, INK),
                '  <path d="%s" stroke="#ffffff" stroke-width="8.5"/>' % d,
                '</g>']
        write("digits/%s.svg" % name, adv, 56, "\n".join(body), "",
              "digit %s: white with a dark outline, to be tinted" % ch)


ARROW = rounded_poly([(33, 6), (55, 31), (42, 31), (42, 59), (24, 59), (24, 31), (11, 31)], 2.5)


def hint_arrows():
    defs = lin("g", [(0, "#ffffff"), (1, "#ffe27a")], 0, 0, 0, 1)
    for name, rot in [("up", 0), ("right", 90), ("down", 180), ("left", 270)]:
        out = ['<g transform="rotate(%d 33 33)">' % rot,
               '  <path d="%s" fill="url(#g)" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>' % (ARROW, INK),
               '  <path d="M20,29 L33,14" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity="0.9"/>',
               '</g>']
        write("screen/hint_arrow_%s.svg" % name, 66, 66, "\n".join(out), defs, "move hint arrow, pointing %s" % name)


def main():
    hint_arrows()
    background()
    hud.main()
    star_bar_fill()
    hud_label("MOVES", "moves")
    hud_label("TIME", "time")
    hud_label("SCORE", "score", fill="#fff0b0")
    pause_button()
    mission_icons()
    stars()
    banner("good", "GOOD", "#4cae3f", "#9be07a", "#23702a", "#ffffff", "#ffe36a", 1.3)
    banner("great", "GREAT", "#2f86e0", "#7cc4ff", "#164f9c", "#ffffff", "#ffd23a", 1.2)
    banner("excellent", "EXCELLENT", "#d93a5a", "#ff8aa0", "#8a1a34", "#fffbe0", "#ffb21e", 0.98)
    missions_plate()
    tips_board()
    for k in (1, 2, 3, 4):
        loading(k)
        waiting(k)
    digits()


if __name__ == "__main__":
    main()
