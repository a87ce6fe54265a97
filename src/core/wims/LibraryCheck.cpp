/*
 * Checks a library and its material list and gathers what it finds in a report instead of stopping
 * at the first finding. One cursor goes through the library in file order: header, nuclide
 * records, resonance blocks. A watch handed to the reader sees the values on the way, while the
 * identifiers and fission flags of the records are kept for the later checks. An unreadable place
 * ends the walk, since the cursor's position then means nothing, but the material list is still
 * checked, without the comparison with the records if those could not all be read.
 */
#include "core/wims/LibraryCheck.h"

#include "core/util/CFormat.h"
#include "core/util/OutOfMemory.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitScan.h"
#include "core/wims/ScanCursor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>

namespace qelvar {

namespace {

std::string Num(long long value) {
    return std::to_string(value);
}

// The switch has no default, so a compiler can warn when a kind is added without a name; the empty
// string serves a value outside the enumeration.
const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::kBoundary:
        return "group boundary";
    case ValueKind::kTransport:
        return "transport";
    case ValueKind::kAbsorption:
        return "absorption";
    case ValueKind::kNuFission:
        return "nu-fission";
    case ValueKind::kFission:
        return "fission";
    case ValueKind::kScatter:
        return "scattering matrix";
    }
    return "";
}

// A reader message "<path>, line <n>: text" as a finding of its own file and line.
void AddReaderError(CheckReport& report, const char* kind, const std::string& path,
                    const std::string& error) {
    const std::string where = path + ", line ";
    long line = 0;
    std::string text = error;
    if (error.rfind(where, 0) == 0) {
        char* end = nullptr;
        line = std::strtol(error.c_str() + where.size(), &end, 10);
        // The colon and one space after it, if there is one, are dropped. Looking at end[1] stays
        // inside the string, because after a colon there is at least the terminating zero.
        text = *end == ':' ? std::string(end + 1 + (end[1] == ' ')) : std::string(end);
    } else if (error.rfind(path + ": ", 0) == 0) {
        text = error.substr(path.size() + 2);
    }
    report.Add(kind, path, line, text);
}

// Looks at every value the reader passes while it walks the header and the nuclide records.
class RecordWatch : public ValueWatch {
public:
    RecordWatch(CheckReport& report, const LibraryHeader& header)
        : m_report(report), m_header(header) {}

    // Call this before the body of each record is read. Without the reset to -1, values in front
    // of the thermal blocks would be reported under the last block of the previous nuclide.
    void StartNuclide(int nin) {
        m_nNin = nin;
        m_nBlock = -1;
    }
    void OnThermalBlock(int index) override { m_nBlock = index; }

    void OnValues(const ScanCursor& cursor, ValueKind kind, int group, const float* values,
                  size_t count) override {
        if (kind == ValueKind::kBoundary) {
            // Boundaries have their own rules (above 0 and falling), so they go one by one to
            // OnBoundary, with value i of the run at index group + i, and leave the row state
            // alone.
            for (size_t i = 0; i < count; ++i)
                OnBoundary(cursor, group + static_cast<int>(i), values[i]);
            return;
        }
        const bool row = kind == ValueKind::kScatter;
        if (row) { // a single matrix term may be negative; the group's sum not
            // A row may arrive in several runs, which are joined in m_row. The count kept is cut
            // to the room left, so m_nRowValues cannot pass the array's size and the subtraction
            // cannot wrap.
            const size_t kept = std::min(count, m_row.size() - m_nRowValues);
            for (size_t i = 0; i < kept; ++i) // a few values: no call to the C library's copy
                m_row[m_nRowValues + i] = values[i];
            m_nRowValues += kept;
        }
        // Most runs hold only finite values of 0 or more: one pass over their bits tells (a
        // sign bit, infinity or NaN sends the run through the checks one by one).
        bool plain = true;
        // As an unsigned number, 1.0 is 0x3F800000 and passes; infinity is 0x7F800000, a NaN lies
        // above it or has the sign bit, and negative values start at 0x80000000. Negative zero
        // fails this test too, but the checks below find nothing wrong with it.
        for (size_t i = 0; i < count; ++i) {
            std::uint32_t bits;
            std::memcpy(&bits, &values[i], sizeof bits);
            plain &= bits < 0x7F800000u;
        }
        // For a scattering row this return must come after the copy above: a later run of the same
        // row may hold a negative value, and the sum then needs these values as well.
        if (plain)
            return;
        for (size_t i = 0; i < count; ++i) {
            const float value = values[i];
            // A scattering run belongs as a whole to the row's group. In the other kinds each
            // value has its own group: in a run that starts at group 10, the third value is that
            // of group 12.
            const int of = row ? group : group + static_cast<int>(i);
            // Finiteness is tested first, since a NaN compares false with 0 and would go
            // unnoticed, and minus infinity would be listed as merely negative.
            if (!std::isfinite(value))
                Add(cursor, "non-finite", KindName(kind), of, value);
            else if (row)
                m_bRowNegative |= value < 0;
            else if (value < 0)
                Add(cursor, "negative", KindName(kind), of, value);
        }
    }

