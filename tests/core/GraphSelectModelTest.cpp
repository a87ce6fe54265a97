// The selection dialog's rules without a window: lists, cascades, what is shown when, and the
// working slot put back on Cancel, on copies of the demo library.

#include "core/graphs/GraphSelectModel.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "support/EditFixture.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::DemoGraph;

// Plays the part of the view for one dialog model wired to the fixture's graphs, libraries and
// messages. Open() stores a graph, copies its data into the model's inputs and runs
// OnInitDialog(); the Choose helpers then turn a list text into an index and pass it to the
// matching handler, as a click would. Handlers write to the working graph slot as well as to the
// model, so the tests check both, along with the collected messages. Each TEST_F gets a fresh
// fixture object, so no edit carries over between tests.
class GraphSelectModelTest : public ::testing::Test, public test::EditFixture {
protected:
    // The inputs the view sets before running the dialog on graph slot `slot`.
    void Prepare(int slot, int nSlot) {
        // The slot must already hold a graph, because most of the inputs below are read from it.
        const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
        m_model.m_nSlot = nSlot;
        m_model.m_nLibraries = m_libs.Count();
        m_model.m_strLibrary = graph.szLibName;
        // The NIN is looked up for the graph, not copied from a field, and comes back as a number.
        // It is turned into text such as "92235" because the model matches it against list items.
        m_model.m_strNin = CFormat("%d", FindNin(graph, m_messages));
        m_model.m_strNuclide = graph.szName;
        // Written as a whole number so that it equals a Temp item: "600" is in the list, "600.0"
        // would not be.
        m_model.m_strTemp = CFormat("%d", graph.nTemp);
        m_model.m_strType = ReactionTypeName(graph.nReaction);
        m_model.m_bRitTable = graph.bRit;
    }
    void Open(const GraphChoice& choice) {
        // A failed ASSERT returns from this helper only. The test that called Open() carries on,
        // so the later failures it prints may just follow from this one.
        ASSERT_TRUE(AddGraph(choice));
        Prepare(0, 0);
        // Must come after Prepare(), since opening fills the lists and edits from the inputs set
        // there.
        m_model.OnInitDialog();
    }
    // Looks the text up in the list as it stands before the handler runs. A text that is not there
    // gives a negative index, and the ASSERT keeps that from reaching the handler.
    static void Choose(ComboList& list, const std::string& text, const auto& handler) {
        const int index = list.IndexOf(text);
        ASSERT_GE(index, 0) << text;
        handler(index);
    }
    void ChooseType(const std::string& type) {
        Choose(m_model.m_type, type, [&](int i) { m_model.OnTypeChanged(i); });
    }
    void ChooseNuclide(const std::string& name) {
        Choose(m_model.m_nuclide, name, [&](int i) { m_model.OnNuclideChanged(i); });
    }
    void ChooseLibrary(const std::string& name) {
        Choose(m_model.m_library, name, [&](int i) { m_model.OnLibraryChanged(i); });
    }

    // Base classes are constructed before members, so the graphs, libraries and messages of
    // EditFixture exist when this initializer uses them.
    GraphSelectModel m_model{m_graphs, m_libs, m_messages};
};

