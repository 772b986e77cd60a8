"""The leaderboards' pictures (ui/top_list/): the frame in front of and behind the tabs, the
slate rows the list is written on, the crowns of the first three, the column heads and the
three tabs."""

from svg import INK, write, lin, rrect_path
import textpath
from front import PAD, plate, shadow_defs, icon_trophy, coin_defs
from spritefile import Sprite, texture

# The rows show through the frame between x 18 and 622, y 182 and 790; the player's own row
# (y 160) has its own strip on the frame's bottom.


def frame():
    wood = lin("wood", [(0, "#dba36a"), (0.5, "#b87a45"), (1, "#7a4a25")], 0, 0, 0.2, 1)
    # the back part: the wall behind the tabs, with the title
    top = ['<rect width="640" height="180" fill="url(#wall)"/>',
           '<path d="M0,176 H640" stroke="%s" stroke-width="4"/>' % INK]
    for x in range(0, 641, 80):
        top.append('<path d="M%d,0 V176" stroke="#4e2a12" stroke-width="3" opacity="0.4"/>' % x)
    top.append('<g transform="translate(118 50)">%s</g>' % icon_trophy())
    top.append('<g transform="translate(522 50)">%s</g>' % icon_trophy())
    top.append(textpath.label("Leaderboards", 320, 66, 42, fill="#fff3a0"))
    write("front/top_back.svg", 640, 180, "\n".join(top),
          "\n".join([lin("wall", [(0, "#a86a38"), (1, "#6e3d1c")], 0, 0, 0, 1), coin_defs()]), "leaderboard: the wall behind the tabs")
    # the front part: the frame around the rows' window, the player's own row and the bottom
    # (drawn in pieces, so the front needs no 640 x 960 picture)
    bottom = ['<rect x="-4" y="0" width="648" height="186" fill="url(#wood)" stroke="%s" stroke-width="4"/>' % INK,
              '<path d="%s" fill="#2c4a3a" stroke="%s" stroke-width="3"/>' % (rrect_path(18, 2, 604, 40, 14), INK),
              '<path d="%s" fill="#ffe08a" opacity="0.18"/>' % rrect_path(22, 6, 596, 14, 8),
              '<path d="M30,56 H610" stroke="#ffe0b0" stroke-width="3" opacity="0.4"/>']
    write("front/top_bottom.svg", 640, 182, "\n".join(bottom), wood, "leaderboard: the bottom with the own row")
    write("front/top_side.svg", 24, 612, '<rect x="-4" y="-4" width="26" height="620" fill="url(#wood)" stroke="%s" stroke-width="4"/>' % INK,
          wood, "leaderboard: a side of the frame")
    write("front/top_edge.svg", 640, 24, '<rect x="-4" y="2" width="648" height="20" fill="url(#wood)" stroke="%s" stroke-width="4"/>' % INK,
          wood, "leaderboard: the frame's top edge")
    s = Sprite("ui_top_list_panel.txt", "ui/top_list/panel",
               "The leaderboard's frame, placed at (0, 0). \"s2\", drawn behind the tabs that are not\n"
               "selected: the wall at the top with the title. \"s1\", drawn in front of them: the frame\n"
               "around the rows (x 18 to 622, y 182 to 790), a strip for the player's own row at y 160\nand the\n"
               "bottom under the close button.")
    s.picture("back", "front/top_back.svg").picture("bottom", "front/top_bottom.svg")
    s.picture("side", "front/top_side.svg").picture("edge", "front/top_edge.svg")
    s.motion("s1").frames(1, "edge at 320 790", "side at 9 486", "side at 631 486", "bottom at 320 91")
    s.motion("s2").frames(1, "back at 320 870")
    s.write()


