/*
 * Compares two libraries held in memory and fills a report with their differences. Structural
 * findings go straight into the report as they are met, while numeric comparisons are each reduced
 * to their largest difference, counted in Record and held back until they can be sorted. Nuclides
 * are matched first, because the temperature, value and table steps all work on the resulting
 * pairs, and the table step also needs the identifier map that matching fills. Values and tables
 * are reached only when the group structures agree, so one group index means the same energy range
 * in both libraries.
 */
#include "core/export/LibraryDiff.h"

#include "core/graphs/GraphValues.h"
#include "core/graphs/ScatterMatrix.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace qelvar {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One matched nuclide. The pointers refer to records inside the two libraries, which own them and
// must stay unchanged while the comparison runs.
struct Pair {
    const LibraryNuclide* a = nullptr;
    const LibraryNuclide* b = nullptr;
};

// The largest difference of one comparison so far.
struct Largest {
    double percent = 0;
    // A group of -1 means that nothing has been offered yet, which sets "no values compared" apart
    // from "compared and equal".
    int group = -1, toGroup = -1;
    float valueA = 0, valueB = 0;
    // Offer does not touch these two; CompareTable sets them whenever Offer returns true, so that
    // the point belongs to the stored values.
    float ritTemperature = 0, ritSigma = 0;

    // Takes the pair when it differs more than the largest so far (the first pair always).
    bool Offer(float a, float b, int g, int to = -1) {
        const double d = RelativeDifference(a, b);
        // The comparison is by size without sign and is strict, so the earliest of equal
        // differences stays: offered 2, -5 and 5 percent, it keeps -5. Once an infinite difference
        // is stored, no later pair replaces it.
        if (group >= 0 && !(std::fabs(d) > std::fabs(percent)))
            return false;
        percent = d;
        group = g;
        toGroup = to;
        valueA = a;
        valueB = b;
        return true;
    }
};

// The text serves both as the value two nuclides are compared by and as what the reader sees.
// Order and repeats count, so "300 600" and "600 300" are different lists.
std::string Temps(const LibraryNuclide& n) {
    std::string text;
    for (int t = 0; t < n.body.nTemps; ++t)
        text += (t ? " " : "") + std::to_string(n.body.temps[static_cast<size_t>(t)]);
    return text.empty() ? "none" : text;
}

std::string Structure(const LibraryHeader& h) {
    return CFormat("%d groups (%d fast, %d resonance, %d thermal)", h.Groups(), h.Fast(),
                   h.Resonance(), h.Thermal());
}

// Where two group structures part, or "" when they are the same.
std::string StructureDifference(const WholeLibrary& a, const WholeLibrary& b) {
    const LibraryHeader &ha = a.header, &hb = b.header;
    if (ha.Groups() != hb.Groups() || ha.Fast() != hb.Fast() || ha.Resonance() != hb.Resonance() ||
        ha.Thermal() != hb.Thermal())
        return a.path + " has " + Structure(ha) + ", " + b.path + " has " + Structure(hb);
    // Boundaries are compared as exact floats, and the first that differs is the one reported.
    // ShortestFloat is used for the text.
    for (size_t i = 0; i < ha.bounds.size() && i < hb.bounds.size(); ++i)
        if (ha.bounds[i] != hb.bounds[i])
            return "group boundary " + std::to_string(i) + " is " + ShortestFloat(ha.bounds[i]) +
                   " eV in " + a.path + " and " + ShortestFloat(hb.bounds[i]) + " eV in " + b.path;
    return {};
}

// Gives the first index with this temperature, or -1. The index must also have a thermal block,
// since callers use it to address n.blocks.
int TempIndex(const LibraryNuclide& n, int kelvin) {
    for (int t = 0; t < n.body.nTemps && static_cast<size_t>(t) < n.blocks.size(); ++t)
        if (n.body.temps[static_cast<size_t>(t)] == kelvin)
            return t;
    return -1;
}

