"""The front end's panels (stage select, stage info, pause, win, lose, options, dialog) and the
words the screens draw over them (titles and texts, stand-alone textures of each pool).

Each panel is drawn in the screen's coordinates of where it stands (the panel sprite is placed
at (320, 480)): `Panel` converts the game's bottom-left coordinates to the picture's own."""

from svg import INK, write, lin, rad, blur, f, rrect_path
import pieces
import textpath
from front import W4, icon_coin, coin_defs, heart, heart_defs
from spritefile import Sprite, texture

PAD = 10
RIBBONS = {
    "green": ("#9be07a", "#4cae3f", "#23702a"),
    "red": ("#ff8a7a", "#d83a34", "#8e1a1e"),
    "gold": ("#fff08a", "#f2b73c", "#a8701c"),
    "blue": ("#7cc4ff", "#2f86e0", "#164f9c"),
}


class Panel:
    def __init__(self, name, x0, y0, x1, y1):
        self.name, self.x0, self.y0, self.x1, self.y1 = name, x0, y0, x1, y1
        self.W = x1 - x0 + 2 * PAD
        self.H = y1 - y0 + 2 * PAD
        self.out = []
        self.defs = [lin("wood", [(0, "#dba36a"), (0.5, "#b87a45"), (1, "#7a4a25")], 0, 0, 0.25, 1),
                     lin("paper", [(0, "#fffbf0"), (1, "#f1dfb8")], 0, 0, 0, 1),
                     blur("soft", 4), coin_defs(), heart_defs()]

    def sx(self, gx):
        return gx - self.x0 + PAD

    def sy(self, gy):
        return self.y1 - gy + PAD

    def frame(self, paper=None):
        w, h = self.x1 - self.x0, self.y1 - self.y0
        o = self.out
        o.append('<path d="%s" fill="#1a0c04" opacity="0.45" filter="url(#soft)" transform="translate(3 5)"/>' % rrect_path(PAD, PAD, w, h - 4, 34))
        o.append('<path d="%s" fill="url(#wood)" stroke="%s" stroke-width="%s"/>' % (rrect_path(PAD, PAD, w, h, 34), INK, W4))
        for k in range(1, 4):  # wood grain
            y = PAD + h * k / 4
            o.append('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#6e3d1c" stroke-width="1.5" opacity="0.25"/>'
                     % (f(PAD + 6), f(y), f(PAD + w / 3), f(y - 6), f(PAD + 2 * w / 3), f(y + 6), f(PAD + w - 6), f(y)))
        o.append('<path d="M%s,%s H%s" stroke="#ffe0b0" stroke-width="3" stroke-linecap="round" opacity="0.55"/>' % (f(PAD + 30), f(PAD + 10), f(PAD + w - 30)))
        px0, py0, px1, py1 = paper or (self.x0 + 22, self.y0 + 22, self.x1 - 22, self.y1 - 80)
        o.append('<path d="%s" fill="url(#paper)" stroke="%s" stroke-width="3"/>'
                 % (rrect_path(self.sx(px0), self.sy(py1), px1 - px0, py1 - py0, 20), INK))
        for gx, gy in [(self.x0 + 14, self.y1 - 14), (self.x1 - 14, self.y1 - 14), (self.x0 + 14, self.y0 + 14), (self.x1 - 14, self.y0 + 14)]:
            o.append('<circle cx="%s" cy="%s" r="5" fill="#c9cfd4" stroke="%s" stroke-width="2"/>' % (f(self.sx(gx)), f(self.sy(gy)), INK))

    def ribbon(self, gx0, gx1, gy0, gy1, colour="green"):
        light, base, dark = RIBBONS[colour]
        gid = "rib_%s" % colour
        self.defs.append(lin(gid, [(0, light), (0.5, base), (1, dark)], 0, 0, 0, 1))
        x0, x1, y0, y1 = self.sx(gx0), self.sx(gx1), self.sy(gy1), self.sy(gy0)
        mid = (y0 + y1) / 2
        for sgn, xe in ((-1, x0), (1, x1)):  # folded tails behind
            xt = xe + sgn * 34
            self.out.append('<path d="M%s,%s H%s L%s,%s L%s,%s H%s Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                            % (f(xe - sgn * 10), f(y0 + 12), f(xt), f(xt - sgn * 14), f(mid + 6), f(xt), f(y1 + 12), f(xe - sgn * 10), dark, INK))
        self.out.append('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (rrect_path(x0, y0, x1 - x0, y1 - y0, 12), gid, INK, W4))
        self.out.append('<path d="%s" fill="#ffffff" opacity="0.3"/>' % rrect_path(x0 + 10, y0 + 5, x1 - x0 - 20, (y1 - y0) * 0.3, 6))

    def well(self, gx0, gy0, gx1, gy1, r=14, opacity=0.5):
        self.out.append('<path d="%s" fill="#6e3d1c" opacity="%s"/>' % (rrect_path(self.sx(gx0), self.sy(gy1), gx1 - gx0, gy1 - gy0, r), f(opacity)))
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (rrect_path(self.sx(gx0), self.sy(gy1), gx1 - gx0, gy1 - gy0, r), INK))

    def text(self, words, gx, gy, size, fill=INK, anchor="middle"):
        self.out.append(textpath.plain(words, self.sx(gx), self.sy(gy), size, fill=fill, anchor=anchor))

    def raw(self, svg):
        self.out.append(svg)

    def save(self, comment):
        rel = "front/panel_%s.svg" % self.name.replace("/", "_")
        write(rel, self.W, self.H, "\n".join(self.out), "\n".join(self.defs), "panel: %s" % self.name)
        cx, cy = (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2
        s = Sprite("ui_%s_panel.txt" % self.name.replace("/", "_"), "ui/%s/panel" % self.name, comment)
        s.picture("panel", rel)
        s.motion("s1").frames(1, "panel at %s %s" % (f(cx - 320), f(cy - 480)))
        s.write()


def title(rel, words, size=40, gap=None):
    """A title's words, cream with an ink outline; with `gap`, two words either side of a clear
    window `gap` wide in the middle (where the screen writes a number)."""
    if gap is None:
        _, _, box = textpath.outline(words, size)
        w = int(box[2] - box[0] + size * 0.5)
        h = int(size * 1.5)
        write(rel, w, h, textpath.label(words, w / 2, size * 1.05, size), "", "title: %s" % words)
        return w
    left, right = words
    lw = textpath.width(left, size)
    rw = textpath.width(right, size)
    half = max(lw, rw) + gap / 2 + size * 0.3
    w, h = int(2 * half), int(size * 1.5)
    body = (textpath.label(left, w / 2 - gap / 2, size * 1.05, size, anchor="end") + "\n"
            + textpath.label(right, w / 2 + gap / 2, size * 1.05, size, anchor="start"))
    write(rel, w, h, body, "", "title: %s … %s" % (left, right))
    return w


def lines(rel, rows, size, fill=INK, leading=1.35, anchor="start"):
    w = int(max(textpath.width(r, size) for r in rows) + size * 0.5 + 8)
    h = int(size * leading * len(rows) + size * 0.4)
    body = [textpath.plain(r, 4 if anchor == "start" else w / 2, size * (1.0 + leading * i), size, fill=fill, anchor=anchor)
            for i, r in enumerate(rows)]
    write(rel, w, h, "\n".join(body), "", "text: " + " / ".join(rows))


def sunburst(p, gx, gy, r, n=16):
    out = []
    for k in range(n):
        import math
        a0 = math.radians(k * 360 / n)
        a1 = math.radians(k * 360 / n + 360 / n / 2)
        cx, cy = p.sx(gx), p.sy(gy)
        out.append("M%s,%s L%s,%s L%s,%s Z" % (f(cx), f(cy), f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)),
                                              f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1))))
    p.defs.append(rad("burst", [(0, "#fff3b0", 0.9), (1, "#fff3b0", 0)], 0.5, 0.5, 0.5))
    p.raw('<path d="%s" fill="url(#burst)"/>' % " ".join(out))


