#pragma once
// Adding, editing, reloading and clearing graphs: the view's side of the graph bar's requests.
// The view runs its dialogs and repaints through GraphEditHost; the selection dialog's and the
// scattering dialog's members are shared with the dialogs that show them.

#include <string>

namespace qelvar {

class GraphSelectModel;
class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

// The scattering type dialog's two flags; they keep their values whichever button closed it.
struct ScatteringChoice {
    bool m_bTotal = true;
    bool m_bOut = false;
};

class GraphEditHost {
public:
    virtual ~GraphEditHost() = default;
    // Runs the selection dialog modally on the model's inputs; true for OK. After any other
    // result the editing code has the model put its working slot back.
    virtual bool RunSelectDialog() = 0;
    // Runs the scattering type dialog on the choice's flags; true for OK.
    virtual bool RunScatteringDialog() = 0;
    // Invalidates the whole view with erasing.
    virtual void Repaint() = 0;
    // Posted to the graph bar: a graph was added, the count is now `nGraphs`.
    virtual void PostGraphAdded(int nGraphs) = 0;
    // Posted to the graph bar after Clear All.
    virtual void PostGraphsCleared() = 0;
    // The wait cursor while a library is read.
    virtual void BeginWait() {}
    virtual void EndWait() {}
};

class GraphEditing {
public:
    GraphEditing(GraphSet& graphs, const LibrarySet& libraries, ViewState& view, Messages& messages,
                 GraphSelectModel& select, ScatteringChoice& scattering, GraphEditHost& host);

    // A new graph in slot m_nGraphs, modelled on graph slot `model`.
    void OnAddGraph(int model);
    void OnEditGraph(int slot);
    // Reads the slot again from its library (after Remove); no repaint.
    void OnReloadGraph(int slot);
    void OnSetGraphCount(int nGraphs);
    void OnResetRatio();
    // Keeps graph 1 only; enabled while more than one graph is in use.
    void OnClearAll();
    bool CanClearAll() const;

    // After Add and Edit while the table plot is on: every graph needs the same group count
    // and type, and some graph tables; otherwise the plot is switched off. Reloads the tables.
    void CheckRitPlot();

private:
    // Index of the library named by the slot's szLibName; -1 after telling the user.
    int LibraryIndexOf(int slot);

    GraphSet& m_graphs;
    const LibrarySet& m_libraries;
    ViewState& m_view;
    Messages& m_messages;
    GraphSelectModel& m_select;
    ScatteringChoice& m_scattering;
    GraphEditHost& m_host;
};

} // namespace qelvar
