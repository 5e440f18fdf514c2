#!/usr/bin/env python3
"""Writes assets/art/level1.art: the art of room 1, the Lamplighter's Workshop.

Run from anywhere:  python3 tools/artgen/level1.py [-o FILE]   (default: assets/art/level1.art)
The names, labels and frame counts are the ones the level's tables reach for; the
pictures are drawn here with small drawing functions, each used for a closed view in
the room (small) and for its close-up (large).
"""
import math

import artlib
from artlib import PAD_FILL, Pen, Sym, arc, finger_pad, fit_size, gear, write_level

# ---------------------------------------------------------------- palette
NIGHT = "#1b1430"
WOOD = "#5a3b22"
DWOOD = "#2a1d14"
MWOOD = "#7a5230"
LWOOD = "#9a6a3e"
BRASS = "#c9a24a"
LBRASS = "#e8c46a"
DBRASS = "#8a6a2a"
AMBER = "#f2b84b"
FLAME = "#ffdc7a"
PARCH = "#e8d8b0"
INK = "#2a1d12"
IRON = "#4a4a54"
LIRON = "#7a7a86"
DIRON = "#26262c"
PLATE = "#9a9aa6"  # an iron plate light enough for dark words
STONE = "#4a4048"
LSTONE = "#5e525c"
GREEN = "#4cc070"
YELLOW = "#f4d03a"
PINK = "#f07ab8"
BLUE = "#3a6ad0"
RED = "#c8352a"
SILVER = "#c8ccd8"
GOLD = "#e0b030"
DARKGLASS = "#22305a"

SYMS = []


def sym(name, **kw):
    s = Sym(name, **kw)
    SYMS.append(s)
    return s


def glow(p, x, y, r, colour=AMBER, strength="30"):
    p.ellipse(x, y, r, r * 0.85, fill=colour + strength)
    p.ellipse(x, y, r * 0.6, r * 0.5, fill=colour + strength)


# ================================================================ items
ITEMS = {
    1: "Matches", 2: "Green lens", 3: "Yellow lens", 4: "Pink lens", 5: "Crank",
    6: "Oil can", 7: "Sun tile", 8: "Moon tile", 9: "Cupboard key", 10: "Candle",
    11: "Screwdriver", 12: "Letter", 13: "Bellows", 14: "Charcoal", 15: "Glass slide",
    16: "Brass cog", 17: "Winding key", 18: "Wick", 19: "Pliers", 20: "Chime hammer",
    21: "Door key",
}
LENS = {2: GREEN, 3: YELLOW, 4: PINK}
# the colours that tell answers, by the name of their mark (artlib.COLOUR_MARKS)
MARKED = {GREEN: "green", YELLOW: "yellow", GOLD: "yellow", PINK: "pink", BLUE: "blue", RED: "red"}


def mark(colour):
    """The name of the mark symbol of a colour that tells an answer."""
    return f"L1Mark{MARKED[colour].title()}"
PATTERN_WINDOW = [2, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2]   # the window panes, row by row (2 = lit)
PATTERN_LAMPS = [1, 2, 1, 2, 1]                          # the five signal lamps (2 = lit)


def draw_item(k, p):
    if k == 1:
        for dx, h in ((-13, 20), (-3, 24), (7, 18)):
            p.rect(dx, -4 - h, 5, h + 2, fill="#e8c890", stroke="#8a6a3a", sw=1)
            p.ellipse(dx + 2.5, -4 - h, 4, 4.5, fill="#d03020", stroke="#7a1810", sw=1)
        p.roundrect(-24, -6, 48, 28, 3, fill="#a8322a", stroke=INK, sw=2)
        p.rect(-24, 3, 48, 9, fill=PARCH)
        p.rect(-20, 5, 40, 5, fill="#a8322a")
    elif k in LENS:
        p.rect(-4, 20, 8, 9, fill=DBRASS)
        p.ellipse(0, 0, 25, 25, fill=BRASS, stroke=DBRASS, sw=2)
        p.ellipse(0, 0, 19, 19, fill=LENS[k], stroke=DBRASS, sw=1)
        p.place(None, mark(LENS[k]), 0, 1, scale=1.2)
        p.ellipse(-10, -11, 5, 3, fill="#ffffff90")
    elif k == 5:
        p.line([(-18, 24), (-18, -12), (16, -12)], stroke=DBRASS, sw=9)
        p.line([(-18, 24), (-18, -12), (16, -12)], stroke=BRASS, sw=6)
        p.roundrect(10, -16, 9, 28, 4, fill="#7a4a22", stroke=INK, sw=1)
        p.rect(-24, 18, 12, 10, fill=DBRASS, stroke=INK, sw=1)
    elif k == 6:
        p.line([(8, -4), (28, -24)], stroke=LIRON, sw=5)
        p.ellipse(-20, 8, 7, 11, stroke=INK, sw=3)
        p.poly([(-16, 24), (16, 24), (12, -2), (-12, -2)], fill="#b03a2a", stroke=INK, sw=2)
        p.poly([(-12, -2), (12, -2), (4, -12), (-4, -12)], fill=LIRON, stroke=INK, sw=1)
        p.rect(-3, -17, 6, 5, fill=DIRON)
        p.rect(-14, 8, 28, 4, fill="#d8603a")
    elif k in (7, 8):
        p.roundrect(-24, -24, 48, 48, 6, fill=PARCH, stroke=DWOOD, sw=2)
        p.roundrect(-19, -19, 38, 38, 4, stroke="#b8a070", sw=1)
        if k == 7:
            for i in range(8):
                a = math.pi * i / 4
                p.line([(12 * math.cos(a), 12 * math.sin(a)), (18 * math.cos(a), 18 * math.sin(a))],
                       stroke=AMBER, sw=3)
            p.ellipse(0, 0, 9, 9, fill=AMBER, stroke="#c08020", sw=1)
        else:
            p.ellipse(0, 0, 14, 14, fill="#8a90c8")
            p.ellipse(7, -4, 12, 12, fill=PARCH)
    elif k == 9:
        p.ellipse(-14, 0, 10, 10, stroke=BRASS, sw=5)
        p.line([(-4, 0), (24, 0)], stroke=BRASS, sw=5)
        p.rect(14, 1, 4, 9, fill=BRASS)
        p.rect(20, 1, 4, 6, fill=BRASS)
    elif k == 10:
        p.ellipse(0, 22, 14, 4, fill="#00000040")
        p.rect(-8, -14, 16, 36, fill="#f4eedc", stroke="#c8bca0", sw=1)
        p.ellipse(0, -14, 8, 3, fill="#fffaf0", stroke="#c8bca0", sw=1)
        p.ellipse(5, -6, 2, 5, fill="#fffaf0")
        p.line([(0, -15), (0, -23)], stroke=INK, sw=2)
    elif k == 11:
        p.rect(-2, -26, 4, 30, fill=LIRON, stroke=DIRON, sw=1)
        p.rect(-3, -29, 6, 4, fill=DIRON)
        p.roundrect(-8, 2, 16, 26, 5, fill="#c03a2a", stroke=INK, sw=1)
        p.line([(-3, 6), (-3, 24)], stroke="#e07060", sw=2)
    elif k == 12:
        p.rect(-25, -17, 50, 36, fill=PARCH, stroke="#a08a60", sw=2)
        p.line([(-25, -17), (0, 4), (25, -17)], stroke="#a08a60", sw=2)
        p.ellipse(0, 4, 6, 6, fill="#a82828", stroke="#601010", sw=1)
    elif k == 13:
        p.rect(-30, -17, 12, 7, fill=DWOOD)
        p.rect(-30, 10, 12, 7, fill=DWOOD)
        p.poly([(16, -3), (30, -1), (30, 1), (16, 3)], fill=BRASS, stroke=DBRASS, sw=1)
        p.poly([(-20, -15), (6, -18), (16, 0), (6, 18), (-20, 15)], fill=MWOOD, stroke=INK, sw=2)
        p.poly([(-18, -8), (6, -10), (12, 0), (6, 10), (-18, 8)], fill="#8a5a3a")
        for x in (-10, -2, 6):
            p.line([(x, -10), (x, 10)], stroke=INK, sw=1)
    elif k == 14:
        p.poly([(-22, 4), (14, -14), (20, -8), (-16, 10)], fill="#202020", stroke="#5a5a5a", sw=1)
        p.poly([(-18, 16), (18, 2), (22, 8), (-14, 22)], fill="#2e2e2e", stroke="#5a5a5a", sw=1)
        p.ellipse(18, 20, 6, 2, fill="#00000060")
    elif k == 15:
        p.rect(-27, -17, 54, 34, fill="#cfe6f0b0", stroke=BRASS, sw=3)
        for i, v in enumerate(PATTERN_WINDOW):
            c, r = i % 4, i // 4
            p.rect(-18 + c * 9.5, -11 + r * 8, 8, 6.5, fill=AMBER if v == 2 else "#31406a")
    elif k == 16:
        p.poly(gear(25, 19, 10), fill=BRASS, stroke=DBRASS, sw=2)
        p.ellipse(0, 0, 11, 11, fill=LBRASS, stroke=DBRASS, sw=1)
        p.ellipse(0, 0, 4, 4, fill=INK)
    elif k == 17:
        p.ellipse(-10, -14, 10, 8, fill=BRASS, stroke=DBRASS, sw=2)
        p.ellipse(10, -14, 10, 8, fill=BRASS, stroke=DBRASS, sw=2)
        p.ellipse(-10, -14, 4, 3, fill=DBRASS)
        p.ellipse(10, -14, 4, 3, fill=DBRASS)
        p.rect(-3, -8, 6, 30, fill=BRASS, stroke=DBRASS, sw=1)
        p.rect(-6, 18, 12, 8, fill=DBRASS)
    elif k == 18:
        p.ellipse(0, 6, 20, 13, stroke="#f0e8d0", sw=5)
        p.ellipse(0, 6, 11, 7, stroke="#e0d4b0", sw=4)
        p.line([(18, 2), (24, -22)], stroke="#f0e8d0", sw=4)
        p.line([(24, -22), (26, -26)], stroke="#3a2a20", sw=4)
    elif k == 19:
        p.poly([(-24, 22), (-5, -2), (0, 3), (-16, 26)], fill="#c03a2a", stroke=INK, sw=1)
        p.poly([(24, 22), (5, -2), (0, 3), (16, 26)], fill="#c03a2a", stroke=INK, sw=1)
        p.poly([(-5, -1), (-7, -26), (0, -28), (3, -3)], fill=LIRON, stroke=DIRON, sw=1)
        p.poly([(5, -1), (7, -26), (0, -28), (-3, -3)], fill=SILVER, stroke=DIRON, sw=1)
        p.ellipse(0, 0, 4, 4, fill=DIRON)
    elif k == 20:
        p.rect(-3, -6, 6, 34, fill=MWOOD, stroke=INK, sw=1)
        p.ellipse(0, -14, 14, 11, fill="#e8dcc0", stroke="#8a7a5a", sw=2)
        p.ellipse(-4, -17, 5, 3, fill="#ffffff80")
    elif k == 21:
        p.ellipse(-15, 0, 12, 12, stroke="#5a5a66", sw=6)
        p.ellipse(-15, 0, 12, 12, stroke="#9090a0", sw=1)
        p.line([(-3, 0), (26, 0)], stroke="#5a5a66", sw=6)
        p.rect(14, 2, 5, 12, fill="#5a5a66")
        p.rect(21, 2, 5, 8, fill="#5a5a66")
        p.ellipse(-15, 0, 4, 4, fill="#5a5a66")


def items():
    for k, name in ITEMS.items():
        s = sym(f"L1Item{k}", note=f"Item {k}: {name}")
        # a faint halo: the item shines a little, and a tap anywhere on it takes it
        s.shape("ellipse", [0, 0, 30, 30], fill="#ffdc7a1a")
        draw_item(k, Pen(s))
        md = sym(f"L1Md{k}")
        artlib.slot_entry(md, f"L1Item{k}", name,
                          lambda x, y, w, t, size: md.text(x, y, w, t, size=size, color=PARCH, align="center"))
    SYMS.append(artlib.flying_item("L1Called", len(ITEMS), lambda k: f"L1Item{k}",
                                   note="The flying item: frame k shows item k."))


# ================================================================ shared pieces
def shared():
    s = sym("L1ZoomBack", note="The close-up panel of an open zoom shot; the veil keeps taps off the room.")
    s.shape("rect", [0, 0, 690, 480], fill="#0c0818b8")
    s.shape("roundrect", [20, 20, 650, 400, 18], fill=DWOOD, stroke=BRASS, sw=3)
    s.shape("roundrect", [32, 32, 626, 376, 12], fill="#3b2a1c")
    s.shape("ellipse", [345, 210, 290, 180], fill="#f2b84b12")
    s.shape("ellipse", [345, 210, 180, 120], fill="#f2b84b10")
    for x, y in ((40, 40), (650, 40), (40, 400), (650, 400)):
        s.shape("ellipse", [x, y, 4, 4], fill=BRASS)

    s = sym("L1Flame", frames=12, autoplay=True)
    s.place(None, "L1FlameTongue", keys=[{"frame": 4, "scale": (1.1, 1.2)}, {"frame": 8, "scale": (0.9, 0.95)},
                                         {"frame": 12, "scale": 1}])
    s = sym("L1FlameTongue")
    s.shape("ellipse", [0, -8, 9, 16], fill="#ffb030")
    s.shape("ellipse", [0, -4, 5, 9], fill="#fff3c0")

    s = sym("L1Glow", note="Warm light, faded in and out by keys.")
    s.shape("ellipse", [0, 0, 60, 52], fill="#f2b84b30")
    s.shape("ellipse", [0, 0, 36, 30], fill="#ffdc7a40")

    # a drop place: a faint ring that shows where an item goes
    s = sym("L1Hit", note="A drop area (hitMc): a faint dashed ring.")
    s.shape("ellipse", [0, 0, 30, 30], fill="#f2b84b14", stroke="#f2b84b70", sw=2)

    s = sym("L1HitWide")
    s.shape("roundrect", [-60, -45, 120, 90, 14], fill="#f2b84b10", stroke="#f2b84b60", sw=2)

    # tap areas (clickmc): an invitation to lift or open something
    s = sym("L1TapHint", frames=20, autoplay=True, note="A gentle pulse on what can be opened.")
    s.place(None, "L1TapRing", keys=[{"frame": 10, "scale": 1.15, "alpha": 0.5}, {"frame": 20, "scale": 1}])
    s = sym("L1TapRing")
    s.shape("ellipse", [0, 0, 14, 14], stroke=FLAME, sw=2)
    s.shape("poly", [-4, -6, 6, 0, -4, 6], fill=FLAME)

    # hanging lantern of the rooms
    s = sym("L1HangingLantern")
    p = Pen(s)
    p.line([(0, -120), (0, -48)], stroke="#8a6a3a", sw=2)
    glow(p, 0, 0, 80, strength="18")
    p.poly([(-18, -40), (18, -40), (24, -30), (-24, -30)], fill=WOOD, stroke=INK, sw=2)
    p.rect(-20, -30, 40, 58, fill="#ffdc7a60", stroke=INK, sw=2)
    p.line([(-7, -30), (-7, 28)], stroke=INK, sw=2)
    p.line([(7, -30), (7, 28)], stroke=INK, sw=2)
    p.poly([(-24, 28), (24, 28), (18, 38), (-18, 38)], fill=WOOD, stroke=INK, sw=2)
    p.place(None, "L1Flame", 0, 14, scale=0.8)


