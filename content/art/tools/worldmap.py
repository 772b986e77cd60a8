"""The world map (640 x 1460, the six cities on a road), its cloud, the cover and the logo /
loading animation."""

import math
import random

from svg import INK, write, lin, rad, blur, f, rrect_path
import pieces
import textpath
from spritefile import Sprite, texture

MAP_W, MAP_H = 640, 1460
# The cities of content/world.txt, in the map's own coordinates (y up from its bottom).
CITIES = [(170, 200), (460, 420), (190, 640), (450, 860), (200, 1080), (430, 1300)]


def road_points():
    pts = [(330, -40), (260, 90)] + CITIES + [(520, 1400), (560, 1500)]
    return [(x, MAP_H - y) for x, y in pts]


def catmull(points, steps=12):
    """Smooth path through the points (Catmull-Rom as cubic Beziers)."""
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    return " ".join(d)


def sample_road(points, n=400):
    """Points along the smooth road, for keeping trees off it."""
    out = []
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        for k in range(20):
            t = k / 20
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


def tree(x, y, s, kind, rng):
    out = ['<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#2a5a1e" opacity="0.3"/>' % (f(x + 6 * s), f(y + 4 * s), f(22 * s), f(7 * s)),
           '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#8a5a30" stroke="%s" stroke-width="2"/>'
           % (f(x - 4 * s), f(y - 20 * s), f(8 * s), f(22 * s), f(2 * s), INK)]
    if kind == "pine":
        out.append('<path d="M%s,%s L%s,%s L%s,%s Z" fill="url(#pine)" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
                   % (f(x), f(y - 72 * s), f(x - 22 * s), f(y - 14 * s), f(x + 22 * s), f(y - 14 * s), INK))
        return "\n".join(out)
    blobs = [(-12, -30, 16), (12, -32, 17), (0, -46, 18), (0, -28, 16)]
    d = " ".join("M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z" % (f(x + dx * s - r * s), f(y + dy * s), f(r * s), f(r * s), f(2 * r * s), f(r * s), f(r * s), f(-2 * r * s))
                 for dx, dy, r in blobs)
    out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (d, INK, INK))
    out.append('<path d="%s" fill="url(#crown)"/>' % d)
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#9ad86e" opacity="0.7"/>' % (f(x - 6 * s), f(y - 50 * s), f(8 * s)))
    fruit = {"cherry": "#e0172f", "apple": "#f0502a", "pear": "#e8d040", "plum": "#8a3fc0"}.get(kind)
    if fruit:
        for _ in range(6):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(4, 17)
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.8"/>'
                       % (f(x + r * math.cos(a) * s), f(y - 34 * s + r * math.sin(a) * s * 0.8), f(3.2 * s), fruit, INK))
    return "\n".join(out)


