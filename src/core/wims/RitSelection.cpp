/*
 * Turns what a library file holds for one nuclide into the texts and numbers a selection dialog
 * shows: its temperatures first, then the temperature and background lists of its tables in the
 * first resonance block. Each operation resolves the dialog's texts to a path and a nuclide
 * number, then scans the file from the start with its own cursor. The two share the RitRecord: the
 * temperature pass stores the fission flag there and the table pass reads it, so the temperatures
 * have to be loaded first for the same nuclide. Failures are told through Messages, and the
 * returned flags say how far the reading got.
 */
#include "core/wims/RitSelection.h"

#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/util/OutOfMemory.h"
#include "core/util/Truncate.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/RitScan.h"
#include "core/wims/ScanCursor.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace qelvar {

namespace {

// For kEof the text is built from the cursor; for other failures the scan function has put it in
// `error`.
void TellFailure(const ScanCursor& cursor, ScanResult result, const std::string& error,
                 Messages& messages) {
    messages.Tell(result == ScanResult::kEof ? EndOfFileMessage(cursor) : error);
}

// On false the user has already been told, so callers only return their default result. `path` is
// set last, after both texts have been accepted.
bool FindLibrary(const LibrarySet& libraries, const SelectionTexts& texts, std::string& path,
                 int& nin, Messages& messages) {
    const int index = libraries.IndexOfName(texts.strLibrary);
    if (index < 0) {
        messages.Tell("The library " + texts.strLibrary + " is not open");
        return false;
    }
    if (!ScanIntText(texts.strNin, nin)) {
        messages.Tell("\"" + texts.strNin + "\" is not a NIN");
        return false;
    }
    path = libraries.Path(index);
    return true;
}

// Reads one table of the first block: its lists into the record's arrays when they fit. A
// table that is `used` must fit and have ordered lists; the others are only stored if they fit.
ScanResult ReadListedTable(ScanCursor& cursor, const RitTableHeader& header, bool used, int nin,
                           float* temps, float* sigmas, std::string& error) {
    // For a table that is not used, a failed count check is only remembered in `fits`. `error` may
    // then hold text although the function ends with kOk, so callers must go by the result.
    ScanResult fits = CheckRitCounts(cursor, header, nin, 0, error);
    if (fits != ScanResult::kOk && used)
        return fits;
    RitTableBody body;
    // The body is read even when nothing of it is kept, because the next record's header is
    // expected right after it. The values are not kept here; only the lists matter to the dialog.
    ScanResult result = ReadRitBody(cursor, header, fits == ScanResult::kOk, false, body, error);
    if (result == ScanResult::kOk && used)
        result = CheckRitLists(cursor, body, nin, 0, error);
    // Nothing is copied unless the counts passed, since the target arrays are filled without a
    // further bounds check. An unused table with 9 temperatures therefore returns kOk and leaves
    // both arrays as they were.
    if (result != ScanResult::kOk || fits != ScanResult::kOk)
        return result;
    std::copy(body.temps.begin(), body.temps.end(), temps);
    std::copy(body.sigmas.begin(), body.sigmas.end(), sigmas);
    return ScanResult::kOk;
}

} // namespace

bool ScanIntText(const std::string& text, int& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(start, &end, 10);
    // No digits were consumed, as for "" or "x": `value` stays unchanged. Trailing text is
    // accepted, so " 12x" gives 12.
    if (end == start)
        return false;
    value = static_cast<int>(parsed); // as "%d" stores it
    return true;
}

int RitKindFor(int reaction, int nFissionFlag) {
    const ReactionDescriptor& type = DescribeReaction(reaction);
    const bool fission = type.fissionTable != FissionTableUse::kNone && nFissionFlag == 3;
    // The kinds combine as bits: 1 | 2 is 3, which is kRitBoth. A type that reads both tables
    // gives 3 with flag 3, but only 1 with flag 2.
    return (type.absTable ? kRitAbsorption : kRitNone) | (fission ? kRitFission : kRitNone);
}

bool RitTablesOffered(int nFissionFlag, const std::string& strType) {
    if (nFissionFlag == 0 || nFissionFlag == 4)
        return false;
    if (nFissionFlag == 2) {
        // Flag 2 has the absorption table alone: nothing for a kind that reads only the other.
        const ReactionDescriptor* type = FindReactionType(strType);
        // A type text that is not recognised counts as offered, and so does a type that reads
        // neither table.
        return !type || type->absTable || type->fissionTable == FissionTableUse::kNone;
    }
    return true;
}