def colour_marks():
    for colour in sorted(set(MARKED.values())):
        SYMS.append(artlib.colour_mark(f"L1Mark{colour.title()}", colour,
                                       note="The marks of the colours that tell answers." if colour == "blue" else None))


# ---------------------------------------------------------------- puzzle controls
def controls():
    # zoom shot 1: window pane cells (1 dark glass, 2 lit)
    s = sym("L1PaneCell", frames=2, note="A window pane of zoom shot 1: dark, or lit by the lamp behind it.")
    s.shape("rect", [0, 0, 70, 74], fill=DARKGLASS, stroke="#0e1428", sw=2, frames=1)
    s.shape("ellipse", [20, 22, 2, 2], fill="#fff3c0", frames=1)
    s.shape("ellipse", [50, 48, 1.5, 1.5], fill="#fff3c0", frames=1)
    s.shape("rect", [0, 0, 70, 74], fill=AMBER, stroke="#a06a20", sw=2, frames=2)
    s.shape("ellipse", [35, 37, 24, 26], fill=FLAME, frames=2)
    s.shape("line", [8, 8, 24, 8], stroke="#ffffff90", sw=2)

    # zoom shot 8: dials with Roman numerals I to V (frame 6 is never shown)
    s = sym("L1RomanDial", frames=6, note="A dial of the strongbox: I to V.")
    s.shape("ellipse", [0, 0, 42, 42], fill=DBRASS, stroke=INK, sw=3)
    s.shape("ellipse", [0, 0, 35, 35], fill=PARCH, stroke=BRASS, sw=3)
    s.shape("poly", [-6, -46, 6, -46, 0, -38], fill=RED)
    for f, t in enumerate(["I", "II", "III", "IV", "V", ""], start=1):
        if t:
            s.text(-35, -17, 70, t, size=28, color=INK, align="center", bold=True, frames=f)

    # zoom shot 24: dials showing one to four pips (frame 5 is never shown)
    for n in range(1, 5):
        s = sym(f"L1PipFace{n}")
        s.shape("roundrect", [-34, -34, 68, 68, 10], fill=PARCH, stroke=DWOOD, sw=3)
        spots = {1: [(0, 0)], 2: [(-12, -12), (12, 12)], 3: [(-14, -14), (0, 0), (14, 14)],
                 4: [(-13, -13), (13, -13), (-13, 13), (13, 13)]}[n]
        for x, y in spots:
            s.shape("ellipse", [x, y, 7, 7], fill=INK)
    s = sym("L1PipDial", frames=5, note="A dial of the wall cabinet: one to four pips.")
    for n in range(1, 5):
        s.place(None, f"L1PipFace{n}", frames=n)
    s.shape("roundrect", [-34, -34, 68, 68, 10], fill=PARCH, stroke=DWOOD, sw=3, frames=5)

    # zoom shot 27: pane dials (clear, green, yellow, pink; frame 5 is never shown)
    s = sym("L1ColourPane", frames=5, note="A pane of the nine-pane lantern: clear, green, yellow, pink.")
    for f, c in enumerate(["#cfe0e8", GREEN, YELLOW, PINK, "#cfe0e8"], start=1):
        s.shape("rect", [-30, -30, 60, 60], fill=c, stroke=DIRON, sw=4, frames=f)
        s.shape("line", [-22, -20, -8, -20], stroke="#ffffffa0", sw=3, frames=f)
        if c in MARKED:
            s.place(None, mark(c), frames=f, at=(0, 2), scale=1.5)

    # zoom shot 21: signal lamps (1 dark, 2 lit)
    s = sym("L1LampCell", frames=2, note="A signal lamp of zoom shot 21: dark, or lit.")
    s.shape("rect", [-24, -30, 48, 62], fill=PAD_FILL)  # a fingertip's width
    s.shape("rect", [-22, 20, 44, 12], fill=DBRASS, stroke=INK, sw=2)
    s.shape("ellipse", [0, 0, 22, 24], fill="#3a3048", stroke=INK, sw=2, frames=1)
    s.shape("ellipse", [0, 0, 36, 36], fill="#f2b84b30", frames=2)
    s.shape("ellipse", [0, 0, 22, 24], fill=AMBER, stroke=INK, sw=2, frames=2)
    s.shape("ellipse", [0, 2, 12, 14], fill=FLAME, frames=2)
    s.shape("ellipse", [-7, -9, 5, 4], fill="#ffffff70")

    # buttons that keep their frame (a press only glows)
    s = sym("L1KnobSilver", note="Zoom shot 2, button 1: the round silver knob.")
    s.shape("ellipse", [0, 0, 30, 30], fill="#8a8e9a", stroke=DIRON, sw=3)
    s.shape("ellipse", [0, 0, 22, 22], fill=SILVER)
    s.shape("ellipse", [-7, -8, 8, 5], fill="#ffffffa0")
    s = sym("L1KnobGold", note="Zoom shot 2, button 2: the square gold knob.")
    s.shape("roundrect", [-30, -30, 60, 60, 6], fill=DBRASS, stroke=INK, sw=3)
    s.shape("roundrect", [-22, -22, 44, 44, 4], fill=GOLD)
    s.shape("rect", [-16, -16, 14, 6], fill="#ffffff90")

    s = sym("L1LampGlyph")
    s.shape("rect", [-8, -16, 16, 4], fill=INK)
    s.shape("rect", [-10, -12, 20, 22], fill="#fff6d0", stroke=INK, sw=2)
    s.shape("ellipse", [0, 0, 4, 6], fill=AMBER)
    s.shape("rect", [-12, 10, 24, 5], fill=INK)
    s = sym("L1BellGlyph")
    s.shape("poly", [-14, 10, -10, -6, -6, -12, 6, -12, 10, -6, 14, 10], fill=GOLD, stroke=INK, sw=2)
    s.shape("ellipse", [0, 13, 4, 4], fill=INK)
    s.shape("rect", [-2, -17, 4, 5], fill=INK)
    s = sym("L1LampButton", note="Zoom shot 15, button 1: the lamp button.")
    s.shape("ellipse", [0, 0, 32, 32], fill="#e8e0c8", stroke=INK, sw=3)
    s.place(None, "L1LampGlyph", scale=1.3)
    s = sym("L1BellButton", note="Zoom shot 15, button 2: the bell button.")
    s.shape("ellipse", [0, 0, 32, 32], fill="#6a4a20", stroke=INK, sw=3)
    s.place(None, "L1BellGlyph", scale=1.3)

    s = sym("L1BlueButton", note="Zoom shot 22, button 1.")
    s.shape("ellipse", [0, 4, 30, 28], fill=DIRON)
    s.shape("ellipse", [0, 0, 28, 26], fill=BLUE, stroke=INK, sw=3)
    s.place(None, mark(BLUE), at=(0, 1), scale=1.15)
    s.shape("ellipse", [-8, -8, 9, 5], fill="#ffffff80")
    s = sym("L1RedButton", note="Zoom shot 22, button 2.")
    s.shape("ellipse", [0, 4, 30, 28], fill=DIRON)
    s.shape("ellipse", [0, 0, 28, 26], fill=RED, stroke=INK, sw=3)
    s.place(None, mark(RED), at=(0, 1), scale=1.15)
    s.shape("ellipse", [-8, -8, 9, 5], fill="#ffffff80")

    # zoom shot 19: chime bars, 1 up and 2 struck
    for i, c in ((1, GOLD), (2, BLUE), (3, RED)):
        s = sym(f"L1Chime{i}", frames=2, note="The chime bars of zoom shot 19: gold, blue, red." if i == 1 else None)
        h = 150 - i * 10
        s.shape("rect", [-38, -20, 76, h + 20], fill=PAD_FILL)  # the whole bar's width takes a finger
        s.shape("line", [0, -20, 0, 0], stroke=INK, sw=2)
        s.shape("roundrect", [-16, 0, 32, h, 6], fill=c, stroke=INK, sw=3, frames=1)
        s.shape("rect", [-10, 6, 5, h - 12], fill="#ffffff50", frames=1)
        s.shape("ellipse", [0, h / 2, 30, h / 2 + 14], fill="#ffffff30", frames=2)
        s.shape("roundrect", [-16, 0, 32, h, 6], fill=c, stroke=FLAME, sw=4, frames=2)
        s.shape("rect", [-10, 6, 5, h - 12], fill="#ffffffa0", frames=2)
        s.place(None, mark(c), at=(0, 22), scale=1.3)


# ================================================================ room pictures
def wall_planks(p, x0, x1, y0, y1, colour, line):
    p.rect(x0, y0, x1 - x0, y1 - y0, fill=colour)
    x = x0
    while x < x1:
        p.line([(x, y0), (x, y1)], stroke=line, sw=2)
        x += 46


def floor_boards(p, y0, colour="#3a2618"):
    p.rect(0, y0, 690, 480 - y0, fill=colour)
    for i, y in enumerate(range(int(y0) + 18, 480, 22)):
        p.line([(0, y), (690, y)], stroke="#2a1a10", sw=2)
        off = (i * 97) % 140
        for x in range(off, 690, 140):
            p.line([(x, y - 22), (x, y)], stroke="#2a1a10", sw=1)


def stone_wall(p, y1):
    p.rect(0, 0, 690, y1, fill=STONE)
    for r, y in enumerate(range(0, int(y1), 34)):
        off = 0 if r % 2 == 0 else 40
        p.line([(0, y), (690, y)], stroke="#3a3038", sw=3)
        for x in range(off, 690, 80):
            p.line([(x, y), (x, y + 34)], stroke="#3a3038", sw=3)
            p.rect(x + 6, y + 5, 20, 4, fill="#ffffff08")


# ================================================================ zoom-shot scaffolding
class Shot:
    """One zoom shot m{n}: closed-view clip m{n}_2 (or drawing on m{n}), puzzle clip m{n}_1."""

    def __init__(self, n, title, puzzle_frames, puzzle_labels, closed_frames=2, closed=True):
        self.n = n
        self.title = title
        self.zoom = sym(f"L1Zoom{n}", frames=2, note=f"Zoom shot {n}: {title}")
        self.zoom.label(1, "a1")
        self.zoom.label(2, "a2")
        self.puzzle = sym(f"L1Z{n}Puzzle", frames=puzzle_frames)
        for i, f in enumerate(puzzle_labels, start=1):
            self.puzzle.label(f, f"a{i}")
        self.closed = None
        if closed:
            self.closed = sym(f"L1Z{n}Closed", frames=closed_frames)
            for i in range(1, closed_frames + 1):
                self.closed.label(i, f"a{i}")

    def finish(self):
        z = self.zoom
        if self.n in FINGER_PADS:
            z.shape("rect", finger_pad(*FINGER_PADS[self.n]), fill=PAD_FILL, frames=1)
        if self.closed is not None:
            z.place(f"m{self.n}_2", self.closed.name, frames=1)
        z.place(None, "L1ZoomBack", frames=2)
        z.place(f"m{self.n}_1", self.puzzle.name, frames=2)
        title = sym(f"L1Z{self.n}Title")
        title.text(20, 386, 650, self.title, size=16, color=PARCH, align="center", bold=True)
        z.place(None, title.name, frames=2)

    def open_pen(self, k=1.0, frames=None):
        return Pen(self.puzzle, 345, 205, k, frames)


SHOTS = {}

# Hotspots drawn smaller than a fingertip in the room (their drawn box in stage pixels): each
# gets a clear pad around it, so a finger finds it on a phone.
FINGER_PADS = {
    3: (89, 132, 42, 52),     # the tin on the shelf
    12: (268, 150, 34, 68),   # the three lens stands
    14: (328, 150, 34, 68),
    16: (388, 150, 34, 68),
    17: (294, 375, 71, 43),   # the hinge box on the floor
    18: (211, 64, 38, 71),    # the wall lantern
    4: (254, 244, 91, 55),    # the rusty box
    5: (446, 194, 58, 48),
    7: (73, 234, 97, 56),
    11: (444, 333, 56, 46),
    20: (106, 218, 49, 75),
    21: (542, 372, 97, 46),
    22: (441, 277, 81, 45),
    25: (558, 346, 84, 53),
    26: (195, 84, 61, 49),
    29: (582, 70, 59, 117),
}


# What the room views draw that opens nothing, and what a tap on it says (its drawn box in
# stage pixels, grown to a finger's pad).
REMARKS = {
    1: [((190, 80, 38, 57), "A lantern, lit and steady."),
        ((460, 80, 38, 57), "A lantern, lit and steady."),
        ((152, 150, 40, 38), "Two old almanacs of lamp-oil prices.")],
    2: [((262, 232, 160, 80), "A good fire. Nothing in the grate but coals."),
        ((425, 60, 73, 72), "A banner: the chimes, and the order to ring them in."),
        ((526, 226, 28, 44), "A small lantern, lit.")],
    3: [((211, 205, 30, 60), "A small lantern, lit."),
        ((451, 205, 28, 60), "A small lantern, lit.")],
}


def shot(n, *a, **kw):
    s = Shot(n, *a, **kw)
    SHOTS[n] = s
    return s


# ================================================================ room 1: the workbench
def draw_window(p, panes, shutters):
    p.rect(-175, -145, 350, 290, fill=DWOOD)
    p.rect(-168, -138, 336, 276, fill=WOOD, stroke=DWOOD, sw=3)
    p.rect(-156, -123, 312, 246, fill=MWOOD)
    if panes == "dark":
        for i in range(12):
            c, r = i % 4, i // 4
            p.rect(-152 + c * 78, -119 + r * 82, 70, 74, fill=DARKGLASS, stroke="#0e1428", sw=2)
    elif panes == "solved":
        for i, v in enumerate(PATTERN_WINDOW):
            c, r = i % 4, i // 4
            x, y = -152 + c * 78, -119 + r * 82
            p.rect(x, y, 70, 74, fill=AMBER if v == 2 else DARKGLASS, stroke="#0e1428", sw=2)
            if v == 2:
                p.ellipse(x + 35, y + 37, 24, 26, fill=FLAME)
    p.rect(-186, 140, 372, 20, fill=LWOOD, stroke=DWOOD, sw=2)
    if shutters:
        for side in (-1, 1):
            x = -162 if side < 0 else 2
            p.rect(x, -132, 160, 264, fill=LWOOD, stroke=DWOOD, sw=3)
            for j in range(1, 5):
                p.line([(x + 6, -132 + j * 53), (x + 154, -132 + j * 53)], stroke=MWOOD, sw=3)
        p.rect(-10, -24, 20, 48, fill=BRASS, stroke=DBRASS, sw=2)


