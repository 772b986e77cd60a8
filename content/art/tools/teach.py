"""The tutorial sprites (ui/teach/N): one per stage that opens a tutorial, each step a motion
("s1", "s2", ...) that plays a small scene on a card: the words of the step and a few cells of
a board where a hand shows the move and the pieces answer as in play. The sprite is placed at
(0, 0), so its coordinates are the screen's.

Scenes are written as tracks of key frames (frame, x, y, scale, alpha); `scene` cuts them
into the sprite's blocks, interpolating each track linearly between its keys."""

from svg import INK, CREAM, write, lin, f
import textpath
from spritefile import Sprite

CARD = (320, 500)          # centre of the card on screen
BOARD = (155, 352)         # left-bottom corner of the 5 x 3 cells shown
CELL = 66


def cell(r, c):
    return (BOARD[0] + CELL * c + CELL // 2, BOARD[1] + CELL * r + CELL // 2)


class Track:
    def __init__(self, pic, keys, extra="", spin=None):
        self.pic = pic
        self.keys = sorted(keys)
        self.extra = extra
        self.spin = spin  # (degrees at the first frame, at the last frame)

    def at(self, t):
        ks = self.keys
        if t <= ks[0][0]:
            return ks[0][1:]
        for a, b in zip(ks, ks[1:]):
            if a[0] <= t <= b[0]:
                u = 0 if b[0] == a[0] else (t - a[0]) / (b[0] - a[0])
                return tuple(a[i] + (b[i] - a[i]) * u for i in range(1, 5))
        return ks[-1][1:]


def still(pic, x, y, s=1, a=100, extra=""):
    return Track(pic, [(0, x, y, s, a)], extra)


def move(pic, *keys, extra=""):
    return Track(pic, list(keys), extra)


def rng(a, b, fmt=f):
    return fmt(a) if abs(a - b) < 1e-6 else "%s..%s" % (fmt(a), fmt(b))


def scene(sprite, motion, total, tracks):
    """Blocks between every pair of neighbouring key frames of any track."""
    cuts = sorted({0, total} | {k[0] for t in tracks for k in t.keys if 0 < k[0] < total})
    sprite.motion(motion)
    for t0, t1 in zip(cuts, cuts[1:]):
        n = t1 - t0
        shows = []
        for tr in tracks:
            x0, y0, s0, a0 = tr.at(t0)
            # the block's last frame is t1 - 1: values at t0 .. t1 - 1
            x1, y1, s1, a1 = tr.at(t1 - 1) if n > 1 else (x0, y0, s0, a0)
            if a0 <= 0 and a1 <= 0:
                continue
            line = "%s at %s %s" % (tr.pic, rng(round(x0), round(x1), str), rng(round(y0), round(y1), str))
            if not (abs(s0 - 1) < 1e-6 and abs(s1 - 1) < 1e-6):
                line += " scale " + rng(s0, s1)
            if not (a0 >= 100 and a1 >= 100):
                line += " alpha " + rng(round(a0), round(a1), str)
            if tr.spin:
                r0 = tr.spin[0] + (tr.spin[1] - tr.spin[0]) * t0 / (total - 1)
                r1 = tr.spin[0] + (tr.spin[1] - tr.spin[0]) * (t1 - 1) / (total - 1)
                line += " rotate " + rng(round(r0), round(r1), str)
            if tr.extra:
                line += " " + tr.extra
            shows.append(line)
        sprite.frames(n, *shows)


PAPER = "#fbf0d8"


def card():
    """The card is put together from three small pictures (a corner, a slice of the edge and a
    square of paper) so fifteen tutorials do not each rasterise a 580 x 420 picture."""
    defs = lin("wood", [(0, "#dba36a"), (1, "#8a552c")], 0, 0, 0, 1)
    # top-left corner, 48 x 48: the frame's outer radius 30, the paper's inner radius 18
    corner = ['<path d="M2,48 V32 A30,30 0 0,1 32,2 H48 V18 H34 A16,16 0 0,0 18,34 V48 Z" fill="url(#wood)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK,
              '<path d="M18,48 V34 A16,16 0 0,1 34,18 H48 V48 Z" fill="%s"/>' % PAPER,
              '<path d="M18,48 V34 A16,16 0 0,1 34,18 H48" fill="none" stroke="%s" stroke-width="3"/>' % INK,
              '<path d="M8,40 V32 A24,24 0 0,1 32,8 H48" fill="none" stroke="#ffe0b0" stroke-width="2.5" opacity="0.5"/>']
    write("front/teach_corner.svg", 48, 48, "\n".join(corner), defs, "tutorial card: corner")
    # the top edge's cross-section, 8 wide (stretched along the edge)
    edge = ['<rect x="-1" y="2" width="10" height="16" fill="url(#wood)"/>',
            '<path d="M-1,2 H9 M-1,18 H9" stroke="%s" stroke-width="%s"/>' % (INK, "4"),
            '<rect x="-1" y="19.5" width="10" height="29" fill="%s"/>' % PAPER,
            '<path d="M-1,8 H9" stroke="#ffe0b0" stroke-width="2.5" opacity="0.5"/>']
    write("front/teach_edge.svg", 8, 48, "\n".join(edge).replace('stroke-width="4"/>', 'stroke-width="3.5"/>'), defs, "tutorial card: edge")
    write("front/teach_paper.svg", 8, 8, '<rect width="8" height="8" fill="%s"/>' % PAPER, "", "tutorial card: paper")
    write("front/teach_veil.svg", 8, 8, '<rect width="8" height="8" fill="#000000"/>', "", "tutorial veil")
    w = int(textpath.width("Tap to go on", 18) + 10)
    write("front/teach_tap.svg", w, 26, textpath.plain("Tap to go on", w / 2, 20, 18, fill="#8a6a4a"), "", "tutorial: tap to go on")


def card_tracks():
    """The card (580 x 420 about CARD) as corner, edge and paper pieces."""
    cx, cy = CARD
    hw, hh = 290, 210
    out = [Track("paper", [(0, cx, cy, 1, 100)], "scale %s %s" % (f((2 * hw - 60) / 8), f((2 * hh - 60) / 8)))]
    for sx, sy, rot in [(-1, 1, 0), (1, 1, 90), (1, -1, 180), (-1, -1, 270)]:
        out.append(Track("corner", [(0, cx + sx * (hw - 24), cy + sy * (hh - 24), 1, 100)], "rotate %d" % rot))
    long_x, long_y = (2 * hw - 96) / 8, (2 * hh - 96) / 8
    out.append(Track("edge", [(0, cx, cy + hh - 24, 1, 100)], "scale %s 1" % f(long_x)))
    out.append(Track("edge", [(0, cx, cy - hh + 24, 1, 100)], "scale %s 1 rotate 180" % f(long_x)))
    out.append(Track("edge", [(0, cx + hw - 24, cy, 1, 100)], "scale %s 1 rotate 90" % f(long_y)))
    out.append(Track("edge", [(0, cx - hw + 24, cy, 1, 100)], "scale %s 1 rotate 270" % f(long_y)))
    out.append(still("tap", cx, cy - hh + 34))
    return out


def hand():
    # a pointing hand (the fingertip at the picture's centre)
    hand = ("M32,32 C30,26 30,18 32,12 C33,8 38,8 39,12 L40,28 C41,24 46,24 47,28 L48,31 C49,27 54,27 55,31 "
            "L56,34 C57,30 62,31 62,35 C63,46 62,56 56,62 H38 C34,58 28,50 24,44 C21,40 25,36 29,38 Z")
    write("front/teach_hand.svg", 64, 64,
          '<g transform="translate(-4 -3)"><path d="%s" fill="#ffe0c0" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
          '<path d="M34,14 V30" stroke="#ffffff" stroke-width="2" opacity="0.7" stroke-linecap="round"/></g>' % (hand, INK),
          "", "tutorial hand")
    write("front/teach_ring.svg", 80, 80, '<circle cx="40" cy="40" r="34" fill="none" stroke="#ffffff" stroke-width="6"/>', "", "tap ring")


def wrap(text, size, width):
    rows, cur = [], ""
    for word in text.split():
        trial = (cur + " " + word).strip()
        if cur and textpath.width(trial, size) > width:
            rows.append(cur)
            cur = word
        else:
            cur = trial
    return rows + [cur]


def words(name, title, line):
    """The step's words: a title and up to two lines under it (wrapped to the card)."""
    w, h = 540, 116
    rows = wrap(line, 21, 500)
    assert len(rows) <= 2, line
    body = [textpath.label(title, w / 2, 36, 30, fill="#fff3a0")]
    body += [textpath.plain(r, w / 2, 74 + 28 * i if len(rows) == 2 else 88, 21) for i, r in enumerate(rows)]
    write("front/teach_%s.svg" % name, w, h, "\n".join(body), "", "tutorial: %s" % title)


class Tutorial:
    PIECES = {}

    def __init__(self, sprite_id, stage, what):
        self.id = sprite_id
        self.s = Sprite("ui_teach_%s.txt" % sprite_id, "ui/teach/%s" % sprite_id,
                        "Tutorial of stage %d (%s), placed at (0, 0)." % (stage, what))
        self.s.picture("veil", "front/teach_veil.svg").picture("paper", "front/teach_paper.svg")
        self.s.picture("corner", "front/teach_corner.svg").picture("edge", "front/teach_edge.svg").picture("tap", "front/teach_tap.svg")
        self.s.picture("hand", "front/teach_hand.svg").picture("ring", "front/teach_ring.svg")
        self.s.picture("cell", "pieces/cell.svg").picture("cell2", "pieces/cell_alt.svg")
        self.s.picture("flash", "effects/hit_flash.svg").picture("burst", "effects/star_burst.svg")
        self.pics = set()
        self.steps = 0

    def pic(self, name, art, w=None, h=None):
        if name not in self.pics:
            self.pics.add(name)
            self.s.picture(name, art, w, h)
        return name

    def piece(self, kind):
        return self.pic(kind, "pieces/%s.svg" % kind)

    def text(self, name, size, words_):
        if name not in self.pics:
            self.pics.add(name)
            self.s.text(name, size, words_)
        return name

    def step(self, title, line, total, tracks, cells=True):
        self.steps += 1
        wname = "%s_s%d" % (self.id, self.steps)
        words(wname, title, line)
        self.pic("w%d" % self.steps, "front/teach_%s.svg" % wname)
        base = [Track("veil", [(0, 320, 480, 1, 60)], "scale 80 120")] + card_tracks()
        base.append(still("w%d" % self.steps, 320, 632))
        if cells:
            for r in range(3):
                for c in range(5):
                    base.append(still("cell" if (r + c) % 2 == 0 else "cell2", *cell(r, c)))
        scene(self.s, "s%d" % self.steps, total, base + tracks)

    def write(self):
        self.s.write()


# ---------------------------------------------------------------- scene pieces

def board(t, layout, skip=()):
    """Still jars of a layout (rows bottom to top, one letter a cell), except cells in skip."""
    names = {"r": "jar_red", "g": "jar_green", "b": "jar_blue", "y": "jar_yellow", "p": "jar_purple", "o": "jar_orange"}
    out = []
    for r, row in enumerate(layout):
        for c, ch in enumerate(row):
            if ch in names and (r, c) not in skip:
                out.append(still(t.piece(names[ch]), *cell(r, c)))
    return out


def swipe(t, frm, to, start, kind_a, kind_b, dur=10):
    """The hand drags the piece at frm onto to; the two pieces change places."""
    a, b = cell(*frm), cell(*to)
    hand = move("hand", (0, a[0] + 14, a[1] - 18, 1, 0), (start - 8, a[0] + 14, a[1] - 18, 1, 100),
                (start, a[0] + 14, a[1] - 22, 0.9, 100), (start + dur, b[0] + 14, b[1] - 22, 0.9, 100),
                (start + dur + 6, b[0] + 24, b[1] - 34, 1, 0))
    pa = move(t.piece(kind_a), (0, a[0], a[1], 1, 100), (start, a[0], a[1], 1, 100), (start + dur, b[0], b[1], 1, 100))
    pb = move(t.piece(kind_b), (0, b[0], b[1], 1, 100), (start, b[0], b[1], 1, 100), (start + dur, a[0], a[1], 1, 100))
    return [pa, pb], hand


def pop(t, kind, rc, at, until=None):
    """A piece that stands until `at`, then flashes away."""
    x, y = cell(*rc)
    return [move(t.piece(kind), (0, x, y, 1, 100), (at, x, y, 1, 100), (at + 6, x, y, 0.3, 0)),
            move("flash", (0, x, y, 0.5, 0), (at, x, y, 0.5, 0), (at + 3, x, y, 1.1, 100), (at + 8, x, y, 1.3, 0), extra="blend add")]


def appear(t, kind, rc, at, burst=False):
    x, y = cell(*rc)
    out = [move(t.piece(kind), (0, x, y, 0.2, 0), (at, x, y, 0.2, 0), (at + 5, x, y, 1.2, 100), (at + 9, x, y, 1, 100))]
    if burst:
        out.insert(0, move("burst", (0, x, y, 0.3, 0), (at, x, y, 0.3, 0), (at + 4, x, y, 1.3, 100), (at + 14, x, y, 1.8, 0), extra="blend add"))
    return out


def fall(t, kind, frm, to, at, dur=6):
    a, b = cell(*frm), cell(*to)
    return move(t.piece(kind), (0, a[0], a[1], 1, 100), (at, a[0], a[1], 1, 100), (at + dur, b[0], b[1], 1, 100))


def drop_in(t, kind, rc, at):
    x, y = cell(*rc)
    return move(t.piece(kind), (0, x, y + 50, 1, 0), (at, x, y + 50, 1, 0), (at + 6, x, y, 1, 100))


NAMES = {"r": "jar_red", "g": "jar_green", "b": "jar_blue", "y": "jar_yellow", "p": "jar_purple", "o": "jar_orange"}


def match_scene(t, layout, frm, to, line, result=None, result_at=None):
    """A swipe that makes a line: the line's pieces pop; optionally a special piece appears."""
    A = NAMES[layout[frm[0]][frm[1]]]
    B = NAMES[layout[to[0]][to[1]]]
    moved, hand = swipe(t, frm, to, 22, A, B)
    tracks = board(t, layout, skip=set(line) | {frm, to})
    tracks += [m for m in moved]
    # pieces of the line (the moved piece arrives at `to`)
    popat = 36
    popped = []
    for rc in line:
        if rc == to:
            x, y = cell(*to)
            popped.append(move(t.piece(A), (0, x, y, 1, 0), (popat - 1, x, y, 1, 0), (popat, x, y, 1, 100), (popat + 6, x, y, 0.3, 0)))
            popped.append(move("flash", (0, x, y, 0.5, 0), (popat, x, y, 0.5, 0), (popat + 3, x, y, 1.1, 100), (popat + 8, x, y, 1.3, 0), extra="blend add"))
        else:
            popped += pop(t, NAMES[layout[rc[0]][rc[1]]], rc, popat)
    # the moved piece: hide its travelling copy when it pops
    moved[0].keys.append((popat, cell(*to)[0], cell(*to)[1], 1, 0))
    moved[0].keys.sort()
    tracks += popped
    if result:
        tracks += appear(t, t.piece(result), result_at, popat + 8, burst=True)
    tracks.append(hand)
    return tracks


# ---------------------------------------------------------------- the tutorials

def t1001():
    t = Tutorial("1001", 100, "swipes, lines, striped and colourful jars, the goals")
    lay = ["bygpb", "rrgyp", "gbryg"]
    tracks = match_scene(t, lay, (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    t.step("Make a line of three", "Swipe a jar onto its neighbour to line up three of a kind.", 70, tracks)
    lay = ["bygpb", "rrgry", "gbryg"]
    tracks = match_scene(t, lay, (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2), (1, 3)], "rowbomb_red", (1, 2))
    t.step("Four make a striped jar", "Line up four: a striped jar that clears a whole row.", 75, tracks)
    lay = ["bygpb", "rrgrr", "gbryg"]
    tracks = match_scene(t, lay, (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2), (1, 3), (1, 4)], "colourful", (1, 2))
    t.step("Five make a colourful jar", "Line up five: it clears every jar of one colour.", 75, tracks)
    # the goals: a mission icon counting down, the moves beside it
    t.pic("goal", "screen/mission_red.svg", 56, 56)
    for n in (15, 14, 13, 12):
        t.text("n%d" % n, 34, str(n))
    for n in (20, 19):
        t.text("m%d" % n, 34, "%d moves" % n)
    tr = [still("goal", 230, 555)]
    tr += [move("n15", (0, 280, 555, 1, 100), (40, 280, 555, 1, 100), (41, 280, 555, 1, 0)),
           move("n14", (0, 280, 555, 1, 0), (40, 280, 555, 1, 0), (41, 280, 555, 1, 100), (44, 280, 555, 1, 0)),
           move("n13", (0, 280, 555, 1, 0), (44, 280, 555, 1, 0), (45, 280, 555, 1, 100), (48, 280, 555, 1, 0)),
           move("n12", (0, 280, 555, 1, 0), (48, 280, 555, 1, 0), (49, 280, 555, 1.2, 100), (54, 280, 555, 1, 100)),
           move("m20", (0, 430, 555, 1, 100), (20, 430, 555, 1, 100), (21, 430, 555, 1, 0)),
           move("m19", (0, 430, 555, 1, 0), (20, 430, 555, 1, 0), (21, 430, 555, 1.15, 100), (26, 430, 555, 1, 100))]
    for k, c in enumerate([(0, 1), (0, 2), (0, 3)]):
        x, y = cell(*c)
        tr.append(move(t.piece("jar_red"), (0, x, y, 1, 100), (22, x, y, 1, 100), (40 + 4 * k, 230, 555, 0.6, 100), (41 + 4 * k, 230, 555, 0.6, 0)))
    tr += board(t, ["b.g.y"])
    t.step("Reach the goals", "Collect what the goals ask before the moves run out.", 80,
           [Track("cell", [(0, 320, 520, 1, 0)])] + tr, cells=False)
    t.write()


def t1003():
    t = Tutorial("1003", 102, "the time limit")
    write("front/teach_clock.svg", 110, 110,
          '<circle cx="55" cy="55" r="48" fill="%s" stroke="%s" stroke-width="5"/>' % (CREAM, INK) +
          "".join('<path d="M55,12 V20" transform="rotate(%d 55 55)" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (k * 30, INK) for k in range(12)),
          "", "tutorial: clock face")
    write("front/teach_clock_hand.svg", 110, 110, '<path d="M55,55 V18" stroke="#e0172f" stroke-width="6" stroke-linecap="round"/><circle cx="55" cy="55" r="6" fill="%s"/>' % INK, "", "clock hand")
    t.pic("clock", "front/teach_clock.svg")
    t.pic("clockhand", "front/teach_clock_hand.svg")
    t.text("plus", 30, "+60")
    lay = ["bygpb", "rrgyp", "gbryg"]
    tracks = match_scene(t, lay, (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    tracks.append(move("plus", (0, 221, 437, 1, 0), (36, 221, 437, 1, 0), (40, 221, 450, 1, 100), (60, 221, 500, 1, 0)))
    tracks += [still("clock", 548, 470, 0.7), Track("clockhand", [(0, 548, 470, 0.7, 100)], spin=(0, 355))]
    t.step("Beat the clock", "Reach the score before the time runs out.", 72, tracks)
    t.write()


def t1007():
    t = Tutorial("1007", 106, "grass")
    grass = [(0, 1), (0, 2)]
    tracks = match_scene(t, ["bygpb", "rrgyp", ".byy."], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    for rc in grass:
        tracks += pop(t, "grass_1", rc, 40)
    t.step("Clear the grass", "A match next to grass clears it.", 72, tracks)
    tr = []
    x, y = cell(1, 2)
    for k, (lv, at) in enumerate([("grass_3", 20), ("grass_2", 40), ("grass_1", 60)]):
        start = 0 if k == 0 else at - 20
        tr.append(move(t.piece(lv), (0, x, y, 1, 100 if k == 0 else 0), (start, x, y, 1, 100), (at, x, y, 1, 100), (at + 1, x, y, 1, 0)))
        tr += [move("flash", (0, x, y, 0.5, 0), (at, x, y, 0.5, 0), (at + 3, x, y, 1.2, 90), (at + 8, x, y, 1.4, 0), extra="blend add")]
        tr += pop(t, "jar_blue", (1, 1), at - 1)[:1] + pop(t, "jar_blue", (1, 3), at - 1)[:1]
    tr += board(t, ["bygpb", "g...y", "gbryg"])
    t.step("Thick grass", "Thick grass needs a match next to it for every layer.", 80, tr)
    t.write()


def t1013():
    t = Tutorial("1013", 112, "time bombs")
    for n in (3, 2, 1):
        t.text("c%d" % n, 22, str(n))
    x, y = cell(1, 2)
    tb = t.piece("timebomb_red")
    tr = board(t, ["bygpb", "gb.yp", "gbryg"]) + [still(tb, x, y)]
    for k, n in enumerate((3, 2, 1)):
        tr.append(move("c%d" % n, (0, x - 1, y - 4, 1, 0 if k else 100), (k * 22, x - 1, y - 4, 1.3 if k else 1, 100),
                       (k * 22 + 5, x - 1, y - 4, 1, 100), (k * 22 + 21, x - 1, y - 4, 1, 100), (k * 22 + 22, x - 1, y - 4, 1, 0 if k < 2 else 100)))
    tr.append(move("ring", (0, x, y, 0.8, 0), (50, x, y, 0.8, 0), (54, x, y, 1.2, 100), (66, x, y, 1.5, 0)))
    t.step("Ticking jars", "The number drops with every move you make.", 70, tr)
    tracks = match_scene(t, ["bygpb", "grryp", "gbrrg"], (2, 3), (1, 3), [(1, 1), (1, 2), (1, 3)])
    tracks = [tr_ for tr_ in tracks if not (tr_.pic == "jar_red" and tr_.keys[0][1:3] == cell(1, 2))]
    tracks += pop(t, "timebomb_red", (1, 2), 36)
    t.step("Match it before 0", "When a ticking jar reaches 0, the stage is lost.", 70, tracks)
    t.write()


def t1019():
    t = Tutorial("1019", 118, "locked jars")
    lk = t.piece("lock")
    x, y = cell(1, 2)
    tr = board(t, ["bygpb", "gbryp", "gbryg"])
    tr.append(still(lk, x, y))
    tr.append(move("hand", (0, x + 14, y - 18, 1, 0), (12, x + 14, y - 18, 1, 100), (20, x + 14, y - 22, 0.9, 100), (26, x + 24, y - 22, 0.9, 100),
                   (30, x + 4, y - 22, 0.9, 100), (34, x + 20, y - 22, 0.9, 100), (40, x + 24, y - 30, 1, 0)))
    t.step("Chained jars", "A jar in chains cannot be moved.", 60, tr)
    tracks = match_scene(t, ["bygpb", "rrgyp", "gbryg"], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    x, y = cell(1, 1)
    tracks.append(move(lk, (0, x, y, 1, 100), (36, x, y, 1, 100), (44, x, y, 1.4, 0)))
    t.step("Break the chains", "Match a chained jar in a line to set it free.", 70, tracks)
    t.write()


def t1025():
    t = Tutorial("1025", 124, "cherries")
    ch, door = t.piece("cherry"), t.piece("cherry_door")
    tracks = match_scene(t, ["bygpb", "rrgyp", "gbryg"], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    x, y = cell(2, 1)
    tracks = [tr_ for tr_ in tracks if not (tr_.keys[0][1:3] == (x, y))]
    tracks.append(fall(t, "cherry", (2, 1), (1, 1), 42))
    t.step("Cherries", "Cherries cannot be matched: clear the jars under them.", 70, tracks)
    tr = board(t, ["b.gpb", "r.gyp", "gbryg"])
    x0, y0 = cell(0, 1)
    tr.append(still(door, x0, y0))
    tr.append(move(ch, (0, *cell(2, 1), 1, 100), (10, *cell(2, 1), 1, 100), (22, *cell(1, 1), 1, 100), (34, x0, y0, 1, 100),
                   (44, x0, y0 - 20, 0.6, 0)))
    t.step("Bring them down", "A cherry that reaches a door at the bottom is picked.", 62, tr)
    t.write()


def t1031():
    t = Tutorial("1031", 130, "portals")
    pin, pout = t.piece("portal_in"), t.piece("portal_out")
    tr = board(t, ["bygpb", "gbryp", "gbryg"], skip={(1, 1), (2, 3)})
    a, b = cell(1, 1), cell(2, 3)
    tr += [still(pin, *a), still(pout, *b)]
    tr.append(move(t.piece("jar_purple"), (0, a[0], a[1] + 66, 1, 100), (10, a[0], a[1] + 66, 1, 100), (20, a[0], a[1], 0.3, 0)))
    tr.append(move(t.piece("jar_purple"), (0, b[0], b[1] + 40, 0.3, 0), (20, b[0], b[1] + 40, 0.3, 0), (30, b[0], b[1], 1, 100)))
    t.step("Portals", "A jar that falls into a blue portal comes out of the orange one.", 60, tr)
    t.write()


def t2001():
    t = Tutorial("2001", 200, "timber floors")
    tracks = match_scene(t, ["bygpb", "rrgyp", "gbryg"], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    wood = [pop(t, "timber_1", (1, c), 36) for c in range(3)]
    for w in wood:
        w[0].keys = [(k[0], k[1], k[2], 1, k[4]) for k in w[0].keys]
        tracks[0:0] = w[:1]
    t.step("Break the floor", "Match jars standing on timber to break the planks.", 70, tracks)
    t.write()


def t2013():
    t = Tutorial("2013", 212, "two special jars")
    a, b = (1, 1), (1, 2)
    moved, hand = swipe(t, a, b, 20, "rowbomb_red", "colbomb_blue")
    tr = board(t, ["bygpb", "g..yp", "gbryg"]) + moved
    x, y = cell(*b)
    t.pic("beamr", "effects/beam_row.svg", 330, 66)
    t.pic("beamc", "effects/beam_col.svg", 66, 198)
    tr += [move("beamr", (0, x, y, 0.2, 0), (32, x, y, 0.2, 0), (36, 320, y, 1, 100), (46, 320, y, 1, 0), extra="blend add"),
           move("beamc", (0, x, y, 0.2, 0), (32, x, y, 0.2, 0), (36, x, 470, 1, 100), (46, x, 470, 1, 0), extra="blend add")]
    for m in moved:
        m.keys.append((32, m.keys[-1][1], m.keys[-1][2], 1, 0))
        m.keys.sort()
    tr.append(hand)
    t.step("Combine specials", "Swap two special jars together for a bigger blast.", 64, tr)
    t.write()


def t2025():
    t = Tutorial("2025", 224, "the colourful jar")
    moved, hand = swipe(t, (1, 2), (1, 3), 20, "colourful", "jar_green")
    tr = board(t, ["bgypg", "gy..p", "ybgyg"], skip={(0, 1), (0, 4), (1, 0), (2, 1), (2, 4)})
    tr += moved
    for m in moved:
        m.keys.append((32, m.keys[-1][1], m.keys[-1][2], 1, 0))
        m.keys.sort()
    for k, rc in enumerate([(0, 1), (0, 4), (1, 0), (2, 1), (2, 4)]):
        tr += pop(t, "jar_green", rc, 34 + 2 * k)
    tr.append(hand)
    t.step("The colourful jar", "Swap it with a jar: every jar of that colour goes.", 64, tr)
    t.write()


def t3001():
    t = Tutorial("3001", 300, "ice")
    tracks = match_scene(t, ["bygpb", "rrgyp", "gbryg"], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    ice = t.piece("ice")
    for rc in [(0, 1), (0, 2)]:
        x, y = cell(*rc)
        tracks.append(move(ice, (0, x, y, 1, 100), (38, x, y, 1, 100), (44, x, y, 1.3, 0)))
    t.step("Crack the ice", "A match next to an iced jar breaks its ice.", 70, tracks)
    t.write()


def t3019():
    t = Tutorial("3019", 318, "soot sprites")
    tracks = match_scene(t, ["bygpb", "rrgyp", "g.ryg"], (2, 2), (1, 2), [(1, 0), (1, 1), (1, 2)])
    tracks += pop(t, "soot_1", (0, 1), 40)
    t.step("Soot sprites", "A soot sprite vanishes when a jar next to it goes.", 70, tracks)
    t.write()


def t_items():
    t = Tutorial("4001", 400, "the hammer")
    write("front/item_hammer.svg", 72, 72, HAMMER, "", "hammer")
    x, y = cell(1, 2)
    tr = board(t, ["bygpb", "gb.yp", "gbryg"]) + pop(t, "jar_red", (1, 2), 30)
    t.pic("hammer", "front/item_hammer.svg")
    tr.append(move("hammer", (0, x + 20, y + 50, 1, 0), (12, x + 20, y + 50, 1, 100), (24, x + 20, y + 50, 1, 100), (30, x + 8, y + 16, 1, 100), (40, x + 8, y + 16, 1, 0)))
    tr.append(move("hand", (0, x + 14, y - 18, 1, 0), (20, x + 14, y - 18, 1, 100), (28, x + 14, y - 22, 0.9, 100), (36, x + 14, y - 22, 0.9, 0)))
    t.step("The hammer", "Tap a piece to smash it, without using a move.", 60, tr)
    t.write()

    t = Tutorial("5001", 500, "the shovel")
    write("front/item_shovel.svg", 72, 72, SHOVEL, "", "shovel")
    t.pic("shovel", "front/item_shovel.svg")
    t.pic("beam", "effects/beam_row.svg", 330, 66)
    x, y = cell(1, 2)
    tr = board(t, ["bygpb", ".....", "gbryg"])
    for c, k in enumerate("gbryp"):
        tr += pop(t, NAMES[k], (1, c), 30 + (4 - c))
    tr.append(move("beam", (0, 500, y, 0.1, 0), (26, 500, y, 0.1, 0), (34, 320, y, 1, 100), (44, 320, y, 1, 0), extra="blend add"))
    tr.append(move("hand", (0, x + 14, y - 18, 1, 0), (16, x + 14, y - 18, 1, 100), (24, x + 14, y - 22, 0.9, 100), (30, x + 14, y - 22, 0.9, 0)))
    tr.append(move("shovel", (0, 520, y, 1, 0), (24, 520, y, 1, 100), (34, 150, y, 1, 100), (40, 120, y, 1, 0)))
    t.step("The shovel", "Tap a row: the shovel sweeps the whole row away.", 60, tr)
    t.write()

    t = Tutorial("6001", 600, "the storm")
    t.pic("leaf", "effects/leaf_particle.svg")
    lay = ["bygpb", "gbryp", "gbryg"]
    tr = []
    for r, row in enumerate(lay):
        for c, ch in enumerate(row):
            a = cell(r, c)
            b = cell((r + 1) % 3, (c + 2) % 5)
            tr.append(move(t.piece(NAMES[ch]), (0, a[0], a[1], 1, 100), (20, a[0], a[1], 1, 100), (30, 320, 470, 0.5, 100), (40, b[0], b[1], 1, 100)))
    for k in range(8):
        import math
        ang = k * 45
        tr.append(move("leaf", (0, 320, 470, 1, 0), (18, 320, 470, 1, 0),
                       (28, 320 + 120 * math.cos(math.radians(ang)), 470 + 80 * math.sin(math.radians(ang)), 1.4, 100),
                       (40, 320 + 200 * math.cos(math.radians(ang + 60)), 470 + 120 * math.sin(math.radians(ang + 60)), 1, 0)))
    tr.append(move("ring", (0, 320, 470, 0.8, 0), (10, 320, 470, 0.8, 100), (18, 320, 470, 1.4, 0)))
    t.step("The storm", "Tap the board: the storm mixes every piece anew.", 60, tr)
    t.write()


HAMMER = ('<g transform="rotate(-35 36 36)"><rect x="32" y="24" width="8" height="44" rx="3" fill="#b87a45" stroke="%s" stroke-width="3"/>'
          '<rect x="14" y="10" width="44" height="20" rx="5" fill="#9aa4ac" stroke="%s" stroke-width="3.5"/>'
          '<rect x="18" y="13" width="36" height="5" rx="2" fill="#ffffff" opacity="0.6"/></g>' % (INK, INK))
SHOVEL = ('<g transform="rotate(90 36 36)"><rect x="32" y="4" width="8" height="34" rx="3" fill="#b87a45" stroke="%s" stroke-width="3"/>'
          '<path d="M22,36 H50 V52 C50,62 42,68 36,68 C30,68 22,62 22,52 Z" fill="#9aa4ac" stroke="%s" stroke-width="3.5"/>'
          '<rect x="26" y="2" width="20" height="8" rx="4" fill="#7a4a25" stroke="%s" stroke-width="3"/></g>' % (INK, INK, INK))


def main():
    card()
    hand()
    t1001()
    t1003()
    t1007()
    t1013()
    t1019()
    t1025()
    t1031()
    t2001()
    t2013()
    t2025()
    t3001()
    t3019()
    t_items()
