#!/usr/bin/env python3
"""Writes assets/art/level2.art, the lighthouse on Gull Rock, from the compact description
below: the keeper's cottage, the watch room with the way out, and the lantern room at the
top of the tower, their 27 close-ups, the 19 items and the two read-up close-ups.

    python3 tools/artgen/level2.py            # writes assets/art/level2.art
    python3 tools/artgen/level2.py -o FILE    # writes FILE instead

Standard library only. Every symbol this file makes starts with L2 (the level clip itself
is Level2), so it cannot clash with the other levels' art.
"""

import math
import sys

import artlib
from artlib import PAD_FILL, finger_pad, write_level

# ---------------------------------------------------------------------------- palette
NIGHT = "#0b1326"
DEEP = "#13203a"
SEA = "#1d3557"
WAVE = "#2f4a6e"
FOAM = "#9fb7d0"
SKY = "#16213f"
STAR = "#fff3c0"
STONE = "#6b6a66"
STONE_LT = "#8d8a82"
STONE_DK = "#45443f"
WHITEWASH = "#d9d4c7"
PLASTER = "#c9c1ae"
MORTAR = "#4a4843"
WOOD = "#5a3b22"
WOOD_DK = "#2a1d14"
PLANK = "#6e4a2c"
PLANK_LT = "#8a5f3a"
BRASS = "#c9a24a"
BRASS_DK = "#8a6a2a"
BRASS_LT = "#e6c874"
IRON = "#3b3f45"
IRON_LT = "#5d636b"
AMBER = "#f2b84b"
FLAME = "#ffdc7a"
PARCH = "#e8d8b0"
INK = "#2a1d12"
RED = "#c0392b"
RED_LT = "#ff6b57"
GREEN = "#2e8b57"
GREEN_LT = "#6fe39a"
BLUE = "#2f6fb5"
BLUE_LT = "#7fb8ff"
WHITE = "#f4f1e8"
KEY_WHITE = "#d8d4c8"
# the colours that tell answers, by the name of their mark (artlib.COLOUR_MARKS)
MARKED = {RED: "red", GREEN: "green", BLUE: "blue", KEY_WHITE: "white"}


def mark(colour):
    """The name of the mark symbol of a colour that tells an answer."""
    return "L2Mark" + MARKED[colour].title()
GLASS = "#a9d6e5"


class Sym(artlib.Sym):
    """One symbol of this level, drawn in its own short calls (rect, rrect, ell, line with a
    stroke width of 1 unless given), written by the art library in call order."""

    def __init__(self, art, name, frames=1, autoplay=False, mask=None, comment=None):
        note = "\n".join(c.strip() for c in comment.strip().splitlines()) if comment else None
        super().__init__(name, frames=frames, autoplay=autoplay, mask=mask, note=note)
        art.symbols.append(self)

    @staticmethod
    def _st(fill, stroke, width, frames, alpha):
        return {"fill": fill, "stroke": stroke, "sw": None if width == 1 else width,
                "frames": _frames(frames), "alpha": alpha}

    def label(self, frame, name):
        super().label(frame, name)
        return self

    def rect(self, x, y, w, h, fill=None, stroke=None, width=None, frames=None, alpha=None):
        self.shape("rect", [x, y, w, h], **self._st(fill, stroke, width, frames, alpha))
        return self

    def rrect(self, x, y, w, h, r, fill=None, stroke=None, width=None, frames=None, alpha=None):
        self.shape("roundrect", [x, y, w, h, r], **self._st(fill, stroke, width, frames, alpha))
        return self

    def ell(self, cx, cy, rx, ry=None, fill=None, stroke=None, width=None, frames=None, alpha=None):
        self.shape("ellipse", [cx, cy, rx, rx if ry is None else ry], **self._st(fill, stroke, width, frames, alpha))
        return self

    def poly(self, pts, fill=None, stroke=None, width=None, frames=None, alpha=None):
        self.shape("poly", [v for p in pts for v in p], **self._st(fill, stroke, width, frames, alpha))
        return self

    def line(self, pts, stroke, width=1, frames=None, alpha=None):
        self.shape("line", [v for p in pts for v in p], **self._st(None, stroke, width, frames, alpha))
        return self

    def text(self, x, y, w, s, size=None, color=None, align=None, bold=False, frames=None):
        super().text(x, y, w, s, size=size, color=color, align=align, bold=bold, frames=_frames(frames))
        return self

    def place(self, inst, sym, frames=None, at=None, scale=None, rotate=None, alpha=None, keys=()):
        super().place(inst, sym, frames=_frames(frames), at=at, scale=scale, rotate=rotate, alpha=alpha, keys=keys)
        return self

    def comment(self, text):
        self.lines.append("# " + text)
        return self


def _frames(frames):
    """This level writes a span of one frame as "f-f"."""
    if isinstance(frames, tuple) and frames[0] == frames[1]:
        return "%s-%s" % frames
    return frames


class Art:
    def __init__(self):
        self.symbols = []

    def sym(self, name, frames=1, autoplay=False, mask=None, comment=None):
        return Sym(self, name, frames, autoplay, mask, comment)

    def section(self, title):
        # A heading line before the next symbol.
        self.symbols.append(("section", title))

    def blocks(self):
        out, heading = [], None
        for s in self.symbols:
            if isinstance(s, tuple):
                heading = "# " + "-" * 64 + " " + s[1]
                continue
            out.append(s.render() if heading is None else heading + "\n" + s.render())
            heading = None
        return out


HEADER = """# Level 2, the lighthouse on Gull Rock. Written by tools/artgen/level2.py: edit that and
# run it again rather than editing this file by hand.
# The keeper's cottage (room view 1), the watch room with the way out (room view 2) and
# the lantern room at the top of the tower (room view 3)."""

ART = Art()


def sym(name, frames=1, autoplay=False, mask=None, comment=None):
    return ART.sym(name, frames, autoplay, mask, comment)


# ---------------------------------------------------------------------------- small helpers
def marks(s):
    """A pen on s that writes words as plain marks: an item's icon is too small to read, its
    words are read where the item is seen large."""
    return artlib.Pen(s, marks=True)


def circle_pts(cx, cy, r, n=12, start=0.0, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.sin(start + 2 * math.pi * i / n), cy - ry * math.cos(start + 2 * math.pi * i / n))
            for i in range(n)]


