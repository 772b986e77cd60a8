"""A tiny stroke alphabet: each glyph is a centre line in a 40 x 56 box.

Letters are drawn twice, a thick dark stroke (the outline) and a thinner
light stroke on top (the fill), with round caps and joins, which gives bold
rounded letters without any font.
"""

from svg import f

# advance width, centre-line path (box 40 wide, 56 tall, drawing area about 7..33 x 7..49)
GLYPHS = {
    "0": (40, "M20,7 C8,7 7,20 7,28 C7,36 8,49 20,49 C32,49 33,36 33,28 C33,20 32,7 20,7 Z"),
    "1": (40, "M12,15 L22,7 V49"),
    "2": (40, "M9,16 C9,4 32,4 32,17 C32,27 20,33 8,49 H33"),
    "3": (40, "M9,12 C14,4 32,5 31,16 C30,24 24,27 17,27 C26,27 33,30 33,38 C33,51 13,52 8,44"),
    "4": (40, "M27,49 V7 L7,36 H33"),
    "5": (40, "M31,7 H12 L10,25 C16,21 33,20 33,36 C33,51 13,52 8,44"),
    "6": (40, "M30,10 C19,4 8,13 8,30 C8,43 12,49 20,49 C28,49 33,44 33,37 C33,30 28,25 21,25 C14,25 9,29 8,34"),
    "7": (40, "M8,7 H32 L17,49"),
    "8": (40, "M20,27 C12,27 9,22 9,17 C9,11 14,7 20,7 C26,7 31,11 31,17 C31,22 28,27 20,27 "
               "C12,27 8,32 8,38 C8,45 13,49 20,49 C27,49 32,45 32,38 C32,32 28,27 20,27 Z"),
    "9": (40, "M10,46 C21,52 32,43 32,26 C32,13 28,7 20,7 C12,7 7,12 7,19 C7,26 12,31 19,31 C26,31 31,27 32,22"),
    ":": (20, "M10,20 V20.1 M10,40 V40.1"),
    "A": (40, "M7,49 L20,7 L33,49 M12.5,34 H27.5"),
    "C": (38, "M32,13 C28,7 24,7 20,7 C11,7 7,16 7,28 C7,40 11,49 20,49 C24,49 28,49 32,43"),
    "D": (40, "M9,7 V49 H17 C29,49 33,40 33,28 C33,16 29,7 17,7 Z"),
    "E": (36, "M30,7 H9 V49 H30 M9,28 H26"),
    "G": (40, "M32,13 C28,7 24,7 20,7 C11,7 7,16 7,28 C7,40 11,49 20,49 C26,49 32,47 32,40 V31 H22"),
    "I": (22, "M11,7 V49"),
    "L": (34, "M9,7 V49 H29"),
    "M": (50, "M8,49 V7 L25,32 L42,7 V49"),
    "N": (42, "M9,49 V7 L33,49 V7"),
    "O": (42, "M21,7 C9,7 7,19 7,28 C7,37 9,49 21,49 C33,49 35,37 35,28 C35,19 33,7 21,7 Z"),
    "P": (38, "M9,49 V7 H19 C34,7 34,29 19,29 H9"),
    "R": (40, "M9,49 V7 H19 C34,7 34,28 19,28 H9 M19,28 L32,49"),
    "S": (38, "M30,12 C26,6 22,6 18,6 C12,6 8,10 8,16 C8,28 31,25 31,38 C31,45 26,50 19,50 C14,50 10,48 7,43"),
    "T": (38, "M6,7 H32 M19,7 V49"),
    "V": (40, "M6,7 L20,49 L34,7"),
    "X": (40, "M8,7 L32,49 M32,7 L8,49"),
    "!": (22, "M11,7 V35 M11,48 V48.1"),
}


def word_paths(text, x, y, scale, spacing=-4):
    """Return (list of (transform, path)), total width, for a word starting at x,y (top-left)."""
    out = []
    cx = x
    for ch in text:
        adv, d = GLYPHS[ch]
        out.append(("translate(%s %s) scale(%s)" % (f(cx), f(y), f(scale)), d))
        cx += (adv + spacing) * scale
    return out, cx - x - spacing * scale


def word_width(text, scale, spacing=-4):
    w = 0
    for ch in text:
        w += GLYPHS[ch][0] + spacing
    return (w - spacing) * scale


def stroked_word(text, cx, y, scale, outline="#3a2416", fill="#ffffff",
                 w_out=14, w_in=8, spacing=-4, shine=None, shadow=None):
    """Bold stroke text centred on cx; y is the top of the 56-unit box.

    w_out, w_in are stroke widths in glyph units (scaled with the glyph)."""
    width = word_width(text, scale, spacing)
    x0 = cx - width / 2
    glyphs, _ = word_paths(text, x0, y, scale, spacing)
    parts = []
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    if shadow:
        parts.append('<g %s stroke="%s" stroke-width="%s" opacity="0.35" transform="translate(%s %s)">'
                     % (common, shadow, f(w_out), f(2.5 * scale), f(4 * scale)))
        for t, d in glyphs:
            parts.append('  <path transform="%s" d="%s"/>' % (t, d))
        parts.append("</g>")
    parts.append('<g %s stroke="%s" stroke-width="%s">' % (common, outline, f(w_out)))
    for t, d in glyphs:
        parts.append('  <path transform="%s" d="%s"/>' % (t, d))
    parts.append("</g>")
    parts.append('<g %s stroke="%s" stroke-width="%s">' % (common, fill, f(w_in)))
    for t, d in glyphs:
        parts.append('  <path transform="%s" d="%s"/>' % (t, d))
    parts.append("</g>")
    if shine:
        parts.append('<g %s stroke="%s" stroke-width="%s" opacity="0.8">' % (common, shine, f(w_in * 0.3)))
        for t, d in glyphs:
            parts.append('  <path transform="%s translate(-1.2 -1.6)" d="%s"/>' % (t, d))
        parts.append("</g>")
    return "\n".join(parts), width