TEST_F(GraphSelectModelTest, OpeningFillsTheListsFromTheGraph) {
    Open(DemoGraph(0, "U-235", kTotal, 600));
    EXPECT_EQ(m_model.m_library.items, std::vector<std::string>{"DEMO"});
    // The order is by name, not by reaction code: Total has code 0 but comes next to last. Case
    // has to be ignored for Nubar to precede NuFission, because a plain byte comparison puts "F"
    // before "b".
    EXPECT_EQ(m_model.m_type.items,
              (std::vector<std::string>{"Abs_Fis", "Absorption", "Eta", "Fission", "Nubar",
                                        "NuFission", "Scattering", "Total", "Transport"}));
    // Sorted as text, ignoring case.
    EXPECT_EQ(m_model.m_nuclide.items.front(), "B-10");
    // NINs are ordered as text too. By value 9999 would come before 92235, but as text "92235" is
    // smaller, which leaves "9999" at the end.
    EXPECT_EQ(m_model.m_nin.items.front(), "1001");
    EXPECT_EQ(m_model.m_nin.items.back(), "9999");
    // Temperatures are not sorted as text, or "1200" would come first.
    EXPECT_EQ(m_model.m_temp.items, (std::vector<std::string>{"293", "600", "900", "1200"}));
    const SelectionEdits shown = m_model.ShownEdits();
    EXPECT_EQ(shown.library, "DEMO");
    EXPECT_EQ(shown.nuclide, "U-235");
    EXPECT_EQ(shown.nin, "92235");
    EXPECT_EQ(shown.type, "Total");
    EXPECT_EQ(shown.temp, "600");
    EXPECT_TRUE(m_model.m_bTypeShown);
    // NF 3 and Total: the check box and the absorption group.
    EXPECT_TRUE(m_model.m_bRitCheckShown);
    EXPECT_TRUE(m_model.m_bAbsGroupShown);
    EXPECT_FALSE(m_model.m_bFisGroupShown);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.Texts().front();
}

TEST_F(GraphSelectModelTest, ClassDNuclideHidesTheTypeAndForcesTransport) {
    Open(DemoGraph(0, "U-235", kAbsorption));
    // One nuclide choice has to change the type in three places: the model's text, the type list's
    // edit and the reaction code in the graph slot.
    ChooseNuclide("Background-scatterer");
    EXPECT_FALSE(m_model.m_bTypeShown);
    EXPECT_EQ(m_model.m_strType, "Transport");
    EXPECT_EQ(m_model.m_type.strEdit, "Transport");
    EXPECT_EQ(m_graphs.m_graphs[0].nReaction, kTransport);
    EXPECT_EQ(m_graphs.m_graphs[0].szClass, "D");
    EXPECT_EQ(m_model.m_strNin, "9999");

    // Leaving class D shows the type list again but does not bring back Absorption, the type
    // chosen before the class D nuclide replaced it.
    ChooseNuclide("O-16");
    EXPECT_TRUE(m_model.m_bTypeShown);
    EXPECT_EQ(m_model.m_strType, "Transport"); // the type stays
    EXPECT_EQ(m_graphs.m_graphs[0].szClass, "M");

    // By NIN the same.
    Choose(m_model.m_nin, "9999", [&](int i) { m_model.OnNinChanged(i); });
    EXPECT_FALSE(m_model.m_bTypeShown);
    EXPECT_EQ(m_model.m_strNuclide, "Background-scatterer");
    EXPECT_TRUE(m_messages.m_entries.empty());
}

