#pragma once
// What the graph selection dialog shows of a nuclide's thermal temperatures and resonance
// tables, read from the library: the dialog displays the results and keeps no rule of its own.

#include "core/model/RitChoice.h"

#include <string>
#include <vector>

namespace qelvar {

class LibrarySet;
class Messages;
struct RitRecord;

// The request the chosen reaction type makes of the tables (the dialog shows the absorption
// group for 1 and 3, the fission group for 2 and 3).
enum RitKind : int { kRitNone = 0, kRitAbsorption = 1, kRitFission = 2, kRitBoth = 3 };

// Absorption for the kinds that read the absorption table, plus fission for the kinds that
// read the fission table when the fission flag is 3: Total, Absorption -> absorption;
// Fission, NuFission -> fission or none; Abs_Fis, Eta -> both or absorption; others none.
int RitKindFor(int reaction, int nFissionFlag);

// Whether tables are offered: not for fission flag 0 or 4, nor for flag 2 with the type text
// "Fission" or "NuFission"; for any other flag, yes.
bool RitTablesOffered(int nFissionFlag, const std::string& strType);

// The dialog's texts that the two operations start from.
struct SelectionTexts {
    std::string strLibrary; // short name of the library
    std::string strNin;     // read with "%d"
    std::string strType;    // reaction type name
    std::string strTemp;    // current temperature text
};

struct TempList {
    bool bFlagRead = false;         // nFissionFlag stored and bRitAvailable decided
    bool bListed = false;           // `items` replace the dialog's temperature list
    bool bRitAvailable = false;     // show the "Res. Int. Table" check box (else hide the controls)
    std::vector<std::string> items; // "%d" of each temperature, in file order
    int nSelected = -1;             // item to select; -1 for an empty list
    std::string strTemp;            // the temperature text afterwards
};

// Reads the nuclide's header and thermal temperatures; stores its fission flag in
// rit.nFissionFlag. Selects the first item that begins with the current text when it is not
// the first; otherwise the first item, whose text becomes the current text. A nuclide not
// found gives the end-of-file message with the caption "In ReloadTempList".
TempList ReloadTempList(const LibrarySet& libraries, const SelectionTexts& texts, RitRecord& rit,
                        Messages& messages);
TempList ReloadTempListFile(const std::string& path, int nin, const std::string& strType,
                            const std::string& strTemp, RitRecord& rit, Messages& messages);

// One group of the dialog: its two lists and the values of their first entries.
struct RitListGroup {
    std::vector<std::string> temps;  // "%d" of the truncated temperature
    std::vector<std::string> sigmas; // "%e"
    std::string strTemp, strSigma;   // the selected (first) entries
    RitPoint point;                  // those texts as numbers: the dialog's chosen values
};

struct RitLists {
    bool bLoaded = false; // false: the user has been told why; the lists stay as they were
    int nRitKind = kRitNone;
    RitListGroup absorption; // filled for kinds 1 and 3
    RitListGroup fission;    // filled for kinds 2 and 3
};

// Reads the nuclide's tables of the first resonance block into `rit` (the value lists always;
// identifier and absorption sizes for kinds 1 and 3; the fission table's when the fission
// flag in `rit` is 3, its sizes for kinds 2 and 3) and gives the lists the dialog shows.
// Tables that do not fit the record (more than 8 temperatures or 16 background cross
// sections, empty or unordered lists) are refused with a message that says where.
RitLists LoadRitLists(const LibrarySet& libraries, const SelectionTexts& texts, int reaction,
                      RitRecord& rit, Messages& messages);
RitLists LoadRitListsFile(const std::string& path, int nin, int reaction, RitRecord& rit,
                          Messages& messages);

// The group the dialog shows for a table's lists (the first entries selected).
RitListGroup MakeRitListGroup(const float* temps, int nTemps, const float* sigmas, int nSigmas);

// The integer a "%d" conversion reads at the start of `text`; false when there is none.
bool ScanIntText(const std::string& text, int& value);

} // namespace qelvar