    // Sums what OnValues gathered for the row. The terms -0.5 and 0.25 add up to -0.25 and are
    // reported; -0.25 and 0.5 are not. Non-finite terms are left out because OnValues has already
    // reported them and they would spoil the sum.
    void OnScatterRowEnd(const ScanCursor& cursor, int group) override {
        // The sum of the row's finite values in the order of the file, only when one is negative
        // (values of 0 or more cannot add up to less).
        float sum = 0;
        if (m_bRowNegative)
            for (size_t i = 0; i < m_nRowValues; ++i)
                if (std::isfinite(m_row[i]))
                    sum += m_row[i];
        if (sum < 0)
            Add(cursor, "negative", "scattering sum", group, sum);
        // The reset is done for every row, reported or not; otherwise the next row would be
        // appended to this one and inherit its negative mark.
        m_nRowValues = 0;
        m_bRowNegative = false;
    }

private:
    void Add(const ScanCursor& cursor, const char* finding, const char* what, int group,
             float value) {
        // A badly damaged library can have a great many such values. Once the kind is full, Add
        // just counts the finding, so the text is not built at all.
        if (m_report.Full(finding)) {
            m_report.Add(finding, {}, 0, {});
            return;
        }
        // Groups are counted from 0, as the .dat file counts them.
        std::string text = "nuclide " + Num(m_nNin) + ": " + what + " of group " + Num(group) +
                           " (of groups 0 to " + Num(m_header.Groups() - 1) + ")";
        // m_nBlock counts from 0 and is -1 outside the thermal blocks; the message counts blocks
        // from 1.
        if (m_nBlock >= 0)
            text += " (thermal block " + Num(m_nBlock + 1) + ")";
        m_report.Add(finding, cursor.Path(), cursor.Line(), text + " is " + ShortestFloat(value));
    }

    void OnHeaderFault(const ScanCursor& cursor, const std::string& text) override {
        m_report.Add("header", cursor.Path(), cursor.Line(), text);
    }

    // With 69 groups the index runs from 0 to 69: index 68 is the upper boundary of group 68 and
    // index 69 its lower one, for which 0 is allowed. The tests form one chain, so a boundary gets
    // at most one finding.
    void OnBoundary(const ScanCursor& cursor, int index, float value) {
        // Boundary i is the upper energy of group i (groups counted from 0, as in the .dat
        // file); the last is the lower energy of the last group and may be 0 (the IAEA
        // 69-group libraries end at 0 eV).
        const bool lowest = index == m_header.Groups();
        const std::string which = (lowest ? "the lower boundary of group " + Num(index - 1)
                                          : "the upper boundary of group " + Num(index)) +
                                  " (" + ShortestFloat(value) + " eV)";
        if (!std::isfinite(value))
            m_report.Add("non-finite", cursor.Path(), cursor.Line(), which + " is not finite");
        else if (lowest ? value < 0 : !(value > 0))
            m_report.Add("boundaries", cursor.Path(), cursor.Line(),
                         which + (lowest ? " is negative" : " is not positive"));
        else if (index > 0 && std::isfinite(m_fPrevious) && !(value < m_fPrevious))
            m_report.Add("boundaries", cursor.Path(), cursor.Line(),
                         which + " is not below the one before it (" + ShortestFloat(m_fPrevious) +
                             " eV): boundaries must fall strictly");
        // The value is stored even when it was reported. In 10, 12, 11 the 12 is reported but the
        // 11 is not, because it is compared with 12. After a non-finite value the next comparison
        // is left out.
        m_fPrevious = value;
    }

