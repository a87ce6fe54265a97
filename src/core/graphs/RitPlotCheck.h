#pragma once
// What the resonance integral table plot needs of the graphs in use before it can be shown:
// at least one graph with tables, the same group count and reaction type throughout; then the
// tables of every graph that uses them are loaded.

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

// Checks the graphs in use and loads their tables; sets m_nRitGroup to the first resonance
// group of the last graph with tables. False, with m_bRit cleared, after telling the user why
// the plot cannot be shown (the check's messages, or the reader's when tables cannot be read).
bool CheckRitGraphs(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                    Messages& messages);

} // namespace qelvar