namespace {

// Fills the result in stages: `bFlagRead` once the nuclide header is read, `bListed` once the
// temperatures are. A failure between the two leaves the flag stored but asks for no change of the
// list.
TempList ReloadTempListFileWhole(const std::string& path, int nin, const std::string& strType,
                                 const std::string& strTemp, RitRecord& rit, Messages& messages) {
    TempList out;
    out.strTemp = strTemp;
    ScanCursor cursor;
    std::string error;
    if (!OpenLibrary(cursor, path, error)) {
        messages.Tell(error);
        return out;
    }
    LibraryHeader library;
    NuclideHeader nuclide;
    int position = 0;
    // The end of the file before the first separator is told as every other failure here;
    // only the nuclide search has a caption of its own.
    ScanResult result = ReadLibraryHeader(cursor, library, false, error);
    if (result != ScanResult::kOk) {
        TellFailure(cursor, result, error, messages);
        return out;
    }
    result = FindNuclide(cursor, library, nin, nuclide, position, error);
    // A read error also ends in kEof but does not mean that the nuclide is absent. It has to be
    // tested before the plain kEof case below, which would otherwise report it under the caption
    // of a failed search.
    if (result == ScanResult::kEof && !cursor.ReadError().empty()) {
        messages.Tell(EndOfFileMessage(cursor));
        return out;
    }
    if (result == ScanResult::kEof) {
        messages.Show(EndOfFileMessage(cursor), "In ReloadTempList", MessageIcon::kInformation,
                      MessageButtons::kOk);
        return out;
    }
    if (result != ScanResult::kOk) {
        messages.Tell(error);
        return out;
    }
    // Stored before the temperatures are read, so it stays in the record even if that reading
    // fails. LoadRitLists later decides from it whether a fission table follows.
    rit.nFissionFlag = nuclide.nf;
    out.bFlagRead = true;
    out.bRitAvailable = RitTablesOffered(nuclide.nf, strType);

    NuclideData data;
    // The nuclide body comes before the temperatures in the file, so it is read only to bring the
    // cursor to them.
    result = ReadNuclideBody(cursor, library, nuclide, KeepMask{}, data, error);
    if (result == ScanResult::kOk)
        result = ReadTemperatures(cursor, nuclide, data, error);
    if (result != ScanResult::kOk) {
        TellFailure(cursor, result, error, messages);
        return out;
    }
    out.bListed = true;
    for (int t = 0; t < data.nTemps; ++t)
        out.items.push_back(CFormat("%d", data.temps[static_cast<size_t>(t)]));
    if (out.items.empty())
        return out; // nothing to select; the text stays
    // A prefix test: with items "300" and "600", the text "6" selects item 1 and stays "6". The
    // text "3" matches the first item, so the other branch selects item 0 and replaces the text
    // with "300". No match ends there too.
    const auto begins = [&](const std::string& item) { return item.rfind(strTemp, 0) == 0; };
    const auto found = std::find_if(out.items.begin(), out.items.end(), begins);
    if (found != out.items.end() && found != out.items.begin()) {
        out.nSelected = static_cast<int>(found - out.items.begin());
    } else {
        out.nSelected = 0;
        out.strTemp = out.items.front();
    }
    return out;
}

} // namespace

TempList ReloadTempListFile(const std::string& path, int nin, const std::string& strType,
                            const std::string& strTemp, RitRecord& rit, Messages& messages) {
    try {
        return ReloadTempListFileWhole(path, nin, strType, strTemp, rit, messages);
    } catch (const std::bad_alloc&) {
        // Whatever was listed before memory ran out is dropped; the caller gets its own
        // temperature text back and no list.
        messages.Tell(NotEnoughMemoryText(path));
        TempList out;
        out.strTemp = strTemp;
        return out;
    }
}

TempList ReloadTempList(const LibrarySet& libraries, const SelectionTexts& texts, RitRecord& rit,
                        Messages& messages) {
    std::string path;
    int nin = 0;
    if (!FindLibrary(libraries, texts, path, nin, messages)) {
        TempList out;
        out.strTemp = texts.strTemp;
        return out;
    }
    return ReloadTempListFile(path, nin, texts.strType, texts.strTemp, rit, messages);
}