    CheckReport& m_report;
    // Held by reference because the watch is made before the header is read: the group count is
    // looked up when a value arrives, not when the watch is constructed.
    const LibraryHeader& m_header;
    int m_nNin = 0;
    int m_nBlock = -1;
    float m_fPrevious = 0;
    // The scattering row being read, and whether a finite value of it is negative.
    std::array<float, kMaxScatterValues> m_row{};
    // How many entries at the front of m_row belong to the current row; what lies behind them is
    // left over from earlier rows and must not be used.
    size_t m_nRowValues = 0;
    bool m_bRowNegative = false;
};

// What the later checks need of a record: its identifier, its fission flag and the line it starts
// on. The record's data itself is dropped as soon as the next one is read.
struct RecordLine {
    int nin;
    int nf;
    long line;
};

void CheckTemperatures(CheckReport& report, const ScanCursor& cursor, const NuclideData& data,
                       int nin) {
    // Each temperature is compared with the one before it, so the first needs no check. Equal
    // neighbours are reported too: 300, 300, 600 gives one finding, for temperature 2.
    for (int t = 1; t < data.nTemps; ++t) {
        const int before = data.temps[static_cast<size_t>(t - 1)];
        const int now = data.temps[static_cast<size_t>(t)];
        if (now > before)
            continue;
        report.Add("temperatures", cursor.Path(), cursor.Line(),
                   "nuclide " + Num(nin) + ": temperature " + Num(t + 1) + " (" + Num(now) +
                       " K) does not follow " + Num(before) +
                       " K in increasing order (the program lists whole kelvin)");
    }
}

// The nuclide records; false when the reader cannot go on (the finding says where).
bool CheckRecords(CheckReport& report, ScanCursor& cursor, const LibraryHeader& header,
                  RecordWatch& watch, std::vector<RecordLine>& records) {
    KeepMask keep;
    keep.watch = &watch;
    std::string error;
    std::set<int> seen;
    for (int k = 1; k <= header.Nuclides(); ++k) {
        NuclideHeader nuclide;
        // Taken before the header is read, so that findings about the record point to its first
        // token and not to where the reader stopped.
        const long line = cursor.NextTokenLine();
        ScanResult result = ReadNuclideHeader(cursor, nuclide, error);
        if (result == ScanResult::kEof)
            error = cursor.Where() + ": the file ends before nuclide record " + Num(k) + " of " +
                    Num(header.Nuclides());
        if (result != ScanResult::kOk) {
            AddReaderError(report, "unreadable", cursor.Path(), error);
            return false;
        }
        records.push_back({nuclide.nin, nuclide.nf, line});
        // The insertion fails when the identifier is already in the set. A duplicate is only a
        // finding: the record is still read and checked, as the cursor has to get past it in any
        // case.
        if (!seen.insert(nuclide.nin).second)
            report.Add("duplicate", cursor.Path(), line,
                       "nuclide record " + Num(k) + " has NIN " + Num(nuclide.nin) +
                           ", as an earlier record has: the program only ever finds the first");
        watch.StartNuclide(nuclide.nin);
        NuclideData data;
        result = ReadNuclideBody(cursor, header, nuclide, keep, data, error);
        if (result == ScanResult::kOk)
            result = ReadTemperatures(cursor, nuclide, data, error);
        if (result == ScanResult::kOk)
            CheckTemperatures(report, cursor, data, nuclide.nin);
        // Each step runs only if the one before it succeeded, because the parts of a record follow
        // each other in the file and the cursor would otherwise start the next part at the wrong
        // place.
        if (result == ScanResult::kOk)
            result =
                ReadThermalBlocks(cursor, header, nuclide, keep, kAllThermalBlocks, data, error);
        // Moves the cursor past the separator, to where the next record begins or, after the last
        // record, the resonance blocks.
        if (result == ScanResult::kOk && !cursor.SkipPast(kSeparator)) {
            result = ScanResult::kError;
            error = cursor.Where() + ": the file ends before the separator after nuclide " +
                    Num(nuclide.nin);
        }
        if (result != ScanResult::kOk) {
            AddReaderError(report, "unreadable", cursor.Path(), error);
            return false;
        }
    }
    return true;
}

// The line of each identifier of the header's list (the list is read again for them: only
// when a finding needs them).
std::vector<long> IdentifierLines(const std::string& path, int count) {
    std::vector<long> lines;
    ScanCursor cursor;
    std::string error;
    int value = 0;
    if (!cursor.Open(path, error))
        return lines;
    // Eight integers stand in front of the identifiers. They are read but their lines are not
    // kept, so lines[0] belongs to the ninth integer, the first identifier.
    for (int i = 0; i < 8 + count; ++i) {
        const long line = cursor.NextTokenLine();
        if (cursor.ReadInt(value) != ScanCursor::kOk)
            break;
        if (i >= 8)
            lines.push_back(line);
    }
    return lines;
}

