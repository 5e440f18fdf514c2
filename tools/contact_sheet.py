#!/usr/bin/env python3
"""Contact sheets of every close-up of a level in each state a player meets it in.

Plays a level's walkthrough (tests/levels/walkthroughs/levelN.txt) in the headless game and
takes a picture each time a zoom shot has just opened and just before it is left again
(closed, open, solved, item taken), and of every item close-up the walkthrough opens; then
lays them out, labelled, in docs/pictures/levelN-contact-sheet.png. Each picture is the page of an
844 by 390 phone held landscape with the advert banner up: the stage shown 582 by 349 CSS pixels
above the banner's strip, at that size, so that the sheet shows the words as large as a player
reads them there.

    tools/contact_sheet.py [--build BUILD] [--keep DIR] [LEVEL ...]
    tools/contact_sheet.py --rooms [LEVEL ...]   (the README's room pictures, as first seen)

Needs a build with SDL (for --screenshot) and ImageMagick's montage.
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SETTLE_MS = 700  # lets an opening or a solve animation come to rest before the picture
PHONE = (844, 390)  # a landscape phone's page in CSS pixels
PHONE_STAGE = (582, 349)  # the 800 by 480 stage on it, above the banner's strip


def moments(lines, level):
    """(line index, caption) of each picture: after a zoom shot or close-up opens, and on the
    line before the walkthrough leaves it."""
    base = re.escape(f"StartGameMc/MainGameMc{level}/")
    opens = re.compile(rf"^tap-clip {base}Clip(\d)/m(\d+)\s*(#.*)?$")
    inspect = re.compile(rf"^tap-clip {base}PAN_MC/CONT_MC/md(\d+)\s*(#.*)?$")
    leaves = re.compile(rf"^tap-clip {base}(DownBtn|CloseBtn)\s*(#.*)?$")
    out = []
    for i, line in enumerate(lines):
        m = opens.match(line) or inspect.match(line)
        if not m:
            continue
        name = f"m{m.group(2)}" if m.re is opens else f"item {m.group(1)} close-up"
        out.append((i, f"{name}, opened"))
        for j in range(i + 1, len(lines)):
            if leaves.match(lines[j]):
                if j - 1 > i:
                    out.append((j - 1, f"{name}, before leaving"))
                break
    return out


def shoot(game, lines, upto, picture, work):
    script = os.path.join(work, "prefix.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines[: upto + 1]) + f"\nwait {SETTLE_MS}\n")
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    run = subprocess.run([game, "--headless", "--data-dir", data, "--script", script, "--screenshot", picture],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"the walkthrough stopped before line {upto + 1}:\n{run.stderr}")


def sheet(level, game, work, keep):
    walk = os.path.join(ROOT, "tests", "levels", "walkthroughs", f"level{level}.txt")
    lines = open(walk).read().split("\n")
    seen = {}
    tiles = []
    for n, (upto, caption) in enumerate(moments(lines, level)):
        picture = os.path.join(keep or work, f"level{level}-{n:03d}.png")
        shoot(game, lines, upto, picture, work)
        digest = hashlib.sha1(open(picture, "rb").read()).hexdigest()
        w, h = PHONE_STAGE
        subprocess.run(["convert", picture, "-resize", f"{w}x{h}!", "-background", "#000000", "-gravity", "north",
                        "-extent", f"{PHONE[0]}x{PHONE[1] - (PHONE[1] - h)}", "-gravity", "center",
                        "-extent", f"{PHONE[0]}x{h}", "-background", "#30343a", "-gravity", "north",
                        "-extent", f"{PHONE[0]}x{PHONE[1]}", picture], check=True)
        if digest in seen:  # the same state again (opened and left unchanged)
            continue
        seen[digest] = caption
        tiles += ["-label", f"{caption} (line {upto + 1})", picture]
    out = os.path.join(ROOT, "docs", "pictures", f"level{level}-contact-sheet.png")
    subprocess.run(["montage", "-font", "DejaVu-Sans", "-pointsize", "13", "-background", "#1b1430",
                    "-fill", "#e8d8b0", *tiles, "-tile", "3x", "-geometry", f"{PHONE[0]}x{PHONE[1]}+6+6", out], check=True)
    print(f"{out}: {len(tiles) // 3} pictures")


def rooms(level, game, work):
    """The three room views as a new player first sees them, straight after New game: the
    README's pictures, which give nothing away."""
    walk = os.path.join(ROOT, "tests", "levels", "walkthroughs", f"level{level}.txt")
    lines = open(walk).read().split("\n")
    new_game = next(i for i, line in enumerate(lines) if line.startswith(f"tap-clip StartGameMc/MainGameMc{level}/Play_level"))
    turn = f"tap-clip StartGameMc/MainGameMc{level}/RightBtn"
    for room in (1, 2, 3):
        steps = lines[: new_game + 1] + [turn] * (room - 1)
        out = os.path.join(ROOT, "docs", "pictures", f"level{level}-room{room}.png")
        shoot(game, steps, len(steps) - 1, out, work)
        print(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default: %(default)s)")
    ap.add_argument("--keep", help="keep the single pictures in this folder")
    ap.add_argument("--rooms", action="store_true", help="take the README's room pictures instead")
    ap.add_argument("levels", nargs="*", type=int, default=[1, 2, 3])
    a = ap.parse_args()
    game = os.path.join(a.build, "app", "lanternhall")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first")
    if a.keep:
        os.makedirs(a.keep, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for level in a.levels:
            if a.rooms:
                rooms(level, game, work)
            else:
                sheet(level, game, work, a.keep)


if __name__ == "__main__":
    main()
