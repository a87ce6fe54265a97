#pragma once
// The Save Cross Section command: the choice of graphs, the file name, the data file written
// whole or not at all, and the offer to show it.

#include "core/model/GraphRecord.h"

#include <array>
#include <string>

namespace qelvar {

class FileChooser;
class GraphSet;
class Messages;
struct ViewState;

inline constexpr const char* kViewDataFileQuestion = "Would You like to view the Data File";
inline constexpr const char* kDataFileCaption = "Cross Section Data File";

// The members of the save dialog: the command sets the descriptions and the count before it
// runs the dialog, the dialog hands its check marks back on OK.
struct SaveSelection {
    std::array<std::string, kMaxGraphs> m_strDescriptions;
    int m_nCount = 0;
    std::array<bool, kMaxGraphs> m_bChecks{};

    // The dialog shows box i with its mark set when it opens: the first always, the others
    // while the count reaches their number.
    bool ShowsBox(int i) const { return i == 0 || i < m_nCount; }
};

// What the command needs from the window it runs in.
class SaveCrossSectionHost {
public:
    virtual ~SaveCrossSectionHost() = default;
    // Runs the save dialog modally on the selection; true for OK.
    virtual bool RunSaveDialog(SaveSelection& selection) = 0;
    // Shows the written file in a text viewer without waiting for it; failures are not told.
    virtual void ViewDataFile(const std::string& path) = 0;
    // The wait cursor while the file is written.
    virtual void BeginWait() {}
    virtual void EndWait() {}
};

// The text told when the data file cannot be written.
std::string DataFileErrorText(const std::string& path, const std::string& reason);

// The whole command. Returns true when a file was written (also an empty one, when no box
// was checked); false when the user cancelled or the file could not be written, which the
// user is then told, naming the file and the system's reason.
bool OnSaveCrossSection(const GraphSet& set, const ViewState& view, SaveSelection& selection,
                        FileChooser& chooser, Messages& messages, SaveCrossSectionHost& host);

} // namespace qelvar