def zs1():
    s = shot(1, "The window panes", 10, [1, 2, 3, 10])
    c = Pen(s.closed, 345, 125, 0.36)
    draw_window(c.on(1), "dark", True)
    draw_window(c.on(2), "solved", False)
    c.on(2).rect(-50, 160, 100, 26, fill=MWOOD, stroke=DWOOD, sw=2)
    c.on(2).place("obj16_0", "L1Item16", 0, 190, scale=2.0)

    p = s.open_pen(0.95).sub(0, -18)
    draw_window(p.on((1, 9)), None, False)
    draw_window(p.on(1), "dark", True)
    click = sym("L1Z1Latch")
    cp = Pen(click)
    cp.rect(-32, -42, 108, 84, fill=PAD_FILL)  # a finger's pad over the latch and its mark
    cp.rect(-24, -40, 48, 80, fill=BRASS, stroke=DBRASS, sw=3)
    cp.ellipse(0, 0, 10, 10, fill=DBRASS)
    p.place(None, "L1TapHint", 52, 0, frames=1, scale=1.4)  # beside the latch, which would hide it
    p.place("clickmc", "L1Z1Latch", 0, 0, frames=1)
    for i in range(12):
        cx, cy = i % 4, i // 4
        p.place(f"c{i + 1}", "L1PaneCell", -152 + cx * 78, -119 + cy * 82, frames=(2, 9))
    draw_window(p.on(10), "solved", False)
    # after the solve: the panes flare and the sill drawer slides out with the cog
    p.place(None, "L1Glow", 0, 0, frames=(3, 10), scale=4, alpha=0,
            keys=[{"frame": 6, "alpha": 1}, {"frame": 10, "alpha": 0.4}])
    d = sym("L1Z1Drawer")
    dp = Pen(d)
    dp.rect(-60, 0, 120, 36, fill=MWOOD, stroke=DWOOD, sw=3)
    dp.rect(-12, 12, 24, 8, fill=BRASS)
    p.place(None, "L1Z1Drawer", 0, 150, frames=(3, 10), keys=[{"frame": 10, "at": (0, 172)}])
    p.place("obj16_0", "L1Item16", 0, 172, frames=10, scale=1.2)
    s.finish()


def draw_chest(p, state):
    """The lever chest: state 'closed', 'knobs' (lid plate lifted), 'open'."""
    p.rect(-150, -40, 300, 140, fill=WOOD, stroke=DWOOD, sw=4)
    for y in (-10, 30, 70):
        p.line([(-146, y), (146, y)], stroke=MWOOD, sw=3)
    p.rect(-150, -40, 22, 140, fill=DBRASS)
    p.rect(128, -40, 22, 140, fill=DBRASS)
    if state == "open":
        p.rect(-140, -60, 280, 30, fill="#1a120c")
        p.poly([(-150, -40), (150, -40), (130, -150), (-130, -150)], fill=MWOOD, stroke=DWOOD, sw=4)
        p.rect(-120, -36, 240, 30, fill="#3a2a1a")
    else:
        p.poly([(-155, -40), (155, -40), (145, -95), (-145, -95)], fill=MWOOD, stroke=DWOOD, sw=4)
        p.rect(-60, -88, 120, 40, fill=BRASS if state == "closed" else "#3a2a1a", stroke=DBRASS, sw=3)
    p.rect(-18, 0, 36, 30, fill=BRASS, stroke=DBRASS, sw=2)


def zs2():
    s = shot(2, "The lever chest", 10, [1, 2, 3, 10])
    c = Pen(s.closed, 180, 385, 0.36)
    draw_chest(c.on(1), "closed")
    draw_chest(c.on(2), "open")
    for k, x in ((2, -60), (3, 0), (4, 60)):
        c.on(2).place(f"obj{k}_0", f"L1Item{k}", x, -62, scale=1.3)

    p = s.open_pen(1.0)
    draw_chest(p.sub(0, 60).on(1), "closed")
    plate = sym("L1Z2Plate")
    pp = Pen(plate)
    pp.rect(-62, -31, 150, 62, fill=PAD_FILL)  # a finger's pad over the plate and its mark
    pp.rect(-60, -24, 120, 48, fill=BRASS, stroke=DBRASS, sw=3)
    pp.text(-60, -9, 120, "LIFT", size=15, color=INK, align="center", bold=True)
    p.place(None, "L1TapHint", 70, -8, frames=1)
    p.place("clickmc", "L1Z2Plate", 0, -8, frames=1)
    # frame 2: the lid's plate lifted, the two knobs under it
    q = p.on(2)
    q.roundrect(-230, -130, 460, 250, 16, fill=MWOOD, stroke=DWOOD, sw=5)
    q.roundrect(-200, -100, 400, 190, 10, fill="#3a2a1a", stroke=DBRASS, sw=3)
    q.text(-200, -90, 400, "pull the knobs in the right order", size=15, color=PARCH, align="center")
    p.place("c1", "L1KnobSilver", -80, 10, frames=2, scale=1.4)
    p.place("c2", "L1KnobGold", 80, 10, frames=2, scale=1.4)
    # the lid swings open
    draw_chest(p.sub(0, 60).on((3, 9)), "knobs")
    lid = sym("L1Z2Lid")
    Pen(lid).poly([(-155, 0), (155, 0), (145, -55), (-145, -55)], fill=MWOOD, stroke=DWOOD, sw=4)
    p.place(None, "L1Z2Lid", 0, 20, frames=(3, 9), keys=[{"frame": 9, "at": (0, 0), "scale": (1, 2)}])
    draw_chest(p.sub(0, 60).on(10), "open")
    for k, x in ((2, -80), (3, 0), (4, 80)):
        p.place(f"obj{k}_0", f"L1Item{k}", x, 0, frames=10, scale=1.3)
    s.finish()


def draw_tin(p, open_):
    p.rect(-40, -20, 80, 50, fill="#8a2a22", stroke=INK, sw=3)
    p.rect(-40, -8, 80, 14, fill=PARCH)
    p.marked().text(-40, -7, 80, "MATCHES", size=15, color="#8a2a22", align="center", bold=True)
    if open_:
        p.poly([(-40, -20), (40, -20), (50, -50), (-30, -50)], fill="#a8362a", stroke=INK, sw=3)


def zs3():
    s = shot(3, "A tin on the shelf", 1, [1], closed=False)
    z = s.zoom
    c = Pen(z, 110, 168, 0.5, frames=1, marks=True)
    draw_tin(c, False)
    c.place("obj1_0", "L1Item1", 0, -32, scale=1.2)
    p = s.open_pen(2.2)
    draw_tin(p.sub(0, 20), True)
    p.place("obj1_0", "L1Item1", 0, -22, scale=0.9)
    s.finish()


def draw_crank_box(p, crank, strip, words=True):
    p.rect(-150, -90, 300, 180, fill=WOOD, stroke=DWOOD, sw=4)
    p.rect(-120, -70, 220, 60, fill="#1a120c", stroke=DBRASS, sw=3)
    if strip:
        for i in range(6):
            p.place(None, "L1BlueButton" if i < 3 else "L1RedButton", -98 + i * 35, -40, scale=0.5)
    p.ellipse(125, 20, 18, 18, fill=DBRASS, stroke=INK, sw=3)
    p.ellipse(125, 20, 7, 7, fill=INK)
    if words:  # the crank's socket asks for a turn only until the crank is in it
        p.text(-140, 30, 220, "turn to show", size=16, color=PARCH, align="center")
    if crank:
        p.place(None, "L1Item5", 140, 8, scale=1.6)


def zs4():
    s = shot(4, "The crank box", 14, [1, 2, 14])
    c = Pen(s.closed, 300, 272, 0.3, marks=True)
    draw_crank_box(c.on(1), False, False)
    c.on(1).rect(-120, -70, 220, 60, fill=LWOOD, stroke=DBRASS, sw=3)
    draw_crank_box(c.on(2), True, True)
    p = s.open_pen(1.3)
    draw_crank_box(p, False, True, words=False)
    p.on(1).text(-140, 30, 220, "turn to show", size=16, color=PARCH, align="center")
    blind = sym("L1Z4Blind")
    bp = Pen(blind)
    bp.rect(-110, 0, 220, 60, fill=LWOOD, stroke=DBRASS, sw=2)
    for y in (12, 24, 36, 48):
        bp.line([(-106, y), (106, y)], stroke=MWOOD, sw=2)
    p.place(None, "L1Z4Blind", -10, -70, frames=(1, 14),
            keys=[{"frame": 2, "at": (-10, -70)}, {"frame": 14, "at": (-10, -70), "scale": (1, 0.08)}])
    p.place("hitMc", "L1Hit", 125, 20, frames=1, scale=1.2)
    crank = sym("L1Z4Crank")
    Pen(crank).place(None, "L1Item5", 14, -12, scale=1.6)
    p.place(None, "L1Z4Crank", 125, 20, frames=(2, 14),
            keys=[{"frame": 8, "rotate": 360}, {"frame": 14, "rotate": 720}])
    s.finish()


def draw_panel(p, screws, open_, words=True):
    p.rect(-110, -90, 220, 180, fill="#1a120c" if open_ else IRON, stroke=DIRON, sw=4)
    if not open_:
        p.rect(-96, -76, 192, 152, fill=PLATE, stroke=IRON, sw=2)
        if words:
            panel_words(p)
    if screws:
        for x, y in ((-92, -72), (92, -72), (-92, 72), (92, 72)):
            p.ellipse(x, y, 8, 8, fill=SILVER, stroke=DIRON, sw=2)
            p.line([(x - 5, y), (x + 5, y)], stroke=DIRON, sw=2)


def panel_words(p):
    p.text(-96, -10, 192, "NO ENTRY", size=18, color=DIRON, align="center", bold=True)


def zs5():
    s = shot(5, "The iron panel", 12, [1, 2, 12])
    c = Pen(s.closed, 475, 218, 0.26)
    # in the room the words would be a few pixels high: two red bars say "keep out", and the
    # close-up reads NO ENTRY
    draw_panel(c.on(1), True, False, words=False)
    for y in (-30, 14):
        c.on(1).rect(-80, y, 160, 16, fill="#8a2a22")
    draw_panel(c.on(2), False, True)
    c.on(2).place("obj13_0", "L1Item13", 0, 0, scale=3)
    p = s.open_pen(1.5)
    draw_panel(p.on((2, 12)), False, True)
    plate = sym("L1Z5Plate")
    draw_panel(Pen(plate, 110, 0), False, False, words=False)
    swing = [{"frame": 7, "scale": 1}, {"frame": 12, "scale": (0.08, 1)}]
    p.place(None, "L1Z5Plate", -110, 0, frames=(1, 12), keys=swing)
    # the words go as the plate turns edge-on, rather than squashing into a smudge
    words = sym("L1Z5PlateWords")
    panel_words(Pen(words, 110, 0))
    p.place(None, "L1Z5PlateWords", -110, 0, frames=(1, 8), keys=[swing[0], {"frame": 8, "scale": (0.8, 1), "alpha": 0}])
    screw = sym("L1Z5Screw")
    Pen(screw).ellipse(0, 0, 8, 8, fill=SILVER, stroke=DIRON, sw=2)
    Pen(screw).line([(-5, 0), (5, 0)], stroke=DIRON, sw=2)
    for i, (x, y) in enumerate(((-92, -72), (92, -72), (-92, 72), (92, 72))):
        f0 = 2 + i
        p.place(None, "L1Z5Screw", x, y, frames=(1, 12),
                keys=[{"frame": f0, "at": (x, y), "alpha": 1}, {"frame": f0 + 4, "at": (x, y + 60), "alpha": 0}])
    p.place(None, "L1Item11", -60, -40, frames=(2, 7), rotate=-40, scale=1.2,
            keys=[{"frame": 4, "at": (60, -40)}, {"frame": 6, "at": (-60, 40)}, {"frame": 7, "at": (60, 40),
                                                                                  "alpha": 0}])
    p.place("hitMc", "L1HitWide", 0, 0, frames=1)
    p.place("obj13_0", "L1Item13", 0, 0, frames=12, scale=1.4)
    s.finish()


def draw_big_lamp(p, wick, lit, band):
    p.rect(-70, 120, 140, 24, fill=DWOOD)
    p.rect(-10, 40, 20, 80, fill=DBRASS)
    p.poly([(-60, 40), (60, 40), (40, 10), (-40, 10)], fill=BRASS, stroke=DBRASS, sw=3)
    p.rect(-30, -10, 60, 20, fill=DBRASS, stroke=INK, sw=2)
    if wick:
        p.rect(-4, -22, 8, 14, fill="#f0e8d0")
    p.poly([(-42, -10), (42, -10), (50, -110), (-50, -110)], fill="#cfe0e860" if not lit else "#ffdc7a50",
           stroke=DBRASS, sw=3)
    p.poly([(-56, -110), (56, -110), (40, -140), (-40, -140)], fill=BRASS, stroke=DBRASS, sw=3)
    p.ellipse(0, -148, 10, 8, fill=DBRASS)
    # the shade band with five windows
    p.rect(-52, -82, 104, 30, fill=IRON, stroke=DIRON, sw=2)
    for i in range(5):
        on = band and PATTERN_LAMPS[i] == 2
        p.rect(-46 + i * 19.5, -77, 15, 20, fill=FLAME if on else "#1a1424", stroke=DIRON, sw=1)


def zs6():
    s = shot(6, "The great lamp", 24, [1, 2, 8, 14, 24])
    c = Pen(s.closed, 580, 262, 0.5)
    draw_big_lamp(c.on(1), False, False, False)
    glow(c.on(2), 0, -70, 76)  # kept clear of the room's arrow
    draw_big_lamp(c.on(2), True, True, True)
    c.on(2).place(None, "L1Flame", 0, -22, scale=1.6)
    p = s.open_pen(1.0)
    p = p.sub(0, 20)
    draw_big_lamp(p.on((1, 13)), False, False, False)
    draw_big_lamp(p.on((14, 24)), True, True, False)
    p.place("hitMc", "L1Hit", 0, -20, frames=1, scale=1.3)
    p.place(None, "L1Item18", -150, -40, frames=(2, 7), keys=[{"frame": 7, "at": (0, -18), "scale": 0.3}])
    p.place(None, "L1Glow", 0, -50, frames=(8, 24), scale=0.5, alpha=0.3,
            keys=[{"frame": 14, "scale": 2.5, "alpha": 1}, {"frame": 24, "scale": 3}])
    p.place(None, "L1Flame", 0, -18, frames=(8, 24), scale=0.5, keys=[{"frame": 14, "scale": 1.4}])
    band = sym("L1Z6Band", note="The lit shade of the great lamp: the second and fourth windows shine.")
    bp = Pen(band)
    for i in range(5):
        if PATTERN_LAMPS[i] == 2:
            x = -46 + i * 19.5 + 7.5
            bp.poly([(x - 7, -57), (x + 7, -57), (x + 40 * (i - 2) + 24, 150), (x + 40 * (i - 2) - 24, 150)],
                    fill="#ffdc7a28")
            bp.rect(-46 + i * 19.5, -77, 15, 20, fill=FLAME, stroke=DIRON, sw=1)
        else:
            bp.rect(-46 + i * 19.5, -77, 15, 20, fill="#1a1424", stroke=DIRON, sw=1)
    p.place(None, "L1Z6Band", 0, 0, frames=(14, 24), alpha=0, keys=[{"frame": 20, "alpha": 1}])
    p.on((20, 24)).text(80, -80, 222, "five windows in its shade", size=15, color=PARCH)
    s.finish()