// The header's identifier list and the records' identifiers, as sets: the program looks
// records up by their own identifier, whatever the order.
void CheckIdentifierList(CheckReport& report, const std::string& path, const LibraryHeader& header,
                         const std::vector<RecordLine>& records) {
    // Both directions are checked: records that the list does not name, then listed identifiers
    // without a record. Being sets, they hide repeated record identifiers, which CheckRecords
    // reports itself.
    const std::set<int> listed(header.ids.begin(), header.ids.end());
    std::set<int> recorded;
    for (const RecordLine& record : records) {
        recorded.insert(record.nin);
        if (!listed.count(record.nin))
            report.Add("identifiers", path, record.line,
                       "nuclide " + Num(record.nin) +
                           " is not in the identifier list of the library's header");
    }
    std::vector<long> lines;
    for (size_t i = 0; i < header.ids.size(); ++i) {
        if (recorded.count(header.ids[i]))
            continue;
        if (lines.empty())
            lines = IdentifierLines(path, header.Nuclides());
        // The entries of lines run parallel to header.ids, so the same index serves for both.
        report.Add("identifiers", path, i < lines.size() ? lines[i] : 0,
                   "the header's identifier list gives " + Num(header.ids[i]) +
                       ", which no nuclide record has");
    }
}

// The line given is that of the table's header, so findings inside the body name a temperature and
// a background cross section by position instead.
void CheckRitTable(CheckReport& report, const std::string& path, long line,
                   const RitTableBody& body, const std::string& name) {
    for (auto [list, what] : {std::pair{&body.temps, "temperatures"},
                              std::pair{&body.sigmas, "background cross sections"}})
        if (!IsAscendingRitList(*list))
            report.Add("resonance-lists", path, line,
                       name + ": the " + what +
                           " are not finite numbers of 0 or more in strictly increasing order");
    const size_t sigmas = body.sigmas.size();
    // The values are stored temperature by temperature, with one value for each background cross
    // section. With 5 cross sections, index 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3: the second
    // temperature and the third cross section.
    for (size_t i = 0; i < body.values.size(); ++i) {
        if (std::isfinite(body.values[i]))
            continue;
        if (report.Full("resonance-values")) {
            report.Add("resonance-values", {}, 0, {});
            continue;
        }
        report.Add("resonance-values", path, line,
                   name + ": the value at temperature " +
                       Num(static_cast<long long>(i / sigmas) + 1) + ", background cross section " +
                       Num(static_cast<long long>(i % sigmas) + 1) + " is " +
                       ShortestFloat(body.values[i]));
    }
}

// The lists of a table in the first resonance block, by nuclide and table (false:
// absorption, true: nu-fission): every block's table is interpolated on them.
using FirstBlockLists = std::map<std::pair<int, bool>, RitTableBody>;

// Block 0 must be handled before the others, since it fills the map that they are compared with.
void CompareWithFirstBlock(CheckReport& report, const std::string& path, long line, int block,
                           int nin, bool fission, RitTableBody& body, FirstBlockLists& first,
                           const std::string& name) {
    const auto key = std::pair{nin, fission};
    if (block == 0) {
        // The values are left empty to save memory, as just the two lists are compared. If a key
        // comes twice in the block, emplace keeps the first.
        first.emplace(key, RitTableBody{body.temps, body.sigmas, {}});
        return;
    }
    // Bit for bit: the values the interpolation would be given.
    auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
        // The sizes are compared first, so that memcmp does not read past the shorter list.
        // Comparing bytes makes 0 and -0 differ, while a NaN equals another with the same bits.
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    };
    const auto found = first.find(key);
    // A table that has no counterpart in the first block gives no finding here, as there is
    // nothing to compare it with.
    if (found == first.end() ||
        (same(found->second.temps, body.temps) && same(found->second.sigmas, body.sigmas)))
        return;
    report.Add("resonance-lists", path, line,
               name + ": the temperatures or background cross sections differ from those of "
                      "resonance block 1, on which the program interpolates every block");
}

