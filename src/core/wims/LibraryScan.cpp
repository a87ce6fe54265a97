#include "core/wims/LibraryScan.h"

#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/wims/FloatRun.h"
#include "core/wims/ScanCursor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qelvar {

namespace {

using LL = long long;

std::string Num(LL value) {
    return std::to_string(value);
}

bool TruncateToInt(float value, int& out) {
    if (!(value > -2147483648.0f && value < 2147483647.0f))
        return false;
    out = static_cast<int>(value);
    return true;
}

ScanResult Failed(ScanCursor& cursor, int status, std::string_view expected, std::string& error) {
    error = status == ScanCursor::kEof && cursor.ReadError().empty()
                ? cursor.Where() + ": the file ends where " + std::string(expected) + " should be"
                : cursor.Describe(expected);
    return ScanResult::kError;
}

// Notes the line of a value of group `group` that is not a finite number (the first only).
void NoteValue(const ScanCursor& cursor, float value, int group, NuclideData* data) {
    if (!data || std::isfinite(value))
        return;
    long& line = data->nonFiniteLines[static_cast<size_t>(group)];
    if (line == 0)
        line = cursor.Line();
}

// Reads `count` reals into `out` a run at a time as the cursor gives them; `seen(first, n)` is
// told of each run, out[first, first + n), with the cursor right after its last value. `ahead`
// reals after them are to be read next (see ScanCursor::ReadFloats).
template <typename Seen>
int ReadRuns(ScanCursor& cursor, float* out, size_t count, size_t ahead, Seen&& seen) {
    for (size_t done = 0; done < count;) {
        size_t read = 0;
        const int status = cursor.ReadFloats(out + done, count - done, read, ahead);
        if (read > 0)
            seen(done, read);
        if (status != ScanCursor::kOk)
            return status;
        done += read;
    }
    return ScanCursor::kOk;
}

// Who sees the reals of a run: the values of an array, group `first` onward.
struct Watched {
    ValueWatch* watch = nullptr;
    ValueKind kind = ValueKind::kBoundary;
    int first = 0;
};

// Reads `count` reals into out[at..] (or drops them when `out` is null and no one watches);
// the values kept for groups at.. are noted in `data`.
ScanResult ReadReals(ScanCursor& cursor, int count, std::vector<float>* out, int at,
                     std::string& error, NuclideData* data = nullptr, const Watched& watched = {}) {
    if (!out && !watched.watch) {
        const int status = cursor.SkipFloats(count);
        return status == ScanCursor::kOk ? ScanResult::kOk
                                         : Failed(cursor, status, "a real number", error);
    }
    // Values only watched go through a buffer of their own, a part of the array at a time.
    constexpr int kPart = 512;
    std::array<float, kPart> watchedOnly;
    for (int done = 0; done < count;) {
        const int part = out ? count - done : std::min(count - done, kPart);
        float* values = out ? out->data() + at + done : watchedOnly.data();
        const int status =
            ReadRuns(cursor, values, static_cast<size_t>(part), 0, [&](size_t first, size_t run) {
                const int offset = done + static_cast<int>(first);
                if (out)
                    for (size_t i = 0; i < run; ++i)
                        NoteValue(cursor, values[first + i], at + offset + static_cast<int>(i),
                                  data);
                if (watched.watch)
                    watched.watch->OnValues(cursor, watched.kind, watched.first + offset,
                                            values + first, run);
            });
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "a real number", error);
        done += part;
    }
    return ScanResult::kOk;
}

} // namespace

std::string CountTooLargeText(const std::string& what, long long count, long long ceiling) {
    return "count too large: " + what + " " + Num(count) + ", at most " + Num(ceiling);
}

std::string CountTooLarge(const std::string& where, const std::string& what, long long count,
                          long long ceiling) {
    return where + ": " + CountTooLargeText(what, count, ceiling);
}