// Switching library keeps the nuclide if the other library has it. Otherwise the model reports the
// missing name and picks the row whose name shares the longest beginning, trying three characters,
// then two, then one, and finally the first row.
TEST_F(GraphSelectModelTest, LibraryChangeFallsBackOnTheNamePrefix) {
    struct Case {
        const char* name;
        // In each row the first field is the NIN, the third the class and the fourth the nuclide
        // name that is compared and shown.
        std::vector<wimsd::MaterialRow> rows;
        const char* chosen; // nuclide picked in the other library
        const char* nin;
        bool bMessage;
        bool bTypeShown;
    };
    // In THREE the wanted name is U-235. "Uo" shares one character and "U-9" two, yet both lose to
    // "U-2x" further down, which shares "U-2". "U-2y" shares as many, but the earlier row wins.
    // TWO and ONE drop the better matches one step at a time.
    const std::vector<Case> cases = {
        {"SAME",
         {{1001, "H1", "M", "H"}, {92235, "U235", "F", "U-235"}},
         "U-235",
         "92235",
         false,
         true},
        {"THREE",
         {{26000, "Fe", "S", "Uo"},
          {92238, "U8", "F", "U-9"},
          {92235, "U5", "F", "U-2x"},
          {40000, "Zr", "S", "U-2y"}},
         "U-2x",
         "92235",
         true,
         true},
        {"TWO",
         {{26000, "Fe", "S", "Uo"}, {92238, "U8", "F", "U-9"}, {1001, "H", "M", "H"}},
         "U-9",
         "92238",
         true,
         true},
        {"ONE", {{1001, "H", "M", "H"}, {26000, "Fe", "S", "Uo"}}, "Uo", "26000", true, true},
        // Nothing shares a letter: the first row of the file.
        {"NONE", {{8016, "O", "M", "Oxygen"}, {1001, "H", "M", "H"}}, "Oxygen", "8016", true, true},
        // The row's class applies as for a nuclide choice.
        {"CLASSD", {{9999, "Bkg", "D", "U-235"}}, "U-235", "9999", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, so the libraries are exactly DEMO and the one under
        // test, which is what the count of 2 below relies on.
        EditFixture fixture;
        const std::string other = test::CopyDemoLibrary(fixture.m_dir, c.name, &c.rows);
        fixture.m_libs.AcceptStartupSelection({other}, fixture.m_messages);
        ASSERT_TRUE(fixture.AddGraph(DemoGraph(0, "U-235", kAbsorption)));
        // Clears whatever the setup reported, so that the checks on messages see only those of the
        // dialog.
        fixture.m_messages.m_entries.clear();
        GraphSelectModel model(fixture.m_graphs, fixture.m_libs, fixture.m_messages);
        // The inputs are set by hand here because Prepare() fills the fixture's own m_model, not
        // this local one.
        model.m_nLibraries = 2;
        model.m_strLibrary = "DEMO";
        model.m_strNuclide = "U-235";
        model.m_strNin = "92235";
        model.m_strType = "Absorption";
        model.m_strTemp = "293";
        model.OnInitDialog();
        // The case names are in upper case because the list shows library names that way, just as
        // "second" is listed as "SECOND" in the add-library test.
        model.OnLibraryChanged(model.m_library.IndexOf(c.name));

        EXPECT_EQ(model.m_strLibrary, c.name);
        EXPECT_EQ(model.m_strNuclide, c.chosen);
        EXPECT_EQ(model.m_strNin, c.nin);
        EXPECT_EQ(model.m_nuclide.strEdit, c.chosen);
        EXPECT_EQ(model.m_nin.strEdit, c.nin);
        EXPECT_EQ(model.m_bTypeShown, c.bTypeShown);
        if (c.bMessage) {
            ASSERT_FALSE(fixture.m_messages.m_entries.empty());
            EXPECT_EQ(fixture.m_messages.m_entries.front().text,
                      "U-235is not found in the list file ");
            EXPECT_EQ(fixture.m_messages.m_entries.front().caption, kAppTitle);
        } else {
            EXPECT_TRUE(fixture.m_messages.m_entries.empty()) << fixture.m_messages.Texts()[0];
        }
    }
}

TEST_F(GraphSelectModelTest, ResonanceGroupsFollowTheFissionFlagAndType) {
    struct Case {
        const char* nuclide; // U-238 has NF 2, U-235 NF 3
        const char* type;
        bool bCheck, bAbs, bFis;
    };
    // The absorption group needs NF 2 or 3 and a type that uses absorption: Absorption, Total,
    // Abs_Fis or Eta. The fission group needs NF 3 and Fission, NuFission, Abs_Fis or Eta. The
    // check box shows whenever either group does, so U-235 with Eta shows all three and U-238 with
    // Fission none.
    const Case cases[] = {
        {"U-238", "Absorption", true, true, false},   {"U-238", "Total", true, true, false},
        {"U-238", "Abs_Fis", true, true, false},      {"U-238", "Eta", true, true, false},
        {"U-238", "Fission", false, false, false},    {"U-238", "NuFission", false, false, false},
        {"U-235", "Eta", true, true, true},           {"U-235", "Abs_Fis", true, true, true},
        {"U-235", "Fission", true, false, true},      {"U-235", "NuFission", true, false, true},
        {"U-235", "Scattering", false, false, false}, {"O-16", "Total", false, false, false},
    };
    // One open dialog runs through all the cases, so each also checks that the groups left showing
    // by the case before are updated.
    Open(DemoGraph(0, "Fe-natural", kTotal));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nuclide) + " " + c.type);
        ChooseNuclide(c.nuclide);
        ChooseType(c.type);
        EXPECT_EQ(m_model.m_bRitCheckShown, c.bCheck);
        EXPECT_EQ(m_model.m_bAbsGroupShown, c.bAbs);
        EXPECT_EQ(m_model.m_bFisGroupShown, c.bFis);
    }
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(GraphSelectModelTest, OpeningShowsTheCheckBoxForAnyTypeOfATableNuclide) {
    Open(DemoGraph(0, "U-238", kScattering));
    EXPECT_EQ(m_model.m_nRitKind, 0);
    // At opening it is enough that the nuclide has tables, although kind 0 means Scattering uses
    // none of them. The type choice below applies the stricter rule and hides the box.
    EXPECT_TRUE(m_model.m_bRitCheckShown);
    EXPECT_FALSE(m_model.m_bAbsGroupShown);
    ChooseType("Transport"); // any later choice follows availability and kind
    EXPECT_FALSE(m_model.m_bRitCheckShown);
}

