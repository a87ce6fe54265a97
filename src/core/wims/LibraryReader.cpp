/*
 * Loads one nuclide's data from a library into a graph slot in a single pass of one cursor:
 * header, search for the nuclide, body, temperatures, thermal blocks, then resonance tables if the
 * slot asks for them. Each step starts where the one before left the cursor, so their order is
 * fixed. The data gathers in local structures and moves into the slot once the thermal blocks are
 * read. ReadGraphData turns indexes into a path and a slot, and ReadGraphFile turns running out of
 * memory into a failed status.
 */
#include "core/wims/LibraryReader.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/util/OutOfMemory.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitTables.h"
#include "core/wims/ScanCursor.h"
#include <new>

namespace qelvar {

namespace {

ReadStatus Fail(const ScanCursor& cursor, GraphRecord& slot, ScanResult result,
                const std::string& error, Messages& messages) {
    slot.ReleaseArrays();
    // On kEof the scan functions leave `error` unset, so the text is built from the cursor, which
    // must still be open on the file.
    messages.Tell(result == ScanResult::kEof ? EndOfFileMessage(cursor) : error);
    return ReadStatus::kFailed;
}

// Values that are not finite numbers are what the file holds: the graph keeps them, and the
// user is told once, at the first such group, that the plots leave those groups out.
void TellNonFinite(const GraphRecord& slot, const NuclideData& data, const std::string& path,
                   int nin, Messages& messages) {
    for (int g = 0; g < slot.Groups(); ++g) {
        if (slot.HoldsFiniteValues(g))
            continue;
        const size_t at = static_cast<size_t>(g);
        // 0 means that no line was noted for the group; the message then names the file alone.
        const long line = at < data.nonFiniteLines.size() ? data.nonFiniteLines[at] : 0;
        messages.Tell((line > 0 ? path + ", line " + std::to_string(line) : path) + ": group " +
                      std::to_string(g + 1) + " of nuclide " + std::to_string(nin) +
                      " holds a value that is not a finite number; the plots leave such groups "
                      "out");
        return;
    }
}

} // namespace

namespace {

ReadStatus ReadGraphFileWhole(const std::string& libPath, GraphRecord& slot, const RitRecord& rit,
                              int nuclideId, int temperature, Messages& messages) {
    // Emptied first, so that the early returns below, kNotFissile included, leave no arrays of an
    // earlier graph.
    slot.ReleaseArrays();
    ScanCursor cursor;
    std::string error;
    if (!OpenLibrary(cursor, libPath, error)) {
        messages.Tell(error);
        return ReadStatus::kFailed;
    }
    LibraryHeader library;
    // No watch is passed, so group counts that do not add up are an error here, not a finding.
    ScanResult result = ReadLibraryHeader(cursor, library, true, error);
    NuclideHeader nuclide;
    int position = 0;
    if (result == ScanResult::kOk)
        result = FindNuclide(cursor, library, nuclideId, nuclide, position, error);
    if (result != ScanResult::kOk)
        return Fail(cursor, slot, result, error, messages);

    // Tested before the body is read; no message is told, the status alone carries the reason.
    if (NeedsFissionData(slot.nReaction) && nuclide.nf < 2)
        return ReadStatus::kNotFissile;

    const KeepMask keep = KeepMask::For(slot.nReaction, slot.bRit, slot.bOutScattering);
    NuclideData data;
    result = ReadNuclideBody(cursor, library, nuclide, keep, data, error);
    if (result == ScanResult::kOk)
        result = ReadTemperatures(cursor, nuclide, data, error);
    // Each block overwrites the thermal groups of the one before. With temperatures 300, 600 and
    // 900, a request for 600 stops after two blocks and -1 after one; 450 matches none, so the 900
    // block stays and nTemp says 900.
    if (result == ScanResult::kOk)
        result = ReadThermalBlocks(cursor, library, nuclide, keep, temperature, data, error);
    if (result != ScanResult::kOk)
        return Fail(cursor, slot, result, error, messages);

    slot.nLibNuclides = library.Nuclides();
    slot.nFastGroups = library.Fast();
    slot.nResGroups = library.Resonance();
    slot.nThermalGroups = library.Thermal();
    slot.pLibNuclideIds = std::move(library.ids);
    slot.pEnergyBounds = std::move(library.bounds);
    slot.pTransport = std::move(data.transport);
    slot.pAbsorption = std::move(data.absorption);
    slot.pNuFission = std::move(data.nuFission);
    slot.pFission = std::move(data.fission);
    slot.pScatter = std::move(data.scatter);
    // The same limit decides in the scan whether the record has nu-fission and fission runs.
    slot.bFissile = nuclide.nf >= 2;
    slot.nTemps = data.nTemps;
    slot.nTempList = data.temps;
    slot.nTemp = data.nTemp;

    // Comes after the moves because the tables are applied to the filled slot; a failure here
    // therefore has a whole graph to release.
    if (slot.bRit) {
        result = ApplyRitTables(cursor, nuclideId, position, slot.nLibNuclides, slot, rit,
                                slot.nFastGroups, slot.nResGroups, nuclide.nf, error);
        if (result != ScanResult::kOk)
            return Fail(cursor, slot, result, error, messages);
    }
    cursor.Close();
    // Still valid after the moves: of `data` it reads only nonFiniteLines, which stayed behind.
    TellNonFinite(slot, data, libPath, nuclideId, messages);
    FixSymbolByNin(slot, libPath, nuclideId, messages);
    return ReadStatus::kLoaded;
}

} // namespace

ReadStatus ReadGraphFile(const std::string& libPath, GraphRecord& slot, const RitRecord& rit,
                         int nuclideId, int temperature, Messages& messages) {
    try {
        return ReadGraphFileWhole(libPath, slot, rit, nuclideId, temperature, messages);
    } catch (const std::bad_alloc&) {
        // The exception may come between any two steps, even with the slot partly filled.
        slot.ReleaseArrays(); // never half a graph
        messages.Tell(NotEnoughMemoryText(libPath));
        return ReadStatus::kFailed;
    }
}

ReadStatus ReadGraphData(const LibrarySet& libraries, int libIndex, GraphSet& graphs, int slot,
                         int nuclideId, int temperature, Messages& messages) {
    // `slot` must be a valid index of both m_graphs and m_ritRecords; only libIndex is checked
    // here.
    GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(slot)];
    if (libIndex < 0 || libIndex >= libraries.Count()) {
        graph.ReleaseArrays();
        messages.Tell("The library of graph " + std::to_string(slot + 1) + " is not open");
        return ReadStatus::kFailed;
    }
    if (nuclideId == kNinNotFound) { // the material list lookup has told the user why
        graph.ReleaseArrays();
        return ReadStatus::kFailed;
    }
    return ReadGraphFile(libraries.Path(libIndex), graph,
                         graphs.m_ritRecords[static_cast<size_t>(slot)], nuclideId, temperature,
                         messages);
}

} // namespace qelvar
