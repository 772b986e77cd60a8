"""The shop's pictures: the gold, item, life and swap/time shops, the item pictures (sprite/
item/100 to 107), the item marks, the in-game item board and the aiming overlay."""

import os
import re

from svg import ART, INK, CREAM, write, lin, rad, blur, f, rrect_path
import textpath
from front import icon_coin, coin_defs, heart, heart_defs, W4
from panels import Panel, title, lines
from spritefile import Sprite, texture

ITEMS = [(100, "rowBomb", "Striped jar", ["Starts the stage with a striped", "jar that clears a whole row."]),
         (101, "colBomb", "Upright stripes", ["Starts the stage with a striped", "jar that clears a whole column."]),
         (102, "bomb", "Jam bomb", ["Starts the stage with a jar that", "blasts the 3 x 3 cells around it."]),
         (103, "colorful", "Colourful jar", ["Starts the stage with a jar that", "clears every jar of one colour."]),
         (104, "swap", "Five more", ["Five more moves at the start,", "or a minute more on the clock."]),
         (105, "hammer", "Hammer", ["Tap a piece during play to", "smash it, without a move."]),
         (106, "shovel", "Shovel", ["Tap a row during play: the", "shovel sweeps the row away."]),
         (107, "storm", "Storm", ["Tap the board during play: the", "storm mixes every piece anew."])]


def nested(rel, x, y, size):
    """Another picture of the art folder drawn into this one at (x, y), size x size."""
    with open(os.path.join(ART, rel)) as fh:
        text = fh.read()
    text = text.split("?>", 1)[-1]
    m = re.search(r'viewBox="([^"]+)"', text)
    inner = re.sub(r"<svg[^>]*>", "", text, count=1).replace("</svg>", "")
    inner = re.sub(r'id="', 'id="n%s_' % os.path.basename(rel)[:-4], inner)
    inner = re.sub(r'url\(#', 'url(#n%s_' % os.path.basename(rel)[:-4], inner)
    return '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s">%s</svg>' % (f(x), f(y), f(size), f(size), m.group(1), inner)


def hammer():
    return ('<g transform="rotate(-35 40 40)"><rect x="36" y="28" width="9" height="44" rx="3" fill="#b87a45" stroke="%s" stroke-width="3"/>'
            '<rect x="16" y="12" width="48" height="22" rx="5" fill="#9aa4ac" stroke="%s" stroke-width="3.5"/>'
            '<rect x="20" y="15" width="40" height="6" rx="2" fill="#ffffff" opacity="0.6"/></g>' % (INK, INK))


def shovel():
    return ('<g transform="rotate(30 40 40)"><rect x="36" y="6" width="9" height="38" rx="3" fill="#b87a45" stroke="%s" stroke-width="3"/>'
            '<path d="M24,40 H56 V56 C56,68 46,74 40,74 C34,74 24,68 24,56 Z" fill="#9aa4ac" stroke="%s" stroke-width="3.5"/>'
            '<path d="M30,46 V58" stroke="#ffffff" stroke-width="3" opacity="0.6" stroke-linecap="round"/>'
            '<rect x="29" y="3" width="23" height="9" rx="4" fill="#7a4a25" stroke="%s" stroke-width="3"/></g>' % (INK, INK, INK))


