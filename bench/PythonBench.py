#!/usr/bin/env python3
"""Benchmark rows of the Python module for docs/performance.md (scripts/bench).

    PythonBench.py --library LIB --cli QELVAR_CLI --module-dir DIR [--rows FILE]
                   [--repetitions N] [--min-time SECONDS]

Cases, on the Total of the library's last nuclide (the whole file read up to it):
  Python/Graph        lib.graph(nin=..., type="Total") in this process (the Library opened
                      once before; every graph reads the file from its start)
  Process/CliExport   qelvar-cli export of the same graph, a whole process
  Python/NumpyReader  the same values from a reader written the usual way in numpy: the file
                      read whole, split into tokens, the records walked by their counts
Repetitions are interleaved at random; each row gives the medians and their ratio. Writes only
inside its own temporary folder.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np


def numpy_reader_total(path, nin):
    """The Total (absorption + scattering row sums) of nuclide `nin` at its first temperature."""
    with open(path) as f:
        tokens = f.read().split()
    header = [int(t) for t in tokens[:8]]
    nuclides, groups, fast, resonance = header[0], header[1], header[3], header[4]
    epithermal = fast + resonance
    thermal = groups - epithermal
    pos = 8 + nuclides + groups + 1
    separator = "999999999"
    pos = tokens.index(separator, pos) + 1
    for _ in range(nuclides):
        if int(tokens[pos]) != nin:
            pos = tokens.index(separator, pos) + 1
            continue
        nf, nt = int(tokens[pos + 3]), int(tokens[pos + 4])
        pos += 6 + 2 * resonance + epithermal  # unused lists and transport
        absorption = np.array(tokens[pos:pos + epithermal], dtype=np.float32)
        pos += epithermal + 2 * resonance + (2 * epithermal if nf >= 2 else 0) + 1

        def rows(pos, count):
            sums = np.empty(count, dtype=np.float32)
            for j in range(count):
                n = int(float(tokens[pos + 1]) + 0.5)
                sums[j] = np.array(tokens[pos + 2:pos + 2 + n], dtype=np.float32).sum()
                pos += 2 + n
            return sums, pos

        scattering, pos = rows(pos, epithermal)
        pos += nt + thermal  # temperatures, thermal transport
        thermal_absorption = np.array(tokens[pos:pos + thermal], dtype=np.float32)
        pos += thermal + (2 * thermal if nf >= 2 else 0) + 1
        thermal_scattering, pos = rows(pos, thermal)
        return (np.concatenate([absorption, thermal_absorption]) +
                np.concatenate([scattering, thermal_scattering]))
    raise ValueError("nuclide %d not found" % nin)


def per_call(call, min_time):
    """Seconds per call, over as many calls as fill min_time (at least one)."""
    calls, start = 0, time.perf_counter()
    while True:
        call()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= min_time:
            return elapsed / calls


def text_of(seconds):
    return "%.3g ms" % (seconds * 1e3) if seconds >= 1e-3 else "%.3g µs" % (seconds * 1e6)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--module-dir", required=True)
    parser.add_argument("--rows")
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument("--min-time", type=float, default=0.3)
    args = parser.parse_args()
    sys.path.insert(0, args.module_dir)
    import qelvar

    lib = qelvar.Library(args.library)
    nin = lib.nuclides[-1].nin
    graph = lambda: lib.graph(nin=nin, type="Total")
    want = graph().values.astype(np.float32)
    # The numpy reader must compute the same thing, or the comparison says nothing.
    got = numpy_reader_total(args.library, nin)
    np.testing.assert_allclose(got, want, rtol=1e-5)

    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "last.dat")
        command = [args.cli, "export", "-o", out, "--graph",
                   "lib=%s,nin=%d,type=Total" % (args.library, nin)]
        cli = lambda: subprocess.run(command, check=True, stdin=subprocess.DEVNULL)
        cases = {"Python/Graph": graph, "Process/CliExport": cli,
                 "Python/NumpyReader": lambda: numpy_reader_total(args.library, nin)}
        samples = {name: [] for name in cases}
        order = [name for name in cases for _ in range(args.repetitions)]
        random.shuffle(order)
        for name in order:
            samples[name].append(per_call(cases[name], args.min_time))
    median = {name: statistics.median(values) for name, values in samples.items()}
    for name, seconds in median.items():
        print("%-20s %s (median of %d)" % (name, text_of(seconds), len(samples[name])))

    g, c, n = median["Python/Graph"], median["Process/CliExport"], median["Python/NumpyReader"]
    limit = 1.2
    rows = [
        "| `lib.graph(...)` of the Python module, Total of the last nuclide of the large "
        "library | the same export through `qelvar-cli`, whole process | %s | %s | %.2fx | "
        "≤ %gx | %s |" % (text_of(g), text_of(c), g / c, limit,
                          "met" if g / c <= limit else "**missed**"),
        "| `lib.graph(...)` of the Python module, Total of the last nuclide of the large "
        "library | a numpy reader written the usual way (whole file split into tokens) | "
        "%s | %s | %.2fx (%.1fx faster) | — | — |" % (text_of(g), text_of(n), g / n, n / g),
    ]
    if args.rows:
        with open(args.rows, "a", encoding="utf-8") as f:
            f.write("\n".join(rows) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
