#include "core/export/SaveCrossSection.h"

#include "core/export/CsvExport.h"
#include "core/export/DataExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/AtomicFile.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"

#include <algorithm>

namespace qelvar {

std::string DataFileErrorText(const std::string& path, const std::string& reason) {
    return "The data file could not be written:\n" + path + "\n" + reason;
}

bool OnSaveCrossSection(const GraphSet& set, const ViewState& view, SaveSelection& selection,
                        FileChooser& chooser, Messages& messages, SaveCrossSectionHost& host) {
    const int count = std::clamp(view.m_nGraphs, 0, kMaxGraphs);
    selection.m_nCount = count;
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<size_t>(i);
        selection.m_strDescriptions[slot] =
            GraphDescription(set.m_graphs[slot], set.m_ritRecords[slot]);
    }
    if (!host.RunSaveDialog(selection))
        return false;
    std::string path;
    if (!chooser.ChooseSaveFile("*.dat", "dat", path))
        return false;

    // A name ending in .csv gets the table for other tools; every other name the data file.
    std::string error;
    std::string text;
    if (IsCsvPath(path)) {
        if (!FormatCsvFile(set, view, selection.m_bChecks, text, error)) {
            messages.Show(error, kDataFileCaption, MessageIcon::kWarning, MessageButtons::kOk);
            return false;
        }
    } else {
        text = FormatDataFile(set, view, selection.m_bChecks);
    }
    host.BeginWait();
    const bool written = WriteFileAtomically(path, text, error);
    host.EndWait();
    if (!written) {
        messages.Show(DataFileErrorText(path, error), kDataFileCaption, MessageIcon::kWarning,
                      MessageButtons::kOk);
        return false;
    }
    if (messages.Show(kViewDataFileQuestion, kDataFileCaption, MessageIcon::kNone,
                      MessageButtons::kYesNo) == MessageAnswer::kYes)
        host.ViewDataFile(path);
    return true;
}

} // namespace qelvar
