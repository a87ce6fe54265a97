#pragma once
// Copies of the demo library for the graph editing tests: the library itself, copies under
// other names (with the demo's material list or one of the test's own), and a graph set with
// graphs loaded the way Add loads them.

#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "support/TempDir.h"
#include "wimswriter/WimsWriter.h"

#include <string>
#include <vector>

namespace qelvar::test {

// Copies demo.lib to <dir>/<name>.lib with demo.lst beside it, or a list of `rows` when given.
// Returns the library path.
std::string CopyDemoLibrary(const TempDir& dir, const std::string& name,
                            const std::vector<wimsd::MaterialRow>* rows = nullptr);

// A graph of the demo library by nuclide name; `temp` -1 for the first temperature.
GraphChoice DemoGraph(int libIndex, const std::string& nuclide, int reaction, int temp = -1,
                      bool bRit = false);

class EditFixture {
public:
    EditFixture(); // DEMO opened; nothing loaded
    // Loads `choice` into slot `m_view.m_nGraphs` and counts it in; false when it failed.
    bool AddGraph(const GraphChoice& choice);

    TempDir m_dir;
    LibrarySet m_libs;
    GraphSet m_graphs;
    ViewState m_view;
    RecordingMessages m_messages;
};

} // namespace qelvar::test
