"""Board pictures: jars, special pieces, obstacles, overlays, doors, cells."""

import math
from svg import (COLOURS, ALL_COLOURS, INK, INK_W, CREAM, CREAM_DARK, GOLD,
                 GOLD_LIGHT, GOLD_DARK, WOOD, WOOD_LIGHT, WOOD_DARK, write, lin, rad, blur,
                 pts, f, star_points, rounded_poly, circle_path, rrect_path)

S = 66  # cell size

# ---------------------------------------------------------------- jar shapes
# Each jar: body path, lid box (x, y, w, h), label centre (x, y), body box for gradients,
# and the radius of the free face (for time bombs).


def indent_lines(text, n=2):
    return "\n".join(" " * n + ln if ln.strip() else ln for ln in text.split("\n"))


def hexagon(cx, cy, r, ry=None):
    ry = ry or r
    p = [(cx + r * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
         for a in (0, 60, 120, 180, 240, 300)]
    return p


JARS = {
    # round jar
    "red": dict(body=circle_path(33, 38, 23), lid=(19, 6, 28, 9), neck=(22, 13, 22, 5),
                label=(33, 39), face=13.5, cx=33, cy=38),
    # square jar
    "green": dict(body=rrect_path(9, 17, 48, 43, 9), lid=(15, 7, 36, 9), neck=(18, 14, 30, 4),
                  label=(33, 39), face=14, cx=33, cy=38.5),
    # tall jar
    "blue": dict(body=rrect_path(16, 14, 34, 48, 11), lid=(19, 4, 28, 9), neck=(21, 11, 24, 4),
                 label=(33, 40), face=12.5, cx=33, cy=38),
    # hexagonal jar
    "yellow": dict(body=rounded_poly(hexagon(33, 39, 25, 22), 4.5), lid=(20, 7, 26, 9),
                   neck=(23, 14, 20, 4), label=(33, 39), face=13.5, cx=33, cy=39),
    # diamond-shaped jar
    "purple": dict(body=rounded_poly([(26, 16), (40, 16), (60, 39), (33, 62), (6, 39)], 4),
                   lid=(22, 6, 22, 9), neck=(25, 13, 16, 4), label=(33, 39), face=12.5,
                   cx=33, cy=39),
    # squat jar
    "orange": dict(body=rrect_path(4, 25, 58, 34, 15), lid=(15, 15, 36, 9), neck=(19, 22, 28, 4),
                   label=(33, 42), face=13, cx=33, cy=42),
}


def emblem(colour, cx, cy, s=1.0, fill=None):
    """The colour's emblem, about 15 units across at s=1."""
    c = fill or COLOURS[colour]["emb"]
    t = 'transform="translate(%s %s) scale(%s)"' % (f(cx), f(cy), f(s))
    if colour == "red":  # two cherries on stems
        return ('<g %s>\n'
                '  <path d="M-3.5,2 C-2.5,-3 0,-6 2,-7.5 M3.5,1.5 C3,-3 2.5,-5 2,-7.5" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>\n'
                '  <path d="M2,-7.5 C4,-9 7,-8 7.5,-6 C5,-5.5 3,-6 2,-7.5 Z" fill="%s"/>\n'
                '  <circle cx="-3.6" cy="3.6" r="3.6" fill="%s"/>\n'
                '  <circle cx="3.8" cy="3" r="3.6" fill="%s"/>\n'
                '  <circle cx="-4.6" cy="2.5" r="1" fill="#ffffff" opacity="0.8"/>\n'
                '  <circle cx="2.8" cy="1.9" r="1" fill="#ffffff" opacity="0.8"/>\n'
                '</g>' % (t, c, COLOURS["green"]["emb"], c, c))
    if colour == "green":  # leaf
        return ('<g %s>\n'
                '  <path d="M-6,6.5 C-8,-2 -1,-7 7,-7.5 C7,1 2,7.5 -6,6.5 Z" fill="%s"/>\n'
                '  <path d="M-6.5,7.5 L4,-3.5" fill="none" stroke="%s" stroke-width="1.1" stroke-linecap="round"/>\n'
                '</g>' % (t, c, CREAM))
    if colour == "blue":  # drop
        return ('<g %s>\n'
                '  <path d="M0,-8 C3,-3.5 6.3,0 6.3,3.2 C6.3,6.6 3.5,8.5 0,8.5 C-3.5,8.5 -6.3,6.6 -6.3,3.2 C-6.3,0 -3,-3.5 0,-8 Z" fill="%s"/>\n'
                '  <path d="M-3.3,3 C-3.3,5 -2,6 -0.6,6.2" fill="none" stroke="#ffffff" stroke-width="1.3" stroke-linecap="round" opacity="0.85"/>\n'
                '</g>' % (t, c))
    if colour == "yellow":  # star
        return ('<g %s>\n'
                '  <path d="%s" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>\n'
                '</g>' % (t, rounded_poly(star_points(0, 0.6, 8.2, 3.6), 0.6), c, c))
    if colour == "purple":  # grape cluster
        g = ['<g %s>' % t]
        g.append('  <path d="M0,-5 C0.5,-7 1.5,-8 3,-8.5" fill="none" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>'
                 % COLOURS["green"]["emb"])
        for x, y in [(-4.4, -2.2), (0, -2.2), (4.4, -2.2), (-2.2, 1.6), (2.2, 1.6), (0, 5.4)]:
            g.append('  <circle cx="%s" cy="%s" r="2.4" fill="%s"/>' % (f(x), f(y), c))
        g.append('  <circle cx="-1" cy="-3" r="0.8" fill="#ffffff" opacity="0.8"/>')
        g.append('</g>')
        return "\n".join(g)
    if colour == "orange":  # triangle
        return ('<g %s>\n'
                '  <path d="M0,-6.5 L7.2,6 H-7.2 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n'
                '</g>' % (t, c, c))
    raise KeyError(colour)


def jar_defs(colour, prefix=""):
    c = COLOURS[colour]
    return "\n".join([
        lin(prefix + "body", [(0, c["light"]), (0.45, c["base"]), (1, c["dark"])], 0.15, 0, 0.85, 1),
        lin(prefix + "lid", [(0, "#fff8ea"), (1, CREAM_DARK)], 0, 0, 0, 1),
        blur(prefix + "soft", 1.4),
        '<clipPath id="%sclip"><path d="%s"/></clipPath>' % (prefix, JARS[colour]["body"]),
    ])


def jar_body(colour, prefix="", with_label=True, label_shape="circle"):
    """Jar drawing (shadow, body, shading, lid, label with emblem)."""
    j = JARS[colour]
    c = COLOURS[colour]
    lx, ly, lw, lh = j["lid"]
    nx, ny, nw, nh = j["neck"]
    out = []
    # soft shadow on the floor, to the lower right (light from the top left)
    out.append('<ellipse cx="35" cy="61" rx="21" ry="3.2" fill="#2a160a" opacity="0.35" filter="url(#%ssoft)"/>' % prefix)
    # neck (glass rim under the lid)
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" stroke="%s" stroke-width="%s"/>'
               % (f(nx), f(ny), f(nw), f(nh), c["dark"], INK, f(INK_W)))
    # body
    out.append('<path d="%s" fill="url(#%sbody)"/>' % (j["body"], prefix))
    # shading inside the body: a darker rim at the lower right, a glass sheen at the upper left
    out.append('<g clip-path="url(#%sclip)">' % prefix)
    out.append('  <path d="%s" fill="none" stroke="%s" stroke-width="7" opacity="0.4" transform="translate(-2.5 -2.5)"/>'
               % (j["body"], c["dark"]))
    out.append('  <path d="%s" fill="none" stroke="#ffffff" stroke-width="2.4" opacity="0.35" transform="translate(2 2)"/>'
               % j["body"])
    out.append('</g>')
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
               % (j["body"], INK, f(INK_W)))
    # glass sheen streak
    bx = j["cx"] - (lw * 0.5) + 1
    out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="3.2" '
               'stroke-linecap="round" opacity="0.75"/>'
               % (f(bx - 2), f(j["cy"] + 6), f(bx - 3), f(j["cy"] - 2), f(bx - 1), f(j["cy"] - 9),
                  f(bx + 3), f(j["cy"] - 13)))
    # lid: a cloth cap tied with twine
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="3.5" fill="url(#%slid)" stroke="%s" stroke-width="%s"/>'
               % (f(lx), f(ly), f(lw), f(lh), prefix, INK, f(INK_W)))
    out.append('<path d="M%s,%s H%s" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>'
               % (f(lx + 2.5), f(ly + lh - 3), f(lx + lw - 2.5), c["base"]))
    out.append('<path d="M%s,%s H%s" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.9"/>'
               % (f(lx + 4), f(ly + 2.6), f(lx + lw * 0.55)))
    if with_label:
        out.append(label(colour, j["label"][0], j["label"][1], label_shape))
    return "\n".join(out)


