"""World-map pictures: the six city markers (orchard-pantry places), their greyed locked
forms, the parts that move in their idle loops, and the padlock of a locked city.

A marker is 120 x 120 and stands on its own patch of grass. Each place is drawn once by a
function that takes a colour filter: the locked form is the same drawing passed through
`grey`, so the two always match. Running the script also prints each marker's collision
polygon (convex hull of its silhouette, in the sprite's coordinates) for its sprite source."""

import math
import re
from svg import (INK, CREAM, CREAM_DARK, GOLD, GOLD_LIGHT, GOLD_DARK, WOOD, WOOD_LIGHT,
                 WOOD_DARK, write, lin, rad, blur, f, star_points, rounded_poly, circle_path,
                 rrect_path)

S = 120
INK_W_MAP = 3  # between the board's 2.4 and the screen's 4: markers are seen small

# The sprite shows a marker picture centred 20 units above the city's point, so the picture
# spans -60..60 across and -40..80 upward in the sprite's coordinates.
CENTRE_UP = 20


def to_sprite(x, y):
    return (round(x - S / 2), round(S / 2 + CENTRE_UP - y))


def grey(svg_text):
    """The locked form: every colour desaturated and dimmed, the ink kept dark."""
    def swap(m):
        h = m.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
        lum = 0.3 * r + 0.59 * g + 0.11 * b
        v = int(round(40 + lum * 0.62))
        return "#%02x%02x%02x" % (v, v, min(255, v + 6))
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", swap, svg_text)


def both(rel, w, h, body, defs, title):
    """Writes the picture and its locked (greyed) twin, `<name>_locked.svg`."""
    write(rel, w, h, body, defs, title)
    write(rel.replace(".svg", "_locked.svg"), w, h, grey(body), grey(defs), title + ", locked")


