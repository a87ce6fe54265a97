/*
 * Uses a nuclide's resonance tables in two ways: ApplyRitTables interpolates each block's table at
 * a chosen point into a graph's curves, and the ReadRitTables functions store whole tables in a
 * RitRecord. Both walk the blocks in file order: find the nuclide's absorption record, take the
 * fission record right behind it when the fission flag is 3, then skip past the block's separator.
 * Tables that are used must agree in size and lists with those of the first block, since one
 * chosen point serves them all. The fission record holds nu-fission values, which are divided by
 * the nubar of the nuclide's own cross sections where fission is wanted.
 */
#include "core/wims/RitTables.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/util/OutOfMemory.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/RitInterpolation.h"
#include "core/wims/RitScan.h"
#include "core/wims/ScanCursor.h"

#include <cmath>
#include <cstring>
#include <new>

namespace qelvar {

namespace {

std::string Num(long long value) {
    return std::to_string(value);
}

// A used table must have the sizes of the lists its point was chosen in.
ScanResult CheckSizes(const ScanCursor& cursor, const RitTableHeader& header, int nTemps,
                      int nSigmas, int nin, int block, std::string& error) {
    // The absolute limits are tested first, so a table outside them gets that message rather than
    // the one about differing sizes. A 5 x 10 table checked against lists of 6 and 10 passes the
    // limits and is refused below.
    ScanResult result = CheckRitCounts(cursor, header, nin, block, error);
    if (result != ScanResult::kOk || (header.nTemps == nTemps && header.nSigmas == nSigmas))
        return result;
    error = cursor.Where() + ": the resonance table of nuclide " + Num(nin) +
            " in resonance block " + Num(block + 1) + " has " + Num(header.nTemps) +
            " temperatures and " + Num(header.nSigmas) +
            " background cross sections; the table lists of the first resonance block have " +
            Num(nTemps) + " and " + Num(nSigmas);
    return ScanResult::kError;
}

// Every block's table is interpolated on the lists of the first block, which the graph's
// point was chosen in: a table whose own lists differ would put its values at wrong points.
// `first` keeps the first block's lists (taken from block 0's table).
ScanResult CheckLists(const ScanCursor& cursor, const RitTableBody& body, RitTableBody& first,
                      int nin, int block, std::string& error) {
    // Block 0 sets the reference and is compared with nothing, so the blocks have to be read in
    // order with the same `first` throughout.
    if (block == 0) {
        first.temps = body.temps;
        first.sigmas = body.sigmas;
        return ScanResult::kOk;
    }
    // The comparison is bit for bit, without tolerance: a temperature that differs in its last
    // digit counts as another list. The sizes are compared first so that memcmp stays inside both
    // vectors.
    auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    if (same(body.temps, first.temps) && same(body.sigmas, first.sigmas))
        return ScanResult::kOk;
    error = cursor.Where() + ": the resonance table of nuclide " + Num(nin) +
            " in resonance block " + Num(block + 1) +
            " has other temperatures or background cross sections than the first resonance "
            "block's, on which its values would be interpolated";
    return ScanResult::kError;
}

// Reads the body of a record whose header was just read; when `used`, evaluates it at the
// view's point into `value`.
ScanResult EvaluateTable(ScanCursor& cursor, const RitTableHeader& header, bool used,
                         const RitTableView& chosen, int nin, int block, RitTableBody& first,
                         float& value, std::string& error) {
    RitTableBody body;
    // A table that is not used is only read past: its sizes and lists go unchecked and `value` is
    // left alone.
    if (!used)
        return ReadRitBody(cursor, header, false, false, body, error);
    // The sizes are checked before the body is read. Evaluation indexes the values with the view's
    // counts, which is valid only when the table has those same counts.
    ScanResult result =
        CheckSizes(cursor, header, chosen.nTemps, chosen.nSigmas, nin, block, error);
    if (result == ScanResult::kOk)
        result = ReadRitBody(cursor, header, true, true, body, error);
    if (result == ScanResult::kOk)
        result = CheckLists(cursor, body, first, nin, block, error);
    if (result != ScanResult::kOk)
        return result;
    const RitTableView view = WithBracketsInside(chosen);
    value = EvaluateRitTable(body.values.data(), view);
    // An infinite or NaN result is refused here. `value` has been written by then, so callers must
    // test the result before they store it.
    if (std::isfinite(value))
        return ScanResult::kOk;
    error = cursor.Where() + ": the resonance table of nuclide " + Num(nin) +
            " in resonance block " + Num(block + 1) +
            CFormat(" gives no finite value at the chosen point (%g barn, %g K)",
                    static_cast<double>(view.fSigma), static_cast<double>(view.fTemp));
    return ScanResult::kError;
}

// The fission value that nu-fission `nuFissionRit` stands for, with the nubar of the record
// (nu-fission / fission as read); 0 where there is no fission or no positive nubar to divide
// by.
float FissionFromNuFission(float nuFissionRit, float nuFission, float fission) {
    // Example: nu-fission 5 and fission 2 give a nubar of 2.5, so a table value of 10 becomes 4.
    // Zero, negative and tiny fission values stop here, before the division.
    if (std::fabs(fission) < 1e-30f || fission <= 0.0f)
        return 0.0f;
    const float nubar = nuFission / fission;
    // Written as a negated comparison so that a NaN nubar also gives 0.
    if (!(nubar >= 1e-30f))
        return 0.0f;
    return nuFissionRit / nubar;
}

} // namespace

// Replaces the resonance groups of the graph's curves by interpolated table values. The curves
// must already hold the cross sections as read, because the fission case takes its nubar from
// them. After a failure, the groups of the blocks already handled keep their new values.
ScanResult ApplyRitTables(ScanCursor& cursor, int nuclideId, int position, int nLibNuclides,
                          GraphRecord& graph, const RitRecord& rit, int nFastGroups, int nResGroups,
                          int nf, std::string& error) {
    // Passes the rest of the nuclide records to reach the first block; with 100 nuclides and
    // position 3 that is 98 separators. The count is formed in long long so that the arithmetic
    // cannot overflow int.
    if (SkipSeparators(cursor, static_cast<long long>(nLibNuclides) - position + 1) !=
        ScanResult::kOk)
        return ScanResult::kEof;
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    const size_t end = static_cast<size_t>(nFastGroups + nResGroups);
    const bool fissionTable = nf == 3;
    // A curve takes part only if it reaches the last resonance group: with 14 fast and 13
    // resonance groups it needs 27 entries. With a shorter one the table is read past and nothing
    // is written, so no index leaves the vector.
    const bool toAbsorption = type.absTable && graph.pAbsorption.size() >= end;
    const bool toFission = fissionTable && type.fissionTable == FissionTableUse::kFission &&
                           graph.pFission.size() >= end && graph.pNuFission.size() >= end;
    const bool toNuFission = fissionTable && type.fissionTable == FissionTableUse::kNuFission &&
                             graph.pNuFission.size() >= end;
    // Kept apart because the absorption and fission tables may be tabulated on different lists;
    // each is compared only with its own kind.
    RitTableBody firstAbs, firstFis; // the first block's lists
    for (int a = 0; a < nResGroups; ++a) {
        const size_t g = static_cast<size_t>(nFastGroups + a);
        RitTableHeader header;
        ScanResult result = FindRitTable(cursor, nuclideId, a, header, error);
        float value = 0;
        if (result == ScanResult::kOk)
            result = EvaluateTable(cursor, header, toAbsorption, AbsRitView(rit), nuclideId, a,
                                   firstAbs, value, error);
        if (result != ScanResult::kOk)
            return result;
        if (toAbsorption)
            graph.pAbsorption[g] = value;
        // The absorption body must have been read completely by now, used or not, because this
        // header is expected exactly where it ended.
        if (fissionTable) {
            result = ReadFissionRitHeader(cursor, nuclideId, a, header, error);
            if (result == ScanResult::kOk)
                result = EvaluateTable(cursor, header, toFission || toNuFission, FisRitView(rit),
                                       nuclideId, a, firstFis, value, error);
            if (result != ScanResult::kOk)
                return result;
            // pFission[g] is both input and output: the nubar needs its old value, so the
            // conversion must run once per group. pNuFission[g] keeps the value as read, since
            // `toFission` and `toNuFission` exclude each other.
            if (toFission)
                graph.pFission[g] =
                    FissionFromNuFission(value, graph.pNuFission[g], graph.pFission[g]);
            if (toNuFission)
                graph.pNuFission[g] = value;
        }
        // Skips the records of other nuclides left in this block, so that the next FindRitTable
        // starts in the following one. The last block needs its separator too.
        if (!cursor.SkipPast(kSeparator))
            return ScanResult::kEof;
    }
    return ScanResult::kOk;
}

namespace {

// Fills the tables, one per resonance block as the block is read (so that a group count of a
// damaged header allocates nothing the file does not hold), each of the size of the first
// stored table (the absorption table's for types that store none).
ScanResult ReadTables(ScanCursor& cursor, const LibraryHeader& library, int type, int nf,
                      const NuclideData& data, int nin, RitRecord& rit, std::string& error) {
    // Adds exactly one table to rit.ppTables per block, so that entry a belongs to resonance block
    // a. Types that store neither table get tables of zeros.
    const ReactionDescriptor& kind = DescribeReaction(type);
    const bool toAbsorption = kind.plotTable == RitTable::kAbsorption;
    const bool toFission = FillsRitTables(type, nf) && !toAbsorption;
    const int nRes = library.Resonance();
    int nTemps = 0, nSigmas = 0; // sizes of the tables
    RitTableBody firstLists;     // the lists of the stored table of the first block
    // Checks the table that decides the stored size. Block 0 fixes nTemps and nSigmas, and later
    // stored tables must match them. When only zeros are stored, later tables may have any size,
    // since the zeros keep the size of the first.
    auto allocate = [&](const RitTableHeader& header, int block) {
        if (block > 0) // every stored table has the sizes of the first
            return toAbsorption || toFission
                       ? CheckSizes(cursor, header, nTemps, nSigmas, nin, block, error)
                       : ScanResult::kOk;
        // Without a stored table the header is compared with its own counts, so only the limits of
        // CheckRitCounts can refuse it.
        int wantTemps = header.nTemps, wantSigmas = header.nSigmas;
        if (toAbsorption || toFission) { // ppTables is read with the counts of the lists
            // These counts come from an earlier load of the lists into `rit`, which has to precede
            // this call for the same nuclide and type.
            wantTemps = toAbsorption ? rit.nAbsTemps : rit.nFisTemps;
            wantSigmas = toAbsorption ? rit.nAbsSigmas : rit.nFisSigmas;
        }
        ScanResult result = CheckSizes(cursor, header, wantTemps, wantSigmas, nin, block, error);
        if (result != ScanResult::kOk)
            return result;
        nTemps = header.nTemps;
        nSigmas = header.nSigmas;
        return ScanResult::kOk;
    };
    for (int a = 0; a < nRes; ++a) {
        const size_t g = static_cast<size_t>(library.Fast() + a);
        RitTableHeader header;
        RitTableBody body;
        ScanResult result = FindRitTable(cursor, nin, a, header, error);
        // For a fission type the absorption table sets no size and is not stored; it is only read
        // past to reach the record behind it.
        if (result == ScanResult::kOk && !toFission)
            result = allocate(header, a);
        if (result == ScanResult::kOk)
            result = ReadRitBody(cursor, header, toAbsorption, toAbsorption, body, error);
        if (result == ScanResult::kOk && toAbsorption)
            result = CheckLists(cursor, body, firstLists, nin, a, error);
        if (result != ScanResult::kOk)
            return result;
        // `toFission` implies nf == 3 through FillsRitTables, so a block skipped here gets its
        // table in the fission branch below.
        if (!toFission)
            rit.ppTables.push_back(toAbsorption ? body.values
                                                : std::vector<float>(static_cast<size_t>(
                                                      static_cast<long long>(nTemps) * nSigmas)));
        if (nf == 3) {
            result = ReadFissionRitHeader(cursor, nin, a, header, error);
            if (result == ScanResult::kOk && toFission)
                result = allocate(header, a);
            if (result == ScanResult::kOk)
                result = ReadRitBody(cursor, header, toFission, toFission, body, error);
            if (result == ScanResult::kOk && toFission)
                result = CheckLists(cursor, body, firstLists, nin, a, error);
            if (result != ScanResult::kOk)
                return result;
            if (toFission) {
                std::vector<float>& out = rit.ppTables.emplace_back(body.values.size());
                // The order of the values, row by row over the temperatures, is kept. One nubar,
                // that of group g, serves the whole table of the block, and a group without
                // fission gives a table of zeros.
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] = kind.fissionTable == FissionTableUse::kNuFission
                                 ? body.values[i]
                                 : FissionFromNuFission(body.values[i], data.nuFission[g],
                                                        data.fission[g]);
            }
        }
        if (!cursor.SkipPast(kSeparator))
            return ScanResult::kEof;
    }
    return ScanResult::kOk;
}

} // namespace