def label(colour, x, y, shape="circle", r=9.5):
    out = []
    if shape == "circle":
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.6"/>'
                   % (f(x), f(y), f(r), CREAM, INK))
    elif shape == "burst":
        p = star_points(x, y, r + 4.5, r - 0.2, n=10, rot=-90)
        out.append('<path d="%s" fill="#fff3b0" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                   % (rounded_poly(p, 0.8), INK))
    out.append(emblem(colour, x, y, 0.92))
    return "\n".join(out)


def jar(colour):
    write("pieces/jar_%s.svg" % colour, S, S, jar_body(colour), jar_defs(colour),
          "%s jar" % colour)


# ---------------------------------------------------------------- special pieces

def arrow_head(x, y, direction, size=7):
    """A white arrow head with ink outline, tip at x,y."""
    dx, dy = {"left": (1, 0), "right": (-1, 0), "up": (0, 1), "down": (0, -1)}[direction]
    # base of the triangle lies `size` behind the tip
    bx, by = x + dx * size, y + dy * size
    px, py = -dy * size * 0.85, dx * size * 0.85
    p = [(x, y), (bx + px, by + py), (bx - px, by - py)]
    return ('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (rounded_poly(p, 1.2), INK))


def line_bomb(colour, vertical):
    j = JARS[colour]
    c = COLOURS[colour]
    cx, cy = j["label"]
    defs = jar_defs(colour) + "\n" + lin("beam", [(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)],
                                          *( (1, 0, 0, 0) if vertical else (0, 0, 0, 1)))
    body = [jar_body(colour, with_label=False)]
    if vertical:
        body.append('<rect x="%s" y="6" width="12" height="54" rx="6" fill="url(#beam)" opacity="0.9"/>' % f(cx - 6))
        body.append('<rect x="%s" y="9" width="6" height="48" rx="3" fill="#ffffff" stroke="%s" stroke-width="1.6"/>'
                    % (f(cx - 3), INK))
        body.append(arrow_head(cx, 2.5, "up"))
        body.append(arrow_head(cx, 63.5, "down"))
    else:
        body.append('<rect x="4" y="%s" width="58" height="12" rx="6" fill="url(#beam)" opacity="0.9"/>' % f(cy - 6))
        body.append('<rect x="7" y="%s" width="52" height="6" rx="3" fill="#ffffff" stroke="%s" stroke-width="1.6"/>'
                    % (f(cy - 3), INK))
        body.append(arrow_head(2.5, cy, "left"))
        body.append(arrow_head(63.5, cy, "right"))
    body.append(label(colour, cx, cy))
    name = "colbomb" if vertical else "rowbomb"
    write("pieces/%s_%s.svg" % (name, colour), S, S, "\n".join(body), defs,
          "%s %s bomb" % (colour, "column" if vertical else "row"))


def fuse(x0, y0, x1, y1, spark=True, prefix=""):
    out = ['<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="4.6" stroke-linecap="round"/>'
           % (f(x0), f(y0), f(x0 + 2), f(y0 - 5), f(x1 - 5), f(y1 + 2), f(x1), f(y1), INK),
           '<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#c9a36b" stroke-width="2" stroke-linecap="round" stroke-dasharray="2 1.5"/>'
           % (f(x0), f(y0), f(x0 + 2), f(y0 - 5), f(x1 - 5), f(y1 + 2), f(x1), f(y1))]
    if spark:
        out.append('<circle cx="%s" cy="%s" r="5.5" fill="url(#%sspark)"/>' % (f(x1), f(y1), prefix))
        out.append('<path d="%s" fill="#fff7c2" stroke="#ff9a1f" stroke-width="1" stroke-linejoin="round"/>'
                   % rounded_poly(star_points(x1, y1, 4.6, 1.6, n=4, rot=-90), 0.3))
    return "\n".join(out)


SPARK_GRAD = rad("spark", [(0, "#fff6b0", 1), (0.5, "#ffb52e", 0.8), (1, "#ff7a00", 0)])


def area_bomb(colour):
    j = JARS[colour]
    cx, cy = j["label"]
    lx, ly, lw, lh = j["lid"]
    defs = (jar_defs(colour) + "\n" + SPARK_GRAD + "\n"
            + rad("halo", [(0, "#fff6b0", 1), (0.55, "#ffc23a", 0.75), (1, "#ff8a00", 0)]))
    body = [jar_body(colour, with_label=False)]
    body.append('<circle cx="%s" cy="%s" r="19" fill="url(#halo)"/>' % (f(cx), f(cy)))
    # fuse from the lid's top right corner
    body.append(fuse(lx + lw - 6, ly + 1, min(lx + lw + 6, 60), max(ly - 3, 5.5)))
    body.append(label(colour, cx, cy, "burst"))
    write("pieces/bomb_%s.svg" % colour, S, S, "\n".join(body), defs, "%s area bomb" % colour)


def colourful():
    order = ["red", "orange", "yellow", "green", "blue", "purple"]
    j = JARS["red"]
    defs = [lin("lid", [(0, "#fff8ea"), (1, CREAM_DARK)], 0, 0, 0, 1), blur("soft", 1.4),
            '<clipPath id="clip"><path d="%s"/></clipPath>' % j["body"],
            rad("shade", [(0, "#ffffff", 0.55), (0.45, "#ffffff", 0), (1, "#3a1050", 0.45)], 0.35, 0.3, 0.75),
            rad("spark", [(0, "#ffffff", 1), (1, "#ffffff", 0)])]
    out = ['<ellipse cx="35" cy="61" rx="21" ry="3.2" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>']
    out.append('<rect x="22" y="13" width="22" height="5" rx="2" fill="%s" stroke="%s" stroke-width="%s"/>'
               % (GOLD_DARK, INK, f(INK_W)))
    out.append('<g clip-path="url(#clip)">')
    cx, cy = 33, 38
    for i, name in enumerate(order):
        a0 = math.radians(-90 + i * 60 - 20)
        a1 = math.radians(-90 + (i + 1) * 60 - 20)
        r = 40
        # swirled wedge: curved edges
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        m0 = (cx + 14 * math.cos(a0 + 0.6), cy + 14 * math.sin(a0 + 0.6))
        m1 = (cx + 14 * math.cos(a1 + 0.6), cy + 14 * math.sin(a1 + 0.6))
        out.append('  <path d="M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" fill="%s"/>'
                   % (f(cx), f(cy), f(m0[0]), f(m0[1]), f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1]),
                      f(m1[0]), f(m1[1]), f(cx), f(cy), COLOURS[name]["base"]))
    out.append('  <rect x="0" y="0" width="66" height="66" fill="url(#shade)"/>')
    out.append('</g>')
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (j["body"], INK, f(INK_W)))
    out.append('<path d="M15,44 C13,37 15,28 22,22" fill="none" stroke="#ffffff" stroke-width="3.2" stroke-linecap="round" opacity="0.8"/>')
    out.append('<rect x="19" y="6" width="28" height="9" rx="3.5" fill="%s" stroke="%s" stroke-width="%s"/>'
               % (GOLD, INK, f(INK_W)))
    out.append('<path d="M23,8.6 H36" stroke="#fff3b8" stroke-width="1.6" stroke-linecap="round"/>')
    # white star in the middle
    out.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>'
               % (rounded_poly(star_points(cx, cy + 1, 11, 4.8), 1), INK))
    # sparkles
    for x, y, r in [(52, 17, 4.5), (12, 22, 3.2), (55, 52, 3)]:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#spark)"/>' % (f(x), f(y), f(r * 1.6)))
        out.append('<path d="%s" fill="#ffffff"/>' % rounded_poly(star_points(x, y, r, r * 0.3, n=4), 0.2))
    write("pieces/colourful.svg", S, S, "\n".join(out), "\n".join(defs), "colourful piece (all colours)")


