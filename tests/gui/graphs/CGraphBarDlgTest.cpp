// The graph bar with the view's handlers on the offscreen platform: Remove's reloads before the
// paint, Add from the shown graph, Edit without change, the scattering questions, Clear All and
// the table plot's refusal.

#include "gui/graphs/CGraphBarDlg.h"
#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "gui/graphs/CGraphSelectDlg.h"
#include "gui/graphs/CScatteringTypeDlg.h"
#include "gui/graphs/CSpinButtons.h"
#include "support/RitFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

// Drives the graph bar through the controller and checks what reaches the graph list, the view and
// the bar's own fields. A slot builds a fresh GuiFixture, adds graphs, opens the bar with
// OnGraphBar and clicks controls found by id. A dialog that a click opens is answered by a script,
// which has to be queued before that click. Part of the work after Add, Remove, Clear All or Close
// is posted and not done inside the click, so Idle has to run before the bar's fields or its
// visibility are checked.
class CGraphBarDlgTest : public QObject {
    Q_OBJECT

private:
    // Looks the edit up again on each call, so the text is the one standing in the bar at that
    // moment.
    static QString Field(GuiFixture& f, const char* id) {
        return Control<QLineEdit>(&f.m_controller.GraphBar(), id)->text();
    }
    static CSpinButtons* Spin(GuiFixture& f) {
        return Control<CSpinButtons>(&f.m_controller.GraphBar(), kBarSpin);
    }
    // Presses the spin's up arrow until graph `number` shows; an arrow that does not move it
    // fails instead of pressing forever.
    static void ShowGraph(GuiFixture& f, int number) {
        // Going from graph 1 to graph 3 takes two clicks. A spin that already stands past `number`
        // gets none, so this helper only moves upwards.
        for (int presses = 0; presses < kMaxGraphs && Spin(f)->Position() < number; ++presses)
            Click(Spin(f), "up");
        // A failed comparison returns from this helper alone: the failure is recorded, but the
        // calling slot goes on.
        QCOMPARE(Spin(f)->Position(), number);
    }
    static void Bar(GuiFixture& f, const char* button) {
        Click(&f.m_controller.GraphBar(), button);
    }
    // Lets the posted requests and the repaint run, as the event loop does after a handler.
    static void Idle() {
        // Posted events go first, so that a repaint requested by their handlers can still be
        // painted by the processEvents call that follows.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void removingGraphTwoOfThree() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kAbsorption, 600)));
        // Differs from graph 2 in nuclide, reaction and scattering variant, so the checks can tell
        // that the whole selection moved down one place.
        GraphChoice out = DemoGraph(0, "H1-in-H2O", kScattering, 600);
        out.outScattering = true;
        QVERIFY(f.AddGraph(out));
        // Marks the slot rather than the graph in it: colour and symbols must still stand at index
        // 1 after the third graph has moved there.
        f.m_graphs.m_graphs[1].logPen.color = Rgb(200, 0, 0);
        f.m_graphs.m_graphs[1].bSymbols = true;
        f.m_controller.OnGraphBar();
        Idle();
        // Forgets the paints caused by opening the bar, so that only those after the removal are
        // judged.
        f.m_plot.m_paintsAllLoaded.clear();
        ShowGraph(f, 2);
        QCOMPARE(Field(f, kBarNuclide), QString("U-238"));
        Bar(f, kBarRemove);
        // The count is in and the repaint asked for, but the reloads are still queued.
        QCOMPARE(f.m_view.m_nGraphs, 2);
        // Removing graph 2 unloads graph 1 as well, so a paint that ran before the queued reloads
        // would find a graph without values.
        QVERIFY(!f.m_graphs.m_graphs[0].IsLoaded());
        Idle();
        // Needed because all_of is true for an empty range: without a recorded paint the next
        // check would prove nothing.
        QVERIFY(!f.m_plot.m_paintsAllLoaded.empty());
        QVERIFY(std::all_of(f.m_plot.m_paintsAllLoaded.begin(), f.m_plot.m_paintsAllLoaded.end(),
                            [](bool loaded) { return loaded; }));
        const GraphRecord& second = f.m_graphs.m_graphs[1];
        QCOMPARE(second.szName, std::string("H1-in-H2O"));
        QVERIFY(second.bOutScattering);
        QCOMPARE(second.logPen.color, Rgb(200, 0, 0));
        QVERIFY(second.bSymbols);
        // The bar goes back to graph 1 after a removal, although graph 2 was showing and a graph 2
        // still exists.
        QCOMPARE(Field(f, kBarNumber), QString("1"));
        QCOMPARE(Field(f, kBarNuclide), QString("U-235"));
        QCOMPARE(Spin(f)->Maximum(), 2);
        QVERIFY(f.m_messages.m_entries.empty());
    }

