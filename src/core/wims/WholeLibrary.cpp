#include "core/wims/WholeLibrary.h"

#include "core/model/ReactionType.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/RitScan.h"
#include "core/wims/ScanCursor.h"

#include <set>

namespace qelvar {

namespace {

std::string Num(long long value) {
    return std::to_string(value);
}

template <class T> std::vector<T> Tail(const std::vector<T>& all, size_t first) {
    return first < all.size() ? std::vector<T>(all.begin() + static_cast<long>(first), all.end())
                              : std::vector<T>{};
}

template <class T> void PutTail(std::vector<T>& all, const std::vector<T>& tail, size_t first) {
    for (size_t i = 0; i < tail.size() && first + i < all.size(); ++i)
        all[first + i] = tail[i];
}

bool Report(ReadProgress* progress, const ScanCursor& cursor) {
    if (!progress)
        return true;
    const double read = static_cast<double>(cursor.BytesRead());
    const double total = read + static_cast<double>(cursor.BytesLeft());
    return progress->OnProgress(total > 0 ? read / total : 1.0);
}

ScanResult ReadNuclides(ScanCursor& cursor, WholeLibrary& library, std::string& error,
                        ReadProgress* progress, bool& cancelled) {
    const LibraryHeader& header = library.header;
    KeepMask keep;
    keep.transport = keep.absorption = keep.nuFission = keep.fission = keep.scatter = true;
    const size_t first = static_cast<size_t>(header.Fast() + header.Resonance());
    for (int k = 1; k <= header.Nuclides(); ++k) {
        LibraryNuclide n;
        ScanResult result = ReadNuclideHeader(cursor, n.header, error);
        if (result == ScanResult::kEof) {
            error = cursor.Where() + ": the file ends before nuclide record " + Num(k) + " of " +
                    Num(header.Nuclides());
            return ScanResult::kError;
        }
        if (result == ScanResult::kOk)
            result = ReadNuclideBody(cursor, header, n.header, keep, n.body, error);
        if (result == ScanResult::kOk)
            result = ReadTemperatures(cursor, n.header, n.body, error);
        // One block at a time (-1: the reader stops after the first it reads), so that each
        // temperature's thermal values are kept.
        for (int t = 0; result == ScanResult::kOk && t < n.header.nt; ++t) {
            result = ReadThermalBlocks(cursor, header, n.header, keep, -1, n.body, error);
            if (result != ScanResult::kOk)
                break;
            ThermalPart part;
            part.transport = Tail(n.body.transport, first);
            part.absorption = Tail(n.body.absorption, first);
            part.nuFission = Tail(n.body.nuFission, first);
            part.fission = Tail(n.body.fission, first);
            part.scatter = Tail(n.body.scatter, first);
            part.nonFiniteLines = Tail(n.body.nonFiniteLines, first);
            n.blocks.push_back(std::move(part));
        }
        if (result == ScanResult::kOk && !cursor.SkipPast(kSeparator)) {
            error = cursor.Where() + ": the file ends before the separator after nuclide " +
                    Num(n.header.nin);
            result = ScanResult::kError;
        }
        if (result != ScanResult::kOk)
            return ScanResult::kError;
        // The body keeps only the fast and resonance groups' rows: the blocks hold the rest.
        for (size_t j = first; j < n.body.scatter.size(); ++j)
            n.body.scatter[j] = ScatterRow{};
        library.nuclides.push_back(std::move(n));
        if ((k & 15) == 0 && !Report(progress, cursor)) {
            cancelled = true;
            return ScanResult::kOk;
        }
    }
    return ScanResult::kOk;
}

// The resonance blocks after the records; a library may end without any.
ScanResult ReadTables(ScanCursor& cursor, WholeLibrary& library, std::string& error) {
    std::set<int> withFissionTable;
    for (const LibraryNuclide& n : library.nuclides)
        if (n.header.nf == 3)
            withFissionTable.insert(n.header.nin);
    bool fissionNext = false;
    int owner = 0;
    for (int block = 0; block < library.header.Resonance(); ++block) {
        for (bool any = false;; any = true) {
            RitTableHeader table;
            bool blockEnd = false;
            ScanResult result = ReadRitHeader(cursor, table, blockEnd, error);
            if (result == ScanResult::kEof && block == 0 && !any)
                return ScanResult::kOk;
            if (result == ScanResult::kEof) {
                error = cursor.Where() + ": the file ends inside resonance block " +
                        Num(block + 1) + " of " + Num(library.header.Resonance());
                return ScanResult::kError;
            }
            if (result != ScanResult::kOk)
                return result;
            if (blockEnd)
                break;
            LibraryRitTable record;
            record.block = block;
            record.nin = fissionNext ? owner : table.Id();
            record.bNuFission = fissionNext;
            fissionNext = !fissionNext && withFissionTable.count(record.nin) > 0;
            owner = record.nin;
            if (ReadRitBody(cursor, table, true, true, record.body, error) != ScanResult::kOk)
                return ScanResult::kError;
            library.tables.push_back(std::move(record));
        }
    }
    return ScanResult::kOk;
}

size_t FloatBytes(const std::vector<float>& v) {
    return v.capacity() * sizeof(float);
}

size_t RowBytes(const std::vector<ScatterRow>& rows) {
    size_t bytes = rows.capacity() * sizeof(ScatterRow);
    for (const ScatterRow& row : rows)
        bytes += FloatBytes(row.values);
    return bytes;
}

} // namespace

const LibraryNuclide* WholeLibrary::Find(int nin) const {
    for (const LibraryNuclide& n : nuclides)
        if (n.header.nin == nin)
            return &n;
    return nullptr;
}

std::string WholeLibrary::NameOf(int nin) const {
    const NuclideEntry* row = list.FindByNin(nin);
    return row ? row->szName : std::string();
}

GraphRecord WholeLibrary::Graph(const LibraryNuclide& n, int block, int reaction) const {
    GraphRecord g;
    g.nReaction = reaction;
    g.szName = NameOf(n.header.nin);
    g.szLibPath = path;
    g.nLibNuclides = header.Nuclides();
    g.nFastGroups = header.Fast();
    g.nResGroups = header.Resonance();
    g.nThermalGroups = header.Thermal();
    g.pLibNuclideIds = header.ids;
    g.pEnergyBounds = header.bounds;
    g.bFissile = n.header.nf >= 2;
    g.nTemps = n.body.nTemps;
    g.nTempList = n.body.temps;
    g.pTransport = n.body.transport;
    g.pAbsorption = n.body.absorption;
    g.pNuFission = n.body.nuFission;
    g.pFission = n.body.fission;
    g.pScatter = n.body.scatter;
    if (block >= 0 && static_cast<size_t>(block) < n.blocks.size()) {
        const ThermalPart& part = n.blocks[static_cast<size_t>(block)];
        const size_t first = static_cast<size_t>(header.Fast() + header.Resonance());
        PutTail(g.pTransport, part.transport, first);
        PutTail(g.pAbsorption, part.absorption, first);
        PutTail(g.pNuFission, part.nuFission, first);
        PutTail(g.pFission, part.fission, first);
        PutTail(g.pScatter, part.scatter, first);
        g.nTemp = n.body.temps[static_cast<size_t>(block)];
    }
    return g;
}

size_t WholeLibrary::Bytes() const {
    size_t bytes =
        nuclides.capacity() * sizeof(LibraryNuclide) + tables.capacity() * sizeof(LibraryRitTable);
    for (const LibraryNuclide& n : nuclides) {
        const NuclideData& b = n.body;
        bytes += FloatBytes(b.transport) + FloatBytes(b.absorption) + FloatBytes(b.nuFission) +
                 FloatBytes(b.fission) + RowBytes(b.scatter) +
                 b.nonFiniteLines.capacity() * sizeof(long);
        bytes += n.blocks.capacity() * sizeof(ThermalPart);
        for (const ThermalPart& p : n.blocks)
            bytes += FloatBytes(p.transport) + FloatBytes(p.absorption) + FloatBytes(p.nuFission) +
                     FloatBytes(p.fission) + RowBytes(p.scatter);
    }
    for (const LibraryRitTable& t : tables)
        bytes += FloatBytes(t.body.temps) + FloatBytes(t.body.sigmas) + FloatBytes(t.body.values);
    return bytes;
}

WholeReadStatus ReadWholeLibrary(const std::string& path, WholeLibrary& library, std::string& error,
                                 ReadProgress* progress) {
    library = WholeLibrary{};
    library.path = path;
    ScanCursor cursor;
    if (!OpenLibrary(cursor, path, error))
        return WholeReadStatus::kFailed;
    ScanResult result = ReadLibraryHeader(cursor, library.header, true, error);
    if (result == ScanResult::kEof) {
        error = cursor.Where() + ": the file ends before the separator after the header";
        return WholeReadStatus::kFailed;
    }
    bool cancelled = false;
    if (result == ScanResult::kOk)
        result = ReadNuclides(cursor, library, error, progress, cancelled);
    if (cancelled)
        return WholeReadStatus::kCancelled;
    if (result == ScanResult::kOk)
        result = ReadTables(cursor, library, error);
    if (result != ScanResult::kOk)
        return WholeReadStatus::kFailed;
    if (progress && !progress->OnProgress(1.0))
        return WholeReadStatus::kCancelled;
    cursor.Close();
    if (!LoadMaterialListToEnd(MaterialListPath(path), library.list, library.listProblem))
        library.list.rows.clear();
    return WholeReadStatus::kRead;
}

} // namespace qelvar
