"""Graph.values and Graph.description are what qelvar-cli export writes for the same graph:
every nuclide, temperature and type of the demo library, and graphs read with resonance table
points inside, between, below and beyond the tabulated ones."""

import tempfile
import unittest
import warnings

import numpy as np

import qelvar
from qelvar_testing import DEMO, TYPES, export_csv, export_descriptions, spec


def read_all(lib, choices):
    """(graph or LibraryError) for each choice, as keyword dictionaries of Library.graph."""
    results = []
    for choice in choices:
        try:
            results.append(lib.graph(**choice))
        except qelvar.LibraryError as error:
            results.append(error)
    return results


class ExportEqualityTest(unittest.TestCase):
    def setUp(self):
        self.lib = qelvar.Library(DEMO)
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def compare(self, choices):
        """Reads the choices with the module and, eight at a time, with qelvar-cli."""
        results = read_all(self.lib, choices)
        for start in range(0, len(choices), 8):
            chunk = choices[start:start + 8]
            graphs = results[start:start + 8]
            specs = [spec(DEMO, **c) for c in chunk]
            labels, columns, stderr = export_csv(self.folder.name, specs)
            loaded = [g for g in graphs if isinstance(g, qelvar.Graph)]
            self.assertEqual(labels, [g.label for g in loaded], specs)
            for graph, column in zip(loaded, columns):
                with self.subTest(spec=graph.spec):
                    values = graph.values.astype(np.float32)
                    self.assertEqual(values.dtype, np.float32)
                    np.testing.assert_array_equal(values, column)
                    # float64 holds the single-precision values exactly.
                    np.testing.assert_array_equal(graph.values, column.astype(np.float64))
            for choice, graph in zip(chunk, graphs):
                if isinstance(graph, qelvar.LibraryError):
                    with self.subTest(refused=choice):
                        self.assertIn(str(graph), stderr)
            if loaded:
                self.assertEqual(export_descriptions(specs), [g.description for g in loaded])
        return results

    def test_every_nuclide_temperature_and_type(self):
        choices = []
        for nuclide in self.lib.nuclides:
            for temp in [None] + nuclide.temperatures + [nuclide.temperatures[-1] + 7]:
                for type in TYPES:
                    choice = dict(nin=nuclide.nin, type=type, temp=temp)
                    choices.append(choice)
                    if type == "Scattering":
                        choices.append(dict(choice, scatter="out"))
        choices.append(dict(nuclide="U-235", type="Eta", temp=600))
        results = self.compare(choices)
        loaded = [g for g in results if isinstance(g, qelvar.Graph)]
        refused = [g for g in results if isinstance(g, qelvar.LibraryError)]
        # Fission data only for NF >= 2: the others are refused for the five fission types.
        self.assertEqual(len(refused), 5 * sum(len(n.temperatures) + 2 for n in self.lib.nuclides
                                               if n.fission_flag < 2))
        self.assertTrue(all(str(e).endswith(" is not Fissile ") for e in refused))
        self.assertTrue(all(g.values.shape == (self.lib.groups,) for g in loaded))

    def test_table_points(self):
        choices = []
        for nuclide in ("U-235", "U-238", "Fe-natural"):
            tables = self.lib.resonance_tables(nuclide=nuclide)
            temps = tables[0].absorption.temperatures
            sigmas = tables[0].absorption.dilutions
            points = [
                (float(sigmas[0]), float(temps[0])),              # the first tabulated point
                (float(sigmas[-2]), float(temps[1])),             # the 1/sigma interval's start
                (float(sigmas[-1]), float(temps[-1])),            # the last tabulated point
                (float(np.sqrt(sigmas[2] * sigmas[3])), 700.0),   # between rows and columns
                (float(sigmas[0]) / 3, float(temps[0]) - 50),     # below both lists
                (float(sigmas[-1]) * 2, float(temps[-1]) + 400),  # beyond both lists
                (float(sigmas[-2] + sigmas[-1]) / 2, 1000.0),     # inside the 1/sigma interval
            ]
            for point in points:
                for type in TYPES:
                    choices.append(dict(nuclide=nuclide, type=type, abs=point, fis=point))
        results = self.compare(choices)
        self.assertGreater(sum(isinstance(g, qelvar.Graph) for g in results), 100)


class InterpolateTest(unittest.TestCase):
    """qelvar.interpolate gives the value a graph read at the same point has in each
    resonance group."""

    def test_tables_at_points(self):
        lib = qelvar.Library(DEMO)
        cases = [("U-238", "Absorption", "absorption", "abs"),
                 ("U-235", "Absorption", "absorption", "abs"),
                 ("U-235", "NuFission", "fission", "fis")]
        points = [(50.0, 600.0), (10.0, 293.6), (1e10, 1200.0), (3.0, 2000.0), (700.0, 250.0)]
        for nuclide, type, table, key in cases:
            tables = lib.resonance_tables(nuclide=nuclide)
            self.assertEqual([t.group for t in tables],
                             list(range(lib.fast_groups, lib.fast_groups + lib.resonance_groups)))
            for point in points:
                with self.subTest(nuclide=nuclide, type=type, point=point):
                    graph = lib.graph(nuclide=nuclide, type=type, **{key: point})
                    for group in tables:
                        value = qelvar.interpolate(getattr(group, table), dilution=point[0],
                                                   temperature=point[1])
                        self.assertEqual(value, graph.values[group.group])

    def test_tabulated_point_gives_the_table_value(self):
        table = qelvar.Library(DEMO).resonance_tables(nuclide="U-238")[3].absorption
        for i, temp in enumerate(table.temperatures):
            for s, sigma in enumerate(table.dilutions):
                with self.subTest(temp=temp, sigma=sigma):
                    value = qelvar.interpolate(table, dilution=sigma, temperature=temp)
                    self.assertAlmostEqual(value, table.values[i, s],
                                           delta=2e-6 * abs(table.values[i, s]))


if __name__ == "__main__":
    unittest.main()
