"""Library, Nuclide and Graph attributes on the demo library and on damaged copies of it, the
errors with their path and line, the warnings, and qelvar.check beside qelvar-cli check."""

import json
import os
import tempfile
import unittest
import warnings

import numpy as np

import qelvar
from qelvar_testing import (DEMO, demo_text, record_lines, replace_token, run_cli, spec,
                            write_library)


def info(path):
    return json.loads(run_cli("info", "--json", path).stdout)


def caught(call):
    """(result, the texts of the LibraryWarnings the call gave)."""
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        result = call()
    return result, [str(w.message) for w in seen if w.category is qelvar.LibraryWarning]


class DemoLibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lib = qelvar.Library(DEMO)
        cls.info = info(DEMO)

    def test_library_attributes(self):
        lib, want = self.lib, self.info
        self.assertEqual((lib.path, lib.name), (DEMO, "DEMO"))
        self.assertEqual((lib.groups, lib.fast_groups, lib.resonance_groups, lib.thermal_groups),
                         tuple(want["groups"][k] for k in ("total", "fast", "resonance",
                                                           "thermal")))
        self.assertEqual(lib.boundaries.dtype, np.float64)
        self.assertEqual(lib.boundaries.shape, (lib.groups + 1,))
        # As in the file: the header's 8 numbers and the identifiers come before them.
        tokens = demo_text().split()[8 + len(want["identifiers"]):][:lib.groups + 1]
        np.testing.assert_array_equal(lib.boundaries, np.array(tokens, dtype=np.float32))
        with self.assertRaises(ValueError):
            lib.boundaries[0] = 1.0
        self.assertEqual(qelvar.Library(os.fspath(DEMO)).groups, lib.groups)

    def test_nuclides_from_records_and_list(self):
        got = [(n.nin, n.symbol, n.class_code, n.name, n.fission_flag, n.temperatures)
               for n in self.lib.nuclides]
        want = [(n["nin"], n["symbol"], n["class"], n["name"], n["nf"], n["temperatures"])
                for n in self.info["nuclides"]]
        self.assertEqual(got, want)

    def test_graph_attributes(self):
        g = self.lib.graph(nuclide="U-235", type="Total")
        self.assertEqual((g.type, g.temperature, g.nuclide, g.symbol, g.nin, g.library),
                         ("Total", 293, "U-235", "U235", 92235, DEMO))
        self.assertEqual(g.description, "DEMO U-235 Total 293 ")
        self.assertEqual(g.label, "DEMO,U-235,Total,293")
        np.testing.assert_array_equal(g.bounds, self.lib.boundaries)
        self.assertEqual(g.values.shape, (self.lib.groups,))
        cases = [  # temp=, the temperature read
            (None, 293), (600, 600), (1200, 1200), (700, 1200), (-1, 293)]
        for temp, read in cases:
            with self.subTest(temp=temp):
                self.assertEqual(self.lib.graph(nin=92238, type="Absorption", temp=temp)
                                 .temperature, read)
        out = self.lib.graph(nuclide="U-238", type="Scattering", scatter="out")
        total = self.lib.graph(nuclide="U-238", type="Scattering")
        self.assertTrue(np.all(out.values <= total.values))
        self.assertTrue(np.any(out.values < total.values))
        self.assertEqual(self.lib.graph(nin=92238, type="Absorption", abs=(50, 600)).label,
                         "DEMO,U-238,Abs,(RIT:- Bkg. Sig=50 barn, T=600")

    def test_steps(self):
        g = self.lib.graph(nuclide="U-235", type="Eta", temp=600)
        energies, values = g.steps()
        np.testing.assert_array_equal(energies, g.bounds)
        np.testing.assert_array_equal(values[:-1], g.values)
        self.assertEqual(values[-1], values[-2])

    def test_resonance_tables(self):
        cases = [  # nuclide, groups of tables, with a nu-fission table
            ("U-235", 13, True), ("U-238", 13, False), ("Fe-natural", 13, False),
            ("Pu-239", 0, False), ("O-16", 0, False)]
        for nuclide, groups, fission in cases:
            with self.subTest(nuclide=nuclide):
                tables = self.lib.resonance_tables(nuclide=nuclide)
                self.assertEqual(len(tables), groups)
                for t in tables:
                    self.assertEqual(t.fission is not None, fission)
                    a = t.absorption
                    self.assertEqual(a.kind, "absorption")
                    self.assertEqual(a.values.shape, (len(a.temperatures), len(a.dilutions)))
        listed = [t for t in self.info["resonanceTables"] if t["nin"] == 92235]
        first = self.lib.resonance_tables(nin=92235)[0]
        for table, entry in zip((first.absorption, first.fission), listed):
            self.assertEqual(table.kind, entry["table"])
            np.testing.assert_array_equal(table.temperatures,
                                          np.float32(entry["temperatures"]))
            np.testing.assert_array_equal(table.dilutions,
                                          np.float32(entry["backgroundCrossSections"]))

    def test_argument_errors(self):
        cases = [
            (TypeError, dict(type="Total")),
            (TypeError, dict(nuclide="U-235", nin=92235, type="Total")),
            (ValueError, dict(nuclide="U-235", type="total")),
            (ValueError, dict(nuclide="U-235", type="Abs_Fis ")),
            (TypeError, dict(nuclide="U-235", type="Total", temp=293.5)),
            (ValueError, dict(nin=-3, type="Total")),
            (ValueError, dict(nuclide="U-238", type="Scattering", scatter="in")),
            (TypeError, dict(nuclide="U-238", type="Absorption", abs=50.0)),
            (TypeError, dict(nuclide="U-238", type="Absorption", abs="50@600")),
            (ValueError, dict(nuclide="U-238", type="Absorption", abs=(float("nan"), 600))),
            (ValueError, dict(nuclide="U-238", type="Absorption", fis=(50, float("inf")))),
        ]
        for error, arguments in cases:
            with self.subTest(arguments=arguments):
                with self.assertRaises(error):
                    self.lib.graph(**arguments)
        with self.assertRaisesRegex(ValueError, "Total, Scattering, Absorption, Transport, "
                                    "Fission, Abs_Fis, NuFission, Eta, Nubar"):
            self.lib.graph(nuclide="U-235", type="Eta2")

    def test_check_clean(self):
        self.assertEqual(qelvar.check(DEMO), [])


class DamagedLibraryTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.text = demo_text()
        self.records = record_lines(self.text)

    def library(self, name, text, lst=True):
        return write_library(self.folder.name, name, text, lst)

    def cli_message(self, path, **choice):
        return run_cli("export", "--graph", spec(path, **choice)).stderr.strip()

    def test_value_that_is_not_a_number(self):
        # Line 10 of U-238's record holds transport values of the fast groups.
        line = self.records[1] + 10
        path = self.library("nan", replace_token(self.text, line, 2, "nan"))
        lib, told = caught(lambda: qelvar.Library(path))
        self.assertEqual(told, [])
        g, told = caught(lambda: lib.graph(nuclide="U-238", type="Transport"))
        self.assertEqual(told, [self.cli_message(path, nuclide="U-238", type="Transport")])
        self.assertTrue(told[0].startswith("%s, line %d: group " % (path, line)), told)
        bad = np.flatnonzero(np.isnan(g.values))
        self.assertEqual(len(bad), 1)
        energies, values = g.steps()
        self.assertTrue(np.isnan(values[bad[0]]))
        self.assertEqual(np.count_nonzero(np.isnan(values)), 1)
        findings = qelvar.check(path)
        self.assertEqual([(f.kind, f.file, f.line) for f in findings], [("non-finite", path, line)])
        want = json.loads(run_cli("check", "--json", path).stdout)["findings"]
        self.assertEqual([(f.kind, f.file, f.line, f.text) for f in findings],
                         [(w["kind"], w["file"], w["line"], w["message"]) for w in want])
        with warnings.catch_warnings():
            warnings.simplefilter("error", qelvar.LibraryWarning)
            with self.assertRaises(qelvar.LibraryWarning):
                lib.graph(nuclide="U-238", type="Transport")

    def test_token_that_is_not_a_number(self):
        line = self.records[1] + 5
        path = self.library("bad", replace_token(self.text, line, 0, "x1.5"))
        lib, told = caught(lambda: qelvar.Library(path))
        # The listing stops in the damaged record, as qelvar-cli info's does, and says where.
        self.assertEqual([n.nin for n in lib.nuclides],
                         [n["nin"] for n in info(path)["nuclides"]])
        self.assertEqual([n.nin for n in lib.nuclides][:1], [92235])
        self.assertEqual(len(told), 1)
        self.assertTrue(told[0].startswith("%s, line %d: " % (path, line)), told)
        self.assertEqual(lib.graph(nuclide="U-235", type="Total").values.shape, (69,))
        for type in ("Total", "Nubar"):
            with self.subTest(type=type):
                with self.assertRaises(qelvar.LibraryError) as raised:
                    lib.graph(nuclide="U-238", type=type)
                error = raised.exception
                self.assertEqual((error.path, error.line), (path, line))
                self.assertEqual(str(error), self.cli_message(path, nuclide="U-238", type=type))
                self.assertIn('"x1.5"', str(error))

    def test_files_that_are_not_libraries(self):
        cases = [  # name, contents, with a material list
            ("empty", "", True),
            ("header", " 12 69 27 14 13 42 3 0\n", True),
            ("letters", "twelve groups\n", True),
            ("binary", bytes(range(256)) * 8, True),
            ("nolist", self.text, False),
        ]
        for name, text, lst in cases:
            with self.subTest(name=name):
                path = self.library(name, text, lst)
                with self.assertRaises(qelvar.LibraryError) as raised:
                    qelvar.Library(path)
                error = raised.exception
                self.assertEqual(error.path, path)
                self.assertTrue(str(error).startswith(path), str(error))
                if lst:
                    self.assertEqual(str(error), run_cli("info", path).stderr.strip())
                else:
                    self.assertEqual(str(error), "%s:  Material List file is not found for %s "
                                     % (path, name.upper()))
        with self.assertRaises(qelvar.LibraryError) as raised:
            qelvar.Library(os.path.join(self.folder.name, "absent.lib"))
        self.assertIsNone(raised.exception.line)

    def test_truncated_library(self):
        path = self.library("cut", self.text[:len(self.text) // 2])
        lib, told = caught(lambda: qelvar.Library(path))
        self.assertEqual(len(told), 1)
        self.assertRegex(told[0], "^%s, line [0-9]+: " % path)
        self.assertEqual([n.nin for n in lib.nuclides],
                         [n.nin for n in qelvar.Library(DEMO).nuclides][:len(lib.nuclides)])
        demo = qelvar.Library(DEMO)
        self.assertEqual((lib.groups, lib.fast_groups, lib.resonance_groups, lib.thermal_groups),
                         (demo.groups, demo.fast_groups, demo.resonance_groups,
                          demo.thermal_groups))
        np.testing.assert_array_equal(lib.boundaries, demo.boundaries)
        self.assertEqual([n.name for n in lib.nuclides[:-1]],
                         [n.name for n in demo.nuclides[:len(lib.nuclides) - 1]])
        lib.graph(nuclide=lib.nuclides[0].name, type="Total")
        with self.assertRaises(qelvar.LibraryError) as raised:
            lib.graph(nuclide="Cd-natural", type="Total")
        self.assertEqual(str(raised.exception),
                         self.cli_message(path, nuclide="Cd-natural", type="Total"))
        with self.assertRaises(qelvar.LibraryError):
            lib.resonance_tables(nuclide="U-238")
        kinds = {f.kind for f in qelvar.check(path)}
        self.assertIn("unreadable", kinds)

    def test_every_read_starts_from_the_file(self):
        path = self.library("live", self.text)
        lib = qelvar.Library(path)
        before = lib.graph(nuclide="U-238", type="Transport").values
        line = self.records[1] + 10  # transport values of the fast groups
        write_library(self.folder.name, "live", replace_token(self.text, line, 2, "1.25E+02"))
        after = lib.graph(nuclide="U-238", type="Transport").values
        changed = np.flatnonzero(before != after)
        self.assertEqual(len(changed), 1)
        self.assertEqual(after[changed[0]], 125.0)

    def test_name_not_in_the_list(self):
        lib = qelvar.Library(DEMO)
        with self.assertRaises(qelvar.LibraryError) as raised:
            lib.graph(nuclide="U-233", type="Total")
        self.assertEqual(str(raised.exception), "%s: NIN is not found " % DEMO)
        self.assertEqual((raised.exception.path, raised.exception.line), (DEMO, None))
        with self.assertRaises(qelvar.LibraryError) as raised:
            lib.graph(nin=12345, type="Total")
        self.assertEqual(str(raised.exception), self.cli_message(DEMO, nin=12345, type="Total"))


if __name__ == "__main__":
    unittest.main()
