"""U-238 absorption at three temperatures as step plots.

The fast and resonance groups of a library record do not depend on temperature: the
resonance groups are taken from the resonance integral tables at a background cross section
of 50 barn and the graph's temperature (abs=), the thermal groups from the thermal block of
that temperature (temp=). Usage: python3 u238_absorption.py [LIBRARY] [PICTURE]
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt

import qelvar

library = sys.argv[1] if len(sys.argv) > 1 else "data/demo/demo.lib"
picture = sys.argv[2] if len(sys.argv) > 2 else "u238-absorption.png"

lib = qelvar.Library(library)
fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
for temp in (293, 600, 1200):
    graph = lib.graph(nuclide="U-238", type="Absorption", temp=temp, abs=(50.0, temp))
    energies, values = graph.steps()
    ax.step(energies, values, where="post", label="%d K" % graph.temperature)
ax.set_xscale("log")
ax.set_yscale("log")
ax.set_xlabel("Energy (eV)")
ax.set_ylabel("Absorption (barn)")
ax.set_title("U-238 absorption, resonance groups at 50 barn background (%s)" % lib.name)
ax.legend(title="Temperature")
ax.grid(True, which="major", alpha=0.3)
fig.tight_layout()
fig.savefig(picture)
print("wrote", picture)
