"""Small helpers shared by the drawing scripts: palette, file writer, shapes.

Every picture is written as one plain SVG 1.1 file with its own <defs>.
Nothing here is needed to use the pictures; it only keeps them consistent.
"""

import math
import os

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Outline ("ink") colour and weights used everywhere.
INK = "#3a2416"
INK_W = 2.4          # board-sized pictures (66 x 66 cells)
INK_W_SCREEN = 4     # screen pictures (HUD, banners, panels)
CREAM = "#fff6e0"
CREAM_DARK = "#e9d3a8"
GOLD = "#f2b73c"
GOLD_LIGHT = "#ffe08a"
GOLD_DARK = "#a8701c"
WOOD = "#b87a45"
WOOD_LIGHT = "#d9a66b"
WOOD_DARK = "#7a4a25"

# Piece colours: base, light (top-left), dark (bottom-right), emblem ink.
COLOURS = {
    "red":    dict(base="#e23b3b", light="#ff8a7a", dark="#a01d22", emb="#b3202a"),
    "green":  dict(base="#4cae3f", light="#9be07a", dark="#23702a", emb="#2b7a2c"),
    "blue":   dict(base="#2f86e0", light="#7cc4ff", dark="#164f9c", emb="#1d5fb0"),
    "yellow": dict(base="#f7c62a", light="#fff08a", dark="#c08400", emb="#c98a00"),
    "purple": dict(base="#9150cf", light="#cf98f5", dark="#56238a", emb="#6a2fa5"),
    "orange": dict(base="#f5861f", light="#ffc266", dark="#b04d0a", emb="#c45a0c"),
}
JAR_COLOURS = ["red", "green", "blue", "yellow", "purple"]
ALL_COLOURS = JAR_COLOURS + ["orange"]


def f(v):
    """Format a number tidily."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def write(rel, w, h, body, defs="", title=""):
    """Write one SVG file under content/art/<rel>."""
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    out.append('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
               'width="%s" height="%s" viewBox="0 0 %s %s">' % (f(w), f(h), f(w), f(h)))
    if title:
        out.append("  <title>%s</title>" % title)
    if defs.strip():
        out.append("  <defs>")
        out.append(indent(defs, 4))
        out.append("  </defs>")
    out.append(indent(body, 2))
    out.append("</svg>")
    with open(path, "w") as fh:
        fh.write("\n".join(out) + "\n")


def indent(text, n):
    lines = [ln.rstrip() for ln in text.strip("\n").split("\n")]
    # remove common indentation
    common = min((len(ln) - len(ln.lstrip()) for ln in lines if ln.strip()), default=0)
    pad = " " * n
    return "\n".join(pad + ln[common:] if ln.strip() else "" for ln in lines)


def lin(id_, stops, x1=0, y1=0, x2=1, y2=1, units=None, extra=""):
    """Linear gradient; stops = [(offset, colour[, opacity])]."""
    u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
    s = ['<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s%s>'
         % (id_, f(x1), f(y1), f(x2), f(y2), u, extra)]
    for st in stops:
        op = ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else ""
        s.append('  <stop offset="%s" stop-color="%s"%s/>' % (f(st[0]), st[1], op))
    s.append("</linearGradient>")
    return "\n".join(s)


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
    fxy = ""
    if fx is not None:
        fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
    s = ['<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>' % (id_, f(cx), f(cy), f(r), fxy, u)]
    for st in stops:
        op = ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else ""
        s.append('  <stop offset="%s" stop-color="%s"%s/>' % (f(st[0]), st[1], op))
    s.append("</radialGradient>")
    return "\n".join(s)


def blur(id_, sd):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">\n'
            '  <feGaussianBlur stdDeviation="%s"/>\n</filter>' % (id_, f(sd)))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def rounded_poly(points, r):
    """Path through a polygon with corners rounded by quadratic curves."""
    n = len(points)
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s,%s" % (f(a[0]), f(a[1])))
        d.append("Q%s,%s %s,%s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def circle_path(cx, cy, r):
    return ("M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z"
            % (f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r)))


def rrect_path(x, y, w, h, r):
    return ("M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Z"
            % (f(x + r), f(y), f(x + w - r), f(x + w), f(y), f(x + w), f(y + r),
               f(y + h - r), f(x + w), f(y + h), f(x + w - r), f(y + h),
               f(x + r), f(x), f(y + h), f(x), f(y + h - r),
               f(y + r), f(x), f(y), f(x + r), f(y)))