namespace {

ScanResult CheckRoom(ScanCursor& cursor, LL tokens, const std::string& what, std::string& error) {
    if (tokens <= cursor.TokensLeftAtMost())
        return ScanResult::kOk;
    error = cursor.Where() + ": " + what + " needs " + Num(tokens) +
            " numbers, more than the rest of the file holds";
    return ScanResult::kError;
}

// A real of the file as the text of a message: it may not fit an integer.
std::string RealText(float value) {
    return CFormat("%.9g", static_cast<double>(value));
}

// Rows first..first+count-1 of the scattering matrix. A row's count must be 0 to
// kMaxScatterValues and, when it has values, its within-group position one of them: anything
// else would read the rest of the record out of step.
ScanResult ReadScatterRows(ScanCursor& cursor, int first, int count, const KeepMask& keep,
                           NuclideData& data, std::string& error) {
    std::array<float, kMaxScatterValues> values{};
    // Rows whose values are read are converted in runs that go on into the rows after them.
    const bool readValues = keep.scatter || keep.watch;
    const size_t ahead = readValues ? FloatRun::kMaxTokens : 0;
    // Skipped rows of the usual form are passed many at a time; the row where that stops is
    // read here, and the walk tried again after it unless it passed no row (a matrix of another
    // form goes row by row from there).
    bool walk = !readValues;
    for (int j = first; j < first + count; ++j) {
        if (walk) {
            const int skipped = cursor.SkipScatterRows(first + count - j, kMaxScatterValues);
            j += skipped;
            walk = skipped > 0;
            if (j == first + count)
                break;
        }
        float start[2] = {};
        int status = ReadRuns(cursor, start, 2, ahead, [](size_t, size_t) {});
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "the two numbers that start a scattering row", error);
        const float selfPosValue = start[0], countValue = start[1];
        int selfPos = 0, n = 0;
        if (!RoundStartNumber(countValue, n) || n < 0 || n > kMaxScatterValues) {
            error = cursor.Where() + ": the scattering row of group " + Num(j + 1) + " has " +
                    RealText(countValue) + " values; 0 to " + Num(kMaxScatterValues) +
                    " are allowed";
            return ScanResult::kError;
        }
        const bool selfPosFits = RoundStartNumber(selfPosValue, selfPos);
        if (!selfPosFits)
            selfPos = 0; // an empty row has no within-group term to find
        if (n > 0 && (!selfPosFits || selfPos < 1 || selfPos > n)) {
            error = cursor.Where() + ": the scattering row of group " + Num(j + 1) +
                    " puts its within-group term at " + RealText(selfPosValue) + ", outside its " +
                    Num(n) + " values";
            return ScanResult::kError;
        }
        if (!readValues) {
            status = cursor.SkipFloats(n);
        } else {
            status = ReadRuns(cursor, values.data(), static_cast<size_t>(n), ahead,
                              [&](size_t from, size_t run) {
                                  if (keep.scatter)
                                      for (size_t i = from; i < from + run; ++i)
                                          NoteValue(cursor, values[i], j, &data);
                                  if (keep.watch)
                                      keep.watch->OnValues(cursor, ValueKind::kScatter, j,
                                                           values.data() + from, run);
                              });
        }
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "a value of a scattering row", error);
        if (keep.watch)
            keep.watch->OnScatterRowEnd(cursor, j);
        if (!keep.scatter)
            continue;
        ScatterRow& row = data.scatter[static_cast<size_t>(j)];
        row.selfPos = selfPos;
        row.count = n;
        row.values.assign(values.begin(), values.begin() + n);
        if (keep.outScattering && n > 0)
            row.values[static_cast<size_t>(selfPos - 1)] = 0;
    }
    return ScanResult::kOk;
}

