"""The world map's gold, life and time bars, the stars of the stage select, stage info and win
panels, the "new" badges, the stage buttons and the small pictures of the stage info panel."""


from svg import INK, CREAM, write, lin, f, rrect_path
import textpath
from front import plate, shadow_defs, coin_defs, icon_coin, heart, heart_defs, W4, PAD
from spritefile import Sprite, texture


def well(x, y, w, h, r=None):
    r = h / 2 if r is None else r
    return ('<path d="%s" fill="#3a2416" opacity="0.55"/>\n'
            '<path d="%s" fill="none" stroke="#000000" stroke-width="2" opacity="0.25"/>'
            % (rrect_path(x, y, w, h, r), rrect_path(x + 1, y + 2, w - 2, h - 2, r)))


def gold_bar():
    W, H = 230 + 2 * PAD, 56 + 2 * PAD
    body, pdefs = plate(PAD, PAD, 230, 56, "wood", r=24)
    out = [body, well(PAD + 44, PAD + 11, 170, 34)]
    write("front/gold_bar.svg", W, H, "\n".join(out), "\n".join([shadow_defs(), pdefs]), "world map: gold bar")
    write("front/coin.svg", 40, 40, '<g transform="translate(20 20)">\n%s\n</g>' % icon_coin(17),
          coin_defs(), "gold coin")
    s = Sprite("ui_world_map_gold_bar.txt", "ui/world_map/gold_bar",
               "The world map's gold bar, placed at (402, 860): the plate spans x 402 to 632, y 870 to\n"
               "926; the map writes the gold right-aligned at x 597 from y 885 in the well. The coin\n"
               "turns once every two seconds.")
    s.picture("bar", "front/gold_bar.svg").picture("coin", "front/coin.svg", 40, 40)
    s.motion("s1").frames(48, "bar at 115 38", "coin at 30 38")
    s.frames(6, "bar at 115 38", "coin at 30 38 scale 1..0.12 1")
    s.frames(6, "bar at 115 38", "coin at 30 38 scale 0.12..1 1")
    s.write()


def heart_bar():
    W, H = 260 + 2 * PAD, 56 + 2 * PAD
    body, pdefs = plate(PAD, PAD, 260, 56, "wood", r=24)
    write("front/heart_bar.svg", W, H, "\n".join([body, well(PAD + 10, PAD + 9, 240, 38)]),
          "\n".join([shadow_defs(), pdefs]), "world map: life bar")
    write("front/heart_full.svg", 44, 40, heart(22, 21, 1.2), heart_defs(), "life: full heart")
    write("front/heart_empty.svg", 44, 40, heart(22, 21, 1.2, full=False), "", "life: empty heart")
    s = Sprite("ui_world_map_heart_bar.txt", "ui/world_map/heart_bar",
               "The world map's life bar, placed at (8, 860): the plate spans x 8 to 268, y 870 to 926,\n"
               "five hearts, the motion named by the lives (\"0\" to \"5\") fills that many. The map\n"
               "also builds its life button from this sprite with the motions \"1\" to \"4\" as the\n"
               "button's states, so every motion carries the plate's tap rectangle.")
    s.picture("bar", "front/heart_bar.svg").picture("full", "front/heart_full.svg").picture("empty", "front/heart_empty.svg")
    poly = "rect 0 10 260 66"
    for n in range(6):
        shows = ["bar at 130 38"] + ["%s at %d 38" % ("full" if k < n else "empty", 34 + 48 * k) for k in range(5)]
        s.motion(str(n)).frames(1, *shows, polygons=[poly])
    s.write()


def time_bar():
    W, H = 148, 46
    out = ['<path d="%s" fill="url(#wood)" stroke="%s" stroke-width="3.5"/>' % (rrect_path(3, 3, W - 6, H - 6, 14), INK),
           well(34, 8, W - 42, H - 16, 12),
           '<circle cx="19" cy="23" r="12" fill="%s" stroke="%s" stroke-width="3"/>' % (CREAM, INK),
           '<path d="M19,15 V23 L25,26" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>' % INK]
    defs = lin("wood", [(0, "#e8b77c"), (1, "#8a552c")], 0, 0, 0, 1)
    write("front/time_bar.svg", W, H, "\n".join(out), defs, "world map: time to the next life")
    texture("ui/world_map/time_bar", "front/time_bar.svg")


def stars():
    # Small stars of a stage button: an arc over the number (the sprite is placed 30 below
    # the button's centre, so the arc stands 28 units above the centre).
    s = Sprite("ui_stage_select_star.txt", "ui/stage_select/star",
               "A stage button's best stars, placed 30 units below the button's centre: three small\n"
               "stars on an arc over the number; motion = stars earned (\"0\" to \"3\").")
    s.picture("on", "screen/star.svg", 24, 24).picture("off", "screen/star_empty.svg", 24, 24)
    spots = [(-26, 62), (0, 67), (26, 62)]
    for n in range(4):
        s.motion(str(n)).frames(1, *["%s at %d %d" % ("on" if k < n else "off", x, y) for k, (x, y) in enumerate(spots)])
    s.write()

    s = Sprite("ui_stage_info_star.txt", "ui/stage_info/star",
               "The stage info panel's best stars at (320, 678); motion = stars earned (\"0\" to \"3\").")
    s.picture("on", "screen/star.svg", 56, 56).picture("off", "screen/star_empty.svg", 56, 56)
    spots = [(-66, -4), (0, 6), (66, -4)]
    for n in range(4):
        s.motion(str(n)).frames(1, *["%s at %d %d" % ("on" if k < n else "off", x, y) for k, (x, y) in enumerate(spots)])
    s.write()

    s = Sprite("ui_win_star.txt", "ui/win/star",
               "The win panel's stars at (319, 613): the sockets, then the earned stars pop in one\n"
               "after another and stay (the hold lasts 30 s before the motion repeats).")
    s.picture("on", "screen/star.svg", 84, 84).picture("off", "screen/star_empty.svg", 84, 84)
    s.picture("glow", "effects/glow_dot.svg", 96, 96)
    spots = [(-96, -8), (0, 10), (96, -8)]
    sockets = ["off at %d %d" % p for p in spots]
    for n in range(4):
        s.motion(str(n))
        for k in range(n):
            done = ["on at %d %d" % spots[j] for j in range(k)]
            x, y = spots[k]
            s.frames(5, *(sockets + done + ["glow at %d %d scale 0.2..1.6 alpha 0..90 tint 100 90 40 blend add" % (x, y),
                                            "on at %d %d scale 0..1.25" % (x, y)]))
            s.frames(3, *(sockets + done + ["glow at %d %d scale 1.6..2 alpha 90..0 tint 100 90 40 blend add" % (x, y),
                                            "on at %d %d scale 1.25..1" % (x, y)]))
        s.frames(900, *(sockets + ["on at %d %d" % spots[j] for j in range(n)]))
    s.write()
    texture("ui/world_map/star", "screen/star.svg", 34, 34)


