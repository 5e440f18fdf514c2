#!/usr/bin/env python3
"""Writes assets/art/level3.art: the star tower, level 3 of Lanternhall.

An astronomer's tower at night, lit by brass lanterns: the study (room view 1), the
instrument gallery (room view 2) and the dome with the great telescope (room view 3).
Run it from anywhere:  python3 tools/artgen/level3.py [-o FILE]   (standard library only).

Every zoom shot is drawn once as a model centred on (0, 0), about 600 by 340 units. The
close-up places the model's puzzle clip m{n}_1 at the middle of the open view's panel; the
closed view places the same parts, small, where the object stands in the room (m{n}_2).
Moving parts are symbols of their own, animated with key lines between the labels.
"""
import math
import sys

import artlib
from artlib import MARK_TWINS, PAD_FILL, Pen, Sym, arc, finger_pad, fit_size, gear, star, write_level

# ------------------------------------------------------------------ palette
NIGHT = "#0e1226"
INDIGO = "#1d2447"
DUSK = "#2b3468"
WALL = "#2a2440"
WALL_D = "#1f1a31"
BRASS = "#c9a24a"
BRASS_L = "#e8c874"
BRASS_D = "#8a6a2a"
ENGRAVED = "#3a2810"  # words cut in brass, dark enough to read on it
COPPER = "#b8733a"
MAHOG = "#5b2a1e"
MAHOG_L = "#7a3b28"
WOOD_D = "#2e1a12"
WOOD = "#5a3b22"
PARCH = "#e8d8b0"
PARCH_D = "#c9b488"
INK = "#2a1d12"
STAR = "#fff6d8"
AMBER = "#f2b84b"
FLAME = "#ffdc7a"
GLASS = "#9fd0f0"
IRON = "#6d7480"
IRON_L = "#a9b0ba"
PATINA = "#4f8a7a"
RED = "#ff6a4d"
BLUE = "#7fb8ff"
VELVET = "#6b1f2e"


# ------------------------------------------------------------------ shapes
def moon_pts(r, lit, waxing=True, steps=18):
    """The lit part of the moon: lit 0 (new) .. 0.5 (quarter) .. 1 (full); waxing lights the right."""
    side = 1 if waxing else -1
    pts = []
    for i in range(steps + 1):
        a = -math.pi / 2 + math.pi * i / steps
        pts.append((side * r * math.cos(a), r * math.sin(a)))
    for i in range(steps + 1):
        a = math.pi / 2 - math.pi * i / steps
        pts.append((side * r * (1 - 2 * lit) * math.cos(a), r * math.sin(a)))
    return pts


def crescent_pts(r, steps=18):
    """A crescent lit on the left, opening to the right."""
    return moon_pts(r, 0.3, waxing=False, steps=steps)


def moon(pen, r, phase, dark="#20263f", light=STAR):
    """Draws one of the seven phases of the moon box (1 new .. 5 full .. 7 last quarter)."""
    pen.circle(0, 0, r, fill=dark, stroke="#5a6488", sw=1.5)
    lit = {1: None, 2: (0.25, True), 3: (0.5, True), 4: (0.75, True), 5: (1.0, True), 6: (0.75, False),
           7: (0.5, False), 8: None}[phase]
    if lit:
        pen.poly(moon_pts(r, lit[0], lit[1]), fill=light)
    if phase == 5:
        pen.circle(r * 0.3, -r * 0.25, r * 0.14, fill="#d8cfae")
        pen.circle(-r * 0.35, r * 0.3, r * 0.1, fill="#d8cfae")


def glow(pen, x, y, r, color=AMBER, alpha=0.18, rings=3):
    for i in range(rings, 0, -1):
        pen.circle(x, y, r * i / rings, fill=color, alpha=alpha)


# ------------------------------------------------------------------ items
# Item k: (name, drawing). Each drawing fits about 52 by 52 units around (0, 0).
def item_brass_key(p):
    p.circle(-13, 0, 10, stroke=BRASS, sw=5)
    p.circle(-13, 0, 10, stroke=BRASS_L, sw=1.2)
    p.line([(-3, 0), (22, 0)], stroke=BRASS, sw=5)
    p.rect(12, 2, 4, 9, fill=BRASS)
    p.rect(18, 2, 4, 7, fill=BRASS)
    p.line([(-2, -1.5), (21, -1.5)], stroke=BRASS_L, sw=1)


def item_medallion(p):
    p.circle(0, 0, 23, fill=BRASS_D)
    p.circle(0, 0, 20, fill=BRASS, stroke=BRASS_L, sw=1.5)
    p.poly(star(15, 6.5), fill=STAR, stroke=BRASS_D, sw=1)
    p.circle(0, 0, 3, fill=BRASS_D)


def item_crank(p):
    p.line([(-16, 16), (8, -8)], stroke=IRON, sw=6)
    p.rect(-22, 11, 10, 10, fill=IRON_L, stroke=INK, sw=1)
    p.rect(-19, 14, 4, 4, fill=INK)
    p.line([(8, -8), (16, -16)], stroke=IRON_L, sw=4)
    p.roundrect(13, -26, 9, 16, 4, fill=MAHOG_L, stroke=INK, sw=1)


def item_oil_can(p):
    p.poly([(-16, 22), (16, 22), (12, -2), (-12, -2)], fill=COPPER, stroke=INK, sw=1.5)
    p.ellipse(0, -4, 12, 4, fill="#d08a4a", stroke=INK, sw=1)
    p.poly([(-3, -6), (3, -6), (22, -24), (19, -26)], fill=COPPER, stroke=INK, sw=1)
    p.line(arc(-14, 8, 9, 11, 90, 270, 10), stroke=INK, sw=3)
    p.ellipse(22, -20, 1.8, 2.6, fill="#3a2a10")
    p.line([(-12, 8), (12, 8)], stroke="#8c5428", sw=1.5)


def item_lantern(p):
    p.ellipse(0, -24, 5, 4, stroke=BRASS, sw=2)
    p.poly([(-10, -20), (10, -20), (14, -14), (-14, -14)], fill=BRASS_D, stroke=INK, sw=1)
    glow(p, 0, 2, 18, FLAME, 0.2, 2)
    p.rect(-11, -14, 22, 28, fill="#ffdc7a80", stroke=INK, sw=1.5)
    p.line([(-4, -14), (-4, 14)], stroke=INK, sw=1)
    p.line([(4, -14), (4, 14)], stroke=INK, sw=1)
    p.ellipse(0, 3, 3.5, 7, fill="#ffb030")
    p.ellipse(0, 5, 2, 4, fill=STAR)
    p.poly([(-14, 14), (14, 14), (10, 20), (-10, 20)], fill=BRASS_D, stroke=INK, sw=1)


def item_slide(p):
    p.roundrect(-25, -15, 50, 30, 3, fill=WOOD, stroke=INK, sw=1.5)
    p.rect(-17, -10, 34, 20, fill="#9fd0f0a0", stroke="#e0f2ff", sw=1)
    for x, y in [(-8, -4), (6, -6), (10, 4), (-4, 5), (0, -1)]:
        p.poly(star(2.6, 1.1, cx=x, cy=y), fill=STAR)
    p.line([(-8, -4), (0, -1), (6, -6)], stroke="#fff6d880", sw=0.8)
    p.line([(0, -1), (-4, 5), (10, 4)], stroke="#fff6d880", sw=0.8)


def item_cog(p):
    p.poly(gear(22, 16, 10), fill=BRASS, stroke=BRASS_D, sw=1.5)
    p.circle(0, 0, 10, fill=BRASS_D)
    p.circle(0, 0, 5, fill=INK)
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        p.circle(7.5 * math.cos(a), 7.5 * math.sin(a), 1.5, fill=BRASS_L)


def item_magnifier(p):
    p.line([(8, 8), (23, 23)], stroke=MAHOG_L, sw=7)
    p.line([(8, 8), (12, 12)], stroke=BRASS, sw=7)
    p.circle(-4, -4, 16, fill="#9fd0f060", stroke=BRASS, sw=4)
    p.line(arc(-4, -4, 11, 11, 200, 260, 6), stroke="#ffffffc0", sw=2)


def item_globe_pin(p):
    p.line([(0, -18), (0, 24)], stroke=BRASS, sw=4)
    p.line([(-1, -16), (-1, 22)], stroke=BRASS_L, sw=1)
    p.circle(0, -20, 6, fill=BRASS_L, stroke=BRASS_D, sw=1.5)
    p.poly([(-2, 24), (2, 24), (0, 28)], fill=BRASS_D)
    p.ellipse(0, 10, 7, 2.5, fill=BRASS_D)


def item_screwdriver(p):
    p.roundrect(-24, -6, 22, 12, 5, fill="#a8322a", stroke=INK, sw=1.5)
    p.line([(-20, -2), (-6, -2)], stroke="#d0544a", sw=1.5)
    p.rect(-3, -3, 4, 6, fill=IRON_L)
    p.line([(1, 0), (22, 0)], stroke=IRON_L, sw=3)
    p.poly([(21, -3), (26, -1.5), (26, 1.5), (21, 3)], fill=IRON_L)


def item_lens(p):
    p.ellipse(0, 0, 13, 24, fill=BRASS_D)
    p.ellipse(0, 0, 10, 21, fill="#9fd0f0b0", stroke=BRASS, sw=2.5)
    p.line(arc(0, 0, 6, 16, 200, 250, 6), stroke="#ffffffd0", sw=2)


def item_handle(p):
    p.roundrect(-25, -6, 10, 14, 2, fill=BRASS_D, stroke=INK, sw=1)
    p.roundrect(15, -6, 10, 14, 2, fill=BRASS_D, stroke=INK, sw=1)
    p.line(arc(0, 1, 20, 16, 180, 360, 14), stroke=BRASS, sw=5)
    p.line(arc(0, 1, 20, 16, 200, 300, 8), stroke=BRASS_L, sw=1.5)


def item_hammer(p):
    p.line([(-18, 18), (6, -6)], stroke=MAHOG_L, sw=5)
    p.roundrect(-2, -22, 12, 28, 3, fill=IRON, stroke=INK, sw=1.5, )
    p.ellipse(4, -22, 6, 3, fill=IRON_L)
    p.circle(-18, 18, 3, fill=BRASS)


def item_crescent(p):
    p.poly([(x * 1.0, y) for x, y in crescent_pts(22)], fill="#d9dde6", stroke=IRON, sw=1.5)
    p.circle(-12, -2, 2, fill=IRON_L)
    p.circle(-9, 8, 1.5, fill=IRON_L)


def item_bob(p):
    p.line([(0, -26), (0, 4)], stroke=BRASS_D, sw=3)
    p.circle(0, 10, 15, fill=BRASS, stroke=BRASS_D, sw=2)
    p.circle(0, 10, 9, stroke=BRASS_L, sw=1.5)
    p.circle(-4, 6, 3, fill="#fff6d880")


def item_star_disc(p):
    p.circle(0, 0, 24, fill=DUSK, stroke=BRASS, sw=3)
    p.circle(0, 0, 17, stroke="#5a6488", sw=1)
    for x, y, r in [(-8, -10, 2.2), (5, -13, 1.6), (11, -3, 2.4), (-12, 5, 1.5), (2, 8, 2), (12, 12, 1.4), (-3, -2, 1.5)]:
        p.poly(star(r * 1.6, r * 0.7, cx=x, cy=y), fill=STAR)
    p.circle(0, 0, 2.5, fill=BRASS)
    for i in range(12):
        a = 2 * math.pi * i / 12
        p.line([(21 * math.cos(a), 21 * math.sin(a)), (24 * math.cos(a), 24 * math.sin(a))], stroke=BRASS_L, sw=1)


def item_comet(p):
    p.poly([(6, -6), (-24, 18), (-20, 20), (10, 2)], fill="#e8c87480")
    p.poly([(8, -4), (-16, 22), (-10, 20), (12, 0)], fill="#e8c874a0")
    p.poly(star(13, 5, 4, cx=10, cy=-6), fill=BRASS_L, stroke=BRASS_D, sw=1.5)
    p.circle(10, -6, 3, fill=STAR)


def item_door_key(p):
    p.circle(-16, 0, 10, stroke=IRON_L, sw=5)
    p.poly(star(5, 2.2, 4, cx=-16, cy=0), fill=BRASS)
    p.line([(-6, 0), (24, 0)], stroke=IRON_L, sw=5)
    p.rect(14, 2, 5, 12, fill=IRON_L)
    p.rect(20, 2, 4, 8, fill=IRON_L)
    p.rect(14, 8, 5, 2, fill=INK)
    p.line([(-5, -1.5), (23, -1.5)], stroke="#d4d9e0", sw=1)


ITEMS = {
    1: ("Brass key", item_brass_key),
    2: ("Star medallion", item_medallion),
    3: ("Winding crank", item_crank),
    4: ("Oil can", item_oil_can),
    5: ("Hand lantern", item_lantern),
    6: ("Star slide", item_slide),
    7: ("Cog wheel", item_cog),
    8: ("Magnifier", item_magnifier),
    9: ("Globe axis", item_globe_pin),
    10: ("Screwdriver", item_screwdriver),
    11: ("Lens", item_lens),
    12: ("Drawer handle", item_handle),
    13: ("Bell hammer", item_hammer),
    14: ("Silver crescent", item_crescent),
    15: ("Pendulum bob", item_bob),
    16: ("Star disc", item_star_disc),
    17: ("Brass comet", item_comet),
    18: ("Roof door key", item_door_key),
}
TOTAL = len(ITEMS)


def item_symbols(out):
    for k, (name, draw) in ITEMS.items():
        s = Sym(f"L3Item{k}", note=f"Item {k}: {name.lower()}.")
        draw(Pen(s))
        out.append(s)
        # md{k}: the icon in the panel, with its name under it.
        icon = Sym(f"L3Icon{k}")
        artlib.slot_entry(icon, f"L3Item{k}", name,
                          lambda x, y, w, t, size: icon.text(x, y, w, t, size=size, color=PARCH, align="center"))
        out.append(icon)
        # obj{k}_0 in a close-up: the item glowing softly where it lies.
        pick = Sym(f"L3Pick{k}")
        pp = Pen(pick)
        glow(pp, 0, 0, 40, FLAME, 0.12, 3)
        pick.place(None, f"L3Item{k}", scale=1.3)
        out.append(pick)
    out.append(artlib.flying_item("L3Called", TOTAL, lambda k: f"L3Item{k}",
                                  note="The flying item: frame k shows item k."))


# ------------------------------------------------------------------ zoom shots
# The open view's panel spans stage x 20-670, y 20-420; the puzzle clip stands at its middle.
PANEL_CX, PANEL_CY = 345, 230

SYMBOLS = []   # every symbol, in the order written
ZOOMS = {}     # n -> Zoom


def add(sym):
    SYMBOLS.append(sym)
    return sym


def part(name, draw, note=None, frames=1):
    """A symbol drawn by draw(pen); returns its name. Placed in a room view (by a marks pen),
    a part with words is a twin with the words as plain marks (see MARK_TWINS)."""
    if name in PARTS:
        return name
    PARTS.add(name)
    s = Sym(name, frames=frames, note=note)
    draw(Pen(s))
    add(s)

    def twin():
        t = Sym(name + "Marks", frames=frames)
        draw(Pen(t, marks=True))
        if t.lines == s.lines:
            return name  # no words: the part itself serves
        add(t)
        return t.name

    MARK_TWINS[name] = twin
    return name


PARTS = set()


# Hotspots drawn smaller than a fingertip in the room (their drawn box in stage pixels): each
# gets a clear pad around it, so a finger finds it on a phone.
FINGER_PADS = {
    1: (293, 327, 85, 31),    # the writing desk
    2: (529, 184, 69, 44),    # the music box
    9: (443, 118, 44, 44),    # the plate in the wall
    12: (523, 343, 85, 29),   # the handleless drawer
    18: (76, 229, 51, 42),    # the torn corner
    24: (323, 382, 65, 39),   # the moon box
    4: (199, 237, 113, 48),
    6: (374, 244, 83, 54),
    7: (170, 104, 71, 53),
    8: (540, 258, 50, 57),
    13: (425, 194, 70, 47),
    14: (78, 132, 124, 51),
    16: (244, 96, 80, 56),
    17: (442, 87, 56, 46),
    23: (206, 371, 87, 49),
    25: (479, 242, 52, 111),
    26: (396, 293, 47, 62),
}


