"""Mock screens of the front end, composed from the SVG art and the sprite sources at the
places the screens draw them (for checking the look only; the game draws them itself).

Usage (Debian's Python, with gir1.2-rsvg-2.0 and python3-pil):
    /usr/bin/python3 mockfront.py OUT_DIR
writes one PNG per screen into OUT_DIR."""

import io
import os
import shlex
import sys

import gi
gi.require_version("Rsvg", "2.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Rsvg, GdkPixbuf  # noqa: E402
from PIL import Image  # noqa: E402

import textpath  # noqa: E402
from svg import ART  # noqa: E402

SPRITES = os.path.join(os.path.dirname(ART), "sprites")
_cache = {}


def render_svg_text(text, w=None, h=None):
    h_ = Rsvg.Handle.new_from_data(text.encode())
    pb = h_.get_pixbuf()
    if w:
        pb = pb.scale_simple(w, h, GdkPixbuf.InterpType.BILINEAR)
    ok, buf = pb.save_to_bufferv("png", [], [])
    return Image.open(io.BytesIO(buf)).convert("RGBA")


def svg(rel, w=None, h=None):
    key = (rel, w, h)
    if key not in _cache:
        with open(os.path.join(ART, rel)) as fh:
            _cache[key] = render_svg_text(fh.read(), w, h)
    return _cache[key]


def text_pic(size, words):
    key = ("text", size, words)
    if key not in _cache:
        _, _, box = textpath.outline(words, size)
        w, h = int(box[2] - box[0] + size * 0.6), int(size * 1.5)
        body = textpath.label(words, w / 2, size * 1.1, size, fill="#ffffff", shadow=False)
        _cache[key] = render_svg_text('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (w, h, body))
    return _cache[key]


class Screen:
    def __init__(self, w=640, h=960, colour=(0, 0, 0, 255)):
        self.im = Image.new("RGBA", (w, h), colour)
        self.h = h

    def put(self, pic, x, y, anchor=5, alpha=1.0, scale=(1.0, 1.0)):
        """Draws at game coordinates (y up) with the game's anchor codes."""
        if scale != (1.0, 1.0):
            pic = pic.resize((max(1, int(pic.width * scale[0])), max(1, int(pic.height * scale[1]))))
        w, h = pic.size
        dx = {0: 0, 1: -w, 2: -w, 3: 0, 4: -(w >> 1), 5: -(w >> 1), 6: -(w >> 1), 7: 0, 8: -w}[anchor]
        dy = {0: 0, 1: 0, 2: -h, 3: -h, 4: 0, 5: -(h >> 1), 6: -h, 7: -(h >> 1), 8: -(h >> 1)}[anchor]
        left, bottom = x + dx, y + dy
        if alpha < 1:
            pic = pic.copy()
            a = pic.getchannel("A").point(lambda v: int(v * alpha))
            pic.putalpha(a)
        self.im.alpha_composite(pic, (int(left), int(self.h - bottom - h))) if 0 <= left and self.h - bottom - h >= 0 and left + w <= self.im.width and self.h - bottom <= self.h else self._clip(pic, int(left), int(self.h - bottom - h))

    def _clip(self, pic, x, y):
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        layer.paste(pic, (x, y))
        self.im.alpha_composite(layer)

    def veil(self, alpha):
        self.im.alpha_composite(Image.new("RGBA", self.im.size, (0, 0, 0, alpha)))

    def save(self, path):
        self.im.save(path)


def sprite(source):
    """Pictures and motions of a sprite source: {motion: [(count, [show words])]}."""
    pics, motions, cur = {}, {}, None
    for raw in open(os.path.join(SPRITES, source)):
        line = raw.split("#", 1)[0].strip() if not raw.strip().startswith("picture") else raw.strip()
        if not line or line.startswith("#"):
            continue
        w = shlex.split(line)
        if w[0] == "picture":
            if w[2] == "text":
                pics[w[1]] = ("text", int(w[3]), w[4])
            else:
                nums = [int(v) for v in w[3:5]] if len(w) >= 5 and w[3].isdigit() else [None, None]
                pics[w[1]] = ("svg", w[2], nums[0], nums[1])
        elif w[0] == "motion":
            cur = motions.setdefault(w[1], [])
        elif w[0] == "frames":
            cur.append((int(w[1]), []))
        elif w[0] == "show":
            cur[-1][1].append(w[1:])
    return pics, motions


def value(word, i, n):
    if ".." in word:
        a, b = (float(v) for v in word.split(".."))
        return a + (b - a) * (i / (n - 1) if n > 1 else 0)
    return float(word)


def draw_sprite(scr, source, motion, x, y, frame=-1):
    pics, motions = sprite(source)
    blocks = motions[motion]
    total = sum(c for c, _ in blocks)
    frame = total - 1 if frame < 0 else frame % total
    for count, shows in blocks:
        if frame < count:
            break
        frame -= count
    for s in shows:
        name, opts = s[0], s[1:]
        px = py = 0.0
        sx = sy = 1.0
        alpha = 100.0
        rot = 0.0
        k = 0
        while k < len(opts):
            o = opts[k]
            if o == "at":
                px, py = value(opts[k + 1], frame, count), value(opts[k + 2], frame, count)
                k += 3
            elif o == "scale":
                sx = sy = value(opts[k + 1], frame, count)
                k += 2
                if k < len(opts) and opts[k][0].isdigit():
                    sy = value(opts[k], frame, count)
                    k += 1
            elif o == "alpha":
                alpha = value(opts[k + 1], frame, count)
                k += 2
            elif o == "tint":
                k += 4
            elif o == "rotate":
                rot = value(opts[k + 1], frame, count)
                k += 2
            elif o == "blend":
                k += 2
            else:
                k += 1
        p = pics[name]
        pic = text_pic(p[1], p[2]) if p[0] == "text" else svg(p[1], p[2], p[3])
        if alpha <= 0 or sx <= 0.01 or sy <= 0.01:
            continue
        if rot:
            pic = pic.resize((max(1, int(pic.width * sx)), max(1, int(pic.height * sy)))).rotate(-rot, expand=True)
            sx = sy = 1.0
        scr.put(pic, x + px, y + py, 5, alpha=min(alpha, 100) / 100, scale=(sx, sy))


def digits(scr, folder_height, text, x, y, align, spacing, tint=None):
    h = folder_height
    w = round(40 * h / 56)
    names = {"/": "slash", ":": "colon", "$": "dollar", "x": "times", ".": "dot"}
    adv = w + spacing
    total = len(text) * adv
    for i, ch in enumerate(text):
        p = x + i * adv
        if align == 1:
            p -= total
        elif align == 4:
            p -= int(total / 2)
        name = "digit_%s" % ch if ch.isdigit() else names.get(ch)
        if not name:
            continue
        pic = svg("digits/%s.svg" % name, w, h) if ch.isdigit() else svg("digits/%s.svg" % name)
        if not ch.isdigit():
            pic = pic.resize((max(1, int(pic.width * h / 56)), h))
            if pic.width < w:
                pad = Image.new("RGBA", (w, h), (0, 0, 0, 0))
                pad.alpha_composite(pic, ((w - pic.width) // 2, 0))
                pic = pad
        if tint:
            r, g, b = tint
            px = pic.load()
            pic = pic.copy()
            px = pic.load()
            for yy in range(pic.height):
                for xx in range(pic.width):
                    R, G, B, A = px[xx, yy]
                    px[xx, yy] = (R * r // 255, G * g // 255, B * b // 255, A)
        scr.put(pic, p, y, 0)


def tex(rel):
    for line in open(os.path.join(SPRITES, "textures.txt")):
        w = line.split()
        if len(w) >= 3 and w[0] == "texture" and w[1] == rel:
            return svg(w[2], int(w[3]), int(w[4])) if len(w) == 5 else svg(w[2])
    raise KeyError(rel)


def B(scr, name, x, y, motion="up"):
    draw_sprite(scr, "ui_button_%s.txt" % name, motion, x, y, 0)


def screens(out):
    os.makedirs(out, exist_ok=True)
    # cover
    s = Screen()
    s.put(tex("ui/cover/bg"), 0, 0, 0)
    s.put(tex("ui/cover/title"), 320, 595, 4)
    B(s, "main_play", 320, 145)
    s.save(os.path.join(out, "cover.png"))
    # logo frames
    for motion, frame in [("s1", 20), ("s1", -1), ("s3", 15), ("s4", 5)]:
        s = Screen()
        draw_sprite(s, "ui_logo.txt", motion, 320, 480, frame)
        s.save(os.path.join(out, "logo_%s_%d.png" % (motion, frame)))
    # world map, offset y = 0 (first city at mid-screen would clamp to 0) and -500
    cities = [(170, 200), (460, 420), (190, 640), (450, 860), (200, 1080), (430, 1300)]
    for oy, unlocked in [(0, 1), (-500, 4)]:
        s = Screen()
        draw_sprite(s, "ui_world_map_map.txt", "s1", 0, oy)
        for k, (cx, cy) in enumerate(cities):
            if k >= unlocked:
                draw_sprite(s, "ui_chip_dummy" if False else "chip_%d.txt" % (3101 + k), "lock", cx, cy + oy, 0)
        if unlocked < 6:
            draw_sprite(s, "ui_world_map_could.txt", "s1", 320, cities[unlocked][1] + oy, 0)
        for k, (cx, cy) in enumerate(cities[:unlocked]):
            draw_sprite(s, "chip_%d.txt" % (3101 + k), "unlock", cx, cy + oy, 0)
            s.put(tex("ui/world_map/star"), cx - 40, cy + oy + 100, 1)
            digits(s, 26, "%d/%d" % (12 if k else 7, 45 if k == 0 else 9), cx - 35, cy + oy + 105, 0, -4)
            if k == unlocked - 1:
                s.put(tex("ui/world_map/new"), cx + 50, cy + oy - 20, 5)
        s.put(tex("ui/world_map/time_bar"), 90, 823, 4)
        digits(s, 36, "07:05", 85, 833, 4, -8)
        draw_sprite(s, "ui_world_map_gold_bar.txt", "s1", 402, 860, 0)
        digits(s, 30, "12345", 597, 885, 1, -6, tint=(255, 235, 153))
        draw_sprite(s, "ui_world_map_heart_bar.txt", "3", 8, 860, 0)
        B(s, "option", 55, 55)
        B(s, "shop", 585, 55)
        B(s, "top", 585, 150)
        s.save(os.path.join(out, "map_%d.png" % -oy))
    # stage select over the map
    base = Image.open(os.path.join(out, "map_0.png"))

    def over_map():
        sc = Screen()
        sc.im = base.copy()
        sc.veil(128)
        return sc
    s = over_map()
    draw_sprite(s, "ui_stage_select_panel.txt", "s1", 320, 480)
    s.put(tex("ui/stage_select/title"), 320, 740, 4)
    B(s, "close", 565, 776)
    for i in range(12):
        x, y = (i % 4) * 130 + 120, 640 - (i // 4) * 140
        locked = i >= 6
        draw_sprite(s, "ui_stage_select_stage_button.txt", "lock" if locked else "unlock", x, y)
        digits(s, 36, str(i + 1 + (8 if i in (2, 9) else 0)), x - 5, y - 14, 4, -10)
        if not locked:
            draw_sprite(s, "ui_stage_select_star.txt", str(min(3, (i * 7) % 4)) if i < 5 else "0", x, y - 30)
            if i == 5:
                s.put(tex("ui/stage_select/new"), x + 30, y - 25, 5)
    B(s, "right", 500, 215)
    s.save(os.path.join(out, "stage_select.png"))
    # stage info
    s = over_map()
    draw_sprite(s, "ui_stage_info_panel.txt", "s1", 320, 480)
    B(s, "close", 565, 776)
    B(s, "play", 320, 225)
    t = tex("ui/stage_info/title")
    b = 320 + t.width // 4
    s.put(t, b - 5, 745, 1)
    digits(s, 36, "12", b + 5, 746, 0, -12)
    for a, (m, n) in enumerate([("red", "25"), ("blue", "25")]):
        draw_sprite(s, "ui_stage_info_mission.txt", m, a * 100 + 80, 520)
        digits(s, 30, n, a * 100 + 135, 530, 0, -4)
    draw_sprite(s, "ui_stage_info_mission_info.txt", "jewel", 430, 530)
    draw_sprite(s, "ui_stage_info_star.txt", "2", 320, 678)
    for i in range(5):
        x = 105 + 108 * i
        draw_sprite(s, "item_%d.txt" % (100 + i), "s1", x, 405)
        draw_sprite(s, "ui_stage_info_item_mark.txt", ["ok", "buy", "3", "9", "buy"][i], x + 30, 405 - 35)
        s.put(tex("ui/stage_info/gold"), x - 15, 320, 1)
        digits(s, 36, str([300, 550, 1200, 750, 900][i]), x - 25, 320, 0, -8)
    s.save(os.path.join(out, "stage_info.png"))
    # pause, win, lose, option, dialog over a dark game stand-in
    def over_game():
        sc = Screen(colour=(120, 90, 60, 255))
        sc.veil(128)
        return sc
    s = over_game()
    draw_sprite(s, "ui_pause_panel.txt", "s1", 320, 480)
    for n, x, y in [("close", 542, 727), ("back_map", 193, 370), ("retry", 447, 370)]:
        B(s, n, x, y)
    draw_sprite(s, "ui_button_music.txt", "yes", 327, 605)
    draw_sprite(s, "ui_button_sound.txt", "no", 327, 490)
    s.put(tex("ui/pause/title"), 320, 695, 4)
    s.save(os.path.join(out, "pause.png"))
    for last in (False, True):
        s = over_game()
        draw_sprite(s, "ui_win_panel.txt", "s1", 320, 480)
        for n, x, y in [("back_map", 191, 262), ("close", 539, 726)]:
            B(s, n, x, y)
        B(s, "new_city" if last else "next_stage", 449, 262)
        t = tex("ui/win/title")
        b = 320 + t.width // 2
        s.put(t, b - 5, 695, 1)
        digits(s, 36, "7", b + 5, 696, 0, -12)
        s.put(tex("ui/win/text"), 320, 525, 6)
        draw_sprite(s, "ui_win_star.txt", "3" if last else "2", 319, 613, -1)
        digits(s, 30, "12840", 130, 365, 0, -6, tint=(255, 246, 0))
        digits(s, 30, "100", 380, 365, 0, -6, tint=(255, 246, 0))
        s.put(tex("ui/win/life"), 519, 416, 5)
        if last:
            s.put(tex("ui/win/new_city_text"), 320, 340, 6)
        s.save(os.path.join(out, "win%s.png" % ("_last" if last else "")))
    s = over_game()
    draw_sprite(s, "ui_over_panel.txt", "s1", 320, 480)
    digits(s, 36, "12", 320, 696, 4, -12)
    s.put(tex("ui/over/title"), 320, 695, 4)
    for n, x, y in [("retry", 452, 258), ("back_map", 187, 258), ("close", 537, 727)]:
        B(s, n, x, y)
    s.put(tex("ui/over/text"), 105, 445, 3)
    s.save(os.path.join(out, "over.png"))
    s = over_map()
    draw_sprite(s, "ui_option_panel.txt", "s1", 320, 480)
    B(s, "close", 542, 638)
    draw_sprite(s, "ui_button_music.txt", "yes", 327, 518)
    draw_sprite(s, "ui_button_sound.txt", "yes", 327, 403)
    s.put(tex("ui/option/title"), 320, 595, 4)
    s.save(os.path.join(out, "option.png"))
    s = over_map()
    draw_sprite(s, "ui_dialog_panel.txt", "s1", 320, 480)
    s.put(tex("ui/dialog/title"), 320, 605, 4)
    s.put(tex("ui/dialog/text"), 80, 555, 3)
    for n, x, y in [("close", 560, 635), ("ok", 160, 340), ("no", 478, 340)]:
        B(s, n, x, y)
    s.save(os.path.join(out, "dialog.png"))
    # shops over the map
    s = over_map()
    draw_sprite(s, "ui_buy_gold_panel.txt", "s1", 320, 480)
    s.put(tex("ui/buy_gold/title"), 320, 680, 4)
    s.put(tex("ui/buy_gold/info"), 80, 640, 3)
    for (y, gold, gx, price, px) in [(485, "10000", 117, "$0.99", 357), (375, "120000", 112, "$9.99", 357), (265, "280000", 112, "$19.99", 362)]:
        s.put(tex("ui/buy_gold/icon"), 87, y, 5)
        digits(s, 30, gold, gx, y - 23, 0, -4 if gold == "10000" else -5, tint=(255, 235, 153))
        digits(s, 30, price, px, y - 23, 1, -6, tint=(255, 235, 153))
        B(s, "buy", 500, y + 1)
    B(s, "close", 559, 713)
    s.save(os.path.join(out, "buy_gold.png"))
    s = over_map()
    draw_sprite(s, "ui_buy_item_panel.txt", "s1", 320, 480)
    s.put(tex("ui/buy_item/title"), 320, 630, 4)
    draw_sprite(s, "ui_buy_item_item_info.txt", "hammer", 80, 590)
    s.put(tex("ui/buy_item/gold_text"), 50, 755, 0)
    s.put(tex("ui/buy_item/gold_icon"), 450, 750, 4)
    digits(s, 30, "2450", 580, 755, 1, -4, tint=(255, 235, 153))
    for y, q, p in [(435, "x1", "300"), (325, "x2", "550"), (215, "x5", "1200")]:
        draw_sprite(s, "item_105.txt", "s1", 105, y)
        digits(s, 30, q, 155, y - 25, 0, -4, tint=(255, 235, 153))
        s.put(tex("ui/buy_item/gold_icon"), 275, y - 30, 1)
        digits(s, 30, p, 275, y - 25, 0, -4, tint=(255, 235, 153))
        B(s, "buy", 500, y)
    B(s, "close", 559, 660)
    s.save(os.path.join(out, "buy_item.png"))
    s = over_map()
    draw_sprite(s, "ui_buy_life_panel.txt", "s1", 320, 480)
    s.put(tex("ui/buy_life/title"), 320, 630, 4)
    s.put(tex("ui/buy_life/info"), 80, 580, 3)
    s.put(tex("ui/buy_life/life_1"), 110, 430, 5)
    s.put(tex("ui/buy_item/gold_icon"), 280, 400, 1)
    digits(s, 30, "1500", 280, 405, 0, -4, tint=(255, 235, 153))
    s.put(tex("ui/buy_life/life_full"), 110, 320, 5)
    s.put(tex("ui/buy_item/gold_icon"), 280, 290, 1)
    digits(s, 30, "4000", 280, 295, 0, -4, tint=(255, 235, 153))
    B(s, "buy", 500, 431)
    B(s, "buy", 500, 320)
    B(s, "close", 559, 658)
    s.save(os.path.join(out, "buy_life.png"))
    for kind in ("swap", "time"):
        s = over_game()
        draw_sprite(s, "ui_buy_swap_panel.txt", "s1", 320, 480)
        s.put(tex("ui/buy_swap/%s_title" % kind), 320, 625, 5)
        s.put(tex("ui/buy_swap/%s_text" % kind), 320, 555, 6)
        s.put(tex("ui/buy_swap/%s_icon" % kind), 130, 345, 5)
        s.put(tex("ui/buy_item/gold_icon"), 250, 315, 1)
        digits(s, 30, "600", 250, 320, 0, -4, tint=(255, 235, 153))
        B(s, "close", 530, 632)
        B(s, "buy", 470, 347)
        s.save(os.path.join(out, "buy_%s.png" % kind))
    s = Screen()
    s.im = Image.open(os.path.join(ART, "..", "..", "docs", "images", "stage-114-obstacles.png")).convert("RGBA")
    draw_sprite(s, "ui_game_skill_BG.txt", "s1", 0, 0, 10)
    B(s, "close2", 640, 960)
    s.put(tex("ui/game/skill_board"), 320, 120, 5)
    draw_sprite(s, "item_107.txt", "s1", 320, 120)
    s.save(os.path.join(out, "show_item.png"))
    # leaderboard over the map
    s = over_map()
    for i in range(10):
        draw_sprite(s, "ui_top_list_board.txt", "s1", 320, 830 - 80 * i)
    draw_sprite(s, "ui_top_list_panel.txt", "s2", 0, 0)
    draw_sprite(s, "ui_button_top_star.txt", "no", 300, 826)
    draw_sprite(s, "ui_button_top_gold.txt", "no", 500, 826)
    draw_sprite(s, "ui_top_list_panel.txt", "s1", 0, 0)
    draw_sprite(s, "ui_button_top_score.txt", "yes", 100, 826)
    B(s, "close3", 329, 63)
    s.put(tex("ui/top_list/top_text"), 90, 765, 4)
    s.put(tex("ui/top_list/name_text"), 250, 765, 4)
    s.put(tex("ui/top_list/score_text"), 480, 765, 4)
    for i in range(14):
        y = 715 - 40 * i
        for words, x in [(str(i + 1), 90), ("player %d" % (i + 1), 240), (str(90000 - 1234 * i), 480)]:
            p = text_pic(15, words)
            s.put(p, x, y - 4, 4)
        draw_sprite(s, "ui_top_list_crown.txt", str(i + 1), 90, y) if i < 3 else None
    for words, x in [("27", 90), ("me", 240), ("12840", 470)]:
        s.put(text_pic(15, words), x, 160, 7)
    s.save(os.path.join(out, "top_score.png"))
    # tutorials: the middle and the end of every step
    for src in sorted(os.listdir(SPRITES)):
        if not src.startswith("ui_teach_"):
            continue
        _, motions = sprite(src)
        for m in motions:
            total = sum(c for c, _ in motions[m])
            for fr in (total // 3, total // 2 + 4, total - 1):
                sc = over_game()
                draw_sprite(sc, src, m, 0, 0, fr)
                B(sc, "skip", 570, 50)
                sc.save(os.path.join(out, "%s_%s_%d.png" % (src[:-4], m, fr)))


if __name__ == "__main__":
    screens(sys.argv[1] if len(sys.argv) > 1 else "/tmp/mockfront")
