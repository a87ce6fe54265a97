// A user's first session with the graph editing dialogs, on the offscreen platform: three
// graphs from two libraries (the second added from the selection dialog), one edited, one
// removed, colours changed. Each step is checked and its windows are written to shots/.

#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphColorDlg.h"
#include "gui/graphs/CSpinButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

// Walks through one continuous session in which the steps build on each other, so their order
// cannot be changed. The bar is opened, graphs are added, edited and removed through it, and the
// appearance dialog closes the round. Scripts queued before a click answer the dialogs which that
// click opens; idle then lets the posted work finish before the graph list, the bar and the plot
// are checked.
class GraphEditingScenario : public QObject {
    Q_OBJECT

private slots:
    void threeGraphsTwoLibrariesEditRemoveColours() {
        GuiFixture f;
        f.m_plot.setWindowTitle("Nuclear Data From WIMS-D Library");
        QVERIFY(f.AddGraph(DemoGraph(0, "U-235", kTotal))); // what start-up shows
        // The file chooser of the fixture hands out this path when the selection dialog asks for
        // another library.
        f.m_chooser.m_paths = {CopyDemoLibrary(f.m_dir, "jef22")};
        // Taken once and used throughout: the same bar object serves before it is opened and after
        // every change.
        CGraphBarDlg& bar = f.m_controller.GraphBar();
        const auto idle = [] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        f.m_controller.OnGraphBar();
        idle();
        Shoot(&bar, "01-bar-opened");

        // Graph 2: U-238 absorption from the resonance tables at 50 b.
        f.Script([](QDialog& d) {
            Choose(&d, kSelectNuclide, "U-238");
            Choose(&d, kSelectType, "Absorption");
            Click(&d, kSelectRitTable);
            // Picks the third entry by position, so the script need not know how the list writes
            // its numbers.
            Choose(&d, kSelectAbsSigmas, Control<QComboBox>(&d, kSelectAbsSigmas)->itemText(2));
            Shoot(&d, "02-select-u238-absorption-rit");
            Click(&d, kOk);
        });
        Click(&bar, kBarAdd);
        idle();
        QCOMPARE(f.m_view.m_nGraphs, 2);
        QVERIFY(f.m_graphs.m_graphs[1].bRit);
        QCOMPARE(Control<QLineEdit>(&bar, kBarType)->text(), QString("Absorption(RIT)"));
        Shoot(&bar, "03-bar-graph2");

        // Graph 3: a second library added from the dialog, out-scattering of H1.
        f.Script([](QDialog& d) {
            // Has to come first: JEF22 can only be chosen once the file has been taken in. The
            // name in the list is the file's name in capitals.
            Click(&d, kSelectAddLibrary);
            Choose(&d, kSelectLibrary, "JEF22");
            Choose(&d, kSelectNuclide, "H1-in-H2O");
            Choose(&d, kSelectType, "Scattering");
            Shoot(&d, "04-select-second-library");
            Click(&d, kOk);
        });
        f.Script([](QDialog& d) {
            Click(&d, kScatteringOut);
            Shoot(&d, "05-scattering-type");
            Click(&d, kOk);
        });
        Click(&bar, kBarAdd);
        idle();
        QCOMPARE(f.m_view.m_nGraphs, 3);
        // Adding the library within the dialog has enlarged the list shared by the whole program,
        // not just the dialog's own.
        QCOMPARE(f.m_libs.Count(), 2);
        QCOMPARE(f.m_graphs.m_graphs[2].szLibName, std::string("JEF22"));
        QVERIFY(f.m_graphs.m_graphs[2].bOutScattering);
        Shoot(&f.m_plot, "06-plot-three-graphs");

        // Edit graph 1: Eta at 600 K.
        CSpinButtons* spin = Control<CSpinButtons>(&bar, kBarSpin);
        // The bar shows graph 3 after the last Add, so two steps down lead to graph 1.
        Click(spin, "down");
        Click(spin, "down");
        QCOMPARE(Control<QLineEdit>(&bar, kBarNumber)->text(), QString("1"));
        f.Script([](QDialog& d) {
            Choose(&d, kSelectType, "Eta");
            Choose(&d, kSelectTemp, "600");
            Shoot(&d, "07-edit-graph1-eta");
            Click(&d, kOk);
        });
        Click(&bar, kBarEdit);
        idle();
        QCOMPARE(f.m_graphs.m_graphs[0].nReaction, int(kEta));
        QCOMPARE(f.m_graphs.m_graphs[0].nTemp, 600);
        QCOMPARE(Control<QLineEdit>(&bar, kBarType)->text(), QString("Eta"));

        // Remove graph 2.
        Click(spin, "up");
        Click(&bar, kBarRemove);
        idle();
        QCOMPARE(f.m_view.m_nGraphs, 2);
        QCOMPARE(f.m_graphs.m_graphs[1].szName, std::string("H1-in-H2O"));
        // The graph that moved must have its values again, or the plot shot below would lack it.
        QVERIFY(f.m_graphs.m_graphs[1].IsLoaded());
        Shoot(&bar, "08-bar-after-remove");
        Shoot(&f.m_plot, "09-plot-after-remove");

        // Colours: graph 2 orange, symbols on graph 1, thick lines, a darker background.
        f.m_controller.GraphColor().m_chooseColor = [](const QColor&, QWidget*) {
            return std::optional<QColor>(QColor(255, 128, 0));
        };
        f.Script([&](QDialog& d) {
            // Row indexes count from 0: index 1 is graph 2, and index 0 in the next line is graph
            // 1.
            Click(&d, kColorChange[1]);
            Click(&d, kColorSymbols[0]);
            Click(&d, kColorScreenWidths[2]);
            auto* slider = Control<QSlider>(&d, kColorGray);
            // The gray level is taken from a drag, so the slider is pressed, moved and released
            // instead of just being given a value.
            slider->setSliderDown(true);
            slider->setSliderPosition(160);
            slider->setSliderDown(false);
            Shoot(&d, "10-appearance");
            Click(&d, kOk);
        });
        f.m_controller.OnGraphsColor();
        idle();
        QCOMPARE(f.m_graphs.m_graphs[1].logPen.color, Rgb(255, 128, 0));
        QVERIFY(f.m_graphs.m_graphs[0].bSymbols);
        QCOMPARE(f.m_view.m_nGray, 160);
        // The third width button stands for 3, as the first stands for 1.
        QCOMPARE(f.m_view.m_nScreenLineWidth, 3);
        Shoot(&f.m_plot, "11-plot-after-colours");
        // No step may have raised a message. The conditional keeps the first text from being read
        // out of an empty list when all went well.
        QVERIFY2(f.m_messages.m_entries.empty(),
                 f.m_messages.m_entries.empty() ? "" : f.m_messages.Texts()[0].c_str());
    }
};

QTEST_MAIN(GraphEditingScenario)
#include "GraphEditingScenario.moc"
