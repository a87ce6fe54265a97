// The library check on small damaged libraries, one kind of damage each, and on clean ones.

#include "support/CliProcess.h"
#include "support/JsonValue.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include "core/wims/LibraryCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// Damages a small library in one way at a time, writes it with its material list to a temporary
// folder, and checks that CheckLibrary reports the damage with its kind, text, file and line.
// These rows are the undamaged list, which the cases copy before changing it. The later tests
// cover the list's own problems, the cap on listed findings, and the command's exit status, plain
// output and JSON.
const std::vector<wimsd::MaterialRow> kRows = {{kHydrogen, "H", "M", "Hydrogen"},
                                               {kZirconium, "Zr", "M", "Zirconium"},
                                               {kU235, "U235", "A", "U-235"},
                                               {kU238, "U238", "A", "U-238"},
                                               {kPu239, "Pu239", "A", "Pu-239"}};

// Returns a line counted from 1, as the findings count them, by reading that many lines and
// keeping the last. A line of 0 reads nothing and gives an empty string.
std::string LineOf(const std::string& path, long line) {
    std::istringstream in(ReadFileText(path));
    std::string text;
    for (long i = 0; i < line && std::getline(in, text);)
        ++i;
    return text;
}

// One row of the damage table. The three hooks run in a fixed order: library changes the data
// before it is written, list changes the material rows, and text edits the finished library text.
// The last three fields say which finding must come out.
struct Damage {
    const char* name;
    std::function<void(wimsd::Library&)> library;
    std::function<void(std::vector<wimsd::MaterialRow>&)> list;
    std::function<void(std::string&)> text; // the library's text, after it is written
    const char* kind;
    const char* message; // part of the finding's text
    const char* onLine;  // part of the file's line that the finding names ("" to skip)
};

// Fillers for the hooks a case does not need. The loop calls all three hooks without testing them,
// and calling an empty std::function would throw.
void NoLibraryChange(wimsd::Library&) {}
void NoListChange(std::vector<wimsd::MaterialRow>&) {}
void NoTextChange(std::string&) {}

} // namespace

TEST(LibraryCheck, CleanLibrariesHaveNoFindings) {
    TempDir dir;
    const std::string lib = WriteRitLibrary(dir, MakeRitLibrary());
    const CheckReport fixture = CheckLibrary(lib);
    // The streamed text is evaluated only when the expectation fails, so findings[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(fixture.Clean()) << fixture.findings[0].text;
    const CheckReport demo = CheckLibrary(std::string(QELVAR_DEMO_DIR) + "/demo.lib");
    EXPECT_TRUE(demo.Clean()) << demo.findings[0].text;
}