// Reads the G + 1 group boundaries (kept in `bounds` when asked), checking each where it is read.
// A watch takes the checks over: it is shown every boundary and tells of each fault, and the
// walk goes on.
ScanResult ReadBoundaries(ScanCursor& cursor, long long groups, bool keep,
                          std::vector<float>& bounds, std::string& error, ValueWatch* watch) {
    float previous = 0;
    for (long long i = 0; i <= groups; ++i) {
        float bound = 0;
        const int status = cursor.ReadFloat(bound);
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "a group boundary", error);
        std::string fault;
        if (watch)
            watch->OnValues(cursor, ValueKind::kBoundary, static_cast<int>(i), &bound, 1);
        else if (!std::isfinite(bound) || bound < 0)
            fault = "is not an energy of 0 eV or more";
        else if (i > 0 && !(bound < previous))
            fault = "is not below the one before it (" + RealText(previous) + " eV)";
        if (!fault.empty()) {
            error = cursor.Where() + ": group boundary " + Num(i + 1) + " (" + RealText(bound) +
                    " eV) " + fault;
            return ScanResult::kError;
        }
        previous = bound;
        // Grown while read: a count in the header allocates nothing the file does not hold.
        if (keep)
            bounds.push_back(bound);
    }
    return ScanResult::kOk;
}

} // namespace

KeepMask KeepMask::For(int reaction, bool bRit, bool bOutScattering) {
    KeepMask keep;
    keep.transport = UsesTransport(reaction);
    keep.absorption = UsesAbsorption(reaction);
    keep.nuFission = UsesNuFission(reaction, bRit);
    keep.fission = UsesFission(reaction);
    keep.scatter = UsesScatter(reaction);
    keep.outScattering = HasOutScattering(DescribeReaction(reaction)) && bOutScattering;
    return keep;
}

std::string EndOfFileMessage(const ScanCursor& cursor) {
    if (cursor.ReadError().empty())
        return std::string(kSkipEofMessage) + "\n" + cursor.Path();
    return cursor.Where() + ": the file cannot be read (" + cursor.ReadError() + ")";
}

std::string EndOfFileMessageAt(const ScanCursor& cursor) {
    return cursor.ReadError().empty() ? cursor.Where() + ": " + kSkipEofMessage
                                      : EndOfFileMessage(cursor);
}

bool OpenLibrary(ScanCursor& cursor, const std::string& path, std::string& error) {
    std::string reason;
    if (cursor.Open(path, reason))
        return true;
    error = path + ": cannot open the library (" + reason + ")";
    return false;
}

ScanResult ReadLibraryHeader(ScanCursor& cursor, LibraryHeader& header, bool keep,
                             std::string& error, ValueWatch* watch) {
    for (int i = 0; i < 8; ++i) {
        int status = cursor.ReadInt(header.h[static_cast<size_t>(i)]);
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "integer " + Num(i + 1) + " of the library header",
                          error);
    }
    const LL nuclides = header.Nuclides(), groups = header.Groups();
    const LL fast = header.Fast(), res = header.Resonance(), thermal = header.Thermal();
    if (nuclides > kMaxLibraryNuclides || groups > kMaxLibraryGroups) {
        error = nuclides > kMaxLibraryNuclides
                    ? CountTooLarge(cursor.Where(), "the library header's nuclides", nuclides,
                                    kMaxLibraryNuclides)
                    : CountTooLarge(cursor.Where(), "the library header's groups", groups,
                                    kMaxLibraryGroups);
        return ScanResult::kError;
    }
    if (nuclides < 0 || groups < 1 || fast < 0 || res < 0 || thermal < 0 || fast + res > groups) {
        error = cursor.Where() + ": the library header (" + Num(nuclides) + " nuclides, " +
                Num(groups) + " groups: " + Num(fast) + " fast, " + Num(res) + " resonance, " +
                Num(thermal) + " thermal) is not a valid group structure";
        return ScanResult::kError;
    }
    if (fast + res + thermal != groups) {
        // The reader would take G - fast - resonance thermal groups while the header says
        // otherwise: the .dat file, the plot and the CSV would disagree on the last group.
        const std::string text = "the library header gives " + Num(groups) +
                                 " groups, but its fast, resonance and thermal groups (" +
                                 Num(fast) + " + " + Num(res) + " + " + Num(thermal) + ") make " +
                                 Num(fast + res + thermal);
        if (!watch) {
            error = cursor.Where() + ": " + text;
            return ScanResult::kError;
        }
        watch->OnHeaderFault(cursor, text);
    }
    if (CheckRoom(cursor, nuclides + groups + 1, "the identifier list and group boundaries",
                  error) != ScanResult::kOk)
        return ScanResult::kError;
    header.ids.clear();
    header.bounds.clear();
    for (LL i = 0; i < nuclides; ++i) {
        int id = 0;
        int status = cursor.ReadInt(id);
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "a nuclide identifier of the library's list", error);
        if (keep)
            header.ids.push_back(id);
    }
    if (ReadBoundaries(cursor, groups, keep, header.bounds, error, watch) != ScanResult::kOk)
        return ScanResult::kError;
    return cursor.SkipPast(kSeparator) ? ScanResult::kOk : ScanResult::kEof;
}