def world_map():
    rng = random.Random(1460)
    defs = [lin("ground", [(0, "#bfe58a"), (0.35, "#9ed46c"), (0.7, "#86c85e"), (1, "#a6d870")], 0, 0, 0, 1),
            lin("sky", [(0, "#8fd0ff"), (1, "#e8f6ff")], 0, 0, 0, 1),
            lin("hills", [(0, "#a8d8a0"), (1, "#7ab87a")], 0, 0, 0, 1),
            rad("crown", [(0, "#8fd462"), (0.7, "#4f9e3c"), (1, "#35802e")], 0.4, 0.35, 0.7),
            lin("pine", [(0, "#5aa848"), (1, "#2f6e2a")], 0, 0, 1, 1),
            lin("water", [(0, "#9ad8ff"), (1, "#3f8fd8")], 0, 0, 0, 1),
            lin("wheat", [(0, "#ffe27a"), (1, "#e0a830")], 0, 0, 0, 1)]
    out = ['<rect width="640" height="1460" fill="url(#ground)"/>']
    # sky and far hills at the top
    out.append('<rect width="640" height="120" fill="url(#sky)"/>')
    out.append('<path d="M0,96 C80,40 160,60 220,80 C300,30 380,40 450,74 C520,44 590,50 640,70 V150 H0 Z" fill="url(#hills)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
    out.append('<path d="M0,130 C120,100 260,120 360,128 C460,104 560,110 640,124 V170 H0 Z" fill="#93cc72" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
    for cx, cy, s in [(120, 34, 1), (470, 26, 0.8)]:
        out.append('<g opacity="0.9"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/></g>'
                   % (f(cx), f(cy), f(40 * s), f(12 * s), f(cx + 20 * s), f(cy - 8 * s), f(22 * s), f(12 * s)))
    # meadow texture: soft light and dark patches
    for _ in range(70):
        x, y = rng.uniform(0, 640), rng.uniform(160, 1460)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.25"/>'
                   % (f(x), f(y), f(rng.uniform(30, 80)), f(rng.uniform(10, 26)), rng.choice(["#cdee9a", "#6fb24c"])))
    pts = road_points()
    road = sample_road(pts)
    cities_svg = [(x, MAP_H - y) for x, y in CITIES]

    def clear(x, y, r_road=46, r_city=86):
        if any((x - px) ** 2 + (y - py) ** 2 < r_road ** 2 for px, py in road):
            return False
        if any((x - cx) ** 2 + (y - cy - 10) ** 2 < r_city ** 2 for cx, cy in cities_svg):
            return False
        return True

    # the pond by the cottage and a wheat field by the mill, a vegetable plot by the greenhouse
    out.append('<ellipse cx="470" cy="1310" rx="92" ry="44" fill="url(#water)" stroke="%s" stroke-width="3.5"/>' % INK)
    out.append('<path d="M410,1300 C440,1290 470,1296 500,1290" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>')
    for k in range(5):
        out.append('<path d="M%s,1330 V1306" stroke="#3b7d35" stroke-width="3" stroke-linecap="round"/>' % f(390 + k * 6))
    for fx, fy, fw, fh in [(60, 960, 150, 90), (500, 880, 120, 80)]:
        out.append('<path d="%s" fill="url(#wheat)" stroke="%s" stroke-width="3"/>' % (rrect_path(fx, fy, fw, fh, 10), INK))
        for k in range(1, 6):
            out.append('<path d="M%s,%s V%s" stroke="#c08a20" stroke-width="2" opacity="0.6"/>' % (f(fx + fw * k / 6), f(fy + 6), f(fy + fh - 6)))
    for fx, fy in [(420, 700), (60, 560)]:
        out.append('<path d="%s" fill="#9a6a3c" stroke="%s" stroke-width="3"/>' % (rrect_path(fx, fy, 150, 70, 8), INK))
        for r in range(3):
            for c in range(6):
                out.append('<circle cx="%s" cy="%s" r="6" fill="#4fae3c" stroke="%s" stroke-width="1.2"/>' % (f(fx + 16 + c * 24), f(fy + 14 + r * 21), INK))
    # a fence along the market's lane and a little bridge over the stream
    out.append('<path d="M0,470 C100,500 160,430 260,470 C340,500 400,450 460,480" fill="none" stroke="#6fb8e8" stroke-width="18" stroke-linecap="round"/>')
    out.append('<path d="M0,470 C100,500 160,430 260,470 C340,500 400,450 460,480" fill="none" stroke="#3f8fd8" stroke-width="4" stroke-linecap="round" opacity="0.5"/>')
    # the road: ink edge, earth, a lighter middle
    d = catmull(pts)
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="40" stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK))
    out.append('<path d="%s" fill="none" stroke="#d9b27a" stroke-width="33" stroke-linecap="round" stroke-linejoin="round"/>' % d)
    out.append('<path d="%s" fill="none" stroke="#f0d6a4" stroke-width="12" stroke-linecap="round" stroke-dasharray="2 26" opacity="0.9"/>' % d)
    # a clearing under every city
    for cx, cy in cities_svg:
        out.append('<ellipse cx="%s" cy="%s" rx="74" ry="30" fill="#d9b27a" stroke="%s" stroke-width="3"/>' % (f(cx), f(cy + 6), INK))
    # trees, back to front
    kinds = ["cherry", "apple", "pear", "plum", "leaf", "leaf", "pine"]
    trees = []
    for _ in range(900):
        x, y = rng.uniform(10, 630), rng.uniform(190, 1450)
        if not clear(x, y):
            continue
        if any((x - tx) ** 2 + (y - ty) ** 2 < 48 ** 2 for tx, ty, _, _ in trees):
            continue
        if 360 < x < 580 and 1250 < y < 1370:  # the pond
            continue
        if (50 < x < 220 and 950 < y < 1070) or (490 < x < 630 and 870 < y < 980):  # wheat
            continue
        if (410 < x < 580 and 690 < y < 790) or (50 < x < 220 and 550 < y < 650):  # plots
            continue
        trees.append((x, y, rng.uniform(0.75, 1.05), rng.choice(kinds)))
        if len(trees) >= 70:
            break
    for x, y, s, k in sorted(trees, key=lambda t: t[1]):
        out.append(tree(x, y, s, k, rng))
    # flowers
    for _ in range(160):
        x, y = rng.uniform(0, 640), rng.uniform(170, 1460)
        if clear(x, y, 26, 70):
            out.append('<circle cx="%s" cy="%s" r="2.6" fill="%s"/>' % (f(x), f(y), rng.choice(["#ffffff", "#ffe060", "#ff8aa0", "#c8a0ff"])))
    write("front/world_map.svg", MAP_W, MAP_H, "\n".join(out), "\n".join(defs), "world map: six places on a road")
    s = Sprite("ui_world_map_map.txt", "ui/world_map/map",
               "The world map, 640 x 1460: the map places this sprite at its offset, the map's\n"
               "bottom-left corner, so the picture's centre is at (320, 730). The road runs through the\n"
               "six cities' points of content/world.txt.")
    s.picture("map", "front/world_map.svg")
    s.motion("s1").frames(1, "map at 320 730")
    s.write()


