"""The board's floor rim: the wooden edge drawn where the board ends, around its outline and
around every hole, in pieces that the game lays cell by cell (the tiles under the cells are
pieces/cell.svg and pieces/cell_alt.svg).

Every piece lies outside the playable cells, in the cells (or the ring beyond the grid) that
hold no cell, so that no piece ever covers a tile:

- floor_edge_<side>: a strip RIM units wide along one side of a cell, the board on its `side`
  ... top means the strip lies above the cell. Top and left edges face the light.
- floor_out_<corner>: the rounded outer corner beyond a cell's corner when both of the cell's
  sides there end the board and the diagonal cell is not a cell either.
- floor_in_<corner>: the square at that corner of an empty cell whose two neighbours at the
  corner are both cells, where their two strips meet (a corner of a hole or of a notch).

The game draws the strips first, then the corners over their ends."""

import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import INK, INK_W, WOOD_LIGHT, write, f

RIM = 10
CELL = 66
LIGHT = dict(fill=WOOD_LIGHT, shine="#f3cf9a")
DARK = dict(fill="#b07442", shine="#d09a62")
SHADE = "#5a3418"
# Which sides face the light (top-left): a strip above or left of a cell.
TONE = {"top": LIGHT, "left": LIGHT, "bottom": DARK, "right": DARK}


def strip(side):
    """The strip on `side` of a cell, drawn in its own box: RIM across, CELL along."""
    tone = TONE[side]
    horizontal = side in ("top", "bottom")
    w, h = (CELL, RIM) if horizontal else (RIM, CELL)
    # distance from the outer edge (the board's outline) towards the tile side
    def line(d, colour, width, opacity=None):
        op = '' if opacity is None else ' opacity="%s"' % f(opacity)
        if side == "top":
            return '<path d="M0,%s H%d" stroke="%s" stroke-width="%s"%s/>' % (f(d), w, colour, f(width), op)
        if side == "bottom":
            return '<path d="M0,%s H%d" stroke="%s" stroke-width="%s"%s/>' % (f(RIM - d), w, colour, f(width), op)
        if side == "left":
            return '<path d="M%s,0 V%d" stroke="%s" stroke-width="%s"%s/>' % (f(d), h, colour, f(width), op)
        return '<path d="M%s,0 V%d" stroke="%s" stroke-width="%s"%s/>' % (f(RIM - d), h, colour, f(width), op)
    out = ['<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, tone["fill"]),
           line(4.2, tone["shine"], 1.4, 0.8),
           line(RIM - 0.75, SHADE, 1.5, 0.45),
           line(INK_W / 2, INK, INK_W)]
    write("pieces/floor_edge_%s.svg" % side, w, h, "\n".join(out), "",
          "board floor: rim %s a cell" % ("above" if side == "top" else "below" if side == "bottom" else
                                         "left of" if side == "left" else "right of"))


def corner_points(v, hz):
    """The cell's corner P inside a RIM square beyond the cell's corner (v: left/right side
    of the cell, hz: top/bottom), and the far corner Q."""
    px = RIM if v == "left" else 0
    py = RIM if hz == "top" else 0
    return (px, py), (RIM - px, RIM - py)


def split(p, q, v_tone, h_tone):
    """The square cut along P-Q: the half next to the horizontal strip in h_tone, the other
    in v_tone. The horizontal strip meets the square along its edge x = P.x."""
    (px, py), (qx, qy) = p, q
    h_half = [(px, py), (qx, qy), (px, qy)]
    v_half = [(px, py), (qx, qy), (qx, py)]
    pts = lambda ps: " ".join("%s,%s" % (f(x), f(y)) for x, y in ps)
    return ['<polygon points="%s" fill="%s"/>' % (pts(h_half), h_tone["fill"]),
            '<polygon points="%s" fill="%s"/>' % (pts(v_half), v_tone["fill"])]