TEST_F(GraphSelectModelTest, EditsShowTheStoredPointUntilTheBoxIsTicked) {
    GraphChoice choice = DemoGraph(0, "U-238", kAbsorption, -1, true);
    // The cross section comes first and the temperature second, so this is 50 b at 900 K.
    choice.absPoint = RitPoint{50.0f, 900.0f};
    Open(choice);
    EXPECT_EQ(m_model.m_strAbsTempEdit, "900");
    EXPECT_EQ(m_model.m_strAbsSigmaEdit, "50");
    // The lists show the tables' first values.
    ASSERT_FALSE(m_model.m_absTemps.items.empty());
    // List selection and edit text differ on purpose at this stage: the list stands on its first
    // item while the edit shows the stored 900.
    EXPECT_EQ(m_model.m_absTemps.nSelected, 0);
    EXPECT_EQ(m_model.m_absSigmas.nSelected, 0);
    EXPECT_TRUE(m_model.m_bRitChecked);

    // The box starts ticked, so it is cleared first to make the second call a real tick. That tick
    // replaces the stored point with the first table entries.
    m_model.OnRitTableClicked(false);
    m_model.OnRitTableClicked(true);
    EXPECT_EQ(m_model.m_strAbsTempEdit, m_model.m_absTemps.items.front());
    EXPECT_EQ(m_model.m_strAbsSigmaEdit, CFormat("%g", static_cast<double>(m_model.m_fAbsSigma)));
    EXPECT_EQ(m_model.m_fAbsTemp, std::stof(m_model.m_absTemps.items.front()));
}

TEST_F(GraphSelectModelTest, ATableWhosePointWasNeverStoredShowsItsFirstEntries) {
    // An Absorption graph read at 50 b, 900 K, edited to types that also use the fission
    // table, which has no point of this graph yet: 0 b at 0 K would lie below both tables.
    GraphChoice choice = DemoGraph(0, "U-235", kAbsorption, -1, true);
    choice.absPoint = RitPoint{50.0f, 900.0f};
    Open(choice);
    // Fission uses the fission table alone and Eta uses both, so the missing point is met once
    // without and once with the absorption group.
    for (const char* type : {"Fission", "Eta"}) {
        ChooseType(type);
        ASSERT_TRUE(m_model.m_bFisGroupShown) << type;
        ASSERT_FALSE(m_model.m_fisTemps.items.empty()) << type;
        EXPECT_EQ(m_model.m_strFisTempEdit, m_model.m_fisTemps.items.front()) << type;
        EXPECT_EQ(m_model.m_fFisSigma, std::stof(m_model.m_fisSigmas.items.front())) << type;
        // Zero is what an unset point would hold, so this fails if the first entry was not taken
        // over.
        EXPECT_GT(m_model.m_fFisSigma, 0.0f) << type;
    }
    // The absorption point stored for the graph is still the one shown.
    EXPECT_EQ(m_model.m_strAbsTempEdit, "900");
    EXPECT_EQ(m_model.m_strAbsSigmaEdit, "50");
}