class Zoom:
    """Zoom shot n: its puzzle clip (m{n}_1), its closed-view clip (m{n}_2) and where it stands."""

    def __init__(self, n, title, labels, frames=None, closed_labels=("a1", "a2"), look=False):
        self.n, self.title = n, title
        frames = frames or max(labels)
        self.p = Sym(f"L3M{n}Puzzle", frames=frames)
        for i, f in enumerate(labels):
            self.p.label(f, f"a{i + 1}")
        self.labels = labels
        self.look = look
        if look:
            self.c = None
            self.face = Sym(f"L3M{n}Face")
        else:
            self.c = Sym(f"L3M{n}Closed", frames=len(closed_labels))
            for i, name in enumerate(closed_labels):
                self.c.label(i + 1, name)
        self.at, self.scale = (0, 0), 0.3
        self.closeup_scale = 1.0   # the puzzle clip's size in the open view
        ZOOMS[n] = self

    def pp(self, frames=None):
        return Pen(self.p, frames=frames)

    def cp(self, frames=None):
        """A pen on the closed view: seen small in the room, it writes words as marks."""
        return Pen(self.c if self.c else self.face, frames=frames, marks=True)

    def lab(self, i):
        return self.labels[i - 1]

    def both(self, sym, x=0, y=0, scale=1.0, pframes=None, cframes=None, **kw):
        """Places a static part in the close-up and in the closed view alike."""
        self.pp().place(None, sym, x, y, scale, frames=pframes, **kw)
        self.cp().place(None, sym, x, y, scale, frames=cframes, **kw)

    def hit(self, x, y, r=46, frames=1):
        self.p.place("hitMc", "L3Drop", frames=frames, at=(x, y), scale=r / 40)

    def pick(self, k, x, y, frame=None):
        self.p.place(f"obj{k}_0", f"L3Pick{k}", frames=frame or self.p.frames, at=(x, y))

    def shown(self, k, x, y, frame=2, scale=1.3):
        """The picture of item k lying in the closed view (hidden by the code once taken)."""
        self.c.place(f"obj{k}_0", f"L3Item{k}", frames=frame, at=(x, y), scale=scale)

    def place_in_room(self, x, y, scale):
        self.at, self.scale = (x, y), scale

    def symbols(self):
        n = self.n
        add(self.p)
        if self.c:
            add(self.c)
        else:
            add(self.face)
        z = Sym(f"L3M{n}", frames=2, note=f"Zoom shot {n}: {self.title.lower()}.")
        z.label(1, "a1")
        z.label(2, "a2")
        # The open view: the room dimmed, the panel, the title.
        z.shape("rect", [0, 0, 690, 480], fill="#05060fc8", frames=2)
        z.shape("roundrect", [20, 20, 650, 400, 16], fill=INDIGO, stroke=BRASS, sw=3, frames=2)
        z.shape("roundrect", [30, 30, 630, 380, 10], fill="#141a36", stroke="#c9a24a50", sw=1, frames=2)
        for cx, cy in [(44, 404), (646, 404), (646, 44)]:
            z.shape("poly", [v for pt in star(7, 2.8, 4, cx=cx, cy=cy) for v in pt], fill=BRASS, frames=2)
        z.text(390, 32, 240, self.title, size=16, color=PARCH, align="right", bold=True, frames=2)
        if n in FINGER_PADS:
            z.shape("rect", list(finger_pad(*FINGER_PADS[n])), fill=PAD_FILL, frames=1)
        if self.c:
            z.place(f"m{n}_2", self.c.name, frames=1, at=self.at, scale=self.scale)
        else:
            z.place(None, self.face.name, frames=1, at=self.at, scale=self.scale)
        k = self.closeup_scale
        z.place(f"m{n}_1", self.p.name, frames=2, at=(PANEL_CX, PANEL_CY + (1 - k) * 40), scale=None if k == 1 else k)
        add(z)


def drop_symbol():
    s = Sym("L3Drop", note="A drop area: a faint ring where an item goes.")
    p = Pen(s)
    p.circle(0, 0, 40, fill="#f2b84b0c", stroke="#f2b84b30", sw=1.5)
    for i in range(12):
        a = 2 * math.pi * i / 12
        p.line([(34 * math.cos(a), 34 * math.sin(a)), (40 * math.cos(a), 40 * math.sin(a))], stroke="#f2b84b50", sw=1.5)
    add(s)


def planet(p, idx, r):
    """The six signs of the planet chest: 1 sun, 2 moon, 3 ringed planet, 4 star, 5 comet, 6 earth."""
    if idx == 1:
        for i in range(8):
            a = 2 * math.pi * i / 8
            p.line([(r * 0.7 * math.cos(a), r * 0.7 * math.sin(a)), (r * math.cos(a), r * math.sin(a))],
                   stroke=AMBER, sw=r * 0.12)
        p.circle(0, 0, r * 0.55, fill=AMBER, stroke="#ffe9a8", sw=r * 0.06)
        p.circle(0, 0, r * 0.12, fill=INK)
    elif idx == 2:
        p.poly(crescent_pts(r * 0.85), fill="#d9dde6")
    elif idx == 3:
        p.circle(0, 0, r * 0.5, fill="#d9a86a")
        p.ellipse(0, 0, r * 0.95, r * 0.28, stroke="#f0d9a0", sw=r * 0.1)
        p.line(arc(0, 0, r * 0.5, r * 0.5, 200, 340, 10), stroke="#d9a86a", sw=r * 0.12)
    elif idx == 4:
        p.poly(star(r * 0.9, r * 0.38), fill=STAR)
    elif idx == 5:
        p.poly([(r * 0.2, -r * 0.25), (-r * 0.9, r * 0.6), (-r * 0.6, r * 0.8), (r * 0.3, r * 0.15)], fill="#9fd0f0a0")
        p.circle(r * 0.35, -r * 0.3, r * 0.32, fill="#dff2ff")
    elif idx == 6:
        p.circle(0, 0, r * 0.7, fill="#3f7fb0", stroke="#9fd0f0", sw=r * 0.08)
        p.poly([(-r * 0.3, -r * 0.4), (r * 0.1, -r * 0.5), (r * 0.2, -r * 0.1), (-r * 0.2, 0)], fill="#5fa060")
        p.line([(-r * 0.7, 0), (r * 0.7, 0)], stroke="#e0f2ff", sw=r * 0.08)
        p.line([(0, -r * 0.7), (0, r * 0.7)], stroke="#e0f2ff", sw=r * 0.08)


def paper(p, x, y, w, h, torn=None, fill=PARCH):
    """A sheet of paper; torn='br' tears off the bottom right corner, 'tl' is that corner alone."""
    if torn == "br":
        pts = [(x, y), (x + w, y), (x + w, y + h * 0.55), (x + w * 0.86, y + h * 0.62), (x + w * 0.8, y + h * 0.74),
               (x + w * 0.68, y + h * 0.8), (x + w * 0.64, y + h * 0.92), (x + w * 0.56, y + h), (x, y + h)]
        p.poly(pts, fill=fill, stroke=PARCH_D, sw=1.5)
    elif torn == "tl":
        pts = [(x + w, y), (x + w, y + h), (x, y + h), (x + w * 0.1, y + h * 0.8), (x + w * 0.22, y + h * 0.72),
               (x + w * 0.3, y + h * 0.5), (x + w * 0.48, y + h * 0.4), (x + w * 0.6, y + h * 0.2), (x + w * 0.75, y + h * 0.1)]
        p.poly(pts, fill=fill, stroke=PARCH_D, sw=1.5)
    else:
        p.rect(x, y, w, h, fill=fill, stroke=PARCH_D, sw=1.5)


def screw(p, x, y, r=6):
    p.circle(x, y, r, fill=BRASS_L, stroke=BRASS_D, sw=1)
    p.line([(x - r * 0.7, y - r * 0.3), (x + r * 0.7, y + r * 0.3)], stroke=BRASS_D, sw=1.5)


def hinge_door(name, w, h, fill, trim, hinge="left", knob=True, extra=None):
    """A door or lid hinged at its own origin: 'left' extends to the right, 'right' to the left."""
    def draw(p):
        x0 = 0 if hinge == "left" else -w
        p.rect(x0, -h / 2, w, h, fill=fill, stroke=INK, sw=2)
        p.rect(x0 + w * 0.12, -h / 2 + h * 0.1, w * 0.76, h * 0.8, stroke=trim, sw=2)
        if knob:
            kx = x0 + (w * 0.85 if hinge == "left" else w * 0.15)
            p.circle(kx, 0, max(4, w * 0.05), fill=BRASS, stroke=BRASS_D, sw=1)
        if extra:
            extra(p, x0)
    return part(name, draw)


# ---------------------------------------------------------------- room view 1: the study
def z1():
    z = Zoom(1, "The writing desk", labels=[1, 2, 16])
    z.place_in_room(335, 342, 0.3)

    def desk(p):
        p.rect(-260, -150, 520, 300, fill=MAHOG, stroke=INK, sw=3)
        p.rect(-260, -150, 520, 20, fill=MAHOG_L)
        for x in (-240, 150):
            p.rect(x, -110, 90, 90, stroke="#3e1a12", sw=3)
            p.circle(x + 45, -65, 6, fill=BRASS)
        p.rect(-150, -62, 300, 124, fill="#1a0c08")
    z.pp().place(None, part("L3Z1Desk", desk))

    def tray(p):
        p.poly([(-150, 0), (150, 0), (128, -96), (-128, -96)], fill="#3e1a12", stroke=INK, sw=2)
        p.poly([(-132, -6), (132, -6), (114, -84), (-114, -84)], fill=VELVET)
        p.line([(-110, -60), (110, -60)], stroke="#8a2a3e", sw=1)
    part("L3Z1Tray", tray)

    def front(p):
        p.rect(-140, -50, 280, 100, fill=MAHOG_L, stroke=INK, sw=3)
        p.rect(-124, -36, 248, 72, stroke="#4a2016", sw=3)
        for x in (-84, 84):
            p.ellipse(x, 0, 14, 8, fill=BRASS, stroke=BRASS_D, sw=2)
        p.ellipse(0, 0, 16, 22, fill=BRASS, stroke=BRASS_D, sw=2)
        p.circle(0, -5, 5, fill=INK)
        p.poly([(-3, -3), (3, -3), (5, 12), (-5, 12)], fill=INK)
    part("L3Z1Front", front)

    # The key turns in the lock, then the drawer slides out towards the viewer.
    p = z.pp()
    p.place(None, "L3Z1Tray", 0, -50, (1, 0.05), frames=(7, 16), alpha=0,
            keys=[(16, {"at": (0, 20), "scale": (1, 1), "alpha": 1})])
    p.place(None, "L3Z1Front", 0, 0, frames=(1, 16), keys=[(7, {"at": (0, 0)}), (16, {"at": (0, 70), "scale": 1.12})])
    p.place(None, "L3Item1", 8, 4, 1.4, frames=(2, 7), alpha=0,
            keys=[(3, {"alpha": 1}), (6, {"rotate": 90}), (7, {"alpha": 0, "rotate": 90})])
    z.hit(0, 0, 50)
    z.pick(2, 0, -30)

    c = z.cp()
    c.place(None, "L3Z1Front", frames=1)
    c.place(None, "L3Z1Tray", 0, 20, frames=2)
    c.place(None, "L3Z1Front", 0, 70, 1.12, frames=2)
    z.shown(2, 0, -30, scale=1.4)


def z2():
    z = Zoom(2, "A music box", labels=[1, 2, 18])
    z.place_in_room(563, 204, 0.2)

    def body(p):
        p.poly([(-170, -40), (170, -40), (150, -100), (-150, -100)], fill="#4a1420")  # the open box's velvet
        p.rect(-170, -40, 340, 150, fill=WOOD, stroke=INK, sw=3)
        p.rect(-150, -22, 300, 112, stroke="#7a5232", sw=3)
        for x in (-170, 154):
            p.rect(x, -40, 16, 150, fill=BRASS_D)
        p.text(-120, 22, 240, "Music of the Spheres", size=18, color=BRASS_L, align="center")
        p.circle(150, 60, 12, fill=INK, stroke=BRASS, sw=3)
        p.poly([(-20, 100), (20, 100), (14, 116), (-14, 116)], fill=BRASS_D)
    z.both(part("L3Z2Body", body))

    def lid_closed(p):  # the lid's top, seen from the front and above; hinged at the back (y 0)
        p.poly([(-150, 0), (150, 0), (170, 60), (-170, 60)], fill=MAHOG_L, stroke=INK, sw=3)
        p.poly(star(16, 7, cx=0, cy=30), fill=BRASS_L)
    part("L3Z2LidTop", lid_closed)

    def lid_open(p):  # the lid raised: its mirrored inside above the box
        p.poly([(-150, 0), (150, 0), (160, -110), (-160, -110)], fill=MAHOG_L, stroke=INK, sw=3)
        p.poly([(-132, -10), (132, -10), (140, -98), (-140, -98)], fill="#c8d8e8", stroke=BRASS, sw=2)
        p.line([(-100, -80), (-60, -30)], stroke="#ffffff90", sw=3)
    part("L3Z2LidIn", lid_open)

    def note(p):
        p.ellipse(0, 0, 7, 5, fill=FLAME)
        p.line([(6, 0), (6, -22), (16, -16)], stroke=FLAME, sw=2)
    part("L3Z2Note", note)

    p = z.pp()
    # The crank winds twice, the lid rises, a tune floats out.
    p.place(None, "L3Z2LidTop", 0, -100, frames=(1, 12), keys=[(8, {"scale": (1, 1)}), (12, {"scale": (1, 0.05)})])
    p.place(None, "L3Z2LidIn", 0, -100, (1, 0.05), frames=(12, 18), keys=[(18, {"scale": (1, 1)})])
    p.place(None, "L3Item3", 178, 48, 1.6, frames=(2, 10), alpha=0,
            keys=[(3, {"alpha": 1}), (9, {"rotate": 720}), (10, {"alpha": 0, "rotate": 720})])
    for i, (x, f) in enumerate([(-60, 10), (10, 12), (70, 14)]):
        p.place(None, "L3Z2Note", x, -60, frames=(f, 18), alpha=1,
                keys=[(18, {"at": (x + 20, -170), "alpha": 0})])
    z.hit(150, 60, 44)
    z.pick(4, 0, -70)

    c = z.cp()
    c.place(None, "L3Z2LidTop", 0, -100, frames=1)
    c.place(None, "L3Z2LidIn", 0, -100, frames=2)
    z.shown(4, 0, -70, scale=1.6)


def z3():
    z = Zoom(3, "The alcove", labels=[1, 2, 16])
    z.place_in_room(112, 158, 0.36)

    def niche(p):
        p.roundrect(-130, -165, 260, 330, 120, fill="#4a4258", stroke="#6a6078", sw=4)
        p.roundrect(-110, -145, 220, 300, 104, fill="#0b0914")
        p.rect(-130, 150, 260, 22, fill="#5a5068", stroke="#6a6078", sw=2)
        p.line([(0, -145), (0, -112)], stroke=BRASS, sw=4)
        p.line(arc(8, -108, 8, 8, 180, 400, 10), stroke=BRASS, sw=4)
    z.both(part("L3Z3Niche", niche))

    def paint(p):
        p.text(-110, 2, 220, "I      II      III", size=22, color=PARCH, align="center", bold=True)
        for i, sign in enumerate([1, 6, 3]):
            planet(p.at(-70 + 70 * i, 62), sign, 30)
        p.text(-110, 104, 220, "so the planets stand", size=15, color=PARCH_D, align="center")
    part("L3Z3Paint", paint)

    def light(p):
        glow(p, 0, 0, 120, FLAME, 0.16, 4)
    part("L3Z3Light", light)

    p = z.pp()
    # The lantern is hung on its hook, its light spreads and shows the painted signs.
    p.place(None, "L3Z3Light", 0, -60, 0.3, frames=(7, 16), alpha=0, keys=[(14, {"scale": 1.2, "alpha": 1})])
    p.place(None, "L3Z3Paint", 0, 0, frames=(1, 16), alpha=0.06, keys=[(7, {"alpha": 0.06}), (14, {"alpha": 1})])
    p.place(None, "L3Item5", 0, -230, 2.2, frames=(2, 16), alpha=0, keys=[(7, {"at": (0, -72), "alpha": 1})])
    z.hit(0, -80, 50)

    c = z.cp()
    c.place(None, "L3Z3Paint", frames=1, alpha=0.06)
    c.place(None, "L3Z3Light", 0, -60, 1.2, frames=2)
    c.place(None, "L3Z3Paint", frames=2)
    c.place(None, "L3Item5", 0, -72, 2.2, frames=2)