def hull(points):
    """Convex hull, counter-clockwise in the sprite's coordinates (y up)."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


POLYGONS = {}


def polygon(name, svg_points):
    POLYGONS[name] = hull([to_sprite(x, y) for x, y in svg_points])


def ground_defs():
    return "\n".join([
        lin("grass", [(0, "#a6de6e"), (0.6, "#5fb043"), (1, "#3b8a34")], 0, 0, 0, 1),
        blur("soft", 2),
    ])


def ground(rx=50):
    """The grass patch every marker stands on, with a soft shadow to the lower right."""
    return "\n".join([
        '<ellipse cx="63" cy="108" rx="%s" ry="8" fill="#2a160a" opacity="0.3" filter="url(#soft)"/>' % f(rx),
        '<ellipse cx="60" cy="104" rx="%s" ry="10" fill="url(#grass)" stroke="%s" stroke-width="%s"/>'
        % (f(rx), INK, f(INK_W_MAP)),
        '<path d="M%s,100 C%s,97 %s,96 %s,96" fill="none" stroke="#d4f5a0" stroke-width="2" '
        'stroke-linecap="round" opacity="0.7"/>' % (f(60 - rx + 8), f(60 - rx + 16), f(40), f(52)),
    ])


GROUND_HULL = [(60 + 50 * math.cos(math.radians(a)), 104 + 10 * math.sin(math.radians(a)))
               for a in range(0, 360, 30)]


def stroke(d, fill, w=INK_W_MAP, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>'
            % (d, fill, INK, f(w), extra))


def window(x, y, w, h, lit="#ffe08a"):
    return "\n".join([
        '<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" stroke="%s" stroke-width="2.4"/>'
        % (f(x), f(y), f(w), f(h), lit, INK),
        '<path d="M%s,%s V%s M%s,%s H%s" stroke="%s" stroke-width="2"/>'
        % (f(x + w / 2), f(y), f(y + h), f(x), f(y + h / 2), f(x + w), INK),
    ])


def jar_on_shelf(x, y, colour):
    """A tiny preserve jar: the pantry theme in every place."""
    return "\n".join([
        '<rect x="%s" y="%s" width="9" height="10" rx="2.5" fill="%s" stroke="%s" stroke-width="1.6"/>'
        % (f(x), f(y), colour, INK),
        '<rect x="%s" y="%s" width="7" height="3" rx="1" fill="%s" stroke="%s" stroke-width="1.2"/>'
        % (f(x + 1), f(y - 3), CREAM, INK),
    ])


# ---------------------------------------------------------------- 3101 cottage pantry

def cottage():
    defs = "\n".join([ground_defs(),
                      lin("wall", [(0, "#fffaf0"), (1, CREAM_DARK)], 0, 0, 0, 1),
                      lin("thatch", [(0, "#f7d98a"), (0.6, "#e0a84a"), (1, "#a8701c")], 0, 0, 0, 1),
                      lin("door", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1)])
    out = [ground()]
    out.append(stroke("M80,22 H92 V52 H80 Z", "#c0563a"))  # chimney
    out.append('<path d="M80,27 H92" stroke="%s" stroke-width="2"/>' % INK)
    out.append(stroke("M24,60 H96 V104 H24 Z", "url(#wall)"))
    # timber frame beams
    out.append('<path d="M24,72 H96 M44,60 V104 M76,60 V104" stroke="%s" stroke-width="3" opacity="0.8"/>' % WOOD_DARK)
    out.append(stroke(rounded_poly([(10, 66), (60, 24), (110, 66)], 5), "url(#thatch)"))
    for k in range(5):  # straw strokes
        x = 28 + k * 16
        out.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>'
                   % (f(x), f(62), f(x + (60 - x) * 0.25), f(62 - 10), GOLD_DARK))
    out.append('<path d="M22,58 L58,30" stroke="#fff3c0" stroke-width="2.4" stroke-linecap="round" opacity="0.7"/>')
    out.append(stroke("M52,104 V86 C52,78 68,78 68,86 V104 Z", "url(#door)"))
    out.append('<circle cx="64" cy="94" r="1.6" fill="%s"/>' % GOLD)
    out.append(window(28, 76, 14, 14))
    out.append(window(80, 76, 12, 14))
    # preserves set out under the window: it is a pantry
    out.append(jar_on_shelf(28, 94, "#e23b3b"))
    out.append(jar_on_shelf(84, 94, "#f7c62a"))
    both("map/city_cottage.svg", S, S, "\n".join(out), defs, "city marker: cottage pantry")
    polygon("cottage", GROUND_HULL + [(10, 66), (60, 22), (110, 66), (80, 20), (92, 20)])


# ---------------------------------------------------------------- 3102 mill

MILL_HUB = (60, 40)


def mill():
    defs = "\n".join([ground_defs(),
                      lin("tower", [(0, "#fffaf0"), (0.6, "#eadbbd"), (1, "#bfa57a")], 0, 0, 1, 0),
                      lin("cap", [(0, "#ff8a7a"), (1, "#a01d22")], 0, 0, 0, 1),
                      lin("door", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1)])
    out = [ground(44)]
    out.append(stroke("M38,104 L46,46 H74 L82,104 Z", "url(#tower)"))
    out.append('<path d="M41,82 H79 M43,66 H77" stroke="#bfa57a" stroke-width="1.6" opacity="0.8"/>')
    out.append(stroke("M42,48 C42,30 78,30 78,48 Z", "url(#cap)"))
    out.append(stroke("M53,104 V90 C53,84 67,84 67,90 V104 Z", "url(#door)"))
    out.append(window(54, 58, 12, 12))
    # sacks of flour by the door
    for x in (30, 86):
        out.append(stroke(rounded_poly([(x - 6, 104), (x - 5, 94), (x, 91), (x + 5, 94), (x + 6, 104)], 2.5), CREAM, 2.4))
    both("map/city_mill.svg", S, S, "\n".join(out), defs, "city marker: mill")
    polygon("mill", [(x, y) for x, y in GROUND_HULL if abs(x - 60) <= 44]
            + [(MILL_HUB[0] + 40 * math.cos(math.radians(a)), MILL_HUB[1] + 40 * math.sin(math.radians(a)))
               for a in range(0, 360, 30)])


def mill_sails():
    """Four lattice sails about the hub, in their own 84 x 84 picture so that the sprite can
    turn them about its centre."""
    c = 42
    defs = lin("sail", [(0, "#fffaf0"), (1, CREAM_DARK)], 0, 0, 1, 1)
    out = []
    for k in range(4):
        a = k * 90 + 20
        g = ['<g transform="rotate(%d %d %d)">' % (a, c, c)]
        g.append('  <path d="M%s,%s V%s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (c, c, 4, INK))
        g.append('  <path d="M%s,%s V%s" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % (c, c - 2, 5, WOOD))
        g.append('  <path d="M%s,8 H%s V34 H%s Z" fill="url(#sail)" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
                 % (c + 2, c + 13, c + 2, INK))
        for y in (15, 22, 29):
            g.append('  <path d="M%s,%s H%s" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % (c + 2, y, c + 13, WOOD_DARK))
        g.append('</g>')
        out.extend(g)
    out.append('<circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="2.4"/>' % (c, c, GOLD, INK))
    both("map/mill_sails.svg", 84, 84, "\n".join(out), defs, "mill sails, turned by the sprite")


# ---------------------------------------------------------------- 3103 greenhouse

def greenhouse():
    defs = "\n".join([ground_defs(),
                      lin("glass", [(0, "#e8fbff", 0.95), (0.5, "#b6e6f5", 0.85), (1, "#7cc4d8", 0.9)], 0, 0, 1, 1),
                      lin("brick", [(0, "#e07a5a"), (1, "#9c3c26")], 0, 0, 0, 1),
                      lin("leaf", [(0, "#9be07a"), (1, "#2f7d2a")], 0, 0, 0, 1)])
    out = [ground()]
    out.append(stroke("M18,90 H102 V104 H18 Z", "url(#brick)"))
    out.append('<path d="M18,97 H102 M38,90 V97 M62,90 V97 M86,90 V97 M28,97 V104 M50,97 V104 M74,97 V104 M94,97 V104" '
               'stroke="%s" stroke-width="1.4" opacity="0.6"/>' % INK)
    out.append(stroke("M20,90 V60 L60,30 L100,60 V90 Z", "url(#glass)"))
    # plants inside the glass: tomato vines with red fruit
    for x in (34, 60, 86):
        out.append('<path d="M%s,90 C%s,78 %s,70 %s,58" fill="none" stroke="#2f7d2a" stroke-width="2.4" stroke-linecap="round"/>'
                   % (f(x), f(x - 4), f(x + 4), f(x)))
        for dx, dy in ((-6, 74), (5, 66), (-4, 84)):
            out.append('<path d="M%s,%s c-5,-1 -7,-5 -6,-8 c4,0 7,3 6,8 Z" fill="url(#leaf)" stroke="%s" stroke-width="1"/>'
                       % (f(x + dx), f(dy), INK))
        out.append('<circle cx="%s" cy="78" r="3.6" fill="#e0172f" stroke="%s" stroke-width="1.4"/>' % (f(x + 4), INK))
    # glazing bars
    out.append('<path d="M20,60 H100 M40,45 V90 M60,30 V90 M80,45 V90 M20,75 H100" stroke="#f4fbff" stroke-width="3.2"/>')
    out.append('<path d="M20,60 H100 M40,45 V90 M60,30 V90 M80,45 V90 M20,75 H100" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % INK)
    out.append('<path d="M20,90 V60 L60,30 L100,60 V90" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (INK, f(INK_W_MAP)))
    out.append('<path d="M26,58 L56,36" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    out.append('<circle cx="60" cy="27" r="3.5" fill="%s" stroke="%s" stroke-width="2"/>' % (GOLD, INK))
    both("map/city_greenhouse.svg", S, S, "\n".join(out), defs, "city marker: greenhouse")
    polygon("greenhouse", GROUND_HULL + [(18, 60), (60, 24), (102, 60)])


# ---------------------------------------------------------------- 3104 cellar

def cellar():
    defs = "\n".join([ground_defs(),
                      lin("mound", [(0, "#9be07a"), (0.7, "#4f9a3a"), (1, "#2f7d2a")], 0, 0, 0, 1),
                      lin("stone", [(0, "#e6e2da"), (1, "#8f8a82")], 0, 0, 0, 1),
                      lin("door", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1),
                      lin("barrel", [(0, "#d9a66b"), (1, "#7a4a25")], 0, 0, 1, 0)])
    out = [ground(52)]
    out.append(stroke("M10,104 C12,64 34,40 60,40 C86,40 108,64 110,104 Z", "url(#mound)"))
    out.append('<path d="M22,70 C30,54 42,47 54,45" fill="none" stroke="#c6f08e" stroke-width="2.6" stroke-linecap="round" opacity="0.8"/>')
    for x, y in ((24, 86), (96, 84), (86, 56)):  # tufts on the mound
        out.append('<path d="M%s,%s l2,-6 l2,6 l2,-5 l2,5" fill="none" stroke="#2f7d2a" stroke-width="1.6" stroke-linecap="round"/>'
                   % (f(x), f(y)))
    out.append(stroke("M36,104 V78 C36,58 84,58 84,78 V104 Z", "url(#stone)"))
    for a in range(-60, 61, 30):  # arch stones
        r0, r1 = 16, 24
        cx, cy = 60, 79
        t = math.radians(a - 90)
        out.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="1.4" opacity="0.6"/>'
                   % (f(cx + r0 * math.cos(t)), f(cy + r0 * math.sin(t)), f(cx + r1 * math.cos(t)),
                      f(cy + r1 * math.sin(t)), INK))
    out.append(stroke("M44,104 V80 C44,66 76,66 76,80 V104 Z", "url(#door)"))
    out.append('<path d="M60,68 V104 M44,86 H76" stroke="%s" stroke-width="1.8"/>' % INK)
    out.append('<circle cx="56" cy="92" r="1.6" fill="%s"/><circle cx="64" cy="92" r="1.6" fill="%s"/>' % (GOLD, GOLD))
    # barrels beside the door
    for x in (24, 96):
        out.append(stroke(rounded_poly([(x - 8, 104), (x - 10, 95), (x - 8, 86), (x + 8, 86), (x + 10, 95), (x + 8, 104)], 3),
                          "url(#barrel)", 2.4))
        out.append('<path d="M%s,90 H%s M%s,100 H%s" stroke="%s" stroke-width="1.8"/>'
                   % (f(x - 9), f(x + 9), f(x - 9), f(x + 9), "#5c6770"))
    # lantern on a bracket to the right of the arch (its glow is the sprite's)
    out.append('<path d="M84,64 H92 V68" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % INK)
    out.append(stroke("M88,68 H96 L95,80 H89 Z", "#ffd36a", 2))
    out.append('<path d="M87,68 H97" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>' % INK)
    both("map/city_cellar.svg", S, S, "\n".join(out), defs, "city marker: cellar")
    polygon("cellar", GROUND_HULL + [(10, 104), (16, 70), (34, 48), (60, 38), (86, 48), (104, 70), (110, 104)])


LANTERN = (92, 74)


# ---------------------------------------------------------------- 3105 market stall

def stall():
    defs = "\n".join([ground_defs(),
                      lin("counter", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1),
                      lin("awn", [(0, "#ff8f80"), (1, "#c42a2a")], 0, 0, 0, 1)])
    out = [ground()]
    for x in (22, 98):  # posts
        out.append(stroke("M%s,34 H%s V80 H%s Z" % (f(x - 3), f(x + 3), f(x - 3)), WOOD, 2.4))
    out.append(stroke("M14,78 H106 V104 H14 Z", "url(#counter)"))
    out.append('<path d="M14,88 H106" stroke="%s" stroke-width="2" opacity="0.6"/>' % INK)
    # fruit on the counter: apples in a basket, preserves, pears
    for k, (x, c) in enumerate(((30, "#e23b3b"), (38, "#e0172f"), (34, "#f5861f"))):
        out.append('<circle cx="%s" cy="%s" r="5" fill="%s" stroke="%s" stroke-width="1.6"/>'
                   % (f(x), f(74 if k < 2 else 68), c, INK))
    out.append(stroke("M24,78 C24,72 46,72 46,78 Z", "#b87a45", 2))  # basket
    out.append(jar_on_shelf(56, 67, "#9150cf"))
    out.append(jar_on_shelf(67, 67, "#4cae3f"))
    for x in (82, 90):
        out.append('<path d="M%s,77 c-4,0 -5,-5 -3,-8 c1,-2 1,-4 3,-4 c2,0 2,2 3,4 c2,3 1,8 -3,8 Z" fill="#b7d84a" stroke="%s" stroke-width="1.4"/>'
                   % (f(x), INK))
    # striped awning with a scalloped edge
    out.append(stroke("M8,40 L18,22 H102 L112,40 Z", "url(#awn)"))
    for k in range(1, 9, 2):  # cream stripes between the red ones, fanning out downward
        t0, t1 = k / 9, (k + 1) / 9
        out.append('<path d="M%s,22 H%s L%s,40 H%s Z" fill="%s" opacity="0.92"/>'
                   % (f(18 + 84 * t0), f(18 + 84 * t1), f(8 + 104 * t1), f(8 + 104 * t0), CREAM))
    sc = "M8,40 H112 V42 " + " ".join("a6.5,6 0 0,1 -13,0" for _ in range(8)) + " Z"
    out.append(stroke(sc, "#c42a2a", 2.4))
    out.append('<path d="M8,40 L18,22 H102 L112,40" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (INK, f(INK_W_MAP)))
    both("map/city_stall.svg", S, S, "\n".join(out), defs, "city marker: market stall")
    polygon("stall", GROUND_HULL + [(8, 40), (18, 20), (102, 20), (112, 40), (8, 48), (112, 48)])


def butterfly():
    """A small butterfly that visits the stall's fruit; the sprite moves it and folds its
    wings by squeezing it across."""
    out = ['<path d="M12,10 C6,1 0,3 1,9 C2,13 7,13 12,11 Z" fill="#ffd23a" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % INK,
           '<path d="M12,10 C18,1 24,3 23,9 C22,13 17,13 12,11 Z" fill="#ffd23a" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % INK,
           '<path d="M12,11 C8,13 5,17 7,19 C9,20 11,16 12,12 Z" fill="#f5861f" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % INK,
           '<path d="M12,11 C16,13 19,17 17,19 C15,20 13,16 12,12 Z" fill="#f5861f" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % INK,
           '<path d="M12,6 V16" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % INK,
           '<path d="M12,6 L10,3 M12,6 L14,3" stroke="%s" stroke-width="0.9" stroke-linecap="round"/>' % INK]
    write("map/butterfly.svg", 24, 22, "\n".join(out), "", "butterfly over the market stall")


# ---------------------------------------------------------------- 3106 manor kitchen

MANOR_CHIMNEYS = ((31, 10), (89, 10))


def manor():
    defs = "\n".join([ground_defs(),
                      lin("wall", [(0, "#f4d7a8"), (1, "#c99a62")], 0, 0, 0, 1),
                      lin("slate", [(0, "#8fa3b8"), (1, "#4a5a6e")], 0, 0, 0, 1),
                      lin("door", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1)])
    out = [ground(54)]
    for cx, top in MANOR_CHIMNEYS:
        out.append(stroke("M%s,%s H%s V40 H%s Z" % (f(cx - 6), f(top + 2), f(cx + 6), f(cx - 6)), "#c0563a"))
        out.append('<path d="M%s,%s H%s" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>'
                   % (f(cx - 7), f(top + 3), f(cx + 7), INK))
    out.append(stroke("M14,52 H106 V104 H14 Z", "url(#wall)"))
    out.append(stroke(rounded_poly([(6, 56), (28, 26), (92, 26), (114, 56)], 3), "url(#slate)"))
    out.append('<path d="M18,46 H102 M24,38 H96" stroke="#2f3a48" stroke-width="1.4" opacity="0.5"/>')
    out.append('<path d="M30,30 H88" stroke="#d6e2ee" stroke-width="2" stroke-linecap="round" opacity="0.7"/>')
    for x in (22, 44, 68, 90):  # upper windows, lit: the kitchen is busy
        out.append(window(x, 62, 10, 12))
    for x in (22, 90):
        out.append(window(x, 82, 10, 14))
    out.append(stroke("M50,104 V84 C50,76 70,76 70,84 V104 Z", "url(#door)"))
    out.append('<circle cx="66" cy="94" r="1.6" fill="%s"/>' % GOLD)
    out.append(stroke("M46,104 H74 V108 H46 Z", "#bdb6aa", 2))
    out.append(jar_on_shelf(35, 92, "#e23b3b"))
    out.append(jar_on_shelf(76, 92, "#f7c62a"))
    both("map/city_manor.svg", S, S, "\n".join(out), defs, "city marker: manor kitchen")
    polygon("manor", [(60 + 54 * math.cos(math.radians(a)), 104 + 10 * math.sin(math.radians(a)))
                      for a in range(0, 360, 30)]
            + [(6, 56), (28, 24), (92, 24), (114, 56), (25, 11), (37, 11), (83, 11), (95, 11)])


# ---------------------------------------------------------------- shared small parts

def smoke():
    defs = rad("puff", [(0, "#ffffff", 0.95), (0.7, "#eef0f2", 0.8), (1, "#d8dde2", 0)])
    out = ['<circle cx="10" cy="14" r="8" fill="url(#puff)"/>',
           '<circle cx="16" cy="10" r="7" fill="url(#puff)"/>',
           '<circle cx="14" cy="16" r="6" fill="url(#puff)"/>']
    write("map/smoke.svg", 24, 24, "\n".join(out), defs, "chimney smoke puff")


def padlock():
    defs = "\n".join([
        lin("steel", [(0, "#eef2f5"), (0.5, "#a9b3bb"), (1, "#5c6770")], 0, 0, 0, 1),
        lin("brass", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 0.4, 1),
        blur("soft", 1.6),
    ])
    out = ['<ellipse cx="23" cy="46" rx="15" ry="2.6" fill="#2a160a" opacity="0.4" filter="url(#soft)"/>',
           '<path d="M11,24 V16 C11,3 33,3 33,16 V24" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % INK,
           '<path d="M11,24 V16 C11,3 33,3 33,16 V24" fill="none" stroke="url(#steel)" stroke-width="4" stroke-linecap="round"/>',
           '<rect x="4" y="21" width="36" height="24" rx="6" fill="url(#brass)" stroke="%s" stroke-width="3"/>' % INK,
           '<path d="M9,25.5 H26" stroke="#fff3b8" stroke-width="2" stroke-linecap="round"/>',
           '<path d="M22,28.5 a3.6,3.6 0 1,0 0.01,0 Z M20.6,33.5 h2.8 l1,6 h-4.8 Z" fill="%s"/>' % INK]
    write("map/padlock.svg", 44, 48, "\n".join(out), defs, "padlock over a locked city")


def main():
    cottage()
    mill()
    mill_sails()
    greenhouse()
    cellar()
    stall()
    butterfly()
    manor()
    smoke()
    padlock()
    for name, pts in POLYGONS.items():
        print("%-10s polygon points %s" % (name, " ".join("%d %d" % p for p in pts)))
    print("mill hub at %d %d, lantern at %d %d, chimneys: cottage %d %d, manor %s"
          % (to_sprite(*MILL_HUB) + to_sprite(*LANTERN) + to_sprite(86, 20)
             + (" ".join("%d %d" % to_sprite(x, y) for x, y in MANOR_CHIMNEYS),)))


if __name__ == "__main__":
    main()