bool FillsRitTables(int reaction, int nf) {
    const RitTable table = DescribeReaction(reaction).plotTable;
    // An absorption plot does not depend on the flag; a fission plot needs flag 3, the only one
    // for which the fission record is read.
    return table == RitTable::kAbsorption || (table == RitTable::kFission && nf == 3);
}

namespace {

// Takes the fission flag from the nuclide header in the file, not from `rit`. The old tables are
// cleared first, so a library that cannot be opened leaves none behind.
bool ReadRitTablesFileWhole(const std::string& path, const GraphRecord& graph, RitRecord& rit,
                            int nuclideId, Messages& messages) {
    rit.ppTables.clear();
    ScanCursor cursor;
    std::string error;
    if (!OpenLibrary(cursor, path, error)) {
        messages.Tell(error);
        return false;
    }
    LibraryHeader library;
    NuclideHeader nuclide;
    NuclideData data;
    int position = 0;
    KeepMask keep;
    // Both cross sections are needed later to form the nubar that turns nu-fission tables into
    // fission.
    keep.nuFission = keep.fission = true;
    ScanResult result = ReadLibraryHeader(cursor, library, false, error);
    if (result == ScanResult::kOk)
        result = FindNuclide(cursor, library, nuclideId, nuclide, position, error);
    if (result == ScanResult::kOk)
        result = ReadNuclideBody(cursor, library, nuclide, keep, data, error);
    // Runs from the end of the nuclide's body, so its temperatures and everything else before the
    // first resonance block are passed without being parsed.
    if (result == ScanResult::kOk &&
        SkipSeparators(cursor, static_cast<long long>(library.Nuclides()) - position + 1) !=
            ScanResult::kOk)
        result = ScanResult::kEof;
    if (result == ScanResult::kOk)
        result =
            ReadTables(cursor, library, graph.nReaction, nuclide.nf, data, nuclideId, rit, error);
    if (result == ScanResult::kOk)
        return true;
    rit.ppTables.clear(); // never half of the tables
    messages.Tell(result == ScanResult::kEof ? EndOfFileMessage(cursor) : error);
    return false;
}

} // namespace