def new_badge(rel, w, h, size):
    d = ("M6,%s L%s,4 H%s L%s,%s L%s,%s H%s Z"
         % (f(h / 2), f(14), f(w - 14), f(w - 6), f(h / 2), f(w - 14), f(h - 4), f(14)))
    d = rrect_path(4, 4, w - 8, h - 8, (h - 8) / 2)
    out = ['<path d="%s" fill="url(#rib)" stroke="%s" stroke-width="3"/>' % (d, INK),
           '<path d="%s" fill="#ffffff" opacity="0.3"/>' % rrect_path(10, 7, w - 20, (h - 8) * 0.32, 3),
           textpath.label("NEW", w / 2, h / 2 + size * 0.36, size, fill="#fff6c8", shadow=False)]
    defs = lin("rib", [(0, "#ff7a5a"), (0.5, "#e0172f"), (1, "#9a0e1e")], 0, 0, 0, 1)
    write(rel, w, h, "\n".join(out), defs, "\"new\" badge")


def badges():
    new_badge("front/new_map.svg", 68, 34, 19)
    texture("ui/world_map/new", "front/new_map.svg")
    new_badge("front/new_stage.svg", 56, 28, 15)
    texture("ui/stage_select/new", "front/new_stage.svg")


def stage_buttons():
    for state in ("unlock", "lock"):
        W, H = 116, 124
        face = ("#fff3c4", "#f7c95a", "#c98a1c") if state == "unlock" else ("#e4ded4", "#b4aca0", "#7a746a")
        defs = "\n".join([shadow_defs(), lin("face", [(0, face[0]), (0.5, face[1]), (1, face[2])], 0, 0, 0.3, 1),
                          lin("rim", [(0, "#d9a66b"), (1, "#6e3d1c")] if state == "unlock" else [(0, "#b0aaa2"), (1, "#5a5650")], 0, 0, 0, 1)])
        out = ['<path d="%s" fill="#2a160a" opacity="0.4" filter="url(#soft)" transform="translate(2 4)"/>' % rrect_path(8, 8, 100, 106, 24),
               '<path d="%s" fill="url(#rim)" stroke="%s" stroke-width="%s"/>' % (rrect_path(8, 8, 100, 106, 24), INK, W4),
               '<path d="%s" fill="url(#face)" stroke="%s" stroke-width="2.5"/>' % (rrect_path(16, 16, 84, 90, 18), INK),
               '<path d="%s" fill="#ffffff" opacity="0.35"/>' % rrect_path(22, 20, 72, 22, 10)]
        write("front/stage_%s.svg" % state, W, H, "\n".join(out), defs, "stage button, %s" % state)
    s = Sprite("ui_stage_select_stage_button.txt", "ui/stage_select/stage_button",
               "A stage button of the stage select, centred on the button's point: \"unlock\" a golden\n"
               "tile (the panel writes the number in the middle and the stars above it), \"lock\" a\n"
               "grey tile with a padlock where the stars would be.")
    s.picture("open", "front/stage_unlock.svg").picture("shut", "front/stage_lock.svg")
    s.picture("padlock", "map/padlock.svg", 30, 33)
    poly = "rect -50 -53 50 53"
    s.motion("unlock").frames(1, "open", polygons=[poly])
    s.motion("lock").frames(1, "shut", "padlock at 0 38", polygons=[poly])
    s.write()


def stage_info_bits():
    write("front/coin_small.svg", 36, 28, '<g transform="translate(14 14)">\n%s\n</g>' % icon_coin(11), coin_defs(),
          "small coin before a price")
    texture("ui/stage_info/gold", "front/coin_small.svg")
    s = Sprite("ui_stage_info_dec_life.txt", "ui/stage_info/dec_life",
               "The life a stage costs, at (320, 280): \"null\" shows nothing; \"s1\" a heart that jumps up\n"
               "and fades with a \"-1\" (the stage starts when it ends).")
    s.picture("heart", "front/heart_full.svg", 66, 60).text("minus", 34, "-1")
    s.motion("null").frames(1)
    s.motion("s1").frames(6, "heart scale 0.4..1.3", "minus at 52 10 alpha 0..100")
    s.frames(4, "heart scale 1.3..1", "minus at 52 10..14")
    s.frames(14, "heart at 0 0..90 scale 1..0.7 alpha 100..0", "minus at 52 14..100 alpha 100..0")
    s.write()


def main():
    gold_bar()
    heart_bar()
    time_bar()
    stars()
    badges()
    stage_buttons()
    stage_info_bits()