def cloud():
    defs = "\n".join([rad("puff", [(0, "#ffffff"), (0.7, "#f4f8fc"), (1, "#d4e0ec")], 0.4, 0.35, 0.7)])
    blobs = [(60, 78, 42), (104, 58, 50), (152, 70, 44), (188, 86, 30), (30, 92, 26), (120, 96, 40)]
    d = " ".join("M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z" % (f(x - r), f(y), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r)) for x, y, r in blobs)
    out = ['<path d="%s" fill="#8aa0b4" stroke="#8aa0b4" stroke-width="5"/>' % d,
           '<path d="%s" fill="url(#puff)"/>' % d,
           '<path d="M70,60 C84,40 110,32 128,40" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>']
    write("front/cloud.svg", 228, 148, "\n".join(out), defs, "cloud puff")
    s = Sprite("ui_world_map_could.txt", "ui/world_map/could",
               "The cloud over the locked cities, placed at x 320 and the first locked city's point: a\n"
               "bank of puffs hides that city and the road beyond, thinner mist reaches 1200 units up\n"
               "(over every further city). The puffs drift slowly to and fro.")
    s.picture("puff", "front/cloud.svg")
    front = [(-300, 10, 1.2), (-180, -10, 1.3), (-50, 20, 1.4), (80, -5, 1.35), (210, 15, 1.3), (320, -5, 1.2),
             (-240, 80, 1.2), (-110, 95, 1.3), (20, 75, 1.35), (150, 90, 1.3), (280, 80, 1.25)]
    mist = []
    for row in range(1, 8):
        y = 80 + row * 160
        for k in range(4):
            mist.append((-300 + k * 200 + (row % 2) * 100, y, 1.2))
    for direction in (1, -1):
        shows = []
        for i, (x, y, sc) in enumerate(mist):
            dx = 10 if i % 2 else -10
            a, b = (x, x + dx) if direction == 1 else (x + dx, x)
            shows.append("puff at %d..%d %d scale %s alpha 45" % (a, b, y, f(sc)))
        for i, (x, y, sc) in enumerate(front):
            dx = 8 if i % 2 else -8
            a, b = (x, x + dx) if direction == 1 else (x + dx, x)
            shows.append("puff at %d..%d %d scale %s" % (a, b, y, f(sc)))
        if direction == 1:
            s.motion("s1")
        s.frames(90, *shows)
    s.write()


