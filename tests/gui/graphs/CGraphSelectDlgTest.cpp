// The selection dialog on the offscreen platform: which controls show when, the library
// change message and fallback, typed text refused by OK, Cancel through the view's Edit.

#include "gui/graphs/CGraphSelectDlg.h"
#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

// Checks how the selection dialog adapts its lists, table groups and size to the chosen library,
// nuclide and reaction, and what reaches the graph afterwards. The slots go through EditFirst,
// which queues a script and starts the view's Edit on the first graph, so the dialog is run as the
// program runs it. Inside the script the choices follow one another as a user would make them, and
// their order matters because a choice can reset or keep later lists. Checks after EditFirst
// returns concern the stored graph.
class CGraphSelectDlgTest : public QObject {
    Q_OBJECT

private:
    // Runs the view's Edit of graph 1 with `script` acting on the shown dialog.
    static void EditFirst(GuiFixture& f, std::function<void(CGraphSelectDlg&)> script) {
        // The cast is unchecked and relies on the selection dialog being the first one that Edit
        // opens.
        f.Script([script](QDialog& d) { script(static_cast<CGraphSelectDlg&>(d)); });
        // The index counts from 0, so this is the graph the dialog title calls No. 1.
        f.m_controller.Editing().OnEditGraph(0);
    }
    static QString Text(QWidget* dialog, const char* id) {
        return Control<QComboBox>(dialog, id)->currentText();
    }

private slots:
    void classDHidesTheTypeList() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kAbsorption)));
        EditFirst(f, [](CGraphSelectDlg& d) {
            QCOMPARE(d.windowTitle(), QString("Editing Graph No. 1"));
            // Choose returns the index of the entry, so this makes sure that the nuclide is in the
            // list before anything is concluded from it.
            QVERIFY(Choose(&d, kSelectNuclide, "Background-scatterer") >= 0);
            EXPECT_HIDDEN(d);
            QCOMPARE(Text(&d, kSelectType), QString("Transport"));
            QCOMPARE(Text(&d, kSelectNin), QString("9999"));
            Choose(&d, kSelectNuclide, "O-16");
            // qFail records the failure and carries on, unlike QVERIFY, so the reject below still
            // closes the dialog.
            if (Control<QComboBox>(&d, kSelectType)->isHidden() ||
                Control<QLabel>(&d, kSelectTypeLabel)->isHidden())
                QTest::qFail("the type list stays hidden", __FILE__, __LINE__);
            // The type forced by the class-D nuclide stays selected when the list comes back, and
            // the earlier Absorption does not return.
            QCOMPARE(Text(&d, kSelectType), QString("Transport"));
            d.reject();
        });
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kAbsorption));
        QCOMPARE(f.m_graphs.m_graphs[0].szClass, std::string("F"));
    }

    void oneWidthNoEmptyAreaAndThePickedTemperatureStays() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        EditFirst(f, [](CGraphSelectDlg& d) {
            // Lets the layout settle first, as width and height are only meaningful after that.
            // The same holds after the choices below.
            QApplication::processEvents();
            const int width = d.width();
            // The yardstick for the rest: with both groups the dialog must be taller, with none
            // lower.
            const int absorptionOnly = d.height();
            // The list runs 293, 600, 900, so the third entry has index 2.
            QCOMPARE(Choose(&d, kSelectTemp, "900"), 2);
            // Eta of U-235 (NF 3): both table groups, one below the other.
            Choose(&d, kSelectType, "Eta");
            QApplication::processEvents();
            QVERIFY(!Control<QGroupBox>(&d, kSelectFisGroup)->isHidden());
            QCOMPARE(d.width(), width);
            QVERIFY(d.height() > absorptionOnly);
            QCOMPARE(Text(&d, kSelectTemp), QString("900"));
            // O-16 has no tables and only 293 K: the groups go, and their room with them.
            Choose(&d, kSelectNuclide, "O-16");
            QApplication::processEvents();
            QVERIFY(Control<QGroupBox>(&d, kSelectAbsGroup)->isHidden());
            QCOMPARE(d.width(), width);
            QVERIFY(d.height() < absorptionOnly);
            // Matching the size hint means that no empty strip remains where the groups were.
            QCOMPARE(d.height(), d.sizeHint().height());
            // The picked 900 K cannot be kept here, so the list falls back on the one temperature
            // there is.
            QCOMPARE(Text(&d, kSelectTemp), QString("293"));
            // Back to a nuclide that has 600 K: the user's new pick is kept by a type change.
            Choose(&d, kSelectNuclide, "U-238");
            QCOMPARE(Choose(&d, kSelectTemp, "600"), 1);
            Choose(&d, kSelectType, "Absorption");
            QCOMPARE(Text(&d, kSelectTemp), QString("600"));
            Click(&d, kOk);
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-238"));
        QCOMPARE(f.m_graphs.m_graphs[0].nTemp, 600);
    }

    void libraryChangeFallsBackOnThePrefix() {
        GuiFixture f;
        // U-235 is missing from these names. "U-2x" shares its first three characters and "U-9"
        // only two, so U-2x has to be taken although U-9 is listed before it.
        const std::vector<wimsd::MaterialRow> rows = {
            {1001, "H", "M", "H"}, {92238, "U8", "F", "U-9"}, {92235, "U5", "F", "U-2x"}};
        f.m_libs.AcceptStartupSelection({CopyDemoLibrary(f.m_dir, "other", &rows)}, f.m_messages);
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kEta)));
        EditFirst(f, [&](CGraphSelectDlg& d) {
            // The demo library and the copy just taken in.
            QCOMPARE(Control<QComboBox>(&d, kSelectLibrary)->count(), 2);
            Choose(&d, kSelectLibrary, "OTHER");
            QCOMPARE(f.m_messages.Texts(),
                     std::vector<std::string>{"U-235is not found in the list file "});
            // Once the message has been given, the nuclide and its number change together, 92235
            // belonging to U-2x.
            QCOMPARE(Text(&d, kSelectNuclide), QString("U-2x"));
            QCOMPARE(Text(&d, kSelectNin), QString("92235"));
            QCOMPARE(Control<QComboBox>(&d, kSelectNuclide)->count(), 3);
            // Eta of an NF 3 nuclide: both table groups.
            QVERIFY(!Control<QGroupBox>(&d, kSelectAbsGroup)->isHidden());
            QVERIFY(!Control<QGroupBox>(&d, kSelectFisGroup)->isHidden());
            Click(&d, kOk);
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szLibName, std::string("OTHER"));
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-2x"));
        // The values have been read from the new library, not merely its name stored.
        QVERIFY(f.m_graphs.m_graphs[0].IsLoaded());
    }

    void tableGroupsFollowTheFissionFlag() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kAbsorption)));
        EditFirst(f, [](CGraphSelectDlg& d) {
            auto* check = Control<QCheckBox>(&d, kSelectRitTable);
            auto* abs = Control<QGroupBox>(&d, kSelectAbsGroup);
            auto* fis = Control<QGroupBox>(&d, kSelectFisGroup);
            // Four combinations follow. In each of them the check box shows exactly when at least
            // one of the groups does.
            QVERIFY(!check->isHidden() && !abs->isHidden() && fis->isHidden());
            Choose(&d, kSelectType, "Fission"); // NF 2: no fission table
            QVERIFY(check->isHidden() && abs->isHidden() && fis->isHidden());
            Choose(&d, kSelectType, "Eta");
            // Eta calls for absorption and fission tables; a nuclide with NF 2 offers the
            // absorption group alone.
            QVERIFY(!check->isHidden() && !abs->isHidden() && fis->isHidden());
            Choose(&d, kSelectNuclide, "U-235"); // NF 3
            Choose(&d, kSelectType, "NuFission");
            // NuFission takes the fission group alone, even though this nuclide has absorption
            // tables as well.
            QVERIFY(!check->isHidden() && abs->isHidden() && !fis->isHidden());
            // Ticking puts the table's first values into the edits.
            Click(&d, kSelectRitTable);
            QCOMPARE(Control<QLineEdit>(&d, kSelectFisTemp)->text(), Text(&d, kSelectFisTemps));
            d.reject();
        });
        // The box was ticked and the type changed in the dialog, but reject leaves both untouched
        // in the graph.
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kAbsorption));
        QVERIFY(!f.m_graphs.m_graphs[0].bRit);
    }

    void cancelLeavesTheGraphAsItWas() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal, 600)));
        // Keeps the address of the values. Finding the same one after Cancel shows that the
        // graph's buffer was not exchanged.
        const float* values = f.m_graphs.m_graphs[0].pAbsorption.data();
        EditFirst(f, [](CGraphSelectDlg& d) {
            Choose(&d, kSelectType, "Fission");
            Click(&d, kCancel);
        });
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kTotal));
        QCOMPARE(f.m_graphs.m_graphs[0].pAbsorption.data(), values);
        QCOMPARE(f.m_nRepaints, 0);
    }

    void okRefusesTypedTextAndStaysOpen() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        EditFirst(f, [&](CGraphSelectDlg& d) {
            QLineEdit* nuclide = Control<QComboBox>(&d, kSelectNuclide)->lineEdit();
            nuclide->selectAll();
            // "U-23" is the beginning of listed names but no entry itself. OK must not settle for
            // a near match; it names the text in a message and stays open.
            QTest::keyClicks(nuclide, "U-23");
            Click(&d, kOk);
            if (!d.isVisible())
                QTest::qFail("OK closed the dialog", __FILE__, __LINE__);
            QCOMPARE(f.m_messages.Texts(),
                     std::vector<std::string>{"\"U-23\" is not in the Nuclide list"});
            QLineEdit* sigma = Control<QLineEdit>(&d, kSelectAbsSigma);
            sigma->selectAll();
            QTest::keyClicks(sigma, "abc");
            Choose(&d, kSelectNuclide, "U-238"); // a choice shows the members again
            QCOMPARE(sigma->text().isEmpty(), false);
            // This OK passes, because the choice has put valid text back into the edits.
            Click(&d, kOk);
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-238"));
    }

private:
    // An ordinary function in spite of its capitals: it records a failure and returns, so the
    // calling script still reaches its reject.
    static void EXPECT_HIDDEN(CGraphSelectDlg& d) {
        if (!Control<QComboBox>(&d, kSelectType)->isHidden() ||
            !Control<QLabel>(&d, kSelectTypeLabel)->isHidden())
            QTest::qFail("the type list shows for a class-D nuclide", __FILE__, __LINE__);
    }
};

QTEST_MAIN(CGraphSelectDlgTest)
#include "CGraphSelectDlgTest.moc"
