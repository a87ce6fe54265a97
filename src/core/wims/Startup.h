#pragma once
// What the view does on its first update: take the user's library selection, check that each
// library has its material list, and load graph 0 (the first nuclide of the first library's
// material list, Total, first temperature).

#include <string>

namespace qelvar {

class FileChooser;
class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

inline constexpr const char* kDocumentTitle = "Nuclear Data From WIMS-D Library";

struct StartupResult {
    bool bRun = false; // false: the application is to end (the user has been told why)
    std::string strDocumentTitle;
};

// `bWelcomeQuit` is the welcome dialog's answer (the user confirmed Quit); then nothing else
// is asked. Graph 0 that cannot be read also ends the application: a view must never hold a
// graph without data.
StartupResult RunStartupSequence(bool bWelcomeQuit, FileChooser& chooser, Messages& messages,
                                 LibrarySet& libraries, GraphSet& graphs, ViewState& view);

} // namespace qelvar