# ---------------------------------------------------------------- time bombs

def timebomb(colour):
    j = JARS[colour]
    cx, cy = j["cx"], j["cy"]
    r = j["face"]
    lx, ly, lw, lh = j["lid"]
    defs = jar_defs(colour) + "\n" + SPARK_GRAD + "\n" + rad("face", [(0, "#ffffff"), (0.8, "#fff8e8"), (1, "#f1e2c0")], 0.4, 0.35, 0.7)
    out = [jar_body(colour, with_label=False)]
    out.append(fuse(lx + lw - 6, ly + 1, min(lx + lw + 6, 60), max(ly - 3, 5.5)))
    # clock face: a clear, light disc for the countdown number
    out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#face)" stroke="%s" stroke-width="2"/>'
               % (f(cx), f(cy), f(r), INK))
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = r - 1.6, r - (3.4 if k % 3 == 0 else 2.6)
        out.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.55"/>'
                   % (f(cx + r0 * math.sin(a)), f(cy - r0 * math.cos(a)), f(cx + r1 * math.sin(a)),
                      f(cy - r1 * math.cos(a)), COLOURS[colour]["dark"], "1.4" if k % 3 == 0 else "0.9"))
    write("pieces/timebomb_%s.svg" % colour, S, S, "\n".join(out), defs,
          "%s time bomb (countdown drawn in the middle)" % colour)