def jar_group(colour, x, y, s, prefix):
    return ('<g transform="translate(%s %s) scale(%s) translate(-33 -33)">\n%s\n</g>'
            % (f(x), f(y), f(s), pieces.indent_lines(pieces.jar_body(colour, prefix=prefix))))


def cover():
    defs = [lin("sky", [(0, "#7cc8ff"), (0.6, "#cdeeff"), (1, "#fff2d0")], 0, 0, 0, 1),
            lin("hill1", [(0, "#a8dc7a"), (1, "#6cae4c")], 0, 0, 0, 1),
            lin("hill2", [(0, "#8cc862"), (1, "#4f9440")], 0, 0, 0, 1),
            rad("crown", [(0, "#8fd462"), (0.7, "#4f9e3c"), (1, "#35802e")], 0.4, 0.35, 0.7),
            lin("pine", [(0, "#5aa848"), (1, "#2f6e2a")], 0, 0, 1, 1),
            lin("shelf", [(0, "#c98a52"), (1, "#7a4a25")], 0, 0, 0, 1),
            lin("wall", [(0, "#a86a38"), (1, "#6e3d1c")], 0, 0, 0, 1),
            rad("sun", [(0, "#fffbe0"), (0.5, "#fff0a0", 0.9), (1, "#fff0a0", 0)], 0.5, 0.5, 0.5)]
    for c in ("red", "green", "blue", "yellow", "purple", "orange"):
        defs.append(pieces.jar_defs(c, prefix=c[:2]))
    rng = random.Random(960)
    out = ['<rect width="640" height="960" fill="url(#sky)"/>',
           '<circle cx="500" cy="150" r="110" fill="url(#sun)"/>']
    for cx, cy, s in [(120, 120, 1.2), (380, 70, 0.9), (560, 260, 0.8)]:
        out.append('<g opacity="0.92"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/></g>'
                   % (f(cx), f(cy), f(50 * s), f(15 * s), f(cx + 24 * s), f(cy - 10 * s), f(28 * s), f(15 * s)))
    out.append('<path d="M0,520 C120,440 260,470 340,500 C440,450 560,440 640,480 V960 H0 Z" fill="url(#hill1)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK)
    for k in range(14):
        x = 20 + k * 46 + rng.uniform(-8, 8)
        y = 520 + 30 * math.sin(k * 0.8) + rng.uniform(-6, 6)
        out.append(tree(x, y, 0.7, rng.choice(["cherry", "apple", "pear", "leaf"]), rng))
    out.append('<path d="M0,610 C160,570 420,580 640,620 V960 H0 Z" fill="url(#hill2)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK)
    for x, y, s in [(70, 700, 1.9), (560, 690, 1.7), (200, 650, 1.1), (440, 640, 1.0)]:
        out.append(tree(x, y, s, "cherry", rng))
    # the pantry shelf at the bottom, with jars, under the play button
    out.append('<rect x="0" y="760" width="640" height="200" fill="url(#wall)"/>')
    for x in range(0, 641, 80):
        out.append('<path d="M%d,760 V960" stroke="#4e2a12" stroke-width="3" opacity="0.45"/>' % x)
    out.append('<rect x="0" y="750" width="640" height="24" fill="url(#shelf)" stroke="%s" stroke-width="4"/>' % INK)
    cols = ["red", "green", "blue", "yellow", "purple", "orange", "red", "blue"]
    for k, c in enumerate(cols):
        out.append(jar_group(c, 40 + k * 80, 712, 1.15, c[:2]))
    cloth = "M0,770 H640 V790 " + " ".join("a10,8 0 0,1 -20,0" for _ in range(32)) + " Z"
    out.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (cloth, INK))
    out.append('<g fill="#e25a4a" opacity="0.55">' + "".join('<rect x="%d" y="772" width="10" height="18"/>' % (k * 20) for k in range(32)) + '</g>')
    write("front/cover_bg.svg", 640, 960, "\n".join(out), "\n".join(defs), "cover: orchard, hills and a pantry shelf")
    texture("ui/cover/bg", "front/cover_bg.svg")
    # the title: the word in big letters with cherries and a ribbon
    W, H = 560, 270
    tdefs = [lin("word", [(0, "#fff3b0"), (0.5, "#ffc83a"), (1, "#e0701a")], 0, 40, 0, 170, units="user"),
             lin("rib", [(0, "#ff8a7a"), (0.5, "#e23b3b"), (1, "#a01d22")], 0, 0, 0, 1),
             blur("soft", 4)] + [pieces.jar_defs("red", prefix="t")]
    d, _, box = textpath.outline("Orchard", 118)
    tw = box[2] - box[0]
    x = W / 2 - box[0] - tw / 2
    base = 170
    tout = ['<path d="%s" transform="translate(%s %s)" fill="#2a160a" opacity="0.45" filter="url(#soft)"/>' % (d, f(x + 5), f(base + 8)),
            '<path d="%s" transform="translate(%s %s)" fill="%s" stroke="%s" stroke-width="20" stroke-linejoin="round"/>' % (d, f(x), f(base), INK, INK),
            '<path d="%s" transform="translate(%s %s)" fill="url(#word)" stroke="#fff6e0" stroke-width="4" stroke-linejoin="round"/>' % (d, f(x), f(base)),
            '<path d="%s" transform="translate(%s %s)" fill="url(#word)"/>' % (d, f(x), f(base))]
    # cherries hanging over the O
    tout.append('<g transform="translate(%s 44) scale(1.4)">%s</g>' % (f(x + 64), pieces.emblem("red", 0, 0, 3.2, fill="#e0172f")))
    tout.append('<path d="%s" fill="url(#rib)" stroke="%s" stroke-width="4"/>' % (rrect_path(110, 200, 340, 56, 14), INK))
    for sgn, xe in ((-1, 110), (1, 450)):
        xt = xe + sgn * 40
        tout.insert(len(tout) - 1, '<path d="M%s,212 H%s L%s,236 L%s,262 H%s Z" fill="#a01d22" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                    % (f(xe - sgn * 10), f(xt), f(xt - sgn * 16), f(xt), f(xe - sgn * 10), INK))
    tout.append(textpath.label("a pantry puzzle", 280, 239, 28, fill="#fff6e0", shadow=False))
    write("front/cover_title.svg", W, H, "\n".join(tout), "\n".join(tdefs), "cover title")
    texture("ui/cover/title", "front/cover_title.svg")


def logo():
    # backdrop: a warm gradient, drawn small and stretched to the screen
    defs = rad("bg", [(0, "#fff6e0"), (0.6, "#f4dcae"), (1, "#c98f57")], 0.5, 0.45, 0.75)
    write("front/logo_backdrop.svg", 64, 96, '<rect width="64" height="96" fill="url(#bg)"/>', defs, "logo backdrop")
    write("front/logo_jar.svg", 170, 170, '<g transform="translate(4 2) scale(2.45)">\n%s\n</g>' % pieces.indent_lines(pieces.jar_body("red", prefix="l")),
          pieces.jar_defs("red", prefix="l"), "logo: a jar of cherries")
    W, H = 470, 140
    d, _, box = textpath.outline("Orchard", 96)
    x = W / 2 - box[0] - (box[2] - box[0]) / 2
    wdefs = lin("word", [(0, "#fff3b0"), (0.5, "#ffc83a"), (1, "#e0701a")], 0, 30, 0, 110, units="user")
    body = ['<path d="%s" transform="translate(%s 106)" fill="%s" stroke="%s" stroke-width="16" stroke-linejoin="round"/>' % (d, f(x), INK, INK),
            '<path d="%s" transform="translate(%s 106)" fill="url(#word)"/>' % (d, f(x))]
    write("front/logo_word.svg", W, H, "\n".join(body), wdefs, "logo: the word")
    # the loading jar: an empty glass, and the jam that fills it (clipped to the glass)
    glass = "M14,22 H106 C118,50 120,120 104,150 H16 C0,120 2,50 14,22 Z"
    gdefs = "\n".join([lin("glass", [(0, "#ffffff", 0.9), (1, "#d8e8f0", 0.7)], 0, 0, 1, 0),
                       lin("jam", [(0, "#ff6a6a"), (1, "#a01d22")], 0, 0, 0, 1)])
    write("front/load_glass.svg", 120, 160,
          '<path d="%s" fill="url(#glass)" stroke="%s" stroke-width="5"/>\n'
          '<rect x="8" y="4" width="104" height="24" rx="8" fill="#e23b3b" stroke="%s" stroke-width="5"/>\n'
          '<path d="M24,40 C20,70 20,110 26,136" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>' % (glass, INK, INK),
          gdefs, "loading: the empty jar")
    write("front/load_jam.svg", 96, 120, '<rect width="96" height="120" rx="14" fill="url(#jam)"/>\n<rect x="6" y="4" width="84" height="8" rx="4" fill="#ff9a9a" opacity="0.8"/>',
          gdefs, "loading: the jam")
    s = Sprite("ui_logo.txt", "ui/logo",
               "The logo and loading animation at (320, 480). \"s1\" (the splash): a jar of cherries\n"
               "drops in and bounces, the word grows in under it, a sparkle. \"s2\", \"s3\", \"s4\" (the\n"
               "loading screen): the logo moves up and a jar appears below, the jar fills with jam\n"
               "(the game loads everything as \"s4\" starts), and the full jar winks before the cover.")
    s.picture("bg", "front/logo_backdrop.svg").picture("jar", "front/logo_jar.svg").picture("word", "front/logo_word.svg")
    s.picture("spark", "effects/star_burst.svg", 72, 72).picture("glass", "front/load_glass.svg").picture("jam", "front/load_jam.svg")
    s.text("loading", 28, "Loading...")
    bg = "bg scale 10"
    s.motion("s1")
    s.frames(10, bg, "jar at 0 520..60 rotate -8..0")
    s.frames(4, bg, "jar at 0 60..40 scale 1.12..1 0.86..1")
    s.frames(4, bg, "jar at 0 40..52 scale 1..0.98 1..1.04")
    s.frames(12, bg, "jar at 0 52", "word at 0 -80 scale 0.2..1.06 alpha 0..100")
    s.frames(4, bg, "jar at 0 52", "word at 0 -80 scale 1.06..1")
    s.frames(10, bg, "jar at 0 52", "word at 0 -80", "spark at 56 120 scale 0.2..1.2 rotate 0..90 alpha 100..0 blend add")
    s.frames(31, bg, "jar at 0 52", "word at 0 -80")
    s.motion("s2")
    s.frames(15, bg, "jar at 0 52..262 scale 1..0.7", "word at 0 -80..160 scale 1..0.8", "glass at 0 -140 alpha 0..100", "loading at 0 -260 alpha 0..100")
    s.motion("s3")
    s.frames(30, bg, "jar at 0 262 scale 0.7", "word at 0 160 scale 0.8", "jam at 0 -202..-164 scale 1 0.02..0.7",
             "glass at 0 -140", "loading at 0 -260")
    s.motion("s4")
    s.frames(6, bg, "jar at 0 262 scale 0.7", "word at 0 160 scale 0.8", "jam at 0 -164..-148 scale 1 0.7..0.96",
             "glass at 0 -140", "loading at 0 -260")
    s.frames(8, bg, "jar at 0 262 scale 0.7", "word at 0 160 scale 0.8", "jam at 0 -148 scale 1 0.96",
             "glass at 0 -140", "spark at 40 -100 scale 0.2..1.1 rotate 0..80 alpha 100..0 blend add", "loading at 0 -260 alpha 100..0")
    s.write()


def main():
    world_map()
    cloud()
    cover()
    logo()