// The resonance blocks that follow the records; a library may end without any.
void CheckRitSection(CheckReport& report, ScanCursor& cursor, const LibraryHeader& header,
                     const std::set<int>& withFissionTable) {
    std::string error;
    // Whether the next table is the nu-fission table of the nuclide in owner. Both are set by one
    // table and used for the following one.
    bool fissionNext = false;
    int owner = 0;
    FirstBlockLists first;
    for (int block = 0; block < header.Resonance(); ++block) {
        // The number of tables in a block is not known beforehand, so the loop runs until the
        // reader reports the block's end. The flag any turns true after the first table, which
        // separates a library without tables from one that is cut off.
        for (bool any = false;; any = true) {
            RitTableHeader table;
            bool blockEnd = false;
            ScanResult result = ReadRitHeader(cursor, table, blockEnd, error);
            if (result == ScanResult::kEof && block == 0 && !any)
                return; // the nuclide records end the file: no tables
            if (result == ScanResult::kEof)
                error = cursor.Where() + ": the file ends inside resonance block " +
                        Num(block + 1) + " of " + Num(header.Resonance());
            if (result != ScanResult::kOk) {
                AddReaderError(report, "unreadable", cursor.Path(), error);
                return;
            }
            if (blockEnd)
                break;
            const long line = cursor.Line();
            // A nu-fission table is booked under the nuclide whose absorption table came just
            // before it; the identifier in its own header is not used.
            const int nin = fissionNext ? owner : table.Id();
            const bool fission = fissionNext;
            const std::string name = "resonance block " + Num(block + 1) + ", " +
                                     (fissionNext ? "nu-fission" : "absorption") +
                                     " table of nuclide " + Num(nin);
            // For a nuclide in the set the flag goes from false to true after its absorption table
            // and back to false after its nu-fission table. For others it stays false, so each of
            // their tables counts as absorption. The names above must be built before this line
            // changes the flag.
            fissionNext = !fissionNext && withFissionTable.count(nin) > 0;
            owner = nin;
            RitTableBody body;
            if (ReadRitBody(cursor, table, true, true, body, error) != ScanResult::kOk) {
                AddReaderError(report, "unreadable", cursor.Path(), error);
                return;
            }
            CheckRitTable(report, cursor.Path(), line, body, name);
            CompareWithFirstBlock(report, cursor.Path(), line, block, nin, fission, body, first,
                                  name);
        }
    }
}

// A row of the material list with the line the cursor stood on after reading it, for findings made
// once the whole list is read.
struct ListRow {
    NuclideEntry row;
    long line;
};

// The material list against the records (when the records could all be read).
void CheckMaterialList(CheckReport& report, const std::string& libPath,
                       const std::vector<RecordLine>* records) {
    const std::string path = MaterialListPath(libPath);
    // An unchanged path means that no list name could be derived. Going on would read the library
    // itself as a material list.
    if (path == libPath) {
        report.Add("material-list", libPath, 0,
                   "the library's name has no \".lib\" to replace by \".lst\": the program finds "
                   "no material list for it");
        return;
    }
    ScanCursor cursor;
    std::string error;
    if (!cursor.Open(path, error)) {
        report.Add("material-list", path, 0, "cannot open the material list (" + error + ")");
        return;
    }
    int count = 0;
    if (cursor.ReadInt(count) != ScanCursor::kOk) {
        AddReaderError(report, "material-list", path, cursor.Describe("the number of rows"));
        return;
    }
    if (count > kMaxLibraryNuclides) {
        report.Add("material-list", path, cursor.Line(),
                   CountTooLargeText("the list's rows", count, kMaxLibraryNuclides));
        return;
    }
    std::vector<ListRow> rows;
    // Reads to the end of the file, not just the number of rows the list claims, so that a wrong
    // count can be noticed. The limit on rows keeps a damaged file from filling memory.
    for (;;) {
        if (rows.size() == static_cast<size_t>(kMaxLibraryNuclides)) {
            report.Add("material-list", path, cursor.Line(),
                       CountTooLargeText("the list's rows", kMaxLibraryNuclides + 1LL,
                                         kMaxLibraryNuclides));
            break;
        }
        NuclideEntry row;
        const int status = ReadMaterialRow(cursor, row, error);
        if (status == ScanCursor::kEof)
            break;
        // An unreadable row ends the reading but not the checks: the rows before it are still
        // examined below.
        if (status != ScanCursor::kOk) {
            AddReaderError(report, "material-list", path, error);
            break;
        }
        rows.push_back({row, cursor.Line()});
    }
    // A list that claims 3 rows but holds 4 is reported, and so is one that claims 4 and holds 3.
    // A negative count is tested by itself, as the cast to an unsigned type hides its sign.
    if (static_cast<size_t>(count) != rows.size() || count < 0)
        report.Add("material-list", path, 1,
                   "the list gives " + Num(count) + " rows but holds " + Num(rows.size()) +
                       ": the program looks a name up among the first " + Num(count) + " only");
    std::set<int> nins;
    std::set<std::string> names;
    for (const ListRow& r : rows) {
        if (!nins.insert(r.row.nNin).second)
            report.Add("duplicate", path, r.line,
                       "NIN " + Num(r.row.nNin) + " is in the list a second time");
        if (!names.insert(r.row.szName).second)
            report.Add("duplicate", path, r.line,
                       "the name " + r.row.szName + " is in the list a second time");
    }
    // Without the complete set of records the comparison would report materials as missing merely
    // because the reading stopped before their record.
    if (!records)
        return;
    std::set<int> inLibrary;
    for (const RecordLine& record : *records)
        inLibrary.insert(record.nin);
    for (const ListRow& r : rows)
        if (!inLibrary.count(r.row.nNin))
            report.Add("not-in-library", path, r.line,
                       r.row.szName + " (NIN " + Num(r.row.nNin) +
                           ") has no nuclide record in the library");
    // The opposite direction; here the finding points to the record in the library, not to the
    // list. A nuclide with several records is reported once for each.
    for (const RecordLine& record : *records)
        if (!nins.count(record.nin))
            report.Add("not-in-list", libPath, record.line,
                       "nuclide " + Num(record.nin) + " has no row in the material list " + path);
}

} // namespace