RitListGroup MakeRitListGroup(const float* temps, int nTemps, const float* sigmas, int nSigmas) {
    RitListGroup group;
    for (int t = 0; t < nTemps; ++t)
        group.temps.push_back(std::to_string(TruncatedKelvin(temps[t])));
    for (int s = 0; s < nSigmas; ++s)
        group.sigmas.push_back(ExponentText(static_cast<double>(sigmas[s])));
    // The chosen values are the selected texts read back, as the dialog's edits hold them.
    auto number = [](const std::string& text) {
        float value = 0;
        // `value` stays 0 when the text is not a number. Parsing the text means the point carries
        // the displayed precision: a table temperature of 293.6 is listed as "293", and fTemp
        // becomes 293.
        fast_float::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // An empty list leaves the text and the point at their defaults, since there is no first entry
    // to select.
    if (!group.temps.empty()) {
        group.strTemp = group.temps.front();
        group.point.fTemp = number(group.strTemp);
    }
    if (!group.sigmas.empty()) {
        group.strSigma = group.sigmas.front();
        group.point.fSigma = number(group.strSigma);
    }
    return group;
}

namespace {

// Needs rit.nFissionFlag from an earlier temperature pass. The arrays in `rit` are filled as the
// records are read, so a failure in the fission table leaves the absorption lists already replaced
// while `bLoaded` stays false.
RitLists LoadRitListsFileWhole(const std::string& path, int nin, int reaction, RitRecord& rit,
                               Messages& messages) {
    RitLists out;
    out.nRitKind = RitKindFor(reaction, rit.nFissionFlag);
    const bool absorption = out.nRitKind == kRitAbsorption || out.nRitKind == kRitBoth;
    const bool fission = out.nRitKind == kRitFission || out.nRitKind == kRitBoth;
    ScanCursor cursor;
    std::string error;
    if (!OpenLibrary(cursor, path, error)) {
        messages.Tell(error);
        return out;
    }
    LibraryHeader library;
    RitTableHeader header;
    ScanResult result = ReadLibraryHeader(cursor, library, false, error);
    // SkipToRitSection gives no error text, so any failure of it is passed on as kEof, for which
    // TellFailure builds the message itself.
    if (result == ScanResult::kOk && SkipToRitSection(cursor, library) != ScanResult::kOk)
        result = ScanResult::kEof;
    if (result == ScanResult::kOk)
        result = FindRitTable(cursor, nin, 0, header, error);
    if (result == ScanResult::kOk)
        result = ReadListedTable(cursor, header, absorption, nin, rit.fAbsTemps.data(),
                                 rit.fAbsSigmas.data(), error);
    if (result == ScanResult::kOk && absorption) {
        rit.nAbsTemps = header.nTemps;
        rit.nAbsSigmas = header.nSigmas;
        rit.nRitId = header.Id();
    }
    // The fission record is found only by its place directly after the absorption record. It is
    // read for flag 3 even if the type does not use it, so a broken one fails the whole load.
    if (result == ScanResult::kOk && rit.nFissionFlag == 3) {
        result = ReadFissionRitHeader(cursor, nin, 0, header, error);
        if (result == ScanResult::kOk)
            result = ReadListedTable(cursor, header, fission, nin, rit.fFisTemps.data(),
                                     rit.fFisSigmas.data(), error);
        if (result == ScanResult::kOk && fission) {
            rit.nFisTemps = header.nTemps;
            rit.nFisSigmas = header.nSigmas;
        }
    }
    if (result != ScanResult::kOk) {
        TellFailure(cursor, result, error, messages);
        return out;
    }
    // Set only after every table was read; the groups below then use counts that CheckRitCounts
    // has limited to the size of the arrays.
    out.bLoaded = true;
    if (absorption)
        out.absorption = MakeRitListGroup(rit.fAbsTemps.data(), rit.nAbsTemps,
                                          rit.fAbsSigmas.data(), rit.nAbsSigmas);
    if (fission)
        out.fission = MakeRitListGroup(rit.fFisTemps.data(), rit.nFisTemps, rit.fFisSigmas.data(),
                                       rit.nFisSigmas);
    return out;
}

} // namespace

RitLists LoadRitListsFile(const std::string& path, int nin, int reaction, RitRecord& rit,
                          Messages& messages) {
    try {
        return LoadRitListsFileWhole(path, nin, reaction, rit, messages);
    } catch (const std::bad_alloc&) {
        messages.Tell(NotEnoughMemoryText(path));
        // Here even the kind is kRitNone, unlike the other failures, which still report the kind.
        return RitLists{};
    }
}

RitLists LoadRitLists(const LibrarySet& libraries, const SelectionTexts& texts, int reaction,
                      RitRecord& rit, Messages& messages) {
    std::string path;
    int nin = 0;
    if (!FindLibrary(libraries, texts, path, nin, messages)) {
        RitLists out;
        // The kind depends only on the reaction and the stored flag, so it can be given without a
        // library.
        out.nRitKind = RitKindFor(reaction, rit.nFissionFlag);
        return out;
    }
    return LoadRitListsFile(path, nin, reaction, rit, messages);
}

} // namespace qelvar