# The five stars of the star ring (zoom shot 28), clockwise from the top, and the order the
# slide shows them in.
RING = [(110 * math.cos(math.radians(-90 + 72 * i)), -10 + 110 * math.sin(math.radians(-90 + 72 * i))) for i in range(5)]
RING_ORDER = [1, 3, 5, 4, 2]


def z4():
    z = Zoom(4, "The star projector", labels=[1, 2, 44])
    z.place_in_room(255, 268, 0.2)

    def lantern(p):
        p.rect(-280, 70, 560, 14, fill=MAHOG_L)
        p.rect(-260, -60, 130, 130, fill="#2a2a34", stroke=BRASS, sw=3)
        p.rect(-236, -110, 36, 50, fill="#2a2a34", stroke=BRASS, sw=2)
        p.poly([(-246, -110), (-190, -110), (-200, -124), (-236, -124)], fill=BRASS_D)
        p.rect(-130, -28, 50, 56, fill=BRASS, stroke=BRASS_D, sw=2)
        p.rect(-158, -52, 20, 100, fill="#141418", stroke=BRASS, sw=2)
        p.ellipse(-80, 0, 10, 30, fill="#9fd0f080", stroke=BRASS_L, sw=2)
        p.circle(-195, 5, 22, fill="#3a2a20", stroke=BRASS_D, sw=2)
        # the sheet it throws its picture on
        p.rect(-20, -150, 300, 220, fill="#d8d0bc", stroke="#8a7a5a", sw=3)
        p.line([(-20, -150), (280, -150)], stroke=WOOD, sw=8)
    z.both(part("L3Z4Lantern", lantern))

    def beam(p):
        p.poly([(-80, -26), (-80, 26), (270, 66), (270, -142), (-20, -140)], fill="#ffe9a840")
        p.circle(-195, 5, 22, fill=FLAME, alpha=0.8)
    part("L3Z4Beam", beam)

    def faint(p):
        p.poly(star(14, 6), fill="#6a6a7a")
    part("L3Z4Faint", faint)

    def lit(p):
        glow(p, 0, 0, 26, FLAME, 0.25, 2)
        p.poly(star(18, 7), fill="#3a2a10")
    part("L3Z4Lit", lit)

    cx, cy, k = 130, -40, 0.8
    pts = [(cx + x * k, cy + (y + 10) * k) for x, y in RING]
    p = z.pp()
    p.place(None, "L3Item6", -148, -150, 1.2, frames=(2, 44), rotate=90,
            keys=[(8, {"at": (-148, -4)})])
    p.place(None, "L3Z4Beam", frames=(8, 44), alpha=0, keys=[(13, {"alpha": 1})])
    for (x, y) in pts:
        p.place(None, "L3Z4Faint", x, y, frames=(13, 44))
    # The slide's picture: the star ring, lit one star after another, each with its number and
    # the path from the star before.
    for step, b in enumerate(RING_ORDER):
        f = 16 + step * 5
        x, y = pts[b - 1]
        p.place(None, "L3Z4Lit", x, y, frames=(f, 44), alpha=0, keys=[(f + 2, {"alpha": 1})])

        def mark(q, step=step, x=x, y=y):
            if step:
                px, py = pts[RING_ORDER[step - 1] - 1]
                q.line([(px, py), (x, y)], stroke="#5a4020", sw=2)
            dx = 14 if x >= cx else -34
            q.circle(x + dx + 10, y - 16, 11, fill="#f4ead0", stroke="#5a4020", sw=1.5)
            q.text(x + dx, y - 26, 20, str(step + 1), size=16, color="#3a2a10", align="center", bold=True)
        p.place(None, part(f"L3Z4Step{step + 1}", mark), frames=(f + 1, 44))
    p.place(None, part("L3Z4Caption", lambda q: q.text(-10, 44, 280, "the star ring, in this order", size=15,
                                                       color="#3a2a10", align="center")), frames=(38, 44))
    z.hit(-148, -40, 46)

    c = z.cp()
    c.place(None, "L3Item6", -148, -4, 1.2, frames=2, rotate=90)
    c.place(None, "L3Z4Beam", frames=2)
    for step, b in enumerate(RING_ORDER):
        c.place(None, "L3Z4Lit", *pts[b - 1], frames=2)
        c.place(None, f"L3Z4Step{step + 1}", frames=2)


def z5():
    z = Zoom(5, "The bell cabinet", labels=[1, 2, 14])
    z.place_in_room(120, 383, 0.26)
    z.closeup_scale = 0.84

    def cabinet(p):
        p.rect(-170, -170, 340, 320, fill=MAHOG, stroke=INK, sw=3)
        p.rect(-190, -190, 380, 30, fill=MAHOG_L, stroke=INK, sw=2)
        p.rect(-150, -80, 300, 210, fill="#160a06")
        p.rect(-150, 40, 300, 10, fill="#3e1a12")
        for x in (-160, 130):
            p.rect(x, 150, 30, 30, fill=WOOD_D)
        p.roundrect(-70, -140, 140, 40, 6, fill=BRASS_D, stroke=BRASS_L, sw=1)
    z.both(part("L3Z5Cabinet", cabinet))

    def panel(p, x0):
        p.poly(star(12, 5, cx=x0 + 75, cy=0), fill="#7a3b28")
    hinge_door("L3Z5DoorL", 150, 210, MAHOG_L, "#4a2016", "left", extra=panel)
    hinge_door("L3Z5DoorR", 150, 210, MAHOG_L, "#4a2016", "right", extra=panel)

    p = z.pp()
    p.place(None, "L3Z5DoorL", -150, 25, frames=(1, 14), keys=[(2, {"scale": 1}), (14, {"scale": (0.12, 1)})])
    p.place(None, "L3Z5DoorR", 150, 25, frames=(1, 14), keys=[(2, {"scale": 1}), (14, {"scale": (0.12, 1)})])
    p.place("c1", "L3BellPush", 0, -120, frames=(1, 14))
    z.pick(7, 0, -5)

    c = z.cp()
    c.place(None, "L3Z5DoorL", -150, 25, frames=1)
    c.place(None, "L3Z5DoorR", 150, 25, frames=1)
    c.place(None, "L3Z5DoorL", -150, 25, (0.12, 1), frames=2)
    c.place(None, "L3Z5DoorR", 150, 25, (0.12, 1), frames=2)
    c.place(None, "L3BellPush", 0, -120)
    z.shown(7, 0, -5, scale=1.6)


def bell_push(p):
    p.rect(-36, -36, 72, 72, fill=PAD_FILL)  # a fingertip's pad
    p.circle(0, 0, 28, fill="#3a2a1a", stroke=BRASS_D, sw=2)  # the wooden rose it is set in
    p.circle(0, 0, 18, fill=BRASS, stroke=BRASS_D, sw=2)
    p.circle(0, 0, 10, fill="#f4ead0", stroke="#b0a07a", sw=1.5)
    p.circle(-3, -3, 3, fill="#ffffff")


def z6():
    z = Zoom(6, "A star atlas", labels=[1, 2, 18])
    z.place_in_room(416, 265, 0.18)

    def lectern(p):
        p.poly([(-220, 60), (220, 60), (190, 120), (-190, 120)], fill=WOOD, stroke=INK, sw=2)
        p.poly([(-200, -100), (200, -100), (230, 60), (-230, 60)], fill=MAHOG, stroke=INK, sw=3)
        p.rect(-20, 120, 40, 60, fill=WOOD_D)
    z.both(part("L3Z6Lectern", lectern))

    def pages(p):
        p.poly([(0, -80), (180, -86), (196, 46), (0, 50)], fill=PARCH, stroke=PARCH_D, sw=2)
        p.line([(0, -80), (0, 50)], stroke=PARCH_D, sw=3)
        # above the page, where two lines of a readable size have room
        p.text(-30, -140, 257, "The dome's twelve lamps,", size=15, color=PARCH, align="center", bold=True)
        p.text(-30, -122, 257, "as they burn on a clear night", size=15, color=PARCH, align="center")
        for r in range(3):
            for col in range(4):
                p.circle(80 + col * 14, -8 + r * 14, 2, fill="#8a7a5a")
    part("L3Z6Pages", pages)

    def cover(p):
        p.poly([(0, -84), (186, -92), (204, 52), (0, 56)], fill="#2a3a6a", stroke=INK, sw=3)
        p.poly(star(22, 9, cx=100, cy=-16), fill=BRASS)
        p.rect(186, -20, 20, 26, fill=BRASS, stroke=BRASS_D, sw=1)
    part("L3Z6Cover", cover)

    def zoomed(p):
        p.circle(0, 0, 64, fill="#f4ead0")
        for r, row in enumerate(ATLAS):
            for col, lamp in enumerate(row):
                x, y = -42 + col * 28, -28 + r * 28
                if lamp == 2:
                    p.poly(star(12, 5, cx=x, cy=y), fill=INK)
                else:
                    p.circle(x, y, 4, stroke="#8a7a5a", sw=1.5)
    part("L3Z6Zoom", zoomed)

    p = z.pp()
    p.place(None, "L3Z6Pages", frames=(1, 18))
    p.place(None, "L3Z6Cover", frames=(1, 9), keys=[(2, {"scale": 1}), (9, {"scale": (-1, 1)})])
    p.place(None, "L3Z6Zoom", 103, 16, 0.3, frames=(14, 18), alpha=0, keys=[(18, {"scale": 0.9, "alpha": 1})])
    p.place(None, "L3Item8", 300, 80, 3.8, frames=(9, 18), alpha=0,
            keys=[(16, {"at": (118, 31), "alpha": 1})])
    p.place(None, "L3Z6Cover", frames=(10, 18), scale=(-1, 1))
    z.hit(100, -16, 60)

    c = z.cp()
    c.place(None, "L3Z6Pages")
    c.place(None, "L3Z6Cover", frames=1)
    c.place(None, "L3Z6Cover", scale=(-1, 1), frames=2)
    c.place(None, "L3Z6Zoom", 103, 16, 0.9, frames=2)
    c.place(None, "L3Item8", 118, 31, 3.8, frames=2)


# The dome's twelve lamps as the atlas shows them (2 burns, 1 is dark), row by row.
ATLAS = [[2, 1, 2, 2], [1, 1, 2, 1], [2, 1, 2, 1]]


def z7():
    z = Zoom(7, "A framed sketch", labels=[1], look=True)
    z.place_in_room(205, 130, 0.16)

    def sketch(p):
        p.rect(-220, -160, 440, 330, fill=WOOD, stroke=INK, sw=3)
        paper(p, -196, -136, 392, 282, torn="br")
        p.text(-186, -126, 372, "My moon box", size=22, color=INK, align="center", bold=True)
        p.roundrect(-170, -80, 300, 120, 12, stroke=INK, sw=3)
        for i, (phase, roman) in enumerate([(5, "I"), (3, "II")]):
            x = -120 + i * 100
            moon(p.at(x, -20), 34, phase, dark="#5a4a3a", light="#fffbe8")
            p.text(x - 30, 15, 60, roman, size=18, color=INK, align="center", bold=True)
        p.text(-186, 70, 257, "the first is full, the second", size=15, color=WOOD)
        p.text(-186, 90, 240, "waxes to its half...", size=15, color=WOOD)
    z.cp().place(None, part("L3Z7Sketch", sketch))
    z.p.place(None, "L3Z7Sketch")


def z8():
    z = Zoom(8, "A celestial globe", labels=[1, 2, 18])
    z.place_in_room(565, 283, 0.18)

    def stand(p):
        p.line([(-90, 170), (0, 110), (90, 170)], stroke=WOOD_D, sw=10)
        p.line([(0, 110), (0, 140)], stroke=WOOD_D, sw=12)
        p.circle(0, 0, 120, fill="#1c2a5a", stroke="#30407a", sw=2)
        for y in (-60, 0, 60):
            w = math.sqrt(120 ** 2 - y ** 2)
            p.ellipse(0, y, w, 12, stroke="#30407a", sw=1.5)
        for rx in (40, 85):
            p.ellipse(0, 0, rx, 120, stroke="#30407a", sw=1.5)
        p.line(arc(0, 0, 136, 136, 150, 390, 24), stroke=BRASS, sw=8)
        p.circle(0, -126, 8, fill=INK, stroke=BRASS_D, sw=2)
    z.both(part("L3Z8Globe", stand))

    def band(p):
        pts = [(-85, 20), (-50, -20), (-15, 10), (20, -30), (55, 0), (88, -35)]
        p.line(pts, stroke="#fff6d860", sw=2)
        for i, ((x, y), colour) in enumerate(zip(pts, LAMP_ANSWER)):
            glow(p, x, y, 18, LAMP_COLOURS[colour], 0.25, 2)
            p.poly(star(11, 4.5, cx=x, cy=y), fill=LAMP_COLOURS[colour])
            p.place(None, LAMP_MARKS[colour], x, y - 25, scale=0.9)
            p.text(x - 10, y + 14, 20, str(i + 1), size=15, color=PARCH, align="center", bold=True)
    part("L3Z8Band", band)

    p = z.pp()
    p.place(None, "L3Item9", 0, -142, 2.0, frames=(2, 18), alpha=0,
            keys=[(4, {"alpha": 1}), (8, {"at": (0, -132)})])
    p.place(None, "L3Z8Band", -180, 10, frames=(8, 18), alpha=0, keys=[(18, {"at": (0, 10), "alpha": 1})])
    z.hit(0, -126, 46)

    c = z.cp()
    c.place(None, "L3Item9", 0, -132, 2.0, frames=2)
    c.place(None, "L3Z8Band", 0, 10, frames=2)


# The six star lamps (zoom shot 14): frame 1 white, 2 blue, 3 red; the globe's answer.
LAMP_COLOURS = {1: STAR, 2: BLUE, 3: RED}
LAMP_ANSWER = [3, 1, 2, 1, 3, 3]
# each lamp colour's mark (artlib.COLOUR_MARKS), on the globe's stars and on the lamps alike
LAMP_MARKS = {1: "L3MarkWhite", 2: "L3MarkBlue", 3: "L3MarkRed"}


def colour_marks():
    for colour in ("blue", "red", "white"):
        add(artlib.colour_mark("L3Mark" + colour.title(), colour,
                               note="The marks of the star lamps' colours." if colour == "blue" else None))


def z9():
    z = Zoom(9, "A plate in the wall", labels=[1, 2, 14, 15, 28], closed_labels=("a1", "a2", "a3"))
    z.place_in_room(465, 140, 0.18)

    def wall(p):
        p.rect(-240, -165, 480, 330, fill="#3a3450")
        for r in range(6):
            off = 50 if r % 2 else 0
            for c in range(-2, 5):
                x0 = max(-240, -240 + c * 100 + off)
                x1 = min(240, -240 + c * 100 + off + 98)
                if x1 > x0:
                    p.rect(x0, -165 + r * 55, x1 - x0, 53, fill="#433c5c", stroke="#2c2640", sw=2)
    z.pp().place(None, part("L3Z9Wall", wall))

    def recess(p):
        p.rect(-110, -110, 220, 220, fill="#16121f", stroke="#0c0a12", sw=4)
        p.rect(-96, -96, 192, 192, fill="#0d0a14")
        p.rect(-90, 30, 180, 8, fill="#2a2436")
    z.both(part("L3Z9Recess", recess))

    def door(p):
        p.rect(0, -100, 200, 200, fill=IRON, stroke=INK, sw=3)
        p.rect(14, -86, 172, 172, stroke=IRON_L, sw=2)
        p.poly(star(30, 13, cx=100, cy=0), fill=BRASS_D)
        for x, y in [(20, -80), (180, -80), (20, 80), (180, 80)]:
            p.circle(x, y, 5, fill=IRON_L)
    part("L3Z9Door", door)

    def plate(p):
        p.rect(-120, -120, 240, 240, fill=BRASS_D, stroke=INK, sw=3)
        p.rect(-108, -108, 216, 216, fill=BRASS, stroke=BRASS_L, sw=2)
        for x, y in [(-92, -92), (92, -92), (-92, 92), (92, 92)]:
            screw(p, x, y, 10)
        p.text(-100, -12, 200, "KEEP OUT", size=22, color=ENGRAVED, align="center", bold=True)
    part("L3Z9Plate", plate)

    p = z.pp()
    # The screws come out, the plate falls away and shows a little safe with a star knob.
    p.place(None, "L3Z9Door", -100, 0, frames=(1, 28), keys=[(15, {"scale": 1}), (28, {"scale": (0.1, 1)})])
    p.place(None, "L3Z9Plate", frames=(1, 13), keys=[(9, {"at": (0, 0)}), (13, {"at": (0, 180), "rotate": 14, "alpha": 0})])
    p.place(None, "L3Item10", -70, -70, 1.6, frames=(2, 9), alpha=0,
            keys=[(3, {"alpha": 1}), (5, {"rotate": 180}), (6, {"at": (70, 70)}), (8, {"rotate": 360}),
                  (9, {"alpha": 0})])
    p.place("c1", "L3StarKnob", 0, 0, frames=14)
    z.hit(0, 0, 60)
    z.pick(3, 0, -20)

    c = z.cp()
    c.place(None, "L3Z9Plate", frames=1)
    c.place(None, "L3Z9Door", -100, 0, frames=2)
    c.place(None, "L3StarKnob", frames=2)
    c.place(None, "L3Z9Door", -100, 0, (0.1, 1), frames=3)
    z.shown(3, 0, -20, frame=3, scale=1.6)


