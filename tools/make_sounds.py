#!/usr/bin/env python3
"""Writes the game's short sounds into assets/sounds (the button click comes from make_click).

Every sound is synthesised here from a few sine partials under soft envelopes, so the
files are ours, small, and the same on every run:

  take.wav      an item goes into the inventory: a bright rising pluck
  drop.wav      an item is used where it belongs: a warm low knock
  wrong.wav     a drop nothing takes, a press that spoils an order, a control that sleeps: a soft falling blip
  tick.wav      a dial, pane, lamp or button turned or pressed: a short soft wooden tick
  solved.wav    a puzzle gives way: three rising bell notes
  door.wav      the exit door swings: a slow low creak sweeping down
  complete.wav  the complete page: a four-note chime

Run: python3 tools/make_sounds.py [OUT_DIR]   (default: assets/sounds beside this tool)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100


def envelope(t, length, attack, release):
    """A gentle attack and release, so no sound starts or ends with a click."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def note(freq, length, volume=0.5, attack=0.004, decay=6.0, partials=((1, 1.0), (2, 0.3), (3, 0.1)), glide=0.0):
    """One struck note: a few harmonics decaying exponentially; glide bends the pitch (ratio per second)."""
    out = []
    phase = [0.0] * len(partials)
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * (1.0 + glide * t)
        s = 0.0
        for p, (mult, amp) in enumerate(partials):
            phase[p] += 2 * math.pi * f * mult / RATE
            s += amp * math.sin(phase[p])
        s *= math.exp(-decay * t) * envelope(t, length, attack, 0.02)
        out.append(volume * s)
    return out


def mix(length, parts):
    """Lays (start_seconds, samples) parts over a silent track of the given length."""
    track = [0.0] * int(length * RATE)
    for start, samples in parts:
        o = int(start * RATE)
        for i, v in enumerate(samples):
            if o + i < len(track):
                track[o + i] += v
    return track


def creak(length):
    """Friction of a hinge: a low tone sweeping down, roughened by slow random wobble."""
    rnd = random.Random(16)  # fixed seed: the same file every run
    out = []
    phase = 0.0
    wobble = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        if i % 400 == 0:
            wobble = rnd.uniform(-0.25, 0.25)
        f = 210 - 120 * (t / length) + 30 * wobble
        phase += 2 * math.pi * f / RATE
        s = 0.6 * math.sin(phase) + 0.25 * math.sin(3 * phase) + 0.1 * math.sin(5 * phase)
        out.append(0.32 * s * envelope(t, length, 0.05, 0.15))
    return out


def sounds():
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.5
    return {
        "take.wav": mix(0.18, [(0.0, note(880, 0.08, 0.35, decay=25)), (0.05, note(1320, 0.13, 0.35, decay=20))]),
        "drop.wav": note(196, 0.16, 0.6, decay=22, partials=((1, 1.0), (1.5, 0.25), (2.76, 0.12))),
        "wrong.wav": note(330, 0.22, 0.3, attack=0.01, decay=9, partials=((1, 1.0), (2, 0.15)), glide=-1.6),
        "tick.wav": note(1100, 0.05, 0.22, attack=0.002, decay=70, partials=((1, 1.0), (2.3, 0.3))),
        "solved.wav": mix(0.7, [(0.0, note(c5, 0.5, 0.3)), (0.1, note(e5, 0.5, 0.3)), (0.2, note(g5, 0.5, 0.3))]),
        "door.wav": creak(0.6),
        "complete.wav": mix(1.2, [(0.0, note(c5, 0.6, 0.28, decay=4)), (0.15, note(e5, 0.6, 0.28, decay=4)),
                                  (0.3, note(g5, 0.6, 0.28, decay=4)), (0.45, note(c6, 0.75, 0.32, decay=3.5))]),
    }


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)  # never clip, whatever the parts add up to
    frames = b"".join(struct.pack("<h", int(round(v * scale * 32767))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, samples in sounds().items():
        write(os.path.join(out, name), samples)
        print(os.path.join(out, name), f"{len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