def draw_plaque(p):
    p.roundrect(-150, -85, 300, 170, 12, fill=LSTONE, stroke="#2e282e", sw=4)
    p.roundrect(-138, -73, 276, 146, 8, stroke="#7a6e78", sw=2)
    p.roundrect(-95, -30, 60, 60, 6, fill="#2e282e", stroke="#7a6e78", sw=2)
    p.roundrect(35, -30, 60, 60, 6, fill="#2e282e", stroke="#7a6e78", sw=2)
    for i in range(8):
        a = math.pi * i / 4
        p.line([(-65 + 14 * math.cos(a), 14 * math.sin(a)), (-65 + 22 * math.cos(a), 22 * math.sin(a))],
               stroke="#7a6e78", sw=2)
    p.ellipse(65, 0, 16, 16, stroke="#7a6e78", sw=2)


def zs7():
    s = shot(7, "The stone plaque", 12, [1, 2, 12])
    plaque = sym("L1Z7Plaque")
    draw_plaque(Pen(plaque))
    c = Pen(s.closed, 122, 262, 0.32)
    c.on(2).roundrect(-70, -40, 140, 100, 8, fill="#1a120c", stroke="#2e282e", sw=4)
    c.on(2).place("obj9_0", "L1Item9", 0, 15, scale=2.2)
    c.place(None, "L1Z7Plaque", 0, 0, frames=1)
    # Solved, the plaque stands slid up under the shelf with both tiles in their hollows.
    c.on(2).place(None, "L1Z7Plaque", 0, -100)
    c.on(2).place(None, "L1Item7", -65, -100, scale=1.15)
    c.on(2).place(None, "L1Item8", 65, -100, scale=1.15)
    c.place("s_7", "L1Item7", -65, 0, frames=1, scale=1.15)
    c.place("s_8", "L1Item8", 65, 0, frames=1, scale=1.15)

    p = s.open_pen(1.2).sub(0, 15)
    p.roundrect(-80, 10, 160, 90, 10, fill="#1a120c", stroke="#2e282e", sw=4)
    slide = [{"frame": 2, "at": (0, 0)}, {"frame": 12, "at": (0, -78)}]
    p.place(None, "L1Z7Plaque", 0, 0, frames=(1, 12), keys=slide)
    p.place("hitMc", "L1HitWide", 0, 0, frames=1, scale=(1.8, 0.8))
    p.place("s_7", "L1Item7", -65, 0, frames=(1, 12), scale=1.15,
            keys=[{"frame": 2, "at": (-65, 0)}, {"frame": 12, "at": (-65, -78)}])
    p.place("s_8", "L1Item8", 65, 0, frames=(1, 12), scale=1.15,
            keys=[{"frame": 2, "at": (65, 0)}, {"frame": 12, "at": (65, -78)}])
    p.on(1).text(-150, 95, 300, "two hollows: a sun and a moon", size=15, color=PARCH, align="center")
    p.place("obj9_0", "L1Item9", 0, 55, frames=12, scale=1.3)
    s.finish()


def draw_strongbox(p, state):
    p.rect(-130, -100, 260, 210, fill=IRON, stroke=DIRON, sw=5)
    for x, y in ((-118, -88), (118, -88), (-118, 98), (118, 98)):
        p.ellipse(x, y, 5, 5, fill=LIRON)
    if state == "open":
        p.rect(-110, -80, 220, 170, fill="#141418", stroke=DIRON, sw=3)
        p.rect(-110, 30, 220, 8, fill=DIRON)
    else:
        p.rect(-110, -80, 220, 170, fill="#55555f", stroke=DIRON, sw=3)
        p.ellipse(0, 5, 44, 44, fill=DBRASS, stroke=INK, sw=3)
        p.ellipse(0, 5, 30, 30, fill=BRASS)
        p.rect(70, -10, 14, 36, fill=LIRON, stroke=DIRON, sw=2)


def zs8():
    s = shot(8, "The strongbox", 12, [1, 2, 3, 12])
    c = Pen(s.closed, 442, 358, 0.3)
    draw_strongbox(c.on(1), "shut")
    draw_strongbox(c.on(2), "open")
    c.on(2).place("obj11_0", "L1Item11", -45, -20, scale=2.2, rotate=-70)
    c.on(2).place("obj12_0", "L1Item12", 40, -25, scale=2.2)
    p = s.open_pen(1.3)
    draw_strongbox(p.on(1), "shut")
    cover = sym("L1Z8Cover")
    Pen(cover).ellipse(0, 0, 44, 44, fill=DBRASS, stroke=INK, sw=3)
    Pen(cover).ellipse(0, 0, 30, 30, fill=BRASS)
    Pen(cover).text(-30, -8, 60, "DIALS", size=15, color=INK, align="center", bold=True)
    Pen(cover).place(None, "L1TapHint", 0, 23)   # part of the cover, so a tap on it opens the dials
    p.place("clickmc", "L1Z8Cover", 0, 5, frames=1)
    q = Pen(s.puzzle, 345, 205, 1.0, frames=2)
    q.roundrect(-230, -120, 460, 240, 16, fill="#55555f", stroke=DIRON, sw=6)
    q.text(-230, -105, 460, "three dials", size=16, color=PARCH, align="center")
    for i, x in enumerate((-130, 0, 130), start=1):
        q.place(f"c{i}", "L1RomanDial", x, 10, scale=1.3)
    draw_strongbox(p.on((3, 12)), "open")
    door = sym("L1Z8Door")
    dp = Pen(door, 110, 0)
    dp.rect(-110, -85, 220, 170, fill="#55555f", stroke=DIRON, sw=3)
    dp.ellipse(0, 0, 44, 44, fill=DBRASS, stroke=INK, sw=3)
    p.place(None, "L1Z8Door", -110, 5, frames=(3, 11), keys=[{"frame": 11, "scale": (0.08, 1)}])
    p.place("obj11_0", "L1Item11", -50, -5, frames=12, rotate=-70, scale=1.1)
    p.place("obj12_0", "L1Item12", 50, -5, frames=12, scale=1.1)
    s.finish()


def room1():
    r = sym("L1Room1", note="Room view 1: the workbench wall, with zoom shots 1 to 8.")
    p = Pen(r)
    wall_planks(p, 0, 690, 0, 360, "#3a2a22", "#2e2018")
    p.rect(0, 340, 690, 24, fill=WOOD)
    floor_boards(p, 364)
    glow(p, 345, 120, 260, strength="12")
    # shelf for the tin
    p.rect(60, 188, 140, 12, fill=LWOOD, stroke=DWOOD, sw=2)
    p.poly([(70, 200), (90, 200), (70, 224)], fill=WOOD)
    p.poly([(190, 200), (170, 200), (190, 224)], fill=WOOD)
    p.rect(150, 160, 16, 28, fill="#6a4a80")
    p.rect(170, 150, 14, 38, fill="#3a6040")
    # workbench
    p.rect(220, 296, 320, 16, fill=LWOOD, stroke=DWOOD, sw=3)
    p.rect(232, 312, 14, 80, fill=WOOD)
    p.rect(514, 312, 14, 80, fill=WOOD)
    p.place(None, "L1HangingLantern", 210, 110, scale=0.7)
    p.place(None, "L1HangingLantern", 480, 110, scale=0.7)
    for n in range(1, 9):
        p.place(f"m{n}", f"L1Zoom{n}")


# ================================================================ room 2: the study
def draw_cupboard(p, open_):
    p.rect(-100, -120, 200, 240, fill=WOOD, stroke=DWOOD, sw=5)
    p.rect(-90, -110, 180, 220, fill="#1a120c")
    p.rect(-86, 0, 172, 8, fill=MWOOD)
    if not open_:
        for x in (-90, 0):
            p.rect(x, -110, 90, 220, fill=MWOOD, stroke=DWOOD, sw=3)
            p.rect(x + 12, -95, 66, 80, stroke=WOOD, sw=3)
            p.rect(x + 12, 10, 66, 85, stroke=WOOD, sw=3)
        p.rect(-10, -20, 20, 30, fill=BRASS, stroke=DBRASS, sw=2)
        p.ellipse(0, -10, 4, 4, fill=INK)
        p.rect(-1.5, -8, 3, 10, fill=INK)


def zs9():
    s = shot(9, "The cupboard", 12, [1, 2, 12])
    c = Pen(s.closed, 110, 130, 0.42)
    draw_cupboard(c.on(1), False)
    draw_cupboard(c.on(2), True)
    c.on(2).place("obj10_0", "L1Item10", 0, -30, scale=1.6)
    p = s.open_pen(1.25)
    draw_cupboard(p.on((1, 12)), True)
    left = sym("L1Z9DoorL")
    lp = Pen(left, 45, 0)
    lp.rect(-45, -110, 90, 220, fill=MWOOD, stroke=DWOOD, sw=3)
    lp.rect(-33, -95, 66, 80, stroke=WOOD, sw=3)
    lp.rect(-33, 10, 66, 85, stroke=WOOD, sw=3)
    right = sym("L1Z9DoorR")
    rp = Pen(right, -45, 0)
    rp.rect(-45, -110, 90, 220, fill=MWOOD, stroke=DWOOD, sw=3)
    rp.rect(-33, -95, 66, 80, stroke=WOOD, sw=3)
    rp.rect(-33, 10, 66, 85, stroke=WOOD, sw=3)
    rp.rect(-55, -20, 20, 30, fill=BRASS, stroke=DBRASS, sw=2)
    rp.ellipse(-45, -10, 4, 4, fill=INK)
    p.place(None, "L1Z9DoorL", -90, 0, frames=(1, 12), keys=[{"frame": 6, "scale": 1},
                                                              {"frame": 12, "scale": (0.1, 1)}])
    p.place(None, "L1Z9DoorR", 90, 0, frames=(1, 12), keys=[{"frame": 6, "scale": 1},
                                                             {"frame": 12, "scale": (0.1, 1)}])
    p.place("hitMc", "L1Hit", 0, -10, frames=1)
    p.place(None, "L1Item9", 12, -10, frames=(2, 6), scale=0.8, keys=[{"frame": 6, "rotate": 90}])
    p.place("obj10_0", "L1Item10", 0, -30, frames=12, scale=1.2)
    s.finish()


# ---- the block puzzle tray (zoom shot 10)
MAZE_W, MAZE_H = 420, 280
SHELF = (10, 100, 280, 70)        # the inner crate the block must go round
BLOCK_START = (30, 30)
GOAL = (18, 185, 64, 77)
PUZ_AT = (36, 50)                 # where puz stands in the puzzle clip
PUZ_K = 1.15                      # puz drawn larger, so the block and the arrows take a fingertip


def block_syms():
    b = sym("L1Block", note="The block b1: a little lantern on a sled, 50 by 50, with its catch `hit`.")
    bp = Pen(b)
    bp.roundrect(0, 0, 50, 50, 8, fill=BRASS, stroke=DBRASS, sw=3)
    bp.rect(13, 8, 24, 30, fill=FLAME, stroke=INK, sw=2)
    bp.rect(10, 38, 30, 6, fill=INK)
    bp.rect(16, 3, 18, 6, fill=INK)
    bp.place("hit", "L1BlockCatch", 20, 20)
    h = sym("L1BlockCatch")
    h.shape("rect", [0, 0, 10, 10], fill="#ff9a30")

    w = sym("L1Maze", note="`box`: the tray's walls and the crate in the middle; the block is stopped by them.")
    x, y, ww, hh = SHELF
    for rx, ry, rw, rh in ((0, 0, MAZE_W, 10), (0, MAZE_H - 10, MAZE_W, 10), (0, 0, 10, MAZE_H),
                           (MAZE_W - 10, 0, 10, MAZE_H), (x, y, ww, hh)):
        w.shape("rect", [rx, ry, rw, rh], fill=WOOD, stroke=DWOOD, sw=2)
    for i in range(1, 5):
        w.shape("line", [x + i * 56, y + 4, x + i * 56, y + hh - 4], stroke=DWOOD, sw=2)
    w.shape("line", [x + 4, y + 35, x + ww - 4, y + 35], stroke=DWOOD, sw=2)

    g = sym("L1Goal", note="`g1`: the lantern hook the block has to reach.")
    gx, gy, gw, gh = GOAL
    g.shape("roundrect", [0, 0, gw, gh, 10], fill="#f2b84b30", stroke=AMBER, sw=3)
    g.shape("line", [gw / 2, 8, gw / 2, 22], stroke=AMBER, sw=4)
    g.shape("ellipse", [gw / 2, 28, 8, 8], stroke=AMBER, sw=3)

    for name, pts, note in (("L1ArrowR", [-14, -16, 18, 0, -14, 16], "Arrow 1: right."),
                            ("L1ArrowD", [-16, -14, 0, 18, 16, -14], "Arrow 2: down."),
                            ("L1ArrowL", [14, -16, -18, 0, 14, 16], "Arrow 3: left.")):
        a = sym(name, note=note)
        a.shape("roundrect", [-26, -26, 52, 52, 10], fill=MWOOD, stroke=BRASS, sw=3)
        a.shape("poly", pts, fill=FLAME, stroke=INK, sw=1)

    t = sym("L1Tray", note="puz: the sliding tray of zoom shot 10.")
    t.shape("rect", [0, 0, MAZE_W, MAZE_H], fill="#241a12")
    for yy in range(20, MAZE_H, 30):
        t.shape("line", [10, yy, MAZE_W - 10, yy], stroke="#2e2218", sw=2)
    t.place("g1", "L1Goal", at=GOAL[:2])
    t.place("box", "L1Maze")
    t.place("b1", "L1Block", at=BLOCK_START)
    t.place("r1", "L1ArrowR", at=(470, 60))
    t.place("r2", "L1ArrowD", at=(470, 140))
    t.place("r3", "L1ArrowL", at=(470, 220))
    # what to do, over and under the arrows: pick the lantern, then keep a finger on an arrow
    t.text(410, 12, 120, "tap the lamp", size=15, color=PARCH, align="center")
    t.text(410, 250, 120, "then hold", size=15, color=FLAME, align="center", bold=True)
    t.text(410, 266, 120, "an arrow", size=15, color=FLAME, align="center", bold=True)

    d = sym("L1TrayDone", note="The tray once solved: the lantern hangs on its hook.")
    d.shape("rect", [0, 0, MAZE_W, MAZE_H], fill="#241a12")
    d.place(None, "L1Goal", at=GOAL[:2])
    d.place(None, "L1Maze")
    d.place(None, "L1Block", at=(GOAL[0] + 7, GOAL[1] + 14))