# ---------------------------------------------------------------- cherry

def cherry(path="pieces/cherry.svg", size=S):
    defs = "\n".join([
        rad("fruit", [(0, "#ff8a8a"), (0.35, "#e0172f"), (1, "#7d0616")], 0.35, 0.3, 0.75),
        lin("leaf", [(0, "#a6e07a"), (1, "#2f8a2f")], 0, 0, 1, 1),
        blur("soft", 1.4),
    ])
    out = []
    if size != S:
        out.append('<g transform="scale(%s)">' % f(size / S))
    out.append('<ellipse cx="35" cy="61" rx="22" ry="3.2" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>')
    # stems
    out.append('<path d="M20,40 C22,26 30,14 38,8 M46,38 C45,26 42,16 38,8" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK)
    out.append('<path d="M20,40 C22,26 30,14 38,8 M46,38 C45,26 42,16 38,8" fill="none" stroke="#7a5a2a" stroke-width="2.4" stroke-linecap="round"/>')
    # leaf
    out.append('<path d="M38,8 C44,2 56,3 60,9 C53,14 44,14 38,8 Z" fill="url(#leaf)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (INK, f(INK_W)))
    out.append('<path d="M40,8 C46,7 52,8 57,9" fill="none" stroke="#1f5e22" stroke-width="1.2" stroke-linecap="round"/>')
    # fruits
    for x, y, r in [(19, 45, 13.5), (46, 43, 13.5)]:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#fruit)" stroke="%s" stroke-width="%s"/>'
                   % (f(x), f(y), f(r), INK, f(INK_W)))
        out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.85"/>'
                   % (f(x - 8), f(y + 1), f(x - 8), f(y - 4), f(x - 5), f(y - 8), f(x - 1), f(y - 9)))
        out.append('<circle cx="%s" cy="%s" r="1.6" fill="#ffffff" opacity="0.9"/>' % (f(x + 3), f(y - 7)))
        out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#5a0410" stroke-width="1.2" stroke-linecap="round" opacity="0.6"/>'
                   % (f(x - 2), f(y - r + 1.5), f(x - 1), f(y - r + 3), f(x + 1), f(y - r + 3), f(x + 2), f(y - r + 1.5)))
    if size != S:
        out.append('</g>')
    write(path, size, size, "\n".join(out), defs, "cherry")


# ---------------------------------------------------------------- grass

def blade(x, y, h, lean, w=4.2):
    """One grass blade rooted at x,y, height h, tip leaning by `lean`."""
    tx, ty = x + lean, y - h
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % (f(x - w), f(y), f(x - w * 0.6), f(y - h * 0.5), f(tx - 1.5), f(ty + h * 0.3), f(tx), f(ty),
               f(tx + 0.8), f(ty + h * 0.35), f(x + w * 0.6), f(y - h * 0.45), f(x + w), f(y)))


