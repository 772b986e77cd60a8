"""Writes sprite sources (content/sprites/*.txt) for the pictures the drawing scripts make,
so a picture's size, its offsets and its tap polygon are decided in one place."""

import os

from svg import ART

SPRITES = os.path.join(os.path.dirname(ART), "sprites")


class Sprite:
    def __init__(self, source, folder, comment):
        self.source = source
        self.folder = folder
        self.comment = comment
        self.pictures = []
        self.motions = []

    def picture(self, name, art, w=None, h=None, tint=None):
        line = "picture %s %s" % (name, art)
        if w is not None:
            line += " %d %d" % (w, h)
        if tint is not None:
            line += " tint %d %d %d" % tint
        self.pictures.append(line)
        return self

    def text(self, name, size, words):
        self.pictures.append('picture %s text %d "%s"' % (name, size, words))
        return self

    def motion(self, name):
        self.motions.append(["motion %s" % name])
        return self

    def frames(self, n, *shows, polygons=()):
        m = self.motions[-1]
        m.append("frames %d" % n)
        for s in shows:
            m.append("show " + s)
        for p in polygons:
            m.append("polygon " + p)
        return self

    def write(self):
        lines = ["# " + ln for ln in self.comment.strip().split("\n")]
        lines.append("# Written by content/art/tools (python3 front.py); edit the script, not this file.")
        lines.append("folder " + self.folder)
        lines += self.pictures
        for m in self.motions:
            lines += m
        with open(os.path.join(SPRITES, self.source), "w") as fh:
            fh.write("\n".join(lines) + "\n")


TEXTURES = []


def texture(path, art, w=None, h=None):
    """A stand-alone picture of a screen pool (listed in content/sprites/textures.txt)."""
    line = "texture %s %s" % (path, art)
    if w is not None:
        line += " %d %d" % (w, h)
    TEXTURES.append(line)


def write_textures():
    """Keeps the hand-written lines of textures.txt and replaces the block the scripts own."""
    path = os.path.join(SPRITES, "textures.txt")
    marker = "# --- written by content/art/tools (python3 front.py) from here on ---"
    with open(path) as fh:
        text = fh.read()
    head = text.split(marker)[0].rstrip("\n")
    with open(path, "w") as fh:
        fh.write(head + "\n" + marker + "\n" + "\n".join(TEXTURES) + "\n")
