"""Effect pictures: beams, blasts, sparks, particles, flashes.

Blasts and beams are drawn to exactly the cells they reach: a row beam is one
cell (66) tall, a 3 x 3 blast fills 198 x 198 and a 5 x 5 blast 330 x 330."""

import math
from svg import write, lin, rad, blur, f, star_points, rounded_poly, INK, GOLD


def beam(vertical):
    L, T = 660, 66
    # gradient across the beam: transparent edge, warm glow, white core
    across = [(0, "#ffb13b", 0), (0.2, "#ffc95c", 0.55), (0.38, "#fff1b0", 0.95),
              (0.5, "#ffffff", 1), (0.62, "#fff1b0", 0.95), (0.8, "#ffc95c", 0.55), (1, "#ffb13b", 0)]
    along = [(0, "#ffffff", 0.2), (0.04, "#ffffff", 1), (0.96, "#ffffff", 1), (1, "#ffffff", 0.2)]
    if vertical:
        w, h = T, L
        defs = [lin("across", across, 0, 0, 1, 0), lin("along", along, 0, 0, 0, 1)]
    else:
        w, h = L, T
        defs = [lin("across", across, 0, 0, 0, 1), lin("along", along, 0, 0, 1, 0)]
    defs.append('<mask id="ends"><rect x="0" y="0" width="%d" height="%d" fill="url(#along)"/></mask>' % (w, h))
    out = ['<g mask="url(#ends)">',
           '  <rect x="0" y="0" width="%d" height="%d" fill="url(#across)"/>' % (w, h)]
    # sparkles strung along the core
    for k in range(10):
        t = 33 + k * 66
        x, y = (33, t) if vertical else (t, 33)
        off = 9 if k % 2 else -9
        sx, sy = (x + off, y) if vertical else (x, y + off)
        out.append('  <path d="%s" fill="#ffffff" opacity="0.9"/>'
                   % rounded_poly(star_points(sx, sy, 6, 1.5, n=4), 0.3))
    # bright core line
    if vertical:
        out.append('  <rect x="28" y="0" width="10" height="%d" rx="5" fill="#ffffff"/>' % h)
    else:
        out.append('  <rect x="0" y="28" width="%d" height="10" rx="5" fill="#ffffff"/>' % w)
    out.append('</g>')
    write("effects/beam_%s.svg" % ("col" if vertical else "row"), w, h, "\n".join(out), "\n".join(defs),
          "%s bomb beam, one cell wide, ten cells long" % ("column" if vertical else "row"))