def star_knob(p):
    glow(p, 0, 0, 40, FLAME, 0.1, 2)
    p.poly(star(34, 15), fill=BRASS, stroke=BRASS_D, sw=2)
    p.poly(star(22, 9), fill=BRASS_L)
    p.circle(0, 0, 6, fill=BRASS_D)


# ---------------------------------------------------------------- room view 2: the instrument gallery
def chest_parts(prefix, body_fill, lid_fill, trim, emblem=None, width=300, height=150, tap_pad=False):
    """A chest: body (with its dark inside on top), closed lid and raised lid, hinged at the back."""
    w, h = width, height

    def body(p):
        p.poly([(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2 - 20, -h / 2 - 50), (-w / 2 + 20, -h / 2 - 50)], fill="#160c08")
        p.rect(-w / 2, -h / 2, w, h, fill=body_fill, stroke=INK, sw=3)
        for x in (-w / 2, w / 2 - 18):
            p.rect(x, -h / 2, 18, h, fill=trim)
        p.rect(-w / 2, h / 2 - 14, w, 14, fill=trim)
        if emblem:
            emblem(p)

    def lid(p):
        if tap_pad:  # the lid is what a finger lifts
            p.rect(-w / 2, -6, w, 62, fill=PAD_FILL)
        p.poly([(-w / 2 + 20, 0), (w / 2 - 20, 0), (w / 2, 50), (-w / 2, 50)], fill=lid_fill, stroke=INK, sw=3)
        p.line([(-w / 2 + 10, 25), (w / 2 - 10, 25)], stroke=trim, sw=4)

    # Raised, the lid leans back a little so that it stays under the close-up's title.
    def lid_up(p):
        p.poly([(-w / 2 + 20, 0), (w / 2 - 20, 0), (w / 2 - 12, -76), (-w / 2 + 12, -76)], fill=lid_fill, stroke=INK, sw=3)
        p.poly([(-w / 2 + 36, -10), (w / 2 - 36, -10), (w / 2 - 30, -66), (-w / 2 + 30, -66)], fill=VELVET)
    return (part(prefix + "Body", body), part(prefix + "Lid", lid), part(prefix + "LidUp", lid_up))


def dial_plate(p, count, spacing, y=0, r=56, romans=True):
    p.roundrect(-spacing * count / 2 - 30, y - r - 46, spacing * count + 60, 2 * r + 110, 20, fill=BRASS_D, stroke=BRASS_L, sw=3)
    for i in range(count):
        x = -spacing * (count - 1) / 2 + i * spacing
        p.circle(x, y, r + 8, fill="#3a2a10", stroke=BRASS, sw=3)
        if romans:
            p.text(x - 40, y + r + 14, 80, ["I", "II", "III", "IV", "V", "VI"][i], size=20, color=STAR, align="center", bold=True)


def z10():
    z = Zoom(10, "The planet chest", labels=[1, 2, 3, 16])
    z.place_in_room(130, 378, 0.3)

    def emblem(p):
        p.roundrect(-50, -40, 100, 56, 8, fill=BRASS_D, stroke=BRASS_L, sw=2)
        for i in range(3):
            p.circle(-30 + 30 * i, -12, 10, fill="#3a2a10", stroke=BRASS, sw=2)
    parts = chest_parts("L3Z10", "#24305e", "#2e3c74", BRASS_D, emblem)

    p = z.pp()
    p.place(None, parts[0], 0, 40, frames=1)
    p.place(None, parts[1], 0, -85, frames=1)
    p.place("clickmc", "L3Z10Cover", 0, 28, frames=1)
    p.text(-150, 120, 300, "Tap the little panel", size=15, color=PARCH_D, align="center", frames=1)
    # The inner view: the dials behind the panel.
    dial_plate(Pen(z.p, frames=2), 3, 150)
    for i in range(3):
        p.place(f"c{i + 1}", "L3Dial10", -150 + 150 * i, 0, frames=2)
    p.text(-200, -150, 400, "Turn the signs of the planets", size=16, color=PARCH, align="center", frames=2)
    # Solved: the lid rises.
    body, lid, lid_up = parts
    p.place(None, body, 0, 40, frames=(3, 16))
    p.place(None, lid, 0, -85, frames=(3, 9), keys=[(9, {"scale": (1, 0.05)})])
    p.place(None, lid_up, 0, -85, (1, 0.05), frames=(9, 16), keys=[(16, {"scale": 1})])
    z.pick(10, 0, -100)

    c = z.cp()
    c.place(None, body, 0, 40)
    c.place(None, lid, 0, -85, frames=1)
    c.place(None, lid_up, 0, -85, frames=2)
    z.shown(10, 0, -100, scale=1.6)


def cover10(p):
    p.rect(-55, -31, 110, 62, fill=PAD_FILL)  # a fingertip's height
    p.roundrect(-54, -28, 108, 56, 8, fill=BRASS, stroke=BRASS_L, sw=2)
    p.text(-50, -10, 100, "I  II  III", size=16, color=ENGRAVED, align="center", bold=True)


def dial10(p, frame):
    p.circle(0, 0, 56, fill=NIGHT, stroke=BRASS_L, sw=3)
    planet(p, 1 if frame == 7 else frame, 44)


def z11():
    z = Zoom(11, "An orrery", labels=[1, 2, 26])
    z.place_in_room(345, 255, 0.22)

    def base(p):
        p.ellipse(0, 150, 220, 28, fill=MAHOG_L, stroke=INK, sw=2)
        p.poly([(-40, 40), (40, 40), (60, 150), (-60, 150)], fill=BRASS_D, stroke=INK, sw=2)
        p.rect(-50, 92, 100, 36, fill="#1a0c08")
        p.line([(0, -20), (0, 40)], stroke=BRASS, sw=10)
        p.circle(0, -40, 34, fill=AMBER, stroke="#ffe9a8", sw=3)
        glow(p, 0, -40, 60, FLAME, 0.1, 2)
    z.both(part("L3Z11Base", base))

    def arms(p):
        for (length, angle, r, colour) in [(90, 200, 12, "#9fb0c0"), (150, 330, 18, "#3f7fb0"), (210, 40, 26, "#d9a86a")]:
            a = math.radians(angle)
            x, y = length * math.cos(a), length * 0.45 * math.sin(a)
            p.line([(0, 0), (x, y)], stroke=BRASS, sw=4)
            p.circle(x, y, r, fill=colour, stroke=INK, sw=1.5)
        p.circle(0, 0, 10, fill=BRASS_D, stroke="#5a3a10", sw=2)
    part("L3Z11Arms", arms)

    def drawer(p):
        p.rect(-54, -18, 108, 36, fill=BRASS, stroke=INK, sw=2)
        p.circle(0, 0, 5, fill=BRASS_D)
    part("L3Z11Drawer", drawer)

    def drop(p):
        p.ellipse(0, 0, 4, 6, fill="#8a6a10")
    part("L3Z11Drop", drop)

    p = z.pp()
    p.place(None, "L3Z11Arms", 0, 20, frames=(1, 26), keys=[(8, {"rotate": 0}), (20, {"rotate": 160})])
    p.place(None, "L3Z11Drawer", 0, 110, frames=(1, 26), keys=[(18, {"at": (0, 110)}), (26, {"at": (0, 132), "scale": 1.1})])
    p.place(None, "L3Item4", 70, -40, 2.2, frames=(2, 8), rotate=-40, alpha=0, keys=[(3, {"alpha": 1}), (8, {"alpha": 0})])
    for i in range(3):
        p.place(None, "L3Z11Drop", 26, -10, frames=(3 + i, 8), keys=[(8, {"at": (10, 18), "alpha": 0})])
    z.hit(0, 20, 50)
    z.pick(11, 0, 112)

    c = z.cp()
    c.place(None, "L3Z11Arms", 0, 20, frames=1)
    c.place(None, "L3Z11Arms", 0, 20, frames=2, rotate=160)
    c.place(None, "L3Z11Drawer", 0, 110, frames=1)
    c.place(None, "L3Z11Drawer", 0, 132, 1.1, frames=2)
    z.shown(11, 0, 112, scale=1.5)


def z12():
    z = Zoom(12, "A drawer", labels=[1, 2, 16])
    z.place_in_room(565, 355, 0.28)

    def cabinet(p):
        p.rect(-190, -150, 380, 300, fill=WOOD, stroke=INK, sw=3)
        p.rect(-200, -165, 400, 22, fill=MAHOG_L, stroke=INK, sw=2)
        p.rect(-150, -40, 300, 100, fill="#140a06")
        for y in (-120, 90):
            p.rect(-150, y, 300, 40, fill="#6a4a2a", stroke=INK, sw=2)
            p.ellipse(0, y + 20, 22, 7, fill=BRASS)
    z.pp().place(None, part("L3Z12Cabinet", cabinet))

    def tray(p):
        p.poly([(-150, 0), (150, 0), (128, -80), (-128, -80)], fill="#3e2a16", stroke=INK, sw=2)
        p.poly([(-132, -6), (132, -6), (114, -70), (-114, -70)], fill="#24160c")
    part("L3Z12Tray", tray)

    def front(p):
        p.rect(-150, -50, 300, 100, fill="#6a4a2a", stroke=INK, sw=3)
        p.rect(-136, -36, 272, 72, stroke="#4a3018", sw=2)
        for x in (-24, 24):
            p.circle(x, 0, 4, fill=INK)
    part("L3Z12Front", front)

    p = z.pp()
    p.place(None, "L3Z12Tray", 0, -40, (1, 0.05), frames=(7, 16), alpha=0,
            keys=[(16, {"at": (0, 30), "scale": 1, "alpha": 1})])
    p.place(None, "L3Z12Front", 0, 10, frames=(1, 16), keys=[(7, {"at": (0, 10)}), (16, {"at": (0, 80), "scale": 1.1})])
    p.place(None, "L3Item12", 0, -60, 1.6, frames=(2, 7), alpha=0, keys=[(6, {"at": (0, 10), "alpha": 1})])
    p.place(None, "L3Item12", 0, 90, 1.76, frames=(8, 16), keys=[(16, {"at": (0, 88)})])
    z.hit(0, 10, 50)
    z.pick(13, 0, -14)

    c = z.cp()
    c.place(None, "L3Z12Front", 0, 10, frames=1)
    c.place(None, "L3Z12Tray", 0, 30, frames=2)
    c.place(None, "L3Z12Front", 0, 80, 1.1, frames=2)
    c.place(None, "L3Item12", 0, 88, 1.76, frames=2)
    z.shown(13, 0, -14, scale=1.6)


def z13():
    z = Zoom(13, "A clockwork bird", labels=[1, 2, 22])
    z.place_in_room(460, 215, 0.2)

    def bird(p):
        p.rect(-160, 110, 320, 20, fill=MAHOG_L, stroke=INK, sw=2)
        p.line([(-120, 110), (-120, 60), (120, 60), (120, 110)], stroke=BRASS_D, sw=6)
        p.poly([(70, -10), (170, 20), (160, 40), (60, 20)], fill=PATINA, stroke=INK, sw=2)   # tail
        p.ellipse(0, 0, 100, 62, fill="#5fa08a", stroke=INK, sw=3)
        p.circle(-90, -60, 44, fill="#5fa08a", stroke=INK, sw=3)
        p.poly([(-130, -66), (-176, -52), (-130, -46)], fill=BRASS, stroke=INK, sw=2)
        p.circle(-100, -70, 9, fill=STAR)
        p.circle(-102, -70, 4, fill=INK)
        p.line([(-20, 60), (-30, 110)], stroke=BRASS_D, sw=5)
        p.line([(30, 60), (20, 110)], stroke=BRASS_D, sw=5)
        p.ellipse(-10, 10, 48, 36, fill="#140a06")        # the hollow of its chest
        p.circle(60, -4, 22, fill="#1a2a24", stroke=BRASS, sw=3)  # the empty cog seat
    z.both(part("L3Z13Bird", bird))

    def wing(p):
        p.poly([(0, 0), (90, -20), (130, 10), (80, 30), (0, 20)], fill=PATINA, stroke=INK, sw=2)
        for i in range(3):
            p.line([(30 + i * 25, -8 + i * 4), (40 + i * 25, 22)], stroke="#2a5a4a", sw=2)
    part("L3Z13Wing", wing)

    def hatch(p):
        p.ellipse(48, 0, 48, 36, fill="#6fb09a", stroke=INK, sw=2)
        for i in range(3):
            p.line(arc(48, 0, 30 - i * 8, 22 - i * 6, 100, 260, 8), stroke=PATINA, sw=2)
    part("L3Z13Hatch", hatch)

    p = z.pp()
    p.place(None, "L3Z13Hatch", -58, 10, frames=(1, 22), keys=[(14, {"scale": 1}), (22, {"scale": (0.1, 1)})])
    p.place(None, "L3Item7", 60, -4, 1.6, frames=(2, 22), alpha=0,
            keys=[(4, {"alpha": 1}), (14, {"rotate": 540})])
    p.place(None, "L3Z13Wing", -10, -20, frames=(1, 22),
            keys=[(8, {"rotate": 0}), (10, {"rotate": -35}), (12, {"rotate": 0}), (14, {"rotate": -35}), (16, {"rotate": 0})])
    z.hit(60, -4, 44)
    z.pick(14, -34, 22)

    c = z.cp()
    c.place(None, "L3Z13Hatch", -58, 10, frames=1)
    c.place(None, "L3Z13Hatch", -58, 10, (0.1, 1), frames=2)
    c.place(None, "L3Item7", 60, -4, 1.6, frames=2)
    c.place(None, "L3Z13Wing", -10, -20)
    z.shown(14, -34, 22, scale=1.5)