TEST(LibraryCheck, EachKindOfDamageIsFoundWithItsFileAndLine) {
    const float nan = std::nanf("");
    // Indexes in the hooks count from 0 and the messages from 1: absorption[3] is group 4 of 7.
    // Thermal data restart at 0 in each block, after five other groups, so blocks[1].transport[0]
    // is group 6 in thermal block 2. The message writes "nan" where the library's own line has
    // "NAN", hence the separate onLine text.
    const Damage cases[] = {
        {"NaN absorption", [&](wimsd::Library& l) { l.nuclides[1].absorption[3] = nan; },
         NoListChange, NoTextChange, "non-finite",
         "nuclide 4091: absorption of group 4 of 7 is nan", "NAN"},
        {"infinite thermal transport",
         [](wimsd::Library& l) { l.nuclides[2].blocks[1].transport[0] = INFINITY; }, NoListChange,
         NoTextChange, "non-finite",
         "nuclide 2235: transport of group 6 of 7 (thermal block 2) is inf", "INF"},
        {"NaN in a scattering row",
         [&](wimsd::Library& l) { l.nuclides[0].scatter[1].values[0] = nan; }, NoListChange,
         NoTextChange, "non-finite", "nuclide 1001: scattering matrix of group 2 of 7 is nan",
         "NAN"},
        {"negative fission", [](wimsd::Library& l) { l.nuclides[3].fission[0] = -2.5f; },
         NoListChange, NoTextChange, "negative", "nuclide 2238: fission of group 1 of 7 is -2.5",
         "-2.50000000E+00"},
        {"a negative scattering sum",
         [](wimsd::Library& l) {
             // Row 1 of a thermal block is group 7, as the thermal groups are 6 and 7. Changing
             // the sign of the whole row makes its sum negative, and the message is matched only
             // up to the minus sign, so the amount stays open.
             for (float& value : l.nuclides[4].blocks[0].scatter[1].values)
                 value = -value;
         },
         NoListChange, NoTextChange, "negative",
         "nuclide 2239: scattering sum of group 7 of 7 (thermal block 1) is -", ""},
        {"boundaries not falling", [](wimsd::Library& l) { l.bounds[3] = l.bounds[2]; },
         NoListChange, NoTextChange, "boundaries", "group boundary 4", ""},
        {"a boundary of zero", [](wimsd::Library& l) { l.bounds.back() = 0; }, NoListChange,
         NoTextChange, "boundaries", "group boundary 8 (0 eV) is not positive", ""},
        {"NaN boundary", [&](wimsd::Library& l) { l.bounds[5] = nan; }, NoListChange, NoTextChange,
         "non-finite", "group boundary 6 (nan eV) is not finite", "NAN"},
        {"temperatures out of order",
         [](wimsd::Library& l) { std::swap(l.nuclides[1].temps[0], l.nuclides[1].temps[2]); },
         NoListChange, NoTextChange, "temperatures",
         "nuclide 4091: temperature 2 (600 K) does not follow 900 K", "9.00000000E+02"},
        {"two temperatures of one whole kelvin",
         [](wimsd::Library& l) { l.nuclides[0].temps[1] = 293.9f; }, NoListChange, NoTextChange,
         "temperatures", "temperature 2 (293 K) does not follow 293 K", ""},
        {"two records of one NIN", [](wimsd::Library& l) { l.nuclides[1].nin = kHydrogen; },
         NoListChange, NoTextChange, "duplicate", "nuclide record 2 has NIN 1001", ""},
        {"a record the identifier list does not give", NoLibraryChange, NoListChange,
         [](std::string& t) { t.replace(t.find(" 4091"), 5, " 4092"); }, "identifiers",
         "nuclide 4091 is not in the identifier list of the library's header", "4091"},
        {"a listed identifier without a record", NoLibraryChange, NoListChange,
         [](std::string& t) { t.replace(t.find(" 4091"), 5, " 4092"); }, "identifiers",
         "the header's identifier list gives 4092, which no nuclide record has", "4092"},
        {"a list row without a record", NoLibraryChange,
         [](std::vector<wimsd::MaterialRow>& r) {
             // The new row has no counterpart among the nuclide records, so the finding must point
             // into the material list, at the line that holds "Oxygen".
             r.push_back({6016, "O16", "M", "Oxygen"});
         },
         NoTextChange, "not-in-library", "Oxygen (NIN 6016) has no nuclide record", "Oxygen"},
        {"a record without a list row", NoLibraryChange,
         [](std::vector<wimsd::MaterialRow>& r) { r.erase(r.begin() + 1); }, NoTextChange,
         "not-in-list", "nuclide 4091 has no row in the material list", "4091"},
        {"a NIN twice in the list", NoLibraryChange,
         [](std::vector<wimsd::MaterialRow>& r) { r[4].nin = kU238; }, NoTextChange, "duplicate",
         "NIN 2238 is in the list a second time", "Pu-239"},
        {"a name twice in the list", NoLibraryChange,
         [](std::vector<wimsd::MaterialRow>& r) { r[1].name = "Hydrogen"; }, NoTextChange,
         "duplicate", "the name Hydrogen is in the list a second time", "4091"},
        {"unordered resonance temperatures",
         [](wimsd::Library& l) {
             // The first index is the resonance block and the second the table within it, both
             // from 0, so [1][1] is reported as block 2. Table values run through all background
             // cross sections of one temperature before the next: with five of them, values[7] in
             // a later case is 1 * 5 + 2, temperature 2 and cross section 3.
             std::swap(l.ritBlocks[1][1].temps[0], l.ritBlocks[1][1].temps[1]);
         },
         NoListChange, NoTextChange, "resonance-lists",
         "resonance block 2, absorption table of nuclide 4091: the temperatures", ""},
        {"a NaN background cross section",
         [&](wimsd::Library& l) { l.ritBlocks[0][3].sigmas[2] = nan; }, NoListChange, NoTextChange,
         "resonance-lists", "the background cross sections are not finite", ""},
        {"a NaN resonance integral", [&](wimsd::Library& l) { l.ritBlocks[2][4].values[7] = nan; },
         NoListChange, NoTextChange, "resonance-values",
         "resonance block 3, nu-fission table of nuclide 2238: the value at temperature 2, "
         "background cross section 3 is nan",
         ""},
        {"a word where a number belongs",
         [](wimsd::Library& l) { l.nuclides[2].scatter[0].countText = "oops"; }, NoListChange,
         NoTextChange, "unreadable", "expected the two numbers that start a scattering row",
         "oops"},
        {"the tables cut short", NoLibraryChange, NoListChange,
         [](std::string& t) { t.resize(t.rfind("999999999")); }, "unreadable",
         "the file ends inside resonance block 3 of 3", ""},
    };
    // Each case starts from a new folder, library and list, so no damage carries over into the
    // next. A failed ASSERT leaves the whole test, and the cases after it do not run.
    for (const Damage& c : cases) {
        // All cases fail at the same source lines, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        TempDir dir;
        wimsd::Library library = MakeRitLibrary();
        c.library(library);
        std::vector<wimsd::MaterialRow> rows = kRows;
        c.list(rows);
        std::string text = wimsd::LibraryText(library);
        // Text edits come last because they make the parts of the file disagree. Replacing the
        // first " 4091" changes the header's identifier list while the record keeps 4091, so one
        // edit gives two findings, and two cases look for one each. The last case cuts the text
        // before its final 999999999, which leaves resonance block 3 unfinished.
        c.text(text);
        const std::string lib = dir.File("damaged.lib");
        ASSERT_TRUE(wimsd::WriteFile(lib, text));
        // CheckLibrary is given only the library's path and looks for the list beside it under the
        // same base name, so the two file names must match apart from the extension.
        ASSERT_TRUE(wimsd::WriteFile(dir.File("damaged.lst"), wimsd::MaterialListText(rows)));

        const CheckReport report = CheckLibrary(lib);
        const CheckFinding* found = nullptr;
        // One damage may cause several findings, so the wanted one is searched for by kind and
        // text and need not be first. The pointer leads into report, which must stay unchanged
        // while it is used.
        for (const CheckFinding& finding : report.findings)
            if (finding.kind == c.kind && finding.text.find(c.message) != std::string::npos)
                found = &finding;
        ASSERT_NE(found, nullptr) << (report.Clean() ? "clean"
                                                     : report.findings[0].kind + ": " +
                                                           report.findings[0].text);
        EXPECT_GT(found->line, 0);
        if (*c.onLine) {
            // The line is read from the file the finding names, which is the library in some cases
            // and the material list in others.
            EXPECT_NE(LineOf(found->file, found->line).find(c.onLine), std::string::npos)
                << found->file << ", line " << found->line << ": "
                << LineOf(found->file, found->line);
        }
    }
}