def stage_select():
    p = Panel("stage_select", 36, 150, 604, 812)
    p.frame(paper=(58, 250, 582, 726))
    p.ribbon(150, 490, 734, 800, "green")
    p.well(190, 188, 450, 242, r=27, opacity=0.35)
    p.text("Pick a stage", 320, 206, 22, fill="#fff6e0")
    p.save("The stage select panel at (320, 480): a wooden board with a paper sheet for the twelve\n"
           "stage buttons (rows at y 640, 500, 360), a ribbon for the title at y 740 and a strip for\n"
           "the page arrows at y 215.")
    title("front/title_stage_select.svg", "Choose a stage", 36)
    texture("ui/stage_select/title", "front/title_stage_select.svg")


def stage_info():
    p = Panel("stage_info", 36, 160, 604, 812)
    p.frame(paper=(58, 300, 582, 726))
    p.ribbon(130, 510, 738, 800, "green")
    # missions strip and item slots
    p.text("Goals", 76, 594, 20, anchor="start")
    p.well(60, 496, 580, 582, r=18, opacity=0.18)
    p.text("Take along", 76, 464, 20, anchor="start")
    for i in range(5):
        x = 105 + 108 * i
        p.raw('<circle cx="%s" cy="%s" r="44" fill="#6e3d1c" opacity="0.22" stroke="%s" stroke-width="2.5"/>'
              % (f(p.sx(x)), f(p.sy(405)), INK))
    p.save("The stage info panel at (320, 480): ribbon for \"Stage N\" at y 745, the best stars at\n"
           "y 678, a strip for the missions at y 520, five round sockets for the pre-stage items at\n"
           "(105 + 108 i, 405) with their prices below, and room for the play button at y 225.")
    title("front/title_stage.svg", "Stage", 40)
    texture("ui/stage_info/title", "front/title_stage.svg")
    texture("ui/win/title", "front/title_stage.svg")


