"""The art library of the level generators (assets/README.md describes the art format).

A Sym collects the lines of one symbol; a Pen draws into a symbol with an offset and a
scale, so that one drawing serves both a small closed view in the room and its close-up.
The level clip's skeleton (level_clip, the inventory, the flying item, the inspect window)
is the same in every level and written here once. write_level() gives every generator the
same command line (-o FILE) and the same file layout.
"""
import argparse
import math
import os


def num(v):
    """A number as the art format writes it: at most two decimals, no trailing zeros."""
    if isinstance(v, str):
        return v
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def span(frames):
    if frames is None:
        return None
    if isinstance(frames, int):
        return str(frames)
    if isinstance(frames, tuple):
        a, b = frames
        return f"{a}-{b}" if a != b else str(a)
    return frames


class Sym:
    def __init__(self, name, frames=1, autoplay=False, mask=None, note=None):
        self.name = name
        self.frames = frames
        self.autoplay = autoplay
        self.mask = mask
        self.note = note
        self.lines = []
        self.label_at = {}

    def label(self, frame, name):
        assert 1 <= frame <= self.frames, (self.name, frame)
        assert frame not in self.label_at, (self.name, frame)
        self.label_at[frame] = name
        self.lines.append(f"label {frame} {name}")

    @staticmethod
    def _style(fill=None, stroke=None, sw=None, alpha=None, frames=None):
        out = []
        if frames is not None:
            out.append(f"frames {span(frames)}")
        if fill:
            out.append(f"fill {fill}")
        if stroke:
            out.append(f"stroke {stroke}" + (f" {num(sw)}" if sw is not None else ""))
        if alpha is not None:
            out.append(f"alpha {num(alpha)}")
        return (" " + " ".join(out)) if out else ""

    def shape(self, kind, nums, **st):
        self.lines.append(kind + " " + " ".join(num(v) for v in nums) + self._style(**st))

    def text(self, x, y, w, s, size=None, color=None, align=None, bold=False, frames=None):
        q = s.replace("\\", "\\\\").replace('"', '\\"')
        line = f'text {num(x)} {num(y)} {num(w)} "{q}"'
        if size is not None:
            line += f" size {num(size)}"
        if color:
            line += f" color {color}"
        if align:
            line += f" align {align}"
        if bold:
            line += " bold"
        if frames is not None:
            line += f" frames {span(frames)}"
        self.lines.append(line)

    @staticmethod
    def _transform(at=None, scale=None, rotate=None, alpha=None):
        out = ""
        if at is not None:
            out += f" at {num(at[0])} {num(at[1])}"
        if scale is not None:
            if isinstance(scale, tuple):
                out += f" scale {num(scale[0])} {num(scale[1])}"
            else:
                out += f" scale {num(scale)}"
        if rotate is not None:
            out += f" rotate {num(rotate)}"
        if alpha is not None:
            out += f" alpha {num(alpha)}"
        return out

    def place(self, inst, sym, frames=None, at=None, scale=None, rotate=None, alpha=None, keys=(), hidden=False):
        """keys: {"frame": f, "at": .., "scale": .., "rotate": .., "alpha": ..} (or (f, {...}))
        after the span's first frame. hidden: the instance starts invisible until the game shows it."""
        line = f"place {inst or '-'} {sym}"
        if frames is not None:
            line += f" frames {span(frames)}"
        line += self._transform(at, scale, rotate, alpha)
        if hidden:
            line += " hidden"
        self.lines.append(line)
        for k in map(_key, keys):
            f = k["frame"]
            self.lines.append(f"  key {f}" + self._transform(k.get("at"), k.get("scale"), k.get("rotate"),
                                                             k.get("alpha")))

    def render(self):
        head = f"symbol {self.name}"
        if self.frames != 1:
            head += f" frames {self.frames}"
        if self.autoplay:
            head += " autoplay"
        if self.mask:
            head += " mask " + " ".join(num(v) for v in self.mask)
        out = []
        if self.note:
            out += ["# " + line for line in self.note.split("\n")]
        out.append(head)
        out += ["  " + line for line in self.lines]
        return "\n".join(out)


