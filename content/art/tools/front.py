"""Front-end pictures (start screens, world map, stage select and info, panels, buttons,
tutorials) and the sprite sources that show them.

Run with Debian's Python, which has matplotlib for the lettering:
    cd content/art/tools && /usr/bin/python3 front.py
It writes content/art/front/*.svg, content/sprites/ui_*.txt of the front end and the block of
content/sprites/textures.txt after its marker line."""

from svg import (INK, INK_W_SCREEN, CREAM, CREAM_DARK, GOLD_DARK, WOOD, write, lin, rad, blur, f,
                 star_points, rounded_poly, rrect_path)
import textpath
from spritefile import Sprite, write_textures

W4 = INK_W_SCREEN

# Button families: (light, base, dark).
FAMILY = {
    "green": ("#9be07a", "#4cae3f", "#23702a"),
    "wood": ("#e8b77c", "#b87a45", "#6e3d1c"),
    "orange": ("#ffc266", "#f5861f", "#b04d0a"),
    "red": ("#ff8a7a", "#e23b3b", "#a01d22"),
    "blue": ("#7cc4ff", "#2f86e0", "#164f9c"),
    "gold": ("#fff08a", "#f2b73c", "#a8701c"),
    "purple": ("#cf98f5", "#9150cf", "#56238a"),
    "grey": ("#d8d2c8", "#a49c90", "#6a645c"),
}

PAD = 8  # room around a plate for its shadow


def shadow_defs():
    return blur("soft", 2.5)


def plate(x, y, w, h, family, r=None, gid="pl"):
    """A raised rounded plate (button face) with a soft shadow, ink rim and top sheen."""
    light, base, dark = FAMILY[family]
    r = h / 2 if r is None else r
    defs = lin(gid, [(0, light), (0.55, base), (1, dark)], 0, 0, 0, 1)
    out = ['<path d="%s" fill="#2a160a" opacity="0.4" filter="url(#soft)" transform="translate(2 3)"/>'
           % rrect_path(x, y, w, h, r),
           '<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (rrect_path(x, y, w, h, r), gid, INK, W4),
           '<path d="%s" fill="#ffffff" opacity="0.28"/>' % rrect_path(x + 8, y + 5, w - 16, h * 0.36, min(r, h * 0.18)),
           '<path d="M%s,%s H%s" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.5"/>'
           % (f(x + r * 0.8), f(y + h - 6), f(x + w - r * 0.8), dark)]
    return "\n".join(out), defs


def round_plate(cx, cy, r, family, gid="pl"):
    light, base, dark = FAMILY[family]
    defs = rad(gid, [(0, light), (0.6, base), (1, dark)], 0.35, 0.3, 0.8)
    out = ['<circle cx="%s" cy="%s" r="%s" fill="#2a160a" opacity="0.4" filter="url(#soft)"/>' % (f(cx + 2), f(cy + 3), f(r)),
           '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (f(cx), f(cy), f(r), gid, INK, W4),
           '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (f(cx), f(cy), f(r - 6), dark),
           '<path d="M%s,%s A%s,%s 0 0,1 %s,%s" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.55"/>'
           % (f(cx - r * 0.62), f(cy - r * 0.2), f(r * 0.66), f(r * 0.66), f(cx - r * 0.1), f(cy - r * 0.66))]
    return "\n".join(out), defs


# ---------------------------------------------------------------- icons (drawn about 0,0)

