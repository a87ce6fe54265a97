"""qelvar.render draws what qelvar-cli render draws, and the example of docs/python.md runs
and draws its three step plots."""

import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

import qelvar
from qelvar_testing import DEMO, HAS_RENDER, SOURCE_DIR, demo_text, run_cli, write_library

EXAMPLE = os.path.join(SOURCE_DIR, "docs", "examples", "u238_absorption.py")
imread = None


def setUpModule():
    # matplotlib keeps its font cache in a folder of the test, not in the user's home.
    global imread, config
    config = tempfile.TemporaryDirectory()
    os.environ["MPLCONFIGDIR"] = config.name
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.image
    imread = matplotlib.image.imread


def tearDownModule():
    config.cleanup()


@unittest.skipUnless(HAS_RENDER, "built without Qt: no qelvar-render")
class RenderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.lib = qelvar.Library(DEMO)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_same_picture_as_the_cli(self):
        graphs = [self.lib.graph(nuclide="U-238", type="Absorption", temp=t, abs=(50.0, t))
                  for t in (293, 1200)]
        cases = [  # render keywords, the same as qelvar-cli render options
            (dict(), []),
            (dict(mode="ratio", reference=1, legend=True, size=(640, 480)),
             ["--mode", "ratio", "--reference", "1", "--legend", "--size", "640x480"]),
            (dict(mode="rit", vs="temp", group=20, symbols=True),
             ["--mode", "rit", "--vs", "temp", "--group", "20", "--symbols"]),
            (dict(mode="linear", range="1:100:eV"), ["--mode", "linear", "--range", "1:100:eV"]),
        ]
        for keywords, options in cases:
            with self.subTest(keywords=keywords):
                qelvar.render(self.path("module.png"), graphs, **keywords)
                args = ["render", "-o", self.path("cli.png"), *options]
                for g in graphs:
                    args += ["--graph", g.spec]
                self.assertEqual(run_cli(*args).returncode, 0)
                np.testing.assert_array_equal(imread(self.path("module.png")),
                                              imread(self.path("cli.png")))

    def test_formats(self):
        g = self.lib.graph(nuclide="U-235", type="Total")
        for name, start in (("a.svg", b"<?xml"), ("a.pdf", b"%PDF"), ("page.pdf", b"%PDF")):
            with self.subTest(name=name):
                qelvar.render(self.path(name), [g], page=name == "page.pdf")
                with open(self.path(name), "rb") as f:
                    self.assertTrue(f.read(16).startswith(start))

    def test_refusals(self):
        total = self.lib.graph(nuclide="U-235", type="Total")
        with self.assertRaises(qelvar.LibraryError) as raised:
            qelvar.render(self.path("rit.png"), [total], mode="rit")
        cli = run_cli("render", "-o", self.path("cli.png"), "--mode", "rit", "--graph",
                      total.spec)
        self.assertEqual(str(raised.exception), cli.stderr.strip())
        self.assertFalse(os.path.exists(self.path("rit.png")))
        for keywords in (dict(mode="polar"), dict(range="everything"), dict(size=(0, 10))):
            with self.subTest(keywords=keywords):
                with self.assertRaises(ValueError):
                    qelvar.render(self.path("x.png"), [total], **keywords)
        with self.assertRaises(ValueError):
            qelvar.render(self.path("x.png"), [])
        # A graph SPEC separates its keys with commas: such a library cannot be named in one.
        os.mkdir(self.path("a,b"))
        comma = write_library(self.path("a,b"), "demo", demo_text())
        with self.assertRaisesRegex(ValueError, "comma"):
            qelvar.render(self.path("x.png"), [qelvar.Library(comma).graph(nin=92235, type="Eta")])


class ExampleTest(unittest.TestCase):
    def test_example_is_documented_and_draws_three_temperatures(self):
        with open(EXAMPLE, encoding="utf-8") as f:
            script = f.read()
        with open(os.path.join(SOURCE_DIR, "docs", "python.md"), encoding="utf-8") as f:
            self.assertIn(script, f.read())
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "u238.png")
            done = subprocess.run([sys.executable, EXAMPLE, DEMO, picture], cwd=folder,
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(os.listdir(folder), ["u238.png"])
            image = imread(picture)
        self.assertEqual(image.shape[:2], (500, 800))
        # matplotlib's first three line colours, one per temperature.
        pixels = (image[:, :, :3] * 255).round().astype(int).reshape(-1, 3)
        for colour in ((0x1f, 0x77, 0xb4), (0xff, 0x7f, 0x0e), (0x2c, 0xa0, 0x2c)):
            with self.subTest(colour=colour):
                self.assertGreater(np.count_nonzero(np.all(pixels == colour, axis=1)), 200)


if __name__ == "__main__":
    unittest.main()
