"""No file makes the module crash: the graph loading fuzz corpus (libraries and material lists
that once broke or stretched the reader) and damaged copies of the demo library go through
every reading call. A call either returns or raises qelvar.LibraryError; warnings are allowed.

The module reads through the core entry points qelvar-cli uses (the library set, the graph
loader, the catalog, the resonance table readers, the check), which the fuzz targets in fuzz/
exercise; this test runs their inputs through the binding itself."""

import os
import random
import tempfile
import unittest
import warnings

import qelvar
from qelvar_testing import DEMO_DIR, SOURCE_DIR, TYPES, demo_text

CORPUS = os.path.join(SOURCE_DIR, "fuzz", "corpus", "graph_load")


def corpus_cases():
    """(name, library bytes, material list bytes): a graph_load input is 13 choice bytes, the
    library, a NUL byte and the material list."""
    for name in sorted(os.listdir(CORPUS)):
        with open(os.path.join(CORPUS, name), "rb") as f:
            data = f.read()[13:]
        lib, _, lst = data.partition(b"\0")
        yield name, lib, lst


def damaged_demo_cases():
    """Deterministic damage of the demo library: cuts, flipped bytes, replaced tokens."""
    text = demo_text()
    data = text.encode("ascii")
    chance = random.Random(22)
    for i in range(12):
        at = chance.randrange(len(data))
        yield "cut-%d" % at, data[:at]
    for i in range(12):
        damaged = bytearray(data)
        for _ in range(1 + i):
            damaged[chance.randrange(len(damaged))] = chance.choice(b"-+.eE0 9\n\0x\xff")
        yield "flip-%d" % i, bytes(damaged)
    tokens = text.split(" ")
    for i, token in enumerate(["nan", "-inf", "1e39", "-1", "0", "2147483648", "99999999999",
                               "-2147483648", "1e-46", "999999999", "3.5", ""]):
        damaged = list(tokens)
        for _ in range(3):
            damaged[chance.randrange(len(damaged))] = token
        yield "token-%d" % i, " ".join(damaged).encode("ascii")


class NoCrashTest(unittest.TestCase):
    def read_everything(self, path):
        try:
            lib = qelvar.Library(path)
        except qelvar.LibraryError:
            return 0
        reads = 0
        for nuclide in lib.nuclides[:4]:
            for type in TYPES:
                for point in (None, (50.0, 600.0)):
                    try:
                        lib.graph(nin=nuclide.nin, type=type, abs=point, fis=point).steps()
                        reads += 1
                    except qelvar.LibraryError:
                        pass
            try:
                for group in lib.resonance_tables(nin=nuclide.nin):
                    for table in (group.absorption, group.fission):
                        if table is not None:
                            qelvar.interpolate(table, dilution=1e3, temperature=900.0)
            except qelvar.LibraryError:
                pass
        for finding in qelvar.check(path):
            self.assertIsInstance(finding.text, str)
        return reads

    def test_damaged_files(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        with open(os.path.join(DEMO_DIR, "demo.lst"), "rb") as f:
            lst = f.read()
        cases = list(corpus_cases()) + [(n, d, lst) for n, d in damaged_demo_cases()]
        self.assertGreater(len(cases), 100)
        reads = 0
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", qelvar.LibraryWarning)
            for name, lib, list_bytes in cases:
                with self.subTest(case=name):
                    path = os.path.join(folder.name, "case.lib")
                    with open(path, "wb") as f:
                        f.write(lib)
                    with open(os.path.join(folder.name, "case.lst"), "wb") as f:
                        f.write(list_bytes)
                    reads += self.read_everything(path)
        # The damage leaves many graphs readable: the cases reach past the header.
        self.assertGreater(reads, 100)


if __name__ == "__main__":
    unittest.main()