def icon_cross(s=1.0):
    d = "M-12,-12 L12,12 M12,-12 L-12,12"
    return ('<path d="%s" transform="scale(%s)" stroke="%s" stroke-width="12" stroke-linecap="round"/>\n'
            '<path d="%s" transform="scale(%s)" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            % (d, f(s), INK, d, f(s), CREAM))


def icon_gear():
    teeth = []
    for k in range(8):
        teeth.append('<rect x="-5" y="-24" width="10" height="12" rx="2" transform="rotate(%d)" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (k * 45, CREAM, INK))
    return "\n".join(teeth + ['<circle r="16" fill="%s" stroke="%s" stroke-width="3"/>' % (CREAM, INK),
                              '<circle r="6" fill="#164f9c" stroke="%s" stroke-width="3"/>' % INK])


def icon_coin(r=15, gid="coin"):
    return ('<circle r="%s" fill="url(#%s)" stroke="%s" stroke-width="3"/>\n'
            '<circle r="%s" fill="none" stroke="%s" stroke-width="1.6" opacity="0.8"/>\n'
            '<path d="M-3,%s V%s M3,%s V%s" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            % (f(r), gid, INK, f(r * 0.68), GOLD_DARK, f(-r * 0.4), f(r * 0.4), f(-r * 0.4), f(r * 0.4), GOLD_DARK))


def coin_defs(gid="coin"):
    return lin(gid, [(0, "#fff3a0"), (0.5, "#ffc83a"), (1, "#d98a10")], 0, 0, 0.6, 1)


def icon_plus(s=1.0):
    d = "M-8,0 H8 M0,-8 V8"
    return ('<path d="%s" transform="scale(%s)" stroke="%s" stroke-width="9" stroke-linecap="round"/>\n'
            '<path d="%s" transform="scale(%s)" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            % (d, f(s), INK, d, f(s)))


def icon_trophy():
    return "\n".join([
        '<path d="M-16,-18 H16 V-6 C16,8 8,14 0,14 C-8,14 -16,8 -16,-6 Z" fill="url(#coin)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
        '<path d="M-16,-13 C-28,-13 -26,4 -12,4 M16,-13 C28,-13 26,4 12,4" fill="none" stroke="%s" stroke-width="3"/>' % INK,
        '<rect x="-4" y="13" width="8" height="8" fill="%s" stroke="%s" stroke-width="2.5"/>' % (GOLD_DARK, INK),
        '<rect x="-12" y="20" width="24" height="7" rx="2" fill="%s" stroke="%s" stroke-width="3"/>' % (WOOD, INK),
        '<path d="%s" fill="#fff6c8" stroke="%s" stroke-width="1.2"/>' % (rounded_poly(star_points(0, -4, 7, 3), 0.6), GOLD_DARK),
    ])


def heart_path(cx, cy, s):
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % (f(cx), f(cy + 12 * s),
               f(cx - 4 * s), f(cy + 8 * s), f(cx - 16 * s), f(cy + 2 * s), f(cx - 16 * s), f(cy - 5 * s),
               f(cx - 16 * s), f(cy - 13 * s), f(cx - 5 * s), f(cy - 16 * s), f(cx), f(cy - 8 * s),
               f(cx + 5 * s), f(cy - 16 * s), f(cx + 16 * s), f(cy - 13 * s), f(cx + 16 * s), f(cy - 5 * s),
               f(cx + 16 * s), f(cy + 2 * s), f(cx + 4 * s), f(cy + 8 * s), f(cx), f(cy + 12 * s)))


def heart(cx, cy, s, gid="heart", full=True):
    d = heart_path(cx, cy, s)
    if full:
        return ('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n'
                '<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" opacity="0.75"/>'
                % (d, gid, INK, f(3 * min(1, s * 1.5)), f(cx - 11 * s), f(cy - 5 * s), f(cx - 11 * s), f(cy - 10 * s),
                   f(cx - 7 * s), f(cy - 12 * s), f(cx - 4 * s), f(cy - 11 * s), f(2.5 * s)))
    return ('<path d="%s" fill="#7a5a44" stroke="%s" stroke-width="%s" stroke-linejoin="round" opacity="0.85"/>'
            % (d, INK, f(3 * min(1, s * 1.5))))


def heart_defs(gid="heart"):
    return lin(gid, [(0, "#ff8a8a"), (0.5, "#e8283c"), (1, "#a0101e")], 0, 0, 0.4, 1)


def icon_arrow(direction):
    d = "M-10,-16 L8,0 L-10,16" if direction == "right" else "M10,-16 L-8,0 L10,16"
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, INK, d, CREAM))


def icon_note():
    return "\n".join([
        '<path d="M-6,10 V-14 L14,-18 V6" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
        '<path d="M-6,10 V-14 L14,-18 V6" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % CREAM,
        '<ellipse cx="-11" cy="11" rx="7" ry="5.5" fill="%s" stroke="%s" stroke-width="3"/>' % (CREAM, INK),
        '<ellipse cx="9" cy="7" rx="7" ry="5.5" fill="%s" stroke="%s" stroke-width="3"/>' % (CREAM, INK)])


def icon_speaker():
    return "\n".join([
        '<path d="M-16,-6 H-8 L4,-16 V16 L-8,6 H-16 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (CREAM, INK),
        '<path d="M10,-8 C14,-4 14,4 10,8 M14,-14 C22,-6 22,6 14,14" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK,
        '<path d="M10,-8 C14,-4 14,4 10,8 M14,-14 C22,-6 22,6 14,14" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % CREAM])


def icon_map():
    return "\n".join([
        '<path d="M-18,-12 L-6,-16 L6,-12 L18,-16 V12 L6,16 L-6,12 L-18,16 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (CREAM, INK),
        '<path d="M-6,-16 V12 M6,-12 V16" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M-13,4 C-8,-2 -2,6 4,-2 S12,-6 14,-10" fill="none" stroke="#e23b3b" stroke-width="2.4" stroke-dasharray="3 3"/>'])


def icon_retry():
    return "\n".join([
        '<path d="M12,-8 A14,14 0 1,0 13,6" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % INK,
        '<path d="M12,-8 A14,14 0 1,0 13,6" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % CREAM,
        '<path d="M4,-12 L16,-14 L14,-2 Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (CREAM, INK)])


# ---------------------------------------------------------------- buttons

BUTTON_MOTIONS = """show: grows in; close: shrinks away; up: idle; down: held; press, release: the
squash of a tap."""


def button_sprite(name, art, w, h, poly, at=(0, 0), pulse=False, comment=""):
    """A push button: six motions, every one with the tap rectangle `poly` (L B R T)."""
    s = Sprite("ui_button_%s.txt" % name, "ui/button/%s" % name,
               comment + "\n" + BUTTON_MOTIONS)
    s.picture("face", art)
    p = "rect %d %d %d %d" % poly
    a = "at %d %d" % at
    s.motion("show").frames(6, "face %s scale 0.3..1.08 alpha 0..100" % a, polygons=[p])
    s.frames(2, "face %s scale 1.08..1" % a, polygons=[p])
    s.motion("close").frames(5, "face %s scale 1..0.3 alpha 100..0" % a, polygons=[p])
    if pulse:
        s.motion("up").frames(20, "face %s scale 1..1.05" % a, polygons=[p])
        s.frames(20, "face %s scale 1.05..1" % a, polygons=[p])
    else:
        s.motion("up").frames(1, "face %s" % a, polygons=[p])
    s.motion("down").frames(1, "face %s scale 0.92 tint 88 88 88" % a, polygons=[p])
    s.motion("press").frames(3, "face %s scale 1..0.92 tint 100..88 100..88 100..88" % a, polygons=[p])
    s.motion("release").frames(3, "face %s scale 0.92..1.05" % a, polygons=[p])
    s.frames(2, "face %s scale 1.05..1" % a, polygons=[p])
    s.write()


def word_button(name, word, w, h, family, icon=None, size=None, pulse=False, comment=""):
    W, H = w + 2 * PAD, h + 2 * PAD
    body, pdefs = plate(PAD, PAD, w, h, family)
    size = size or int(h * 0.46)
    parts = [body]
    cx = W / 2
    if icon:
        tw = textpath.width(word, size)
        gap = 44
        total = tw + gap
        ix = W / 2 - total / 2 + 18
        parts.append('<g transform="translate(%s %s)">\n%s\n</g>' % (f(ix), f(H / 2), icon))
        cx = ix + gap - 18 + tw / 2 + 4
    parts.append(textpath.label(word, cx, H / 2 + size * 0.36, size))
    defs = "\n".join([shadow_defs(), pdefs, coin_defs()])
    write("front/button_%s.svg" % name, W, H, "\n".join(parts), defs, "button: %s" % word)
    button_sprite(name, "front/button_%s.svg" % name, W, H, (-w // 2, -h // 2, w // 2, h // 2),
                  pulse=pulse, comment=comment)


def icon_button(name, r, family, icon, comment="", at=(0, 0), extra=""):
    S = 2 * (r + PAD)
    body, pdefs = round_plate(S / 2, S / 2, r, family)
    parts = [body, '<g transform="translate(%s %s)">\n%s\n</g>' % (f(S / 2), f(S / 2), icon)]
    if extra:
        parts.append(extra)
    defs = "\n".join([shadow_defs(), pdefs, coin_defs(), heart_defs()])
    write("front/button_%s.svg" % name, S, S, "\n".join(parts), defs, "button: %s" % name)
    q = int(r * 0.9)
    button_sprite(name, "front/button_%s.svg" % name, S, S,
                  (at[0] - q, at[1] - q, at[0] + q, at[1] + q), at=at, comment=comment)


def switch_toggle(name, word, icon, w=300, h=76):
    """The options' music and sound switches: a wooden plate with the word and a switch that
    reads ON (green knob to the right) or OFF (grey knob to the left)."""
    W, H = w + 2 * PAD, h + 2 * PAD
    for state in ("on", "off"):
        body, pdefs = plate(PAD, PAD, w, h, "wood", r=22)
        parts = [body,
                 '<g transform="translate(%s %s)">\n%s\n</g>' % (f(PAD + 40), f(H / 2), icon),
                 textpath.label(word, PAD + 68, H / 2 + 11, 30, anchor="start")]
        sx, sw, sh = PAD + w - 128, 112, 48
        sy = H / 2 - sh / 2
        track = "#5cb83c" if state == "on" else "#8a8276"
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3.5"/>' % (rrect_path(sx, sy, sw, sh, sh / 2), track, INK))
        parts.append('<path d="%s" fill="#000000" opacity="0.18"/>' % rrect_path(sx + 4, sy + 4, sw - 8, 10, 5))
        kx = sx + sw - sh / 2 if state == "on" else sx + sh / 2
        tx = sx + 38 if state == "on" else sx + sw - 36
        parts.append(textpath.label("ON" if state == "on" else "OFF", tx, H / 2 + 7, 19, shadow=False))
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="url(#knob)" stroke="%s" stroke-width="3.5"/>' % (f(kx), f(H / 2), f(sh / 2 - 3), INK))
        defs = "\n".join([shadow_defs(), pdefs, lin("knob", [(0, "#ffffff"), (1, CREAM_DARK)], 0, 0, 0, 1)])
        write("front/toggle_%s_%s.svg" % (name, state), W, H, "\n".join(parts), defs, "switch: %s %s" % (word, state))
    s = Sprite("ui_button_%s.txt" % name, "ui/button/%s" % name,
               "The %s switch of the pause and options panels (a toggle): \"yes\" on, \"no\" off." % word.lower())
    s.picture("on", "front/toggle_%s_on.svg" % name).picture("off", "front/toggle_%s_off.svg" % name)
    p = "rect %d %d %d %d" % (-w // 2, -h // 2, w // 2, h // 2)
    s.motion("yes").frames(1, "on", polygons=[p])
    s.motion("no").frames(1, "off", polygons=[p])
    s.write()


def buttons():
    word_button("main_play", "Play", 260, 100, "green", pulse=True,
                comment="The cover's play button, placed at (320, 145); it breathes while it waits.")
    word_button("play", "Play", 220, 80, "green",
                comment="The stage info panel's play button at (320, 225).")
    word_button("back_map", "Map", 200, 76, "wood", icon=icon_map(),
                comment="Back to the world map (pause, win and lose panels).")
    word_button("retry", "Retry", 200, 76, "orange", icon=icon_retry(),
                comment="Play the stage again (pause and lose panels).")
    word_button("next_stage", "Next", 200, 76, "green", icon=icon_arrow("right"),
                comment="The win panel's next stage button at (449, 262).")
    word_button("new_city", "New city", 210, 76, "blue",
                comment="The win panel's button after a city's last stage, at (449, 262).")
    word_button("ok", "OK", 180, 76, "green", comment="The dialog's yes (opens the gold shop).")
    word_button("no", "No", 180, 76, "red", comment="The dialog's no.")
    word_button("skip", "Skip", 120, 52, "wood", size=26,
                comment="Skips a tutorial; placed at (570, 50).")
    word_button("buy", "Buy", 140, 64, "green", comment="The shops' buy buttons.")
    word_button("close3", "Close", 200, 70, "wood", comment="Closes a leaderboard; placed at (329, 63).")
    icon_button("close", 30, "red", icon_cross(0.9), comment="Closes a panel (drawn on its top-right corner).")
    icon_button("close2", 32, "red", icon_cross(0.95), at=(-46, -46),
                comment="Closes the item aiming overlay; placed at the screen's top-right corner (640, 960),\nso it is drawn 46 units in from both edges.")
    icon_button("option", 38, "blue", icon_gear(), comment="The world map's options button at (55, 55).")
    icon_button("shop", 38, "gold", '<g transform="translate(-4 2)">%s</g>\n<g transform="translate(14 -14)">%s</g>'
                % (icon_coin(17), icon_plus(1.1)), comment="The world map's gold shop button at (585, 55).")
    icon_button("top", 38, "purple", icon_trophy(), comment="The world map's leaderboard button at (585, 150).")
    icon_button("left", 34, "wood", icon_arrow("left"), comment="The stage select's previous page arrow.")
    icon_button("right", 34, "wood", icon_arrow("right"), comment="The stage select's next page arrow.")
    switch_toggle("music", "Music", icon_note())
    switch_toggle("sound", "Sound", icon_speaker())


def main():
    import bars
    import panels
    import worldmap
    import teach
    import shop
    import top
    buttons()
    bars.main()
    panels.main()
    worldmap.main()
    teach.main()
    shop.main()
    top.main()
    write_textures()


if __name__ == "__main__":
    main()
