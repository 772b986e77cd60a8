"""The game screen's words as pictures: the labels of the moves and time counters and the
banners of the stage's big moments ("Well done!", "Bonus time!", "Missions complete!", "Out
of moves", "No moves: shuffle!", "Go!"), in the project's face (textpath.py: run with
/usr/bin/python3, it needs Debian's python3-matplotlib).

The banners are ribbons like the combo banners (screen.py), with the words cream on the
ribbon and outlined in ink; the sprite sources content/sprites/ui_game_*.txt play them."""

import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import INK, INK_W_SCREEN as W4, write, lin, blur, f, star_points, rounded_poly
import textpath


def counter_label(name, word):
    """A counter's label, plain ink on the cream face of the moves / time medallion, above the
    number (the sprite puts it at the face's top)."""
    size = 12
    _, _, box = textpath.outline(word, size)
    w = int(box[2] - box[0] + 6)
    h = 14
    body = textpath.plain(word, w / 2, 11.5, size, fill="#7a4a25")
    write("screen/counter_%s.svg" % name, w, h, body, "", "label of the %s counter" % name)


def ribbon(name, word, size, ribbon, light, dark, title, sparkles=True, w=560, h=200):
    """A ribbon banner w x h with `word` across it."""
    cx = w / 2
    # The band reaches 44 past the word on each side and its folded ends 56 further; all of
    # it stays inside the picture, which the sprites scale up to 1.1 on the 640-wide screen.
    longest = w - 2 * (56 + 8 + 44)
    _, _, box = textpath.outline(word, size)
    if box[2] - box[0] > longest:
        size = size * longest / (box[2] - box[0])
        _, _, box = textpath.outline(word, size)
    text_w = box[2] - box[0]
    half = max(170, text_w / 2 + 44)
    top, bottom, bow = 58, 142, 18    # band edges at its ends, and how much it arches
    defs = [lin("rib", [(0, light), (0.5, ribbon), (1, dark)], 0, 0, 0, 1),
            blur("soft", 3)]
    out = []
    # folded ribbon ends behind the band
    for sgn in (-1, 1):
        x0 = cx + sgn * (half - 6)
        xe = cx + sgn * (half + 56)
        out.append('<path d="M%s,%s H%s L%s,%s L%s,%s H%s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                   % (f(x0), f(top + 14), f(xe), f(xe - sgn * 24), f((top + bottom) / 2 + 14), f(xe),
                      f(bottom + 14), f(x0), dark, INK, W4))
        out.append('<path d="M%s,%s L%s,%s H%s Z" fill="#2a160a" opacity="0.5"/>'
                   % (f(x0), f(bottom), f(x0), f(bottom + 14), f(x0 + sgn * 30)))
    l, r = cx - half, cx + half
    band = ("M%s,%s C%s,%s %s,%s %s,%s V%s C%s,%s %s,%s %s,%s Z"
            % (f(l), f(top), f(l + 100), f(top - bow), f(r - 100), f(top - bow), f(r), f(top),
               f(bottom), f(r - 100), f(bottom - bow), f(l + 100), f(bottom - bow), f(l), f(bottom)))
    out.append('<path d="%s" fill="#2a160a" opacity="0.35" filter="url(#soft)" transform="translate(3 5)"/>' % band)
    out.append('<path d="%s" fill="url(#rib)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (band, INK, W4))
    out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.45" stroke-linecap="round"/>'
               % (f(l + 14), f(top + 8), f(l + 110), f(top - bow + 8), f(r - 110), f(top - bow + 8), f(r - 14), f(top + 8)))
    out.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2" opacity="0.55" stroke-dasharray="6 5"/>'
               % (f(l + 14), f(bottom - 9), f(l + 110), f(bottom - bow - 9), f(r - 110), f(bottom - bow - 9), f(r - 14), f(bottom - 9), light))
    # the words, cream outlined in ink, centred on the band's middle
    baseline = (top + bottom) / 2 - 8 + size * 0.36
    out.append(textpath.label(word, cx, baseline, size, fill="#fff6e0", ink_w=size * 0.16))
    if sparkles:
        for x, y, rr in [(l - 10, top - 22, 12), (r + 8, top - 26, 14), (r - 20, bottom + 30, 9),
                         (l + 24, bottom + 28, 8)]:
            out.append('<path d="%s" fill="#fff8d0" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                       % (rounded_poly(star_points(x, y, rr, rr * 0.35, n=4), 0.8), INK))
    write("screen/banner_%s.svg" % name, w, h, "\n".join(out), "\n".join(defs), title)


def stars_over(name, word, size, ribbon_colours, title):
    """The victory ribbon, three gold stars standing over the band."""
    ribbon(name, word, size, *ribbon_colours, title, sparkles=False)
    # add the stars by rewriting the file with them appended (kept in one picture)
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "screen", "banner_%s.svg" % name)
    svg = open(path).read()
    gold = lin("gold", [(0, "#fff2a0"), (0.45, "#ffc92e"), (1, "#d9820c")], 0.2, 0, 0.8, 1)
    svg = svg.replace("  <defs>\n", "  <defs>\n" + "\n".join("    " + ln for ln in gold.split("\n")) + "\n", 1)
    stars = []
    for x, y, rr in [(220, 40, 20), (280, 28, 26), (340, 40, 20)]:
        shape = rounded_poly(star_points(x, y, rr, rr * 0.45), 2.5)
        stars.append('  <path d="%s" fill="url(#gold)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (shape, INK))
        stars.append('  <path d="M%s,%s L%s,%s" stroke="#ffffff" stroke-width="2.6" stroke-linecap="round"/>'
                     % (f(x - rr * 0.4), f(y - rr * 0.15), f(x - rr * 0.15), f(y - rr * 0.45)))
    svg = svg.replace("</svg>", "\n".join(stars) + "\n</svg>")
    open(path, "w").write(svg)


def missions_word():
    """The words over the missions plate (screen.py's missions_plate), sized to lie inside
    its green band."""
    word, size = "Missions complete!", 19
    _, _, box = textpath.outline(word, size)
    w = int(box[2] - box[0] + 10)
    h = 28
    body = textpath.label(word, w / 2, 20.5, size, fill="#fff6e0", ink_w=3.2, shadow=False)
    write("screen/missions_word.svg", w, h, body, "", "words of the missions complete banner")


def main():
    counter_label("moves", "MOVES")
    counter_label("time", "TIME")
    stars_over("well_done", "Well done!", 56, ("#f2b73c", "#ffe08a", "#a8701c"),
               "banner: the stage is won")
    ribbon("bonus_time", "Bonus time!", 54, "#9150cf", "#cf98f5", "#56238a",
           "banner: the moves left become bonus shots")
    ribbon("failed", "Try again!", 52, "#8a6a5a", "#c9ab98", "#4e382c",
           "banner: the stage is lost", sparkles=False)
    ribbon("no_moves", "No moves: shuffle!", 44, "#2f86e0", "#7cc4ff", "#164f9c",
           "banner: no move is left, the board is shuffled")
    ribbon("go", "Go!", 76, "#4cae3f", "#9be07a", "#23702a", "banner: the clock starts")
    missions_word()


if __name__ == "__main__":
    main()