def z14():
    z = Zoom(14, "Six star lamps", labels=[1, 2, 3, 16])
    z.place_in_room(140, 150, 0.22)

    def box(p):
        p.rect(-280, -80, 560, 160, fill=MAHOG, stroke=INK, sw=3)
        p.rect(-280, 80, 560, 70, fill=MAHOG_L, stroke=INK, sw=3)
        p.rect(-120, 95, 240, 44, fill="#140a06")
        for i in range(6):
            p.circle(-225 + 90 * i, 0, 36, fill="#1a1420", stroke=BRASS, sw=3)
    part("L3Z14Box", box)

    def shutter(p):
        p.rect(-270, -72, 540, 144, fill="#3a2a1c", stroke=INK, sw=2)
        for y in range(-60, 72, 16):
            p.line([(-262, y), (262, y)], stroke="#2a1c10", sw=3)
        p.roundrect(-70, -22, 140, 44, 8, fill=BRASS, stroke=BRASS_D, sw=2)
        p.text(-70, -12, 140, "Six lamps", size=18, color=ENGRAVED, align="center", bold=True)
    part("L3Z14Shutter", shutter)

    def drawer(p):
        p.rect(-120, -22, 240, 44, fill=MAHOG_L, stroke=INK, sw=2)
        p.ellipse(0, 0, 20, 7, fill=BRASS)
    part("L3Z14Drawer", drawer)

    def lamps_lit(p):
        for i, colour in enumerate(LAMP_ANSWER):
            glow(p, -225 + 90 * i, 0, 44, LAMP_COLOURS[colour], 0.2, 2)
            p.circle(-225 + 90 * i, 0, 30, fill=LAMP_COLOURS[colour])
            p.place(None, LAMP_MARKS[colour], -225 + 90 * i, 0, scale=1.3)
    part("L3Z14Lit", lamps_lit)

    p = z.pp()
    p.place(None, "L3Z14Box", frames=1)
    p.place("clickmc", "L3Z14Shutter", frames=1)
    p.place(None, "L3Z14Drawer", 0, 117, frames=1)
    # The inner view: the lamps themselves, numbered.
    q = Pen(z.p, frames=2)
    q.roundrect(-300, -110, 600, 220, 20, fill=MAHOG, stroke=BRASS, sw=3)
    for i in range(6):
        x = -250 + 100 * i
        q.circle(x, -10, 44, fill="#1a1420", stroke=BRASS, sw=3)
        q.text(x - 20, 44, 40, str(i + 1), size=20, color=STAR, align="center", bold=True)
        p.place(f"c{i + 1}", "L3Lamp14", x, -10, frames=2)
    q.text(-250, -150, 500, "Light each lamp in its colour", size=16, color=PARCH, align="center")
    # Solved: the lamps burn in their colours and the drawer opens.
    p.place(None, "L3Z14Box", frames=(3, 16))
    p.place(None, "L3Z14Lit", frames=(3, 16))
    p.place(None, "L3Z14Drawer", 0, 117, frames=(3, 16), keys=[(6, {"at": (0, 117)}), (16, {"at": (0, 140), "scale": 1.1})])
    z.pick(15, 0, 108)

    c = z.cp()
    c.place(None, "L3Z14Box")
    c.place(None, "L3Z14Shutter", frames=1)
    c.place(None, "L3Z14Lit", frames=2)
    c.place(None, "L3Z14Drawer", 0, 117, frames=1)
    c.place(None, "L3Z14Drawer", 0, 140, 1.1, frames=2)
    z.shown(15, 0, 108, scale=1.5)


def lamp14(p, frame):
    colour = LAMP_COLOURS[1 if frame == 4 else frame]
    glow(p, 0, 0, 48, colour, 0.18, 2)  # the six lamps' glows keep apart
    p.circle(0, 0, 36, fill=colour, stroke=BRASS_L, sw=2)
    p.place(None, LAMP_MARKS[1 if frame == 4 else frame], 0, 0, scale=1.5)
    p.circle(-16, -16, 6, fill="#ffffff90")


def z15():
    z = Zoom(15, "A planisphere", labels=[1, 2, 22])
    z.place_in_room(560, 130, 0.2)

    def frame_(p):
        p.rect(-170, -170, 340, 340, fill=WOOD, stroke=INK, sw=3)
        p.rect(-150, -150, 300, 300, fill="#3a2818", stroke="#7a5232", sw=2)
        p.circle(0, 0, 124, fill="#0b0914", stroke=BRASS_D, sw=6)
        p.poly([(-14, -166), (14, -166), (0, -136)], fill=BRASS_L, stroke=BRASS_D, sw=2)
    z.both(part("L3Z15Frame", frame_))

    def disc(p):
        p.circle(0, 0, 118, fill=DUSK, stroke=BRASS, sw=4)
        p.circle(0, 0, 84, stroke="#5a6488", sw=1.5)
        for i in range(24):
            a = 2 * math.pi * i / 24
            p.line([(108 * math.cos(a), 108 * math.sin(a)), (118 * math.cos(a), 118 * math.sin(a))], stroke=BRASS_L, sw=2)
        import random
        rng = random.Random(15)
        for _ in range(26):
            a, r = rng.uniform(0, 2 * math.pi), rng.uniform(20, 100)
            p.poly(star(rng.uniform(3, 6), 1.6, cx=r * math.cos(a), cy=r * math.sin(a)), fill=STAR)
        a = math.radians(PLANI_MARK)
        p.poly(star(20, 11, 6, cx=86 * math.cos(a), cy=86 * math.sin(a)), fill=BRASS_L, stroke=BRASS_D, sw=1.5)
        p.circle(0, 0, 8, fill=BRASS)
    part("L3Z15Disc", disc)

    def reading(p):
        glow(p, 0, -86, 40, FLAME, 0.25, 2)
        p.roundrect(186, -70, 124, 140, 10, fill=PARCH, stroke=PARCH_D, sw=2)
        p.text(186, -62, 124, "VI", size=34, color=INK, align="center", bold=True)
        p.text(186, -14, 124, "strikes for", size=15, color=INK, align="center")
        p.text(186, 6, 124, "the dome's", size=15, color=INK, align="center")
        p.text(186, 26, 124, "star", size=15, color=INK, align="center")
        p.line([(186, 0), (150, 0)], stroke=PARCH_D, sw=2)
    part("L3Z15Reading", reading)

    p = z.pp()
    p.place(None, "L3Z15Disc", 0, 0, 0.6, frames=(2, 22), alpha=0,
            keys=[(6, {"scale": 1, "alpha": 1}), (18, {"rotate": PLANI_TURN})])
    p.place(None, "L3Z15Reading", frames=(18, 22), alpha=0, keys=[(22, {"alpha": 1})])
    z.hit(0, 0, 80)

    c = z.cp()
    c.place(None, "L3Z15Disc", frames=2, rotate=PLANI_TURN)


# The planisphere's six-pointed star sits at this angle on the disc; turned, it stands under the pointer.
PLANI_TURN = -200
PLANI_MARK = -90 - PLANI_TURN


# The tile swap of zoom shot 16: the star map cut into twelve tiles, four by three. Tile i starts
# on frame i; solved, tile i shows frame TILE_ANSWER[i-1]. Frame p therefore shows the piece of the
# picture that belongs where the answer names p.
TILE_ANSWER = [11, 7, 1, 10, 3, 2, 8, 9, 4, 6, 12, 5]
TILE_W, TILE_H, TILE_STEP_X, TILE_STEP_Y = 96, 72, 100, 76
GRID_X, GRID_Y = -290, -125


def star_map_picture(p):
    import random
    w, h = 3 * TILE_STEP_X + TILE_W, 2 * TILE_STEP_Y + TILE_H
    p.rect(0, 0, w, h, fill="#142050")
    p.rect(0, 120, w, h - 120, fill="#1f2f6a", alpha=0.6)
    p.ellipse(250, 90, 220, 34, fill="#ffffff", alpha=0.05)
    rng = random.Random(16)
    for _ in range(60):
        x, y = rng.uniform(6, w - 6), rng.uniform(6, 170)
        r, a = rng.uniform(0.8, 1.8), rng.uniform(0.4, 0.9)
        if not (98 <= x <= 200 and 94 <= y <= 118):  # none behind the Great Bear's name
            p.circle(x, y, r, fill=STAR, alpha=a)
    # the moon, top left
    p.poly([(x + 54, y + 48) for x, y in crescent_pts(30)], fill="#f4ead0")
    # the Great Bear across the middle, with its name
    bear = [(110, 58), (158, 52), (200, 72), (238, 86), (252, 126), (318, 134), (334, 92)]
    p.line(bear[:4] + [bear[6], bear[5], bear[4], bear[3]], stroke="#9fd0f0", sw=1.5)
    for x, y in bear:
        glow(p, x, y, 9, STAR, 0.25, 1)
        p.poly(star(7, 3, cx=x, cy=y), fill=STAR)
    # the picture is seen small: its name is drawn as marks (the tiles cut from it, as plain marks)
    (p.marked() if hasattr(p, "marked") else p).text(104, 100, 91, "URSA MAJOR", size=15, color="#9fd0f0", bold=True)
    # a comet, top right
    p.poly([(360, 22), (290, 60), (294, 66), (364, 30)], fill="#dff2ff60")
    p.circle(364, 26, 6, fill="#dff2ff")
    # hills, the tower with its dome and a lit window, and a lantern on the path
    p.poly([(0, 190), (60, 168), (130, 184), (200, 160), (270, 178), (340, 158), (w, 172), (w, h), (0, h)], fill="#0b0f24")
    p.rect(190, 122, 44, 60, fill="#0b0f24")
    p.poly(arc(212, 124, 30, 26, 180, 360, 12), fill="#0b0f24")
    p.line([(212, 98), (226, 80)], stroke="#0b0f24", sw=6)
    p.rect(206, 140, 12, 16, fill=AMBER)
    glow(p, 90, 196, 12, FLAME, 0.3, 2)
    p.circle(90, 196, 3, fill=FLAME)
    p.rect(0, 0, w, h, stroke=BRASS, sw=6)
    p.poly(star(10, 3, 4, cx=372, cy=200), fill=BRASS_L)


class Recorder:
    """A pen that records what is drawn as outlines, so that a picture can be cut into pieces."""

    def __init__(self):
        self.items = []   # ("poly" | "line", points, style) or ("text", (x, y, w, s, kw))
        self.frames = None
        self.k = 1.0

    def rect(self, x, y, w, h, **st):
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], **st)

    def ellipse(self, x, y, rx, ry, **st):
        self.poly([(x + rx * math.cos(2 * math.pi * i / 28), y + ry * math.sin(2 * math.pi * i / 28)) for i in range(28)], **st)

    def circle(self, x, y, r, **st):
        self.ellipse(x, y, r, r, **st)

    def poly(self, pts, fill=None, stroke=None, sw=None, alpha=None):
        if fill:
            self.items.append(("poly", list(pts), {"fill": fill, "alpha": alpha}))
        if stroke:
            self.items.append(("line", list(pts) + [pts[0]], {"stroke": stroke, "sw": sw, "alpha": alpha}))

    def line(self, pts, stroke=None, sw=None, alpha=None):
        self.items.append(("line", list(pts), {"stroke": stroke, "sw": sw, "alpha": alpha}))

    def text(self, x, y, w, s, size=16, **kw):
        self.items.append(("text", (x, y, w, s, size, kw)))


def clip_poly(pts, x0, y0, x1, y1):
    """Sutherland-Hodgman: the part of a polygon inside a rectangle."""
    def cut(pts, inside, cross):
        out = []
        for i, cur in enumerate(pts):
            prev = pts[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    for inside, cross in [(lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))]:
        pts = cut(pts, inside, cross)
        if not pts:
            return []
    return pts


def clip_segment(a, b, x0, y0, x1, y1):
    """Liang-Barsky: the part of a segment inside a rectangle, or None."""
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in [(-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])]:
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def cut_piece(sym, items, ox, oy, w, h):
    """Draws into sym the part of the recorded picture in the window (ox, oy, w, h), moved to 0 0."""
    p = Pen(sym, -ox, -oy)
    for item in items:
        if item[0] == "poly":
            pts = clip_poly(item[1], ox, oy, ox + w, oy + h)
            if len(pts) >= 3:
                p.poly(pts, **{k: v for k, v in item[2].items() if v is not None})
        elif item[0] == "line":
            pts, st = item[1], {k: v for k, v in item[2].items() if v is not None}
            run = []
            for a, b in zip(pts, pts[1:]):
                seg = clip_segment(a, b, ox, oy, ox + w, oy + h)
                if seg and (not run or run[-1] != seg[0]):
                    if len(run) >= 2:
                        p.line(run, **st)
                    run = list(seg)
                elif seg:
                    run.append(seg[1])
                else:
                    if len(run) >= 2:
                        p.line(run, **st)
                    run = []
            if len(run) >= 2:
                p.line(run, **st)
        else:
            x, y, tw, text, size, kw = item[1]
            if ox <= x and x + tw <= ox + w and oy <= y and y + size * 1.3 <= oy + h:
                p.text(x, y, tw, text, size, **kw)


def tile_symbols():
    part("L3StarMap", star_map_picture, note="The star map the twelve tiles are cut from.")
    rec = Recorder()
    star_map_picture(rec)
    # Piece R{r}C{c} is the picture's part in row r, column c (from 1).
    for pos in range(12):
        col, row = pos % 4, pos // 4
        s = add(Sym(f"L3PieceR{row + 1}C{col + 1}", mask=(0, 0, TILE_W, TILE_H)))
        cut_piece(s, rec.items, col * TILE_STEP_X, row * TILE_STEP_Y, TILE_W, TILE_H)
        s.shape("rect", [0, 0, TILE_W, TILE_H], stroke="#00000090", sw=2)
    t = add(Sym("L3Tile", frames=12, mask=(0, 0, TILE_W, TILE_H),
                note="A tile of the star map: frame p shows the piece that hangs where the answer names p."))
    for f in range(1, 13):
        t.place(None, f"L3Piece{piece_of(f)}", frames=f)
    t.shape("rect", [0, 0, TILE_W, TILE_H], fill="#00000001")


def piece_of(frame):
    pos = TILE_ANSWER.index(frame)
    return f"R{pos // 4 + 1}C{pos % 4 + 1}"


