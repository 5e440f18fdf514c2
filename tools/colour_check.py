#!/usr/bin/env python3
"""Pictures of every clue and puzzle whose answer is told by colour, as players with the two
common red-green colour deficiencies and players who see no colour would see them.

Each moment below is a point of a level's walkthrough (tests/levels/walkthroughs/levelN.txt):
the walkthrough is played in the headless game up to that line (with a few steps of its own
after it, where a moment needs them), the stage is saved with --screenshot, and the picture is
turned into three simulations: deuteranopia and protanopia (the matrices of Machado, Oliveira
and Fernandes 2009 at full severity, applied to linear RGB) and greyscale (the luminance of
linear RGB). The four go side by side, two by two, into docs/pictures/colour/NAME.png.

    tools/colour_check.py [--build BUILD] [NAME ...]      (default: every moment)
    tools/colour_check.py --list                          (the moments' names)
    tools/colour_check.py --simulate IN.png OUT.png       (one picture's two-by-two sheet)

Standard library only for the simulation; needs a build with SDL (for --screenshot) and
ImageMagick's montage for the sheets.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "docs", "pictures", "colour")
SETTLE_MS = 800  # an opening or solving animation comes to rest before the picture

# ---------------------------------------------------------------- the simulations
# Machado, Oliveira and Fernandes (2009), "A physiologically-based model for simulation of
# color vision deficiency", severity 1.0; rows give the simulated linear R, G, B.
PROTANOPIA = ((0.152286, 1.052583, -0.204868),
              (0.114503, 0.786281, 0.099216),
              (-0.003882, -0.048116, 1.051998))
DEUTERANOPIA = ((0.367322, 0.860646, -0.227968),
                (0.280085, 0.672501, 0.047413),
                (-0.011820, 0.042940, 0.968881))
GREYSCALE = ((0.2126, 0.7152, 0.0722),) * 3
SIMULATIONS = (("deuteranopia", DEUTERANOPIA), ("protanopia", PROTANOPIA), ("greyscale", GREYSCALE))


def to_linear(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(v) for v in range(256)]
ENCODE_STEPS = 4096
ENCODE = [round(255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))
          for c in (i / ENCODE_STEPS for i in range(ENCODE_STEPS + 1))]


def encode(c):
    return ENCODE[int(min(max(c, 0.0), 1.0) * ENCODE_STEPS + 0.5)]


def simulate_colour(rgb, matrix):
    """One sRGB colour (three 0-255 values) as the simulation shows it."""
    lin = [LINEAR[v] for v in rgb]
    return tuple(encode(row[0] * lin[0] + row[1] * lin[1] + row[2] * lin[2]) for row in matrix)


def simulate(pixels, matrix):
    """An RGB byte string through one simulation; colours repeat a lot in the game's art, so
    each distinct colour is worked out once."""
    seen = {}
    out = bytearray(len(pixels))
    for i in range(0, len(pixels), 3):
        key = pixels[i:i + 3]
        got = seen.get(key)
        if got is None:
            got = seen[key] = bytes(simulate_colour(key, matrix))
        out[i:i + 3] = got
    return bytes(out)


# ---------------------------------------------------------------- PNG in and out
def read_png(path):
    """(width, height, 8-bit RGB bytes) of an 8- or 16-bit RGB or RGBA PNG that is not interlaced."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, head = 8, [], None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + size
    width, height, depth, kind, _, _, interlace = head
    channels = {2: 3, 6: 4}.get(kind)
    if depth not in (8, 16) or channels is None or interlace:
        sys.exit(f"{path}: only 8- or 16-bit RGB or RGBA pictures without interlacing are read")
    raw = zlib.decompress(b"".join(idat))
    step = depth // 8                     # bytes per channel: the filters work on whole pixels
    channels *= step
    stride = width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prior[i]
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                c = prior[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prior = line
    rgb = bytearray()
    for line in rows:
        for i in range(0, stride, channels):  # the high byte of each colour channel, no alpha
            rgb += line[i:i + 3 * step:step]
    return width, height, bytes(rgb)


def write_png(path, width, height, rgb):
    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def crop(width, height, rgb, box):
    x, y, w, h = box
    w, h = min(w, width - x), min(h, height - y)
    return w, h, b"".join(rgb[((y + r) * width + x) * 3:((y + r) * width + x + w) * 3] for r in range(h))


def twice(width, height, rgb):
    """The picture at twice its size, each pixel a square of four."""
    rows = []
    for y in range(height):
        line = b"".join(rgb[i:i + 3] * 2 for i in range(y * width * 3, (y + 1) * width * 3, 3))
        rows += [line, line]
    return 2 * width, 2 * height, b"".join(rows)


def sheet(picture, out, title, box=None, work=None):
    """The picture (or its part `box`) and its three simulations, two by two, labelled; a
    small part is shown at twice its size."""
    width, height, rgb = read_png(picture)
    if box:
        width, height, rgb = crop(width, height, rgb, box)
    if width < 400:
        width, height, rgb = twice(width, height, rgb)
        title += " (twice the size)"
    own = work or tempfile.mkdtemp()
    try:
        tiles = []
        for name, matrix in (("as drawn", None),) + SIMULATIONS:
            path = os.path.join(own, f"{name}.png")
            write_png(path, width, height, rgb if matrix is None else simulate(rgb, matrix))
            tiles += ["-label", name, path]
        grid = os.path.join(own, "grid.png")
        subprocess.run(["montage", "-font", "DejaVu-Sans", "-pointsize", "14", "-background", "#1b1430",
                        "-fill", "#e8d8b0", *tiles, "-tile", "2x", "-geometry", "+4+4", grid], check=True)
        # the title above, wrapped to the sheet's width
        subprocess.run(["convert", grid, "(", "-size", f"{2 * width + 16}x", "-background", "#1b1430",
                        "-fill", "#e8d8b0", "-font", "DejaVu-Sans", "-pointsize", "16", "-gravity", "center",
                        f"caption:{title}", ")", "+swap", "-background", "#1b1430", "-gravity", "center",
                        "-append", "-define", "png:exclude-chunk=date,time,tIME", out], check=True)
    finally:
        if work is None:
            shutil.rmtree(own, ignore_errors=True)


# ---------------------------------------------------------------- the moments
# name: (level, what it shows, the walkthrough line it stops after (a regular expression; the
# first line from the top that matches, or the n-th with "#n" at the end), the steps of its
# own that follow, the part of the stage kept (x, y, width, height) or None for all of it).
L1, L2, L3 = "StartGameMc/MainGameMc1/", "StartGameMc/MainGameMc2/", "StartGameMc/MainGameMc3/"
CLOSE_UP = (20, 20, 650, 400)   # the open close-up's panel
PANEL = (690, 0, 110, 480)      # the inventory

MOMENTS = {
    # ---- level 1
    "level1-lens-stand-green": (1, "the green lens stand and the three lenses", r"Clip2/m12$", [], None),
    "level1-lens-stand-green-lit": (1, "the green lens lights its place", r"md2 .*m12_1/hitMc$", ["wait 1000"], None),
    "level1-lens-stand-pink-lit": (1, "the pink lens lights its place", r"md4 .*m14_1/hitMc$", ["wait 1000"], None),
    "level1-lens-stand-yellow-lit": (1, "the yellow lens lights its place", r"md3 .*m16_1/hitMc$", ["wait 1000"],
                                     None),
    "level1-lens-stands": (1, "the lens stands", r"GME_ARRAY \[\]$", [], (240, 110, 220, 110)),
    "level1-nine-panes": (1, "the nine-pane lantern: clear, green, yellow and pink panes", r"m27_1/c5$",
                          [f"tap-clip {L1}Clip3/m27/m27_1/c3"] * 2, None),
    "level1-chimes-banner": (1, "the chimes' banner", r"GME_ARRAY \[\]$", [], (410, 30, 110, 110)),
    "level1-chimes": (1, "the chimes, the hammer hung", r"HIT_ID_ARR.35 1$", [], None),
    "level1-crank-blind": (1, "the crank box's blind rolled up: the button box's order",
                           r"md5 .*m4_1/hitMc$", ["wait 1000"], None),
    "level1-button-box": (1, "the button box", r"m22_1/clickmc$", [], None),
    # ---- level 2
    "level2-glasses": (2, "the red, green and blue glasses and the empty red lamp", r"Clip2/m10$", [], None),
    "level2-red-lamp": (2, "the red lamp throws its numeral", r"md4 .*m10_1/hitMc$", ["wait 1000"], None),
    "level2-green-lamp": (2, "the green lamp throws its numeral", r"md5 .*m15_1/hitMc$", ["wait 1000"], None),
    "level2-blue-lamp": (2, "the blue lamp throws its numeral", r"md6 .*m19_1/hitMc$", ["wait 1000"], None),
    "level2-signal-lamps": (2, "the three signal lamps in the watch room", r"HIT_ID_ARR.11 1$",
                            [f"tap-clip {L2}DownBtn"], (120, 170, 200, 100)),
    "level2-colour-keys": (2, "the colour keys", r"m24_1/clickmc$", [], None),
    # ---- level 3
    "level3-globe": (3, "the celestial globe's six stars", r"Clip1/m8/m8_1/hitMc$", ["wait 1200"], None),
    "level3-star-lamps": (3, "the six star lamps, each of the three colours shown", r"m14_1/clickmc$",
                          [f"tap-clip {L3}Clip2/m14/m14_1/c{n}" for n in (2, 3, 3)], None),
    "level3-star-lamps-lit": (3, "the six star lamps lit as the globe shows", r"m14_1/c6$#2", ["wait 1200"], None),
    "level3-star-map": (3, "the star map's tiles as they first lie", r"HIT_ID_ARR.17 1$", [], None),
}


def find_line(lines, pattern):
    nth = 1
    if re.search(r"#\d+$", pattern):
        pattern, nth = pattern.rsplit("#", 1)
        nth = int(nth)
    found = [i for i, line in enumerate(lines) if re.search(pattern, line)]
    if len(found) < nth:
        sys.exit(f"no line {pattern!r} (#{nth}) in the walkthrough")
    return found[nth - 1]


def shoot(game, level, after, extra, picture, work):
    walk = os.path.join(ROOT, "tests", "levels", "walkthroughs", f"level{level}.txt")
    lines = open(walk).read().split("\n")
    upto = find_line(lines, after)
    script = os.path.join(work, "moment.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines[: upto + 1] + list(extra)) + f"\nwait {SETTLE_MS}\n")
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    run = subprocess.run([game, "--headless", "--data-dir", data, "--script", script, "--screenshot", picture],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"level {level}: the script stopped before it got to {after!r}:\n{run.stderr}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default: %(default)s)")
    ap.add_argument("--list", action="store_true", help="list the moments")
    ap.add_argument("--simulate", nargs=2, metavar=("IN", "OUT"), help="one picture's sheet")
    ap.add_argument("names", nargs="*", help="the moments to take (default: all)")
    a = ap.parse_args()
    if a.list:
        for name, (level, caption, *_) in MOMENTS.items():
            print(f"{name}: level {level}, {caption}")
        return
    if a.simulate:
        sheet(a.simulate[0], a.simulate[1], os.path.basename(a.simulate[0]))
        return
    unknown = [n for n in a.names if n not in MOMENTS]
    if unknown:
        sys.exit(f"no moment {', '.join(unknown)} (see --list)")
    game = os.path.join(a.build, "app", "lanternhall")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in a.names or MOMENTS:
            level, caption, after, extra, box = MOMENTS[name]
            picture = os.path.join(work, "stage.png")
            shoot(game, level, after, extra, picture, work)
            out = os.path.join(OUT, f"{name}.png")
            sheet(picture, out, f"Level {level}: {caption}", box, work)
            print(out)


if __name__ == "__main__":
    main()
