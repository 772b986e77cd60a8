"""Words as SVG outline paths in the project's face (DejaVu Sans Bold), so the pictures carry
no text elements and render the same wherever librsvg runs.

Needs Debian's python3-matplotlib (its TextPath reads the TrueType outlines with FreeType):
run the drawing scripts with /usr/bin/python3."""


from matplotlib.font_manager import FontProperties
from matplotlib.textpath import TextPath

from svg import f, INK

FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
_PROP = FontProperties(fname=FACE)


def outline(text, size):
    """(path data with the baseline at y 0 and the pen starting at x 0, advance width,
    ink box (x0, y0, x1, y1) in SVG coordinates, y down)."""
    tp = TextPath((0, 0), text, size=size, prop=_PROP)
    verts = tp.vertices
    codes = tp.codes
    d = []
    i = 0
    while i < len(codes):
        c = codes[i]
        x, y = verts[i]
        if c == 1:
            d.append("M%s,%s" % (f(x), f(-y)))
            i += 1
        elif c == 2:
            d.append("L%s,%s" % (f(x), f(-y)))
            i += 1
        elif c == 3:
            (x2, y2) = verts[i + 1]
            d.append("Q%s,%s %s,%s" % (f(x), f(-y), f(x2), f(-y2)))
            i += 2
        elif c == 4:
            (x2, y2), (x3, y3) = verts[i + 1], verts[i + 2]
            d.append("C%s,%s %s,%s %s,%s" % (f(x), f(-y), f(x2), f(-y2), f(x3), f(-y3)))
            i += 3
        else:  # close
            d.append("Z")
            i += 1
    ext = tp.get_extents()
    box = (ext.x0, -ext.y1, ext.x1, -ext.y0)
    return " ".join(d), ext.x1, box


def width(text, size):
    return outline(text, size)[2][2]


def label(text, cx, baseline, size, fill="#fff6e0", ink=INK, ink_w=None, anchor="middle",
          shadow=True, fill_attr=None):
    """Outlined words: a dark stroke under the fill (and a soft drop shadow), centred on cx
    (anchor "middle"), starting at cx ("start") or ending at cx ("end")."""
    d, _, box = outline(text, size)
    w = box[2] - box[0]
    if anchor == "middle":
        x = cx - box[0] - w / 2
    elif anchor == "start":
        x = cx - box[0]
    else:
        x = cx - box[2]
    ink_w = ink_w if ink_w is not None else max(2.0, size * 0.16)
    t = 'transform="translate(%s %s)"' % (f(x), f(baseline))
    out = []
    if shadow:
        out.append('<path %s d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                   'opacity="0.3" transform="translate(%s %s)"/>'
                   % ("", d, ink, ink, f(ink_w), f(x + size * 0.04), f(baseline + size * 0.06)))
    if ink_w > 0:
        out.append('<path %s d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                   % (t, d, ink, ink, f(ink_w)))
    out.append('<path %s d="%s" fill="%s"/>' % (t, d, fill_attr or fill))
    return "\n".join(out)


def plain(text, cx, baseline, size, fill=INK, anchor="middle"):
    """Words without an outline (dark text on paper)."""
    return label(text, cx, baseline, size, fill=fill, ink_w=0, anchor=anchor, shadow=False)