def _key(k):
    """A key given as (frame, {...}) or as {"frame": frame, ...}, as the latter."""
    return dict(k[1], frame=k[0]) if isinstance(k, tuple) else k


# A part drawn with words may have a twin drawn with marks instead (see Pen.marks), placed by
# a marks pen in the part's stead: by the part's name, the twin's name, or a function that
# draws the twin when it is first placed and returns its name.
MARK_TWINS = {}


def mark_twin(name):
    twin = MARK_TWINS.get(name, name)
    if callable(twin):
        twin = MARK_TWINS[name] = twin()
    return twin


class Pen:
    """Draws into a symbol at an offset (cx, cy) and a scale k, on the given frames."""

    def __init__(self, sym, cx=0.0, cy=0.0, k=1.0, frames=None, marks=False):
        self.s, self.cx, self.cy, self.k, self.frames = sym, cx, cy, k, frames
        # A pen for a thing seen small in a room view writes its words as plain marks (lines
        # that look like writing): too small to read there, they are read in its close-up.
        self.marks = marks

    def on(self, frames):
        return Pen(self.s, self.cx, self.cy, self.k, frames, self.marks)

    def marked(self):
        """This pen, writing its words as marks."""
        return Pen(self.s, self.cx, self.cy, self.k, self.frames, True)

    def sub(self, x, y, k=1.0):
        """A pen for a part drawn around (x, y) of this one, at k times its scale."""
        px, py = self.p(x, y)
        return Pen(self.s, px, py, self.k * k, self.frames, self.marks)

    at = sub

    def p(self, x, y):
        return (self.cx + x * self.k, self.cy + y * self.k)

    def _st(self, st):
        st = dict(st)
        if "sw" in st and st["sw"] is not None:
            st["sw"] = max(0.6, st["sw"] * self.k)
        if "frames" not in st:
            st["frames"] = self.frames
        return st

    def rect(self, x, y, w, h, **st):
        px, py = self.p(x, y)
        self.s.shape("rect", [px, py, w * self.k, h * self.k], **self._st(st))

    def roundrect(self, x, y, w, h, r, **st):
        px, py = self.p(x, y)
        r = min(r, w / 2, h / 2)
        self.s.shape("roundrect", [px, py, w * self.k, h * self.k, r * self.k], **self._st(st))

    def ellipse(self, x, y, rx, ry, **st):
        px, py = self.p(x, y)
        self.s.shape("ellipse", [px, py, rx * self.k, ry * self.k], **self._st(st))

    def circle(self, x, y, r, **st):
        self.ellipse(x, y, r, r, **st)

    def poly(self, pts, **st):
        flat = []
        for x, y in pts:
            flat += list(self.p(x, y))
        self.s.shape("poly", flat, **self._st(st))

    def line(self, pts, **st):
        flat = []
        for x, y in pts:
            flat += list(self.p(x, y))
        self.s.shape("line", flat, **self._st(st))

    def text(self, x, y, w, s, size=16, **kw):
        px, py = self.p(x, y)
        if "frames" not in kw:
            kw["frames"] = self.frames
        if self.marks:
            self.writing(x, y, w, s, size, kw.get("color") or "#000000", kw.get("align"), kw.get("bold"), kw["frames"])
            return
        self.s.text(px, py, w * self.k, s, size=size * self.k, **kw)

    def writing(self, x, y, w, s, size, color, align, bold, frames):
        """The line of text s as marks: one stroke per word, as long as the word and as thick
        as its small letters, on the line's middle."""
        em = 0.56 * size
        words = s.split()
        width = min(w, em * len(" ".join(words)))
        x0 = x + (w - width) / 2 if align == "center" else x + w - width if align == "right" else x
        fit = width / max(1e-9, em * len(" ".join(words)))
        mid = y + 0.62 * size
        sw = max(0.8, (0.42 if bold else 0.32) * size * self.k)
        for word in words:
            length = em * len(word) * fit
            (ax, ay), (bx, by) = self.p(x0 + 0.08 * em, mid), self.p(x0 + max(length - 0.08 * em, 0.2 * em), mid)
            self.s.shape("line", [ax, ay, bx, by], stroke=color, sw=sw, frames=frames)
            x0 += length + em * fit

    def place(self, inst, sym, x=0, y=0, scale=1.0, frames=None, rotate=None, alpha=None, keys=()):
        if self.marks:
            sym = mark_twin(sym)
        frames = frames if frames is not None else self.frames
        first = frames if isinstance(frames, int) else frames[0] if isinstance(frames, tuple) else 1
        keys = [_key(k) for k in keys]
        if keys and keys[0]["frame"] == first:
            # a key on the span's first frame is the placement itself
            k0 = keys.pop(0)
            x, y = k0.get("at", (x, y))
            scale = k0.get("scale", scale)
            rotate = k0.get("rotate", rotate)
            alpha = k0.get("alpha", alpha)
        sc = (scale[0] * self.k, scale[1] * self.k) if isinstance(scale, tuple) else scale * self.k
        mk = []
        for k in keys:
            m = {"frame": k["frame"]}
            if "at" in k:
                m["at"] = self.p(*k["at"])
            if "scale" in k:
                s = k["scale"]
                m["scale"] = (s[0] * self.k, s[1] * self.k) if isinstance(s, tuple) else s * self.k
            for name in ("rotate", "alpha"):
                if name in k:
                    m[name] = k[name]
            mk.append(m)
        self.s.place(inst, sym, frames=frames, at=self.p(x, y),
                     scale=None if sc == 1 else sc, rotate=rotate, alpha=alpha, keys=mk)