def outer(v, hz):
    """Outer corner beyond the cell's (hz, v) corner: a quarter disc about the cell's corner."""
    (px, py), (qx, qy) = corner_points(v, hz)
    sx = 1 if qx > px else -1
    sy = 1 if qy > py else -1
    sweep = 1 if sx * sy > 0 else 0

    def arc(rad, close=False):
        d = 'M%s,%s A%s,%s 0 0 %d %s,%s' % (f(px + sx * rad), f(py), f(rad), f(rad), sweep,
                                            f(px), f(py + sy * rad))
        return 'M%s,%s L%s' % (f(px), f(py), d[1:]) + ' Z' if close else d

    defs = '<clipPath id="q"><path d="%s"/></clipPath>' % arc(RIM, close=True)
    body = ['<g clip-path="url(#q)">']
    body += ["  " + s for s in split((px, py), (qx, qy), TONE[v], TONE[hz])]
    body.append('  <path d="%s" fill="none" stroke="%s" stroke-width="1.4" opacity="0.8"/>'
                % (arc(RIM - 4.2), TONE[hz]["shine"]))
    body.append('</g>')
    body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>'
                % (arc(RIM - INK_W / 2), INK, f(INK_W)))
    write("pieces/floor_out_%s%s.svg" % (hz[0], v[0]), RIM, RIM, "\n".join(body), defs,
          "board floor: outer corner beyond a cell's %s-%s corner" % (hz, v))


def inner(v, hz):
    """The square in an empty cell's (hz, v) corner whose two neighbours there are cells: the
    strip along its top or bottom side (belonging to the cell beyond it) and the strip along
    its left or right side meet here."""
    # C: the empty cell's corner (shared with the cells), H: the hole's corner where the ink
    # lines of the two strips meet.
    cx = 0 if v == "left" else RIM
    cy = 0 if hz == "top" else RIM
    hx, hy = RIM - cx, RIM - cy
    # the strip along the empty cell's top side is the rim below the cell above it
    h_tone = TONE["bottom" if hz == "top" else "top"]
    v_tone = TONE["right" if v == "left" else "left"]
    # the horizontal strip continues away from C along x and meets the square at x = H.x
    pts = lambda ps: " ".join("%s,%s" % (f(x), f(y)) for x, y in ps)
    body = ['<polygon points="%s" fill="%s"/>' % (pts([(cx, cy), (hx, hy), (hx, cy)]), h_tone["fill"]),
            '<polygon points="%s" fill="%s"/>' % (pts([(cx, cy), (hx, hy), (cx, hy)]), v_tone["fill"])]
    # the tile-side shading lines along the square's two edges through C
    d = 0.75
    ly = cy + (d if cy == 0 else -d)
    lx = cx + (d if cx == 0 else -d)
    body.append('<path d="M0,%s H%d M%s,0 V%d" stroke="%s" stroke-width="1.5" opacity="0.45"/>'
                % (f(ly), RIM, f(lx), RIM, SHADE))
    # the shine lines turning the corner, and the ink corner where the two outlines meet
    sx = hx + (4.2 if hx == 0 else -4.2)
    sy = hy + (4.2 if hy == 0 else -4.2)
    body.append('<path d="M%s,%s H%s M%s,%s V%s" stroke="%s" stroke-width="1.4" opacity="0.8"/>'
                % (f(cx), f(sy), f(sx), f(sx), f(cy), f(sy), h_tone["shine"]))
    ix = hx + (INK_W / 2 if hx == 0 else -INK_W / 2)
    iy = hy + (INK_W / 2 if hy == 0 else -INK_W / 2)
    body.append('<path d="M%s,%s H%s V%s" fill="none" stroke="%s" stroke-width="%s"/>'
                % (f(hx), f(iy), f(ix), f(hy), INK, f(INK_W)))
    write("pieces/floor_in_%s%s.svg" % (hz[0], v[0]), RIM, RIM, "\n".join(body), "",
          "board floor: inner corner in an empty cell's %s-%s corner" % (hz, v))


def main():
    for side in ("top", "bottom", "left", "right"):
        strip(side)
    for hz in ("top", "bottom"):
        for v in ("left", "right"):
            outer(v, hz)
            inner(v, hz)


if __name__ == "__main__":
    main()