// The line of a value of group j that is not a finite number, or 0.
long NonFiniteLine(const WholeLibrary& lib, const LibraryNuclide& n, int block, int j) {
    // Fast and resonance groups have their line numbers in the nuclide's body, thermal groups in
    // the block of their temperature, where they are counted from 0. With 14 fast and 13 resonance
    // groups, group 30 is entry 3 of the block's lines.
    const int first = lib.header.Fast() + lib.header.Resonance();
    const std::vector<long>& lines =
        j < first || block < 0 || static_cast<size_t>(block) >= n.blocks.size()
            ? n.body.nonFiniteLines
            : n.blocks[static_cast<size_t>(block)].nonFiniteLines;
    const size_t at = static_cast<size_t>(j < first ? j : j - first);
    return at < lines.size() ? lines[at] : 0;
}

// Holds the state of one comparison. Run is meant to be called once per object: it adds to the
// report's counters and findings and does not reset them.
class Comparer {
public:
    Comparer(const WholeLibrary& a, const WholeLibrary& b, const DiffOptions& options,
             DiffReport& report)
        : m_a(a), m_b(b), m_options(options), m_report(report) {}

    // The order of the steps fixes the order of the report: structural findings are appended as
    // they turn up, and the sorted differences follow once everything has been compared.
    void Run() {
        // The group structures first: when they differ, nothing else is compared.
        const std::string structure = StructureDifference(m_a, m_b);
        if (!structure.empty()) {
            DiffFinding f;
            f.kind = "groups";
            f.percent = kInf;
            f.text = "the group structures differ: " + structure +
                     "; no values of the two libraries are compared";
            Structural(std::move(f));
        }
        const std::vector<Pair> pairs = Match();
        m_report.nMatched = static_cast<long long>(pairs.size());
        for (const Pair& p : pairs)
            CompareTemperaturesAndFission(p);
        // With different group structures the nuclides are still matched and their temperatures
        // and fission flags checked; the return comes before anything that is indexed by group.
        if (!structure.empty())
            return;
        for (const Pair& p : pairs)
            CompareValues(p);
        // Tables exist for absorption and nu-fission, so the step is skipped when the filter names
        // neither. CompareTables then filters table by table.
        if (Wants(ReactionCode(ReactionType::kAbsorption)) ||
            Wants(ReactionCode(ReactionType::kNuFission)))
            CompareTables(pairs);
        // Infinite differences come first, and the stable sort keeps equal sizes in the order
        // found. The ordering is valid because RelativeDifference does not return NaN, which would
        // break the comparison function.
        std::stable_sort(m_differences.begin(), m_differences.end(),
                         [](const DiffFinding& x, const DiffFinding& y) {
                             return std::fabs(x.percent) > std::fabs(y.percent);
                         });
        for (DiffFinding& f : m_differences)
            m_report.findings.push_back(std::move(f));
    }

private:
    bool Wants(int code) const {
        return m_options.types.empty() || std::find(m_options.types.begin(), m_options.types.end(),
                                                    code) != m_options.types.end();
    }