def grass(level):
    defs = "\n".join([
        lin("g1", [(0, "#b8ec7e"), (0.6, "#5cb83c"), (1, "#2f7d2a")], 0, 0, 0, 1),
        lin("g2", [(0, "#8fd85e"), (1, "#23662a")], 0, 0, 0, 1),
        blur("soft", 1.4),
    ])
    clumps = {
        1: [(33, 54, 1.0)],
        2: [(22, 55, 0.95), (44, 53, 1.05)],
        3: [(16, 57, 0.9), (50, 56, 0.95), (33, 50, 1.15)],
    }[level]
    out = ['<ellipse cx="34" cy="59" rx="%s" ry="3.4" fill="#2a160a" opacity="0.3" filter="url(#soft)"/>'
           % f(10 + level * 7)]
    if level == 3:
        # mossy mound so three-layer grass reads as "thick"
        out.append('<path d="M5,57 C6,42 20,30 33,30 C46,30 60,42 61,57 C50,62 16,62 5,57 Z" fill="url(#g2)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                   % (INK, f(INK_W)))
        out.append('<path d="M14,46 C18,38 25,34 31,33" fill="none" stroke="#c6f08e" stroke-width="2.4" stroke-linecap="round" opacity="0.8"/>')
    for cx, base, s in clumps:
        # a dark tuft base without outline grounds the blades
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#2f7d2a"/>'
                   % (f(cx), f(base - 1), f(12 * s), f(3.5 * s)))
        blades = [(-9, 22, -7), (9, 19, 8), (-4, 30, -3), (5, 27, 6), (0, 34, 1)]
        for i, (dx, h, lean) in enumerate(blades):
            d = blade(cx + dx * s, base, h * s, lean * s, 4.4 * s)
            fill = "url(#g1)" if i % 2 else "url(#g2)"
            # filled closed, but outlined only along the two sides (the root stays open)
            out.append('<path d="%s" fill="%s"/>' % (d, fill))
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round" stroke-linecap="round"/>'
                       % (d[:-2], INK))
    if level >= 2:
        flowers = [(47, 33)] if level == 2 else [(24, 28), (46, 31), (34, 21)]
        for x, y in flowers:
            for k in range(5):
                a = math.radians(k * 72 - 90)
                out.append('<circle cx="%s" cy="%s" r="2.6" fill="#ffffff" stroke="%s" stroke-width="1"/>'
                           % (f(x + 3 * math.cos(a)), f(y + 3 * math.sin(a)), INK))
            out.append('<circle cx="%s" cy="%s" r="2" fill="%s" stroke="%s" stroke-width="0.8"/>'
                       % (f(x), f(y), GOLD, INK))
    write("pieces/grass_%d.svg" % level, S, S, "\n".join(out), defs, "grass, %d layer%s" % (level, "s" if level > 1 else ""))


# ---------------------------------------------------------------- timber floor

def timber(level):
    if level == 1:
        light, base, dark = "#f0c995", "#d9a266", "#a8703e"
    else:
        light, base, dark = "#c98f57", "#a8683a", "#6e3d1c"
    defs = "\n".join([
        lin("plank", [(0, light), (0.5, base), (1, dark)], 0, 0, 0.3, 1),
    ])
    out = ['<rect x="0" y="0" width="66" height="66" fill="%s"/>' % dark]
    if level == 1:
        planks = [(1, 1, 64, 31), (1, 34, 64, 31)]
    else:
        planks = [(1, 1, 31, 64), (34, 1, 31, 64)]
    for x, y, w, h in planks:
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="url(#plank)" stroke="%s" stroke-width="1.6"/>'
                   % (f(x), f(y), f(w), f(h), INK))
        # wood grain
        if w > h:
            for k, dy in enumerate((8, 15, 23)):
                out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="1" opacity="0.45"/>'
                           % (f(x + 5), f(y + dy), f(x + 20), f(y + dy - 2.5 + k), f(x + 40), f(y + dy + 2),
                              f(x + w - 5), f(y + dy - 1), dark))
            out.append('<ellipse cx="%s" cy="%s" rx="4" ry="2" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>'
                       % (f(x + 44), f(y + 17), dark))
            out.append('<path d="M%s,%s H%s" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" opacity="0.35"/>'
                       % (f(x + 4), f(y + 3.5), f(x + w - 10)))
            for nx in (x + 5, x + w - 5):
                out.append('<circle cx="%s" cy="%s" r="1.7" fill="#5a4a3c" stroke="%s" stroke-width="0.7"/>'
                           % (f(nx), f(y + h / 2), INK))
        else:
            for k, dx in enumerate((8, 16, 23)):
                out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="1" opacity="0.5"/>'
                           % (f(x + dx), f(y + 5), f(x + dx - 2.5 + k), f(y + 20), f(x + dx + 2), f(y + 40),
                              f(x + dx - 1), f(y + h - 5), dark))
            out.append('<path d="M%s,%s V%s" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" opacity="0.3"/>'
                       % (f(x + 3.5), f(y + 4), f(y + h - 10)))
    if level == 2:
        # iron straps across both planks: two layers
        for y in (12, 54):
            out.append('<rect x="0" y="%s" width="66" height="7" fill="#6f7479" stroke="%s" stroke-width="1.4"/>' % (f(y - 3.5), INK))
            out.append('<path d="M2,%s H64" stroke="#b9c0c6" stroke-width="1.2" opacity="0.8"/>' % f(y - 2))
            for nx in (8, 25, 41, 58):
                out.append('<circle cx="%s" cy="%s" r="1.6" fill="#c9cfd4" stroke="%s" stroke-width="0.7"/>' % (f(nx), f(y), INK))
    write("pieces/timber_%d.svg" % level, S, S, "\n".join(out), defs,
          "timber floor, %d layer%s" % (level, "s" if level > 1 else ""))


# ---------------------------------------------------------------- stone