def rows():
    defs = lin("slate", [(0, "#3c5c4a"), (1, "#2a4436")], 0, 0, 0, 1)
    body = ['<rect width="600" height="80" fill="url(#slate)"/>',
            '<path d="M14,40 H586" stroke="#ffffff" stroke-width="1.5" stroke-dasharray="6 8" opacity="0.18"/>',
            '<path d="M0,79 H600" stroke="#1a2c22" stroke-width="2"/>',
            '<path d="M0,1 H600" stroke="#5a7e68" stroke-width="2"/>']
    write("front/top_row.svg", 600, 80, "\n".join(body), defs, "leaderboard: two rows of the slate board")
    s = Sprite("ui_top_list_board.txt", "ui/top_list/board",
               "A band of the slate board the list is written on (two rows), placed at x 320 and\n"
               "y 830, 750, ..., 110.")
    s.picture("slate", "front/top_row.svg")
    s.motion("s1").frames(1, "slate")
    s.write()


def crowns():
    kinds = {"1": ("#fff3a0", "#ffc83a", "#c98a10"), "2": ("#ffffff", "#c9d2da", "#7e8a96"), "3": ("#ffd0a0", "#d9884a", "#8a4a1c")}
    s = Sprite("ui_top_list_crown.txt", "ui/top_list/crown",
               "The crowns of the first three ranks, drawn at the rank's point (x 90): gold, silver and\n"
               "bronze, left of the rank; other ranks have no motion and show nothing.")
    for rank, (light, base, dark) in kinds.items():
        d = "M6,30 L4,10 L14,18 L22,4 L30,18 L40,10 L38,30 Z"
        body = ['<path d="%s" fill="url(#c)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, INK),
                '<rect x="6" y="28" width="32" height="7" rx="2" fill="%s" stroke="%s" stroke-width="2.5"/>' % (dark, INK),
                '<circle cx="22" cy="20" r="3" fill="#e0172f" stroke="%s" stroke-width="1.5"/>' % INK]
        write("front/crown_%s.svg" % rank, 44, 40, "\n".join(body), lin("c", [(0, light), (0.5, base), (1, dark)], 0, 0, 0, 1),
              "crown of rank %s" % rank)
        s.picture("c%s" % rank, "front/crown_%s.svg" % rank)
    for rank in kinds:
        s.motion(rank).frames(1, "c%s at -44 10" % rank)
    s.write()


def heads():
    for name, words in [("top_text", "Rank"), ("name_text", "Name"), ("score_text", "Score"),
                        ("gold_text", "Gold"), ("star_text", "Stars")]:
        w = int(textpath.width(words, 26) + 14)
        write("front/top_%s.svg" % name, w, 40, textpath.label(words, w / 2, 28, 26, fill="#fff3a0"), "", "column head: %s" % words)
        texture("ui/top_list/%s" % name, "front/top_%s.svg" % name)


def tabs():
    for name, words, family in [("top_score", "Score", "green"), ("top_star", "Stars", "gold"), ("top_gold", "Gold", "orange")]:
        for state in ("yes", "no"):
            w, h = 180, 70
            W, H = w + 2 * PAD, h + 2 * PAD
            body, pdefs = plate(PAD, PAD, w, h, family if state == "yes" else "grey", r=20)
            parts = [body, textpath.label(words, W / 2, PAD + 46, 28, fill="#fff6e0" if state == "yes" else "#e8e2d8")]
            write("front/tab_%s_%s.svg" % (name, state), W, H, "\n".join(parts), "\n".join([shadow_defs(), pdefs]),
                  "leaderboard tab %s, %s" % (words, "selected" if state == "yes" else "not selected"))
        s = Sprite("ui_button_%s.txt" % name, "ui/button/%s" % name,
                   "The leaderboard tab of the %s board (a toggle) at its place on y 826: \"yes\" the\n"
                   "selected tab, raised and coloured; \"no\" a grey tab set lower, behind the frame." % words.lower())
        s.picture("on", "front/tab_%s_yes.svg" % name).picture("off", "front/tab_%s_no.svg" % name)
        poly = "rect -90 -28 90 40"
        s.motion("yes").frames(1, "on at 0 4", polygons=[poly])
        s.motion("no").frames(1, "off at 0 -6 scale 0.94", polygons=[poly])
        s.write()


def main():
    frame()
    rows()
    crowns()
    heads()
    tabs()