    // Matched by identifier, then the rest by material list name; a repeated identifier is
    // the program's first record of it only.
    std::vector<Pair> Match() {
        std::vector<Pair> pairs;
        std::vector<const LibraryNuclide*> onlyA, onlyB;
        const auto firstOf = [](const WholeLibrary& lib) {
            // emplace leaves an existing entry alone, so the map keeps the first record of a
            // repeated identifier.
            std::unordered_map<int, const LibraryNuclide*> first;
            for (const LibraryNuclide& n : lib.nuclides)
                first.emplace(n.header.nin, &n);
            return first;
        };
        const auto firstA = firstOf(m_a), firstB = firstOf(m_b);
        for (const LibraryNuclide& n : m_a.nuclides) {
            // Compares addresses, not contents: a later record with the same identifier is skipped
            // here, so it is neither paired nor reported.
            if (firstA.at(n.header.nin) != &n)
                continue;
            const auto other = firstB.find(n.header.nin);
            if (other != firstB.end())
                pairs.push_back({&n, other->second});
            else
                onlyA.push_back(&n);
        }
        // Records of B whose identifier A lacks. The first half of the test drops repeated
        // records, as in the loop over A.
        for (const LibraryNuclide& n : m_b.nuclides)
            if (firstB.at(n.header.nin) == &n && !firstA.count(n.header.nin))
                onlyB.push_back(&n);
        // The loops take references to the pointers so that a match can clear both entries. What
        // is still non-null afterwards has no partner. For example, 2235 in A and 9235 in B pair
        // up here when both lists call them "U-235".
        for (const LibraryNuclide*& na : onlyA) {
            const std::string name = m_a.NameOf(na->header.nin);
            // Without this test two unnamed nuclides would match each other by their empty names.
            if (name.empty())
                continue;
            for (const LibraryNuclide*& nb : onlyB)
                if (nb && m_b.NameOf(nb->header.nin) == name) {
                    pairs.push_back({na, nb});
                    na = nb = nullptr;
                    // The search has to stop here: na is now null, and a second match would pair a
                    // null pointer.
                    break;
                }
        }
        for (const LibraryNuclide* n : onlyA)
            if (n)
                Only("only-in-a", n->header.nin, 0, m_a.NameOf(n->header.nin), m_a.path);
        for (const LibraryNuclide* n : onlyB)
            if (n)
                Only("only-in-b", 0, n->header.nin, m_b.NameOf(n->header.nin), m_b.path);
        // Translates A's identifiers to B's for the table step. They differ for pairs matched by
        // name.
        for (const Pair& p : pairs)
            m_ninBofA[p.a->header.nin] = p.b->header.nin;
        return pairs;
    }

    void Only(const char* kind, int ninA, int ninB, const std::string& name,
              const std::string& path) {
        DiffFinding f;
        f.kind = kind;
        f.ninA = ninA;
        f.ninB = ninB;
        f.name = name;
        f.percent = kInf;
        f.text = "only " + path + " holds this nuclide";
        Structural(std::move(f));
    }

    // Starts a finding with the pair's identifiers and name. A's material list is asked first and
    // B's is used when that gives no name.
    DiffFinding About(const Pair& p) const {
        DiffFinding f;
        f.ninA = p.a->header.nin;
        f.ninB = p.b->header.nin;
        f.name = m_a.NameOf(f.ninA);
        if (f.name.empty())
            f.name = m_b.NameOf(f.ninB);
        return f;
    }

    // Structural findings count as above the threshold whatever it is, so a single one makes
    // AnyAbove true. They bypass m_differences and therefore are not sorted.
    void Structural(DiffFinding f) {
        f.bExceeds = true;
        ++m_report.nAbove;
        m_report.findings.push_back(std::move(f));
    }

    void CompareTemperaturesAndFission(const Pair& p) {
        if (Temps(*p.a) != Temps(*p.b)) {
            DiffFinding f = About(p);
            f.kind = "temperatures";
            f.percent = kInf;
            f.text = "temperatures (K) " + Temps(*p.a) + " in " + m_a.path + ", " + Temps(*p.b) +
                     " in " + m_b.path + "; the common ones are compared";
            Structural(std::move(f));
        }
        // A flag of 2 or more counts as having fission data, so flags 2 and 3 are no difference
        // here, while 1 and 2 are. CompareValues applies the same test.
        if ((p.a->header.nf >= 2) != (p.b->header.nf >= 2)) {
            DiffFinding f = About(p);
            f.kind = "fission-data";
            f.percent = kInf;
            f.text = "fission flag " + std::to_string(p.a->header.nf) + " in " + m_a.path + ", " +
                     std::to_string(p.b->header.nf) + " in " + m_b.path +
                     ": only one has fission data, whose types are not compared";
            Structural(std::move(f));
        }
    }

