// The appearance dialog on the offscreen platform: rows beyond the graphs hidden, which change
// repaints the plot at once, the symbol box then Cancel, the printer buttons.

#include "gui/graphs/CGraphColorDlg.h"
#include "GuiFixture.h"
#include "core/model/ReactionCodes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace qelvar;
using namespace qelvar::test;

class CGraphColorDlgTest : public QObject {
    Q_OBJECT

private:
    static void Prepare(GuiFixture& f, int nGraphs) {
        const char* names[] = {"U-235", "U-238", "Fe-natural", "Zr-natural"};
        for (int k = 0; k < nGraphs; ++k)
            QVERIFY(f.AddGraph(DemoGraph(0, names[k], kAbsorption)));
    }
    // The colour chooser answers with these colours, an invalid one standing for Cancel.
    static void Answer(GuiFixture& f, std::vector<QColor> answers) {
        f.m_controller.GraphColor().m_chooseColor =
            [answers, next = size_t(0)](const QColor&, QWidget*) mutable -> std::optional<QColor> {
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
        f.m_graphs.m_graphs[5].logPen.color = Rgb(1, 2, 3);
        f.Script([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Change the Pen Color."));
            QCOMPARE(Control<QLabel>(&d, "1085")->text(),
                     QString("DEMO , Fe-natural , Absorption,293"));
            for (const char* id : {"1086", "1048", "1034", "1073", "1090", "1052", "1069", "1077"})
                QVERIFY2(d.findChild<QWidget*>(id)->isHidden(), id);
            for (const char* id : {"1083", "1045", "1019", "1070", "1085", "1047"})
                QVERIFY2(!d.findChild<QWidget*>(id)->isHidden(), id);
            QCOMPARE(Control<QLineEdit>(&d, "1078")->text(), QString("5"));
            QCOMPARE(Control<QSlider>(&d, "1096")->value(), 224);
            QVERIFY(Control<QRadioButton>(&d, "1114")->isChecked());
            for (const char* id : {"1116", "1117", "1118"})
                QVERIFY(!Control<QRadioButton>(&d, id)->isChecked());
            Click(&d, "1");
        });
        f.m_controller.OnGraphsColor();
        QCOMPARE(f.m_nRepaints, 1);
        QCOMPARE(f.m_graphs.m_graphs[5].logPen.color, Rgb(1, 2, 3));
        QCOMPARE(f.m_graphs.m_graphs[4].logPen.color, DefaultSlotColor(4));
    }

    void graphOnesColourWaitsForTheNextUpdate() {
        GuiFixture f;
        Prepare(f, 2);
        Answer(f, {QColor(255, 0, 0), QColor()});
        f.Script([&](QDialog& d) {
            Click(&d, "1019");
            QCOMPARE(f.m_nRepaints, 0);
            QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, DefaultSlotColor(0));
            Click(&d, "1024"); // cancelled, and sent all the same
            QCOMPARE(f.m_nRepaints, 1);
            QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, Rgb(255, 0, 0));
            QCOMPARE(f.m_graphs.m_graphs[1].logPen.color, DefaultSlotColor(1));
            Click(&d, "2");
        });
        f.m_controller.OnGraphsColor();
        QCOMPARE(f.m_graphs.m_graphs[0].logPen.color, Rgb(255, 0, 0));
    }

    void symbolBoxThenCancel() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([](QDialog& d) {
            Click(&d, "1070");
            Click(&d, "2");
        });
        f.m_controller.OnGraphsColor();
        QVERIFY(!f.m_graphs.m_graphs[0].bSymbols);
        QCOMPARE(f.m_nRepaints, 0);
        f.Script([](QDialog& d) {
            QVERIFY(Control<QCheckBox>(&d, "1070")->isChecked());
            Click(&d, "2");
        });
        f.m_controller.OnGraphsColor();
    }

    void grayDragFillsTheWholeSwatch() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([&](QDialog& d) {
            auto* swatch = Control<QWidget>(&d, "1098");
            const auto corner = [swatch] { return swatch->grab().toImage().pixelColor(0, 0); };
            QCOMPARE(corner(), QColor(Qt::white)); // opened: the white border
            auto* slider = Control<QSlider>(&d, "1096");
            slider->setSliderDown(true);
            slider->setSliderPosition(100);
            slider->setSliderDown(false);
            QCOMPARE(corner(), QColor(100, 100, 100));
            const QImage whole = swatch->grab().toImage();
            QCOMPARE(whole.pixelColor(whole.width() - 1, whole.height() - 1),
                     QColor(100, 100, 100));
            Click(&d, "2");
        });
        f.m_controller.OnGraphsColor();
    }

    void printerWidthAndSlider() {
        GuiFixture f;
        Prepare(f, 1);
        f.Script([&](QDialog& d) {
            Click(&d, "1117");
            QVERIFY(Control<QRadioButton>(&d, "1117")->isChecked());
            Click(&d, "1118");
            QVERIFY(Control<QRadioButton>(&d, "1118")->isChecked());
            QVERIFY(!Control<QRadioButton>(&d, "1117")->isChecked());
            QCOMPARE(f.m_nRepaints, 0);
            Click(&d, "1113");
            QCOMPARE(f.m_view.m_nScreenLineWidth, 1);
            QCOMPARE(f.m_view.m_nPrintLineWidth, 6);
            auto* slider = Control<QSlider>(&d, "1096");
            QTest::keyClick(slider, Qt::Key_End); // the keyboard changes nothing
            QCOMPARE(f.m_view.m_nGray, 224);
            slider->setSliderDown(true);
            slider->setSliderPosition(255);
            slider->setSliderDown(false); // released after the drag
            QCOMPARE(f.m_view.m_nGray, 255);
            Click(&d, "1117"); // the last change before OK
            QLineEdit* frequency = Control<QLineEdit>(&d, "1078");
            frequency->setText("0");
            Click(&d, "1");
            QVERIFY(d.isVisible());
            QCOMPARE(f.m_messages.Texts().size(), size_t(1));
            frequency->setText("3");
            Click(&d, "1");
        });
        f.m_controller.OnGraphsColor();
        QCOMPARE(f.m_view.m_nPrintLineWidth, 4);
        QCOMPARE(f.m_view.m_nSymbolStep, 3);
        QCOMPARE(f.m_view.m_nGray, 255);
    }
};

QTEST_MAIN(CGraphColorDlgTest)
#include "CGraphColorDlgTest.moc"