def pause():
    p = Panel("pause", 76, 300, 564, 760)
    p.frame(paper=(98, 322, 542, 680))
    p.ribbon(190, 450, 688, 748, "blue")
    p.save("The pause panel at (320, 480): ribbon for the title at y 695, the music and sound\n"
           "switches at y 605 and 490, map and retry at y 370.")
    title("front/title_pause.svg", "Paused", 40)
    texture("ui/pause/title", "front/title_pause.svg")


def win():
    p = Panel("win", 66, 200, 574, 760)
    p.frame(paper=(88, 318, 552, 680))
    sunburst(p, 320, 610, 140)
    p.ribbon(150, 490, 688, 748, "gold")
    p.well(110, 352, 330, 404, r=20)
    p.well(342, 352, 486, 404, r=20)
    p.raw('<g transform="translate(%s %s)">%s</g>' % (f(p.sx(360)), f(p.sy(378)), icon_coin(14)))
    p.save("The win panel at (320, 480): gold ribbon for \"Stage N\" at y 695, a burst behind the\n"
           "stars at y 613, wells for the score (from x 130) and the gold (from x 380, after a coin)\n"
           "at y 365, the buttons at y 262.")
    w = 470
    rows = ['<g>%s</g>' % textpath.label("Stage clear!", w / 2, 38, 36, fill="#fff3a0"),
            textpath.plain("Score", 215 - (320 - w / 2), 106, 22),
            textpath.plain("Gold", 414 - (320 - w / 2), 106, 22)]
    write("front/win_text.svg", w, 116, "\n".join(rows), "", "win panel: Stage clear!, Score, Gold")
    texture("ui/win/text", "front/win_text.svg")
    # the life given back by a first win
    out = [heart(34, 30, 1.5), textpath.label("+1", 50, 48, 22, fill="#fff6c8", shadow=False)]
    write("front/win_life.svg", 72, 60, "\n".join(out), heart_defs(), "win panel: +1 life")
    texture("ui/win/life", "front/win_life.svg")
    title("front/win_new_city.svg", "A new city is open!", 26)
    texture("ui/win/new_city_text", "front/win_new_city.svg")