    // Counts one comparison and keeps it when it differs.
    void Record(DiffFinding f, const Largest& largest) {
        // Also counts a comparison as identical when no pair was offered, for instance a matrix
        // whose rows are empty in both libraries. CompareTable returns before this point in the
        // like case.
        if (largest.group < 0 || largest.percent == 0) {
            ++m_report.nIdentical;
            return;
        }
        f.percent = largest.percent;
        f.group = largest.group;
        f.toGroup = largest.toGroup;
        f.valueA = largest.valueA;
        f.valueB = largest.valueB;
        f.ritTemperature = largest.ritTemperature;
        f.ritSigma = largest.ritSigma;
        // A's boundaries serve for both libraries, because this is reached only after the
        // structures were found equal. Group g lies between bounds g and g + 1, upper energy
        // first, so g + 1 must be a valid index too.
        const std::vector<float>& bounds = m_a.header.bounds;
        if (f.group >= 0 && static_cast<size_t>(f.group) + 1 < bounds.size()) {
            f.energyHigh = bounds[static_cast<size_t>(f.group)];
            f.energyLow = bounds[static_cast<size_t>(f.group) + 1];
        }
        if (f.toGroup >= 0 && static_cast<size_t>(f.toGroup) + 1 < bounds.size()) {
            f.toEnergyHigh = bounds[static_cast<size_t>(f.toGroup)];
            f.toEnergyLow = bounds[static_cast<size_t>(f.toGroup) + 1];
        }
        // The test is strict and ignores the sign: with a threshold of 0.1, a difference of
        // exactly 0.1 counts as below and -0.2 as above. Both kinds are kept as findings; just the
        // counter and the flag differ.
        f.bExceeds = std::fabs(f.percent) > m_options.thresholdPercent;
        ++(f.bExceeds ? m_report.nAbove : m_report.nBelow);
        m_differences.push_back(std::move(f));
    }

