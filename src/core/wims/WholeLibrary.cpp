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
    NuclideData read; // the record being read; its rows' memory serves every nuclide
    for (int k = 1; k <= header.Nuclides(); ++k) {
        LibraryNuclide n;
        ScanResult result = ReadNuclideHeader(cursor, n.header, error);
        if (result == ScanResult::kEof) {
            error = cursor.Where() + ": the file ends before nuclide record " + Num(k) + " of " +
                    Num(header.Nuclides());
            return ScanResult::kError;
        }
        if (result == ScanResult::kOk)
            result = ReadNuclideBody(cursor, header, n.header, keep, read, error);
        if (result == ScanResult::kOk)
            result = ReadTemperatures(cursor, n.header, read, error);
        // One block at a time (-1: the reader stops after the first it reads), so that each
        // temperature's thermal values are kept.
        for (int t = 0; result == ScanResult::kOk && t < n.header.nt; ++t) {
            result = ReadThermalBlocks(cursor, header, n.header, keep, -1, read, error);
            if (result != ScanResult::kOk)
                break;
            ThermalPart part;
            part.transport = Tail(read.transport, first);
            part.absorption = Tail(read.absorption, first);
            part.nuFission = Tail(read.nuFission, first);
            part.fission = Tail(read.fission, first);
            part.scatter.Pack(read.scatter, first, read.scatter.size());
            part.nonFiniteLines = Tail(read.nonFiniteLines, first);
            n.blocks.push_back(std::move(part));
        }
        if (result == ScanResult::kOk && !cursor.SkipPast(kSeparator)) {
            error = cursor.Where() + ": the file ends before the separator after nuclide " +
                    Num(n.header.nin);
            result = ScanResult::kError;
        }
        if (result != ScanResult::kOk)
            return ScanResult::kError;
        // The rows are packed with the thermal groups' ones emptied (the blocks hold those);
        // the body is the record as read without its rows.
        for (size_t j = first; j < read.scatter.size(); ++j) {
            ScatterRow& row = read.scatter[j];
            row.selfPos = row.count = 0;
            row.values.clear();
        }
        n.scatter.Pack(read.scatter, 0, read.scatter.size());
        std::vector<ScatterRow> rows = std::move(read.scatter);
        n.body = read;
        read.scatter = std::move(rows);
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

} // namespace

void PackedRows::Pack(const std::vector<ScatterRow>& rows, size_t begin, size_t end) {
    m_rows.clear();
    m_values.clear();
    size_t values = 0;
    for (size_t j = begin; j < end; ++j)
        values += rows[j].values.size();
    m_rows.reserve(end > begin ? end - begin : 0);
    m_values.reserve(values);
    for (size_t j = begin; j < end; ++j) {
        const ScatterRow& row = rows[j];
        m_rows.push_back({row.selfPos, row.count, m_values.size(), row.values.size()});
        m_values.insert(m_values.end(), row.values.begin(), row.values.end());
    }
}

void PackedRows::Unpack(std::vector<ScatterRow>& into, size_t begin) const {
    for (size_t i = 0; i < m_rows.size() && begin + i < into.size(); ++i) {
        const Place& place = m_rows[i];
        ScatterRow& row = into[begin + i];
        row.selfPos = place.selfPos;
        row.count = place.count;
        const float* values = m_values.data() + place.at;
        row.values.assign(values, values + place.size);
    }
}

size_t PackedRows::Bytes() const {
    return m_rows.capacity() * sizeof(Place) + FloatBytes(m_values);
}

std::string WholeLibrary::NameOf(int nin) const {
    const NuclideEntry* row = list.FindByNin(nin);
    return row ? row->szName : std::string();
}

void WholeLibrary::FillGraph(const LibraryNuclide& n, int block, int reaction,
                             GraphRecord& g) const {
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
    g.pScatter.resize(n.scatter.Size());
    n.scatter.Unpack(g.pScatter, 0);
    if (block >= 0 && static_cast<size_t>(block) < n.blocks.size()) {
        const ThermalPart& part = n.blocks[static_cast<size_t>(block)];
        const size_t first = static_cast<size_t>(header.Fast() + header.Resonance());
        PutTail(g.pTransport, part.transport, first);
        PutTail(g.pAbsorption, part.absorption, first);
        PutTail(g.pNuFission, part.nuFission, first);
        PutTail(g.pFission, part.fission, first);
        part.scatter.Unpack(g.pScatter, first);
        g.nTemp = n.body.temps[static_cast<size_t>(block)];
    } else {
        g.nTemp = 0;
    }
}

size_t WholeLibrary::Bytes() const {
    size_t bytes =
        nuclides.capacity() * sizeof(LibraryNuclide) + tables.capacity() * sizeof(LibraryRitTable);
    for (const LibraryNuclide& n : nuclides) {
        const NuclideData& b = n.body;
        bytes += FloatBytes(b.transport) + FloatBytes(b.absorption) + FloatBytes(b.nuFission) +
                 FloatBytes(b.fission) + n.scatter.Bytes() +
                 b.nonFiniteLines.capacity() * sizeof(long);
        bytes += n.blocks.capacity() * sizeof(ThermalPart);
        for (const ThermalPart& p : n.blocks)
            bytes += FloatBytes(p.transport) + FloatBytes(p.absorption) + FloatBytes(p.nuFission) +
                     FloatBytes(p.fission) + p.scatter.Bytes() +
                     p.nonFiniteLines.capacity() * sizeof(long);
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