bool ReadRitTablesFile(const std::string& path, const GraphRecord& graph, RitRecord& rit,
                       int nuclideId, Messages& messages) {
    try {
        return ReadRitTablesFileWhole(path, graph, rit, nuclideId, messages);
    } catch (const std::bad_alloc&) {
        // Memory can run out after some blocks have been stored, which is why the tables are
        // cleared here as well.
        rit.ppTables.clear(); // never half of the tables
        messages.Tell(NotEnoughMemoryText(path));
        return false;
    }
}

bool ReadRitTables(const LibrarySet& libraries, int libIndex, GraphSet& graphs, int slot,
                   int nuclideId, Messages& messages) {
    // A slot outside the graphs is refused without a message and touches nothing. A library index
    // out of range does tell the user and drops the slot's old tables, so they cannot be taken for
    // those of the requested nuclide.
    if (slot < 0 || slot >= kMaxGraphs)
        return false;
    RitRecord& rit = graphs.m_ritRecords[static_cast<size_t>(slot)];
    if (libIndex < 0 || libIndex >= libraries.Count()) {
        rit.ppTables.clear();
        messages.Tell("The library of graph " + std::to_string(slot + 1) + " is not open");
        return false;
    }
    return ReadRitTablesFile(libraries.Path(libIndex), graphs.m_graphs[static_cast<size_t>(slot)],
                             rit, nuclideId, messages);
}

} // namespace qelvar