def storm():
    out = []
    for k, (r, w) in enumerate([(26, 7), (18, 6), (10, 5)]):
        out.append('<path d="M%s,40 A%s,%s 0 1,0 40,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                   % (f(40 - r), f(r), f(r), f(40 - r), INK, f(w + 4)))
        out.append('<path d="M%s,40 A%s,%s 0 1,0 40,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                   % (f(40 - r), f(r), f(r), f(40 - r), ["#9be0ff", "#cdeeff", "#ffffff"][k], f(w)))
    out.append('<path d="M58,18 C66,22 68,30 64,36 C60,30 56,26 58,18 Z" fill="#5cb83c" stroke="%s" stroke-width="2.5"/>' % INK)
    out.append('<path d="M16,58 C12,52 14,46 20,44 C22,50 22,54 16,58 Z" fill="#9be07a" stroke="%s" stroke-width="2.5"/>' % INK)
    return "\n".join(out)


def plus_five():
    return (textpath.label("+5", 40, 52, 34, fill="#fff3a0") +
            '<path d="M14,62 C24,70 56,70 66,62" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)


def item_pictures():
    art = {100: nested("pieces/rowbomb_red.svg", 6, 6, 68), 101: nested("pieces/colbomb_blue.svg", 6, 6, 68),
           102: nested("pieces/bomb_yellow.svg", 6, 6, 68), 103: nested("pieces/colourful.svg", 6, 6, 68),
           104: plus_five(), 105: hammer(), 106: shovel(), 107: storm()}
    defs = "\n".join([rad("badge", [(0, "#fffbf0"), (0.7, "#f4dcae"), (1, "#c98f57")], 0.4, 0.35, 0.75), blur("soft", 2)])
    for n, name, _, _ in ITEMS:
        body = ['<circle cx="44" cy="45" r="36" fill="#2a160a" opacity="0.4" filter="url(#soft)"/>',
                '<circle cx="43" cy="43" r="36" fill="url(#badge)" stroke="%s" stroke-width="%s"/>' % (INK, W4),
                '<circle cx="43" cy="43" r="30" fill="none" stroke="#b87a45" stroke-width="2" opacity="0.6"/>',
                '<g transform="translate(3 3)">%s</g>' % art[n]]
        write("front/item_%s.svg" % name, 86, 86, "\n".join(body), defs, "item %d: %s" % (n, name))
        s = Sprite("item_%d.txt" % n, "sprite/item/%d" % n,
                   "Item %d (%s): its picture in the shops, the stage info's slots and the game's item\n"
                   "buttons; \"s1\" a still with a tap square over the badge." % (n, name))
        s.picture("badge", "front/item_%s.svg" % name)
        s.motion("s1").frames(1, "badge", polygons=["square 38"])
        s.write()


def marks():
    out_defs = "\n".join([lin("ok", [(0, "#9be07a"), (1, "#23702a")], 0, 0, 0, 1),
                          lin("num", [(0, "#ff8a7a"), (1, "#a01d22")], 0, 0, 0, 1),
                          lin("buy", [(0, "#fff08a"), (1, "#c08400")], 0, 0, 0, 1)])
    write("front/mark_ok.svg", 36, 36, '<circle cx="18" cy="18" r="15" fill="url(#ok)" stroke="%s" stroke-width="3"/>'
          '<path d="M10,18 L16,24 L26,12" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
          '<path d="M10,18 L16,24 L26,12" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>' % (INK, INK),
          out_defs, "item mark: taken along")
    write("front/mark_buy.svg", 36, 36, '<circle cx="18" cy="18" r="15" fill="url(#buy)" stroke="%s" stroke-width="3"/>'
          '<path d="M11,18 H25 M18,11 V25" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
          '<path d="M11,18 H25 M18,11 V25" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>' % (INK, INK),
          out_defs, "item mark: none owned, tap to buy")
    for n in range(1, 10):
        words = str(n) if n < 9 else "9+"
        write("front/mark_%d.svg" % n, 36, 36, '<circle cx="18" cy="18" r="15" fill="url(#num)" stroke="%s" stroke-width="3"/>' % INK
              + textpath.label(words, 18, 25 if n < 9 else 24, 19 if n < 9 else 15, shadow=False),
              out_defs, "item mark: %s owned" % words)
    s = Sprite("ui_stage_info_item_mark.txt", "ui/stage_info/item_mark",
               "The mark on an item slot, at the slot + (30, -35): \"ok\" taken along, \"buy\" none owned,\n"
               "\"1\" to \"8\" the count, \"9\" nine or more (drawn 9+).")
    s.picture("ok", "front/mark_ok.svg").picture("buy", "front/mark_buy.svg")
    for n in range(1, 10):
        s.picture("n%d" % n, "front/mark_%d.svg" % n)
    s.motion("ok").frames(1, "ok")
    s.motion("buy").frames(1, "buy")
    for n in range(1, 10):
        s.motion(str(n)).frames(1, "n%d" % n)
    s.write()


def coin_icon():
    write("front/gold_icon.svg", 34, 34, '<g transform="translate(17 17)">%s</g>' % icon_coin(14), coin_defs(), "gold icon")
    texture("ui/buy_item/gold_icon", "front/gold_icon.svg")


def row_plate(p, y, h=92, x0=58, x1=582):
    p.out.append('<path d="%s" fill="#e2c490" stroke="%s" stroke-width="2.5"/>' % (rrect_path(p.sx(x0), p.sy(y + h / 2), x1 - x0, h, 18), INK))
    p.out.append('<path d="%s" fill="#ffffff" opacity="0.35"/>' % rrect_path(p.sx(x0 + 8), p.sy(y + h / 2 - 5), x1 - x0 - 16, 12, 6))


def buy_gold():
    p = Panel("buy_gold", 40, 190, 600, 750)
    p.frame(paper=(52, 205, 588, 658))
    p.ribbon(160, 480, 674, 734, "gold")
    for y in (485, 375, 265):
        row_plate(p, y - 2)
        p.well(110, y - 30, 372, y + 6, r=16, opacity=0.6)
    p.save("The gold shop at (320, 480): gold ribbon for the title at y 680, three rows at y 485,\n"
           "375 and 265 (pack icon at x 87, gold from x 112, price right-aligned at x 357 in a well,\n"
           "buy at x 500).")
    title("front/title_buy_gold.svg", "Gold shop", 40)
    texture("ui/buy_gold/title", "front/title_buy_gold.svg")
    lines("front/buy_gold_info.svg", ["Gold packs, paid through the store:"], 22)
    texture("ui/buy_gold/info", "front/buy_gold_info.svg")
    coins = []
    for dx, dy in [(-16, 10), (16, 10), (0, 12), (-8, -4), (10, -6), (0, -18)]:
        coins.append('<g transform="translate(%s %s)">%s</g>' % (f(40 + dx), f(36 + dy), icon_coin(14)))
    write("front/buy_gold_icon.svg", 80, 70, "\n".join(coins), coin_defs(), "gold pack icon")
    texture("ui/buy_gold/icon", "front/buy_gold_icon.svg")


def buy_item():
    p = Panel("buy_item", 40, 160, 600, 800)
    p.frame(paper=(52, 175, 588, 608))
    # the player's gold on a strip at the top
    p.out.append('<path d="%s" fill="#6e3d1c" opacity="0.5" stroke="%s" stroke-width="2"/>' % (rrect_path(p.sx(52), p.sy(790), 536, 50, 20), INK))
    p.ribbon(170, 470, 624, 684, "green")
    for y in (435, 325, 215):
        row_plate(p, y)
    p.save("The item shop at (320, 480): the player's gold on a strip at the top (y 755), green\n"
           "ribbon for the title at y 630, the item's words from (80, 590), rows for 1, 2 and 5 at\n"
           "y 435, 325 and 215 (buy at x 500).")
    title("front/title_buy_item.svg", "Item shop", 40)
    texture("ui/buy_item/title", "front/title_buy_item.svg")
    w = int(textpath.width("Your gold", 26) + 16)
    write("front/gold_text.svg", w, 40, textpath.label("Your gold", w / 2, 28, 26, fill="#fff3a0"), "", "your gold")
    texture("ui/buy_item/gold_text", "front/gold_text.svg")
    s = Sprite("ui_buy_item_item_info.txt", "ui/buy_item/item_info",
               "The item shop's words about the item, at (80, 590); the motion is the item's name.")
    for n, name, head, rows in ITEMS:
        rel = "front/item_info_%s.svg" % name
        size = 22
        w = int(max(textpath.width(r, size) for r in rows + [head]) + 16)
        body = [textpath.plain(head, 4, 26, 26, anchor="start")]
        body += [textpath.plain(r, 4, 58 + 28 * i, size, fill="#5a3a22", anchor="start") for i, r in enumerate(rows)]
        write(rel, w, 96, "\n".join(body), "", "item words: %s" % head)
        s.picture(name, rel)
        # the sprite's point is the words' top-left corner
        s.motion(name).frames(1, "%s at %d -48" % (name, w // 2))
    s.write()


def buy_life():
    p = Panel("buy_life", 40, 230, 600, 700)
    p.frame(paper=(52, 245, 588, 608))
    p.ribbon(170, 470, 624, 684, "red")
    for y in (431, 320):
        row_plate(p, y)
    p.save("The life shop at (320, 480): red ribbon for the title at y 630, the words from (80, 580),\n"
           "one life at y 430 and a full set at y 320 (buy at x 500).")
    title("front/title_buy_life.svg", "More lives", 40)
    texture("ui/buy_life/title", "front/title_buy_life.svg")
    lines("front/buy_life_info.svg", ["A life comes back every 10 minutes."], 22)
    texture("ui/buy_life/info", "front/buy_life_info.svg")
    write("front/life_1.svg", 90, 70, heart(40, 36, 1.6) + textpath.label("1", 62, 62, 26, fill="#fff6c8", shadow=False),
          heart_defs(), "one life")
    texture("ui/buy_life/life_1", "front/life_1.svg")
    hearts = [heart(24 + 26 * k, 40 - (8 if k == 2 else 0), 0.9, gid="heart") for k in range(5)]
    write("front/life_full.svg", 150, 70, "\n".join(hearts) + textpath.label("FULL", 75, 66, 18, fill="#fff6c8", shadow=False),
          heart_defs(), "a full set of lives")
    texture("ui/buy_life/life_full", "front/life_full.svg")


def buy_swap():
    p = Panel("buy_swap", 80, 270, 560, 670)
    p.frame(paper=(92, 285, 548, 580))
    p.ribbon(150, 490, 596, 656, "gold")
    row_plate(p, 345, x0=100, x1=540)
    p.save("The swap and time shop at (320, 480): gold ribbon for the title (centred at y 625), the\n"
           "words under it from y 555, the offer at y 345 (icon at x 130, price from x 250, buy at\n"
           "x 470).")
    for kind, head, words in [("swap", "Out of moves!", "Five more moves to finish it?"),
                              ("time", "Out of time!", "Thirty more seconds to finish it?")]:
        title("front/%s_title.svg" % kind, head, 38)
        texture("ui/buy_swap/%s_title" % kind, "front/%s_title.svg" % kind)
        lines("front/%s_text.svg" % kind, [words], 24, anchor="middle")
        texture("ui/buy_swap/%s_text" % kind, "front/%s_text.svg" % kind)
    write("front/swap_icon.svg", 90, 80, '<circle cx="45" cy="40" r="34" fill="#4cae3f" stroke="%s" stroke-width="4"/>' % INK
          + textpath.label("+5", 45, 54, 36, fill="#fff3a0", shadow=False), "", "five more moves")
    texture("ui/buy_swap/swap_icon", "front/swap_icon.svg")
    write("front/time_icon.svg", 90, 80, '<circle cx="45" cy="40" r="34" fill="%s" stroke="%s" stroke-width="4"/>' % (CREAM, INK)
          + '<path d="M45,14 V40 L62,50" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK
          + textpath.label("+30", 45, 72, 22, fill="#fff3a0", shadow=False), "", "thirty more seconds")
    texture("ui/buy_swap/time_icon", "front/time_icon.svg")


def aiming():
    # the item board under the chosen item, at (320, 120), and the overlay over the board
    defs = "\n".join([lin("wood", [(0, "#dba36a"), (1, "#7a4a25")], 0, 0, 0, 1), blur("soft", 3)])
    body = ['<path d="%s" fill="#1a0c04" opacity="0.4" filter="url(#soft)" transform="translate(2 3)"/>' % rrect_path(6, 6, 340, 108, 30),
            '<path d="%s" fill="url(#wood)" stroke="%s" stroke-width="4"/>' % (rrect_path(6, 6, 340, 108, 30), INK),
            '<circle cx="180" cy="60" r="46" fill="#3a2416" opacity="0.45" stroke="%s" stroke-width="2.5"/>' % INK,
            textpath.label("Tap where", 64, 58, 20, fill="#fff6e0", shadow=False),
            textpath.label("to use it", 64, 84, 20, fill="#fff6e0", shadow=False),
            textpath.label("or close", 296, 72, 18, fill="#fff6e0", shadow=False)]
    write("front/skill_board.svg", 360, 128, "\n".join(body), defs, "item board of the aiming overlay")
    texture("ui/game/skill_board", "front/skill_board.svg")
    write("front/skill_edge.svg", 8, 40, '<rect width="8" height="40" fill="url(#g)"/>',
          lin("g", [(0, "#ffe08a", 0.85), (1, "#ffe08a", 0)], 0, 0, 0, 1), "aiming overlay: glowing edge")
    s = Sprite("ui_game_skill_BG.txt", "ui/game/skill_BG",
               "The aiming overlay of an in-game item, placed at (0, 0): the board stays visible under a\n"
               "light veil, its edge glows while the game waits for the player to aim.")
    s.picture("veil", "front/teach_veil.svg").picture("edge", "front/skill_edge.svg")
    s.motion("s1")
    for a0, a1 in ((30, 70), (70, 30)):
        s.frames(20, "veil at 320 480 scale 80 120 alpha 30",
                 "edge at 320 810 scale 80 1 alpha %d..%d" % (a0, a1),
                 "edge at 320 240 scale 80 1 rotate 180 alpha %d..%d" % (a0, a1))
    s.write()


def main():
    item_pictures()
    marks()
    coin_icon()
    buy_gold()
    buy_item()
    buy_life()
    buy_swap()
    aiming()