    void removingGraphOneOfTwo() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        QVERIFY(f.AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
        f.m_controller.OnGraphBar();
        // The bar opens on graph 1, so without any move of the spin this removes U-235 and
        // Fe-natural takes its place.
        Bar(f, kBarRemove);
        Idle();
        QCOMPARE(f.m_view.m_nGraphs, 1);
        QCOMPARE(Field(f, kBarNuclide), QString("Fe-natural"));
        QCOMPARE(Field(f, kBarNumber), QString("1"));
        QCOMPARE(Spin(f)->Minimum(), 1);
        QCOMPARE(Spin(f)->Maximum(), 1);
        // With a range of 1 to 1 the arrow has nowhere to go, and the number has to stay as it is.
        Click(Spin(f), "up");
        QCOMPARE(Field(f, kBarNumber), QString("1"));
    }

    void addWhileTheBarShowsGraphThree() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        QVERIFY(f.AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kNuFission, 900)));
        // Set beforehand so that the check after Add can show the ratio plot being switched off.
        f.m_view.m_bRatio = true;
        f.m_controller.OnGraphBar();
        // The dialog starts from the graph shown in the bar, so library, nuclide, temperature and
        // type below are those of graph 3, while the title already counts the new one: 3 + 1 = 4.
        ShowGraph(f, 3);
        f.Script([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Adding Graph No. 4"));
            QCOMPARE(Control<QComboBox>(&d, kSelectLibrary)->currentText(), QString("DEMO"));
            QCOMPARE(Control<QComboBox>(&d, kSelectNuclide)->currentText(), QString("U-238"));
            QCOMPARE(Control<QComboBox>(&d, kSelectNin)->currentText(), QString("92238"));
            QCOMPARE(Control<QComboBox>(&d, kSelectType)->currentText(), QString("NuFission"));
            QCOMPARE(Control<QComboBox>(&d, kSelectTemp)->currentText(), QString("900"));
            // Changes the nuclide alone, so that the new graph can be told from the one it was
            // started from.
            Choose(&d, kSelectNuclide, "Pu-239");
            Click(&d, kOk);
        });
        Bar(f, kBarAdd);
        // These three checks stand before Idle on purpose: the view's own handler has finished
        // when the click returns, with the count raised and exactly one repaint asked for.
        QVERIFY(!f.m_view.m_bRatio);
        QCOMPARE(f.m_view.m_nGraphs, 4);
        QCOMPARE(f.m_nRepaints, 1);
        Idle(); // the bar hears of the new graph after the view's handler
        // The bar moves on from graph 3 to the graph just added.
        QCOMPARE(Field(f, kBarNumber), QString("4"));
        QCOMPARE(Field(f, kBarNuclide), QString("Pu-239"));
        QCOMPARE(Spin(f)->Maximum(), 4);
    }

    void addingEtaForAnAbsorberIsRefused() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        f.m_controller.OnGraphBar();
        f.Script([](QDialog& d) {
            // The dialog accepts this combination and closes; the refusal comes as a message
            // afterwards, and no graph is added.
            Choose(&d, kSelectNuclide, "Fe-natural");
            Choose(&d, kSelectType, "Eta");
            Click(&d, kOk);
        });
        Bar(f, kBarAdd);
        Idle();
        QCOMPARE(f.m_view.m_nGraphs, 1);
        // Text and caption are compared to the letter, so their trailing blanks count.
        QCOMPARE(f.m_messages.Texts(), std::vector<std::string>{"Fe-natural is not Fissile "});
        QCOMPARE(f.m_messages.m_entries[0].caption,
                 std::string("Selection of Reaction Type or Eta "));
        // After a refusal the bar keeps the old graph, and its upper limit stays at 1.
        QCOMPARE(Field(f, kBarNuclide), QString("U-235"));
        QCOMPARE(Spin(f)->Maximum(), 1);
    }

    void editWithoutChangeDoesNotRepaint() {
        GuiFixture f;
        // The last argument asks for the resonance table variant, which the bar marks with "(RIT)"
        // behind the reaction.
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kAbsorption, -1, true)));
        f.m_controller.OnGraphBar();
        Idle();
        f.m_plot.m_paintsAllLoaded.clear();
        f.Script([](QDialog& d) { Click(&d, kOk); });
        Bar(f, kBarEdit);
        Idle();
        // Shows that the dialog really opened and took its OK; otherwise the absence of a repaint
        // would pass for the wrong reason.
        QCOMPARE(f.m_script.Runs(), 1);
        QCOMPARE(f.m_nRepaints, 0);
        // Looks at the plot itself, as a paint could also come from somewhere other than the
        // counted requests.
        QVERIFY(f.m_plot.m_paintsAllLoaded.empty());
        QCOMPARE(Field(f, kBarType), QString("Absorption(RIT)"));
    }

    void editScatteringYesThenCancelOrOk() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "H1-in-H2O", kScattering)));
        f.m_controller.OnGraphBar();
        // Yes, the other variant, then Cancel: unchanged, nothing reloaded.
        f.m_messages.m_answers = {MessageAnswer::kYes, MessageAnswer::kYes};
        // Scripts are used up in the order they were queued: this one serves the selection dialog,
        // the next the scattering dialog that follows the Yes.
        f.Script([](QDialog& d) { Click(&d, kOk); });
        f.Script([](QDialog& d) {
            // The dialog opens on the variant the graph has now, which is the total one.
            QVERIFY(Control<QRadioButton>(&d, kScatteringTotal)->isChecked());
            Click(&d, kScatteringOut);
            Click(&d, kCancel);
        });
        Bar(f, kBarEdit);
        QVERIFY(!f.m_graphs.m_graphs[0].bOutScattering);
        QCOMPARE(f.m_nRepaints, 0);
        // Yes, the other variant, OK: reloaded though the selection did not change.
        f.Script([](QDialog& d) { Click(&d, kOk); });
        f.Script([](QDialog& d) {
            Click(&d, kScatteringOut);
            Click(&d, kOk);
        });
        // The second Edit uses the second Yes. Its results are checked without Idle, the bar's
        // type field among them.
        Bar(f, kBarEdit);
        QVERIFY(f.m_graphs.m_graphs[0].bOutScattering);
        // The count was 0 after the cancelled round, so this one repaint belongs to the confirmed
        // change.
        QCOMPARE(f.m_nRepaints, 1);
        QCOMPARE(Field(f, kBarType), QString("Out Scattering"));
        QCOMPARE(f.m_messages.Texts(),
                 (std::vector<std::string>{"Do you Like to Change Type of scattering",
                                           "Do you Like to Change Type of scattering"}));
    }

    void clearAllResetsTheOtherColours() {
        GuiFixture f;
        for (const char* name : {"U-235", "U-238", "Fe-natural"})
            QVERIFY(f.AddGraph(DemoGraph(0, name, kAbsorption)));
        // Gives the graphs (9, 9, 9), (9, 9, 10) and (9, 9, 11), three distinct colours that make
        // a mix-up between slots visible.
        for (int k = 0; k < 3; ++k)
            f.m_graphs.m_graphs[static_cast<size_t>(k)].logPen.color = Rgb(9, 9, 9 + k);
        f.m_controller.OnGraphBar();
        // Puts the bar on a graph that is about to vanish, so that it has to find its way back to
        // graph 1.
        ShowGraph(f, 3);
        QVERIFY(f.m_controller.CanClearAll());
        f.m_controller.OnClearAll();
        Idle();
        QCOMPARE(f.m_view.m_nGraphs, 1);
        QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, Rgb(9, 9, 9));
        // Runs over the whole list and not just the two cleared graphs, so slots that never held a
        // graph must have their default colour too.
        for (int k = 1; k < kMaxGraphs; ++k)
            QCOMPARE(f.m_graphs.m_graphs[static_cast<size_t>(k)].logPen.color, DefaultSlotColor(k));
        QCOMPARE(Field(f, kBarNuclide), QString("U-235"));
        QCOMPARE(Spin(f)->Maximum(), 1);
        // The command is available with three graphs and no longer with the single one that
        // remains.
        QVERIFY(!f.m_controller.CanClearAll());
    }

    void tablePlotRefusesAnotherGroupStructure() {
        GuiFixture f;
        // Takes in a second library beside the demo one; its group structure differs, which is
        // what the message below is about.
        f.m_libs.AcceptStartupSelection({WriteRitLibrary(f.m_dir, MakeRitLibrary())}, f.m_messages);
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kAbsorption, -1, true)));
        // Stands for a view that shows the table plot, the only state in which this test expects
        // the refusal.
        f.m_view.m_bRit = true;
        f.m_controller.OnGraphBar();
        f.Script([](QDialog& d) {
            Choose(&d, kSelectLibrary, "RITLIB");
            Click(&d, kOk);
        });
        Bar(f, kBarAdd);
        Idle();
        QCOMPARE(f.m_messages.Texts(),
                 std::vector<std::string>{"Number of Energy groups should be same for all graphs"});
        // The graph is added all the same, giving a count of 2; what gives way is the table plot,
        // which is switched off.
        QVERIFY(!f.m_view.m_bRit);
        QCOMPARE(f.m_view.m_nGraphs, 2);
        QCOMPARE(Field(f, kBarLibrary), QString("RITLIB"));
    }

    void numberOutsideTheGraphsIsRefused() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        QVERIFY(f.AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
        f.m_controller.OnGraphBar();
        QLineEdit* number = Control<QLineEdit>(&f.m_controller.GraphBar(), kBarNumber);
        // Selecting first makes the typed 5 replace the number; otherwise it would be joined to
        // the digit already there.
        number->selectAll();
        QTest::keyClicks(number, "5");
        // The number is checked when a button is pressed: 5 lies outside 1 to 2, so a message
        // appears and nothing is removed.
        Bar(f, kBarRemove);
        QCOMPARE(f.m_messages.Texts(),
                 std::vector<std::string>{"Please enter an integer between 1 and 2."});
        QCOMPARE(f.m_view.m_nGraphs, 2);
        QTest::keyClick(number, Qt::Key_Up); // the arrow keys move the spin
        QCOMPARE(number->text(), QString("2"));
        QCOMPARE(Field(f, kBarNuclide), QString("Fe-natural"));
    }

    void typedNumberAndSpinShowOneGraphAndLongNamesShowTheirStart() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        QVERIFY(f.AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
        const std::string longName = "Fe-natural-in-a-very-long-material-list-name";
        // Written straight into the list before the bar opens, so that the bar reads the long name
        // when graph 2 is shown.
        f.m_graphs.m_graphs[1].szName = longName;
        f.m_controller.OnGraphBar();
        QLineEdit* number = Control<QLineEdit>(&f.m_controller.GraphBar(), kBarNumber);
        number->selectAll();
        QTest::keyClicks(number, "2");
        // Typing alone moves the spin; no Enter and no change of focus is needed.
        QCOMPARE(Spin(f)->Position(), 2);
        auto* nuclide = Control<QLineEdit>(&f.m_controller.GraphBar(), kBarNuclide);
        const QString shown = nuclide->text();
        QVERIFY(shown.startsWith(QStringLiteral("Fe-nat")));
        // The elision mark is the single ellipsis character, not three dots.
        QVERIFY(shown.endsWith(QChar(0x2026))); // elided at the end
        // A cursor at 0 keeps the start of the text in view, as a line edit scrolls to its cursor.
        QCOMPARE(nuclide->cursorPosition(), 0);
        QCOMPARE(nuclide->toolTip(), QString::fromStdString(longName));
        Click(Spin(f), "down");
        QCOMPARE(number->text(), QString("1"));
        QCOMPARE(Field(f, kBarNuclide), QString("U-235"));
        // The tool tip is for shortened names; it has to be emptied on the way back, or U-235
        // would carry the long name of graph 2.
        QVERIFY(nuclide->toolTip().isEmpty());
    }

    void closingTellsTheView() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        f.m_controller.OnGraphBar();
        QVERIFY(f.m_view.m_bGraphBar);
        // The spin already stands at 1, so this clicks nothing and just confirms the position.
        ShowGraph(f, 1);
        Bar(f, kBarClose);
        QVERIFY(f.m_view.m_bGraphBar); // posted
        Idle();
        QVERIFY(!f.m_view.m_bGraphBar);
        QVERIFY(!f.m_controller.GraphBar().isVisible());
        // The bar can be opened again after closing, through the same command.
        f.m_controller.OnGraphBar();
        QVERIFY(f.m_controller.GraphBar().isVisible());
        f.m_controller.OnGraphBar(); // the command again closes it
        Idle();
        QVERIFY(!f.m_controller.GraphBar().isVisible());
        QVERIFY(!f.m_view.m_bGraphBar);
    }
};

// The class is declared in a source file, so the moc output is included below it; without that the
// Q_OBJECT members would have no definition at link time.
QTEST_MAIN(CGraphBarDlgTest)
#include "CGraphBarDlgTest.moc"
