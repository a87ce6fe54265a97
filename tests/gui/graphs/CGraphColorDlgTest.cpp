// The appearance dialog on the offscreen platform: rows beyond the graphs hidden, which change
// repaints the plot at once, the symbol box then Cancel, the printer buttons.

#include "gui/graphs/CGraphColorDlg.h"
#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

// Checks when the appearance dialog passes pens, widths, symbols and the gray level on to the
// graphs and the view. A slot adds graphs, queues a script and calls OnGraphsColor, which runs the
// dialog while the script acts on it. Checks inside the script show what takes effect at once,
// those after the call what OK or Cancel leaves behind. Where a colour is to be chosen, Answer
// replaces the chooser beforehand.
class CGraphColorDlgTest : public QObject {
    Q_OBJECT

private:
    static void Prepare(GuiFixture& f, int nGraphs) {
        // Four names are listed, so nGraphs may be 4 at most; the slots ask for 1 to 3.
        const char* names[] = {"U-235", "U-238", "Fe-natural", "Zr-natural"};
        for (int k = 0; k < nGraphs; ++k)
            QVERIFY(f.AddGraph(DemoGraph(0, names[k], kAbsorption)));
    }
    // The colour chooser answers with these colours, an invalid one standing for Cancel.
    static void Answer(GuiFixture& f, std::vector<QColor> answers) {
        // The lambda holds its own copy of the answers and the position in them, and needs
        // `mutable` to advance it.
        f.m_controller.GraphColor().m_chooseColor =
            [answers, next = size_t(0)](const QColor&, QWidget*) mutable -> std::optional<QColor> {
            // With the answers red and an invalid colour, the first call gives red and the second
            // nothing. Calls beyond the list also count as cancelled.
            const QColor color = next < answers.size() ? answers[next++] : QColor();
            if (!color.isValid())
                return std::nullopt;
            return color;
        };
    }

private slots:
    void rowsBeyondTheGraphsAreHidden() {
        GuiFixture f;
        Prepare(f, 3);
        // Slot 5 has no graph and its row is hidden; the odd colour shows later whether OK writes
        // to such slots.
        f.m_graphs.m_graphs[5].logPen.color = Rgb(1, 2, 3);
        f.Script([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Change the Pen Color."));
            QCOMPARE(Control<QLabel>(&d, kColorDescriptions[2])->text(),
                     QString("DEMO , Fe-natural , Absorption,293"));
            // Index 3 is the first row beyond three graphs. isHidden asks for the widget's own
            // state and does not depend on its parents being shown.
            for (const char* id :
                 {kColorDescriptions[3], kColorSwatches[3], kColorChange[3], kColorSymbols[3],
                  kColorDescriptions[7], kColorSwatches[7], kColorChange[7], kColorSymbols[7]})
                QVERIFY2(d.findChild<QWidget*>(id)->isHidden(), id);
            for (const char* id : {kColorDescriptions[0], kColorSwatches[0], kColorChange[0],
                                   kColorSymbols[0], kColorDescriptions[2], kColorSwatches[2]})
                QVERIFY2(!d.findChild<QWidget*>(id)->isHidden(), id);
            QCOMPARE(Control<QLineEdit>(&d, kColorFrequency)->text(), QString("5"));
            QCOMPARE(Control<QSlider>(&d, kColorGray)->value(), 224);
            QVERIFY(Control<QRadioButton>(&d, kColorScreenWidths[1])->isChecked());
            // No print width is marked at opening, although a screen width is.
            for (const char* id :
                 {kColorPrintWidths[0], kColorPrintWidths[1], kColorPrintWidths[2]})
                QVERIFY(!Control<QRadioButton>(&d, id)->isChecked());
            Click(&d, kOk);
        });
        f.m_controller.OnGraphsColor();
        // OK repaints once even though nothing was changed.
        QCOMPARE(f.m_nRepaints, 1);
        QCOMPARE(f.m_graphs.m_graphs[5].logPen.color, Rgb(1, 2, 3));
        QCOMPARE(f.m_graphs.m_graphs[4].logPen.color, DefaultSlotColor(4));
    }