def draw_toy_cabinet(p, doors, key):
    p.rect(-170, -130, 340, 270, fill=WOOD, stroke=DWOOD, sw=5)
    p.rect(-156, -116, 312, 242, fill="#1a120c")
    if doors:
        p.rect(-156, -116, 156, 242, fill=MWOOD, stroke=DWOOD, sw=3)
        p.rect(0, -116, 156, 242, fill=MWOOD, stroke=DWOOD, sw=3)
        for x in (-140, 16):
            p.rect(x, -100, 124, 210, stroke=WOOD, sw=3)
            p.ellipse(x + 62, 5, 30, 30, stroke=LWOOD, sw=3)
        p.ellipse(-12, 5, 6, 6, fill=BRASS)
        p.ellipse(12, 5, 6, 6, fill=BRASS)
    else:
        p.rect(-146, -100, 292, 190, fill="#241a12", stroke=DBRASS, sw=2)
        p.ellipse(190, 40, 16, 16, fill=DBRASS, stroke=INK, sw=3)
        p.ellipse(190, 40, 6, 6, fill=INK)
        if key:
            p.place(None, "L1Item17", 202, 28, scale=1.2)


def zs10():
    s = shot(10, "The lamplighter's tray", 20, [1, 2, 3, 10, 11, 20], closed_frames=3)
    block_syms()
    c = Pen(s.closed, 232, 358, 0.24)
    draw_toy_cabinet(c.on(1), True, False)
    draw_toy_cabinet(c.on(2), False, True)
    draw_toy_cabinet(c.on(3), False, True)
    c.on(3).place(None, "L1TrayDone", -146 + 20, -100 + 10, scale=0.6)
    c.on(3).rect(60, 100, 110, 60, fill=MWOOD, stroke=DWOOD, sw=3)
    c.on(3).place("obj18_0", "L1Item18", 115, 120, scale=2.2)
    c.on(2).place(None, "L1Tray", -146 + 20, -100 + 10, scale=0.6)

    p = Pen(s.puzzle, 345, 215, 1.0)
    draw_toy_cabinet(p.on(1), True, False)
    doors = sym("L1Z10Doors")
    Pen(doors).rect(-150, -100, 300, 200, fill="#00000001")
    p.place(None, "L1TapHint", 0, 5, frames=1, scale=1.6)
    p.place("clickmc", "L1Z10Doors", 0, 5, frames=1)
    # the cabinet open: the tray, dark until wound up
    q = Pen(s.puzzle, 0, 0, 1.0)
    q.on((2, 20)).roundrect(22, 36, 630, 346, 14, fill=WOOD, stroke=DWOOD, sw=5)
    q.on((2, 20)).rect(PUZ_AT[0] - 6, PUZ_AT[1] - 6, MAZE_W * PUZ_K + 12, MAZE_H * PUZ_K + 12, fill=DWOOD)
    q.on((2, 9)).rect(PUZ_AT[0], PUZ_AT[1], MAZE_W * PUZ_K, MAZE_H * PUZ_K, fill="#120c08")
    q.on((2, 9)).text(PUZ_AT[0], PUZ_AT[1] + 140, MAZE_W * PUZ_K, "wind the tray up", size=18, color=PARCH,
                      align="center")
    q.on((2, 9)).ellipse(575, 190, 22, 22, fill=DBRASS, stroke=INK, sw=3)
    q.on((2, 9)).ellipse(575, 190, 8, 8, fill=INK)
    q.place("hitMc", "L1Hit", 575, 190, frames=2, scale=1.2)
    q.place(None, "L1Item17", 575, 180, frames=(3, 9), scale=1.3,
            keys=[{"frame": 6, "rotate": 180}, {"frame": 9, "rotate": 360}])
    q.place(None, "L1Tray", PUZ_AT[0], PUZ_AT[1], frames=(3, 9), alpha=0.2, scale=PUZ_K,
            keys=[{"frame": 9, "alpha": 0.9, "scale": PUZ_K}])
    q.place("puz", "L1Tray", PUZ_AT[0], PUZ_AT[1], frames=(10, 19), scale=PUZ_K)
    # solved: a drawer below the hook slides out with the wick
    drawer = sym("L1Z10Drawer")
    Pen(drawer).rect(-60, 0, 120, 44, fill=MWOOD, stroke=DWOOD, sw=3)
    Pen(drawer).rect(-14, 16, 28, 8, fill=BRASS)
    q.place(None, "L1Glow", PUZ_AT[0] + 58, PUZ_AT[1] + 253, frames=(11, 20), scale=1.5, alpha=0,
            keys=[{"frame": 15, "alpha": 1}])
    q.place(None, "L1TrayDone", PUZ_AT[0], PUZ_AT[1], frames=20, scale=PUZ_K)
    q.place(None, "L1Z10Drawer", 575, 260, frames=(11, 20), keys=[{"frame": 20, "at": (575, 320)}])
    q.place("obj18_0", "L1Item18", 575, 330, frames=20, scale=1.1)
    s.finish()


def draw_projector(p, lit):
    p.rect(-80, 40, 160, 14, fill=DWOOD)
    p.roundrect(-70, -40, 120, 80, 8, fill=BRASS, stroke=DBRASS, sw=3)
    p.rect(50, -20, 40, 40, fill=DBRASS, stroke=INK, sw=2)
    p.ellipse(92, 0, 12, 20, fill=FLAME if lit else "#1a1424", stroke=INK, sw=2)
    p.rect(-40, -52, 50, 14, fill=DIRON)
    p.rect(-30, -90, 14, 40, fill=DBRASS)
    p.ellipse(-23, -92, 12, 6, fill=DBRASS)


def projected_grid(p):
    p.rect(-70, -55, 140, 110, fill="#ffdc7a30")
    for i, v in enumerate(PATTERN_WINDOW):
        c, r = i % 4, i // 4
        p.rect(-62 + c * 32, -48 + r * 34, 28, 30, fill=AMBER if v == 2 else "#3a2e40")


def zs11():
    s = shot(11, "The magic lantern", 14, [1, 2, 14])
    c = Pen(s.closed, 468, 362, 0.3)
    draw_projector(c.on(1), False)
    draw_projector(c.on(2), True)
    c.on(2).poly([(100, -10), (100, 10), (150, -110), (150, -250)], fill="#ffdc7a24")
    projected_grid(c.on(2).sub(180, -180, 0.9))  # clear of the lamp box beside it
    p = s.open_pen(1.0)
    draw_projector(p.sub(-170, 80, 1.2).on((1, 5)), False)
    draw_projector(p.sub(-170, 80, 1.2).on((6, 14)), True)
    p.place("hitMc", "L1Hit", -170 - 28, 80 - 55, frames=1, scale=1.2)
    p.place(None, "L1Item15", -198, -60, frames=(2, 5), scale=0.9, keys=[{"frame": 5, "at": (-198, 20),
                                                                           "scale": (0.9, 0.3)}])
    beam = sym("L1Z11Beam")
    # the beam ends on the picture it throws, not past the wall behind it
    Pen(beam).poly([(0, -12), (0, 12), (212, -44), (212, -156)], fill="#ffdc7a30")
    p.place(None, "L1Z11Beam", -55, 80, frames=(6, 14), alpha=0, keys=[{"frame": 14, "alpha": 1}])
    p.on((1, 14)).rect(140, -150, 170, 270, fill="#5a4a50")
    grid = sym("L1Z11Picture", note="What the magic lantern throws on the wall: the window panes to light.")
    projected_grid(Pen(grid))
    p.place(None, "L1Z11Picture", 225, -20, frames=(8, 14), alpha=0, keys=[{"frame": 14, "alpha": 1}])
    p.on(14).text(131, 125, 187, "a picture on the wall", size=15, color=PARCH, align="center")
    s.finish()


# ---- lens stands (zoom shots 12, 14, 16): a socket for one lens, an engraved plate
STANDS = {12: (2, "green", GREEN, 4, 285), 14: (4, "pink", PINK, 0, 345), 16: (3, "yellow", YELLOW, 8, 405)}


def draw_stand(p, lens, plate_cell, lit_cell):
    p.rect(-60, 120, 120, 16, fill=DWOOD)
    p.rect(-8, -20, 16, 140, fill=DBRASS)
    p.ellipse(0, -60, 44, 44, fill=BRASS, stroke=DBRASS, sw=4)
    p.ellipse(0, -60, 32, 32, fill=LENS[lens] if lens else "#1a120c", stroke=DBRASS, sw=2)
    if lens:
        p.place(None, mark(LENS[lens]), 0, -60, scale=1.4)
        p.ellipse(-10, -72, 10, 6, fill="#ffffff80")
    # the engraved plate: a three by three grid with one place cut deep
    p.rect(-52, 30, 104, 84, fill=LSTONE, stroke="#2e282e", sw=3)
    for i in range(9):
        c, r = i % 3, i // 3
        x, y = -44 + c * 30, 36 + r * 25
        fill = "#4a404a"
        if i == plate_cell:
            fill = lit_cell or "#2a222a"
        p.rect(x, y, 28, 22, fill=fill, stroke="#2e282e", sw=2)
        if i == plate_cell and not lit_cell:
            p.ellipse(x + 14, y + 11, 5, 5, stroke="#8a7e88", sw=2)
        elif i == plate_cell:
            p.place(None, mark(lit_cell), x + 14, y + 11, scale=0.8)