def tile_pos(i):
    return GRID_X + ((i - 1) % 4) * TILE_STEP_X, GRID_Y + ((i - 1) // 4) * TILE_STEP_Y


def z16():
    z = Zoom(16, "The star map", labels=[1, 2, 3, 12, 13, 26, 27])
    z.place_in_room(300, 125, 0.18)

    def cabinet(p):
        p.rect(-312, -160, 444, 310, fill=MAHOG, stroke=INK, sw=3)
        for x in (-302, -90):
            p.rect(x, -150, 212, 290, fill=MAHOG_L, stroke=INK, sw=2)
            p.rect(x + 20, -130, 172, 250, stroke="#4a2016", sw=2)
            p.poly(star(30, 12, cx=x + 106, cy=-5), fill="#4a2016")
        p.rect(-100, -20, 20, 40, fill=BRASS, stroke=BRASS_D, sw=2)
    part("L3Z16Cabinet", cabinet)

    def frame_(p):
        p.rect(-312, -168, 444, 318, fill=MAHOG, stroke=INK, sw=3)
        p.rect(-296, -131, 412, 236, fill="#0b0914")
        p.roundrect(-140, -164, 100, 30, 8, fill=BRASS_D, stroke=BRASS_L, sw=2)
        p.rect(-160, 112, 180, 32, fill="#140a06")
    part("L3Z16Frame", frame_)

    def recess(p):
        p.poly(star(13, 5, 4, cx=8, cy=-6), fill="#3a2a10")
        p.poly([(6, -6), (-22, 14), (-18, 16), (10, 2)], fill="#3a2a10")
    part("L3Z16Recess", recess)

    def cover(p):
        p.rect(-296, -131, 412, 236, fill="#2a1420", stroke=BRASS_D, sw=2)
        p.text(-296, -20, 412, "The sky over the tower", size=20, color=PARCH_D, align="center")
        p.text(-296, 10, 412, "opens to the comet", size=15, color=PARCH_D, align="center")
    part("L3Z16Cover", cover)

    def drawer(p):
        p.rect(-90, -16, 180, 32, fill=MAHOG_L, stroke=INK, sw=2)
        p.ellipse(0, 0, 18, 6, fill=BRASS)
    part("L3Z16Drawer", drawer)

    # The picture to match, pinned over the cabinet's edge: at half size each of its pieces
    # is half a tile, large enough to compare with the tiles at 800 by 480.
    def print_(p):
        p.rect(0, -40, 206, 170, fill=PARCH, stroke=PARCH_D, sw=2)
        p.text(0, -36, 206, "As it hangs", size=15, color=INK, align="center", bold=True)
        p.place(None, "L3StarMap", 4, -14, 0.5)
        p.text(0, 104, 206, "swap neighbours", size=15, color=WOOD, align="center")
    part("L3Z16Print", print_)

    def shine(p):
        p.rect(-296, -131, 412, 236, fill=STAR)
    part("L3Z16Shine", shine)

    # Once the player steps back from the solved tiles, the map hangs whole in a gilt frame
    # and a card takes the place of the picture to match.
    def gilt(p):
        x, y, w, h = GRID_X - 4, GRID_Y - 4, 3 * TILE_STEP_X + TILE_W + 8, 2 * TILE_STEP_Y + TILE_H + 8
        p.rect(x, y, w, h, stroke=BRASS_L, sw=5)
        for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
            p.poly(star(11, 4, 4, cx=cx, cy=cy), fill=BRASS_L)
    part("L3Z16Gilt", gilt)

    def card(p):
        p.rect(0, -40, 206, 150, fill=PARCH, stroke=BRASS, sw=3)
        p.poly(star(16, 6.5, cx=103, cy=-2), fill=BRASS)
        p.text(0, 26, 206, "The sky is whole", size=16, color=INK, align="center", bold=True)
        p.text(0, 56, 206, "the drawer is open", size=15, color=WOOD, align="center")
    part("L3Z16Card", card)

    p = z.pp()
    p.place("clickmc", "L3Z16Cabinet", frames=1)
    p.text(-312, 160, 444, "Open the doors", size=15, color=PARCH_D, align="center", frames=1)
    p.place(None, "L3Z16Frame", frames=(2, 27))
    p.place(None, "L3Z16Recess", -90, -149, frames=(2, 27))
    # Under the cover that slides away: the pieces as they start.
    for i in range(1, 13):
        x, y = tile_pos(i)
        p.place(None, f"L3Piece{piece_of(i)}", x, y, frames=(3, 11))
    p.place(None, "L3Z16Cover", frames=(2, 12), keys=[(5, {"at": (0, 0)}), (12, {"at": (0, -60), "alpha": 0})])
    p.place(None, "L3Item17", -90, -149, frames=(3, 27), alpha=0, keys=[(5, {"alpha": 1})])
    z.hit(-90, -149, 44, frames=2)
    for i in range(1, 13):
        x, y = tile_pos(i)
        p.place(f"m{i}", "L3Tile", x, y, frames=12)
    p.place(None, "L3Z16Print", 108, -100, frames=(12, 26))
    # Solved: the map shines whole and the drawer under it opens.
    p.place(None, "L3StarMap", GRID_X, GRID_Y, frames=(13, 27))
    p.place(None, "L3Z16Gilt", frames=27)
    p.place(None, "L3Z16Card", 108, -100, frames=27)
    p.place(None, "L3Z16Shine", frames=(13, 20), alpha=0.6, keys=[(20, {"alpha": 0})])
    p.place(None, "L3Z16Drawer", -70, 128, frames=(2, 27), keys=[(18, {"at": (-70, 128)}), (26, {"at": (-70, 148), "scale": 1.1})])
    z.pick(6, -70, 132, frame=(26, 27))

    c = z.cp()
    c.place(None, "L3Z16Cabinet", frames=1)
    c.place(None, "L3Z16Frame", frames=2)
    c.place(None, "L3StarMap", GRID_X, GRID_Y, frames=2)
    c.place(None, "L3Item17", -90, -149, frames=2)
    c.place(None, "L3Z16Drawer", -70, 148, 1.1, frames=2)
    z.shown(6, -70, 132, scale=1.5)


def z17():
    z = Zoom(17, "The Queen's page", labels=[1], look=True)
    z.place_in_room(470, 110, 0.14)

    def page(p):
        paper(p, -200, -165, 400, 330)
        p.circle(0, -152, 7, fill=RED, stroke=INK, sw=1)
        p.text(-190, -140, 380, "Cassiopeia, the Queen", size=22, color=INK, align="center", bold=True)
        w = [(-130, -50), (-60, 20), (0, -30), (60, 30), (130, -60)]
        p.line(w, stroke="#5a6488", sw=2)
        for x, y in w:
            p.poly(star(16, 6.5, cx=x, cy=y), fill=INK)
        p.text(-190, 70, 380, "Five stars she wears.", size=16, color=WOOD, align="center")
        p.text(-190, 94, 380, "Press the star in the study wall", size=16, color=WOOD, align="center")
        p.text(-190, 118, 380, "once for every one of them.", size=16, color=WOOD, align="center")
    z.cp().place(None, part("L3Z17Page", page))
    z.p.place(None, "L3Z17Page")


def z18():
    z = Zoom(18, "A torn corner", labels=[1], look=True)
    z.place_in_room(101, 250, 0.14)  # clear of the room's left arrow

    def corner(p):
        paper(p, -180, -150, 360, 300, torn="tl")
        p.circle(150, -136, 7, fill=RED, stroke=INK, sw=1)
        moon(p.at(70, -30), 44, 7, dark="#5a4a3a", light="#fffbe8")
        p.text(40, 22, 60, "III", size=22, color=INK, align="center", bold=True)
        p.text(-150, 80, 320, "...and the third wanes", size=16, color=WOOD, align="right")
        p.text(-150, 104, 320, "to its last quarter.", size=16, color=WOOD, align="right")
    z.cp().place(None, part("L3Z18Corner", corner))
    z.p.place(None, "L3Z18Corner")


# ---------------------------------------------------------------- room view 3: the dome
def z19():
    z = Zoom(19, "The moonlit box", labels=[1, 2, 22])
    z.place_in_room(125, 372, 0.22)

    def beam(p):
        p.poly([(-68, -196), (68, -196), (110, -40), (-110, -40)], fill="#cfe4ff24")  # from the panel's top edge
    z.both(part("L3Z19Beam", beam))
    body, lid, lid_up = chest_parts("L3Z19", "#3a3a4a", "#4a4a5e", IRON, width=340, height=150)

    def socket(p):
        p.ellipse(0, 0, 34, 16, fill="#0b0914", stroke=IRON_L, sw=4)
        p.ellipse(0, 0, 22, 10, stroke="#9fd0f060", sw=2)
    part("L3Z19Socket", socket)

    def seal(p):
        p.circle(0, 0, 20, fill="#a8322a", stroke="#6a1a14", sw=2)
        p.poly(crescent_pts(10), fill="#6a1a14")
    part("L3Z19Seal", seal)

    def spot(p):
        glow(p, 0, 0, 36, "#dff2ff", 0.3, 3)
    part("L3Z19Spot", spot)

    p = z.pp()
    p.place(None, body, 0, 40, frames=(1, 22))
    p.place(None, "L3Z19Seal", 0, 60, frames=(1, 13), keys=[(8, {"scale": 1}), (13, {"scale": 0.1, "alpha": 0})])
    p.place(None, "L3Z19Spot", 0, 60, frames=(6, 13), alpha=0, keys=[(8, {"alpha": 1}), (13, {"alpha": 0})])
    p.place(None, lid, 0, -85, frames=(1, 17), keys=[(13, {"scale": 1}), (17, {"scale": (1, 0.05)})])
    p.place(None, lid_up, 0, -85, (1, 0.05), frames=(17, 22), keys=[(22, {"scale": 1})])
    p.place(None, "L3Z19Socket", 0, -60, frames=(1, 13))
    p.place(None, "L3Item11", 0, -170, (1.1, 2.2), frames=(2, 13), rotate=90, alpha=0,
            keys=[(5, {"at": (0, -60), "alpha": 1})])
    z.hit(0, -60, 50)
    z.pick(8, 0, -92)

    c = z.cp()
    c.place(None, body, 0, 40)
    c.place(None, "L3Z19Seal", 0, 60, frames=1)
    c.place(None, lid, 0, -85, frames=1)
    c.place(None, "L3Z19Socket", 0, -60, frames=1)
    c.place(None, lid_up, 0, -85, frames=2)
    z.shown(8, 0, -92, scale=1.6)


def cabinet_with_drawer(z, prefix, label, inner, pick_k, answer_art, width=420, height=260, frames=16):
    """The shape the dial and lamp cabinets share: a cabinet whose shutter (clickmc) opens on the
    puzzle; once solved it shows the answer lit and slides a drawer out holding an item."""
    w, h = width, height

    def body(p):
        p.rect(-w / 2, -h / 2, w, h, fill=MAHOG, stroke=INK, sw=3)
        p.rect(-w / 2 - 14, -h / 2 - 22, w + 28, 26, fill=MAHOG_L, stroke=INK, sw=2)
        p.rect(-w / 2 + 16, -h / 2 + 16, w - 32, h - 88, fill="#120a10", stroke=BRASS_D, sw=2)
        p.rect(-90, h / 2 - 58, 180, 40, fill="#140a06")
    def shutter(p):
        p.rect(-w / 2 + 16, -h / 2 + 16, w - 32, h - 88, fill="#3a2a1c", stroke=BRASS_D, sw=2)
        for y in range(int(-h / 2 + 28), int(h / 2 - 76), 16):
            p.line([(-w / 2 + 24, y), (w / 2 - 24, y)], stroke="#2a1c10", sw=3)
        p.roundrect(-100, -h / 2 + 46, 200, 40, 8, fill=BRASS, stroke=BRASS_D, sw=2)
        p.text(-100, -h / 2 + 56, 200, label, size=16, color=ENGRAVED, align="center", bold=True)
    def drawer(p):
        p.rect(-90, -20, 180, 40, fill=MAHOG_L, stroke=INK, sw=2)
        p.ellipse(0, 0, 18, 6, fill=BRASS)
    body_n = part(prefix + "Cabinet", body)
    shut_n = part(prefix + "Shutter", shutter)
    drawer_n = part(prefix + "Drawer", drawer)
    lit_n = part(prefix + "Lit", answer_art)
    dy = h / 2 - 38
    p = z.pp()
    p.place(None, body_n, frames=1)
    p.place("clickmc", shut_n, frames=1)
    p.place(None, drawer_n, 0, dy, frames=1)
    inner()
    p.place(None, body_n, frames=(3, frames))
    p.place(None, lit_n, frames=(3, frames))
    p.place(None, drawer_n, 0, dy, frames=(3, frames), keys=[(6, {"at": (0, dy)}), (frames, {"at": (0, dy + 24), "scale": 1.1})])
    z.pick(pick_k, 0, dy - 12)

    c = z.cp()
    c.place(None, body_n)
    c.place(None, shut_n, frames=1)
    c.place(None, lit_n, frames=2)
    c.place(None, drawer_n, 0, dy, frames=1)
    c.place(None, drawer_n, 0, dy + 24, 1.1, frames=2)
    z.shown(pick_k, 0, dy - 12, scale=1.5)


SWITCH_X0, SWITCH_Y0, SWITCH_DX, SWITCH_DY = -165, -115, 110, 90


def z20():
    z = Zoom(20, "The dome's lamps", labels=[1, 2, 3, 16])
    z.place_in_room(125, 160, 0.22)

    def inner():
        q = Pen(z.p, frames=2)
        q.roundrect(-230, -165, 460, 290, 20, fill="#120a10", stroke=BRASS, sw=3)
        q.text(-230, 132, 460, "Light the lamps as the atlas shows them", size=16, color=PARCH, align="center")
        for i in range(12):
            x, y = SWITCH_X0 + (i % 4) * SWITCH_DX, SWITCH_Y0 + (i // 4) * SWITCH_DY
            z.p.place(f"c{i + 1}", "L3Switch20", frames=2, at=(x, y))

    def lit(p):
        for r, row in enumerate(ATLAS):
            for col, lamp in enumerate(row):
                x, y = -135 + col * 90, -80 + r * 50
                if lamp == 2:
                    glow(p, x, y, 22, FLAME, 0.25, 2)
                    p.poly(star(14, 6, cx=x, cy=y), fill=FLAME)
                else:
                    p.poly(star(12, 5, cx=x, cy=y), fill="#3a3040")
    cabinet_with_drawer(z, "L3Z20", "Twelve lamps", inner, 16, lit, width=440, height=300)


def switch20(p, frame):
    if frame == 2:
        glow(p, 0, 0, 42, FLAME, 0.2, 2)
        p.circle(0, 0, 34, fill="#3a2a10", stroke=BRASS_L, sw=3)
        p.poly(star(26, 11), fill=FLAME)
    else:
        p.circle(0, 0, 34, fill="#1a1420", stroke=BRASS_D, sw=3)
        p.poly(star(24, 10), fill="#3a3040", stroke="#5a5068", sw=1.5)


def z21():
    z = Zoom(21, "The moon plaque", labels=[1, 2, 20])
    z.place_in_room(230, 128, 0.18)

    def plaque(p):
        p.circle(0, 0, 170, fill="#3a3450", stroke=IRON, sw=4)
        p.circle(0, 0, 150, fill="#2a2440")
        p.circle(0, 0, 60, fill="#0b0914")
    z.both(part("L3Z21Plaque", plaque))

    def face(p):
        p.circle(0, 0, 140, stroke=IRON_L, sw=3)
        for i in range(8):
            a = 2 * math.pi * i / 8
            p.poly(star(8, 3, cx=118 * math.cos(a), cy=118 * math.sin(a)), fill=IRON_L)
        p.poly([(x - 80, y) for x, y in crescent_pts(40)], fill="#0b0914", stroke=IRON, sw=2)
        p.poly([(x + 80, y) for x, y in moon_pts(40, 1.0)], fill="#d9dde6", stroke=IRON, sw=2)
        p.poly([(x, y - 82) for x, y in moon_pts(34, 0.5)], fill="#d9dde6", stroke=IRON, sw=2)
        p.poly([(x, y + 82) for x, y in moon_pts(34, 0.5, False)], fill="#d9dde6", stroke=IRON, sw=2)
    part("L3Z21Face", face)

    def hatch(p):
        p.circle(0, 0, 58, fill=IRON, stroke=INK, sw=2)
        p.poly(star(22, 9), fill=IRON_L)
    part("L3Z21Hatch", hatch)

    p = z.pp()
    p.place(None, "L3Z21Face", frames=(1, 20), keys=[(6, {"rotate": 0}), (13, {"rotate": 90})])
    p.place(None, "L3Item14", -80, -130, 1.7, frames=(2, 20), alpha=0,
            keys=[(5, {"at": (-80, 0), "alpha": 1}), (6, {"at": (-80, 0)}), (9, {"at": (0, -80), "alpha": 1}),
                  (13, {"at": (0, -80), "alpha": 0})])
    p.place(None, "L3Z21Hatch", frames=(1, 20), keys=[(14, {"scale": 1}), (20, {"scale": (0.1, 1)})])
    z.hit(-80, 0, 46)
    z.pick(1, 0, 0)

    c = z.cp()
    c.place(None, "L3Z21Face", frames=1)
    c.place(None, "L3Z21Face", frames=2, rotate=90)
    c.place(None, "L3Z21Hatch", frames=1)
    z.shown(1, 0, 0, scale=1.5)


def z22():
    z = Zoom(22, "The tower bell", labels=[1, 2, 40])
    z.place_in_room(455, 128, 0.2)

    def frame_(p):
        p.poly([(-170, -150), (170, -150), (190, -130), (-190, -130)], fill=WOOD_D)
        p.line([(-150, -130), (-150, 120)], stroke=WOOD, sw=14)
        p.line([(150, -130), (150, 120)], stroke=WOOD, sw=14)
        p.line([(0, -130), (0, -100)], stroke=IRON, sw=6)
        p.poly([(-20, -100), (20, -100), (70, 30), (80, 50), (-80, 50), (-70, 30)], fill=BRASS, stroke=BRASS_D, sw=3)
        p.ellipse(0, 50, 82, 12, fill=BRASS_D)
        p.line([(-40, -60), (-56, 20)], stroke=BRASS_L, sw=4)
        p.rect(-100, 90, 200, 70, fill=PARCH, stroke=PARCH_D, sw=2)
        p.text(-100, 102, 200, "Ring the study bell", size=15, color=INK, align="center")
        p.text(-100, 124, 200, "as I strike", size=15, color=INK, align="center")
        p.circle(120, -20, 14, fill=INK, stroke=IRON_L, sw=3)
    z.both(part("L3Z22Frame", frame_))

    def hammer(p):
        p.line([(0, 0), (-26, 40)], stroke=IRON_L, sw=6)
        p.roundrect(-46, 34, 34, 22, 6, fill=IRON, stroke=INK, sw=2)
    part("L3Z22Hammer", hammer)

    def ring(p):
        p.ellipse(0, 0, 90, 40, stroke=FLAME, sw=3)
    part("L3Z22Ring", ring)

    def tally(p):
        p.line([(0, 0), (0, 30)], stroke=INK, sw=4)
    part("L3Z22Tally", tally)

    strikes = [10, 16, 22, 28]
    keys = [(4, {"alpha": 1, "rotate": -30})]
    for s in strikes:
        keys += [(s, {"rotate": 0}), (s + 3, {"rotate": -30})]
    p = z.pp()
    p.place(None, "L3Z22Hammer", 120, -20, frames=(2, 40), alpha=0, rotate=-30, keys=keys)
    for i, s in enumerate(strikes):
        p.place(None, "L3Z22Ring", 0, 20, 0.6, frames=(s, s + 6), keys=[(s + 6, {"scale": 1.6, "alpha": 0})])
        p.place(None, "L3Z22Tally", -45 + 30 * i, 95, frames=(s, 40))
    z.hit(120, -20, 44)

    c = z.cp()
    c.place(None, "L3Z22Hammer", 120, -20, frames=2, rotate=-30)


def z23():
    z = Zoom(23, "The star chest", labels=[1, 2, 20])
    z.place_in_room(250, 392, 0.24)

    def emblem(p):
        p.circle(0, 0, 30, fill=BRASS_D, stroke=BRASS_L, sw=2)
    parts = chest_parts("L3Z23", "#1f3a3a", "#2a4a4a", BRASS, emblem, width=360, height=150)
    body, lid, lid_up = parts

    def recess(p):
        p.circle(0, 0, 30, fill="#3a2a10", stroke=BRASS_D, sw=3)
        p.poly(star(22, 9), fill="#140a06")
    part("L3Z23Recess", recess)

    p = z.pp()
    p.place(None, body, 0, 40, frames=(1, 20))
    p.place(None, "L3Z23Recess", 0, 40, frames=(1, 12))
    p.place(None, "L3Item2", 0, -80, 1.4, frames=(2, 12), alpha=0,
            keys=[(5, {"at": (0, 40), "alpha": 1}), (6, {"rotate": 0}), (11, {"rotate": 72}), (12, {"alpha": 0, "rotate": 72})])
    p.place(None, lid, 0, -85, frames=(1, 16), keys=[(12, {"scale": 1}), (16, {"scale": (1, 0.05)})])
    p.place(None, lid_up, 0, -85, (1, 0.05), frames=(16, 20), keys=[(20, {"scale": 1})])
    z.hit(0, 40, 46)
    z.pick(18, 0, -100)

    c = z.cp()
    c.place(None, body, 0, 40)
    c.place(None, "L3Z23Recess", 0, 40, frames=1)
    c.place(None, lid, 0, -85, frames=1)
    c.place(None, lid_up, 0, -85, frames=2)
    z.shown(18, 0, -100, scale=1.6)


def z24():
    z = Zoom(24, "The moon box", labels=[1, 2, 3, 16])
    z.place_in_room(355, 398, 0.2)

    def emblem(p):
        for i in range(3):
            p.circle(-80 + 80 * i, 5, 24, fill="#20263f", stroke=BRASS, sw=3)
    parts = chest_parts("L3Z24", "#2a2440", "#3a3458", BRASS_D, emblem, width=320, height=140, tap_pad=True)
    body, lid, lid_up = parts

    p = z.pp()
    p.place(None, body, 0, 40, frames=1)
    p.place("clickmc", lid, 0, -80, frames=1)
    p.text(-160, 120, 320, "Lift the lid", size=15, color=PARCH_D, align="center", frames=1)
    dial_plate(Pen(z.p, frames=2), 3, 160, y=-10, r=62)
    for i in range(3):
        p.place(f"c{i + 1}", "L3Moon24", -160 + 160 * i, -10, frames=2)
    p.text(-240, -160, 480, "Set the three moons", size=16, color=PARCH, align="center", frames=2)
    p.place(None, body, 0, 40, frames=(3, 16))
    p.place(None, lid, 0, -80, frames=(3, 9), keys=[(9, {"scale": (1, 0.05)})])
    p.place(None, lid_up, 0, -80, (1, 0.05), frames=(9, 16), keys=[(16, {"scale": 1})])
    z.pick(5, 0, -96)

    c = z.cp()
    c.place(None, body, 0, 40)
    c.place(None, lid, 0, -80, frames=1)
    c.place(None, lid_up, 0, -80, frames=2)
    z.shown(5, 0, -96, scale=1.6)


def moon24(p, frame):
    p.circle(0, 0, 62, fill="#3a2a10", stroke=BRASS_L, sw=3)
    moon(p, 50, frame)


# The clock is drawn at this size in its close-up.
CLOCK = 0.6


def z25():
    z = Zoom(25, "A wall clock", labels=[1, 2, 24])
    z.place_in_room(505, 300, 0.2 / CLOCK)

    def case(p):
        p = p.at(0, 0, CLOCK)
        p.rect(-110, -250, 220, 520, fill=MAHOG, stroke=INK, sw=3)
        p.poly([(-130, -250), (130, -250), (100, -290), (-100, -290)], fill=MAHOG_L, stroke=INK, sw=2)
        p.circle(0, -160, 74, fill=PARCH, stroke=BRASS, sw=6)
        for i in range(12):
            a = 2 * math.pi * i / 12
            p.line([(60 * math.cos(a), -160 + 60 * math.sin(a)), (68 * math.cos(a), -160 + 68 * math.sin(a))], stroke=INK, sw=3)
        p.rect(-70, -60, 140, 290, fill="#140a06", stroke=BRASS_D, sw=3)
        p.rect(-60, -50, 120, 270, fill="#9fd0f018")
        p.rect(-40, -250, 80, 30, fill="#140a06")
        p.line([(-10, -40), (10, -40)], stroke=BRASS, sw=4)
    z.both(part("L3Z25Case", case))

    def pendulum(p):
        p = p.at(0, 0, CLOCK)
        p.line([(0, 0), (0, 200)], stroke=BRASS_D, sw=4)
        p.circle(0, 210, 34, fill=BRASS, stroke=BRASS_D, sw=3)
        p.circle(0, 210, 20, stroke=BRASS_L, sw=2)
    part("L3Z25Pendulum", pendulum)

    def hand(p):
        p = p.at(0, 0, CLOCK)
        p.line([(0, 10), (0, -56)], stroke=INK, sw=4)
        p.circle(0, 0, 5, fill=INK)
    part("L3Z25Hand", hand)

    def little_door(p):
        p = p.at(0, 0, CLOCK)
        p.rect(0, -15, 80, 30, fill=MAHOG_L, stroke=INK, sw=2)
        p.circle(70, 0, 4, fill=BRASS)
    part("L3Z25Door", little_door)

    p = z.pp()
    p.place(None, "L3Z25Hand", 0, -160 * CLOCK, frames=(1, 24), rotate=-60, keys=[(5, {"rotate": -60}), (17, {"rotate": 300})])
    p.place(None, "L3Z25Hand", 0, -160 * CLOCK, (0.7, 0.7), frames=(1, 24), rotate=120, keys=[(5, {"rotate": 120}), (17, {"rotate": 150})])
    p.place(None, "L3Z25Pendulum", 0, -40 * CLOCK, frames=(2, 24), alpha=0,
            keys=[(4, {"alpha": 1}), (6, {"rotate": 0}), (9, {"rotate": 16}), (12, {"rotate": -16}), (15, {"rotate": 16}),
                  (18, {"rotate": -16}), (21, {"rotate": 10}), (24, {"rotate": -6})])
    p.place(None, "L3Z25Door", -40 * CLOCK, -235 * CLOCK, frames=(1, 24), keys=[(17, {"scale": 1}), (24, {"scale": (0.1, 1)})])
    z.hit(0, -30 * CLOCK, 40)
    z.pick(17, 0, -235 * CLOCK)

    c = z.cp()
    c.place(None, "L3Z25Hand", 0, -160 * CLOCK, rotate=-60, frames=1)
    c.place(None, "L3Z25Hand", 0, -160 * CLOCK, rotate=300, frames=2)
    c.place(None, "L3Z25Pendulum", 0, -40 * CLOCK, frames=2)
    c.place(None, "L3Z25Door", -40 * CLOCK, -235 * CLOCK, frames=1)
    z.shown(17, 0, -235 * CLOCK, scale=1.2)


def z26():
    z = Zoom(26, "The six-pointed star", labels=[1, 2, 16])
    z.place_in_room(420, 320, 0.18)

    def pedestal(p):
        p.rect(-80, -60, 160, 240, fill="#3a3450", stroke=INK, sw=3)
        p.rect(-110, 170, 220, 24, fill="#4a4460", stroke=INK, sw=2)
        p.ellipse(0, -60, 130, 36, fill="#1a1420", stroke=IRON, sw=3)
    z.both(part("L3Z26Pedestal", pedestal))

    def top(p):
        p.ellipse(0, 0, 130, 36, fill="#4a4460", stroke=IRON_L, sw=3)
        p.ellipse(0, 0, 100, 26, stroke="#5a5470", sw=2)
    part("L3Z26Top", top)

    p = z.pp()
    p.place(None, "L3Z26Top", 0, -60, frames=(1, 16), keys=[(4, {"at": (0, -60)}), (16, {"at": (250, -60), "alpha": 0})])
    p.place("c1", "L3Star6Button", 0, -90, frames=1)
    p.place(None, "L3Star6Button", 0, -90, frames=(2, 16), keys=[(4, {"at": (0, -90)}), (16, {"at": (250, -90), "alpha": 0})])
    z.pick(9, 0, -80)

    c = z.cp()
    c.place(None, "L3Z26Top", 0, -60, frames=1)
    c.place(None, "L3Star6Button", 0, -90, frames=1)
    z.shown(9, 0, -80, scale=1.6)


def star6_button(p):
    glow(p, 0, 0, 60, FLAME, 0.1, 2)
    p.circle(0, 0, 52, fill=BRASS_D, stroke=BRASS_L, sw=2)
    p.poly(star(44, 25, 6), fill=BRASS, stroke=BRASS_D, sw=2)
    p.poly(star(28, 16, 6), fill=BRASS_L)


def z27():
    z = Zoom(27, "The roof door", labels=[1, 2, 16])
    z.place_in_room(598, 262, 0.5)

    def lock(p):
        p.rect(-300, -170, 600, 350, fill="#3a2418")
        for x in range(-300, 300, 60):
            p.line([(x, -170), (x, 180)], stroke="#2a180e", sw=3)
        p.roundrect(-120, -150, 240, 300, 20, fill=IRON, stroke=INK, sw=4)
        p.roundrect(-104, -134, 208, 268, 14, stroke=IRON_L, sw=2)
        for x, y in [(-96, -126), (96, -126), (-96, 126), (96, 126)]:
            p.circle(x, y, 8, fill=IRON_L, stroke=INK, sw=1)
        p.circle(0, -20, 22, fill=INK)
        p.poly([(-10, -10), (10, -10), (16, 50), (-16, 50)], fill=INK)
        p.rect(120, -30, 150, 60, fill="#2a2a30")
    z.pp().place(None, part("L3Z27Lock", lock))

    def bolt(p):
        p.rect(0, -22, 170, 44, fill=IRON_L, stroke=INK, sw=2)
        p.line([(10, 0), (160, 0)], stroke=IRON, sw=3)
    part("L3Z27Bolt", bolt)

    p = z.pp()
    p.place(None, "L3Z27Bolt", 80, 0, frames=(1, 16), keys=[(10, {"at": (80, 0)}), (15, {"at": (-60, 0)})])
    p.place(None, "L3Item18", 120, 14, 2.6, frames=(2, 16), rotate=0, alpha=0,
            keys=[(3, {"alpha": 1}), (6, {"at": (54, 14)}), (10, {"rotate": -90})])
    z.hit(0, 10, 56)

    # The door in the room: closed on "a1"; on "a2" the doorway to the night and the door itself.
    def frame_(p):
        p.rect(-110, -226, 220, 452, fill="#1a1420", stroke=WOOD_D, sw=10)
    def sky(p):
        p.rect(-100, -216, 200, 432, fill="#141c44")
        p.rect(-100, 120, 200, 96, fill="#0b0f24")
        for x, y in [(-60, -170), (30, -190), (70, -120), (-30, -90), (50, -40), (-70, -10), (10, 30)]:
            p.poly(star(5, 2, cx=x, cy=y), fill=STAR)
        p.poly([(x - 40, y - 140) for x, y in crescent_pts(22)], fill="#f4ead0")
        p.line([(-100, 120), (100, 120)], stroke="#3a3450", sw=4)
    def panel(p):
        p.rect(0, -216, 200, 432, fill=MAHOG, stroke=INK, sw=3)
        for y in (-196, -20):
            p.rect(20, y, 160, 160, stroke="#3e1a12", sw=4)
        p.poly(star(24, 10, cx=100, cy=-116), fill=BRASS_D)
        p.roundrect(150, 10, 30, 70, 6, fill=IRON, stroke=INK, sw=2)
        p.circle(165, 34, 5, fill=INK)
        p.line([(0, -150), (40, -150)], stroke=IRON, sw=8)
        p.line([(0, 150), (40, 150)], stroke=IRON, sw=8)
    def spill(p):
        glow(p, 0, 0, 240, "#cfe4ff", 0.06, 3)
    part("L3Z27Frame", frame_)
    part("L3Z27Sky", sky)
    part("L3Z27Panel", panel)
    part("L3Z27Spill", spill)
    d = add(Sym("L3Z27Door", frames=26, note="The roof door swinging open: a1 shut, a2 to a3 the swing, a4 open."))
    for i, name in [(1, "a1"), (2, "a2"), (22, "a3"), (26, "a4")]:
        d.label(i, name)
    Pen(d).place(None, "L3Z27Spill", frames=(2, 26), alpha=0, keys=[(22, {"alpha": 1})])
    Pen(d).place(None, "L3Z27Panel", -100, 0, frames=(1, 26), keys=[(2, {"scale": 1}), (22, {"scale": (0.08, 1)})])
    c = z.cp()
    c.place(None, "L3Z27Frame")
    c.place(None, "L3Z27Panel", -100, 0, frames=1)
    c.place(None, "L3Z27Sky", frames=2)
    c.place("door", "L3Z27Door", frames=2)


def z28():
    z = Zoom(28, "The star ring", labels=[1, 2, 3, 16])
    z.place_in_room(205, 262, 0.2)

    def inner():
        q = Pen(z.p, frames=2)
        q.circle(0, -10, 160, fill="#120a10", stroke=BRASS, sw=3)
        q.circle(0, -10, 110, stroke="#c9a24a40", sw=2)
        q.text(-320, -60, 150, "The ring answers", size=15, color=PARCH, align="center")
        q.text(-320, -40, 150, "in its own order", size=15, color=PARCH, align="center")
        for i, (x, y) in enumerate(RING):
            z.p.place(f"c{i + 1}", "L3Star28", frames=2, at=(x, y))

    def lit(p):
        for x, y in RING:
            x, y = x * 0.6, -40 + (y + 10) * 0.6
            glow(p, x, y, 22, FLAME, 0.25, 2)
            p.poly(star(16, 6.5, cx=x, cy=y), fill=FLAME)
    cabinet_with_drawer(z, "L3Z28", "Star ring", inner, 12, lit, width=420, height=300)


def star28(p, frame):
    if frame == 2:
        glow(p, 0, 0, 50, FLAME, 0.2, 2)
        p.circle(0, 0, 40, fill="#3a2a10", stroke=BRASS_L, sw=3)
        p.poly(star(32, 13), fill=FLAME)
    else:
        p.circle(0, 0, 40, fill="#1a1420", stroke=BRASS_D, sw=3)
        p.poly(star(30, 12), fill="#5a5068", stroke=BRASS_D, sw=1.5)


def frames_symbol(name, count, draw, note=None):
    s = add(Sym(name, frames=count, note=note))
    for f in range(1, count + 1):
        draw(Pen(s, frames=f), f)
    return name


def controls():
    part("L3BellPush", bell_push)
    part("L3StarKnob", star_knob)
    part("L3Star6Button", star6_button)
    frames_symbol("L3Dial10", 7, dial10, "A planet dial: six signs (frame 7 is never shown).")
    part("L3Z10Cover", cover10)
    frames_symbol("L3Lamp14", 4, lamp14, "A star lamp: white, blue, red (frame 4 is never shown).")
    frames_symbol("L3Switch20", 3, switch20, "A dome lamp: dark, burning (frame 3 is never shown).")
    frames_symbol("L3Moon24", 8, moon24, "A moon dial: new, crescent, first quarter, gibbous, full, gibbous, last quarter.")
    frames_symbol("L3Star28", 2, star28, "A star of the ring: resting, pressed.")


# ------------------------------------------------------------------ the rooms
def ambient():
    lamp = Sym("L3HangLamp", note="A brass lamp on its chain, its flame flickering.")
    p = Pen(lamp)
    p.line([(0, -200), (0, -34)], stroke=BRASS_D, sw=2)
    glow(p, 0, 10, 90, FLAME, 0.07, 4)
    p.poly([(-16, -34), (16, -34), (22, -20), (-22, -20)], fill=BRASS_D, stroke=INK, sw=1)
    p.rect(-16, -20, 32, 40, fill="#ffdc7a70", stroke=INK, sw=1.5)
    p.poly([(-22, 20), (22, 20), (14, 30), (-14, 30)], fill=BRASS_D, stroke=INK, sw=1)
    lamp.place(None, "L3Flame", at=(0, 4))
    add(lamp)
    flame = Sym("L3Flame", frames=14, autoplay=True)
    flame.place(None, "L3FlameTongue", keys=[(4, {"scale": (1.1, 1.25)}), (9, {"scale": (0.9, 0.92)}), (14, {"scale": 1})])
    add(flame)
    tongue = Sym("L3FlameTongue")
    Pen(tongue).ellipse(0, 0, 6, 11, fill="#ffb030")
    Pen(tongue).ellipse(0, 3, 3.5, 6, fill=STAR)
    add(tongue)
    tw = Sym("L3Twinkle", frames=40, autoplay=True, note="A star that twinkles.")
    tw.place(None, "L3StarDot", keys=[(10, {"alpha": 0.3, "scale": 0.7}), (20, {"alpha": 1, "scale": 1}), (40, {"alpha": 1})])
    add(tw)
    dot = Sym("L3StarDot")
    Pen(dot).poly(star(4, 1.5, 4), fill=STAR)
    add(dot)


def twinkles(s, pts):
    for x, y in pts:
        s.place(None, "L3Twinkle", at=(x, y))


def room1(s):
    p = Pen(s)
    p.rect(0, 0, 690, 480, fill=WALL)
    for x in range(0, 690, 46):
        p.line([(x, 0), (x, 300)], stroke="#302a48", sw=2)
    p.rect(0, 296, 690, 10, fill=MAHOG_L)
    p.rect(0, 306, 690, 80, fill="#3a2030")
    for x in range(10, 690, 110):
        p.rect(x, 316, 96, 58, stroke="#2a1624", sw=3)
    p.rect(0, 386, 690, 94, fill="#3a2416")
    for y in (404, 428, 456):
        p.line([(0, y), (690, y)], stroke="#2a180e", sw=2)
    p.ellipse(345, 430, 230, 34, fill="#5a1e2a", stroke="#7a2e3a", sw=3)
    # the arched window on the night
    p.roundrect(246, 56, 178, 188, 84, fill=WOOD_D)
    p.roundrect(256, 66, 158, 170, 76, fill=NIGHT)
    import random
    rng = random.Random(3)
    for _ in range(22):
        p.circle(rng.uniform(270, 400), rng.uniform(90, 230), rng.uniform(0.6, 1.5), fill=STAR)
    p.poly([(x + 370, y + 100) for x, y in crescent_pts(16)], fill="#f4ead0")
    p.line([(335, 66), (335, 236)], stroke=WOOD_D, sw=6)
    p.line([(256, 160), (414, 160)], stroke=WOOD_D, sw=6)
    p.rect(240, 236, 190, 12, fill=MAHOG_L)
    # the bookshelf
    p.rect(505, 56, 122, 278, fill=WOOD_D, stroke=INK, sw=3)
    p.rect(513, 64, 106, 262, fill="#1e120c")
    import itertools
    colours = itertools.cycle(["#6b1f2e", "#2a3a6a", "#3f5a3a", "#7a5232", "#4a2a5a", "#8a6a2a"])
    for y, h in ((112, 40), (164, 42)):
        x = 516
        while x < 612:
            w = 8 + (x * 7) % 9
            p.rect(x, y - h, min(w, 616 - x), h, fill=next(colours), stroke=INK, sw=1)
            x += w + 1
    for y in (112, 164, 226, 318):
        p.rect(509, y, 114, 8, fill=WOOD)
    # the desk
    p.rect(196, 282, 280, 14, fill=MAHOG_L, stroke=INK, sw=2)
    p.rect(214, 296, 244, 94, fill=MAHOG, stroke=INK, sw=2)
    p.rect(222, 306, 60, 72, stroke="#3e1a12", sw=2)
    p.rect(390, 306, 60, 72, stroke="#3e1a12", sw=2)
    p.rect(214, 390, 14, 30, fill=WOOD_D)
    p.rect(444, 390, 14, 30, fill=WOOD_D)
    # a candle on the desk between the lantern and the atlas
    glow(p, 345, 262, 30, FLAME, 0.12, 3)
    p.rect(340, 262, 10, 20, fill=STAR)
    s.place(None, "L3Flame", at=(345, 256), scale=0.8)
    s.place(None, "L3HangLamp", at=(470, 60))
    twinkles(s, [(280, 100), (396, 190), (300, 210)])


def room2(s):
    p = Pen(s)
    p.rect(0, 0, 690, 480, fill="#242a48")
    for x in (40, 230, 430, 620):
        p.rect(x - 8, 0, 16, 380, fill="#2e3558")
    p.rect(0, 210, 690, 8, fill="#3a4270")
    # the tall window between the star map and the Queen's page
    p.roundrect(344, 56, 82, 150, 40, fill=WOOD_D)
    p.roundrect(352, 64, 66, 134, 33, fill=NIGHT)
    import random
    rng = random.Random(5)
    for _ in range(12):
        p.circle(rng.uniform(360, 410), rng.uniform(80, 190), rng.uniform(0.6, 1.4), fill=STAR)
    p.line([(385, 64), (385, 198)], stroke=WOOD_D, sw=4)
    # the floor of the gallery, chequered
    p.rect(0, 380, 690, 100, fill="#1a1a2a")
    for r in range(4):
        for c in range(14):
            if (r + c) % 2 == 0:
                x0, y0 = c * 50 - r * 6, 380 + r * 25
                p.poly([(x0, y0), (x0 + 50, y0), (x0 + 44, y0 + 25), (x0 - 6, y0 + 25)], fill="#2e2e44")
    # the shelf of the lamp box, the cork board of the torn corner
    p.rect(70, 186, 140, 10, fill=MAHOG_L, stroke=INK, sw=1)
    p.rect(64, 222, 62, 58, fill="#7a5a3a", stroke=WOOD_D, sw=3)
    # the round table of the orrery
    p.ellipse(345, 298, 80, 14, fill=MAHOG_L, stroke=INK, sw=2)
    p.rect(337, 304, 16, 70, fill=WOOD_D)
    p.ellipse(345, 378, 40, 8, fill=WOOD_D)
    # the bracket of the bird
    p.rect(420, 240, 80, 8, fill=MAHOG_L, stroke=INK, sw=1)
    p.poly([(440, 248), (480, 248), (460, 270)], fill=WOOD_D)
    # the cabinet of the drawer
    p.rect(512, 300, 106, 100, fill=WOOD, stroke=INK, sw=2)
    p.rect(506, 294, 118, 10, fill=MAHOG_L, stroke=INK, sw=1)
    p.rect(520, 310, 90, 16, fill="#6a4a2a", stroke=INK, sw=1)
    p.rect(520, 382, 90, 14, fill="#6a4a2a", stroke=INK, sw=1)
    p.rect(512, 400, 10, 18, fill=WOOD_D)
    p.rect(608, 400, 10, 18, fill=WOOD_D)
    s.place(None, "L3HangLamp", at=(210, 70))
    s.place(None, "L3HangLamp", at=(600, 50))
    twinkles(s, [(372, 100), (402, 170)])


def room3(s):
    p = Pen(s)
    p.rect(0, 0, 690, 480, fill="#1a1830")
    # the dome's ribs and its open slit
    import random
    rng = random.Random(9)
    for rx in (165, 300):
        p.line(arc(345, 390, rx, 390, 180, 360, 30), stroke="#2e2a4a", sw=10)
    p.rect(290, 0, 110, 250, fill=NIGHT)
    for _ in range(26):
        p.circle(rng.uniform(296, 394), rng.uniform(4, 240), rng.uniform(0.6, 1.6), fill=STAR)
    p.line([(290, 0), (290, 250)], stroke="#3a3458", sw=8)
    p.line([(400, 0), (400, 250)], stroke="#3a3458", sw=8)
    p.rect(0, 250, 690, 10, fill="#3a3458")
    # the telescope on its pier, looking out of the slit
    p.rect(318, 240, 54, 140, fill="#3a3450", stroke=INK, sw=2)
    p.poly([(268, 262), (300, 286), (452, 88), (420, 64)], fill=BRASS, stroke=BRASS_D, sw=3)
    p.poly([(410, 60), (462, 98), (472, 84), (420, 46)], fill=BRASS_D, stroke=INK, sw=2)
    p.circle(345, 232, 16, fill=IRON, stroke=INK, sw=2)
    # a porthole in the dome wall lets the moonlight down onto the box below
    p.circle(125, 306, 13, fill=NIGHT, stroke="#3a3458", sw=4)
    p.circle(121, 302, 1.2, fill=STAR)
    p.circle(129, 309, 0.9, fill=STAR)
    # the floor, in boards
    p.rect(0, 380, 690, 100, fill="#2e1e14")
    for y in (398, 420, 446):
        p.line([(0, y), (690, y)], stroke="#1e120a", sw=2)
    s.place(None, "L3HangLamp", at=(30, 120))
    s.place(None, "L3HangLamp", at=(600, 50))
    twinkles(s, [(310, 40), (380, 120), (330, 200)])


def room_symbols():
    for r, (first, last, draw) in enumerate([(1, 9, room1), (10, 18, room2), (19, 28, room3)], start=1):
        s = Sym(f"L3Room{r}", note=f"Room view {r}: its picture, then its zoom shots m{first} to m{last}.")
        draw(s)
        for n in range(first, last + 1):
            s.place(f"m{n}", f"L3M{n}")
        add(s)


# ------------------------------------------------------------------ pages, panel and the level clip
def pages():
    intro = Sym("L3Intro", note="The level's intro page: the star tower against the night.")
    p = Pen(intro)
    p.rect(0, 0, 800, 480, fill=NIGHT)
    import random
    rng = random.Random(30)
    for _ in range(70):
        x, y, r, a = rng.uniform(0, 800), rng.uniform(0, 330), rng.uniform(0.6, 1.8), rng.uniform(0.4, 1)
        # no star among the words or behind the buttons
        if not (52 <= x <= 470 and 62 <= y <= 226) and not (60 <= x <= 262 and 262 <= y <= 404):
            p.circle(x, y, r, fill=STAR, alpha=a)
    p.poly([(x + 660, y + 80) for x, y in crescent_pts(34)], fill="#f4ead0")
    p.poly([(0, 400), (160, 360), (330, 390), (520, 350), (800, 380), (800, 480), (0, 480)], fill="#0b0f24")
    # the tower on its hill, its dome open on the stars
    p.rect(560, 170, 110, 220, fill="#161a36", stroke="#2a3060", sw=2)
    p.poly(arc(615, 172, 70, 62, 180, 360, 20), fill="#20264a", stroke="#2a3060", sw=2)
    p.rect(606, 110, 18, 60, fill=NIGHT)
    p.poly([(612, 150), (622, 150), (660, 96), (652, 90)], fill=BRASS_D)
    for y in (210, 270, 330):
        p.rect(604, y, 22, 30, fill=AMBER)
        glow(p, 615, y + 15, 30, FLAME, 0.08, 2)
    p.text(60, 70, 500, "Room 3", size=22, color=PARCH_D, bold=True)
    p.text(60, 104, 400, "The Star Tower", size=46, color=AMBER, bold=True)
    p.text(60, 170, 500, "The astronomer has locked the roof door.", size=18, color=PARCH)
    p.text(60, 196, 500, "Find your way out under the stars.", size=18, color=PARCH)
    intro.place(None, "L3HangLamp", at=(500, 330), scale=1.2)  # its cord clear of the title
    twinkles(intro, [(120, 40), (330, 40), (740, 300), (720, 230), (300, 250)])
    add(intro)

    final = Sym("L3Final", note="The level complete page: out on the roof under the stars.")
    p = Pen(final)
    p.rect(0, 0, 800, 480, fill=NIGHT)
    rng = random.Random(31)
    for _ in range(90):
        p.circle(rng.uniform(0, 800), rng.uniform(0, 480), rng.uniform(0.6, 1.8), fill=STAR, alpha=rng.uniform(0.4, 1))
    p.roundrect(150, 60, 500, 330, 24, fill="#141a36e0", stroke=BRASS, sw=3)
    p.text(150, 84, 500, "Out on the roof!", size=40, color=AMBER, align="center", bold=True)
    p.text(150, 140, 500, "The stars are yours. Your score:", size=18, color=PARCH, align="center")
    for x, y in [(180, 90), (620, 90), (180, 360), (620, 360)]:
        p.poly(star(12, 5, cx=x, cy=y), fill=BRASS_L)
    twinkles(final, [(80, 60), (720, 420), (60, 400), (740, 80), (400, 440)])
    add(final)


def panel_symbols():
    add(artlib.inventory_container(
        "L3Cont", TOTAL, lambda k: f"L3Icon{k}",
        note="The inventory container: slot markers nn0.., then the icons at home, out of view."))
    add(artlib.inventory_panel("L3Pan", "L3Cont", note="The inventory panel."))
    add(artlib.inspect_window("L3InspectWindow", [],
                              note="The inspect window: nothing in level 3 is looked at close up."))


def level_clip():
    add(artlib.level_clip(
        3, "Level 3, the star tower: intro page, the three room views, the complete page.",
        intro=("L3Intro", {"Play_level": (160, 300), "LOADBTN": (160, 370), "rateBtn": (720, 440)}),
        rooms={"IN_WIN_PAN": "L3InspectWindow", "PAN_MC": "L3Pan", "CloseBtn": (600, 80), "Scoretxt": (256, 14),
               "TimeTxt": (368, 14), "watch_vid": (80, 74), "called": (1000, 0)},
        final=("L3Final", {"total_txt": (250, 180), "again_btn": (280, 320), "NextLevel": (520, 320),
                           "rateBtn": (720, 440)})))


# What the room views draw that opens nothing, and what a tap on it says (its drawn box in
# stage pixels, grown to a finger's pad).
REMARKS = {
    1: [((255, 60, 160, 165), "The night sky, clear enough for the telescope."),
        ((445, 25, 50, 65), "A brass lantern burns overhead."),
        ((512, 66, 110, 96), "Star catalogues, shelf after shelf."),
        ((170, 400, 400, 50), "A red rug, worn thin by pacing.")],
    2: [((192, 66, 44, 50), "A brass lantern on its chain."),
        ((345, 60, 80, 140), "A slit of night sky, thick with stars."),
        ((580, 15, 40, 40), "A brass lantern on its chain.")],
    3: [((8, 86, 45, 63), "A brass lantern on its chain."),
        ((580, 20, 40, 50), "A brass lantern on its chain.")],
}


def build():
    drop_symbol()
    colour_marks()
    items = []
    item_symbols(items)
    for s in items:
        add(s)
    controls()
    tile_symbols()
    ambient()
    for n in range(1, 29):
        globals()[f"z{n}"]()
    for n in range(1, 29):
        ZOOMS[n].symbols()
    room_symbols()
    artlib.add_remarks("L3", REMARKS, lambda r: next(x for x in SYMBOLS if x.name == f"L3Room{r}"), add)
    pages()
    panel_symbols()
    level_clip()


HEADER = """# Level 3, the star tower: an astronomer's tower at night, lit by brass lanterns.
# Room view 1 is the study, 2 the instrument gallery, 3 the dome with the great telescope.
# Written by tools/artgen/level3.py; change that and run it again rather than editing here."""


def main():
    build()
    names = [s.name for s in SYMBOLS]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"level3.py: symbols defined twice: {sorted(dup)}")
    out, text = write_level(3, SYMBOLS, HEADER)
    print(f"wrote {out}: {len(SYMBOLS)} symbols, {text.count(chr(10))} lines")


if __name__ == "__main__":
    main()