ScanResult ReadNuclideHeader(ScanCursor& cursor, NuclideHeader& nuclide, std::string& error) {
    int status = cursor.ReadInt(nuclide.nin);
    if (status == ScanCursor::kOk)
        status = cursor.ReadFloat(nuclide.weight);
    for (int* field : {&nuclide.unused3, &nuclide.nf, &nuclide.nt, &nuclide.unused6})
        if (status == ScanCursor::kOk)
            status = cursor.ReadInt(*field);
    if (status == ScanCursor::kEof)
        return ScanResult::kEof;
    if (status != ScanCursor::kOk)
        return Failed(cursor, status, "a nuclide header (\"%d %f %d %d %d %d\")", error);
    return ScanResult::kOk;
}

ScanResult FindNuclide(ScanCursor& cursor, const LibraryHeader& library, int nin,
                       NuclideHeader& nuclide, int& position, std::string& error) {
    for (int k = 1; k <= library.Nuclides(); ++k) {
        const ScanResult result = ReadNuclideHeader(cursor, nuclide, error);
        if (result != ScanResult::kOk)
            return result;
        if (nuclide.nin == nin) {
            position = k;
            return ScanResult::kOk;
        }
        if (!cursor.SkipPast(kSeparator))
            return ScanResult::kEof;
    }
    return ScanResult::kEof;
}

ScanResult ReadNuclideBody(ScanCursor& cursor, const LibraryHeader& library,
                           const NuclideHeader& nuclide, const KeepMask& keep, NuclideData& data,
                           std::string& error) {
    const int fastRes = library.Fast() + library.Resonance();
    const int res = library.Resonance();
    const size_t groups = static_cast<size_t>(library.Groups());
    const bool fissile = nuclide.nf >= 2;
    if (nuclide.nt < 0 || nuclide.nt > kMaxNuclideTemps) {
        error = cursor.Where() + ": nuclide " + Num(nuclide.nin) + " gives " + Num(nuclide.nt) +
                " temperatures; 0 to " + Num(kMaxNuclideTemps) + " are allowed";
        return ScanResult::kError;
    }
    const LL bodyTokens = 4LL * res + (fissile ? 4LL : 2LL) * fastRes + 1 + 2LL * fastRes;
    if (CheckRoom(cursor, bodyTokens, "the record of nuclide " + Num(nuclide.nin), error) !=
        ScanResult::kOk)
        return ScanResult::kError;

    // Every array is refilled where it is, not made anew: a caller that reads nuclide after
    // nuclide into one NuclideData (the whole library) keeps the memory of its rows.
    const auto refill = [groups](auto& array, bool wanted) {
        if (wanted)
            array.assign(groups, {});
        else
            array.clear();
    };
    refill(data.transport, keep.transport);
    refill(data.absorption, keep.absorption);
    refill(data.nuFission, keep.nuFission && fissile);
    refill(data.fission, keep.fission && fissile);
    refill(data.scatter, keep.scatter);
    refill(data.nonFiniteLines, true);
    data.nTemps = data.nTemp = 0;
    data.temps = {};

    // The unused runs of the resonance groups are not watched: nothing the program shows
    // comes from them.
    auto reals = [&](int count, std::vector<float>& into, ValueWatch* watch, ValueKind kind) {
        return ReadReals(cursor, count, into.empty() ? nullptr : &into, 0, error, &data,
                         Watched{watch, kind, 0});
    };
    std::vector<float> none;
    ValueWatch* watch = keep.watch;
    if (reals(2 * res, none, nullptr, {}) != ScanResult::kOk ||
        reals(fastRes, data.transport, watch, ValueKind::kTransport) != ScanResult::kOk ||
        reals(fastRes, data.absorption, watch, ValueKind::kAbsorption) != ScanResult::kOk ||
        reals(2 * res, none, nullptr, {}) != ScanResult::kOk)
        return ScanResult::kError;
    if (fissile &&
        (reals(fastRes, data.nuFission, watch, ValueKind::kNuFission) != ScanResult::kOk ||
         reals(fastRes, data.fission, watch, ValueKind::kFission) != ScanResult::kOk))
        return ScanResult::kError;
    int unused = 0;
    int status = cursor.ReadInt(unused);
    if (status != ScanCursor::kOk)
        return Failed(cursor, status, "the integer before the scattering rows", error);
    return ReadScatterRows(cursor, 0, fastRes, keep, data, error);
}

