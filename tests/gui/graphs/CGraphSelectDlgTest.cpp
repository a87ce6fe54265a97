// The selection dialog on the offscreen platform: which controls show when, the library
// change message and fallback, typed text refused by OK, Cancel through the view's Edit.

#include "gui/graphs/CGraphSelectDlg.h"
#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;

class CGraphSelectDlgTest : public QObject {
    Q_OBJECT

private:
    // Runs the view's Edit of graph 1 with `script` acting on the shown dialog.
    static void EditFirst(GuiFixture& f, std::function<void(CGraphSelectDlg&)> script) {
        f.Script([script](QDialog& d) { script(static_cast<CGraphSelectDlg&>(d)); });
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
            QVERIFY(Choose(&d, "1087", "Background-scatterer") >= 0);
            EXPECT_HIDDEN(d);
            QCOMPARE(Text(&d, "1089"), QString("Transport"));
            QCOMPARE(Text(&d, "1088"), QString("9999"));
            Choose(&d, "1087", "O-16");
            if (Control<QComboBox>(&d, "1089")->isHidden() ||
                Control<QLabel>(&d, "1099")->isHidden())
                QTest::qFail("the type list stays hidden", __FILE__, __LINE__);
            QCOMPARE(Text(&d, "1089"), QString("Transport"));
            d.reject();
        });
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kAbsorption));
        QCOMPARE(f.m_graphs.m_graphs[0].szClass, std::string("F"));
    }

    void oneWidthNoEmptyAreaAndThePickedTemperatureStays() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        EditFirst(f, [](CGraphSelectDlg& d) {
            QApplication::processEvents();
            const int width = d.width();
            const int absorptionOnly = d.height();
            QCOMPARE(Choose(&d, "1090", "900"), 2);
            // Eta of U-235 (NF 3): both table groups, one below the other.
            Choose(&d, "1089", "Eta");
            QApplication::processEvents();
            QVERIFY(!Control<QGroupBox>(&d, "1115")->isHidden());
            QCOMPARE(d.width(), width);
            QVERIFY(d.height() > absorptionOnly);
            QCOMPARE(Text(&d, "1090"), QString("900"));
            // O-16 has no tables and only 293 K: the groups go, and their room with them.
            Choose(&d, "1087", "O-16");
            QApplication::processEvents();
            QVERIFY(Control<QGroupBox>(&d, "1114")->isHidden());
            QCOMPARE(d.width(), width);
            QVERIFY(d.height() < absorptionOnly);
            QCOMPARE(d.height(), d.sizeHint().height());
            QCOMPARE(Text(&d, "1090"), QString("293"));
            // Back to a nuclide that has 600 K: the user's new pick is kept by a type change.
            Choose(&d, "1087", "U-238");
            QCOMPARE(Choose(&d, "1090", "600"), 1);
            Choose(&d, "1089", "Absorption");
            QCOMPARE(Text(&d, "1090"), QString("600"));
            Click(&d, "1");
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-238"));
        QCOMPARE(f.m_graphs.m_graphs[0].nTemp, 600);
    }

    void libraryChangeFallsBackOnThePrefix() {
        GuiFixture f;
        const std::vector<wimsd::MaterialRow> rows = {
            {1001, "H", "M", "H"}, {92238, "U8", "F", "U-9"}, {92235, "U5", "F", "U-2x"}};
        f.m_libs.AcceptStartupSelection({CopyDemoLibrary(f.m_dir, "other", &rows)}, f.m_messages);
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kEta)));
        EditFirst(f, [&](CGraphSelectDlg& d) {
            QCOMPARE(Control<QComboBox>(&d, "1086")->count(), 2);
            Choose(&d, "1086", "OTHER");
            QCOMPARE(f.m_messages.Texts(),
                     std::vector<std::string>{"U-235is not found in the list file "});
            QCOMPARE(Text(&d, "1087"), QString("U-2x"));
            QCOMPARE(Text(&d, "1088"), QString("92235"));
            QCOMPARE(Control<QComboBox>(&d, "1087")->count(), 3);
            // Eta of an NF 3 nuclide: both table groups.
            QVERIFY(!Control<QGroupBox>(&d, "1114")->isHidden());
            QVERIFY(!Control<QGroupBox>(&d, "1115")->isHidden());
            Click(&d, "1");
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szLibName, std::string("OTHER"));
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-2x"));
        QVERIFY(f.m_graphs.m_graphs[0].IsLoaded());
    }

    void tableGroupsFollowTheFissionFlag() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-238", kAbsorption)));
        EditFirst(f, [](CGraphSelectDlg& d) {
            auto* check = Control<QCheckBox>(&d, "1104");
            auto* abs = Control<QGroupBox>(&d, "1114");
            auto* fis = Control<QGroupBox>(&d, "1115");
            QVERIFY(!check->isHidden() && !abs->isHidden() && fis->isHidden());
            Choose(&d, "1089", "Fission"); // NF 2: no fission table
            QVERIFY(check->isHidden() && abs->isHidden() && fis->isHidden());
            Choose(&d, "1089", "Eta");
            QVERIFY(!check->isHidden() && !abs->isHidden() && fis->isHidden());
            Choose(&d, "1087", "U-235"); // NF 3
            Choose(&d, "1089", "NuFission");
            QVERIFY(!check->isHidden() && abs->isHidden() && !fis->isHidden());
            // Ticking puts the table's first values into the edits.
            Click(&d, "1104");
            QCOMPARE(Control<QLineEdit>(&d, "1108")->text(), Text(&d, "1110"));
            d.reject();
        });
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kAbsorption));
        QVERIFY(!f.m_graphs.m_graphs[0].bRit);
    }

    void cancelLeavesTheGraphAsItWas() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal, 600)));
        const float* values = f.m_graphs.m_graphs[0].pAbsorption.data();
        EditFirst(f, [](CGraphSelectDlg& d) {
            Choose(&d, "1089", "Fission");
            Click(&d, "2");
        });
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kTotal));
        QCOMPARE(f.m_graphs.m_graphs[0].pAbsorption.data(), values);
        QCOMPARE(f.m_nRepaints, 0);
    }

    void okRefusesTypedTextAndStaysOpen() {
        GuiFixture f;
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal)));
        EditFirst(f, [&](CGraphSelectDlg& d) {
            QLineEdit* nuclide = Control<QComboBox>(&d, "1087")->lineEdit();
            nuclide->selectAll();
            QTest::keyClicks(nuclide, "U-23");
            Click(&d, "1");
            if (!d.isVisible())
                QTest::qFail("OK closed the dialog", __FILE__, __LINE__);
            QCOMPARE(f.m_messages.Texts(),
                     std::vector<std::string>{"\"U-23\" is not in the Nuclide list"});
            QLineEdit* sigma = Control<QLineEdit>(&d, "1100");
            sigma->selectAll();
            QTest::keyClicks(sigma, "abc");
            Choose(&d, "1087", "U-238"); // a choice shows the members again
            QCOMPARE(sigma->text().isEmpty(), false);
            Click(&d, "1");
        });
        QCOMPARE(f.m_graphs.m_graphs[0].szName, std::string("U-238"));
    }

private:
    static void EXPECT_HIDDEN(CGraphSelectDlg& d) {
        if (!Control<QComboBox>(&d, "1089")->isHidden() || !Control<QLabel>(&d, "1099")->isHidden())
            QTest::qFail("the type list shows for a class-D nuclide", __FILE__, __LINE__);
    }
};

QTEST_MAIN(CGraphSelectDlgTest)
#include "CGraphSelectDlgTest.moc"