TEST_F(GraphSelectModelTest, TableTemperatureChoiceSelectsTheSameThermalTemperature) {
    Open(DemoGraph(0, "U-238", kAbsorption, -1, true));
    const std::vector<std::string>& temps = m_model.m_absTemps.items;
    ASSERT_GE(temps.size(), 2u);
    const int at600 = m_model.m_absTemps.IndexOf("600");
    ASSERT_GE(at600, 0);
    // Picking a table temperature moves the thermal temperature along with it, both the model's
    // text and the edit of the Temp list.
    m_model.OnAbsTempChosen(at600);
    EXPECT_EQ(m_model.m_strTemp, "600");
    EXPECT_EQ(m_model.m_temp.strEdit, "600");
    EXPECT_EQ(m_model.m_strAbsTempEdit, "600");
    EXPECT_EQ(m_model.m_fAbsTemp, 600.0f);

    // A table temperature that no thermal temperature begins with leaves the Temp list.
    m_model.m_absTemps.items.push_back("450");
    // The added item is last, hence size minus one. The table edit takes 450 while Temp stays at
    // 600.
    m_model.OnAbsTempChosen(static_cast<int>(m_model.m_absTemps.items.size()) - 1);
    EXPECT_EQ(m_model.m_temp.strEdit, "600");
    EXPECT_EQ(m_model.m_strAbsTempEdit, "450");
}

TEST_F(GraphSelectModelTest, CancelPutsTheWorkingSlotBack) {
    Open(DemoGraph(0, "U-235", kTotal, -1, true));
    // Taken as a copy, because the choices below may alter the record in the slot.
    const RitRecord ritBefore = m_graphs.m_ritRecords[0];
    ChooseType("Fission");
    ChooseNuclide("Background-scatterer");
    m_model.OnRitTableClicked(true);
    // Shows that the choices really reached the slot. Without this, the checks after Cancel would
    // also pass if nothing had been edited.
    EXPECT_EQ(m_graphs.m_graphs[0].nReaction, kTransport);
    m_model.OnCancel();
    const GraphRecord& graph = m_graphs.m_graphs[0];
    EXPECT_EQ(graph.nReaction, kTotal);
    EXPECT_EQ(graph.szClass, "F");
    EXPECT_TRUE(graph.bRit);
    const RitRecord& rit = m_graphs.m_ritRecords[0];
    EXPECT_EQ(rit.nFissionFlag, ritBefore.nFissionFlag);
    EXPECT_EQ(rit.nRitId, ritBefore.nRitId);
    EXPECT_EQ(rit.nAbsTemps, ritBefore.nAbsTemps);
    EXPECT_EQ(rit.fAbsSigma, ritBefore.fAbsSigma);
    EXPECT_EQ(rit.fFisTemps, ritBefore.fFisTemps);
}