ScanResult ReadTemperatures(ScanCursor& cursor, const NuclideHeader& nuclide, NuclideData& data,
                            std::string& error) {
    data.nTemps = nuclide.nt;
    for (int t = 0; t < nuclide.nt; ++t) {
        float kelvin = 0;
        int status = cursor.ReadFloat(kelvin);
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "a temperature", error);
        if (!TruncateToInt(kelvin, data.temps[static_cast<size_t>(t)])) {
            error = cursor.Where() + ": a temperature of nuclide " + Num(nuclide.nin) +
                    " is not a number of kelvin";
            return ScanResult::kError;
        }
    }
    return ScanResult::kOk;
}

ScanResult ReadThermalBlocks(ScanCursor& cursor, const LibraryHeader& library,
                             const NuclideHeader& nuclide, const KeepMask& keep, int temperature,
                             NuclideData& data, std::string& error) {
    const int first = library.Fast() + library.Resonance();
    const int thermal = library.Groups() - first;
    const bool fissile = nuclide.nf >= 2;
    data.nTemp = data.temps[0];
    auto reals = [&](std::vector<float>& into, ValueKind kind) {
        return ReadReals(cursor, thermal, into.empty() ? nullptr : &into, first, error, &data,
                         Watched{keep.watch, kind, first});
    };
    for (int t = 0; t < nuclide.nt; ++t) {
        std::fill(data.nonFiniteLines.begin() + first, data.nonFiniteLines.end(), 0L);
        const LL blockTokens = (fissile ? 4LL : 2LL) * thermal + 1 + 2LL * thermal;
        if (CheckRoom(cursor, blockTokens, "a thermal block of nuclide " + Num(nuclide.nin),
                      error) != ScanResult::kOk)
            return ScanResult::kError;
        if (keep.watch)
            keep.watch->OnThermalBlock(t);
        if (reals(data.transport, ValueKind::kTransport) != ScanResult::kOk ||
            reals(data.absorption, ValueKind::kAbsorption) != ScanResult::kOk)
            return ScanResult::kError;
        if (fissile && (reals(data.nuFission, ValueKind::kNuFission) != ScanResult::kOk ||
                        reals(data.fission, ValueKind::kFission) != ScanResult::kOk))
            return ScanResult::kError;
        int unused = 0;
        int status = cursor.ReadInt(unused);
        if (status != ScanCursor::kOk)
            return Failed(cursor, status, "the integer before the thermal scattering rows", error);
        if (ReadScatterRows(cursor, first, thermal, keep, data, error) != ScanResult::kOk)
            return ScanResult::kError;
        data.nTemp = data.temps[static_cast<size_t>(t)];
        if (temperature == -1 || data.nTemp == temperature)
            break;
    }
    return ScanResult::kOk;
}

ScanResult SkipSeparators(ScanCursor& cursor, long long count) {
    for (long long i = 0; i < count; ++i)
        if (!cursor.SkipPast(kSeparator))
            return ScanResult::kEof;
    return ScanResult::kOk;
}

} // namespace qelvar