    // Names the library, and the line when it is known, of a value that is not finite in the
    // largest difference. It returns an empty text when both values are finite. ia and ib are the
    // block indices in A and B, or -1 without a block.
    std::string NonFiniteText(const Pair& p, int ia, int ib, const Largest& l) const {
        if (std::isfinite(l.valueA) && std::isfinite(l.valueB))
            return {};
        std::string text;
        auto add = [&](const WholeLibrary& lib, const LibraryNuclide& n, int block, float v) {
            if (std::isfinite(v))
                return;
            const long line = NonFiniteLine(lib, n, block, l.group);
            text += (text.empty() ? "" : "; ") + lib.path +
                    (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
                    ShortestFloat(v) + " is not a finite number";
        };
        add(m_a, *p.a, ia, l.valueA);
        add(m_b, *p.b, ib, l.valueB);
        return text;
    }

    void CompareValues(const Pair& p) {
        // Types that need fission data are compared when both nuclides have it. If just one has,
        // CompareTemperaturesAndFission has already reported that.
        const bool fissile = p.a->header.nf >= 2 && p.b->header.nf >= 2;
        const int groups = m_a.header.Groups();
        // (block in A, block in B, K) of each common temperature; a nuclide without thermal
        // blocks in both has its fast and resonance groups compared once, without one.
        std::vector<std::array<int, 3>> common;
        for (int t = 0; t < p.a->body.nTemps; ++t) {
            const int kelvin = p.a->body.temps[static_cast<size_t>(t)];
            const int ia = TempIndex(*p.a, kelvin), ib = TempIndex(*p.b, kelvin);
            // TempIndex returns the first match, so for temperatures 300, 600, 300 the third entry
            // gives index 0, not 2, and is skipped. Otherwise the same temperature would be
            // compared and counted twice.
            if (ia == t && ib >= 0) // common, and not a repeated temperature
                common.push_back({ia, ib, kelvin});
        }
        // The -1 in place of the temperature is what DiffFinding uses for "none".
        if (p.a->blocks.empty() && p.b->blocks.empty())
            common.push_back({-1, -1, -1});
        GraphRecord &ga = m_graphA, &gb = m_graphB;
        for (const auto& [ia, ib, kelvin] : common) {
            // The records are filled and the scattering sums computed once per temperature. The
            // loop over types then changes only nReaction, which saves refilling the records for
            // every type.
            m_a.FillGraph(*p.a, ia, ReactionCode(ReactionType::kTotal), ga);
            m_b.FillGraph(*p.b, ib, ReactionCode(ReactionType::kTotal), gb);
            GetScatteringSums(ga, m_sumsA);
            GetScatteringSums(gb, m_sumsB);
            for (int code = 0; code < kReactionTypeCount; ++code) {
                if (!Wants(code) || (NeedsFissionData(code) && !fissile))
                    continue;
                ga.nReaction = gb.nReaction = code;
                GetGroupValues(ga, m_sumsA, m_valuesA);
                GetGroupValues(gb, m_sumsB, m_valuesB);
                Largest largest;
                // Both value arrays are indexed by the same group number, which relies on Run
                // having stopped earlier for libraries with different structures.
                for (int j = 0; j < groups; ++j)
                    largest.Offer(m_valuesA[static_cast<size_t>(j)],
                                  m_valuesB[static_cast<size_t>(j)], j);
                DiffFinding f = About(p);
                f.kind = "values";
                f.type = ReactionTypeName(code);
                f.temperature = kelvin;
                f.text = NonFiniteText(p, ia, ib, largest);
                Record(std::move(f), largest);
            }
            // The matrix has no filter code of its own and follows the Scattering type. It is a
            // separate comparison, so it adds its own count to the report beside that of the
            // Scattering values.
            if (Wants(ReactionCode(ReactionType::kScattering)))
                CompareMatrices(p, ga, gb, kelvin);
        }
    }

    // Reduces two P0 matrices to the one cell where they differ most, searched row by row over the
    // from-groups.
    void CompareMatrices(const Pair& p, const GraphRecord& ga, const GraphRecord& gb, int kelvin) {
        ScatterMatrix &ma = m_matrixA, &mb = m_matrixB;
        BuildScatterMatrix(ga, ma);
        BuildScatterMatrix(gb, mb);
        Largest largest;
        for (int from = 0; from < ma.nGroups && from < mb.nGroups; ++from) {
            const MatrixRow &ra = ma.rows[static_cast<size_t>(from)],
                            &rb = mb.rows[static_cast<size_t>(from)];
            // The cells either row gives; outside both every cell is 0 in both.
            const int first = ra.values.empty()   ? rb.first
                              : rb.values.empty() ? ra.first
                                                  : std::min(ra.first, rb.first);
            const int end = std::max(ra.End(), rb.End());
            for (int to = first; to < end; ++to)
                largest.Offer(ma.At(from, to), mb.At(from, to), from, to);
        }
        DiffFinding f = About(p);
        f.kind = "matrix";
        f.type = kMatrixType;
        f.temperature = kelvin;
        Record(std::move(f), largest);
    }

    // Works in two passes: A's tables are looked up in B and compared or reported as missing
    // there, then B's tables that found no partner are reported. Nuclides without a pair are
    // passed over in both.
    void CompareTables(const std::vector<Pair>& pairs) {
        using Key = std::tuple<int, int, bool>;
        std::map<Key, const LibraryRitTable*> inB;
        // The key is in B's identifiers. As with nuclides, the first of several tables with the
        // same key is kept.
        for (const LibraryRitTable& t : m_b.tables)
            inB.emplace(Key{t.block, t.nin, t.bNuFission}, &t);
        std::map<int, const Pair*> pairOfA;
        for (const Pair& p : pairs)
            pairOfA[p.a->header.nin] = &p;
        std::set<Key> matchedB;
        for (const LibraryRitTable& ta : m_a.tables) {
            if (!Wants(ta.bNuFission ? ReactionCode(ReactionType::kNuFission)
                                     : ReactionCode(ReactionType::kAbsorption)))
                continue;
            const auto pair = pairOfA.find(ta.nin);
            if (pair == pairOfA.end())
                continue; // the nuclide is reported as in one library only
            // A's identifier is translated before the lookup, so a table of 2235 is searched under
            // 9235 if those two were matched by name. The map has an entry for every nuclide found
            // in pairOfA, as both come from the same pairs.
            const Key key{ta.block, m_ninBofA[ta.nin], ta.bNuFission};
            const auto tb = inB.find(key);
            DiffFinding f = About(*pair->second);
            f.type = ta.bNuFission ? kNuFissionTableType : kAbsorptionTableType;
            // Table blocks count from the first resonance group. With 14 fast groups, block 3 is
            // group 17 of the whole structure.
            f.group = m_a.header.Fast() + ta.block;
            if (tb == inB.end()) {
                f.kind = "resonance-only";
                f.percent = kInf;
                f.text = "resonance group " + std::to_string(f.group) + ": only " + m_a.path +
                         " has this table";
                Structural(std::move(f));
                continue;
            }
            // Remembered so that the second pass leaves this table of B out.
            matchedB.insert(key);
            CompareTable(f, ta, *tb->second);
        }
        for (const LibraryRitTable& tb : m_b.tables) {
            if (!Wants(tb.bNuFission ? ReactionCode(ReactionType::kNuFission)
                                     : ReactionCode(ReactionType::kAbsorption)) ||
                matchedB.count(Key{tb.block, tb.nin, tb.bNuFission}))
                continue;
            // Looks for the pair by B's identifier, as m_ninBofA leads only from A to B. A table
            // whose nuclide is in B alone finds no pair and adds nothing, since the nuclide itself
            // has been reported.
            for (const Pair& p : pairs)
                if (p.b->header.nin == tb.nin) {
                    DiffFinding f = About(p);
                    f.kind = "resonance-only";
                    f.type = tb.bNuFission ? kNuFissionTableType : kAbsorptionTableType;
                    f.group = m_b.header.Fast() + tb.block;
                    f.percent = kInf;
                    f.text = "resonance group " + std::to_string(f.group) + ": only " + m_b.path +
                             " has this table";
                    Structural(std::move(f));
                }
        }
    }

    static std::string List(const std::vector<float>& values) {
        std::string text;
        for (float v : values)
            text += (text.empty() ? "" : " ") + ShortestFloat(v);
        return text;
    }

    // Compares two tables of one group at the points both have, matched by value and not by
    // position, so lists of different length or order still line up. f arrives with its nuclide,
    // type and group set.
    void CompareTable(DiffFinding f, const LibraryRitTable& ta, const LibraryRitTable& tb) {
        const RitTableBody &a = ta.body, &b = tb.body;
        if (a.temps != b.temps || a.sigmas != b.sigmas) {
            // A copy, because f is still needed below for the finding about the values.
            DiffFinding lists = f;
            lists.kind = "resonance-lists";
            lists.percent = kInf;
            lists.text = "resonance group " + std::to_string(f.group) + ": temperatures " +
                         List(a.temps) + " and background cross sections " + List(a.sigmas) +
                         " in " + m_a.path + ", temperatures " + List(b.temps) +
                         " and background cross sections " + List(b.sigmas) + " in " + m_b.path +
                         "; the common points are compared";
            Structural(std::move(lists));
        }
        Largest largest;
        const size_t nsA = a.sigmas.size(), nsB = b.sigmas.size();
        for (size_t i = 0; i < a.temps.size(); ++i) {
            // The match is by exact float equality, so a temperature that differs in its last
            // digit is not common. The same holds for the background cross sections below.
            const auto ti = std::find(b.temps.begin(), b.temps.end(), a.temps[i]);
            if (ti == b.temps.end())
                continue;
            const size_t ib = static_cast<size_t>(ti - b.temps.begin());
            for (size_t k = 0; k < nsA; ++k) {
                const auto sk = std::find(b.sigmas.begin(), b.sigmas.end(), a.sigmas[k]);
                if (sk == b.sigmas.end())
                    continue;
                const size_t kb = static_cast<size_t>(sk - b.sigmas.begin());
                // Values are stored temperature by temperature, with all background cross sections
                // of one temperature together. With 3 cross sections in A and 4 in B, point (1, 2)
                // of A is value 5 and point (2, 1) of B is value 9.
                const size_t at = i * nsA + k, bt = ib * nsB + kb;
                // Guards against a table with fewer values than its two lists call for; such
                // points are left out.
                if (at >= a.values.size() || bt >= b.values.size())
                    continue;
                // The group is the same for every point. It is passed because a group of 0 or more
                // is what marks the result as filled.
                if (largest.Offer(a.values[at], b.values[bt], f.group)) {
                    largest.ritTemperature = a.temps[i];
                    largest.ritSigma = a.sigmas[k];
                }
            }
        }
        // Returning before Record keeps a table without common points from being counted as
        // identical.
        if (largest.group < 0)
            return; // no point in common: the lists' finding says so, nothing was compared
        f.kind = "resonance-table";
        f.text = "resonance group " + std::to_string(f.group);
        Record(std::move(f), largest);
    }

    const WholeLibrary& m_a;
    const WholeLibrary& m_b;
    const DiffOptions& m_options;
    DiffReport& m_report;
    // Filled by Match and read by CompareTables: identifier in A to identifier in B, for matched
    // nuclides.
    std::map<int, int> m_ninBofA;
    // Numeric differences wait here until Run has sorted them and moved them behind the structural
    // findings.
    std::vector<DiffFinding> m_differences;
    // Filled anew for every common temperature; kept so that their arrays are allocated once.
    GraphRecord m_graphA, m_graphB;
    std::vector<float> m_sumsA, m_sumsB, m_valuesA, m_valuesB;
    ScatterMatrix m_matrixA, m_matrixB;
};

} // namespace