TEST(LibraryCheck, MaterialListProblemsOfTheirOwn) {
    TempDir dir;
    const std::string lib = WriteRitLibrary(dir, MakeRitLibrary());
    // A count that is not the number of rows: lookups limited to the count miss the rest.
    std::string list = wimsd::MaterialListText(kRows);
    // Overwrites the first character of the list, its row count, turning 5 into 3. This works
    // because the count has a single digit.
    list.replace(0, 1, "3");
    ASSERT_TRUE(wimsd::WriteFile(dir.File("ritlib.lst"), list));
    CheckReport report = CheckLibrary(lib);
    // Exactly one finding also means that the two rows beyond the count were still read. Otherwise
    // the last two nuclides would be reported as having no row.
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].kind, "material-list");
    EXPECT_EQ(report.findings[0].line, 1);
    EXPECT_NE(report.findings[0].text.find("gives 3 rows but holds 5"), std::string::npos);

    std::filesystem::remove(dir.File("ritlib.lst"));
    report = CheckLibrary(lib);
    // A list that cannot be opened gives one finding that names the list, and not a further one
    // for each nuclide without a row.
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].file, dir.File("ritlib.lst"));
    EXPECT_NE(report.findings[0].text.find("cannot open the material list"), std::string::npos);
}

TEST(LibraryCheck, FindingsBeyondAHundredOfAKindAreCounted) {
    TempDir dir;
    wimsd::Library library = MakeRitLibrary();
    size_t bad = 0;
    // Turns every value of a vector into NaN and adds its length to bad, so the expected number
    // follows the fixture's size instead of being written down.
    auto spoil = [&](std::vector<float>& values) {
        for (float& value : values)
            value = std::nanf("");
        bad += values.size();
    };
    for (wimsd::Nuclide& nuclide : library.nuclides) {
        spoil(nuclide.transport);
        spoil(nuclide.absorption);
        for (wimsd::ThermalBlock& block : nuclide.blocks) {
            spoil(block.transport);
            spoil(block.absorption);
        }
    }
    // Without more bad values than the cap nothing would be left to count, and the unsigned
    // subtraction below would wrap around.
    ASSERT_GT(bad, CheckReport::kListedPerKind);
    const CheckReport report = CheckLibrary(WriteRitLibrary(dir, library));
    // The total equals the cap of a single kind, so the NaN values must not cause findings of
    // another kind as well. With 110 bad values and a cap of 100, for example, 100 are listed and
    // 10 only counted.
    EXPECT_EQ(report.findings.size(), CheckReport::kListedPerKind);
    EXPECT_EQ(report.unlisted.at("non-finite"),
              static_cast<long long>(bad - CheckReport::kListedPerKind));
}

