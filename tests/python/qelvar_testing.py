"""What the module's tests share: where the programs and the demo library are, copies of the
demo library in a temporary folder, damaged copies of it, and qelvar-cli runs."""

import csv
import io
import os
import shutil
import subprocess

import numpy as np

CLI = os.environ["QELVAR_CLI"]
DEMO_DIR = os.environ["QELVAR_DEMO_DIR"]
SOURCE_DIR = os.environ["QELVAR_SOURCE_DIR"]
HAS_RENDER = os.environ.get("QELVAR_HAS_RENDER", "1") == "1"
DEMO = os.path.join(DEMO_DIR, "demo.lib")
TYPES = ["Total", "Scattering", "Absorption", "Transport", "Fission", "Abs_Fis", "NuFission",
         "Eta", "Nubar"]
SEPARATOR = "999999999"


def demo_text():
    with open(DEMO, encoding="ascii") as f:
        return f.read()


def write_library(folder, name, text, lst=True):
    """Writes NAME.lib with TEXT (str or bytes) into FOLDER, with the demo's material list
    beside it unless lst is False; returns the library's path."""
    path = os.path.join(folder, name + ".lib")
    with open(path, "wb") as f:
        f.write(text.encode("ascii") if isinstance(text, str) else text)
    if lst:
        shutil.copyfile(os.path.join(DEMO_DIR, "demo.lst"), os.path.join(folder, name + ".lst"))
    return path


def record_lines(text):
    """The 1-based line of each nuclide record's header, in file order: the line after each
    separator but the last (the resonance section follows the last record's)."""
    lines = text.split("\n")
    starts = []
    after = False
    for number, line in enumerate(lines, 1):
        tokens = line.split()
        if after and tokens:
            starts.append(number)
            after = False
        if SEPARATOR in tokens:
            after = True
    return starts


def replace_token(text, line, index, token):
    """TEXT with token INDEX of 1-based LINE replaced by TOKEN."""
    lines = text.split("\n")
    tokens = lines[line - 1].split()
    tokens[index] = token
    lines[line - 1] = " " + " ".join(tokens)
    return "\n".join(lines)


def run_cli(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True, stdin=subprocess.DEVNULL)


def spec(lib, nuclide=None, nin=None, type="Total", temp=None, abs=None, fis=None,
         scatter=None):
    parts = ["lib=" + lib, "nuclide=" + nuclide if nuclide is not None else "nin=%d" % nin,
             "type=" + type]
    if temp is not None:
        parts.append("temp=%d" % temp)
    if scatter is not None:
        parts.append("scatter=" + scatter)
    if abs is not None:
        parts.append("abs=%r@%r" % abs)
    if fis is not None:
        parts.append("fis=%r@%r" % fis)
    return ",".join(parts)


def export_csv(folder, specs):
    """qelvar-cli export of the specs as CSV: (header, float32 columns of the graphs, stderr)."""
    out = os.path.join(folder, "export.csv")
    if os.path.exists(out):
        os.remove(out)
    args = ["export", "-o", out]
    for s in specs:
        args += ["--graph", s]
    done = run_cli(*args)
    if not os.path.exists(out):
        return [], [], done.stderr
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    columns = [np.array([np.float32(row[i]) for row in rows[1:]], dtype=np.float32)
               for i in range(3, len(rows[0]))]
    return rows[0][3:], columns, done.stderr


def export_descriptions(specs):
    """The description lines of qelvar-cli export's .dat sections, in order."""
    args = ["export"]
    for s in specs:
        args += ["--graph", s]
    text = run_cli(*args).stdout
    lines = text.split("\n")
    return [lines[i - 1] for i, line in enumerate(lines) if line.startswith("Group No.")]