def zs_stand(n):
    lens, clue, colour, cell, x = STANDS[n]
    s = shot(n, "A lens stand", 10, [1, 2, 10])
    c = Pen(s.closed, x, 180, 0.28)
    draw_stand(c.on(1), None, cell, None)
    draw_stand(c.on(2), lens, cell, colour)
    p = s.open_pen(1.2)
    p = p.sub(0, 0)
    draw_stand(p.on((1, 9)), None, cell, None)
    draw_stand(p.on(10), lens, cell, colour)
    ring = sym(f"L1Z{n}Clue", note=f"Clue child `{clue}`: paint round the socket tells which lens belongs here.")
    rp = Pen(ring)
    rp.ellipse(0, 0, 52, 52, stroke=colour, sw=6)
    rp.ellipse(0, 0, 60, 60, stroke=colour + "60", sw=3)
    for a in range(0, 360, 90):  # the colour's mark painted on the ring
        rp.place(None, mark(colour), 52 * math.cos(math.radians(a)), 52 * math.sin(math.radians(a)), scale=0.9)
    p.place(clue, ring.name, 0, -60, frames=(1, 10))
    p.place("hitMc", "L1Hit", 0, -60, frames=1, scale=1.2)
    p.place(None, f"L1Item{lens}", 0, -200, frames=(2, 6), keys=[{"frame": 6, "at": (0, -60), "scale": 1.3}])
    px, py = -44 + (cell % 3) * 30 + 14, 36 + (cell // 3) * 25 + 11
    p.place(None, "L1Glow", px, py, frames=(6, 10), scale=0.5, alpha=0, keys=[{"frame": 10, "alpha": 1}])
    beam = sym(f"L1Z{n}Beam")
    Pen(beam).poly([(-18, 0), (18, 0), (px + 12, py + 60), (px - 12, py + 60)], fill=colour + "50")
    p.place(None, beam.name, 0, -60, frames=(6, 10), alpha=0, keys=[{"frame": 10, "alpha": 1}])
    s.finish()


def draw_dresser(p, open_):
    p.rect(-150, -90, 300, 190, fill=WOOD, stroke=DWOOD, sw=5)
    p.rect(-140, -80, 280, 70, fill=MWOOD, stroke=DWOOD, sw=3)
    p.rect(-140, 0, 280, 90, fill=MWOOD, stroke=DWOOD, sw=3)
    p.rect(-20, 35, 40, 12, fill=BRASS)
    p.rect(-142, -50, 10, 14, fill="#8a4a22")
    p.rect(132, -50, 10, 14, fill="#8a4a22")
    if open_:
        p.rect(-130, -120, 260, 60, fill="#1a120c", stroke=DWOOD, sw=3)
        p.rect(-140, -70, 280, 40, fill=LWOOD, stroke=DWOOD, sw=3)
        p.rect(-20, -58, 40, 12, fill=BRASS)
    else:
        p.rect(-20, -52, 40, 12, fill=BRASS)
        # under the dresser, clear of its drawers' outlines
        p.text(-140, 96, 280, "stuck fast", size=15, color="#f4e4c0", align="center")


def oil_drips(p, x, y, f0):
    drop = "L1OilDrop"
    for i in range(3):
        p.place(None, drop, x, y, frames=(f0 + i, f0 + 4 + i),
                keys=[{"frame": f0 + 4 + i, "at": (x, y + 40), "alpha": 0.2}])


def zs13():
    s = shot(13, "The drawer", 12, [1, 2, 12])
    c = Pen(s.closed, 92, 372, 0.3, marks=True)
    draw_dresser(c.on(1), False)
    draw_dresser(c.on(2), True)
    c.on(2).place("obj8_0", "L1Item8", 0, -90, scale=2)
    p = s.open_pen(1.3)
    draw_dresser(p.on((1, 7)), False)
    draw_dresser(p.on((8, 12)), True)
    p.place("hitMc", "L1HitWide", 0, -45, frames=1, scale=(2.2, 0.6))
    p.place(None, "L1Item6", -170, -100, frames=(2, 7), rotate=-30, scale=1.2,
            keys=[{"frame": 4, "at": (-130, -80), "rotate": -60}, {"frame": 7, "at": (140, -80), "rotate": -60}])
    oil_drips(p, -140, -60, 3)
    oil_drips(p, 138, -60, 5)
    p.place("obj8_0", "L1Item8", 0, -90, frames=12, scale=1.0)
    s.finish()


def draw_signal_box(p, open_, card):
    p.roundrect(-120, -130, 240, 260, 14, fill=BRASS, stroke=DBRASS, sw=5)
    p.rect(-100, -110, 200, 30, fill=DWOOD)
    p.text(-100, -106, 200, "SIGNAL BOX", size=16, color=FLAME, align="center", bold=True)
    p.rect(-30, 95, 60, 10, fill=INK)
    if open_:
        p.rect(-100, -70, 200, 150, fill="#2a1d14", stroke=DBRASS, sw=3)
    else:
        p.rect(-100, -70, 200, 150, fill=DBRASS, stroke=INK, sw=3)
        p.ellipse(0, 5, 14, 14, fill=LBRASS, stroke=INK, sw=2)
    if card:
        p.rect(-90, -64, 180, 140, fill=PARCH, stroke="#a08a60", sw=2)
        p.text(-90, -60, 180, "the cabinet", size=15, color=INK, align="center")
        p.place(None, "L1PipFace4", -40, 15, scale=0.9)
        p.place(None, "L1PipFace2", 40, 15, scale=0.9)


def zs15():
    s = shot(15, "The signal box", 12, [1, 2, 3, 12])
    c = Pen(s.closed, 585, 110, 0.26, marks=True)
    draw_signal_box(c.on(1), False, False)
    draw_signal_box(c.on(2), True, True)
    p = s.open_pen(1.25)
    draw_signal_box(p.on(1), False, False)
    lid = sym("L1Z15Lid")
    Pen(lid).rect(-100, -75, 200, 150, fill="#00000001")
    p.place(None, "L1TapHint", 0, 5, frames=1, scale=1.4)
    p.place("clickmc", "L1Z15Lid", 0, 5, frames=1)
    draw_signal_box(p.on(2), True, False)
    p.on(2).text(-100, -66, 200, "press the old call", size=15, color=PARCH, align="center")
    p.place("c1", "L1LampButton", -48, 20, frames=2, scale=0.95)
    p.place("c2", "L1BellButton", 48, 20, frames=2, scale=0.95)
    draw_signal_box(p.on((3, 12)), True, True)
    cover = sym("L1Z15Cover")
    Pen(cover).rect(-100, 0, 200, 150, fill=DBRASS, stroke=INK, sw=3)
    p.place(None, "L1Z15Cover", 0, -70, frames=(3, 11), keys=[{"frame": 11, "scale": (1, 0.05)}])
    p.place(None, "L1Item12", 0, 60, frames=(3, 9), scale=1.0,
            keys=[{"frame": 9, "at": (0, 100), "scale": (0.8, 0.1), "alpha": 0.3}])
    s.finish()


def draw_hinge_box(p, open_):
    p.rect(-120, -40, 240, 110, fill=MWOOD, stroke=DWOOD, sw=5)
    p.rect(-120, 20, 240, 10, fill=DWOOD)
    if open_:
        p.rect(-110, -45, 220, 20, fill="#1a120c")
        p.poly([(-120, -40), (120, -40), (110, -140), (-110, -140)], fill=LWOOD, stroke=DWOOD, sw=4)
    else:
        p.poly([(-125, -40), (125, -40), (115, -80), (-115, -80)], fill=LWOOD, stroke=DWOOD, sw=4)
        for x in (-80, 80):
            p.rect(x - 16, -52, 32, 22, fill="#8a4a22", stroke="#5a2a12", sw=2)
            p.ellipse(x - 6, -44, 3, 3, fill="#c06a3a")
            p.ellipse(x + 6, -38, 2, 2, fill="#c06a3a")


def zs17():
    s = shot(17, "The rusty box", 12, [1, 2, 12])
    c = Pen(s.closed, 330, 398, 0.28)
    draw_hinge_box(c.on(1), False)
    draw_hinge_box(c.on(2), True)
    c.on(2).place("obj7_0", "L1Item7", 0, -60, scale=2)
    p = s.open_pen(1.4)
    p = p.sub(0, 20)
    draw_hinge_box(p.on((1, 7)), False)
    draw_hinge_box(p.on((8, 12)), True)
    p.place("hitMc", "L1HitWide", 0, -45, frames=1, scale=(1.8, 0.5))
    p.place(None, "L1Item6", -150, -110, frames=(2, 7), rotate=-30, keys=[
        {"frame": 4, "at": (-100, -90), "rotate": -60}, {"frame": 7, "at": (60, -90), "rotate": -60}])
    oil_drips(p, -80, -60, 3)
    oil_drips(p, 80, -60, 5)
    p.place("obj7_0", "L1Item7", 0, -60, frames=12)
    s.finish()


def draw_wall_lantern(p, lit):
    p.rect(-50, -110, 14, 60, fill=DIRON)
    p.line([(-43, -90), (0, -90), (0, -70)], stroke=DIRON, sw=5)
    if lit:
        glow(p, 0, 0, 110, strength="26")
    p.poly([(-32, -62), (32, -62), (40, -48), (-40, -48)], fill=DIRON, stroke=INK, sw=2)
    p.rect(-34, -48, 68, 92, fill="#ffdc7a70" if lit else "#cfe0e830", stroke=INK, sw=3)
    p.line([(-11, -48), (-11, 44)], stroke=INK, sw=2)
    p.line([(11, -48), (11, 44)], stroke=INK, sw=2)
    p.rect(-8, 20, 16, 20, fill="#f0e8d0")
    p.poly([(-40, 44), (40, 44), (30, 58), (-30, 58)], fill=DIRON, stroke=INK, sw=2)


def zs18():
    s = shot(18, "The wall lantern", 12, [1, 2, 12])
    c = Pen(s.closed, 232, 110, 0.42)
    draw_wall_lantern(c.on(1), False)
    draw_wall_lantern(c.on(2), True)
    c.on(2).place(None, "L1Flame", 0, 18, scale=1.3)
    p = s.open_pen(1.6).sub(0, 15)
    draw_wall_lantern(p.on((1, 5)), False)
    draw_wall_lantern(p.on((6, 12)), True)
    p.place("hitMc", "L1Hit", 0, 0, frames=1, scale=1.3)
    p.place(None, "L1Item1", -100, 40, frames=(2, 5), scale=0.7, keys=[{"frame": 5, "at": (0, 20)}])
    p.place(None, "L1Flame", 0, 18, frames=(4, 12), scale=0.3, keys=[{"frame": 10, "scale": 1.3}])
    p.on((6, 12)).text(-100, 70, 200, "lit", size=15, color=FLAME, align="center")
    s.finish()


def draw_chime_cabinet(p, doors, drawer):
    p.rect(-150, -130, 300, 250, fill=WOOD, stroke=DWOOD, sw=5)
    p.rect(-140, -120, 280, 190, fill="#1a120c")
    p.rect(-140, -116, 280, 10, fill=DBRASS)
    p.rect(-150, 80, 300, 40, fill=MWOOD, stroke=DWOOD, sw=3)
    p.rect(-20, 94, 40, 10, fill=BRASS)
    if doors:
        p.rect(-140, -120, 140, 190, fill=MWOOD, stroke=DWOOD, sw=3)
        p.rect(0, -120, 140, 190, fill=MWOOD, stroke=DWOOD, sw=3)
        for x in (-120, 20):
            for i in range(3):
                p.ellipse(x + 50, -70 + i * 50, 16, 10, stroke=LWOOD, sw=2)
        p.ellipse(-10, -25, 5, 5, fill=BRASS)
        p.ellipse(10, -25, 5, 5, fill=BRASS)
    if drawer:
        p.rect(-100, 110, 200, 44, fill=LWOOD, stroke=DWOOD, sw=3)


def zs19():
    s = shot(19, "The chimes", 20, [1, 2, 3, 10, 11, 20], closed_frames=3)
    c = Pen(s.closed, 345, 105, 0.3)
    draw_chime_cabinet(c.on(1), True, False)
    for f in (2, 3):
        draw_chime_cabinet(c.on(f), False, f == 3)
        for i, x in ((1, -70), (2, 0), (3, 70)):
            c.on(f).place(None, f"L1Chime{i}", x, -100)
        c.on(f).place(None, "L1Item20", 120, -60, scale=1.5)
    c.on(3).place("obj21_0", "L1Item21", 0, 132, scale=2)
    p = s.open_pen(1.12).sub(0, -10)
    draw_chime_cabinet(p.on(1), True, False)
    doors = sym("L1Z19Doors")
    Pen(doors).rect(-140, -120, 280, 190, fill="#00000001")
    p.place(None, "L1TapHint", 0, -25, frames=1, scale=1.4)
    p.place("clickmc", "L1Z19Doors", 0, 0, frames=1)
    draw_chime_cabinet(p.on((2, 10)), False, False)
    draw_chime_cabinet(p.on((11, 19)), False, False)
    draw_chime_cabinet(p.on(20), False, True)
    for i, x in ((1, -70), (2, 0), (3, 70)):
        p.place(None, f"L1Chime{i}", x, -100, frames=(2, 9), scale=0.8)
        p.place(f"c{i}", f"L1Chime{i}", x, -100, frames=10, scale=0.8)
        p.place(None, f"L1Chime{i}", x, -100, frames=(11, 20), scale=0.8)
    p.on((2, 9)).ellipse(118, -70, 8, 8, fill=DBRASS)
    p.place("hitMc", "L1Hit", 118, -50, frames=2)
    p.on(2).text(-140, 45, 280, "the hammer hook is empty", size=15, color=PARCH, align="center")
    p.place(None, "L1Item20", 200, 40, frames=(3, 9), keys=[{"frame": 9, "at": (118, -48)}])
    p.place(None, "L1Item20", 118, -48, frames=(10, 20))
    drawer = sym("L1Z19Drawer")
    Pen(drawer).rect(-100, 0, 200, 44, fill=LWOOD, stroke=DWOOD, sw=3)
    p.place(None, "L1Z19Drawer", 0, 80, frames=(11, 19), keys=[{"frame": 19, "at": (0, 110)}])
    p.place("obj21_0", "L1Item21", 0, 132, frames=20, scale=1.0)
    s.finish()


def draw_niche(p, lit):
    p.poly(arc(0, -40, 60, 60, 180, 360) + [(60, 90), (-60, 90)], fill="#120c10" if not lit else "#3a2a24",
           stroke=LSTONE, sw=8)
    p.rect(-30, 70, 60, 10, fill=DBRASS)
    p.rect(-5, 40, 10, 30, fill=DBRASS)
    p.ellipse(0, 40, 14, 4, fill=DBRASS)


def zs20():
    s = shot(20, "The niche", 14, [1, 2, 14])
    c = Pen(s.closed, 130, 258, 0.38)
    draw_niche(c.on(1), False)
    draw_niche(c.on(2), True)
    glow(c.on(2), 0, 0, 60)
    c.on(2).place(None, "L1Item10", 0, 18, scale=1.2)
    c.on(2).place(None, "L1Flame", 0, -8, scale=1.2)
    c.on(2).marked().text(-60, -70, 120, "V IV II", size=20, color="#c8a070", align="center", bold=True)
    p = s.open_pen(1.5)
    p = p.sub(0, 10)
    draw_niche(p.on((1, 5)), False)
    draw_niche(p.on((6, 14)), True)
    p.place("hitMc", "L1Hit", 0, 30, frames=1, scale=1.2)
    p.place(None, "L1Item10", 0, -100, frames=(2, 5), scale=1.2, keys=[{"frame": 5, "at": (0, 18)}])
    p.place(None, "L1Item10", 0, 18, frames=(6, 14), scale=1.2)
    p.place(None, "L1Flame", 0, -8, frames=(6, 14), scale=0.3, keys=[{"frame": 10, "scale": 1.2}])
    p.place(None, "L1Glow", 0, 0, frames=(6, 14), scale=0.3, keys=[{"frame": 14, "scale": 1.6}])
    scratch = sym("L1Z20Numerals", note="Scratched in the niche: the strongbox's dials.")
    scratch.text(-70, -10, 140, "V  IV  II", size=26, color="#fff0d0", align="center", bold=True)
    p.place(None, scratch.name, 0, -60, frames=(8, 14), alpha=0, keys=[{"frame": 14, "alpha": 1}])
    s.finish()


def draw_lamp_box(p, cover, flap):
    p.rect(-170, -60, 340, 150, fill=BRASS, stroke=DBRASS, sw=5)
    p.rect(-160, -50, 320, 90, fill="#2a1d14")
    if cover:
        p.roundrect(-165, -70, 330, 110, 12, fill="#cfe0e850", stroke=DBRASS, sw=4)
        p.rect(-30, -80, 60, 14, fill=DBRASS)
    p.rect(-170, 50, 340, 40, fill=DBRASS if not flap else "#1a120c", stroke=INK, sw=3)


def zs21():
    s = shot(21, "The signal lamps", 10, [1, 2, 3, 10])
    solved = sym("L1Z21Lamps", note="The five lamps as the answer leaves them.")
    for i, v in enumerate(PATTERN_LAMPS):
        solved.place(None, "L1LampCellOn" if v == 2 else "L1LampCellOff", at=(-128 + i * 64, -2))
    on = sym("L1LampCellOn")
    on.shape("rect", [-22, 20, 44, 12], fill=DBRASS, stroke=INK, sw=2)
    on.shape("ellipse", [0, 0, 36, 36], fill="#f2b84b30")
    on.shape("ellipse", [0, 0, 22, 24], fill=AMBER, stroke=INK, sw=2)
    on.shape("ellipse", [0, 2, 12, 14], fill=FLAME)
    off = sym("L1LampCellOff")
    off.shape("rect", [-22, 20, 44, 12], fill=DBRASS, stroke=INK, sw=2)
    off.shape("ellipse", [0, 0, 22, 24], fill="#3a3048", stroke=INK, sw=2)
    dark = sym("L1Z21Dark")
    for i in range(5):
        dark.place(None, "L1LampCellOff", at=(-128 + i * 64, -2))

    c = Pen(s.closed, 590, 392, 0.28)
    draw_lamp_box(c.on(1), False, False)
    c.on(1).place(None, dark.name, 0, 0)
    c.on(1).roundrect(-165, -70, 330, 110, 12, fill="#cfe0e850", stroke=DBRASS, sw=4)
    draw_lamp_box(c.on(2), False, True)
    c.on(2).place(None, solved.name, 0, 0)
    c.on(2).place("obj19_0", "L1Item19", 0, 70, scale=1.6, rotate=90)
    p = s.open_pen(1.3)
    draw_lamp_box(p.on((1, 2)), False, False)
    draw_lamp_box(p.on((3, 9)), False, False)
    draw_lamp_box(p.on(10), False, True)
    p.place(None, dark.name, 0, 0, frames=1)
    cover = sym("L1Z21Cover")
    Pen(cover).roundrect(-165, -70, 330, 110, 12, fill="#dfeef490", stroke=DBRASS, sw=4)
    Pen(cover).text(-165, -66, 330, "lift the glass", size=15, color=INK, align="center")
    p.place(None, "L1TapHint", 0, -20, frames=1, scale=1.2)
    p.place("clickmc", "L1Z21Cover", 0, 0, frames=1)
    for i in range(5):
        p.place(f"c{i + 1}", "L1LampCell", -128 + i * 64, -2, frames=(2, 9))
    p.place(None, solved.name, 0, 0, frames=10)
    flap = sym("L1Z21Flap")
    Pen(flap).rect(-170, 0, 340, 40, fill=DBRASS, stroke=INK, sw=3)
    p.place(None, "L1Z21Flap", 0, 50, frames=(3, 10), keys=[{"frame": 10, "at": (0, 88), "scale": (1, 0.2)}])
    p.place("obj19_0", "L1Item19", 0, 70, frames=10, rotate=90, scale=0.9)
    s.finish()


def sampler(p):
    """The embroidered sampler beside the chimes: the order to strike them. A cloth hung
    from a rod, read where it hangs: no frame, so it does not pass for a picture to open."""
    p.line([(-10, -44), (0, -52), (10, -44)], stroke="#8a6a3a", sw=1.5)
    p.line([(-44, -36), (44, -36)], stroke=DWOOD, sw=4)
    p.poly([(-38, -36), (38, -36), (38, 32)] + [(38 - 8 * i, 32 + 5 * (i % 2)) for i in range(1, 10)] + [(-38, 32)],
           fill=PARCH)
    p.text(-36, -31, 72, "ring", size=17, color=INK, align="center")
    for i, c in enumerate((RED, GOLD, BLUE)):
        x = -22 + i * 22
        p.poly([(x - 8, 14), (x - 6, 0), (x - 3, -6), (x + 3, -6), (x + 6, 0), (x + 8, 14)], fill=c,
               stroke=INK, sw=1)
        p.text(x - 10, 15, 20, str(i + 1), size=17, color=INK, align="center")
        p.place(None, mark(c), x, 5, scale=0.6)


def room2():
    r = sym("L1Room2", note="Room view 2: the study, with zoom shots 9 to 21.")
    p = Pen(r)
    p.rect(0, 0, 690, 345, fill="#3a2432")
    for x in range(0, 690, 60):
        p.rect(x + 8, 20, 44, 300, fill="#42293a")
    p.rect(0, 325, 690, 22, fill=WOOD)
    floor_boards(p, 347, "#34221a")
    p.ellipse(345, 420, 250, 40, fill="#5a2a2a")
    p.ellipse(345, 420, 210, 30, stroke="#8a4a3a", sw=3)
    glow(p, 345, 150, 280, strength="10")
    # the mantel shelf for the three stands
    p.rect(240, 212, 210, 14, fill=LWOOD, stroke=DWOOD, sw=2)
    p.rect(250, 226, 190, 90, fill="#2a1a20", stroke=WOOD, sw=6)
    p.poly(arc(345, 316, 70, 70, 180, 360), fill="#1a0e10")
    glow(p, 345, 300, 70, colour="#ff8a3a", strength="1c")
    p.line([(300, 308), (390, 296)], stroke="#5a3a22", sw=10)
    p.line([(300, 296), (392, 310)], stroke="#6a4428", sw=10)
    p.place(None, "L1Flame", 330, 296, scale=1.4)
    p.place(None, "L1Flame", 356, 294, scale=1.1)
    # the fire guard: the fire warms the study and is not for touching
    p.line([(268, 270), (422, 270)], stroke=DIRON, sw=4)
    for x in range(276, 420, 12):
        p.line([(x, 270), (x, 316)], stroke=DIRON, sw=2)
    # the chimes' sampler
    sampler(p.sub(462, 98, 0.9))
    # small tables
    p.rect(420, 382, 100, 10, fill=LWOOD)
    p.rect(430, 392, 8, 30, fill=WOOD)
    p.rect(502, 392, 8, 30, fill=WOOD)
    p.rect(180, 388, 110, 10, fill=LWOOD)
    p.rect(190, 398, 8, 30, fill=WOOD)
    p.rect(272, 398, 8, 30, fill=WOOD)
    p.place(None, "L1HangingLantern", 540, 250, scale=0.5)
    for n in range(9, 22):
        p.place(f"m{n}", f"L1Zoom{n}")


# ================================================================ room 3: the tower door
def draw_buttons_box(p, flap, lid_open):
    p.rect(-130, -60, 260, 130, fill=IRON, stroke=DIRON, sw=5)
    p.rect(-120, -50, 240, 90, fill="#2a2a32")
    if lid_open:
        p.poly([(-130, -60), (130, -60), (112, -100), (-112, -100)], fill=LIRON, stroke=DIRON, sw=4)
    else:
        p.rect(-134, -76, 268, 18, fill=LIRON, stroke=DIRON, sw=3)
    if flap:
        p.rect(-120, -50, 240, 90, fill=PLATE, stroke=DIRON, sw=3)
        p.text(-120, -10, 240, "PUSH", size=20, color=DIRON, align="center", bold=True)


def zs22():
    s = shot(22, "The button box", 10, [1, 2, 3, 10])
    c = Pen(s.closed, 482, 300, 0.3, marks=True)
    draw_buttons_box(c.on(1), True, False)
    draw_buttons_box(c.on(2), False, True)
    c.on(2).place("obj6_0", "L1Item6", 0, -60, scale=2)
    p = s.open_pen(1.4)
    draw_buttons_box(p.on(1), True, False)
    flap = sym("L1Z22Flap")
    Pen(flap).rect(-120, -45, 240, 90, fill="#00000001")
    p.place(None, "L1TapHint", 80, -5, frames=1)
    p.place("clickmc", "L1Z22Flap", 0, -5, frames=1)
    draw_buttons_box(p.on(2), False, False)
    p.place("c1", "L1BlueButton", -50, -5, frames=2, scale=0.9)
    p.place("c2", "L1RedButton", 50, -5, frames=2, scale=0.9)
    draw_buttons_box(p.on((3, 10)), False, False)
    lid = sym("L1Z22Lid")
    Pen(lid).rect(-134, -18, 268, 18, fill=LIRON, stroke=DIRON, sw=3)
    # the lid tips back inside the close-up's frame, clear of the counters
    p.place(None, "L1Z22Lid", 0, -58, frames=(3, 9), keys=[{"frame": 9, "at": (0, -60), "scale": (0.9, 2.2)}])
    draw_buttons_box(p.on(10), False, True)
    p.place("obj6_0", "L1Item6", 0, -5, frames=(4, 10), scale=1.0, alpha=0, keys=[{"frame": 10, "alpha": 1}])
    s.finish()


def draw_stove(p, warm):
    p.rect(-110, 120, 220, 16, fill=DWOOD)
    p.rect(-18, -200, 36, 80, fill=DIRON)
    p.roundrect(-100, -120, 200, 240, 16, fill=IRON, stroke=DIRON, sw=6)
    p.roundrect(-70, -70, 140, 100, 10, fill="#2a1410" if warm else "#141418", stroke=DIRON, sw=4)
    for x in (-50, -25, 0, 25, 50):
        p.line([(x, -66), (x, 26)], stroke=DIRON, sw=4)
    p.ellipse(0, 10, 40, 10, fill="#ff7a2a" if warm else "#5a2a1a")
    p.rect(-90, 60, 180, 10, fill=DIRON)


def zs23():
    s = shot(23, "The stove", 14, [1, 2, 14])
    c = Pen(s.closed, 122, 330, 0.42)
    draw_stove(c.on(1), False)
    glow(c.on(2), 0, -20, 90, colour="#ff7a2a", strength="30")
    draw_stove(c.on(2), True)
    # the fire the close-up lit burns in the room too
    c.on(2).place(None, "L1Flame", -25, 10, scale=1.4)
    c.on(2).place(None, "L1Flame", 20, 12, scale=1.1)
    c.on(2).place("obj14_0", "L1Item14", 60, 140, scale=1.6)
    p = s.open_pen(1.2)
    p = p.sub(0, -10)
    draw_stove(p.on((1, 5)), False)
    draw_stove(p.on((6, 14)), True)
    p.place("hitMc", "L1Hit", 0, -20, frames=1, scale=1.5)
    p.place(None, "L1Item13", -150, -10, frames=(2, 9), scale=1.3,
            keys=[{"frame": 4, "at": (-130, -10), "scale": (0.9, 1.3)}, {"frame": 6, "scale": 1.3},
                  {"frame": 8, "scale": (0.9, 1.3)}, {"frame": 9, "scale": 1.3}])
    p.place(None, "L1Glow", 0, -20, frames=(4, 14), scale=0.4, alpha=0.3, keys=[{"frame": 14, "scale": 2.4,
                                                                                  "alpha": 1}])
    p.place(None, "L1Flame", -25, 10, frames=(7, 14), scale=1.4)
    p.place(None, "L1Flame", 20, 12, frames=(8, 14), scale=1.1)
    p.place(None, "L1Item14", 0, 30, frames=(10, 13), keys=[{"frame": 13, "at": (150, 100)}])
    p.place("obj14_0", "L1Item14", 150, 100, frames=14)
    s.finish()


def draw_wall_cabinet(p, open_):
    p.rect(-100, -110, 200, 220, fill=WOOD, stroke=DWOOD, sw=5)
    p.rect(-88, -98, 176, 196, fill="#1a120c")
    p.rect(-84, 20, 168, 8, fill=MWOOD)
    if not open_:
        p.rect(-88, -98, 176, 196, fill=MWOOD, stroke=DWOOD, sw=3)
        p.rect(-50, -40, 100, 70, fill=PARCH, stroke=DBRASS, sw=3)
        p.rect(-40, -30, 36, 50, fill=DWOOD)
        p.rect(4, -30, 36, 50, fill=DWOOD)


def zs24():
    s = shot(24, "The wall cabinet", 12, [1, 2, 3, 12])
    c = Pen(s.closed, 505, 128, 0.36)
    draw_wall_cabinet(c.on(1), False)
    draw_wall_cabinet(c.on(2), True)
    c.on(2).place("obj15_0", "L1Item15", 0, -10, scale=2)
    p = s.open_pen(1.3)
    draw_wall_cabinet(p.on(1), False)
    plate = sym("L1Z24Plate")
    Pen(plate).rect(-50, -35, 100, 70, fill="#00000001")
    p.place(None, "L1TapHint", 0, -5, frames=1, scale=1.4)
    p.place("clickmc", "L1Z24Plate", 0, -5, frames=1)
    q = Pen(s.puzzle, 345, 205, 1.0, frames=2)
    q.roundrect(-200, -120, 400, 240, 16, fill=MWOOD, stroke=DWOOD, sw=6)
    q.roundrect(-160, -80, 320, 160, 10, fill=PARCH, stroke=DBRASS, sw=3)
    q.text(-160, -74, 320, "two dials", size=15, color=INK, align="center")
    q.place("c1", "L1PipDial", -70, 15, scale=1.3)
    q.place("c2", "L1PipDial", 70, 15, scale=1.3)
    draw_wall_cabinet(p.on((3, 12)), True)
    door = sym("L1Z24Door")
    dp = Pen(door, 88, 0)
    dp.rect(-88, -98, 176, 196, fill=MWOOD, stroke=DWOOD, sw=3)
    dp.rect(-50, -40, 100, 70, fill=PARCH, stroke=DBRASS, sw=3)
    p.place(None, "L1Z24Door", -88, 0, frames=(3, 11), keys=[{"frame": 11, "scale": (0.08, 1)}])
    p.place("obj15_0", "L1Item15", 0, -10, frames=12, scale=1.2)
    s.finish()


def draw_crate(p, wired, open_):
    if open_:
        p.rect(-120, -80, 240, 20, fill="#1a120c")
    p.rect(-120, -60, 240, 140, fill=LWOOD, stroke=DWOOD, sw=5)
    for y in (-20, 20):
        p.line([(-116, y), (116, y)], stroke=MWOOD, sw=3)
    p.line([(-116, -56), (116, 76)], stroke=MWOOD, sw=4)
    if open_:
        p.rect(-110, -70, 220, 30, fill="#d8c070")
        for x in range(-100, 100, 14):
            p.line([(x, -70), (x + 10, -50)], stroke="#b8a050", sw=2)
    else:
        p.rect(-126, -74, 252, 18, fill=LWOOD, stroke=DWOOD, sw=4)
    if wired:
        p.line([(-124, -20), (124, -20)], stroke=LIRON, sw=3)
        p.line([(-40, -76), (-40, 80)], stroke=LIRON, sw=3)
        p.line([(40, -76), (40, 80)], stroke=LIRON, sw=3)
        p.ellipse(0, -20, 10, 7, stroke=SILVER, sw=3)


def zs25():
    s = shot(25, "The crate", 12, [1, 2, 12])
    c = Pen(s.closed, 600, 372, 0.33)
    draw_crate(c.on(1), True, False)
    draw_crate(c.on(2), False, True)
    c.on(2).place("obj20_0", "L1Item20", 0, -70, scale=2, rotate=80)
    p = s.open_pen(1.4)
    draw_crate(p.on((1, 5)), True, False)
    draw_crate(p.on((6, 12)), False, True)
    p.place("hitMc", "L1Hit", 0, -20, frames=1, scale=1.1)
    p.place(None, "L1Item19", -80, -110, frames=(2, 5), keys=[{"frame": 5, "at": (0, -40)}])
    lid = sym("L1Z25Lid")
    Pen(lid).rect(-126, -9, 252, 18, fill=LWOOD, stroke=DWOOD, sw=4)
    p.place(None, "L1Z25Lid", 0, -65, frames=(6, 11), keys=[{"frame": 11, "at": (160, -110), "rotate": 30}])
    p.place("obj20_0", "L1Item20", 0, -70, frames=12, rotate=80)
    s.finish()


def draw_note(p):
    p.rect(-120, -100, 240, 200, fill=PARCH, stroke="#a08a60", sw=3)
    p.ellipse(0, -92, 6, 6, fill=RED)
    p.text(-110, -80, 220, "The lever chest opens", size=16, color=INK, align="center")
    p.text(-110, -60, 220, "only by lantern light:", size=16, color=INK, align="center")
    for i, sy in enumerate(["L1KnobSilver", "L1KnobSilver", "L1KnobGold", "L1KnobGold", "L1KnobGold",
                            "L1KnobGold"]):
        p.place(None, sy, -90 + i * 36, 0, scale=0.5)
    # on two lines, so that the words stay on the card
    p.text(-110, 30, 220, "twice round,", size=15, color="#5a3b22", align="center")
    p.text(-110, 48, 220, "four times square", size=15, color="#5a3b22", align="center")
    p.text(-110, 74, 220, "- the lamplighter", size=15, color="#5a3b22", align="right")


def zs26():
    s = shot(26, "A note on the wall", 1, [1], closed=False)
    c = Pen(s.zoom, 226, 108, 0.24, frames=1, marks=True)
    draw_note(c)
    p = s.open_pen(1.45)
    draw_note(p)
    s.finish()


def draw_pane_cabinet(p, open_):
    p.rect(-120, -120, 240, 240, fill=DIRON, stroke=INK, sw=5)
    if open_:
        p.rect(-105, -105, 210, 210, fill="#141418")
    else:
        p.rect(-105, -105, 210, 210, fill=IRON, stroke=INK, sw=3)
        for i in range(9):
            c, r = i % 3, i // 3
            p.rect(-96 + c * 66, -96 + r * 66, 60, 60, fill="#cfe0e880", stroke=INK, sw=3)


def zs27():
    s = shot(27, "The nine-pane lantern", 12, [1, 2, 3, 12])
    c = Pen(s.closed, 110, 122, 0.34)
    draw_pane_cabinet(c.on(1), False)
    draw_pane_cabinet(c.on(2), True)
    c.on(2).place("obj5_0", "L1Item5", 0, 0, scale=2.6)
    p = s.open_pen(1.2)
    draw_pane_cabinet(p.on(1), False)
    shutter = sym("L1Z27Shutter")
    Pen(shutter).rect(-105, -105, 210, 210, fill="#00000001")
    p.place(None, "L1TapHint", 0, 0, frames=1, scale=1.5)
    p.place("clickmc", "L1Z27Shutter", 0, 0, frames=1)
    q = Pen(s.puzzle, 345, 210, 1.0, frames=2)
    q.rect(-130, -130, 260, 260, fill=DIRON, stroke=INK, sw=6)
    for i in range(9):
        cc, r = i % 3, i // 3
        q.place(f"c{i + 1}", "L1ColourPane", -78 + cc * 78, -78 + r * 78, scale=1.15)
    q.text(140, -20, 150, "tap a pane", size=15, color=PARCH)
    q.text(140, 0, 150, "to change it", size=15, color=PARCH)
    draw_pane_cabinet(p.on((3, 12)), True)
    door = sym("L1Z27Door")
    draw_pane_cabinet(Pen(door, 120, 0), False)
    p.place(None, "L1Z27Door", -120, 0, frames=(3, 11), keys=[{"frame": 11, "scale": (0.08, 1)}])
    p.place("obj5_0", "L1Item5", 0, 0, frames=12, scale=1.8)
    s.finish()


def draw_door(p, keyhole=True):
    p.poly(arc(0, -130, 130, 100, 180, 360) + [(130, 260), (-130, 260)], fill="#2a1a12", stroke=LSTONE, sw=10)
    p.poly(arc(0, -120, 116, 88, 180, 360) + [(116, 250), (-116, 250)], fill=MWOOD, stroke=DWOOD, sw=4)
    for x in (-78, -39, 0, 39, 78):
        p.line([(x, -200), (x, 248)], stroke=WOOD, sw=4)
    for y in (-80, 170):
        p.rect(-116, y, 232, 20, fill=DIRON)
        for x in (-90, -30, 30, 90):
            p.ellipse(x, y + 10, 5, 5, fill=LIRON)
    if keyhole:
        p.rect(60, 40, 40, 70, fill=DIRON, stroke=INK, sw=3)
        p.ellipse(80, 62, 7, 7, fill=INK)
        p.rect(77, 64, 6, 20, fill=INK)


def door_syms():
    d = sym("L1DoorLeaf", note="The door itself, hinged at its left edge (x 0).")
    draw_door_leaf = Pen(d, 116, 0)
    draw_door_leaf.poly(arc(0, -120, 116, 88, 180, 360) + [(116, 250), (-116, 250)], fill=MWOOD, stroke=DWOOD,
                        sw=4)
    for x in (-78, -39, 0, 39, 78):
        draw_door_leaf.line([(x, -200), (x, 248)], stroke=WOOD, sw=4)
    for y in (-80, 170):
        draw_door_leaf.rect(-116, y, 232, 20, fill=DIRON)
    draw_door_leaf.rect(60, 40, 40, 70, fill=DIRON, stroke=INK, sw=3)
    draw_door_leaf.ellipse(80, 62, 7, 7, fill=INK)

    s = sym("L1Door", frames=22, note="`door`: shut, swinging open (a2 to a3), open (a4).")
    s.label(1, "a1")
    s.label(2, "a2")
    s.label(20, "a3")
    s.label(22, "a4")
    p = Pen(s)
    p.poly(arc(0, -130, 130, 100, 180, 360) + [(130, 260), (-130, 260)], fill="#2a1a12", stroke=LSTONE, sw=10)
    p.on((2, 22)).poly(arc(0, -120, 116, 88, 180, 360) + [(116, 250), (-116, 250)], fill="#fff3c0")
    p.place(None, "L1Glow", 0, 60, frames=(2, 22), scale=0.5, alpha=0, keys=[{"frame": 20, "scale": 4, "alpha": 1}])
    # low in the doorway, under the great lantern that comes down in front of the door
    p.on((2, 22)).text(-100, 164, 200, "outside!", size=30, color="#8a6a2a", align="center", bold=True)
    p.place(None, "L1DoorLeaf", -116, 0, frames=(1, 22), keys=[{"frame": 2, "scale": 1},
                                                               {"frame": 20, "scale": (0.12, 1)}])


def zs28():
    s = shot(28, "The tower door", 12, [1, 2, 12])
    door_syms()
    c = Pen(s.closed, 345, 148, 0.5)
    draw_door(c.on(1))
    c.on(2).place("door", "L1Door")
    p = s.open_pen(1.0)
    lock = sym("L1Z28Lock")
    lp = Pen(lock)
    lp.rect(-130, -150, 260, 300, fill=MWOOD)
    lp.rect(-90, -110, 180, 220, fill=DIRON, stroke=INK, sw=6)
    for x, y in ((-75, -95), (75, -95), (-75, 95), (75, 95)):
        lp.ellipse(x, y, 8, 8, fill=LIRON)
    lp.ellipse(0, -20, 24, 24, fill=INK)
    lp.rect(-10, -10, 20, 60, fill=INK)
    p.place(None, lock.name, 0, 0)
    bolt = sym("L1Z28Bolt")
    Pen(bolt).rect(0, -16, 120, 32, fill=LIRON, stroke=INK, sw=3)
    p.place(None, bolt.name, 90, 0, frames=(1, 12), keys=[{"frame": 6, "at": (90, 0)}, {"frame": 12,
                                                                                       "at": (200, 0)}])
    p.place("hitMc", "L1Hit", 0, 0, frames=1, scale=1.4)
    p.place(None, "L1Item21", -120, -10, frames=(2, 12), scale=1.6,
            keys=[{"frame": 6, "at": (-30, -10)}, {"frame": 12, "rotate": 90}])
    s.finish()


def draw_clock(p, cog, open_):
    p.rect(-80, -160, 160, 320, fill=WOOD, stroke=DWOOD, sw=5)
    p.ellipse(0, -90, 60, 60, fill=PARCH, stroke=DBRASS, sw=5)
    for i in range(12):
        a = math.pi * i / 6
        p.line([(50 * math.cos(a), -90 + 50 * math.sin(a)), (56 * math.cos(a), -90 + 56 * math.sin(a))],
               stroke=INK, sw=3)
    p.line([(0, -90), (0, -130)], stroke=INK, sw=4)
    p.line([(0, -90), (28, -90)], stroke=INK, sw=4)
    p.rect(-60, -20, 120, 100, fill="#1a120c", stroke=DBRASS, sw=3)
    p.rect(-60, 90, 120, 60, fill="#1a120c" if open_ else MWOOD, stroke=DWOOD, sw=3)
    if not open_:
        p.ellipse(0, 120, 6, 6, fill=BRASS)


def zs29():
    s = shot(29, "The tower clock", 14, [1, 2, 14])
    big = sym("L1Gear")
    Pen(big).poly(gear(34, 26, 12), fill=DBRASS, stroke=INK, sw=2)
    Pen(big).ellipse(0, 0, 8, 8, fill=INK)
    c = Pen(s.closed, 612, 128, 0.36)
    for f in (1, 2):
        draw_clock(c.on(f), f == 2, f == 2)
        c.on(f).place(None, big.name, -25, 25)
    c.on(2).place(None, "L1Item16", 28, 40)
    c.on(2).place("obj17_0", "L1Item17", 0, 120, scale=1.6)
    p = s.open_pen(0.98).sub(0, 12)
    draw_clock(p.on((1, 11)), False, False)
    draw_clock(p.on((12, 14)), False, True)
    p.place(None, big.name, -25, 25, keys=[{"frame": 6, "rotate": 0}, {"frame": 14, "rotate": -120}])
    p.on(1).ellipse(28, 40, 5, 5, fill=LIRON)
    # beside the clock case, clear of the drop ring and the cog that comes to it
    p.on(1).text(92, 30, 220, "a cog is missing", size=16, color=PARCH)
    p.place("hitMc", "L1Hit", 28, 40, frames=1)
    p.place(None, "L1Item16", 160, 40, frames=(2, 5), keys=[{"frame": 5, "at": (28, 40)}])
    p.place(None, "L1Item16", 28, 40, frames=(6, 14), keys=[{"frame": 14, "rotate": 150}])
    pend = sym("L1Pendulum")
    Pen(pend).line([(0, 0), (0, 60)], stroke=DBRASS, sw=3)
    Pen(pend).ellipse(0, 66, 10, 10, fill=BRASS)
    p.place(None, pend.name, 0, 80, frames=(6, 11), rotate=-15, keys=[{"frame": 8, "rotate": 15},
                                                                       {"frame": 11, "rotate": -15}])
    hatch = sym("L1Z29Hatch")
    Pen(hatch).rect(-60, 0, 120, 60, fill=MWOOD, stroke=DWOOD, sw=3)
    p.place(None, hatch.name, 0, 90, frames=(9, 13), keys=[{"frame": 13, "scale": (1, 0.1), "at": (0, 150)}])
    p.place("obj17_0", "L1Item17", 0, 120, frames=14, scale=1.06)
    s.finish()


def room3():
    r = sym("L1Room3", note="Room view 3: the tower door, with zoom shots 22 to 29.")
    p = Pen(r)
    stone_wall(p, 355)
    p.rect(0, 340, 690, 18, fill="#3a3038")
    floor_boards(p, 358, "#2e2428")
    glow(p, 345, 200, 300, strength="10")
    # a table for the button box
    p.rect(430, 322, 110, 10, fill=LWOOD)
    p.rect(440, 332, 8, 40, fill=WOOD)
    p.rect(522, 332, 8, 40, fill=WOOD)
    p.place(None, "L1HangingLantern", 225, 250, scale=0.45)
    p.place(None, "L1HangingLantern", 465, 250, scale=0.45)
    for n in range(22, 30):
        p.place(f"m{n}", f"L1Zoom{n}")


# ================================================================ the level clip
def letter_closeup():
    s = sym("L1LetterCloseUp", frames=14, note="in_1: the letter close up; charcoal rubbed on it shows the call.")
    s.label(1, "a1")
    s.label(2, "a2")
    s.label(14, "a3")
    p = Pen(s)
    p.rect(-200, -150, 400, 300, fill=PARCH, stroke="#a08a60", sw=4)
    p.text(-180, -130, 360, "Dear lamplighter,", size=18, color=INK)
    p.text(-180, -100, 360, "the signal box still knows the old call.", size=15, color=INK)
    p.text(-180, -78, 360, "I pressed it into this page for you.", size=15, color=INK)
    p.rect(-170, -40, 340, 110, fill="#ddd0a8", stroke="#c8b890", sw=2)
    for i in range(5):
        p.rect(-150 + i * 64, -20, 44, 70, stroke="#d0c4a0", sw=2)
    # asked for until the page is rubbed
    p.on(1).text(-180, 98, 360, "(rub something dark over it)", size=15, color="#5a4a32", align="center")
    call = sym("L1LetterCall", note="The call under the charcoal: bell, lamp, bell, bell, lamp.")
    cp = Pen(call)
    cp.rect(-170, -55, 340, 110, fill="#3a3a3a")
    for i, g in enumerate(["L1BellGlyph", "L1LampGlyph", "L1BellGlyph", "L1BellGlyph", "L1LampGlyph"]):
        cp.place(None, g, -128 + i * 64, 0, scale=1.6)
    rub = [{"frame": 2, "scale": (0.02, 1)}, {"frame": 14, "scale": (1, 1)}]
    holder = sym("L1LetterCallHolder")
    Pen(holder).place(None, call.name, 170, 0)
    p.place(None, holder.name, -170, 15, frames=(2, 14), keys=rub)
    p.place(None, "L1Item14", -150, 15, frames=(2, 13), scale=1.5,
            keys=[{"frame": 5, "at": (-40, -10)}, {"frame": 9, "at": (60, 40)}, {"frame": 13, "at": (150, 10)}])
    p.place("hitMc", "L1HitWide", 0, 15, frames=1, scale=(2.6, 1.1))
    return s


def panel():
    SYMS.append(artlib.inventory_container(
        "L1Cont", len(ITEMS), lambda k: f"L1Md{k}",
        note="CONT_MC: the slots nn0..nn20 (five a page, pages 399 high) and every icon at home."))
    SYMS.append(artlib.inventory_panel("L1Panel", "L1Cont", note="PAN_MC: the inventory panel.", origin=(0, 0)))


def inspect_window():
    letter_closeup()
    SYMS.append(artlib.inspect_window("L1InWin", ["L1LetterCloseUp"], at=(345, 230),
                                      note="IN_WIN_PAN: frame 1 the letter (item 12); frame 2 empty."))


def pages():
    s = sym("L1IntroPage")
    p = Pen(s)
    p.rect(0, 0, 800, 480, fill=NIGHT)
    p.ellipse(400, 520, 520, 260, fill="#2c2150")
    glow(p, 400, 150, 200, strength="20")
    # the lanterns hang outside the title, so their cords cross no words
    p.place(None, "L1HangingLantern", 70, 200, scale=1.1)
    p.place(None, "L1HangingLantern", 730, 200, scale=1.1)
    p.text(150, 60, 500, "Room 1", size=24, color=PARCH, align="center")
    p.text(150, 92, 500, "The Lamplighter's Workshop", size=36, color=AMBER, align="center", bold=True)
    p.text(150, 145, 500, "Light the lamps, find the key, open the tower door.", size=16, color=PARCH,
           align="center")
    s = sym("L1FinalPage")
    p = Pen(s)
    p.rect(0, 0, 800, 480, fill=NIGHT)
    glow(p, 400, 220, 260, strength="22")
    p.place(None, "L1HangingLantern", 90, 180, scale=1.0)
    p.place(None, "L1HangingLantern", 710, 180, scale=1.0)
    p.text(150, 70, 500, "The tower door is open!", size=34, color=AMBER, align="center", bold=True)
    p.text(150, 125, 500, "Your score", size=18, color=PARCH, align="center")


def level_clip():
    SYMS.append(artlib.level_clip(
        1, "MainGameMc1: the intro page, the three room views, the complete page.",
        intro=("L1IntroPage", {"Play_level": (400, 250), "LOADBTN": (400, 320), "rateBtn": (400, 400)}),
        rooms={"IN_WIN_PAN": "L1InWin", "PAN_MC": "L1Panel", "CloseBtn": (548, 82), "Scoretxt": (254, 13),
               "TimeTxt": (369, 13), "watch_vid": (494, 23), "called": (1000, 800)},
        final=("L1FinalPage", {"total_txt": (250, 160), "again_btn": (290, 320), "NextLevel": (510, 320),
                               "rateBtn": (400, 410)}),
        origin=(0, 0)))


def main():
    shared()
    colour_marks()
    items()
    controls()
    s = sym("L1OilDrop")
    s.shape("ellipse", [0, 0, 3, 4], fill="#d8a030")
    for f in (zs1, zs2, zs3, zs4, zs5, zs6, zs7, zs8):
        f()
    room1()
    zs9()
    zs10()
    zs11()
    zs_stand(12)
    zs13()
    zs_stand(14)
    zs15()
    zs_stand(16)
    zs17()
    zs18()
    zs19()
    zs20()
    zs21()
    room2()
    for f in (zs22, zs23, zs24, zs25, zs26, zs27, zs28, zs29):
        f()
    room3()
    artlib.add_remarks("L1", REMARKS, lambda r: next(x for x in SYMS if x.name == f"L1Room{r}"), SYMS.append)
    panel()
    inspect_window()
    pages()
    level_clip()
    head = ("# Room 1 of Lanternhall: the Lamplighter's Workshop.\n"
            "# Written by tools/artgen/level1.py; change that and run it again rather than editing here.\n"
            "# Shared controls (arrows, panel pieces, dialogs, page buttons) come from level_ui.art.\n")
    out, _ = write_level(1, SYMS, head)
    print(f"wrote {out}: {len(SYMS)} symbols")


if __name__ == "__main__":
    main()
