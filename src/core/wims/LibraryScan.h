#pragma once
// The pieces of a WIMS-D library as the reader walks them: header, identifier list and group
// boundaries, the nuclide records and their bodies. Every piece checks the counts it reads
// against the data model and against what the rest of the file can hold before it allocates,
// and reports a problem as a message that names the file and the line.

#include "core/model/GraphRecord.h"

#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace qelvar {

class ScanCursor;

inline constexpr const char* kSeparator = "999999999";
inline constexpr const char* kSkipEofMessage = "EOF reached while searching skipTxt";
// A temperature no truncated temperature equals: ReadThermalBlocks then reads every block.
inline constexpr int kAllThermalBlocks = INT_MIN;
// Ceilings of the counts a library's header and tables give, far above any real library
// (thousands of nuclides and groups, tables of tens of points) and low enough that a stream,
// which has no size to check a count against, cannot make the reader grow without bound.
inline constexpr int kMaxLibraryNuclides = 100000;
inline constexpr int kMaxLibraryGroups = 20000;
inline constexpr int kMaxTableListLength = 10000;
// The text of a count above its ceiling, "count too large: <what> <count>, at most <ceiling>",
// and the message with the place in front ("<where>: ...").
std::string CountTooLargeText(const std::string& what, long long count, long long ceiling);
std::string CountTooLarge(const std::string& where, const std::string& what, long long count,
                          long long ceiling);

struct LibraryHeader {
    std::array<int, 8> h{};
    std::vector<int> ids;
    std::vector<float> bounds;
    int Nuclides() const { return h[0]; }
    int Groups() const { return h[1]; }
    int Fast() const { return h[3]; }
    int Resonance() const { return h[4]; }
    int Thermal() const { return h[5]; }
};

struct NuclideHeader {
    int nin = 0;
    float weight = 0;
    int unused3 = 0;
    int nf = 0;
    int nt = 0;
    int unused6 = 0;
};

// The arrays of a library that a watch sees.
enum class ValueKind { kBoundary, kTransport, kAbsorption, kNuFission, kFission, kScatter };

// Sees each value of the arrays the program uses as it is read, kept or not (the library check
// looks at every one this way), a run of values at a time: the cursor stands right after the
// last, the only one that may have a minus sign or not be finite (so Line() is its line).
// `group` is 0-based, the group of the first value: value i of a run is of group + i, except
// in a scattering row (kScatter), whose values are all of `group`. Boundaries come one at a
// time, `group` the boundary's index: each is checked against the one before it.
class ValueWatch {
public:
    virtual ~ValueWatch() = default;
    virtual void OnValues(const ScanCursor& cursor, ValueKind kind, int group, const float* values,
                          size_t count) = 0;
    // Before thermal block `index` (0-based) of the nuclide being read.
    virtual void OnThermalBlock(int index) = 0;
    // After the last value of the scattering row of `group`.
    virtual void OnScatterRowEnd(const ScanCursor& cursor, int group) = 0;
    // A header whose fast, resonance and thermal groups do not add up to its groups (`text`
    // says how); the walk goes on with the total and the fast and resonance counts.
    virtual void OnHeaderFault(const ScanCursor& cursor, const std::string& text) = 0;
};

// Which arrays a read keeps (the others are read and dropped), and who watches the values.
struct KeepMask {
    bool transport = false;
    bool absorption = false;
    bool nuFission = false;
    bool fission = false;
    bool scatter = false;
    bool outScattering = false; // store 0 for the within-group term of each row
    ValueWatch* watch = nullptr;

    static KeepMask For(int reaction, bool bRit, bool bOutScattering);
};

struct NuclideData {
    std::vector<float> transport, absorption, nuFission, fission;
    std::vector<ScatterRow> scatter;
    int nTemps = 0;
    std::array<int, kMaxNuclideTemps> temps{};
    int nTemp = 0;
    // Per group, the line of the first value kept for it that is not a finite number (0: none);
    // a thermal block read again starts its groups afresh.
    std::vector<long> nonFiniteLines;
};

// Result of a walk step: kOk, kEof (the file ended where a separator or record was looked
// for; the message is kSkipEofMessage) or kError (`error` says what and where).
enum class ScanResult { kOk, kEof, kError };

// The message of a walk that met the end of the file: kSkipEofMessage with a second line naming
// the library (with several libraries open the user knows which one is damaged), or, when
// reading failed there (a directory, an I/O error), the file and the system's reason.
std::string EndOfFileMessage(const ScanCursor& cursor);
// The same with the place in front, "<file>, line N: EOF reached while searching skipTxt", for
// the listings of qelvar-cli, which name file and line.
std::string EndOfFileMessageAt(const ScanCursor& cursor);

// Opens a library; false with `error` = "<path>: cannot open the library (<reason>)".
bool OpenLibrary(ScanCursor& cursor, const std::string& path, std::string& error);

// Reads the eight header integers, the identifiers and the boundaries (kept when `keep`), then
// skips to the first separator. The fast, resonance and thermal groups must add up to the
// groups; the boundaries must be finite and fall from group to group; only the last may be 0.
// With a `watch`, those faults are told to it instead and the read goes on.
ScanResult ReadLibraryHeader(ScanCursor& cursor, LibraryHeader& header, bool keep,
                             std::string& error, ValueWatch* watch = nullptr);

// One nuclide header, "%d %f %d %d %d %d"; kEof when the file ends before it.
ScanResult ReadNuclideHeader(ScanCursor& cursor, NuclideHeader& nuclide, std::string& error);

// Reads nuclide headers, skipping each record that is not wanted, until the one with
// identifier `nin`; `position` is its 1-based place among the records. Looks at no more than
// the header's nuclide count of records: beyond them lie the resonance tables, whose numbers
// must not be taken for a nuclide header. kEof when the nuclide is not there.
ScanResult FindNuclide(ScanCursor& cursor, const LibraryHeader& library, int nin,
                       NuclideHeader& nuclide, int& position, std::string& error);

// Steps a to j of the record body (fast and resonance groups), keeping what `keep` says.
ScanResult ReadNuclideBody(ScanCursor& cursor, const LibraryHeader& library,
                           const NuclideHeader& nuclide, const KeepMask& keep, NuclideData& data,
                           std::string& error);

// The NT temperatures, truncated to integers.
ScanResult ReadTemperatures(ScanCursor& cursor, const NuclideHeader& nuclide, NuclideData& data,
                            std::string& error);

// Thermal blocks up to the one of `temperature` (-1: the first, kAllThermalBlocks: all); sets
// data.nTemp.
ScanResult ReadThermalBlocks(ScanCursor& cursor, const LibraryHeader& library,
                             const NuclideHeader& nuclide, const KeepMask& keep, int temperature,
                             NuclideData& data, std::string& error);

// Skips `count` separators; kEof when the file ends first.
ScanResult SkipSeparators(ScanCursor& cursor, long long count);

} // namespace qelvar