// Lists the first kListedPerKind findings of a kind and merely counts the rest in unlisted. Each
// kind has its own limit, so a flood of one kind does not crowd out the others.
void CheckReport::Add(const std::string& kind, const std::string& file, long line,
                      const std::string& text) {
    if (Full(kind)) {
        ++unlisted[kind];
        return;
    }
    // Raised only for listed findings, so it stops at the limit and Full stays true for that kind
    // from then on.
    ++m_nListed[kind];
    findings.push_back({kind, file, line, text});
}

// Looks the kind up with find, because operator[] would add an entry and cannot be used in a const
// method. A kind that has not been listed yet is not full.
bool CheckReport::Full(const std::string& kind) const {
    const auto listed = m_nListed.find(kind);
    return listed != m_nListed.end() && listed->second >= kListedPerKind;
}

namespace {

// The order matters: the header's counts steer the reading of the records, and the records'
// fission flags are needed to tell the resonance tables apart.
CheckReport CheckLibraryWhole(const std::string& libPath) {
    CheckReport report;
    ScanCursor cursor;
    std::string error;
    std::vector<RecordLine> records;
    bool recordsRead = false;
    if (!OpenLibrary(cursor, libPath, error)) {
        // Cuts the path and the two characters after it from the message, as the finding names the
        // file itself. This relies on OpenLibrary starting its message that way.
        report.Add("unreadable", libPath, 0, error.substr(libPath.size() + 2));
    } else {
        LibraryHeader header;
        RecordWatch watch(report, header);
        const ScanResult result = ReadLibraryHeader(cursor, header, true, error, &watch);
        if (result == ScanResult::kEof)
            error = cursor.Where() + ": the file ends before the separator after the header";
        if (result != ScanResult::kOk) {
            AddReaderError(report, "unreadable", libPath, error);
        } else {
            recordsRead = CheckRecords(report, cursor, header, watch, records);
            if (recordsRead)
                CheckIdentifierList(report, libPath, header, records);
            // A nuclide with fission flag 3 has its nu-fission table right after its own.
            std::set<int> withFissionTable;
            for (const RecordLine& record : records)
                if (record.nf == 3)
                    withFissionTable.insert(record.nin);
            // Needs the cursor just behind the last record's separator, which holds only if every
            // record was read.
            if (recordsRead)
                CheckRitSection(report, cursor, header, withFissionTable);
        }
    }
    // Runs even when the library could not be opened, since the list is a file of its own; the
    // null pointer then turns off the comparison with the records.
    CheckMaterialList(report, libPath, recordsRead ? &records : nullptr);
    return report;
}

} // namespace

CheckReport CheckLibrary(const std::string& libPath) {
    try {
        return CheckLibraryWhole(libPath);
    } catch (const std::bad_alloc&) {
        // A new report is started because the one being filled was lost when the exception left
        // CheckLibraryWhole. The caller gets this single finding and not an exception.
        CheckReport report;
        report.Add("unreadable", libPath, 0, NotEnoughMemoryText(libPath));
        return report;
    }
}

} // namespace qelvar