def stone():
    defs = "\n".join([
        lin("rock", [(0, "#d3d0cb"), (0.5, "#9c9791"), (1, "#5f5a55")], 0.1, 0, 0.9, 1),
        blur("soft", 1.6),
    ])
    shape = rounded_poly([(12, 26), (24, 10), (44, 8), (58, 22), (61, 46), (48, 60), (19, 60), (5, 46)], 7)
    out = ['<ellipse cx="35" cy="61" rx="25" ry="3.5" fill="#2a160a" opacity="0.4" filter="url(#soft)"/>',
           '<path d="%s" fill="url(#rock)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (shape, INK, f(INK_W)),
           # facets
           '<path d="M20,16 C26,22 30,24 38,24 C44,24 50,22 55,19" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.45" stroke-linecap="round"/>',
           '<path d="M38,24 L42,40 L58,44 M42,40 L30,56" fill="none" stroke="#4a4540" stroke-width="1.4" opacity="0.45" stroke-linecap="round" stroke-linejoin="round"/>',
           '<path d="M14,28 C16,22 20,17 25,14" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7" stroke-linecap="round"/>',
           # moss and speckles
           '<path d="M19,60 C20,55 26,53 30,56 C33,53 39,54 40,60 Z" fill="#6fae4a" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % INK,
           '<circle cx="24" cy="38" r="1.4" fill="#5f5a55" opacity="0.6"/>',
           '<circle cx="48" cy="32" r="1.1" fill="#5f5a55" opacity="0.6"/>',
           '<circle cx="18" cy="48" r="1" fill="#5f5a55" opacity="0.6"/>']
    write("pieces/stone.svg", S, S, "\n".join(out), defs, "stone")


# ---------------------------------------------------------------- soot sprite

def fuzzy(cx, cy, rx, ry, bumps=22, depth=2.6, seed=0):
    p = []
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2)
        d = depth if i % 2 == 0 else -depth * 0.2
        wob = 0.6 * math.sin(i * 1.7 + seed)
        p.append((cx + (rx + d + wob) * math.cos(a), cy + (ry + d + wob) * math.sin(a)))
    return rounded_poly(p, 1.2)


def soot(pose):
    defs = "\n".join([
        rad("fur", [(0, "#5a5560"), (0.55, "#26232a"), (1, "#0e0c10")], 0.38, 0.32, 0.7),
        blur("soft", 1.4),
    ])
    # pose 1 rest, 2 squash (blink), 3 hop (stretched, looking up)
    cy, rx, ry, shadow_rx = {1: (37, 20, 20, 19), 2: (40, 22.5, 17.5, 21), 3: (31, 18.5, 21.5, 14)}[pose]
    out = ['<ellipse cx="34" cy="60" rx="%s" ry="3.2" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>' % f(shadow_rx)]
    # little feet
    fy = cy + ry + (1 if pose != 3 else 4)
    for fx in (25, 41):
        out.append('<ellipse cx="%s" cy="%s" rx="4" ry="2.6" fill="#1b181d" stroke="%s" stroke-width="1.2"/>' % (f(fx), f(fy), INK))
    out.append('<path d="%s" fill="url(#fur)" stroke="#0a080b" stroke-width="1.6" stroke-linejoin="round"/>'
               % fuzzy(33, cy, rx, ry, seed=pose))
    # soot specks around
    for x, y, r in {1: [(9, 20, 1.6), (57, 16, 1.3)], 2: [(8, 30, 1.4), (58, 26, 1.8)], 3: [(10, 54, 1.4), (56, 52, 1.6), (13, 14, 1.1)]}[pose]:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#26232a"/>' % (f(x), f(y), f(r)))
    # eyes
    ey = cy - 3 if pose != 3 else cy - 6
    for ex in (25.5, 40.5):
        if pose == 2:
            out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
                       % (f(ex - 5), f(ey + 1), f(ex - 2), f(ey + 4), f(ex + 2), f(ey + 4), f(ex + 5), f(ey + 1)))
        else:
            out.append('<ellipse cx="%s" cy="%s" rx="6" ry="7" fill="#ffffff" stroke="#0a080b" stroke-width="1"/>' % (f(ex), f(ey)))
            py = ey - 2 if pose == 3 else ey + 1
            out.append('<circle cx="%s" cy="%s" r="3.2" fill="#17141a"/>' % (f(ex + 1), f(py)))
            out.append('<circle cx="%s" cy="%s" r="1.2" fill="#ffffff"/>' % (f(ex + 2), f(py - 1.3)))
    # small pink cheeks
    for ex in (19, 47):
        out.append('<ellipse cx="%s" cy="%s" rx="3" ry="1.8" fill="#ff8fa6" opacity="0.55"/>' % (f(ex), f(ey + 8)))
    write("pieces/soot_%d.svg" % pose, S, S, "\n".join(out), defs, "soot sprite, pose %d" % pose)


# ---------------------------------------------------------------- ice and lock overlays

def ice():
    defs = "\n".join([
        lin("ice", [(0, "#ffffff", 0.75), (0.4, "#d6f3ff", 0.45), (1, "#8fd3f5", 0.6)], 0, 0, 1, 1),
    ])
    shape = rounded_poly([(3, 3), (63, 3), (63, 63), (3, 63)], 8)
    out = ['<path d="%s" fill="url(#ice)" stroke="#ffffff" stroke-width="2.4"/>' % shape,
           '<path d="%s" fill="none" stroke="#4aa8d8" stroke-width="1.2" opacity="0.8" transform="translate(1 1)"/>' % shape,
           # facets
           '<path d="M6,6 L22,6 L6,22 Z" fill="#ffffff" opacity="0.7"/>',
           '<path d="M26,6 L34,6 L6,34 L6,26 Z" fill="#ffffff" opacity="0.45"/>',
           '<path d="M60,44 L60,60 L44,60 Z" fill="#5fb9e6" opacity="0.35"/>',
           # cracks
           '<path d="M44,10 L40,20 L47,25 L43,33 M40,20 L33,22" fill="none" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>',
           '<path d="M14,50 L22,46 L25,54" fill="none" stroke="#ffffff" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>',
           '<circle cx="52" cy="14" r="1.6" fill="#ffffff"/>']
    write("pieces/ice.svg", S, S, "\n".join(out), defs, "ice over a piece (translucent)")