def gear(r_out, r_in, teeth, phase=0.0, cx=0.0, cy=0.0):
    """A cog's outline round (cx, cy): teeth of r_out between gaps of r_in."""
    pts = []
    for i in range(teeth * 4):
        a = phase + 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(r_out, r_in, points=5, phase=-math.pi / 2, cx=0.0, cy=0.0):
    """A star's outline round (cx, cy), its first point straight up."""
    pts = []
    for i in range(points * 2):
        a = phase + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc(cx, cy, rx, ry, a0, a1, steps=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


FINGER = 60  # the side of a finger's target in stage pixels: 44 CSS pixels on a phone, where the stage is 0.73 of its size


def finger_pad(x, y, w, h, side=FINGER):
    """A box around the drawn box (x, y, w, h), grown about its centre to at least side by
    side: drawn in a nearly clear fill under a small hotspot or control, it makes the whole
    box take the tap while the picture stays as drawn."""
    W, H = max(w, side), max(h, side)
    return (x + w / 2 - W / 2, y + h / 2 - H / 2, W, H)


PAD_FILL = "#00000001"


# A line of DejaVu Sans is about 0.58 of its size wide per character on average.
CHAR_WIDTH = 0.58


def fit_size(text, width, size=10, least=8):
    """The largest size up to `size` at which `text` fits `width` on one line (at least `least`)."""
    return max(least, min(size, math.floor(width / (CHAR_WIDTH * max(1, len(text))) * 2) / 2))


SMALLEST_TEXT = 15  # the least type size of a word a player reads: 11 CSS pixels on a phone


def wrap_lines(text, width, size=SMALLEST_TEXT):
    """`text` broken at spaces into lines that fit `width` at `size` (a word longer than the
    width stands on a line of its own)."""
    lines, line = [], ""
    for word in text.split():
        trial = f"{line} {word}" if line else word
        if line and CHAR_WIDTH * size * len(trial) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def slot_entry(s, icon, name, text):
    """An inventory entry md{k} in symbol s: the item's icon over its name, written at the
    least readable size across the slot, on two lines where one is too narrow (the icon drawn
    smaller to make room). text(x, y, w, line, size) writes one line of the name."""
    lines = wrap_lines(name, 104)
    s.shape("rect", [-52, -35, 104, 70], fill=PAD_FILL)  # the whole slot takes the press
    if len(lines) == 1:
        s.place(None, icon, at=(0, -10), scale=0.6)
        tops = [14]
    else:
        s.place(None, icon, at=(0, -21), scale=0.42)
        tops = [-3, 14]
    for y, line in zip(tops, lines[:2]):
        text(-52, y, 104, line, SMALLEST_TEXT)


def remark(name, box, caption, room_w=690, top=64, bottom=470):
    """A thing drawn in a room view that opens nothing, answering a tap with a caption: the
    symbols of `say{i}` (name) and of its caption (name + "Line"). box is the thing's drawn box
    in the room view's (stage) pixels; its pad is grown to a finger's size about it. Frame 2
    shows the caption, on a dark band above the thing (below it where there is no room above),
    kept on the room view."""
    x, y, w, h = finger_pad(*box)
    lines = wrap_lines(caption, 360)
    bw = max(CHAR_WIDTH * SMALLEST_TEXT * len(line) for line in lines) + 20
    bh = SMALLEST_TEXT * 1.25 * len(lines) + 10
    bx = min(max(x + w / 2 - bw / 2, 6), room_w - 6 - bw)
    by = y - bh - 4 if y - bh - 4 >= top else min(y + h + 4, bottom - bh)
    say = Sym(name, frames=2, note=f"A remark: {caption}")
    say.shape("rect", [x, y, w, h], fill=PAD_FILL)
    say.place("line", name + "Line", frames=2)
    line = Sym(name + "Line")
    line.shape("roundrect", [bx, by, bw, bh, 8], fill="#0b1326e8", stroke="#c9a24a", sw=1)
    for i, text in enumerate(lines):
        line.text(bx, by + 5 + i * SMALLEST_TEXT * 1.25, bw, text, size=SMALLEST_TEXT, color="#e8d8b0",
                  align="center")
    return say, line


def add_remarks(prefix, rooms, room_symbol, add_symbol):
    """Each room view's remarks, `say1` `say2` ..., placed last in its symbol (over what it
    draws, clear of its hotspots): rooms {room: [(box, caption), ...]}; room_symbol(r) finds the
    room view's symbol, add_symbol(sym) adds a symbol to the level's file."""
    for r, entries in sorted(rooms.items()):
        room = room_symbol(r)
        for i, (box, caption) in enumerate(entries, 1):
            say, line = remark(f"{prefix}Room{r}Say{i}", box, caption)
            add_symbol(say)
            add_symbol(line)
            room.place(f"say{i}", say.name)


# ---------------------------------------------------------------- the level clip's skeleton
# What every level's art holds in the same shape (docs/level-art.md): the level clip with the
# shared controls, the inventory panel and its container, the flying item and the inspect
# window. Each function returns its symbol; the generator adds it where its file wants it.
# `origin`: how a placement at the stage's corner is written, (0, 0) to write it out (level 1
# does) or None to leave it implied.


def slot_y(i):
    """The y of inventory slot i in the container: five slots a page, pages 399 high, each
    slot 72 high between the panel's arrows (60 high each, a finger's target)."""
    return 96 + (i % 5) * 72 + (i // 5) * 399


def inventory_container(name, count, icon, note=None):
    """CONT_MC: the slot markers nn0.. nn{count-1}, then every item's panel icon md{k} at its
    home out of view. icon(k) names item k's panel icon symbol."""
    s = Sym(name, note=note)
    for i in range(count):
        s.place(f"nn{i}", "UISlot", at=(55, slot_y(i)))
    for k in range(1, count + 1):
        s.place(f"md{k}", icon(k), at=(300, 95 + k * 10))
    return s


def inventory_panel(name, container, note=None, origin=None):
    """PAN_MC: the panel's back, the container (scrolled by the game from y 0 up), and the two
    arrows last, so that they cover the container outside its window (y 60 to 420)."""
    s = Sym(name, mask=(0, 0, 110, 480), note=note)
    s.place(None, "UIPanelBack")
    s.place("CONT_MC", container, at=origin)
    s.place("Up_Arr", "UIPanelUp", at=origin)
    s.place("Down_Arr", "UIPanelDown", at=(0, 420))
    return s


def flying_item(name, count, icon, note=None):
    """`called`: frame k shows item k's icon, icon(k)."""
    s = Sym(name, frames=count, note=note)
    for k in range(1, count + 1):
        s.place(None, icon(k), frames=k)
    return s


def inspect_window(name, closeups, at=None, note=None, scale=None):
    """IN_WIN_PAN: frame w ("a{w}") holds the close-up in_{w}, closeups[w - 1], at `at` (and
    `scale`, where its words need it to be read); the last frame, "empty", shows nothing."""
    s = Sym(name, frames=len(closeups) + 1, note=note)
    for w in range(1, len(closeups) + 1):
        s.label(w, f"a{w}")
    s.label(len(closeups) + 1, "empty")
    for w, closeup in enumerate(closeups, 1):
        s.place(f"in_{w}", closeup, frames=w, at=at, scale=scale)
    return s


def level_clip(n, note, intro, rooms, final, origin=None, popup_frames=(1, 5)):
    """The level clip `Level{n}`: frame 1 the intro page, 2 to 4 the room views Clip1..Clip3
    (L{n}Room1..3) under the shared controls, 5 the complete page.

    intro: (the page's picture, {"Play_level": at, "LOADBTN": at, "rateBtn": at})
    rooms: {"IN_WIN_PAN": symbol, "PAN_MC": symbol, "CloseBtn": at, "Scoretxt": at,
            "TimeTxt": at, "watch_vid": at, "called": at (parked off the stage)}
    final: (the page's picture, {"total_txt": at, "again_btn": at, "NextLevel": at, "rateBtn": at})
    The controls every level puts in the same place are placed here."""
    s = Sym(f"Level{n}", frames=5, note=note)
    for f, name in ((1, "PLAYPAGE"), (2, "a1"), (3, "a2"), (4, "a3"), (5, "FinalPage")):
        s.label(f, name)
    page, at = intro
    s.place(None, page, frames=1)
    s.place("Play_level", "UINewGameButton", frames=1, at=at["Play_level"])
    s.place("LOADBTN", "UILoadButton", frames=1, at=at["LOADBTN"])
    s.place("rateBtn", "UIRateButton", frames=1, at=at["rateBtn"])
    for r in (1, 2, 3):
        s.place(f"Clip{r}", f"L{n}Room{r}", frames=r + 1)
    play = (2, 4)
    s.place("IN_WIN_PAN", rooms["IN_WIN_PAN"], frames=play)
    s.place("CloseBtn", "UICloseButton", frames=play, at=rooms["CloseBtn"])
    s.place("PAN_MC", rooms["PAN_MC"], frames=play, at=(690, 0))
    s.place(None, "UICounters", frames=play, at=(194, 8))  # a finger's place kept free beside hint
    s.place("Scoretxt", "UIScoreText", frames=play, at=rooms["Scoretxt"])
    s.place("TimeTxt", "UITimeText", frames=play, at=rooms["TimeTxt"])
    s.place("watch_vid", "UIWatchVid", frames=play, at=rooms["watch_vid"])
    s.place("HOME_BTN", "UIHomeButton", frames=play, at=(30, 30))
    s.place("HINT_BTN", "UIHintButton", frames=play, at=(94, 30))
    s.place("JOURNAL_BTN", "UIJournalButton", frames=play, at=(158, 30))  # the top bar's third place
    s.place("RightBtn", "UIArrowRight", frames=play, at=(650, 240))
    s.place("LeftBtn", "UIArrowLeft", frames=play, at=(40, 240))
    s.place("UpBtn", "UIArrowUp", frames=play, at=(345, 40))
    s.place("DownBtn", "UIArrowDown", frames=play, at=(345, 436))
    s.place("called", f"L{n}Called", frames=play, at=rooms["called"])
    s.place("JOURNAL_MC", "UIJournal", frames=play, at=origin, hidden=True)
    s.place("HomeMc", "UIHomeDialog", frames=play, at=origin)
    page, at = final
    s.place(None, page, frames=5)
    s.place("total_txt", "UITotalText", frames=5, at=at["total_txt"])
    s.place("again_btn", "UIAgainButton", frames=5, at=at["again_btn"])
    s.place("NextLevel", "UINextLevelButton", frames=5, at=at["NextLevel"])
    s.place("rateBtn", "UIRateButton", frames=5, at=at["rateBtn"])
    s.place("popUp", "UINoNetPopup", frames=popup_frames, at=origin)
    return s


def write_level(n, symbols, header, description=None, argv=None):
    """The generators' one command line: writes level n's art (header, then each symbol's
    block, a blank line between) to assets/art/levelN.art, or to the file given by -o."""
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "assets", "art", f"level{n}.art"))
    parser = argparse.ArgumentParser(description=description or f"Writes level {n}'s art file.")
    parser.add_argument("-o", "--output", default=default, help="where to write (default: %(default)s)")
    args = parser.parse_args(argv)
    blocks = [s if isinstance(s, str) else s.render() for s in symbols]
    text = header.rstrip("\n") + "\n\n" + "\n\n".join(blocks) + "\n"
    with open(args.output, "w") as f:
        f.write(text)
    return args.output, text


