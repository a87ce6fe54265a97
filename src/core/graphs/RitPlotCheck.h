#pragma once
// What the resonance integral table plot needs of the graphs in use before it can be shown:
// at least one graph with tables, the same group count and reaction type throughout, tables
// that hold the graph's own quantity; then the tables of every graph that uses them are
// loaded. And the Res.Int.Table command that switches the plot on and off.

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

// Checks the graphs in use and loads their tables; sets m_nRitGroup to the first resonance
// group of the last graph with tables. False, with m_bRit cleared, after telling the user why
// the plot cannot be shown (the check's messages, or the reader's when tables cannot be read).
// A graph with tables whose type the plot does not show (Total, Abs_Fis, Eta, or Fission and
// NuFission of a nuclide without a nu-fission table) is refused with a message naming it.
bool CheckRitGraphs(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                    Messages& messages);

// The Res.Int.Table command: without a graph with tables in use it says so and leaves the
// mode off (also when it was on); otherwise it toggles m_bRit and, switching on, runs the
// check, which may switch it off again. True when the picture is to be redrawn.
bool OnViewResIntTable(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                       Messages& messages);

} // namespace qelvar
