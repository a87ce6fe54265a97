#pragma once
// A whole library in memory: the header, every nuclide record with each of its thermal blocks,
// the resonance tables and the material list. Only the library comparison holds a library this
// way (it compares every value of two libraries, so it reads each file once instead of once per
// graph); everything else reads what it shows from the file. It costs about the binary size of
// the values: 4 bytes a value, plus 24 bytes a scattering row.

#include "core/model/GraphRecord.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitScan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qelvar {

// Scattering rows held in two arrays, each row's values right after the previous row's: a
// library of a hundred thousand rows makes a few allocations, not one a row.
class PackedRows {
public:
    // Keeps rows [begin, end) of `rows` (end at most rows.size()).
    void Pack(const std::vector<ScatterRow>& rows, std::size_t begin, std::size_t end);
    // Puts kept row i into into[begin + i], as far as `into` reaches, reusing its arrays.
    void Unpack(std::vector<ScatterRow>& into, std::size_t begin) const;
    std::size_t Size() const { return m_rows.size(); }
    std::size_t Bytes() const;

private:
    struct Place {
        int selfPos = 0, count = 0;
        std::size_t at = 0, size = 0; // where the values are in m_values, and how many
    };
    std::vector<Place> m_rows;
    std::vector<float> m_values;
};

// The thermal groups of one thermal block (index 0 is the first thermal group).
struct ThermalPart {
    std::vector<float> transport, absorption, nuFission, fission;
    PackedRows scatter;
    std::vector<long> nonFiniteLines; // as NuclideData's, for these groups
};

struct LibraryNuclide {
    NuclideHeader header;
    // Every group; the thermal groups as the first block holds them. Its scattering rows are
    // kept in `scatter` (body.scatter is empty).
    NuclideData body;
    PackedRows scatter; // every group's row, the thermal groups' ones empty
    std::vector<ThermalPart> blocks; // one per temperature, in the file's order
};

// One resonance table record: the absorption table of a nuclide, or the nu-fission table that
// follows it for a nuclide with fission flag 3.
struct LibraryRitTable {
    int block = 0; // 0-based resonance group block
    int nin = 0;
    bool bNuFission = false;
    RitTableBody body;
};

struct WholeLibrary {
    std::string path;
    LibraryHeader header;
    std::vector<LibraryNuclide> nuclides;
    std::vector<LibraryRitTable> tables;
    MaterialList list;       // empty when the material list cannot be read
    std::string listProblem; // why it could not be read (file and line), else empty

    // The material list name of a nuclide, or "" when the list has no row for it.
    std::string NameOf(int nin) const;
    // Makes `g` the graph record of nuclide `n` at thermal block `block` with every array the
    // nuclide has (fission arrays only for NF >= 2) and nReaction `reaction`, for the value
    // accessors. It assigns into the arrays `g` holds, so that a record filled again and again
    // (the comparison, temperature after temperature) allocates once.
    void FillGraph(const LibraryNuclide& n, int block, int reaction, GraphRecord& g) const;
    // Heap held by the values, in bytes (what keeping the library costs).
    std::size_t Bytes() const;
};

// Reports progress as a fraction of the file read; returning false cancels the read.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    virtual bool OnProgress(double fraction) = 0;
};

enum class WholeReadStatus { kRead, kFailed, kCancelled };

// Reads the whole library at `path` and its material list. kFailed with `error` (file and line)
// when the library cannot be read to its end; values that are not finite numbers are kept as
// the file holds them.
WholeReadStatus ReadWholeLibrary(const std::string& path, WholeLibrary& library, std::string& error,
                                 ReadProgress* progress = nullptr);

} // namespace qelvar