def star_pts(cx, cy, r_out, r_in, n=5, start=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = start + math.pi * i / n
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def gear_pts(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for a, r in ((a0, r_in), (a0 + step * 0.15, r_out), (a0 + step * 0.45, r_out), (a0 + step * 0.6, r_in)):
            pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


# ---------------------------------------------------------------------------- pictograms
# Small pictures (about 32 across, centred on 0 0) used on dials and on the clues that
# answer them: six weather signs and five sea signs.
def pictograms():
    ART.section("pictograms: weather signs and sea signs")
    s = sym("L2PicSun")
    for i in range(8):
        a = math.pi * i / 4
        s.line([(11 * math.sin(a), -11 * math.cos(a)), (16 * math.sin(a), -16 * math.cos(a))], "#e8a020", 3)
    s.ell(0, 0, 9, fill="#ffcc33", stroke="#e8a020", width=2)

    s = sym("L2PicCloud")
    s.ell(-6, 2, 9, 7, fill="#dfe6ee", stroke="#7a8796", width=1.5)
    s.ell(5, -2, 10, 9, fill="#dfe6ee", stroke="#7a8796", width=1.5)
    s.rrect(-14, 2, 28, 9, 4, fill="#dfe6ee")

    s = sym("L2PicRain")
    s.ell(-5, -6, 8, 6, fill="#9aa7b6", stroke="#5b6776", width=1.5)
    s.ell(5, -8, 9, 8, fill="#9aa7b6", stroke="#5b6776", width=1.5)
    s.rrect(-12, -6, 24, 7, 3, fill="#9aa7b6")
    for x in (-8, 0, 8):
        s.line([(x, 5), (x - 3, 14)], "#3f86d8", 2.5)

    s = sym("L2PicBolt")
    s.ell(0, -9, 13, 7, fill="#7d8696", stroke="#4b5260", width=1.5)
    s.poly([(2, -4), (-7, 6), (0, 6), (-4, 16), (8, 2), (1, 2), (5, -4)], fill="#ffd23f", stroke="#b08a10")

    s = sym("L2PicMoon")
    # A crescent: the outer arc round the left, the inner arc back up through (-2, 0).
    outer = [(4 - 14 * math.sin(t), -14 * math.cos(t)) for t in [math.pi * i / 12 for i in range(13)]]
    inner = [(4 - 6 * math.sin(t), 14 * math.cos(t)) for t in [math.pi * i / 12 for i in range(1, 12)]]
    s.poly(outer + inner, fill="#f3e7b0", stroke="#b8a560", width=1.5)

    s = sym("L2PicStar")
    s.poly(star_pts(0, 0, 15, 6.5), fill="#fff0a0", stroke="#c9a24a", width=1.5)

    s = sym("L2PicAnchor")
    s.ell(0, -12, 4, stroke="#2e3e56", width=3)
    s.line([(0, -8), (0, 14)], "#2e3e56", 4)
    s.line([(-8, -3), (8, -3)], "#2e3e56", 3)
    s.line([(-13, 4), (-10, 11), (-4, 14), (0, 14), (4, 14), (10, 11), (13, 4)], "#2e3e56", 3.5)

    s = sym("L2PicFish")
    s.ell(-2, 0, 12, 7, fill="#4f9fd0", stroke="#245a80", width=1.5)
    s.poly([(9, 0), (16, -7), (16, 7)], fill="#4f9fd0", stroke="#245a80", width=1.5)
    s.ell(-8, -2, 1.8, fill=INK)

    s = sym("L2PicShell")
    s.poly([(0, 12), (-14, -2), (-10, -10), (0, -13), (10, -10), (14, -2)], fill="#f0c9a8", stroke="#a8674a",
           width=1.5)
    for x in (-8, -3, 3, 8):
        s.line([(0, 11), (x, -10)], "#a8674a", 1.2)
    s.rect(-4, 10, 8, 4, fill="#d9a88a")

    s = sym("L2PicStarfish")
    s.poly(star_pts(0, 1, 15, 6, start=0), fill="#e8743b", stroke="#9c3f17", width=1.5)
    for p in star_pts(0, 1, 8, 8)[::2]:
        s.ell(p[0], p[1], 1.2, fill="#ffd0a8")

    s = sym("L2PicGull")
    s.line([(-15, -2), (-8, -8), (0, -1), (8, -8), (15, -2)], "#f4f1e8", 4)
    s.line([(-15, -2), (-8, -8), (0, -1), (8, -8), (15, -2)], "#2a3342", 1.2)
    s.ell(0, 1, 3, 2.5, fill="#f4f1e8", stroke="#2a3342")


WEATHER = ["L2PicSun", "L2PicCloud", "L2PicRain", "L2PicBolt", "L2PicMoon", "L2PicStar"]
SEA_SIGNS = ["L2PicAnchor", "L2PicFish", "L2PicShell", "L2PicStarfish", "L2PicGull"]


# ---------------------------------------------------------------------------- flames and glows
def lights():
    ART.section("flames and lamp light")
    s = sym("L2Flame", frames=12, autoplay=True, comment="A candle-sized flame that flickers on its own.")
    s.place("-", "L2FlameTongue", keys=[(4, {"scale": (1.1, 1.25)}), (8, {"scale": (0.92, 0.95)}),
                                       (12, {"scale": (1, 1)})])
    s = sym("L2FlameTongue")
    s.ell(0, -8, 7, 13, fill="#ffa726")
    s.ell(0, -5, 4, 8, fill="#fff3c0")
    # A soft pool of lamp light; its alpha is set where it is placed.
    s = sym("L2Glow")
    for r, a in ((60, "18"), (42, "22"), (26, "30"), (14, "40")):
        s.ell(0, 0, r, fill=AMBER + a)
    s = sym("L2GlowRed")
    for r, a in ((50, "20"), (32, "30"), (18, "50")):
        s.ell(0, 0, r, fill="#ff5040" + a)
    s = sym("L2GlowGreen")
    for r, a in ((50, "20"), (32, "30"), (18, "50")):
        s.ell(0, 0, r, fill="#50ff90" + a)
    s = sym("L2GlowBlue")
    for r, a in ((50, "20"), (32, "30"), (18, "50")):
        s.ell(0, 0, r, fill="#5090ff" + a)
    # The hanging storm lantern of the cottage, ring at (0, -44).
    s = sym("L2StormLantern")
    s.line([(0, -70), (0, -48)], "#6b5a48", 2)
    s.ell(0, -44, 6, 4, stroke=BRASS_DK, width=2)
    s.place("-", "L2Glow", at=(0, 4), scale=1.4, alpha=0.9)
    s.poly([(-16, -34), (16, -34), (20, -26), (-20, -26)], fill=IRON, stroke=INK, width=1.5)
    s.rect(-16, -26, 32, 44, fill="#ffdc7a50", stroke=INK, width=2)
    s.line([(-6, -26), (-6, 18)], INK, 1.5)
    s.line([(6, -26), (6, 18)], INK, 1.5)
    s.place("-", "L2Flame", at=(0, 8))
    s.poly([(-20, 18), (20, 18), (15, 26), (-15, 26)], fill=IRON, stroke=INK, width=1.5)


# ---------------------------------------------------------------------------- items
ITEM_NAMES = {
    1: "Matches", 2: "Winch crank", 3: "Spyglass lens", 4: "Red glass", 5: "Green glass", 6: "Blue glass",
    7: "Clock key", 8: "Tide card", 9: "Model lamp", 10: "Stencil", 11: "Brass gear", 12: "Screwdriver",
    13: "Drawer key", 14: "Magnifier", 15: "Keeper's letter", 16: "Oil can", 17: "Crowbar",
    18: "Signal book", 19: "Door key",
}

# Which squares of the three-by-three pattern are lit (row by row): the stencil's holes,
# the pattern lamp's light and the tile panel's answer.
PATTERN = [1, 2, 1, 1, 1, 2, 1, 2, 1]


def icon_matches(s):
    s.line([(-6, -2), (2, -26)], "#e6cf9a", 4)
    s.ell(2.5, -27, 4, 4.5, fill=RED, stroke="#6a1a10")
    s.line([(6, -2), (18, -22)], "#e6cf9a", 4)
    s.ell(18.5, -23, 4, 4.5, fill=RED, stroke="#6a1a10")
    s.rrect(-27, -6, 54, 30, 3, fill="#8a2f1c", stroke=INK, width=2)
    s.rect(-21, 0, 42, 17, fill=PARCH, stroke="#6a1a10")
    s.poly(star_pts(-13, 8, 5, 2), fill=AMBER)
    marks(s).text(-7, 3, 26, "MATCH", size=7, color=INK, bold=True)
    s.rect(-27, 18, 54, 4, fill="#4a2a1a")


def icon_crank(s):
    s.rect(-28, -20, 34, 9, fill=IRON_LT, stroke=INK, width=1.5)
    s.rect(-30, -23, 9, 15, fill=IRON, stroke=INK, width=1.5)
    s.rect(2, -22, 10, 42, fill=IRON_LT, stroke=INK, width=1.5)
    s.ell(7, -16, 2.5, fill=INK)
    s.rrect(6, 10, 24, 12, 6, fill=PLANK_LT, stroke=INK, width=1.5)
    s.line([(12, 13), (26, 13)], "#b08058", 1.5)


def icon_lens(s):
    s.ell(0, 0, 25, fill=BRASS_DK)
    s.ell(0, 0, 20, fill="#bfe6f2", stroke=BRASS_LT, width=3)
    s.ell(-6, -7, 8, 5, fill="#ffffff90")
    s.ell(7, 8, 4, 3, fill="#ffffff50")
    s.ell(0, 0, 25, stroke=INK, width=1.5)


def icon_glass(colour, light):
    def draw(s):
        s.ell(0, 10, 24, 8, fill=BRASS_DK, stroke=INK, width=1.5)
        s.poly([(-22, 10), (-20, -6), (-12, -18), (0, -22), (12, -18), (20, -6), (22, 10)], fill=colour,
               stroke=INK, width=1.5)
        s.poly([(-14, 4), (-12, -8), (-6, -15), (-2, -14), (-8, -6), (-9, 4)], fill=light + "a0")
        s.place("-", mark(colour), at=(3, -3), scale=0.95)
        s.ell(0, 10, 22, 5, fill=colour)
        s.line([(-22, 10), (22, 10)], BRASS, 2)
    return draw


def icon_clock_key(s):
    s.ell(-10, -14, 10, 8, fill=BRASS, stroke=INK, width=1.5)
    s.ell(10, -14, 10, 8, fill=BRASS, stroke=INK, width=1.5)
    s.ell(-10, -14, 4, 3, fill=BRASS_DK)
    s.ell(10, -14, 4, 3, fill=BRASS_DK)
    s.ell(0, -12, 5, fill=BRASS_LT, stroke=INK)
    s.rect(-4, -7, 8, 26, fill=BRASS_DK, stroke=INK, width=1.5)
    s.rect(-7, 17, 14, 10, fill=BRASS, stroke=INK, width=1.5)
    s.rect(-3, 20, 6, 5, fill=INK)


def icon_tide_card(s):
    s.rrect(-26, -22, 52, 44, 3, fill=PARCH, stroke="#8a6a3a", width=1.5)
    s.rect(-26, -22, 52, 9, fill="#3d6e8f")
    marks(s).text(-26, -21, 52, "TIDES", size=7, color=WHITE, align="center", bold=True)
    marks(s).text(-20, -10, 40, "12 2 7 4 11", size=6, color=INK, align="center")  # within the card's edges
    marks(s).text(-24, 0, 48, "10 6 1", size=7, color=INK, align="center")
    marks(s).text(-24, 10, 48, "3 5 9 8", size=7, color=INK, align="center")
    s.ell(-21, 17, 2, fill="#8a6a3a")
    s.ell(21, 17, 2, fill="#8a6a3a")


def icon_model_lamp(s):
    # The tiny lamp of the model lighthouse: a glass chimney on a brass foot.
    s.ell(0, 20, 18, 6, fill=BRASS_DK, stroke=INK, width=1.5)
    s.rect(-12, 8, 24, 12, fill=BRASS, stroke=INK, width=1.5)
    s.rrect(-9, -24, 18, 34, 8, fill="#dff2f8a0", stroke=INK, width=1.5)
    s.ell(0, -2, 4, 7, fill=AMBER)
    s.ell(0, 0, 2, 4, fill=FLAME)
    s.line([(-5, -18), (-5, 2)], "#ffffffa0", 2)
    s.rect(-7, -28, 14, 5, fill=BRASS, stroke=INK)


def icon_stencil(s):
    s.rrect(-25, -25, 50, 50, 4, fill=BRASS, stroke=INK, width=1.5)
    for i, v in enumerate(PATTERN):
        x = -20 + (i % 3) * 14
        y = -20 + (i // 3) * 14
        if v == 2:
            s.rect(x, y, 12, 12, fill="#1b1430", stroke=BRASS_DK)
        else:
            s.rect(x, y, 12, 12, stroke=BRASS_DK)
    s.ell(0, -29, 3, stroke=BRASS_DK, width=2)


def icon_gear(s):
    s.poly(gear_pts(0, 0, 27, 21, 12), fill=BRASS, stroke=INK, width=1.5)
    s.ell(0, 0, 13, fill=BRASS_DK, stroke=INK)
    s.ell(0, 0, 5, fill="#1b1430")
    for i in range(4):
        a = math.pi * i / 2 + math.pi / 4
        s.ell(9 * math.sin(a), -9 * math.cos(a), 2, fill=BRASS_LT)


def icon_screwdriver(s):
    s.place("-", "L2ScrewdriverShape", rotate=-40)


def screwdriver_shape():
    s = sym("L2ScrewdriverShape")
    s.rect(-4, -2, 34, 4, fill="#b8c0c8", stroke=INK)
    s.poly([(30, -2), (36, -1), (36, 1), (30, 2)], fill="#8a929a", stroke=INK)
    s.rrect(-34, -7, 32, 14, 6, fill="#b8422e", stroke=INK, width=1.5)
    s.line([(-28, -3), (-8, -3)], "#e0705a", 1.5)
    s.rect(-4, -4, 4, 8, fill=BRASS)


def icon_drawer_key(s):
    s.ell(-14, 0, 10, stroke=BRASS, width=5)
    s.ell(-14, 0, 10, stroke=INK, width=1)
    s.rect(-4, -3, 30, 6, fill=BRASS, stroke=INK)
    s.rect(16, 3, 4, 8, fill=BRASS, stroke=INK)
    s.rect(22, 3, 4, 6, fill=BRASS, stroke=INK)


def icon_magnifier(s):
    s.line([(10, 10), (27, 27)], WOOD_DK, 9)
    s.line([(11, 11), (26, 26)], PLANK_LT, 5)
    s.ell(-5, -5, 19, fill="#cfeaf5a0", stroke=BRASS, width=5)
    s.ell(-11, -11, 6, 4, fill="#ffffffa0")
    s.ell(-5, -5, 21.5, stroke=INK, width=1)


def icon_letter(s):
    s.poly([(-26, -18), (22, -22), (26, 18), (-22, 22)], fill="#efe3c2", stroke="#8a6a3a", width=1.5)
    for i in range(5):
        y = -12 + i * 7
        s.line([(-18, y + 1), (14 - (i % 2) * 8, y - 2)], "#5a4a3a", 1.5)
    s.ell(14, 12, 6, fill="#a02a2a", stroke="#601010")
    marks(s).text(8, 7, 12, "K", size=8, color="#f0c0b0", align="center", bold=True)


def icon_oil_can(s):
    s.poly([(-22, 20), (-16, -8), (8, -8), (14, 20)], fill="#b83a2a", stroke=INK, width=1.5)
    s.ell(-4, -8, 12, 4, fill="#d8584a", stroke=INK)
    s.poly([(-6, -12), (-2, -12), (20, -30), (17, -32)], fill="#9aa2aa", stroke=INK)
    s.line([(14, 0), (24, 2), (24, 14), (14, 16)], INK, 3)
    s.rect(-22, 20, 36, 4, fill=INK)
    marks(s).text(-18, 2, 28, "OIL", size=9, color=PARCH, align="center", bold=True)


def icon_crowbar(s):
    s.place("-", "L2CrowbarShape", rotate=-35)


def crowbar_shape():
    s = sym("L2CrowbarShape")
    s.line([(-30, 0), (22, 0), (28, -4), (30, -10), (27, -14)], "#2b2f35", 8)
    s.line([(-30, 0), (22, 0), (28, -4), (30, -10), (27, -14)], "#c0392b", 5)
    s.poly([(-30, -4), (-38, -8), (-36, 0), (-38, 8), (-30, 4)], fill="#7a8088", stroke=INK)


def icon_signal_book(s):
    s.rrect(-22, -26, 44, 52, 3, fill="#234a6b", stroke=INK, width=1.5)
    s.rect(-22, -26, 7, 52, fill="#183650")
    s.rect(16, -24, 4, 48, fill=PARCH)
    s.ell(4, -6, 8, fill=AMBER, stroke=BRASS_LT)
    for i in range(4):
        a = math.pi / 2 + (i - 1.5) * 0.5
        s.line([(4 + 10 * math.sin(a), -6 - 10 * math.cos(a)), (4 + 16 * math.sin(a), -6 - 16 * math.cos(a))],
               AMBER, 2)
    marks(s).text(-14, 10, 34, "SIGNALS", size=7, color=BRASS_LT, align="center", bold=True)


def icon_door_key(s):
    s.ell(-18, 0, 12, stroke="#2b2f35", width=7)
    s.ell(-18, 0, 12, stroke=IRON_LT, width=3)
    s.ell(-18, 0, 4, fill=IRON_LT)
    s.rect(-6, -3.5, 32, 7, fill=IRON_LT, stroke=INK)
    s.rect(16, 3, 5, 12, fill=IRON_LT, stroke=INK)
    s.rect(23, 3, 5, 9, fill=IRON_LT, stroke=INK)
    s.rect(-7, -6, 4, 12, fill=IRON, stroke=INK)


ICONS = {
    1: icon_matches, 2: icon_crank, 3: icon_lens, 4: icon_glass(RED, RED_LT), 5: icon_glass(GREEN, GREEN_LT),
    6: icon_glass(BLUE, BLUE_LT), 7: icon_clock_key, 8: icon_tide_card, 9: icon_model_lamp, 10: icon_stencil,
    11: icon_gear, 12: icon_screwdriver, 13: icon_drawer_key, 14: icon_magnifier, 15: icon_letter,
    16: icon_oil_can, 17: icon_crowbar, 18: icon_signal_book, 19: icon_door_key,
}


def items():
    ART.section("items: the icon of each (pick-ups, the flying item) and its panel entry with its name")
    screwdriver_shape()
    crowbar_shape()
    for k in range(1, 20):
        s = sym("L2Icon%d" % k, comment="Item %d: %s." % (k, ITEM_NAMES[k]))
        # An all but clear disc under the picture, so that a tap anywhere on it takes the item.
        s.ell(0, 0, 31, fill="#ffffff01")
        ICONS[k](s)
    for k in range(1, 20):
        s = sym("L2Item%d" % k)
        artlib.slot_entry(s, "L2Icon%d" % k, ITEM_NAMES[k],
                          lambda x, y, w, t, size, s=s: s.text(x, y, w, t, size=size, color=PARCH, align="center"))
    # The flying item: frame k shows item k.
    ART.symbols.append(artlib.flying_item("L2Called", 19, lambda k: "L2Icon%d" % k))


# ---------------------------------------------------------------------------- puzzle controls
def controls():
    ART.section("puzzle controls: dials, tiles, buttons, levers, keys and lamps")

    def dial_body(s):
        s.rect(-32, -38, 64, 76, fill=PAD_FILL)  # a fingertip's width; the rows keep them apart
        s.rrect(-24, -36, 48, 72, 9, fill=WOOD_DK, stroke=BRASS, width=2.5)
        s.rect(-18, -24, 36, 48, fill=PARCH, stroke=BRASS_DK, width=1.5)
        # Every tap turns the dial the same way on: one turning arrow under its window.
        arc = [(7 * math.cos(math.radians(a)), 30 + 4 * math.sin(math.radians(a))) for a in range(160, 390, 15)]
        s.line(arc, BRASS_LT, 2)
        ex, ey = arc[-1]
        s.poly([(ex + 4, ey - 3), (ex + 1, ey + 4), (ex - 3, ey - 2)], fill=BRASS_LT)
        s.line([(-18, -14), (18, -14)], "#00000018", 1)
        s.line([(-18, 14), (18, 14)], "#00000018", 1)

    # Number dials: frame k shows k, up to the dial's last shown number; the wrap frame
    # (never seen) shows 1 again.
    for top, name in ((10, "L2DialNum10"), (9, "L2DialNum9")):
        s = sym(name, frames=top + 1, comment="A number dial showing 1 to %d; a tap turns it on." % top)
        dial_body(s)
        for f in range(1, top + 2):
            v = f if f <= top else 1
            s.text(-18, -16, 36, str(v), size=26 if v < 10 else 22, color=INK, align="center", bold=True, frames=f)

    for name, pics in (("L2DialWeather", WEATHER), ("L2DialSea", SEA_SIGNS)):
        s = sym(name, frames=len(pics) + 1, comment="A picture dial: %s." % ", ".join(p[5:] for p in pics))
        dial_body(s)
        for f in range(1, len(pics) + 2):
            pic = pics[f - 1] if f <= len(pics) else pics[0]
            s.place("-", pic, frames=f, scale=1.05)

    s = sym("L2Tile", frames=2, comment="A tile of the cottage's tile panel: plain slate, or turned to its star.")
    s.rrect(-30, -30, 60, 60, 6, fill="#39424f", stroke="#1c2129", width=2)
    s.rrect(-24, -24, 48, 48, 4, fill="#46505e", frames=1)
    s.rrect(-24, -24, 48, 48, 4, fill="#2a3a5a", frames=2)
    s.place("-", "L2PicStar", frames=2, scale=1.3)

    # Hour buttons of the tide clock: raised brass with the hour, or pressed in and lit.
    for h in range(1, 13):
        s = sym("L2Hour%d" % h, frames=2)
        s.rect(-32, -32, 64, 64, fill=PAD_FILL)  # a fingertip's pad; the square face keeps them apart
        s.ell(0, 0, 23, fill=BRASS_DK, stroke=INK, width=1.5)
        s.ell(0, -1, 19.5, fill=BRASS, frames=1)
        s.ell(-5, -7, 7, 4, fill=BRASS_LT, frames=1)
        s.ell(0, 1, 17, fill="#6a4f1f", frames=2)
        s.ell(0, 1, 13, fill="#ffdc7a28", frames=2)
        s.text(-18, -11, 36, str(h), size=17, color=INK, align="center", bold=True, frames=1)
        s.text(-18, -9, 36, str(h), size=17, color="#fff8e0", align="center", bold=True, frames=2)

    # The row lamps of the tide clock: dark, or lit.
    s = sym("L2RowLamp", frames=2)
    s.ell(0, 0, 13, fill=IRON, stroke=INK, width=1.5)
    s.ell(0, 0, 9, fill="#3a2e1a", frames=1)
    s.place("-", "L2Glow", frames=2, scale=0.5)
    s.ell(0, 0, 9, fill=FLAME, frames=2)

    # The levers of the lever box: up, or pulled down.
    for i in range(1, 5):
        s = sym("L2Lever%d" % i, frames=2)
        s.rect(-32, -60, 64, 120, fill=PAD_FILL)  # a fingertip's width
        s.rrect(-22, -60, 44, 120, 8, fill=WOOD_DK, stroke=BRASS_DK, width=2)
        s.rect(-4, -50, 8, 100, fill="#120c08")
        s.rect(-3, -44, 6, 44, fill="#9aa2aa", frames=1)
        s.ell(0, -46, 11, fill=RED, stroke=INK, width=1.5, frames=1)
        s.rect(-3, 0, 6, 44, fill="#9aa2aa", frames=2)
        s.ell(0, 44, 11, fill=RED_LT, stroke=INK, width=1.5, frames=2)
        s.rrect(-16, 64, 32, 22, 4, fill=BRASS, stroke=INK)
        s.text(-16, 66, 32, ROMAN[i], size=15, color=INK, align="center", bold=True)

    # The colour keys of the lantern room: raised, or pressed in.
    for name, colour, light in (("Red", RED, RED_LT), ("Blue", BLUE, BLUE_LT), ("Green", GREEN, GREEN_LT),
                                ("White", KEY_WHITE, "#ffffff")):
        s = sym("L2Key" + name, frames=2)
        s.rrect(-34, -34, 68, 68, 10, fill=IRON, stroke=INK, width=2)
        s.rrect(-27, -30, 54, 54, 8, fill=colour, stroke=INK, width=1.5, frames=1)
        s.rrect(-20, -25, 30, 12, 5, fill=light + "90", frames=1)
        s.rrect(-27, -24, 54, 52, 8, fill=colour, stroke=INK, width=1.5, frames=2)
        s.rrect(-27, -24, 54, 52, 8, fill="#00000040", frames=2)
        s.place("-", mark(colour), frames=1, at=(0, 0), scale=1.3)
        s.place("-", mark(colour), frames=2, at=(0, 4), scale=1.3)

    # The signal console's lamp buttons, numbered; a press lights them by a glow only.
    for i in range(1, 6):
        s = sym("L2SignalLamp%d" % i)
        s.rrect(-30, -40, 60, 96, 10, fill=IRON, stroke=INK, width=2)
        s.ell(0, -8, 24, fill="#2b2f35", stroke=BRASS_DK, width=2)
        s.ell(0, -8, 19, fill="#f4e6c0")
        s.ell(-6, -15, 7, 4, fill="#ffffffa0")
        s.rrect(-18, 26, 36, 22, 4, fill=BRASS, stroke=INK)
        s.text(-18, 28, 36, ROMAN[i], size=15, color=INK, align="center", bold=True)

    s = sym("L2BellPull", comment="The fog bell's pull: a wooden handle on a rope.")
    s.rect(-32, -40, 64, 76, fill=PAD_FILL)  # a finger's width round the handle takes the pull
    s.line([(0, -40), (0, -10)], "#c8b07a", 4)
    s.line([(0, -40), (0, -10)], "#8a6a3a", 1.5)
    s.rrect(-12, -12, 24, 46, 10, fill=PLANK_LT, stroke=INK, width=2)
    s.line([(-6, -4), (-6, 26)], "#b08058", 2)


# ---------------------------------------------------------------------------- the level clip
def level_clip():
    ART.section("the level clip: intro page, the three room views, the complete page")
    ART.symbols.append(artlib.level_clip(
        2, "Level 2's clip, placed by the shell as StartGameMc/MainGameMc2.",
        intro=("L2IntroArt", {"Play_level": (400, 330), "LOADBTN": (400, 398), "rateBtn": (720, 446)}),
        rooms={"IN_WIN_PAN": "L2InspectWindow", "PAN_MC": "L2Panel", "CloseBtn": (589, 52), "Scoretxt": (254, 14),
               "TimeTxt": (369, 14), "watch_vid": (484, 23), "called": (1000, 0)},
        final=("L2FinalArt", {"total_txt": (250, 212), "again_btn": (270, 372), "NextLevel": (530, 372),
                              "rateBtn": (720, 446)}),
        popup_frames=None))
    ART.symbols.append(artlib.inventory_panel("L2Panel", "L2Container", note="The inventory panel (PAN_MC)."))
    ART.symbols.append(artlib.inventory_container(
        "L2Container", 19, lambda k: "L2Item%d" % k,
        note="CONT_MC: the slot markers, then every item's panel icon at its home."))


def sea_horizon(s, y, w=800, frames=None):
    s.rect(0, y, w, 480 - y, fill=SEA, frames=frames)
    for i in range(7):
        yy = y + 12 + i * 22
        s.line([(0, yy), (w * 0.3, yy - 2), (w * 0.6, yy + 1), (w, yy - 1)], WAVE, 2, frames=frames)


def starfield(s, w, h, seed, count=28, frames=None, clear=()):
    """Stars scattered over w by h; none inside the rectangles `clear` (x, y, w, h), where text stands."""
    x = seed
    for i in range(count):
        x = (x * 1103515245 + 12345) % 2147483648
        px = (x >> 8) % w
        x = (x * 1103515245 + 12345) % 2147483648
        py = (x >> 8) % h
        if any(cx - 4 <= px <= cx + cw + 4 and cy - 4 <= py <= cy + ch + 4 for cx, cy, cw, ch in clear):
            continue
        s.ell(px, py, 1.4 if i % 3 else 2, fill=STAR, frames=frames)


def lighthouse(s, cx, base, scale=1.0, lit=True):
    """The tower on its rock, seen from the sea: base at y `base`, 200 high at scale 1."""
    def p(x, y):
        return (cx + x * scale, base + y * scale)
    s.poly([p(-120, 20), p(-90, -20), p(-40, -34), p(50, -30), p(110, -10), p(140, 20)], fill="#2a2c30",
           stroke="#16181c", width=2)
    s.poly([p(-34, -30), p(-22, -190), p(22, -190), p(34, -30)], fill=WHITEWASH, stroke="#8d8a82", width=2)
    for y in (-62, -126):
        s.poly([p(-31, y), p(-29, y - 28), p(29, y - 28), p(31, y)], fill=RED)
    s.rect(*p(-8, -64), 16 * scale, 30 * scale, fill=WOOD_DK)
    s.rect(*p(-30, -198), 60 * scale, 8 * scale, fill=IRON)
    s.rect(*p(-20, -234), 40 * scale, 36 * scale, fill=FLAME if lit else "#3a3a3a", stroke=IRON, width=2)
    s.line([p(-7, -234), p(-7, -198)], IRON, 2)
    s.line([p(7, -234), p(7, -198)], IRON, 2)
    s.poly([p(-26, -234), p(0, -256), p(26, -234)], fill=IRON)


def intro_and_final():
    s = sym("L2IntroArt", comment="The intro page: the lighthouse at night, its beam sweeping.")
    s.rect(0, 0, 800, 480, fill=NIGHT)
    starfield(s, 800, 250, 7, 40, clear=[(270, 64, 500, 44), (260, 118, 520, 58)])
    s.ell(728, 228, 22, fill="#f3e7b0")
    s.ell(737, 222, 20, fill=NIGHT)
    sea_horizon(s, 300)
    lighthouse(s, 160, 330, 0.95)
    s.place("-", "L2Beam", at=(160, 109))
    s.text(270, 70, 500, "The Lighthouse on Gull Rock", size=30, color=AMBER, align="center", bold=True)
    s.text(260, 122, 520, "Room 2: the keeper has locked the tower door.", size=18, color=PARCH, align="center")
    s.text(260, 150, 520, "Light the lamps and find the way out.", size=18, color=PARCH, align="center")

    s = sym("L2Beam", frames=90, autoplay=True, comment="The lighthouse beam, turning.")
    s.place("-", "L2BeamRay", keys=[(45, {"rotate": 180}), (90, {"rotate": 358})])
    # On the complete page the beam is short, turning clear of the score card.
    s = sym("L2BeamShort", frames=90, autoplay=True, comment="The lighthouse beam, turning, short.")
    s.place("-", "L2BeamRay", scale=0.2, keys=[(45, {"rotate": 180}), (90, {"rotate": 358})])
    s = sym("L2BeamRay")
    s.poly([(0, 0), (420, -40), (420, 40)], fill="#ffe9a018")
    s.poly([(0, 0), (420, -18), (420, 18)], fill="#ffe9a020")
    s.ell(0, 0, 16, fill="#fff3c0a0")

    s = sym("L2FinalArt", comment="The complete page: the tower door open onto the jetty at dawn.")
    s.rect(0, 0, 800, 480, fill="#2c2150")
    s.rect(0, 0, 800, 160, fill="#3d2c5e")
    s.ell(400, 300, 420, 90, fill="#f2b84b30")
    sea_horizon(s, 300)
    lighthouse(s, 120, 330, 0.9)
    s.place("-", "L2BeamShort", at=(120, 115))
    s.rrect(210, 90, 380, 220, 18, fill=PARCH, stroke=WOOD, width=4)
    s.text(210, 110, 380, "The tower door is open!", size=24, color=INK, align="center", bold=True)
    s.text(210, 150, 380, "You found your way down to the jetty.", size=16, color=WOOD, align="center")
    s.text(210, 180, 380, "Score", size=16, color=WOOD, align="center")


# ---------------------------------------------------------------------------- the inspect window
def inspect_window():
    ART.section("the inspect window and its two close-ups")
    ART.symbols.append(artlib.inspect_window(
        # Drawn 1.16 times their size, so that their words are read at 15 px.
        "L2InspectWindow", ["L2LetterCloseUp", "L2SignalBookCloseUp"], at=(101, 52), scale=1.16,
        note="IN_WIN_PAN: frame 1 the keeper's letter, frame 2 the signal book."))

    # The letter: tiny figures in its corner that only the magnifier shows.
    s = sym("L2LetterCloseUp", frames=16,
            comment="in_1: the keeper's letter. The magnifier glides to its corner and shows the figures there.")
    s.label(1, "a1")
    s.label(2, "a2")
    s.label(16, "a3")
    s.rrect(0, 0, 420, 320, 12, fill="#1b1430e0", stroke=BRASS, width=3)
    s.poly([(24, 18), (396, 12), (402, 300), (20, 306)], fill="#efe3c2", stroke="#8a6a3a", width=2)
    lines = ["My dear Tom,",
             "The storm kept the relief boat away, so I locked",
             "the tower door and went down the rock for help.",
             "The iron key lies where only a signal reaches.",
             "Keep the lamps burning, up and down the tower:",
             "every lamp you light shows you the next step.",
             "The strongbox figures I wrote very small, in",
             "the corner, where only sharp eyes find them.",
             "Your keeper, K."]
    for i, t in enumerate(lines):
        s.text(44, 30 + i * 26, 340, t, size=13 if i else 16, color="#3a2a1a", bold=(i == 0),
               align="right" if i == len(lines) - 1 else None)
    # Small and faint (ink at a third), yet there to be seen at the phone's size; the lens
    # shows them large.
    s.text(38, 276, 70, "1 7 9 5", size=10, color="#3a2a1a58")
    # The magnifier is taken anywhere over the sheet, corner figures included.
    s.place("hitMc", "L2HitArea", frames=(1, 2), at=(211, 159), scale=(4.78, 3.68), alpha=0)
    s.place("-", "L2Icon14", frames=(2, 16), at=(470, 160), scale=1.6,
            keys=[(12, {"at": (60, 284)}), (16, {"at": (92, 262)})])
    s.place("-", "L2LetterLensView", frames=(12, 16), at=(92, 262), scale=0.2,
            keys=[(16, {"scale": 1})])
    s = sym("L2LetterLensView")
    s.ell(-8, -8, 44, fill="#efe3c2", stroke=BRASS, width=5)
    # within the lens's rim (44 round its centre)
    s.text(-48, -20, 80, "1 7 9 5", size=18, color="#3a2a1a", align="center", bold=True)

    # The signal book: the signal that calls the relief boat, flash by flash.
    s = sym("L2SignalBookCloseUp", comment="in_2: the signal book open at the keeper's signal.")
    s.label(1, "a1")
    s.rrect(0, 0, 420, 320, 12, fill="#1b1430e0", stroke=BRASS, width=3)
    s.rrect(18, 16, 384, 290, 6, fill="#234a6b", stroke=INK, width=2)
    s.rect(28, 24, 178, 274, fill="#efe3c2")
    s.rect(214, 24, 178, 274, fill="#efe3c2")
    s.line([(210, 24), (210, 298)], "#8a6a3a", 2)
    s.text(28, 34, 178, "SIGNALS", size=16, color=INK, align="center", bold=True)
    words = ["To call the relief boat,", "flash the five console", "lamps in this order:",
             "down the first column,", "then down the second.", "", "A wrong flash and the",
             "console goes dark:", "begin again."]
    for i, t in enumerate(words):
        s.text(32, 62 + i * 18, 172, t, size=13, color="#3a2a1a")
    s.place("-", "L2SignalLamp1", at=(117, 254), scale=0.87)
    # The nine flashes, lamp by lamp, in two columns on the right page.
    order = [1, 1, 2, 2, 3, 4, 4, 5, 5]
    for i, b in enumerate(order):
        x = 252 if i < 5 else 332
        y = 52 + (i if i < 5 else i - 5) * 50
        s.text(x - 40, y - 8, 24, "%d." % (i + 1), size=13, color="#5a4426", align="right")
        s.ell(x, y, 15, fill=AMBER, stroke=BRASS_DK, width=2)
        s.ell(x, y, 8, fill=FLAME)
        s.text(x + 18, y - 11, 44, ROMAN[b], size=18, color=INK, bold=True)

    s = sym("L2HitArea", comment="A drop area: drawn, but placed with alpha 0 so it is never seen.")
    s.rect(-40, -40, 80, 80, fill="#ff00ff")


# ---------------------------------------------------------------------------- zoom-shot pieces
ROOM_BG = {1: "#3b3128", 2: "#2d3036", 3: "#1a2238"}


# Hotspots drawn smaller than a fingertip in the room (their drawn box in stage pixels): each
# gets a clear pad around it, so a finger finds it on a phone.
FINGER_PADS = {
    1: (340, 223, 24, 62),    # the model lighthouse
    4: (301, 112, 78, 39),    # the chronometer case
    6: (63, 423, 138, 24),    # the loose floorboard
    7: (107, 255, 86, 34),    # the desk drawer
    10: (111.5, 196, 37, 55),  # the three signal lamps, side by side
    15: (176.5, 196, 37, 55),
    19: (241.5, 196, 37, 55),
    2: (61, 69, 58, 134),     # the wall clock
    14: (501, 391, 138, 46),  # the floor hatch
    22: (271, 343, 148, 58),  # the signal console
    12: (555, 189, 50, 42),   # the wall plate
    17: (85, 118, 30, 69),    # the wall lamp
}


def zoom_shell(n, room, title, closed=True):
    """m{n}: frame 1 its closed view (the clip m{n}_2 drawn in the room), frame 2 its open
    view, a close-up panel over the room holding the puzzle clip m{n}_1."""
    z = sym("L2Z%d" % n, frames=2, comment="Zoom shot %d: %s." % (n, title))
    z.label(1, "a1")
    z.label(2, "a2")
    # The open view covers the whole room, so nothing under it answers a tap.
    z.rect(0, 0, 690, 480, fill="#04060cc0", frames=2)
    z.rrect(20, 20, 650, 400, 16, fill=ROOM_BG[room], stroke=BRASS, width=3, frames=2)
    z.rrect(26, 26, 638, 388, 12, stroke="#00000060", width=2, frames=2)
    z.text(356, 28, 300, title, size=15, color=PARCH, align="right", frames=2)
    if n in FINGER_PADS:
        z.rect(*finger_pad(*FINGER_PADS[n]), fill=PAD_FILL, frames=1)
    if closed:
        z.place("m%d_2" % n, "L2Z%dClosed" % n, frames=1)
    z.place("m%d_1" % n, "L2Z%dP" % n, frames=2)
    return z


def closed_clip(n, frames=2):
    s = sym("L2Z%dClosed" % n, frames=frames)
    for f in range(1, frames + 1):
        s.label(f, "a%d" % f)
    return s


def puzzle_clip(n, frames, labels, comment=None):
    s = sym("L2Z%dP" % n, frames=frames, comment=comment)
    for i, f in enumerate(labels):
        s.label(f, "a%d" % (i + 1))
    return s


def pickup(s, k, at, scale=1.0, frames=None, caption=None, width=300):
    """Item k lying ready to take. A caption that names the item goes with it: taking the item
    takes its caption too, so the close-up never names what is gone."""
    if caption is None:
        s.place("obj%d_0" % k, "L2Icon%d" % k, frames=frames, at=at, scale=scale)
        return
    w = sym("L2Pick%d" % k, comment="Item %d lying ready to take, with the caption that names it." % k)
    w.place("-", "L2Icon%d" % k, at=at, scale=scale)
    # The caption sits right under the item, so the item stays the middle of what is tapped.
    hint(w, at[0] - width / 2, at[1] + 33 * scale + 4, width, caption)
    s.place("obj%d_0" % k, w.name, frames=frames)


def hit_area(s, at, w, h, frames=None):
    s.place("hitMc", "L2HitArea", frames=frames, at=at, scale=(w / 80.0, h / 80.0), alpha=0)


def click_area(s, symbol, at, frames=1, scale=None):
    s.place("clickmc", symbol, frames=frames, at=at, scale=scale)


def hint(s, x, y, w, t, frames=None, color=PARCH, size=artlib.SMALLEST_TEXT):
    """A caption, on a dark band of its own so it reads over whatever the close-up shows; one
    too long for its width goes on as a second line below."""
    lines = artlib.wrap_lines(t, w, size)
    if y >= 380:  # a caption along the close-up's foot grows upwards, clear of Back
        y -= size * 1.15 * (len(lines) - 1)
    band = min(w, max(artlib.CHAR_WIDTH * size * len(line) for line in lines)) + 14
    s.rrect(x + (w - band) / 2, y - 2, band, size * (1.45 + 1.15 * (len(lines) - 1)), size * 0.5,
            fill="#0b1326c0", frames=frames)
    for i, line in enumerate(lines):
        s.text(x, y + i * size * 1.15, w, line, size=size, color=color, align="center", frames=frames)


def dial_row(s, count, symbol, cx, cy, gap=64, frames=2):
    x0 = cx - gap * (count - 1) / 2.0
    for i in range(count):
        s.place("c%d" % (i + 1), symbol, frames=frames, at=(x0 + gap * i, cy))


def cover_plate(name, text, w=150, h=90):
    """A brass cover that hides a dial lock: the tap lifts it (clickmc)."""
    s = sym(name)
    s.rrect(-w / 2, -h / 2, w, h, 10, fill=BRASS, stroke=INK, width=2)
    s.rrect(-w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 6, stroke=BRASS_DK, width=2)
    for x, y in ((-w / 2 + 14, -h / 2 + 14), (w / 2 - 14, -h / 2 + 14), (-w / 2 + 14, h / 2 - 14),
                 (w / 2 - 14, h / 2 - 14)):
        s.ell(x, y, 3, fill=BRASS_DK)
    s.text(-w / 2, -9, w, text, size=15, color=INK, align="center", bold=True)
    return s


# ---------------------------------------------------------------------------- shared props
def props():
    ART.section("props: hands, lids, doors and boards that the close-ups animate")
    s = sym("L2HourHand")
    s.poly([(-5, 6), (0, -48), (5, 6)], fill=INK)
    s = sym("L2MinuteHand")
    s.poly([(-3.5, 8), (0, -70), (3.5, 8)], fill=INK)
    s = sym("L2Pendulum", frames=40, autoplay=True, comment="A pendulum swinging on its own.")
    s.place("-", "L2PendulumRod", rotate=-12, keys=[(20, {"rotate": 12}), (40, {"rotate": -12})])
    s = sym("L2PendulumRod")
    s.line([(0, 0), (0, 90)], BRASS_DK, 3)
    s.ell(0, 96, 16, fill=BRASS, stroke=INK, width=1.5)
    s.ell(-4, 92, 5, 3, fill=BRASS_LT)
    s = sym("L2PendulumStill")
    s.line([(0, 0), (0, 90)], BRASS_DK, 3)
    s.ell(0, 96, 16, fill=BRASS, stroke=INK, width=1.5)
    # A lid or a door leaf drawn from its hinge (0 0) to the right or downwards, so that a
    # scale key flattens it on the hinge.
    s = sym("L2ChestLid")
    s.rect(-215, 0, 430, 64, fill=PLANK, stroke=INK, width=2)
    s.rect(-215, 24, 430, 10, fill=BRASS_DK)
    s.rect(-160, 0, 14, 64, fill=IRON)
    s.rect(146, 0, 14, 64, fill=IRON)
    s = sym("L2LidInside")
    s.rect(-215, -70, 430, 70, fill=WOOD_DK, stroke=INK, width=2)
    s.rect(-205, -62, 410, 54, fill="#4a3020")
    s = sym("L2WoodLeaf", comment="A wooden door leaf, hinged on its left edge.")
    s.rect(0, -150, 300, 300, fill=PLANK, stroke=INK, width=2)
    for x in (60, 120, 180, 240):
        s.line([(x, -148), (x, 148)], WOOD, 2)
    s.ell(280, 0, 8, fill=BRASS, stroke=INK)
    s = sym("L2GlassLeaf", comment="A glazed box door, hinged on its left edge.")
    s.rect(0, -170, 350, 340, fill="#a9d6e530", stroke=WOOD, width=10)
    s.line([(20, -150), (80, -100)], "#ffffff60", 3)
    s.ell(330, 0, 8, fill=BRASS, stroke=INK)
    s = sym("L2Board", comment="A loose floorboard, hinged at its left end.")
    s.rect(0, -30, 410, 60, fill=PLANK_LT, stroke=INK, width=2)
    s.line([(10, -10), (400, -12)], "#a67a50", 2)
    s.line([(10, 12), (400, 10)], "#a67a50", 2)
    s.ell(30, 0, 4, fill=IRON_LT)
    s.ell(380, 0, 4, fill=IRON_LT)
    s = sym("L2DrawerFront")
    s.rect(-130, -45, 260, 90, fill=PLANK_LT, stroke=INK, width=2)
    s.rect(-118, -35, 236, 70, stroke=WOOD, width=2)
    s.ell(0, 0, 12, fill=BRASS, stroke=INK)
    s.rect(-2, -4, 4, 10, fill=INK)
    s = sym("L2Plate", comment="A screwed iron plate.")
    s.rrect(-120, -90, 240, 180, 8, fill=IRON_LT, stroke=INK, width=2)
    for x, y in ((-100, -70), (100, -70), (-100, 70), (100, 70)):
        s.ell(x, y, 9, fill="#9aa2aa", stroke=INK)
        s.line([(x - 6, y), (x + 6, y)], INK, 2)
    s.text(-120, -12, 240, "KEEP SHUT", size=20, color="#f4efe0", align="center", bold=True)
    s = sym("L2HatchLid", comment="The floor hatch's lid, hinged at its back edge.")
    s.rect(-200, 0, 400, 150, fill="#6d5a48", stroke=INK, width=3)
    for y in (30, 75, 120):
        s.line([(-196, y), (196, y)], "#4d3a28", 3)
    s.rect(-150, 0, 24, 30, fill="#8a4a2a")
    s.rect(126, 0, 24, 30, fill="#8a4a2a")
    s.ell(0, 120, 16, 6, stroke=IRON, width=4)
    s = sym("L2BigGear", frames=24, autoplay=True, comment="A gear that turns on its own.")
    s.place("-", "L2GearShape", keys=[(24, {"rotate": 345})])
    s = sym("L2GearShape")
    s.poly(gear_pts(0, 0, 46, 38, 14), fill=BRASS, stroke=INK, width=2)
    s.ell(0, 0, 22, fill=BRASS_DK, stroke=INK)
    s.ell(0, 0, 7, fill=INK)
    s = sym("L2GearStill")
    s.poly(gear_pts(0, 0, 46, 38, 14), fill=BRASS, stroke=INK, width=2)
    s.ell(0, 0, 22, fill=BRASS_DK, stroke=INK)
    s.ell(0, 0, 7, fill=INK)
    s = sym("L2Sparkle", frames=16, autoplay=True, comment="A glint that says: something can be taken here.")
    s.place("-", "L2SparkleShape", scale=0.4, alpha=0.3, keys=[(8, {"scale": 1, "alpha": 1}),
                                                              (16, {"scale": 0.4, "alpha": 0.3})])
    s = sym("L2SparkleShape")
    s.poly(star_pts(0, 0, 9, 2, n=4), fill="#fff6d0")


# ============================================================================ room view 1
# The keeper's cottage at the foot of the tower: a whitewashed room with a desk, a round
# table, the sea chest, the clock, the chronometer shelf, the tile panel and the barometer.
def room_pickup(s, k, at, scale, glint, rotate=None):
    """Item k lying loose in a room view with its glint: the two are one clip, so the glint
    goes when the item is taken."""
    w = sym("L2Loose%d" % k, comment="Item %d lying loose in the room, glinting." % k)
    w.rect(-31, -31, 62, 62, fill=PAD_FILL)  # a fingertip's pad round the small thing
    w.place("-", "L2Icon%d" % k, scale=scale)
    w.place("-", "L2Sparkle", at=glint)
    s.place("obj%d_0" % k, w.name, at=at, rotate=rotate)


def room1():
    ART.section("room view 1: the keeper's cottage")
    s = sym("L2Room1", comment="Clip1: the keeper's cottage; its close-ups m1 to m8 and the matches on the table.")
    s.place("-", "L2Room1Back")
    for n in range(1, 9):
        s.place("m%d" % n, "L2Z%d" % n)
    room_pickup(s, 1, (414, 270), 0.75, (12, -14))

    b = sym("L2Room1Back")
    b.rect(0, 0, 690, 330, fill="#cfc6b2")
    b.ell(560, 220, 90, 50, fill="#c2b8a240")
    b.ell(120, 120, 70, 40, fill="#c2b8a240")
    b.rect(0, 0, 690, 26, fill=WOOD_DK)
    for x in (130, 440):
        b.rect(x, 26, 16, 10, fill=WOOD_DK)
    b.rect(0, 290, 690, 40, fill=PLANK)
    b.line([(0, 290), (690, 290)], WOOD_DK, 3)
    b.rect(0, 330, 690, 150, fill="#5e3f26")
    for i, y in enumerate(range(345, 480, 26)):
        b.line([(0, y), (690, y)], "#3e2a18", 2)
        for x in range((i * 97) % 160, 690, 160):
            b.line([(x, y - 26), (x, y)], "#3e2a18", 1.5)
    # The window onto the night sea.
    b.rect(150, 60, 100, 100, fill=NIGHT)
    b.rect(150, 120, 100, 40, fill=SEA)
    b.line([(150, 130), (250, 128)], WAVE, 2)
    b.line([(150, 145), (250, 146)], WAVE, 2)
    b.ell(222, 84, 10, fill="#f3e7b0")
    b.ell(226, 81, 9, fill=NIGHT)
    b.ell(170, 75, 1.5, fill=STAR)
    b.ell(195, 95, 1.2, fill=STAR)
    b.rect(150, 60, 100, 100, stroke=WOOD, width=8)
    b.line([(200, 60), (200, 160)], WOOD, 5)
    b.line([(150, 110), (250, 110)], WOOD, 5)
    b.rect(140, 158, 120, 8, fill=WOOD_DK)
    b.poly([(140, 56), (160, 56), (152, 176), (136, 176)], fill="#7a2a2a")
    b.poly([(260, 56), (240, 56), (248, 176), (264, 176)], fill="#7a2a2a")
    # The chronometer shelf.
    b.rect(280, 150, 150, 8, fill=WOOD, stroke=WOOD_DK)
    b.poly([(292, 158), (304, 158), (292, 176)], fill=WOOD_DK)
    b.poly([(418, 158), (406, 158), (418, 176)], fill=WOOD_DK)
    # The desk on the left.
    b.rect(66, 232, 168, 12, fill=PLANK_LT, stroke=WOOD_DK, width=2)
    b.rect(76, 244, 148, 60, fill=PLANK, stroke=WOOD_DK, width=2)
    b.rect(106, 254, 88, 36, fill="#3e2a18")
    b.rect(78, 304, 12, 90, fill=PLANK, stroke=WOOD_DK)
    b.rect(210, 304, 12, 90, fill=PLANK, stroke=WOOD_DK)
    # the keeper's note beside the green book, clear of the clock's pad
    b.rect(140, 214, 30, 18, fill="#e8d8b0", stroke="#8a6a3a")
    b.line([(146, 220), (164, 220)], "#8a6a3a", 1)
    b.line([(146, 226), (160, 226)], "#8a6a3a", 1)
    b.rect(190, 204, 14, 28, fill="#2f5a3a", stroke=INK)
    # The rug and the round table.
    b.ell(400, 418, 130, 26, fill="#6b2a2a")
    b.ell(400, 418, 112, 19, stroke="#c9a24a80", width=2)
    b.rect(352, 292, 16, 104, fill=PLANK, stroke=WOOD_DK)
    b.poly([(320, 400), (400, 400), (380, 390), (340, 390)], fill=PLANK, stroke=WOOD_DK)
    b.ell(360, 286, 86, 14, fill=PLANK_LT, stroke=WOOD_DK, width=2)
    # The lamp light of the storm lantern.
    b.place("-", "L2Glow", at=(460, 120), scale=3.2, alpha=0.55)
    b.place("-", "L2StormLantern", at=(460, 90), scale=0.9)

    zoom1()
    zoom2()
    zoom3()
    zoom4()
    zoom5()
    zoom6()
    zoom7()
    zoom8()


def model_tower(s, x, base, scale=1.0, lit_frames=None, frames=None):
    """The keeper's model of the lighthouse: white and red, its lamp room at the top."""
    def P(px, py):
        return (x + px * scale, base + py * scale)
    s.poly([P(-60, 0), P(-44, -250), P(44, -250), P(60, 0)], fill=WHITEWASH, stroke=INK, width=2, frames=frames)
    for y in (-60, -150):
        s.poly([P(-56 + (-y) * 0.064, y), P(-53 + (-y) * 0.064, y - 40), P(53 - (-y) * 0.064, y - 40),
                P(56 - (-y) * 0.064, y)], fill=RED, frames=frames)
    s.rect(*P(-70, 0), 140 * scale, 16 * scale, fill=WOOD, stroke=INK, width=2, frames=frames)
    s.rect(*P(-54, -262), 108 * scale, 12 * scale, fill=IRON, stroke=INK, frames=frames)
    s.rect(*P(-46, -330), 92 * scale, 68 * scale, fill="#1e2a3a", stroke=IRON, width=3, frames=frames)
    s.poly([P(-54, -330), P(0, -362), P(54, -330)], fill=IRON, stroke=INK, width=2, frames=frames)
    if lit_frames:
        s.rect(*P(-46, -330), 92 * scale, 68 * scale, fill="#ffdc7a90", frames=lit_frames)


def zoom1():
    zoom_shell(1, 1, "The model lighthouse")
    c = closed_clip(1)
    model_tower(c, 352, 282, scale=0.16, lit_frames=2)
    c.place("-", "L2Glow", frames=2, at=(352, 234), scale=0.3)

    # Labels: a1 waits for the model's lamp, a2 marks, a3 (continue) and a4 (lock) replay the
    # light going round, a5 rests on the plate that records its order.
    p = puzzle_clip(1, 75, [1, 2, 14, 15, 75],
                    comment="The model lighthouse: its lamp goes in and its light goes round the four windows.")
    p.rect(40, 360, 610, 44, fill=PLANK, stroke=WOOD_DK, width=2)
    # The lamp room, drawn large above the tower: four windows, I to IV.
    p.rect(180, 46, 330, 144, fill=IRON, stroke=INK, width=3)
    p.poly([(170, 46), (345, 36), (520, 46)], fill=IRON_LT, stroke=INK, width=2)  # under the score bar
    for i in range(4):
        p.rect(196 + i * 80, 56, 66, 100, fill="#1e2a3a", stroke=BRASS_DK, width=2)
        p.text(196 + i * 80, 160, 66, ROMAN[i + 1], size=18, color=BRASS_LT, align="center", bold=True)
    p.poly([(205, 190), (485, 190), (455, 360), (235, 360)], fill=WHITEWASH, stroke=INK, width=2)
    p.poly([(222, 286), (468, 286), (462, 322), (228, 322)], fill=RED)
    p.poly([(213, 226), (477, 226), (473, 250), (217, 250)], fill=RED)
    hint(p, 60, 380, 570, "The model's lamp room is dark; its lamp is missing.", frames=1)
    hit_area(p, (345, 106), 300, 120, frames=1)
    p.place("-", "L2Icon9", frames=(2, 9), at=(600, 300), scale=1.4, keys=[(8, {"at": (345, 120), "scale": 1.0})])
    p.place("-", "L2Glow", frames=(8, 75), at=(345, 106), scale=0.3, keys=[(14, {"scale": 1.6})])
    # The light goes round: one window after another, in the order the levers want.
    for window, a, b in ((1, 18, 28), (3, 32, 42), (2, 46, 56), (4, 60, 70)):
        p.place("-", "L2WindowLight", frames=(a, b), at=(229 + (window - 1) * 80, 106), alpha=0.2,
                keys=[(a + 3, {"alpha": 1}), (b - 2, {"alpha": 1}), (b, {"alpha": 0.3})])
    p.rrect(530, 210, 120, 120, 8, fill=BRASS, stroke=INK, width=2, frames=75)
    p.text(515, 216, 150, "The light goes", size=15, color=INK, align="center", frames=75)
    for i, text in enumerate(("I", "III", "II", "IV")):
        p.text(534 + i * 28, 248, 28, text, size=16, color=INK, align="center", bold=True, frames=75)
    p.text(515, 284, 150, "round like this.", size=15, color=INK, align="center", frames=75)
    hint(p, 60, 380, 570, "The light goes round the windows: I, III, II, IV.", frames=75)
    s = sym("L2WindowLight")
    s.place("-", "L2Glow", scale=0.9)
    s.rect(-33, -50, 66, 100, fill="#ffdc7ac0")
    s.ell(0, 0, 18, fill=FLAME)


def zoom2():
    zoom_shell(2, 1, "The wall clock")
    c = closed_clip(2)
    c.rect(62, 70, 56, 132, fill=WOOD, stroke=WOOD_DK, width=2)
    c.ell(90, 100, 22, fill=PARCH, stroke=BRASS_DK, width=2)
    c.rect(76, 130, 28, 62, fill="#3e2a18", stroke=BRASS_DK)
    c.place("-", "L2HourHand", frames=1, at=(90, 100), scale=0.35, rotate=300)
    c.place("-", "L2MinuteHand", frames=1, at=(90, 100), scale=0.28, rotate=60)
    c.place("-", "L2HourHand", frames=2, at=(90, 100), scale=0.35, rotate=150)
    c.place("-", "L2MinuteHand", frames=2, at=(90, 100), scale=0.28)
    c.place("-", "L2PendulumStill", frames=1, at=(90, 132), scale=0.5)
    c.place("-", "L2Pendulum", frames=2, at=(90, 132), scale=0.5)

    p = puzzle_clip(2, 14, [1, 2, 14], comment="The clock is wound: it strikes five and tells why.")
    p.rect(220, 40, 250, 372, fill=WOOD, stroke=WOOD_DK, width=3)
    p.poly([(210, 40), (480, 40), (460, 24), (230, 24)], fill=WOOD_DK)
    p.ell(345, 140, 86, fill=PARCH, stroke=BRASS, width=5)
    for h in range(1, 13):
        a = math.pi * h / 6
        p.line([(345 + 72 * math.sin(a), 140 - 72 * math.cos(a)), (345 + 80 * math.sin(a), 140 - 80 * math.cos(a))],
               INK, 3 if h % 3 == 0 else 1.5)
        if h % 3 == 0:
            p.text(345 + 58 * math.sin(a) - 20, 140 - 58 * math.cos(a) - 9, 40, ROMAN[h], size=15, color=INK,
                   align="center", bold=True)
    # the winding hole sits between the hands' pivot and the VI, clear of both
    p.ell(345, 171, 7, fill="#120c08", stroke=BRASS_DK, width=2)
    p.rect(290, 250, 110, 140, fill="#2a1d14", stroke=BRASS_DK, width=3)
    hint(p, 60, 384, 570, "Stopped at ten past ten. The winding hole is empty.", frames=1)
    hit_area(p, (345, 171), 60, 60, frames=1)
    p.place("-", "L2Icon7", frames=(2, 10), at=(345, 179), scale=0.7, keys=[(10, {"rotate": 340})])
    p.place("-", "L2HourHand", frames=(1, 14), at=(345, 140), rotate=300, keys=[(2, {"rotate": 300}),
                                                                                 (13, {"rotate": 510})])
    p.place("-", "L2MinuteHand", frames=(1, 14), at=(345, 140), rotate=60, keys=[(2, {"rotate": 60}),
                                                                                  (13, {"rotate": 360})])
    p.ell(345, 140, 6, fill=BRASS)
    p.place("-", "L2PendulumStill", frames=1, at=(345, 256), scale=1.05)
    p.place("-", "L2Pendulum", frames=(2, 14), at=(345, 256), scale=1.05)
    p.rrect(480, 120, 170, 150, 8, fill=BRASS, stroke=INK, width=2, frames=14)
    p.text(465, 128, 200, "I strike the hour.", size=15, color=INK, align="center", bold=True, frames=14)
    p.text(465, 148, 200, "Ring the fog bell", size=15, color=INK, align="center", frames=14)
    p.text(465, 168, 200, "as often as I strike:", size=15, color=INK, align="center", frames=14)
    for i in range(5):
        p.place("-", "L2TinyBell", frames=14, at=(505 + i * 30, 212))
    p.text(480, 232, 170, "V", size=22, color=INK, align="center", bold=True, frames=14)
    hint(p, 60, 384, 570, "Five o'clock: five strokes.", frames=14)

    s = sym("L2TinyBell")
    s.poly([(-10, 8), (-8, -4), (-4, -10), (4, -10), (8, -4), (10, 8)], fill=BRASS_DK, stroke=INK)
    s.ell(0, 10, 3, fill=INK)


def dial_face_frames():
    """Frames of a dial face behind a tap: a1 the tap, a2 the dials, a3 the solve
    animation, a4 the open face with what it held."""
    return 16, [1, 2, 3, 16]


def zoom3():
    zoom_shell(3, 1, "The sea chest")
    c = closed_clip(3)
    c.rect(472, 340, 136, 60, fill=PLANK, stroke=WOOD_DK, width=2)
    c.rect(472, 356, 136, 6, fill=BRASS_DK)
    c.rect(472, 318, 136, 24, fill=PLANK_LT, stroke=WOOD_DK, width=2, frames=1)
    c.rrect(530, 334, 20, 16, 3, fill=BRASS, stroke=INK, frames=1)
    c.rect(472, 286, 136, 34, fill=WOOD_DK, stroke=WOOD_DK, frames=2)
    c.rect(478, 322, 124, 18, fill="#1e140c", frames=2)
    for i, k in enumerate((4, 5, 6)):
        c.place("obj%d_0" % k, "L2Icon%d" % k, frames=2, at=(500 + i * 40, 326), scale=0.42)

    frames, labels = dial_face_frames()
    p = puzzle_clip(3, frames, labels, comment="The chest's number lock; open, it holds three lamp glasses.")
    p.rect(130, 170, 430, 200, fill=PLANK, stroke=INK, width=3)
    p.rect(130, 230, 430, 14, fill=BRASS_DK)
    p.rect(130, 330, 430, 14, fill=BRASS_DK)
    p.rect(180, 170, 16, 200, fill=IRON)
    p.rect(494, 170, 16, 200, fill=IRON)
    p.rect(138, 110, 414, 60, fill="#1e140c", frames=(3, 16))
    p.place("-", "L2ChestLid", frames=(1, 16), at=(345, 106), keys=[(3, {"scale": (1, 1)}),
                                                                    (9, {"scale": (1, 0.1)})])
    p.place("-", "L2LidInside", frames=(9, 16), at=(345, 110), scale=(1, 0.1), keys=[(15, {"scale": (1, 1)})])
    p.rrect(204, 210, 282, 100, 10, fill=BRASS_DK, stroke=INK, width=2, frames=(1, 2))
    click_area(p, "L2Z3Cover", (345, 260))
    dial_row(p, 4, "L2DialNum10", 345, 260, gap=66)
    hint(p, 60, 384, 570, "A brass plate hides the lock.", frames=1)
    hint(p, 60, 384, 570, "Four numbers open the chest.", frames=2)
    # each glass is named under it, and its name goes with it: the emptied rack says nothing of glasses
    for i, k in enumerate((4, 5, 6)):
        pickup(p, k, (230 + i * 115, 150), scale=1.05, frames=16, width=110,
               caption="%s glass" % ("red", "green", "blue")[i])
    cover_plate("L2Z3Cover", "Lift the plate", 180, 90)


def zoom4():
    zoom_shell(4, 1, "The chronometer case")
    c = closed_clip(4)
    c.rect(302, 116, 76, 34, fill=WOOD, stroke=WOOD_DK, width=2)
    c.rect(302, 112, 76, 8, fill=WOOD_DK, frames=1)
    c.rect(334, 126, 12, 8, fill=BRASS, frames=1)
    c.poly([(302, 116), (378, 116), (372, 92), (308, 92)], fill="#4a3020", stroke=WOOD_DK, frames=2)
    c.ell(340, 132, 12, 6, fill=PARCH, frames=2)

    frames, labels = dial_face_frames()
    p = puzzle_clip(4, frames, labels, comment="The case's five number dials; open, its lid shows four sea signs.")
    p.rect(110, 200, 470, 170, fill=WOOD, stroke=INK, width=3)
    for x, y in ((110, 200), (560, 200), (110, 350), (560, 350)):
        p.rect(x, y, 20, 20, fill=BRASS)
    p.rect(118, 140, 454, 60, fill="#1e140c", frames=(3, 16))
    p.ell(345, 178, 60, 20, fill=PARCH, stroke=BRASS, width=3, frames=(3, 16))
    p.place("-", "L2ChestLid", frames=(1, 16), at=(345, 136), scale=(1.1, 1), keys=[(3, {"scale": (1.1, 1)}),
                                                                                     (9, {"scale": (1.1, 0.1)})])
    p.place("-", "L2LidInside", frames=(9, 16), at=(345, 140), scale=(1.1, 0.1),
            keys=[(15, {"scale": (1.1, 1.3)})])
    p.rrect(178, 236, 334, 96, 10, fill=BRASS_DK, stroke=INK, width=2, frames=(1, 2))
    click_area(p, "L2Z4Cover", (345, 284))
    dial_row(p, 5, "L2DialNum10", 345, 284, gap=66)
    hint(p, 60, 384, 570, "A latch cover over the lock.", frames=1)
    hint(p, 60, 384, 570, "Five numbers open the case.", frames=2)
    p.place("-", "L2Z4Signs", frames=16, at=(345, 84))
    hint(p, 60, 384, 570, "Inside the lid, four sea signs: the chest upstairs keeps them in this order.",
         frames=16)
    s = sym("L2Z4Signs")
    s.rrect(-170, -32, 340, 64, 8, fill=BRASS, stroke=INK, width=2)
    for i, pic in enumerate(("L2PicGull", "L2PicShell", "L2PicFish", "L2PicStarfish")):
        s.ell(-120 + i * 80, 0, 26, fill="#efe3c2", stroke=BRASS_DK, width=2)
        s.place("-", pic, at=(-120 + i * 80, 0), scale=1.3)
    cover_plate("L2Z4Cover", "Lift the latch", 200, 80)


def zoom5():
    zoom_shell(5, 1, "The tile panel")
    c = closed_clip(5)
    c.rect(502, 62, 76, 76, fill=WOOD, stroke=WOOD_DK, width=2)
    for i in range(9):
        c.rect(509 + (i % 3) * 22, 69 + (i // 3) * 22, 18, 18, fill="#46505e", frames=1)
    c.rect(508, 68, 64, 64, fill="#120c08", frames=2)
    c.place("obj11_0", "L2Icon11", frames=2, at=(540, 100), scale=0.45)

    frames, labels = dial_face_frames()
    p = puzzle_clip(5, frames, labels, comment="Nine tiles, plain or starred; open, the panel holds a gear.")
    p.rect(195, 60, 300, 320, fill=WOOD, stroke=INK, width=3)
    p.rect(215, 80, 260, 280, fill="#120c08", frames=(3, 16))
    p.place("-", "L2WoodLeaf", frames=(1, 16), at=(215, 220), scale=(0.87, 0.93), keys=[
        (3, {"scale": (0.87, 0.93)}), (14, {"scale": (0.08, 0.93)})])
    for i in range(9):
        p.place("c%d" % (i + 1), "L2Tile", frames=2, at=(265 + (i % 3) * 80, 140 + (i // 3) * 80))
    click_area(p, "L2Z5Shutter", (345, 220))
    hint(p, 60, 384, 570, "A shutter covers the tiles.", frames=1)
    hint(p, 60, 384, 570, "Turn the tiles to the lamp's pattern.", frames=2)
    pickup(p, 11, (345, 220), scale=1.3, frames=16, caption="A brass gear lies in the niche.")
    s = sym("L2Z5Shutter")
    s.rect(-130, -140, 260, 280, fill=PLANK_LT, stroke=INK, width=2)
    for y in range(-120, 140, 28):
        s.line([(-126, y), (126, y)], WOOD, 3)
    s.rrect(-40, -14, 80, 28, 6, fill=BRASS, stroke=INK)
    s.text(-40, -9, 80, "Slide", size=15, color=INK, align="center", bold=True)


def zoom6():
    zoom_shell(6, 1, "The loose floorboard")
    c = closed_clip(6)
    c.rect(64, 424, 136, 22, fill=PLANK_LT, stroke=WOOD_DK, width=2, frames=1)
    c.ell(74, 435, 2, fill=IRON_LT, frames=1)
    c.ell(190, 435, 2, fill=IRON_LT, frames=1)
    c.rect(64, 424, 136, 22, fill="#120c08", frames=2)
    c.rect(204, 418, 120, 20, fill=PLANK_LT, stroke=WOOD_DK, width=2, frames=2)
    c.place("obj18_0", "L2Icon18", frames=2, at=(132, 434), scale=0.38)

    p = puzzle_clip(6, 14, [1, 2, 14], comment="The nailed board: the crowbar lifts it off the signal book.")
    for y in range(60, 400, 62):  # the last plank stops at the panel's frame
        p.rect(40, y, 610, min(60, 408 - y), fill=PLANK, stroke=WOOD_DK, width=2)
    p.rect(140, 190, 410, 60, fill="#120c08", frames=(2, 14))
    p.place("-", "L2Board", frames=(1, 14), at=(140, 220), keys=[(4, {"rotate": 0}), (9, {"rotate": -14}),
                                                                 (13, {"at": (150, 330), "rotate": 0})])
    hint(p, 60, 384, 570, "Nailed down. There is a gap at the end.", frames=1)
    hit_area(p, (500, 220), 120, 70, frames=1)
    p.place("-", "L2Icon17", frames=(2, 10), at=(600, 160), scale=1.4, keys=[(5, {"at": (540, 214)}),
                                                                            (9, {"rotate": 20})])
    pickup(p, 18, (345, 220), scale=1.0, frames=14, caption="Under the board: the keeper's signal book.")


def zoom7():
    zoom_shell(7, 1, "The desk drawer")
    c = closed_clip(7)
    c.rect(108, 256, 84, 32, fill=PLANK_LT, stroke=WOOD_DK, width=2, frames=1)
    c.ell(150, 272, 3, fill=BRASS, frames=1)
    c.rect(102, 262, 96, 40, fill=PLANK_LT, stroke=WOOD_DK, width=2, frames=2)
    c.rect(108, 264, 84, 14, fill="#3e2a18", frames=2)
    c.place("obj14_0", "L2Icon14", frames=2, at=(150, 272), scale=0.3)

    p = puzzle_clip(7, 14, [1, 2, 14], comment="The locked drawer: the small key opens it.")
    p.rect(90, 90, 510, 300, fill=PLANK, stroke=INK, width=3)
    p.rect(90, 80, 510, 20, fill=PLANK_LT, stroke=INK, width=2)
    p.rect(210, 165, 270, 100, fill="#1e140c", frames=(2, 14))
    p.rect(196, 226, 298, 86, fill=PLANK_LT, stroke=INK, width=2, frames=14)
    p.rect(210, 236, 270, 70, fill="#3e2a18", frames=14)
    p.place("-", "L2DrawerFront", frames=(1, 13), at=(345, 215), keys=[(6, {"at": (345, 215)}),
                                                                       (13, {"at": (345, 326), "scale": 1.15})])
    p.place("-", "L2DrawerFront", frames=14, at=(345, 330), scale=1.15)
    hint(p, 60, 384, 570, "Locked. A small keyhole.", frames=1)
    hit_area(p, (345, 215), 90, 70, frames=1)
    p.place("-", "L2Icon13", frames=(2, 6), at=(470, 180), scale=0.9, keys=[(4, {"at": (372, 215)}),
                                                                           (6, {"rotate": 90})])
    pickup(p, 14, (345, 268), scale=0.9, frames=14, caption="A magnifying glass.")


def zoom8():
    zoom_shell(8, 1, "The barometer box")
    c = closed_clip(8)
    c.rect(600, 70, 60, 110, fill="#2f4a3a", stroke=WOOD_DK, width=2)
    c.ell(630, 96, 20, fill=BRASS, stroke=INK, width=1.5)
    c.ell(630, 96, 16, fill=PARCH)
    c.place("-", "L2PicSun", at=(622, 92), scale=0.28)
    c.place("-", "L2PicRain", at=(639, 92), scale=0.28)
    c.line([(630, 100), (624, 86)], INK, 2)
    c.rect(608, 122, 44, 50, fill="#a9d6e540", stroke=BRASS_DK, width=2, frames=1)
    c.rect(608, 122, 44, 50, fill="#120c08", frames=2)
    c.rect(596, 122, 10, 50, fill="#a9d6e580", stroke=BRASS_DK, frames=2)
    c.place("obj12_0", "L2Icon12", frames=2, at=(630, 148), scale=0.38)

    frames, labels = dial_face_frames()
    p = puzzle_clip(8, frames, labels, comment="The barometer's four weather dials; open, it holds a screwdriver.")
    p.rect(170, 44, 350, 330, fill="#2f4a3a", stroke=INK, width=3)
    p.ell(345, 100, 46, fill=PARCH, stroke=BRASS, width=4)
    p.text(305, 68, 80, "FAIR", size=15, color=INK, align="center")
    p.text(305, 116, 80, "STORM", size=15, color=INK, align="center")
    p.line([(345, 100), (372, 82)], INK, 3)
    p.rect(190, 160, 310, 200, fill="#120c08")
    p.place("-", "L2GlassLeaf", frames=(1, 16), at=(180, 262), scale=(0.94, 0.6), keys=[
        (3, {"scale": (0.94, 0.6)}), (14, {"scale": (0.06, 0.6)})])
    p.rect(200, 190, 290, 140, fill="#4a3020", stroke=BRASS_DK, width=2, frames=2)
    click_area(p, "L2Z8Catch", (345, 262))
    dial_row(p, 4, "L2DialWeather", 345, 260, gap=66)
    hint(p, 60, 384, 570, "The glass door is held by a catch.", frames=1)
    hint(p, 60, 384, 570, "Set the four weather signs.", frames=2)
    pickup(p, 12, (345, 262), scale=1.3, frames=16, caption="A screwdriver.")
    cover_plate("L2Z8Catch", "Open the catch", 170, 70)


# ============================================================================ room view 2
# The watch room at the foot of the tower stair: stone walls, the tide clock, the rack of
# signal lamps, the spyglass at the slit window, the winch, the floor hatch and the iron
# door out onto the rock.
def stone_wall(s, x0, y0, w, h, base=STONE, frames=None):
    s.rect(x0, y0, w, h, fill=base, frames=frames)
    row = 0
    for y in range(y0, y0 + h, 34):
        off = 0 if row % 2 == 0 else 40
        s.line([(x0, y), (x0 + w, y)], MORTAR, 2, frames=frames)
        for x in range(x0 - off, x0 + w, 80):
            if x > x0:
                s.line([(x, y), (x, min(y + 34, y0 + h))], MORTAR, 2, frames=frames)
        row += 1


def room2():
    ART.section("room view 2: the watch room")
    s = sym("L2Room2", comment="Clip2: the watch room; its close-ups m9 to m19, the tower door among them.")
    s.place("-", "L2Room2Back")
    for n in range(9, 20):
        s.place("m%d" % n, "L2Z%d" % n)

    b = sym("L2Room2Back")
    stone_wall(b, 0, 0, 690, 360)
    b.ell(345, 200, 300, 150, fill="#f2b84b14")
    b.rect(0, 360, 690, 120, fill="#4d4b46")
    for x in range(-40, 690, 110):
        b.line([(x + 40, 360), (x, 480)], "#3a3834", 2)
    b.line([(0, 410), (690, 410)], "#3a3834", 2)
    # The passage back to the cottage, on the left, with the cottage's lamplight in it.
    b.poly([(0, 360), (0, 170), (20, 146), (44, 140), (62, 160), (62, 360)], fill=STONE_DK)
    b.poly([(6, 360), (6, 176), (22, 156), (42, 152), (56, 168), (56, 360)], fill="#2a2016")
    b.ell(30, 300, 26, 60, fill="#f2b84b30")
    b.rect(0, 352, 66, 10, fill=STONE_LT)
    # The stair up to the lantern room, on the right.
    for i in range(7):
        b.rect(620 + i * 10, 340 - i * 24, 70 - i * 10, 24, fill=STONE_LT, stroke=MORTAR, width=2)
    # The slit window onto the sea.
    b.rect(440, 60, 90, 100, fill=NIGHT, stroke=STONE_DK, width=6)
    b.rect(443, 120, 84, 37, fill=SEA)
    b.line([(443, 132), (527, 130)], WAVE, 2)
    b.ell(470, 80, 1.5, fill=STAR)
    b.ell(505, 95, 1.5, fill=STAR)
    # The lamp shelf and the door's arch.
    b.rect(104, 250, 182, 10, fill=WOOD, stroke=WOOD_DK)
    b.poly([(282, 150), (290, 130), (345, 108), (400, 130), (408, 150), (408, 362), (282, 362)], fill=STONE_DK)
    b.rect(280, 356, 130, 8, fill=STONE_LT)
    b.place("-", "L2Glow", at=(100, 160), scale=1.6, alpha=0.5)

    zoom9()
    for n, colour, glow, numeral, item in ((10, RED, "L2GlowRed", "I", 4), (15, GREEN, "L2GlowGreen", "II", 5),
                                           (19, BLUE, "L2GlowBlue", "III", 6)):
        signal_lamp_zoom(n, colour, glow, numeral, item)
    zoom11()
    zoom12()
    zoom13()
    zoom14()
    zoom16()
    zoom17()
    zoom18()


def tide_hour_at(h, cx=250, cy=225, half_w=132, half_h=114):
    """Where hour h stands on the tide clock's square face: where a hand pointing at it meets
    the face's edge, so that neighbouring hour buttons stand a fingertip apart."""
    a = math.pi * h / 6
    dx, dy = math.sin(a), -math.cos(a)
    t = min(half_w / abs(dx) if abs(dx) > 1e-9 else math.inf, half_h / abs(dy) if abs(dy) > 1e-9 else math.inf)
    return (round(cx + dx * t, 1), round(cy + dy * t, 1))


def zoom9():
    zoom_shell(9, 2, "The tide clock")
    c = closed_clip(9, frames=3)
    c.rrect(146, 68, 88, 84, 12, fill=BRASS_DK, stroke=INK, width=2)
    c.rrect(152, 74, 76, 72, 9, fill=PARCH)
    for h in range(12):
        c.ell(*tide_hour_at(h, 190, 110, 30, 28), 2.5, fill=INK)
    c.rrect(152, 74, 76, 72, 9, fill="#a9d6e540", stroke="#ffffff80", width=2, frames=1)
    c.rect(238, 86, 22, 48, fill=PARCH, stroke=BRASS_DK, frames=(2, 3))
    c.ell(190, 110, 9, fill="#120c08", frames=3)
    c.place("obj9_0", "L2Icon9", frames=3, at=(190, 110), scale=0.25)

    # a1 the glass, a2 the empty card slot, a3 the card goes in, a4 the hour buttons,
    # a5 the centre hatch opens, a6 what it held.
    p = puzzle_clip(9, 28, [1, 2, 3, 14, 15, 28],
                    comment="The tide clock: the card goes in, then its hours are pressed in the card's order.")
    p.rrect(76, 62, 348, 326, 40, fill=BRASS_DK, stroke=INK, width=3)
    p.rrect(86, 72, 328, 306, 32, fill=PARCH)
    for h in range(1, 13):
        hx, hy = tide_hour_at(h)
        p.text(hx - 20, hy - 11, 40, str(h), size=20, color=INK, align="center", bold=True, frames=(1, 13))
        p.text(hx - 20, hy - 11, 40, str(h), size=20, color="#6a4a2a", align="center", bold=True, frames=28)
    p.ell(250, 225, 46, fill=BRASS, stroke=INK, width=2, frames=(1, 15))
    p.ell(250, 225, 46, fill="#120c08", stroke=INK, width=2, frames=(16, 28))
    p.place("-", "L2HatchDisc", frames=(16, 27), at=(250, 225), keys=[(26, {"scale": (0.05, 1)})])
    p.rrect(456, 80, 176, 280, 10, fill=BRASS_DK, stroke=INK, width=2, frames=(2, 28))
    p.rect(468, 100, 152, 240, fill="#120c08", frames=(2, 28))
    p.rrect(490, 342, 108, 16, 4, fill=BRASS, frames=(2, 28))
    p.text(456, 342, 176, "TIDE CARD", size=15, color=INK, align="center", bold=True, frames=(2, 28))
    hint(p, 40, 396, 610, "Its glass is shut.", frames=1)
    click_area(p, "L2Z9Glass", (250, 225))
    hint(p, 40, 396, 610, "The slot for the day's tide card is empty.", frames=2)
    hit_area(p, (544, 220), 150, 230, frames=2)
    p.place("-", "L2TideCardBig", frames=(4, 28), at=(544, 520), keys=[(13, {"at": (544, 220)})])
    for h in range(1, 13):
        p.place("c%d" % h, "L2Hour%d" % h, frames=(14, 27), at=tide_hour_at(h))
    for i, name in enumerate(("First", "Second", "Third")):
        p.place(name, "L2RowLamp", frames=(14, 27), at=(648, 156 + i * 62))
        p.place("-", "L2RowLampLit", frames=28, at=(648, 156 + i * 62))
    hint(p, 40, 396, 610, "Press the hours in the card's order; a lamp lights for each row.", frames=14)
    pickup(p, 9, (250, 225), scale=0.9, frames=28, caption="A small model lamp.")  # short: within the ring of hours

    s = sym("L2Z9Glass")
    s.rrect(-164, -153, 328, 306, 32, fill="#a9d6e530", stroke="#dff2f8", width=4)
    s.line([(-110, -100), (-60, -140)], "#ffffff70", 5)
    s.line([(60, 120), (120, 80)], "#ffffff50", 4)
    s.rrect(156, -14, 34, 28, 6, fill=BRASS, stroke=INK)
    s.text(-100, 70, 200, "Open the glass", size=15, color=INK, align="center", bold=True)
    s = sym("L2HatchDisc")
    s.ell(0, 0, 46, fill=BRASS, stroke=INK, width=2)
    s.ell(0, 0, 30, stroke=BRASS_DK, width=2)
    s = sym("L2TideCardBig")
    s.rrect(-72, -110, 144, 220, 6, fill=PARCH, stroke="#8a6a3a", width=2)
    s.rect(-72, -110, 144, 34, fill="#3d6e8f")
    s.text(-72, -102, 144, "TIDES", size=16, color=WHITE, align="center", bold=True)
    # each row centred on the card, with room to spare at its edges
    for i, row in enumerate(("12 2 7 4 11", "10 6 1", "3 5 9 8")):
        s.text(-72, -72 + i * 62, 144, row, size=17, color=INK, align="center", bold=True)
        s.text(-72, -50 + i * 62, 144, ("morning", "noon", "evening")[i], size=15, color="#6a4a2a", align="center")
    s = sym("L2RowLampLit")
    s.ell(0, 0, 13, fill=IRON, stroke=INK, width=1.5)
    s.place("-", "L2Glow", scale=0.5)
    s.ell(0, 0, 9, fill=FLAME)


def signal_lamp_zoom(n, colour, glow, numeral, item):
    names = {10: "red", 15: "green", 19: "blue"}
    zoom_shell(n, 2, "The %s signal lamp" % names[n])
    x = {10: 130, 15: 195, 19: 260}[n]  # a fingertip's width apart, clear of the door
    c = closed_clip(n)
    c.rect(x - 16, 206, 32, 40, fill=IRON, stroke=INK, width=1.5)
    c.poly([(x - 18, 206), (x + 18, 206), (x + 10, 196), (x - 10, 196)], fill=IRON_LT, stroke=INK)
    c.ell(x, 226, 11, fill="#2b2f35", stroke=BRASS_DK, frames=1)
    c.place("-", glow, frames=2, at=(x, 226), scale=0.6)
    c.ell(x, 226, 11, fill=colour, stroke=BRASS, frames=2)
    c.place("-", mark(colour), frames=2, at=(x, 226), scale=0.6)
    c.rect(x - 18, 244, 36, 6, fill=IRON)

    p = puzzle_clip(n, 14, [1, 2, 14], comment="The %s lamp: its glass goes in, and it throws the numeral %s on the wall."
                    % (names[n], numeral))
    stone_wall(p, 40, 50, 610, 330, base="#5a5955")
    p.rect(180, 90, 180, 240, fill=IRON, stroke=INK, width=3)
    p.poly([(170, 90), (370, 90), (330, 50), (210, 50)], fill=IRON_LT, stroke=INK, width=2)
    p.ell(270, 210, 72, fill="#2b2f35", stroke=BRASS, width=6)
    p.rect(170, 330, 200, 20, fill=IRON_LT, stroke=INK, width=2)
    # the lamp's brass badge shows the mark of the glass it takes
    p.ell(270, 112, 17, fill=BRASS, stroke=INK, width=2)
    p.place("-", mark(colour), at=(270, 112), scale=1.1)
    hint(p, 60, 384, 570, "The lamp has no glass.", frames=1)
    hit_area(p, (270, 210), 140, 140, frames=1)
    p.place("-", "L2Icon%d" % item, frames=(2, 14), at=(560, 110), scale=1.4,
            keys=[(9, {"at": (270, 214), "scale": 2.6})])
    p.place("-", glow, frames=(9, 14), at=(270, 210), scale=0.5, alpha=0.2, keys=[(14, {"scale": 2.2, "alpha": 1})])
    p.place("-", glow, frames=(11, 14), at=(520, 200), scale=0.4, alpha=0, keys=[(14, {"scale": 2, "alpha": 0.9})])
    p.text(440, 130, 160, numeral, size=110, color=colour, align="center", bold=True, frames=14)
    p.place("-", mark(colour), frames=14, at=(520, 290), scale=1.6)
    hint(p, 60, 384, 570, "The %s lamp throws the numeral %s on the wall." % (names[n], numeral), frames=14)


def zoom11():
    zoom_shell(11, 2, "The spyglass")
    c = closed_clip(11)
    c.line([(490, 200), (462, 276)], WOOD_DK, 4)  # clear of the lever box below
    c.line([(490, 200), (490, 278)], WOOD_DK, 4)
    c.line([(490, 200), (518, 276)], WOOD_DK, 4)
    c.poly([(450, 170), (532, 150), (536, 166), (454, 190)], fill=BRASS, stroke=INK, width=1.5)
    c.rect(444, 168, 12, 24, fill=INK, frames=1)
    c.rect(444, 168, 12, 24, fill=GLASS, stroke=BRASS_DK, frames=2)

    p = puzzle_clip(11, 15, [1, 2, 3, 15], comment="The spyglass at the window: cap off, lens in, and a buoy far out.")
    p.rect(40, 50, 610, 330, fill=NIGHT)
    p.rect(40, 250, 610, 130, fill=SEA)
    p.poly([(120, 300), (560, 170), (580, 230), (140, 360)], fill=BRASS, stroke=INK, width=3)
    p.poly([(260, 258), (272, 300), (300, 290), (288, 250)], fill=BRASS_DK)
    p.ell(130, 330, 34, 42, fill=BRASS_DK, stroke=INK, width=3)
    p.ell(130, 330, 26, 32, fill="#120c08", frames=(2, 3))
    p.ell(130, 330, 26, 32, fill=GLASS, stroke=BRASS_LT, width=2, frames=(4, 15))
    hint(p, 60, 392, 570, "A cap covers the eyepiece.", frames=1)
    click_area(p, "L2Z11Cap", (130, 330))
    hint(p, 60, 392, 570, "The eyepiece has lost its lens.", frames=2)
    hit_area(p, (130, 330), 110, 110, frames=2)
    p.place("-", "L2Icon3", frames=(3, 8), at=(330, 380), keys=[(8, {"at": (130, 330), "scale": 1.2})])
    p.place("-", "L2SpyView", frames=(8, 15), at=(400, 200), scale=0.1, keys=[(15, {"scale": 1})])
    hint(p, 60, 392, 570, "Through the glass: a buoy far out, numbers on its side.", frames=15)

    s = sym("L2Z11Cap")
    s.ell(0, 0, 40, 48, fill="#3b2a1c", stroke=INK, width=3)
    s.ell(0, 0, 28, 34, fill="#5a3b22")
    s.text(-40, -9, 80, "Cap", size=15, color=PARCH, align="center", bold=True)
    s = sym("L2SpyView", comment="The round view through the spyglass: a numbered buoy on the swell.")
    s.ell(0, 0, 160, fill=SEA)
    sky = [p for p in circle_pts(0, 0, 158, 48) if p[1] <= -30]
    sky.sort(key=lambda p: p[0])
    s.poly([(-math.sqrt(158 ** 2 - 30 ** 2), -30)] + sky + [(math.sqrt(158 ** 2 - 30 ** 2), -30)], fill=NIGHT)
    s.ell(-80, -90, 1.5, fill=STAR)
    s.ell(60, -110, 1.5, fill=STAR)
    s.line([(-150, -30), (150, -30)], WAVE, 2)
    s.line([(-150, 60), (150, 55)], WAVE, 3)
    s.line([(-150, 100), (150, 104)], WAVE, 3)
    s.poly([(-70, 40), (-50, -60), (50, -60), (70, 40)], fill="#c0392b", stroke=INK, width=3)
    s.rect(-58, -20, 116, 34, fill=WHITE)
    s.text(-58, -18, 116, "6 4 9 8", size=26, color=INK, align="center", bold=True)
    s.line([(0, -60), (0, -100)], INK, 4)
    s.ell(0, -104, 10, fill=FLAME)
    s.ell(0, 48, 90, 14, fill=SEA)
    s.ell(0, 0, 160, stroke=INK, width=12)
    s.ell(0, 0, 152, stroke=BRASS_DK, width=3)


def zoom12():
    zoom_shell(12, 2, "The wall plate")
    c = closed_clip(12)
    c.rrect(556, 190, 48, 40, 3, fill=IRON_LT, stroke=INK, width=1.5, frames=1)
    for xx, yy in ((562, 196), (598, 196), (562, 224), (598, 224)):
        c.ell(xx, yy, 2, fill="#9aa2aa", frames=1)
    c.rect(558, 192, 44, 36, fill="#1a1610", frames=2)
    c.place("obj13_0", "L2Icon13", frames=2, at=(580, 210), scale=0.4)

    p = puzzle_clip(12, 14, [1, 2, 14], comment="The screwed plate: behind it, the drawer key.")
    stone_wall(p, 40, 50, 610, 330, base="#5a5955")
    p.rect(235, 140, 220, 160, fill="#1a1610", frames=(2, 14))
    p.place("-", "L2Plate", frames=(1, 13), at=(345, 220), keys=[(7, {"at": (345, 220)}),
                                                                 (13, {"at": (345, 470), "rotate": 25})])
    hint(p, 60, 384, 570, "Four screws hold the plate.", frames=1)
    hit_area(p, (345, 220), 240, 180, frames=1)
    p.place("-", "L2Icon12", frames=(2, 7), at=(560, 120), scale=1.6, keys=[(4, {"at": (276, 162)}),
                                                                           (7, {"rotate": 180})])
    pickup(p, 13, (345, 220), scale=1.2, frames=14, caption="Behind the plate: a small drawer key.")


def zoom13():
    zoom_shell(13, 2, "The tower door")
    c = closed_clip(13)
    door_leaf_shapes(c, frames=1)
    # a2: the door stage; the door clip swings the leaf open.
    c.place("door", "L2Door", frames=2, at=(292, 160))

    p = puzzle_clip(13, 14, [1, 2, 14], comment="The tower door's lock: the iron key turns it.")
    p.rect(90, 50, 510, 330, fill=PLANK, stroke=INK, width=3)
    for x in range(150, 600, 70):
        p.line([(x, 52), (x, 378)], WOOD, 3)
    p.rect(90, 110, 510, 20, fill=IRON)
    p.rect(90, 300, 510, 20, fill=IRON)
    p.rrect(250, 140, 190, 160, 12, fill=IRON_LT, stroke=INK, width=3)
    p.ell(345, 205, 16, fill="#120c08")
    p.poly([(335, 210), (355, 210), (362, 262), (328, 262)], fill="#120c08")
    p.rect(440, 200, 120, 24, fill="#9aa2aa", stroke=INK, width=2, frames=(1, 8))
    p.rect(470, 200, 90, 24, fill="#9aa2aa", stroke=INK, width=2, frames=(9, 14))
    hint(p, 60, 384, 570, "The tower door, locked. A big keyhole.", frames=1)
    hit_area(p, (345, 230), 120, 120, frames=1)
    p.place("-", "L2Icon19", frames=(2, 14), at=(560, 120), scale=2.2, rotate=90,
            keys=[(7, {"at": (345, 180), "rotate": 90}), (12, {"rotate": 0})])
    hint(p, 60, 384, 570, "The bolt slides back.", frames=14)


def door_leaf_shapes(s, frames=None, x0=292, y0=160):
    s.rect(x0, y0, 106, 198, fill=PLANK, stroke=INK, width=2, frames=frames)
    for x in (x0 + 26, x0 + 53, x0 + 80):
        s.line([(x, y0 + 2), (x, y0 + 196)], WOOD, 2, frames=frames)
    s.rect(x0, y0 + 40, 106, 10, fill=IRON, frames=frames)
    s.rect(x0, y0 + 150, 106, 10, fill=IRON, frames=frames)
    s.rrect(x0 + 70, y0 + 84, 26, 34, 4, fill=IRON_LT, stroke=INK, frames=frames)
    s.ell(x0 + 83, y0 + 96, 3, fill=INK, frames=frames)


def door_symbols():
    # The tower door, drawn from its hinge; labels a1 closed, a2 it starts to swing, a3 it
    # stands open (the ad break starts), a4 open for good.
    s = sym("L2Door", frames=31, comment="The tower door in the watch room, swinging open onto the night.")
    s.label(1, "a1")
    s.label(2, "a2")
    s.label(30, "a3")
    s.label(31, "a4")
    s.rect(0, 0, 106, 198, fill="#0b1326")
    s.rect(0, 120, 106, 78, fill=SEA)
    s.line([(0, 140), (106, 138)], WAVE, 2)
    s.line([(0, 165), (106, 166)], WAVE, 2)
    s.ell(70, 40, 8, fill="#f3e7b0")
    s.ell(20, 30, 1.5, fill=STAR)
    s.ell(50, 70, 1.5, fill=STAR)
    s.poly([(20, 198), (86, 198), (60, 150), (46, 150)], fill=PLANK_LT, frames=(2, 31))
    s.place("-", "L2Glow", frames=(2, 31), at=(53, 120), scale=0.3, keys=[(30, {"scale": 1.4})])
    s.place("-", "L2DoorLeaf", keys=[(2, {"scale": (1, 1)}), (28, {"scale": (0.08, 1)})])
    s = sym("L2DoorLeaf")
    door_leaf_shapes(s, x0=0, y0=0)


def zoom14():
    zoom_shell(14, 2, "The floor hatch")
    c = closed_clip(14)
    c.rect(502, 392, 136, 44, fill="#6d5a48", stroke=INK, width=2, frames=1)
    c.line([(504, 412), (636, 412)], "#4d3a28", 2, frames=1)
    c.rect(512, 392, 10, 8, fill="#8a4a2a", frames=1)
    c.rect(618, 392, 10, 8, fill="#8a4a2a", frames=1)
    c.rect(502, 392, 136, 44, fill="#120c08", frames=2)
    c.rect(502, 380, 136, 14, fill="#6d5a48", stroke=INK, frames=2)
    c.place("obj17_0", "L2Icon17", frames=2, at=(570, 416), scale=0.4)

    p = puzzle_clip(14, 14, [1, 2, 14], comment="The rusted hatch: oiled, it lifts; below, a crowbar.")
    p.rect(40, 60, 610, 320, fill="#4d4b46")
    p.rect(145, 120, 400, 150, fill="#120c08", frames=(2, 14))
    p.place("-", "L2HatchLid", frames=(1, 14), at=(345, 120), keys=[(7, {"scale": (1, 1)}), (13, {"scale": (1, 0.1)})])
    hint(p, 60, 384, 570, "Its hinges are rusted solid.", frames=1)
    hit_area(p, (345, 135), 380, 70, frames=1)
    p.place("-", "L2Icon16", frames=(2, 7), at=(560, 60), scale=1.5, keys=[(4, {"at": (220, 90), "rotate": -40}),
                                                                          (6, {"at": (470, 90)})])
    pickup(p, 17, (345, 200), scale=1.5, frames=14, caption="Under the hatch: a crowbar.")


def zoom16():
    zoom_shell(16, 2, "The lever box")
    c = closed_clip(16)
    c.rect(432, 290, 60, 56, fill=WOOD, stroke=WOOD_DK, width=2)
    c.rect(426, 282, 72, 10, fill=WOOD_DK, frames=1)
    for i in range(4):
        c.rect(440 + i * 13, 296, 5, 20, fill=RED, frames=2)
    c.rect(438, 326, 48, 16, fill="#120c08", frames=2)
    c.place("obj10_0", "L2Icon10", frames=2, at=(462, 334), scale=0.3)

    frames, labels = dial_face_frames()
    p = puzzle_clip(16, frames, labels, comment="Four levers pulled in the order of the model's light; a drawer opens.")
    p.rect(150, 70, 390, 300, fill=WOOD, stroke=INK, width=3)
    p.rect(170, 300, 350, 56, fill="#120c08", frames=(4, 16))
    p.place("-", "L2LeverDrawer", frames=(3, 16), at=(345, 328), keys=[(4, {"at": (345, 328)}),
                                                                       (14, {"at": (345, 366), "scale": 1.15})])
    p.place("-", "L2WoodLeaf", frames=1, at=(165, 190), scale=(1.2, 0.75))
    for i in range(4):
        p.place("c%d" % (i + 1), "L2Lever%d" % (i + 1), frames=(2, 16), at=(225 + i * 80, 185))
    click_area(p, "L2Z16Latch", (345, 190))
    hint(p, 60, 384, 570, "The box's lid is shut.", frames=1)
    hint(p, 60, 384, 570, "Four levers, I to IV.", frames=2)
    pickup(p, 10, (345, 344), scale=1.0, frames=16, caption="In the drawer: a brass stencil.")
    cover_plate("L2Z16Latch", "Open the lid", 160, 60)
    s = sym("L2LeverDrawer")
    s.rect(-170, -26, 340, 52, fill=PLANK_LT, stroke=INK, width=2)
    s.rrect(-30, -8, 60, 16, 6, fill=BRASS, stroke=INK)


def zoom17():
    zoom_shell(17, 2, "The wall lamp")
    c = closed_clip(17)
    c.rect(96, 118, 8, 40, fill=IRON)
    c.poly([(86, 150), (114, 150), (108, 186), (92, 186)], fill=BRASS_DK, stroke=INK, width=1.5)
    c.rect(92, 128, 16, 22, fill="#ffffff30", stroke=IRON, frames=1)
    c.place("-", "L2Glow", frames=2, at=(100, 140), scale=0.5)
    c.rect(92, 128, 16, 22, fill="#ffdc7a80", stroke=IRON, frames=2)
    c.place("-", "L2Flame", frames=2, at=(100, 146), scale=0.4)

    p = puzzle_clip(17, 14, [1, 2, 14], comment="The wall lamp: lit, it shows figures painted on the wall.")
    stone_wall(p, 40, 50, 610, 330, base="#4a4945")
    p.rect(40, 50, 610, 330, fill="#f2b84b20", frames=(8, 14))
    p.rect(330, 60, 30, 90, fill=IRON, stroke=INK, width=2)
    p.rect(290, 90, 110, 120, fill="#ffffff20", stroke=IRON, width=4)
    p.poly([(280, 210), (410, 210), (390, 260), (300, 260)], fill=BRASS, stroke=INK, width=2)
    p.rect(340, 188, 10, 22, fill="#f0e8d0")
    hint(p, 60, 384, 570, "A cold lamp. Its wick is dry but whole.", frames=1)
    hit_area(p, (345, 170), 120, 100, frames=1)
    p.place("-", "L2Icon1", frames=(2, 8), at=(560, 300), scale=1.2, keys=[(7, {"at": (380, 200)})])
    p.place("-", "L2Glow", frames=(7, 14), at=(345, 170), scale=0.3, keys=[(14, {"scale": 2.4})])
    p.place("-", "L2Flame", frames=(7, 14), at=(345, 186), scale=0.5, keys=[(12, {"scale": 1.4})])
    p.text(160, 290, 370, "4  3  5  6", size=48, color="#efe3c2", align="center", bold=True, frames=14)
    hint(p, 60, 384, 570, "Under the lamp, painted on the stones: four figures.", frames=14)


def zoom18():
    zoom_shell(18, 2, "The winch")
    c = closed_clip(18)
    c.rect(74, 330, 8, 50, fill=IRON)
    c.rect(160, 330, 8, 50, fill=IRON)
    c.rect(82, 322, 78, 44, fill=PLANK, stroke=INK, width=1.5)
    c.line([(100, 322), (100, 366)], WOOD_DK, 2)
    c.line([(140, 322), (140, 366)], WOOD_DK, 2)
    c.line([(120, 300), (120, 322)], "#c8b07a", 3)
    c.ell(168, 344, 5, fill=INK, frames=1)
    c.place("-", "L2Icon2", frames=2, at=(176, 348), scale=0.45)
    c.text(70, 332, 102, "7 3 6 5 10", size=15, color=PARCH, align="center", bold=True, frames=2)

    p = puzzle_clip(18, 14, [1, 2, 14], comment="The winch: the crank turns its drum round to five numbers.")
    p.rect(90, 110, 24, 240, fill=IRON, stroke=INK, width=2)
    p.rect(556, 110, 24, 240, fill=IRON, stroke=INK, width=2)
    p.rect(114, 140, 442, 160, fill=PLANK, stroke=INK, width=3)
    for x in range(150, 556, 50):
        p.line([(x, 142), (x, 298)], WOOD_DK, 2)
    p.line([(335, 60), (335, 140)], "#c8b07a", 6)
    p.rect(130, 200, 410, 44, fill="#2a1d14", frames=(1, 6))
    p.rect(130, 200, 410, 44, fill="#2a1d14", frames=(7, 14))
    p.text(130, 204, 410, "7     3     6     5     10", size=30, color=PARCH, align="center", bold=True,
           frames=14)
    p.ell(590, 230, 14, fill="#120c08", stroke=INK, width=2)
    hint(p, 60, 384, 570, "The crank socket is empty.", frames=1)
    hit_area(p, (590, 230), 90, 110, frames=1)
    p.place("-", "L2WinchCrank", frames=(2, 14), at=(590, 230), keys=[(4, {"rotate": 0}), (12, {"rotate": 720})])
    p.place("-", "L2DrumBand", frames=(4, 13), at=(335, 222), alpha=0.2, keys=[(13, {"alpha": 1})])
    hint(p, 60, 384, 570, "The drum comes round to five numbers.", frames=14)
    s = sym("L2WinchCrank")
    s.rect(-8, -8, 16, 16, fill=IRON_LT, stroke=INK)
    s.rect(-6, -70, 12, 70, fill=IRON_LT, stroke=INK, width=2)
    s.rrect(-6, -86, 40, 18, 8, fill=PLANK_LT, stroke=INK, width=2)
    s = sym("L2DrumBand")
    s.text(-205, -18, 410, "5   10   7   3   6", size=30, color=PARCH, align="center", bold=True)


# ============================================================================ room view 3
# The lantern room at the top of the tower: glass all round onto the night, the great lens
# turning in the middle, the fog bell, the signal console and the keeper's boxes.
def room3():
    ART.section("room view 3: the lantern room")
    s = sym("L2Room3", comment="Clip3: the lantern room; its close-ups m20 to m27 and the keeper's letter.")
    s.place("-", "L2Room3Back")
    for n in range(20, 28):
        s.place("m%d" % n, "L2Z%d" % n)
    room_pickup(s, 15, (226, 428), 0.66, (16, -14), rotate=-12)

    b = sym("L2Room3Back")
    b.rect(0, 0, 690, 480, fill=SKY)
    starfield(b, 690, 200, 3, 36)
    b.ell(600, 60, 20, fill="#f3e7b0")
    b.ell(608, 55, 18, fill=SKY)
    sea_horizon(b, 220, w=690)
    b.rect(0, 0, 690, 30, fill=IRON)
    for x in range(0, 691, 115):
        b.rect(x - 5, 30, 10, 270, fill=IRON)
    b.rect(0, 130, 690, 8, fill=IRON)
    b.rect(0, 296, 690, 90, fill="#2b2f35")
    for x in range(20, 690, 40):
        b.ell(x, 306, 2.5, fill=IRON_LT)
    b.rect(0, 380, 690, 100, fill="#3b3f45")
    for x in range(0, 690, 24):
        b.line([(x, 380), (x, 480)], "#2b2f35", 2)
    for y in range(392, 480, 24):
        b.line([(0, y), (690, y)], "#2b2f35", 2)
    # The great lens and its pedestal; its beam sweeps the sky.
    b.place("-", "L2LensBeam", at=(345, 190))
    b.rect(312, 290, 66, 40, fill=BRASS_DK, stroke=INK, width=2)
    b.ell(345, 190, 64, 104, fill="#f2b84b40")
    for y in range(96, 290, 24):
        w = 60 - abs(190 - y) * 0.25
        b.rrect(345 - w, y, 2 * w, 20, 8, fill="#ffe9a060", stroke=BRASS, width=2)
    b.ell(345, 190, 26, fill="#fff3c0d0")
    b.place("-", "L2Flame", at=(345, 200), scale=1.2)
    b.place("-", "L2Glow", at=(345, 190), scale=2.6, alpha=0.8)
    s = sym("L2LensBeam", frames=120, autoplay=True, comment="The great lens's beam, turning round the room.")
    s.place("-", "L2BeamRay", rotate=-30, keys=[(60, {"rotate": 150}), (120, {"rotate": 330})])

    zoom20()
    for n, symbol, item, title in ((21, "L2DialNum9", 2, "The lockbox"),
                                   (26, "L2DialSea", 3, "The sea-sign chest"),
                                   (27, "L2DialNum9", 16, "The strongbox")):
        box_dial_zoom(n, symbol, item, title)
    zoom22()
    zoom23()
    zoom24()
    zoom25()


def zoom20():
    zoom_shell(20, 3, "The fog bell")
    c = closed_clip(20)
    bx = 108  # the bell hangs clear of the top bar's buttons
    c.line([(120 + bx, 30), (120 + bx, 62)], IRON, 4)
    c.poly([(94 + bx, 130), (98 + bx, 92), (108 + bx, 70), (132 + bx, 70), (142 + bx, 92), (146 + bx, 130)],
           fill="#b07a3a", stroke=INK, width=2)
    c.rect(90 + bx, 128, 60, 8, fill="#8a5a2a", stroke=INK)
    c.line([(120 + bx, 136), (120 + bx, 150)], "#c8b07a", 2)
    c.rect(106 + bx, 140, 28, 12, fill=IRON_LT, stroke=INK, frames=1)
    c.rect(106 + bx, 140, 28, 12, fill="#120c08", stroke=INK, frames=2)
    c.place("obj8_0", "L2Icon8", frames=2, at=(120 + bx, 150), scale=0.28)

    # a1 the bell and its pull (the presses), a2 the bell swings, a3 the box under it open.
    p = puzzle_clip(20, 14, [1, 2, 14], comment="The fog bell: rung five times, it drops open the box beneath.")
    p.rect(40, 50, 610, 330, fill=SKY)
    p.line([(345, 50), (345, 80)], IRON, 8)
    # Each pull swings the bell ("swing") and counts on the plate by the pull ("count").
    p.place("swing", "L2BellBody", frames=1, at=(345, 80))
    p.place("count", "L2BellCount", frames=1, at=(590, 120))
    p.text(545, 96, 90, "rung", size=15, color=PARCH, align="center", frames=1)
    p.place("-", "L2BellBody", frames=(2, 14), at=(345, 80), keys=[(5, {"rotate": 14}),
                                                                   (8, {"rotate": -12}), (11, {"rotate": 6}),
                                                                   (14, {"rotate": 0})])
    p.rrect(250, 270, 190, 90, 8, fill=IRON, stroke=INK, width=3)
    p.rect(270, 290, 150, 56, fill="#120c08", frames=(8, 14))
    p.place("-", "L2BoxFlap", frames=(1, 13), at=(270, 346), keys=[(8, {"scale": (1, 1)}),
                                                                   (13, {"scale": (1, -0.3)})])
    p.place("c1", "L2BellPull", frames=1, at=(530, 250))
    p.line([(530, 210), (410, 160)], "#c8b07a", 3, frames=1)
    hint(p, 60, 384, 570, "The fog bell. Its pull hangs ready.", frames=1)
    pickup(p, 8, (345, 318), scale=1.0, frames=14, caption="The box under the bell holds a tide card.")
    s = sym("L2BellBody")
    s.poly([(-90, 180), (-80, 80), (-56, 20), (-20, 0), (20, 0), (56, 20), (80, 80), (90, 180)], fill="#b07a3a",
           stroke=INK, width=3)
    s.rect(-96, 172, 192, 18, fill="#8a5a2a", stroke=INK, width=2)
    s.line([(-60, 60), (60, 60)], "#d89a5a", 3)
    s.ell(0, 196, 14, fill="#5a3a1a", stroke=INK)
    s = sym("L2BellCount", comment="How often the bell has been rung since the close-up opened.")
    s.rrect(-30, -4, 60, 44, 8, fill=IRON, stroke=BRASS, width=2)
    s.text(-30, 2, 60, "0", size=26, color=FLAME, align="center", bold=True)
    s = sym("L2BoxFlap")
    s.rect(0, -56, 150, 56, fill=IRON_LT, stroke=INK, width=2)
    s.ell(75, -28, 8, fill=BRASS)


def box_dial_zoom(n, symbol, item, title):
    """A box on the lantern-room floor with four dials behind a cover; open, it holds an item."""
    pos = {21: (92, 318), 26: (472, 330), 27: (592, 322)}[n]
    x, y = pos
    w = {21: 88, 26: 98, 27: 76}[n]
    colour = {21: IRON_LT, 26: "#2f5a7a", 27: "#5a5d62"}[n]
    zoom_shell(n, 3, title)
    c = closed_clip(n)
    c.rect(x, y + 22, w, 46, fill=colour, stroke=INK, width=2)
    c.rect(x, y + 10, w, 14, fill=colour, stroke=INK, width=2, frames=1)
    c.rect(x + w / 2 - 10, y + 30, 20, 14, fill=BRASS, stroke=INK, frames=1)
    c.rect(x, y - 14, w, 26, fill="#1e1a16", stroke=INK, frames=2)
    c.rect(x + 4, y + 12, w - 8, 10, fill="#120c08", frames=2)
    c.place("obj%d_0" % item, "L2Icon%d" % item, frames=2, at=(x + w / 2, y + 14), scale=0.4)

    frames, labels = dial_face_frames()
    p = puzzle_clip(n, frames, labels, comment="%s: four dials behind a cover; open, it holds the %s."
                    % (title, ITEM_NAMES[item].lower()))
    p.rect(120, 180, 450, 190, fill=colour, stroke=INK, width=3)
    p.rect(120, 240, 450, 12, fill=BRASS_DK)
    p.rect(128, 116, 434, 64, fill="#120c08", frames=(3, 16))
    p.place("-", "L2ChestLid", frames=(1, 16), at=(345, 116), scale=(1.05, 1),
            keys=[(3, {"scale": (1.05, 1)}), (9, {"scale": (1.05, 0.1)})])
    p.place("-", "L2LidInside", frames=(9, 16), at=(345, 120), scale=(1.05, 0.1),
            keys=[(15, {"scale": (1.05, 1)})])
    p.rrect(210, 224, 270, 100, 10, fill=BRASS_DK, stroke=INK, width=2, frames=(1, 2))
    click_area(p, "L2Z%dCover" % n, (345, 274))
    dial_row(p, 4, symbol, 345, 274, gap=66)
    hint(p, 60, 384, 570, "A cover hides the dials.", frames=1)
    hint(p, 60, 384, 570, {21: "Four numbers open the lockbox.", 26: "Four sea signs open the chest.",
                           27: "Four numbers open the strongbox."}[n], frames=2)
    pickup(p, item, (345, 150), scale=1.1, frames=16, caption="Inside: %s." % ITEM_NAMES[item].lower())
    cover_plate("L2Z%dCover" % n, "Lift the cover", 220, 90)


def zoom22():
    zoom_shell(22, 3, "The signal console")
    c = closed_clip(22)
    c.poly([(272, 400), (418, 400), (410, 344), (280, 344)], fill=IRON, stroke=INK, width=2)
    for i in range(5):
        c.ell(294 + i * 25, 360, 7, fill="#f4e6c0" if i % 2 else "#d8c8a0", stroke=BRASS_DK)
    c.rect(300, 378, 90, 16, fill=IRON_LT, stroke=INK, frames=1)
    c.rect(300, 378, 90, 16, fill="#120c08", stroke=INK, frames=2)
    c.place("obj19_0", "L2Icon19", frames=2, at=(345, 386), scale=0.35)

    frames, labels = dial_face_frames()
    p = puzzle_clip(22, frames, labels, comment="The console's five lamps, flashed in the signal book's order.")
    p.poly([(70, 370), (620, 370), (590, 90), (100, 90)], fill=IRON, stroke=INK, width=3)
    p.rect(140, 320, 410, 50, fill="#120c08", frames=(4, 16))
    p.place("-", "L2LeverDrawer", frames=(3, 16), at=(345, 345), scale=(1.2, 1),
            keys=[(4, {"at": (345, 345)}), (14, {"at": (345, 356), "scale": (1.3, 1.1)})])
    for i in range(5):
        p.place("c%d" % (i + 1), "L2SignalLamp%d" % (i + 1), frames=(2, 16), at=(185 + i * 80, 190))
    click_area(p, "L2Z22Hood", (345, 200))
    hint(p, 60, 384, 570, "A hood covers the signal console.", frames=1)
    hint(p, 60, 384, 570, "Flash the lamps to send a signal.", frames=2)
    pickup(p, 19, (345, 338), scale=1.0, frames=16, caption="In the drawer: the iron door key.")
    s = sym("L2Z22Hood")
    s.rrect(-240, -100, 480, 200, 20, fill="#4b3a2a", stroke=INK, width=3)
    for x in range(-200, 240, 60):
        s.line([(x, -96), (x + 20, 96)], "#3a2a1c", 3)
    s.rrect(-70, -18, 140, 36, 8, fill=BRASS, stroke=INK)
    s.text(-70, -10, 140, "Lift the hood", size=15, color=INK, align="center", bold=True)


def zoom23():
    zoom_shell(23, 3, "The pattern lamp")
    c = closed_clip(23)
    c.rect(522, 72, 76, 76, fill=IRON, stroke=INK, width=2)
    c.rect(532, 82, 56, 56, fill="#2b2f35", frames=1)
    c.place("-", "L2Glow", frames=2, at=(560, 110), scale=0.7)
    for i, v in enumerate(PATTERN):
        col = FLAME if v == 2 else "#2b2f35"
        c.rect(534 + (i % 3) * 18, 84 + (i // 3) * 18, 16, 16, fill=col, frames=2)

    p = puzzle_clip(23, 14, [1, 2, 14], comment="The pattern lamp: the stencil goes in and three squares light.")
    p.rect(185, 60, 320, 320, fill=IRON, stroke=INK, width=3)
    p.rect(505, 150, 30, 140, fill="#120c08", stroke=INK, width=2)
    for i, v in enumerate(PATTERN):
        x = 215 + (i % 3) * 90
        y = 90 + (i // 3) * 90
        p.rect(x, y, 80, 80, fill="#2b2f35", stroke="#1c2129", width=2)
        if v == 2:
            p.rect(x, y, 80, 80, fill=FLAME, frames=(9, 14))
            p.place("-", "L2PicStar", frames=(11, 14), at=(x + 40, y + 40), scale=1.6)
    hint(p, 60, 384, 570, "A slot in its side, and a dark grid of nine panes.", frames=1)
    hit_area(p, (520, 220), 100, 160, frames=1)
    p.place("-", "L2Icon10", frames=(2, 8), at=(600, 110), scale=1.2, keys=[(7, {"at": (520, 220), "scale": 0.6})])
    p.place("-", "L2Glow", frames=(8, 14), at=(345, 220), scale=0.5, alpha=0.3, keys=[(14, {"scale": 2.4,
                                                                                              "alpha": 0.8})])
    hint(p, 60, 384, 570, "Light shines through the stencil: three squares.", frames=14)


def zoom24():
    zoom_shell(24, 3, "The colour keys")
    c = closed_clip(24)
    c.rrect(562, 200, 86, 70, 6, fill=IRON, stroke=INK, width=2)
    for i, col in enumerate((RED, BLUE, GREEN, "#d8d4c8")):
        c.rect(570 + i * 19, 214, 15, 18, fill=col, stroke=INK)
    c.rect(574, 242, 62, 20, fill=IRON_LT, stroke=INK, frames=1)
    c.rect(574, 242, 62, 20, fill="#120c08", stroke=INK, frames=2)
    c.place("obj7_0", "L2Icon7", frames=2, at=(605, 252), scale=0.3)

    frames, labels = dial_face_frames()
    p = puzzle_clip(24, frames, labels, comment="Four colour keys, pressed as the signal lamps below number them.")
    p.rrect(110, 70, 470, 300, 16, fill=IRON, stroke=INK, width=3)
    p.rect(250, 290, 190, 60, fill="#120c08", frames=(4, 16))
    p.place("-", "L2BoxFlap", frames=(3, 15), at=(270, 350), scale=(1.1, 1.07),
            keys=[(4, {"scale": (1.1, 1.07)}), (14, {"scale": (1.1, -0.2)})])
    p.place("-", "L2BoxFlap", frames=(1, 2), at=(270, 350), scale=(1.1, 1.07))
    for i, name in enumerate(("Red", "Blue", "Green", "White")):
        p.place("c%d" % (i + 1), "L2Key" + name, frames=(2, 16), at=(195 + i * 100, 170))
    p.text(110, 226, 470, "The lamps below number the keys.", size=15, color=PARCH, align="center",
           frames=(2, 16))
    click_area(p, "L2Z24Cover", (345, 170))
    hint(p, 60, 384, 570, "A cover over the keys.", frames=1)
    hint(p, 60, 384, 570, "Red, blue, green and white keys.", frames=2)
    pickup(p, 7, (345, 318), scale=1.0, frames=16, caption="A flap opens on a clock key.")
    cover_plate("L2Z24Cover", "Lift the cover", 440, 110)


def zoom25():
    zoom_shell(25, 3, "The lens clockwork")
    c = closed_clip(25)
    c.rect(192, 204, 66, 74, fill=BRASS_DK, stroke=INK, width=2)
    c.ell(214, 232, 14, fill="#2b2f35", stroke=INK, frames=1)
    c.place("-", "L2BigGear", frames=2, at=(214, 232), scale=0.3)
    c.rect(236, 214, 16, 56, fill=PARCH, stroke=INK)
    c.place("-", "L2PicRain", frames=2, at=(244, 226), scale=0.35)
    c.place("-", "L2PicStar", frames=2, at=(244, 240), scale=0.35)
    c.place("-", "L2PicMoon", frames=2, at=(244, 254), scale=0.35)
    c.place("-", "L2PicCloud", frames=2, at=(244, 266), scale=0.3)

    p = puzzle_clip(25, 14, [1, 2, 14], comment="The lens's clockwork: with its gear back, the drum turns to four signs.")
    p.rect(60, 60, 570, 320, fill="#3a3020", stroke=INK, width=3)
    p.ell(200, 220, 12, fill=INK)
    p.ell(200, 220, 50, stroke="#00000060", width=3, frames=1)
    p.place("-", "L2GearStill", frames=(1, 14), at=(330, 300), scale=0.8)
    p.rect(400, 80, 160, 280, fill=PARCH, stroke=INK, width=3)
    p.line([(400, 150), (560, 150)], "#8a6a3a", 2)
    p.line([(400, 220), (560, 220)], "#8a6a3a", 2)
    p.line([(400, 290), (560, 290)], "#8a6a3a", 2)
    for i, pic in enumerate(("L2PicRain", "L2PicStar", "L2PicMoon", "L2PicCloud")):
        p.place("-", pic, frames=14, at=(480, 115 + i * 70), scale=1.8)
        p.text(406, 100 + i * 70, 30, "%d" % (i + 1), size=15, color="#6a4a2a", frames=14)
    p.rect(400, 80, 160, 280, fill="#d8c8a0", stroke=INK, width=3, frames=(1, 7))
    hint(p, 60, 384, 570, "A gear is missing from the spindle.", frames=1)
    hit_area(p, (200, 220), 120, 120, frames=1)
    p.place("-", "L2Icon11", frames=(2, 7), at=(120, 80), scale=1.2, keys=[(7, {"at": (200, 220), "scale": 2.4})])
    p.place("-", "L2BigGear", frames=(8, 14), at=(200, 220), scale=1.1)
    hint(p, 60, 384, 570, "The drum turns round to four weather signs.", frames=14)


# ---------------------------------------------------------------------------- all of it
def colour_marks():
    for colour in sorted(MARKED.values()):
        ART.symbols.append(artlib.colour_mark("L2Mark" + colour.title(), colour,
                                              note="The marks of the colours that tell answers."
                                              if colour == "blue" else None))


def build():
    level_clip()
    intro_and_final()
    inspect_window()
    colour_marks()
    items()
    pictograms()
    lights()
    controls()
    props()
    door_symbols()
    room1()
    room2()
    room3()
    artlib.add_remarks("L2", REMARKS, lambda r: next(x for x in ART.symbols if getattr(x, "name", None) == "L2Room%d" % r),
                       ART.symbols.append)


# What the room views draw that opens nothing, and what a tap on it says (its drawn box in
# stage pixels, grown to a finger's pad).
REMARKS = {
    1: [((135, 61, 130, 114), "Night over the sea, and the moon up."),
        ((438, 40, 42, 75), "The cottage lantern burns low and steady."),
        ((124, 182, 84, 60), "The keeper's jottings and a green book of old tide tables."),
        ((280, 392, 190, 46), "A worn rug. Nothing is hidden under it.")],
    2: [((2, 135, 58, 70), "An empty alcove in the wall."),
        ((622, 276, 66, 84), "The stairs wind on up to the lantern room."),
        ((437, 57, 96, 90), "Stars over a calm sea.")],
    3: [((612, 16, 26, 36), "A thin moon over the sea.")],
}


def main():
    build()
    out, _ = write_level(2, ART.blocks(), HEADER)
    print("wrote %s (%d symbols)" % (out, sum(1 for s in ART.symbols if not isinstance(s, tuple))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