def chain(x0, y0, x1, y1, n):
    out = []
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        if i % 2 == 0:
            out.append('<rect x="-5.5" y="-3.4" width="11" height="6.8" rx="3.4" transform="translate(%s %s) rotate(%s)" '
                       'fill="none" stroke="%s" stroke-width="4.4"/>' % (f(x), f(y), f(ang), INK))
            out.append('<rect x="-5.5" y="-3.4" width="11" height="6.8" rx="3.4" transform="translate(%s %s) rotate(%s)" '
                       'fill="none" stroke="url(#steel)" stroke-width="2.2"/>' % (f(x), f(y), f(ang)))
        else:
            out.append('<path d="M-5.5,0 H5.5" transform="translate(%s %s) rotate(%s)" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                       % (f(x), f(y), f(ang), INK))
            out.append('<path d="M-5.5,0 H5.5" transform="translate(%s %s) rotate(%s)" stroke="url(#steel)" stroke-width="2.6" stroke-linecap="round"/>'
                       % (f(x), f(y), f(ang)))
    return "\n".join(out)


def lock():
    defs = "\n".join([
        lin("steel", [(0, "#eef2f5"), (0.5, "#a9b3bb"), (1, "#5c6770")], 0, 0, 0, 1),
        lin("brass", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 0.4, 1),
        blur("soft", 1.2),
    ])
    out = [chain(4, 4, 62, 62, 7), chain(62, 4, 4, 62, 7)]
    # padlock
    out.append('<ellipse cx="34" cy="55" rx="11" ry="2.4" fill="#2a160a" opacity="0.35" filter="url(#soft)"/>')
    out.append('<path d="M26,38 V32 C26,23 40,23 40,32 V38" fill="none" stroke="%s" stroke-width="6.2" stroke-linecap="round"/>' % INK)
    out.append('<path d="M26,38 V32 C26,23 40,23 40,32 V38" fill="none" stroke="url(#steel)" stroke-width="3" stroke-linecap="round"/>')
    out.append('<rect x="21" y="35" width="24" height="19" rx="4.5" fill="url(#brass)" stroke="%s" stroke-width="%s"/>' % (INK, f(INK_W)))
    out.append('<path d="M24.5,38.5 H36" stroke="#fff3b8" stroke-width="1.6" stroke-linecap="round"/>')
    out.append('<path d="M33,42 a2.8,2.8 0 1,0 0.01,0 Z M32,46 h2 l0.8,4.5 h-3.6 Z" fill="%s"/>' % INK)
    write("pieces/lock.svg", S, S, "\n".join(out), defs, "lock over a piece")


# ---------------------------------------------------------------- doors and entrance

def cherry_door():
    defs = "\n".join([
        lin("frame", [(0, WOOD_LIGHT), (1, WOOD_DARK)], 0, 0, 0, 1),
        lin("hole", [(0, "#2a1608", 0.0), (1, "#2a1608", 0.75)], 0, 0, 0, 1),
        lin("arrow", [(0, "#b8f07e"), (1, "#3f9a2e")], 0, 0, 0, 1),
    ])
    out = [
        # dark opening at the bottom of the cell: cherries leave through it
        '<path d="M4,66 V44 C4,36 10,32 18,32 H48 C56,32 62,36 62,44 V66 Z" fill="url(#hole)"/>',
        '<path d="M4,66 V44 C4,36 10,32 18,32 H48 C56,32 62,36 62,44 V66" fill="none" stroke="%s" stroke-width="6.4"/>' % INK,
        '<path d="M4,66 V44 C4,36 10,32 18,32 H48 C56,32 62,36 62,44 V66" fill="none" stroke="url(#frame)" stroke-width="3.2"/>',
        # down chevrons
        '<path d="M23,42 L33,50 L43,42" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round" stroke-linejoin="round"/>' % INK,
        '<path d="M23,42 L33,50 L43,42" fill="none" stroke="url(#arrow)" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M23,53 L33,61 L43,53" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>' % INK,
        '<path d="M23,53 L33,61 L43,53" fill="none" stroke="url(#arrow)" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>',
        # cherry sign on the lintel
        '<circle cx="33" cy="32" r="8.5" fill="%s" stroke="%s" stroke-width="1.8"/>' % (CREAM, INK),
        emblem("red", 33, 32.6, 0.8, fill="#d0142c"),
    ]
    write("pieces/cherry_door.svg", S, S, "\n".join(out), defs, "cherry exit door")


def portal(kind):
    inward = kind == "in"
    c1, c2, c3 = ("#7fe0ff", "#3b7fe0", "#1b2d7a") if inward else ("#ffe27a", "#f59a1f", "#8a3a08")
    defs = "\n".join([
        rad("well", [(0, c3), (0.6, c2), (1, c1)], 0.5, 0.5, 0.5),
        lin("ring", [(0, "#fff4d8"), (1, "#c89a5c")], 0, 0, 1, 1),
    ])
    out = ['<ellipse cx="33" cy="33" rx="29" ry="29" fill="url(#well)" stroke="%s" stroke-width="%s"/>' % (INK, f(INK_W))]
    # swirl arms
    for k in range(3):
        a = k * 120
        out.append('<path d="M33,33 C40,30 46,24 44,14" transform="rotate(%d 33 33)" fill="none" stroke="#ffffff" '
                   'stroke-width="2.6" stroke-linecap="round" opacity="0.55"/>' % a)
    out.append('<ellipse cx="33" cy="33" rx="25.5" ry="25.5" fill="none" stroke="url(#ring)" stroke-width="4"/>')
    out.append('<ellipse cx="33" cy="33" rx="23" ry="23" fill="none" stroke="%s" stroke-width="1" opacity="0.6"/>' % INK)
    # arrows: pointing in to the centre for the entry, out for the exit
    for k in range(4):
        a = k * 90 + 45
        if inward:
            d = "M33,12 L33,19 M29,15.5 L33,19.5 L37,15.5"
        else:
            d = "M33,20 L33,13 M29,16.5 L33,12.5 L37,16.5"
        out.append('<path d="%s" transform="rotate(%d 33 33)" fill="none" stroke="%s" stroke-width="4.2" stroke-linecap="round" stroke-linejoin="round"/>'
                   % (d, a, INK))
        out.append('<path d="%s" transform="rotate(%d 33 33)" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
                   % (d, a))
    out.append('<circle cx="33" cy="33" r="4" fill="#ffffff" opacity="0.85"/>')
    write("pieces/portal_%s.svg" % kind, S, S, "\n".join(out), defs,
          "portal %s-door" % kind)


def door_badge():
    defs = lin("b", [(0, "#fff8ea"), (1, CREAM_DARK)], 0, 0, 0, 1)
    out = ['<circle cx="12" cy="12" r="10.5" fill="url(#b)" stroke="%s" stroke-width="2"/>' % INK,
           '<circle cx="12" cy="12" r="8" fill="none" stroke="%s" stroke-width="1" opacity="0.6"/>' % GOLD_DARK]
    write("pieces/door_badge.svg", 24, 24, "\n".join(out), defs, "badge behind a portal door number")


def entrance():
    defs = "\n".join([
        lin("awn", [(0, "#ff8f80"), (1, "#c42a2a")], 0, 0, 0, 1),
        lin("arrow", [(0, "#ffffff"), (1, "#d7f5ff")], 0, 0, 0, 1),
    ])
    out = ['<path d="M4,4 H62 V14 H4 Z" fill="%s" stroke="%s" stroke-width="%s"/>' % (WOOD, INK, f(INK_W))]
    # striped awning with a scalloped edge
    sc = "M4,14 H62 V20 " + " ".join("a3.625,4 0 0,1 -7.25,0" for _ in range(8)) + " Z"
    out.append('<path d="%s" fill="url(#awn)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (sc, INK, f(INK_W)))
    for k in range(4):
        x = 4 + 7.25 + k * 14.5
        out.append('<path d="M%s,15 H%s V20 a3.625,4 0 0,1 -7.25,0 Z" fill="#fff6e0" opacity="0.9"/>' % (f(x), f(x + 7.25)))
    out.append('<path d="M7,7 H40" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.5"/>')
    # down arrow
    out.append('<path d="M33,28 V44 M25,38 L33,46 L41,38" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>' % INK)
    out.append('<path d="M33,28 V44 M25,38 L33,46 L41,38" fill="none" stroke="url(#arrow)" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>')
    write("pieces/entrance.svg", S, S, "\n".join(out), defs, "entrance marker at the top of a column")


# ---------------------------------------------------------------- cells

def cell(alt):
    base, edge = ("#f6e7c8", "#e6d0a6") if not alt else ("#efdcb6", "#dfc596")
    defs = lin("c", [(0, "#fffaf0", 0.45), (1, "#fffaf0", 0)], 0, 0, 1, 1)
    out = ['<rect x="0" y="0" width="66" height="66" fill="%s"/>' % base,
           '<rect x="0" y="0" width="66" height="66" fill="url(#c)"/>',
           '<rect x="1" y="1" width="64" height="64" rx="6" fill="none" stroke="%s" stroke-width="2"/>' % edge,
           '<path d="M5,3 H61" stroke="#ffffff" stroke-width="1.2" opacity="0.45"/>']
    write("pieces/cell%s.svg" % ("_alt" if alt else ""), S, S, "\n".join(out), defs,
          "board cell background%s" % (" (alternate)" if alt else ""))


def main():
    for c in ALL_COLOURS:
        jar(c)
        timebomb(c)
    # Every colour, orange included, gets its specials on its own jar: the silhouette and
    # emblem are what tell the colours apart for colour-blind players.
    for c in ALL_COLOURS:
        line_bomb(c, False)
        line_bomb(c, True)
        area_bomb(c)
    colourful()
    cherry()
    for lv in (1, 2, 3):
        grass(lv)
    for lv in (1, 2):
        timber(lv)
    stone()
    for p in (1, 2, 3):
        soot(p)
    ice()
    lock()
    cherry_door()
    portal("in")
    portal("out")
    door_badge()
    entrance()
    cell(False)
    cell(True)


if __name__ == "__main__":
    main()