    void graphOnesColourWaitsForTheNextUpdate() {
        GuiFixture f;
        Prepare(f, 2);
        // Red answers the first Change button, and the invalid colour cancels the second.
        Answer(f, {QColor(255, 0, 0), QColor()});
        f.Script([&](QDialog& d) {
            Click(&d, kColorChange[0]);
            QCOMPARE(f.m_nRepaints, 0);
            QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, DefaultSlotColor(0));
            Click(&d, kColorChange[1]); // cancelled, and sent all the same
            QCOMPARE(f.m_nRepaints, 1);
            // The second button brings the red of graph 1 along with it, while graph 2 keeps its
            // default colour.
            QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, Rgb(255, 0, 0));
            QCOMPARE(f.m_graphs.m_graphs[1].logPen.color, DefaultSlotColor(1));
            Click(&d, kCancel);
        });
        f.m_controller.OnGraphsColor();
        // Cancel does not take back a colour that has already been sent.
        QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, Rgb(255, 0, 0));
    }

    void symbolBoxThenCancel() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([](QDialog& d) {
            Click(&d, kColorSymbols[0]);
            Click(&d, kCancel);
        });
        f.m_controller.OnGraphsColor();
        // Ticking the box sends nothing by itself, so after Cancel the graph is still without
        // symbols.
        QVERIFY(!f.m_graphs.m_graphs[0].bSymbols);
        QCOMPARE(f.m_nRepaints, 0);
        f.Script([](QDialog& d) {
            // The box keeps its tick from the cancelled round, although the graph's own flag is
            // false.
            QVERIFY(Control<QCheckBox>(&d, kColorSymbols[0])->isChecked());
            Click(&d, kCancel);
        });
        f.m_controller.OnGraphsColor();
    }

    void grayDragFillsTheWholeSwatch() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([&](QDialog& d) {
            auto* swatch = Control<QWidget>(&d, kColorGraySwatch);
            // Grabbing renders the swatch afresh, so the pixel is what the widget paints now. The
            // corner belongs to the border at first and to the fill after a drag.
            const auto corner = [swatch] { return swatch->grab().toImage().pixelColor(0, 0); };
            QCOMPARE(corner(), QColor(Qt::white)); // opened: the white border
            auto* slider = Control<QSlider>(&d, kColorGray);
            // Acts out a mouse drag: setSliderDown emits the pressed and released signals, and the
            // position changes in between.
            slider->setSliderDown(true);
            slider->setSliderPosition(100);
            slider->setSliderDown(false);
            QCOMPARE(corner(), QColor(100, 100, 100));
            // The opposite corner shows that the fill reaches right across, with no border left.
            const QImage whole = swatch->grab().toImage();
            QCOMPARE(whole.pixelColor(whole.width() - 1, whole.height() - 1),
                     QColor(100, 100, 100));
            Click(&d, kCancel);
        });
        f.m_controller.OnGraphsColor();
    }

    void printerWidthAndSlider() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([&](QDialog& d) {
            Click(&d, kColorPrintWidths[1]);
            QVERIFY(Control<QRadioButton>(&d, kColorPrintWidths[1])->isChecked());
            Click(&d, kColorPrintWidths[2]);
            QVERIFY(Control<QRadioButton>(&d, kColorPrintWidths[2])->isChecked());
            QVERIFY(!Control<QRadioButton>(&d, kColorPrintWidths[1])->isChecked());
            // A print width asks for no repaint of its own. It travels with the next screen width
            // change, which is why 6, the third button's width, arrives below.
            QCOMPARE(f.m_nRepaints, 0);
            Click(&d, kColorScreenWidths[0]);
            QCOMPARE(f.m_view.m_nScreenLineWidth, 1);
            QCOMPARE(f.m_view.m_nPrintLineWidth, 6);
            auto* slider = Control<QSlider>(&d, kColorGray);
            QTest::keyClick(slider, Qt::Key_End); // the keyboard changes nothing
            QCOMPARE(f.m_view.m_nGray, 224);
            slider->setSliderDown(true);
            slider->setSliderPosition(255);
            slider->setSliderDown(false); // released after the drag
            QCOMPARE(f.m_view.m_nGray, 255);
            Click(&d, kColorPrintWidths[1]); // the last change before OK
            QLineEdit* frequency = Control<QLineEdit>(&d, kColorFrequency);
            // Zero is refused by OK: one message appears, the dialog stays open, and the next
            // value can be typed into the same edit.
            frequency->setText("0");
            Click(&d, kOk);
            QVERIFY(d.isVisible());
            QCOMPARE(f.m_messages.Texts().size(), size_t(1));
            frequency->setText("3");
            Click(&d, kOk);
        });
        f.m_controller.OnGraphsColor();
        // The second print button stands for 4. It was pressed after the last update, so it is OK
        // that delivers it.
        QCOMPARE(f.m_view.m_nPrintLineWidth, 4);
        QCOMPARE(f.m_view.m_nSymbolStep, 3);
        QCOMPARE(f.m_view.m_nGray, 255);
    }
};

QTEST_MAIN(CGraphColorDlgTest)
#include "CGraphColorDlgTest.moc"