TEST_F(GraphSelectModelTest, OkRefusesTextsThatAreNotInTheirLists) {
    Open(DemoGraph(0, "U-235", kTotal));
    struct Case {
        const char* what;
        void (*edit)(SelectionEdits&);
        const char* message;
    };
    // Each edit spoils one field of an otherwise valid selection, so exactly one message is due.
    // "U-23" shows that a mere beginning of a list item is refused, and "pair" uses a NIN that is
    // in its list but belongs to another nuclide.
    const Case cases[] = {
        {"nuclide", [](SelectionEdits& e) { e.nuclide = "U-23"; },
         "\"U-23\" is not in the Nuclide list"},
        {"library", [](SelectionEdits& e) { e.library = "IAEA"; },
         "\"IAEA\" is not in the Library list"},
        {"type", [](SelectionEdits& e) { e.type = "Capture"; },
         "\"Capture\" is not in the Type of Nuclear Data list"},
        {"temp", [](SelectionEdits& e) { e.temp = "450"; }, "\"450\" is not in the Temp list"},
        {"pair", [](SelectionEdits& e) { e.nin = "92238"; }, "NIN 92238 is not the NIN of U-235"},
        {"number", [](SelectionEdits& e) { e.absSigma = "1e"; }, "Please enter a number."},
        {"blank number", [](SelectionEdits& e) { e.fisTemp = " "; }, "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.m_entries.clear();
        // Taken afresh for every case, so a spoiled field does not leak into the next one.
        SelectionEdits edits = m_model.ShownEdits();
        c.edit(edits);
        EXPECT_FALSE(m_model.OnOk(edits));
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{c.message});
        // A refused OK leaves the model's selection as it was, and the dialog can go on being
        // used.
        EXPECT_EQ(m_model.m_strNuclide, "U-235");
    }
    m_messages.m_entries.clear();
    SelectionEdits edits = m_model.ShownEdits();
    // Surrounding blanks, a plus sign and an exponent are all accepted: this reads as 2500.
    edits.absSigma = " +2.5e3 ";
    EXPECT_TRUE(m_model.OnOk(edits));
    EXPECT_EQ(m_model.m_fAbsSigma, 2500.0f);
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(GraphSelectModelTest, AHiddenCheckBoxHandsNoTableChoiceOver) {
    Open(DemoGraph(0, "U-235", kAbsorption, -1, true));
    ChooseNuclide("O-16"); // no tables: the controls hide, the tick stays
    EXPECT_FALSE(m_model.m_bRitCheckShown);
    EXPECT_TRUE(m_model.m_bRitChecked);
    ASSERT_TRUE(m_model.OnOk(m_model.ShownEdits()));
    // The result needs the box to be both ticked and shown. Here the tick is still set, but O-16
    // has no tables to read.
    EXPECT_FALSE(m_model.m_bRitTable);
}

TEST_F(GraphSelectModelTest, ChoiceWithoutAMaterialListRowRestoresThePreviousOne) {
    Open(DemoGraph(0, "U-235", kTotal));
    // The list file loses two rows while the dialog is open.
    wimsd::WriteFile(MaterialListPath(m_libs.Path(0)),
                     wimsd::MaterialListText({{92235, "U235", "F", "U-235"}}));
    // The lists were filled at opening, so 92238 can still be chosen. The handler looks the row up
    // in the rewritten file, fails, and puts back both the model's text and the edit.
    Choose(m_model.m_nin, "92238", [&](int i) { m_model.OnNinChanged(i); });
    EXPECT_EQ(m_model.m_strNin, "92235");
    EXPECT_EQ(m_model.m_nin.strEdit, "92235");
    Choose(m_model.m_nuclide, "Fe-natural", [&](int i) { m_model.OnNuclideChanged(i); });
    EXPECT_EQ(m_model.m_strNuclide, "U-235");
    EXPECT_EQ(m_model.m_nuclide.strEdit, "U-235");
    EXPECT_EQ(m_messages.Texts(),
              (std::vector<std::string>{" Not able to find Nuclide name for 92238",
                                        " Not able to find NIN for Fe-natural"}));
    EXPECT_EQ(m_graphs.m_graphs[0].szClass, "F");
}

TEST_F(GraphSelectModelTest, AddLibraryExtendsTheLibraryList) {
    Open(DemoGraph(0, "U-235", kTotal));
    const std::string second = test::CopyDemoLibrary(m_dir, "second");
    // Supplies the step that the Add button runs. It returns the new number of libraries, which
    // the model takes as its count before refilling the list.
    m_model.m_addLibrary = [&] {
        m_libs.AcceptStartupSelection({second}, m_messages);
        return m_libs.Count();
    };
    m_model.OnAddLibrary();
    EXPECT_EQ(m_model.m_nLibraries, 2);
    EXPECT_EQ(m_model.m_library.items, (std::vector<std::string>{"DEMO", "SECOND"}));
    EXPECT_EQ(m_model.m_library.strEdit, "DEMO");
}

} // namespace
} // namespace qelvar