def blast(n):
    size = 66 * n
    c = size / 2
    defs = [rad("fire", [(0, "#ffffff", 1), (0.25, "#fff3b0", 0.95), (0.55, "#ffb23e", 0.8),
                         (0.85, "#ff7a1a", 0.45), (1, "#ff5a00", 0)], 0.5, 0.5, 0.72),
            blur("soft", size / 60)]
    out = []
    # glow that fills exactly the n x n square (rounded corners so it does not look boxy)
    out.append('<rect x="0" y="0" width="%d" height="%d" rx="%s" fill="url(#fire)"/>' % (size, size, f(size * 0.18)))
    # a shock ring touching the square's sides
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="#fff6d0" stroke-width="%s" opacity="0.85"/>'
               % (f(size * 0.03), f(size * 0.03), f(size * 0.94), f(size * 0.94), f(size * 0.2), f(size * 0.025)))
    # rays to the corners and edges
    rays = []
    for k in range(16):
        a = math.radians(k * 22.5)
        # distance to the square's edge in this direction
        d = c / max(abs(math.cos(a)), abs(math.sin(a))) * (0.95 if k % 2 else 0.8)
        w = 0.09 if k % 2 == 0 else 0.06
        p = [(c + 0.12 * c * math.cos(a - 0.5), c + 0.12 * c * math.sin(a - 0.5)),
             (c + d * math.cos(a), c + d * math.sin(a)),
             (c + 0.12 * c * math.cos(a + 0.5), c + 0.12 * c * math.sin(a + 0.5))]
        p[0] = (c + d * 0.2 * math.cos(a - w * 3), c + d * 0.2 * math.sin(a - w * 3))
        p[2] = (c + d * 0.2 * math.cos(a + w * 3), c + d * 0.2 * math.sin(a + w * 3))
        rays.append('  <path d="M%s,%s L%s,%s L%s,%s Z"/>' % (f(c), f(c), f(p[0][0]), f(p[0][1]), f(p[1][0]), f(p[1][1]))
                    + '\n  <path d="M%s,%s L%s,%s L%s,%s Z"/>' % (f(c), f(c), f(p[1][0]), f(p[1][1]), f(p[2][0]), f(p[2][1])))
    out.append('<g fill="#ffffff" opacity="0.7" filter="url(#soft)">\n' + "\n".join(rays) + '\n</g>')
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" filter="url(#soft)"/>' % (f(c), f(c), f(size * 0.16)))
    # debris sparks
    for k in range(8):
        a = math.radians(k * 45 + 20)
        r = c * 0.62
        out.append('<path d="%s" fill="#fff7c2" stroke="#ff9a1f" stroke-width="%s"/>'
                   % (rounded_poly(star_points(c + r * math.cos(a), c + r * math.sin(a), size * 0.04, size * 0.012, n=4), 0.5),
                      f(size * 0.004)))
    write("effects/blast_%dx%d.svg" % (n, n), size, size, "\n".join(out), "\n".join(defs),
          "area blast, %d x %d cells" % (n, n))


def spark():
    defs = rad("g", [(0, "#ffffff", 1), (0.4, "#fff0a0", 0.6), (1, "#ffb000", 0)])
    out = ['<circle cx="16" cy="16" r="16" fill="url(#g)"/>',
           '<path d="%s" fill="#ffffff"/>' % rounded_poly(star_points(16, 16, 15, 2.6, n=4), 0.5)]
    write("effects/spark.svg", 32, 32, "\n".join(out), defs, "spark particle")


def star_burst():
    defs = rad("g", [(0, "#fff8d0", 1), (0.5, "#ffd34a", 0.6), (1, "#ff9a00", 0)])
    out = ['<circle cx="48" cy="48" r="48" fill="url(#g)"/>']
    for k in range(12):
        a = k * 30
        out.append('<path d="M48,48 L45,%s L48,%s L51,%s Z" transform="rotate(%d 48 48)" fill="#ffffff" opacity="%s"/>'
                   % ("20" if k % 2 else "12", "2" if k % 2 == 0 else "12", "20" if k % 2 else "12", a,
                      "0.9" if k % 2 == 0 else "0.6"))
    out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>'
               % (rounded_poly(star_points(48, 50, 20, 9), 1.5), GOLD, INK))
    out.append('<path d="M40,42 L46,36" stroke="#fff6c0" stroke-width="2.4" stroke-linecap="round"/>')
    write("effects/star_burst.svg", 96, 96, "\n".join(out), defs, "star burst")


def glow_dot():
    defs = rad("g", [(0, "#ffffff", 1), (0.3, "#ffffff", 0.8), (0.7, "#ffffff", 0.2), (1, "#ffffff", 0)])
    write("effects/glow_dot.svg", 32, 32, '<circle cx="16" cy="16" r="16" fill="url(#g)"/>', defs,
          "soft round particle (white, tinted in game)")


def leaf_particle():
    defs = lin("g", [(0, "#b6ec80"), (1, "#3a9a34")], 0, 0, 1, 1)
    out = ['<path d="M3,21 C2,11 10,3 21,3 C22,13 14,21 3,21 Z" fill="url(#g)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % INK,
           '<path d="M4,20 C9,15 13,11 18,6" fill="none" stroke="#1f5e22" stroke-width="1.1" stroke-linecap="round"/>',
           '<path d="M7,13 C8,9 11,7 14,6" fill="none" stroke="#eaffc8" stroke-width="1.2" stroke-linecap="round" opacity="0.8"/>']
    write("effects/leaf_particle.svg", 24, 24, "\n".join(out), defs, "leaf particle")


def hit_flash():
    defs = rad("g", [(0, "#ffffff", 1), (0.45, "#fffbe0", 0.75), (1, "#ffe08a", 0)])
    out = ['<circle cx="33" cy="33" r="33" fill="url(#g)"/>',
           '<path d="%s" fill="#ffffff" opacity="0.9"/>' % rounded_poly(star_points(33, 33, 30, 6, n=4, rot=-45), 1),
           '<path d="%s" fill="#ffffff"/>' % rounded_poly(star_points(33, 33, 20, 4, n=4), 1)]
    write("effects/hit_flash.svg", 66, 66, "\n".join(out), defs, "hit flash over one cell")


def main():
    beam(False)
    beam(True)
    blast(3)
    blast(5)
    spark()
    star_burst()
    glow_dot()
    leaf_particle()
    hit_flash()


if __name__ == "__main__":
    main()
