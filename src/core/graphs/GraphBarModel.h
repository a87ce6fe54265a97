#pragma once
// The graph bar without its window: which graph it describes and how, its number field and
// spin, and its Add, Edit and Remove buttons. Remove is carried out here: the slots are
// compacted, then the view is asked to reload them and to take the new count.

#include <string>

namespace qelvar {

class GraphSet;
class Messages;

// What the bar asks of the view. Send* complete before the bar goes on; Post* run after the
// bar's handler has returned, in posting order, and before the view next paints.
class GraphBarView {
public:
    virtual ~GraphBarView() = default;
    virtual void SendResetRatio() = 0;
    virtual void SendAddGraph(int slot) = 0;
    virtual void SendEditGraph(int slot) = 0;
    virtual void PostReloadGraph(int slot) = 0;
    virtual void SendSetGraphCount(int nGraphs) = 0;
    virtual void BeginWait() {}
    virtual void EndWait() {}
};

// Removes graph slot `removed` of the `nGraphs` in use: the others move down in order with
// their identity, scattering variant and resonance record (tables included); every slot in use
// loses its arrays, which the caller reads again; pen and symbols stay with the position.
void RemoveGraphSlot(GraphSet& graphs, int nGraphs, int removed);

class GraphBarModel {
public:
    GraphBarModel(GraphSet& graphs, Messages& messages, GraphBarView& view);

    int m_nGraphs = 0; // the bar's copy of the number of graphs in use
    int m_nGraph = 1;  // 1-based number of the graph shown
    std::string m_strLibrary, m_strNin, m_strNuclide, m_strTemp, m_strType;
    float m_fBkgSigma = 0;
    // The fields as shown.
    std::string m_strNumber = "1"; // edit 1009, also what the user types
    std::string m_strBkgSigma;     // edit 1100
    bool m_bBkgSigmaShown = false;
    int m_nSpinMin = 1, m_nSpinMax = 1, m_nSpinPos = 1;

    // Each time the bar window is created.
    void OnInitDialog();
    // The bar window closed: back to graph 1 for the next opening.
    void OnClosed();
    void ShowGraph(int slot);
    // NIN of the slot's nuclide from its material list; -1 when the list cannot be read.
    int LookupBarNin(int slot);
    void OnSpin(int position);
    // The user typed into the number field: a number of a graph in use shows that graph and
    // moves the spin there, so that field, spin and description always tell of one graph;
    // anything else waits for Add, Edit or Remove to be refused.
    void OnNumberEdited(const std::string& text);
    void OnGraphAdded(int nGraphs);
    void OnGraphsCleared();
    void OnAdd();
    void OnEdit();
    void OnRemove();

private:
    // An integer with blanks after it, as the number field's validation takes it.
    static bool ParseNumber(const std::string& text, long& value);
    // Takes the number field; false after telling the user when it is not a graph in use.
    bool TakeNumber();
    void Describe(int slot, bool bTableTempAsFloat);
    void SetSpin(int nMax, int position);

    GraphSet& m_graphs;
    Messages& m_messages;
    GraphBarView& m_view;
};

} // namespace qelvar
