#!/usr/bin/env python3
"""The colour check's own workings: its PNG reader against ImageMagick on the render tests'
sample pictures, and its simulations on colours whose fate is known."""
import os
import shutil
import subprocess
import tempfile
import unittest

import colour_check as cc

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SAMPLES = os.path.join(ROOT, "tests", "render", "samples")


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


class ReadsPictures(unittest.TestCase):
    @unittest.skipUnless(shutil.which("convert"), "needs ImageMagick")
    def test_filtered_and_deep_pictures_read_as_imagemagick_reads_them(self):
        for name in ("magick_plasma.png", "magick_gradient.png", "magick_deep.png"):
            with self.subTest(name):
                path = os.path.join(SAMPLES, name)
                width, height, rgb = cc.read_png(path)
                raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
                self.assertEqual(len(rgb), width * height * 3)
                want = b"".join(raw[i:i + 3] for i in range(0, len(raw), 4))
                off = max(abs(a - b) for a, b in zip(rgb, want))
                self.assertLessEqual(off, 1)  # a 16-bit channel is cut to its high byte, not rounded

    def test_written_picture_reads_back(self):
        rgb = bytes((i * 7) % 256 for i in range(13 * 20 * 3))
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "p.png")
            cc.write_png(path, 13, 20, rgb)
            self.assertEqual(cc.read_png(path), (13, 20, rgb))


class Simulates(unittest.TestCase):
    def test_greys_stay_as_they_are(self):
        for v in (0, 40, 128, 200, 255):
            for name, matrix in cc.SIMULATIONS:
                with self.subTest(grey=v, simulation=name):
                    self.assertLessEqual(distance(cc.simulate_colour((v, v, v), matrix), (v, v, v)), 2)

    def test_red_and_green_take_one_hue_and_blue_stays_blue(self):
        def hue(c):  # linear red over linear green
            lin = [cc.LINEAR[v] for v in c]
            return lin[0] / lin[1]
        for name, matrix in cc.SIMULATIONS[:2]:
            with self.subTest(name):
                red, green = cc.simulate_colour((255, 0, 0), matrix), cc.simulate_colour((0, 255, 0), matrix)
                self.assertAlmostEqual(hue(red), hue(green), delta=0.1)
                self.assertGreater(red[0], red[2])  # both a yellow, dark or light
                blue = cc.simulate_colour((58, 106, 208), matrix)  # level 1's blue
                self.assertGreater(blue[2], max(blue[0], blue[1]) + 60)

    def test_greyscale_is_the_luminance(self):
        grey = cc.simulate_colour((58, 106, 208), cc.GREYSCALE)
        self.assertEqual(grey[0], grey[1])
        self.assertEqual(grey[1], grey[2])
        self.assertAlmostEqual(grey[0], 111, delta=1)  # the relative luminance of #3a6ad0, 0.160, encoded


if __name__ == "__main__":
    unittest.main()