# ---------------------------------------------------------------- colour marks
# Where a colour tells an answer, the clue and the puzzle also carry the colour's mark: one
# shape per colour, the same in every level, so that a player who cannot tell the colours
# apart (or sees none) matches the shapes instead. Clear glass has no mark.
COLOUR_MARKS = {"red": "triangle", "blue": "square", "yellow": "diamond", "green": "cross",
                "pink": "heart", "white": "disc"}


def mark_outline(shape):
    """The outline of a mark drawn as a polygon (all but the disc), about 20 across, centred on (0, 0)."""
    if shape == "triangle":
        return [(0, -10.5), (10.5, 8), (-10.5, 8)]
    if shape == "square":
        return [(-8, -8), (8, -8), (8, 8), (-8, 8)]
    if shape == "diamond":
        return [(0, -11), (9, 0), (0, 11), (-9, 0)]
    if shape == "cross":
        a, b = 3.4, 10
        return [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a), (a, b), (-a, b), (-a, a), (-b, a), (-b, -a),
                (-a, -a)]
    if shape == "heart":
        pts = []
        for i in range(24):
            t = 2 * math.pi * i / 24
            pts.append((0.62 * 16 * math.sin(t) ** 3,
                        -0.62 * (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) - 1))
        return pts
    raise ValueError(f"no mark {shape!r}")


def colour_mark(name, colour, ink="#2a1d12", rim="#fff6dc", note=None):
    """The symbol `name`: the mark of `colour` (a key of COLOUR_MARKS), a dark shape with a
    light rim so that it reads on light and dark glass alike, centred on (0, 0)."""
    s = Sym(name, note=note)
    if COLOUR_MARKS[colour] == "disc":
        s.shape("ellipse", [0, 0, 8.5, 8.5], fill=ink, stroke=rim, sw=2.5)
    else:
        flat = [v for pt in mark_outline(COLOUR_MARKS[colour]) for v in pt]
        s.shape("poly", flat, fill=ink, stroke=rim, sw=2.5)
    return s