TEST(LibraryCheck, CommandExitsByWhatItFoundAndSpeaksJson) {
    TempDir dir;
    wimsd::Library library = MakeRitLibrary();
    library.nuclides[1].absorption[3] = std::nanf("");
    const std::string lib = WriteRitLibrary(dir, library);

    const CliRun damaged = RunCli(dir, {"check", lib});
    // Status 1 means that there are findings, 0 that there are none, and 2 that the arguments were
    // wrong.
    EXPECT_EQ(damaged.status, 1) << damaged.err;
    EXPECT_NE(damaged.out.find(lib + ", line "), std::string::npos);
    EXPECT_NE(damaged.out.find(": non-finite: nuclide 4091: absorption of group 4 of 7 is nan\n"),
              std::string::npos)
        << damaged.out;
    EXPECT_NE(damaged.out.find(lib + ": 1 finding\n"), std::string::npos) << damaged.out;

    const CliRun json = RunCli(dir, {"check", "--json", lib});
    EXPECT_EQ(json.status, 1);
    const JsonValue parsed = ParseJson(json.out);
    EXPECT_EQ(parsed["schema"].text, "qelvar-check/1");
    EXPECT_FALSE(parsed["clean"].b);
    ASSERT_EQ(parsed["findings"].size(), 1u);
    EXPECT_EQ(parsed["findings"][0]["kind"].text, "non-finite");
    EXPECT_EQ(parsed["findings"][0]["file"].text, lib);
    EXPECT_GT(parsed["findings"][0]["line"].number, 1);

    const std::string demo = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    const CliRun clean = RunCli(dir, {"check", demo});
    EXPECT_EQ(clean.status, 0);
    // The whole output is compared, so a library without findings must print this one line and
    // nothing else.
    EXPECT_EQ(clean.out, demo + ": no findings\n");
    // Here --json follows the path, while the call above puts it first; both orders have to work.
    EXPECT_TRUE(ParseJson(RunCli(dir, {"check", demo, "--json"}).out)["clean"].b);

    // A library that is not there counts as a finding, with status 1 and valid JSON, and not as a
    // usage error. Its line is null because there is no line to name.
    const CliRun missing = RunCli(dir, {"check", "--json", dir.File("none.lib")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(ParseJson(missing.out)["findings"][0]["line"].kind, JsonValue::kNull);

    // The three wrong calls are no path, two paths and an unknown option. The usage text is
    // expected on the error stream.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check"}, {"check", lib, lib}, {"check", "--fast", lib}}) {
        const CliRun usage = RunCli(dir, args);
        EXPECT_EQ(usage.status, 2) << args.back();
        EXPECT_NE(usage.err.find("usage: qelvar-cli"), std::string::npos);
    }
}