def over():
    p = Panel("over", 66, 200, 574, 760)
    p.frame(paper=(88, 318, 552, 680))
    p.ribbon(120, 520, 688, 748, "red")
    # a tipped jar of cherries with its jam spilt, between the title and the words
    cx, cy = p.sx(320), p.sy(545)
    p.defs.append(lin("jam", [(0, "#ff6a6a"), (1, "#a01d22")], 0, 0, 0, 1))
    p.defs.append(pieces.jar_defs("red", prefix="o"))
    p.raw('<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="url(#jam)" stroke="%s" stroke-width="3"/>'
          % (f(cx - 40), f(cy + 40), f(cx + 10), f(cy + 22), f(cx + 120), f(cy + 26), f(cx + 140), f(cy + 44),
             f(cx + 110), f(cy + 62), f(cx - 10), f(cy + 60), f(cx - 40), f(cy + 40), INK))
    p.raw('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
          % (f(cx + 10), f(cy + 36), f(cx + 40), f(cy + 32), f(cx + 80), f(cy + 33), f(cx + 110), f(cy + 40)))
    p.raw('<g transform="translate(%s %s) rotate(-78) scale(1.7) translate(-33 -33)">%s</g>'
          % (f(cx - 50), f(cy + 10), pieces.jar_body("red", prefix="o")))
    for dx, dy in [(150, 56), (60, 70)]:
        p.raw('<g transform="translate(%s %s) scale(1.1)">%s</g>' % (f(cx + dx - 10), f(cy + dy - 14), pieces.emblem("red", 0, 0, 1.6, fill="#e0172f")))
    p.save("The lose panel at (320, 480): red ribbon for \"Stage N failed\" at y 695, a spilt jar,\n"
           "the words from (105, 445), retry and map at y 258.")
    title("front/title_over.svg", ("Stage", "failed"), 38, gap=96)
    texture("ui/over/title", "front/title_over.svg")
    lines("front/over_text.svg", ["The jars will wait for you.", "Have another go?"], 24)
    texture("ui/over/text", "front/over_text.svg")


def option():
    p = Panel("option", 96, 340, 544, 670)
    p.frame(paper=(118, 362, 522, 590))
    p.ribbon(200, 440, 588, 648, "blue")
    p.save("The options panel at (320, 480): ribbon for the title at y 595, the music and sound\n"
           "switches at y 518 and 403.")
    title("front/title_option.svg", "Options", 40)
    texture("ui/option/title", "front/title_option.svg")


def dialog():
    p = Panel("dialog", 50, 280, 590, 670)
    p.frame(paper=(72, 392, 568, 592))
    p.ribbon(110, 530, 598, 658, "gold")
    for k, (dx, dy) in enumerate([(0, 0), (22, 4), (11, 18)]):
        p.raw('<g transform="translate(%s %s)">%s</g>' % (f(p.sx(500 + dx)), f(p.sy(430 + dy)), icon_coin(16)))
    p.save("The not-enough-gold dialog at (320, 480): gold ribbon for the title at y 605, a paper\n"
           "sheet for the words from (80, 555), yes and no at y 340.")
    title("front/title_dialog.svg", "Not enough gold", 36)
    texture("ui/dialog/title", "front/title_dialog.svg")
    lines("front/dialog_text.svg", ["You need more gold for this.", "Get some in the gold shop?"], 26)
    texture("ui/dialog/text", "front/dialog_text.svg")


def main():
    stage_select()
    stage_info()
    pause()
    win()
    over()
    option()
    dialog()