double RelativeDifference(float a, float b) {
    // Must come first: it catches two equal infinities, two NaNs, and 0 against -0 before the
    // later tests could call them infinitely different.
    if (a == b || (std::isnan(a) && std::isnan(b)))
        return 0;
    // At least one value is not finite and they are not alike. The result is positive infinity
    // whatever the signs.
    if (!std::isfinite(a) || !std::isfinite(b))
        return kInf;
    // Avoids the division by zero below. b is not 0 here, so its sign gives the direction.
    if (a == 0)
        return b > 0 ? kInf : -kInf;
    // Dividing by the size of a keeps the sign meaning "b is larger": -2 against -1 gives +50, and
    // 31.7374 against 35.7046 gives about +12.5. Working in double keeps the subtraction and the
    // quotient from overflowing the float range.
    return (static_cast<double>(b) - static_cast<double>(a)) / std::fabs(static_cast<double>(a)) *
           100.0;
}

DiffReport CompareLibraries(const WholeLibrary& a, const WholeLibrary& b,
                            const DiffOptions& options) {
    DiffReport report;
    report.pathA = a.path;
    report.pathB = b.path;
    report.thresholdPercent = options.thresholdPercent;
    report.bytesA = a.Bytes();
    report.bytesB = b.Bytes();
    // The Comparer keeps references to the arguments and to the local report, so it lives for this
    // statement only, and the report is complete when Run returns.
    Comparer(a, b, options, report).Run();
    return report;
}

} // namespace qelvar
