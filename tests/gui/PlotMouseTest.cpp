// The mouse over the plot in a real main window: zoom by dragging across the axes with its
// rubber band, clicks that change nothing, Zoom Out by key and menu, the coordinates readout
// during a drag, the hover text in the status bar, and Copy Plot's two clipboard formats.

#include "GuiFixture.h"
#include "core/model/GraphSet.h"
#include "core/view/HoverText.h"
#include "core/view/Readout.h"
#include "gui/app/CommandIds.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CPlotMouse.h"
#include "gui/view/PlotClipboard.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QStatusBar>
#include <QSvgRenderer>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// A main window on the small fixture library (groups from 1e7 down to 1e-5 eV), painted once
// so that the axes under the pointer are those on the screen.
struct Started : StartedFrame {
    Started() {
        GraphSet& graphs = View().Graphs();
        graphs.m_graphs[1] = graphs.m_graphs[0];
        for (float& value : graphs.m_graphs[1].pAbsorption)
            value *= 1.5f;
        View().State().m_nGraphs = 2;
        Paint();
    }
    void Paint() { View().grab(); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(View().mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&View(), &event);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void MoveTo(QPoint at, Qt::MouseButtons buttons = Qt::LeftButton) {
        Send(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
        Paint();
    }
    ReadoutPoint Read(QPoint at) {
        return ComputeReadout(View().Graphs(), View().State(), View().Libraries().Count(),
                              {at.x(), at.y()}, View().width(), View().height());
    }
    // A point inside the axes, a fraction of the way along and up them.
    QPoint Inside(double along, double up) {
        const PixelBox box = Read({0, 0}).box;
        return {box.left + static_cast<int>((box.right - box.left) * along),
                box.bottom - static_cast<int>((box.bottom - box.top) * up)};
    }
    QAction* ZoomOut() { return frame.Action(kIdZoomOut); }
    QRubberBand* Band() { return View().PlotMouse().RubberBand(); }
};

struct RangeState {
    int nRange;
    float fMin;
    float fMax;
    bool operator==(const RangeState&) const = default;
};

RangeState RangeOf(CVemoView& view) {
    const ViewState& state = view.State();
    return {state.m_nEnergyRange, state.m_fEnergyMin, state.m_fEnergyMax};
}

} // namespace

class PlotMouseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitMainWindowTests(); }

    void dragSetsTheUserRangeThatTheReadoutReadsAtBothEnds_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("log-log") << 0;
        QTest::newRow("linear") << 1;
        QTest::newRow("ratio") << 2;
    }
    void dragSetsTheUserRangeThatTheReadoutReadsAtBothEnds() {
        QFETCH(int, mode);
        Started s;
        QVERIFY(s.exposed);
        s.View().State().m_bLinear = mode == 1;
        s.View().State().m_bRatio = mode == 2;
        s.Paint();
        QVERIFY(!s.ZoomOut()->isEnabled());
        const QPoint from = s.Inside(0.7, 0.5);
        const QPoint to = s.Inside(0.3, 0.4);
        const float fromEnergy = s.Read(from).fEnergy;
        const float toEnergy = s.Read(to).fEnergy;

        s.Press(from);
        s.MoveTo(to);
        // The band spans the axes' height between the two columns while the button is down.
        const PixelBox box = s.Read(from).box;
        QVERIFY(s.Band()->isVisible());
        QCOMPARE(s.Band()->geometry(),
                 QRect(QPoint(to.x(), box.top), QPoint(from.x(), box.bottom)));
        QCOMPARE(s.View().State().m_nEnergyRange, 0);
        s.Release(to);
        QVERIFY(!s.Band()->isVisible());

        const ViewState& view = s.View().State();
        QCOMPARE(view.m_nEnergyRange, 6);
        QCOMPARE(view.m_fEnergyMin, toEnergy);
        QCOMPARE(view.m_fEnergyMax, fromEnergy);
        QCOMPARE(view.m_bRatio, mode == 2);
        // The Energy Range dialog opens on the same choice.
        const EnergyRangeChoice& choice = s.View().EnergyRangeDlg()->m_choice;
        QCOMPARE(choice.SelectedRange(), int(kUserDefinedRange));
        QCOMPARE(choice.m_fMinEnergy, toEnergy);
        QCOMPARE(choice.m_fMaxEnergy, fromEnergy);
        QVERIFY(s.ZoomOut()->isEnabled());
    }

    void zoomOutGoesBackThroughTheRangesByKeyAndMenu() {
        Started s;
        QVERIFY(s.exposed);
        const RangeState original = RangeOf(s.View());
        s.Drag(s.Inside(0.2, 0.5), s.Inside(0.8, 0.5));
        const RangeState first = RangeOf(s.View());
        s.Drag(s.Inside(0.4, 0.5), s.Inside(0.6, 0.5));
        const RangeState second = RangeOf(s.View());
        QVERIFY(second.fMin > first.fMin && second.fMax < first.fMax);

        QTest::keyClick(&s.frame, Qt::Key_Backspace);
        QCOMPARE(RangeOf(s.View()), first);
        QVERIFY(s.ZoomOut()->isEnabled());
        s.ZoomOut()->trigger();
        QCOMPARE(RangeOf(s.View()), original);
        QCOMPARE(s.View().EnergyRangeDlg()->m_choice.SelectedRange(), int(kAllGroupsRange));
        QVERIFY(!s.ZoomOut()->isEnabled());
        // Nothing left to go back to: the key changes nothing.
        QTest::keyClick(&s.frame, Qt::Key_Backspace);
        QCOMPARE(RangeOf(s.View()), original);
    }

    void aRangeChosenInTheDialogStartsTheHistoryOver() {
        Started s;
        QVERIFY(s.exposed);
        s.Drag(s.Inside(0.2, 0.5), s.Inside(0.8, 0.5));
        QVERIFY(s.ZoomOut()->isEnabled());
        WhenModal([](QWidget* dialog) {
            Control<QRadioButton>(dialog, kRangeThermal)->click();
            Control<QPushButton>(dialog, kOk)->click();
        });
        s.frame.Action(kIdEnergyRange)->trigger();
        QCOMPARE(s.View().State().m_nEnergyRange, int(kThermalRange));
        QVERIFY(!s.ZoomOut()->isEnabled());
        // Cancel changes nothing, the history included.
        s.Drag(s.Inside(0.2, 0.5), s.Inside(0.8, 0.5));
        WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, kCancel)->click(); });
        s.frame.Action(kIdEnergyRange)->trigger();
        QVERIFY(s.ZoomOut()->isEnabled());
        s.ZoomOut()->trigger();
        QCOMPARE(s.View().State().m_nEnergyRange, int(kThermalRange));
    }

    void clicksAndShortDragsChangeNothing() {
        Started s;
        QVERIFY(s.exposed);
        const RangeState original = RangeOf(s.View());
        const QPoint at = s.Inside(0.5, 0.5);
        s.Press(at);
        s.Release(at);
        QCOMPARE(RangeOf(s.View()), original);
        // Three pixels is still a click, and shows no band.
        s.Press(at);
        s.MoveTo(at + QPoint(3, 2));
        QVERIFY(!s.Band()->isVisible());
        s.Release(at + QPoint(3, 2));
        QCOMPARE(RangeOf(s.View()), original);
        // A drag that starts outside the axes is no zoom.
        s.Drag(QPoint(5, 5), s.Inside(0.5, 0.5));
        QCOMPARE(RangeOf(s.View()), original);
        // Nor in the table plot.
        s.View().State().m_bRit = true;
        s.Drag(s.Inside(0.2, 0.5), s.Inside(0.8, 0.5));
        QCOMPARE(RangeOf(s.View()), original);
        QVERIFY(!s.ZoomOut()->isEnabled());
    }

    void readoutFollowsThePointerDuringADrag() {
        Started s;
        QVERIFY(s.exposed);
        s.frame.Action(kIdCoordinates)->trigger();
        QLineEdit* energy = s.View().CoordinatesDlg()->EnergyEdit();
        s.Press(s.Inside(0.2, 0.5));
        s.MoveTo(s.Inside(0.5, 0.5));
        const QString middle = energy->text();
        s.MoveTo(s.Inside(0.6, 0.5));
        QVERIFY(energy->text() != middle);
        s.Release(s.Inside(0.6, 0.5));
    }

    void statusBarShowsTheHoverTextAndReadyWhenThePointerLeaves() {
        Started s;
        QVERIFY(s.exposed);
        QStatusBar* bar = s.frame.statusBar();
        QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));
        // The first group, 10 MeV down to 100 keV, at the right end of the energy axis.
        const QPoint at = s.Inside(0.99, 0.5);
        s.MoveTo(at, Qt::NoButton);
        const QString text = bar->currentMessage();
        QVERIFY2(text.startsWith(QStringLiteral("Group 0: 10 MeV - 100 keV; 1: ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("; 2: ")));
        QCOMPARE(text, QString::fromStdString(ComputeHoverText(
                           s.View().Graphs(), s.View().State(), s.View().Libraries().Count(),
                           {at.x(), at.y()}, s.View().width(), s.View().height())));
        // Outside the axes, and after leaving the view, the pane is idle again.
        s.MoveTo(QPoint(2, 2), Qt::NoButton);
        QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));
        s.MoveTo(at, Qt::NoButton);
        QVERIFY(bar->currentMessage().startsWith(QStringLiteral("Group 0")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&s.View(), &leave);
        QCOMPARE(bar->currentMessage(), QStringLiteral("Ready"));
    }

    void copyPlotPutsTheViewsPictureAsImageAndSvg() {
        Started s;
        QVERIFY(s.exposed);
        QApplication::clipboard()->clear();
        QAction* copy = s.frame.Action(kIdCopyPlot);
        QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QTest::keyClick(&s.frame, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->hasImage());
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        const qreal ratio = s.View().devicePixelRatioF();
        QCOMPARE(image.size(), s.View().size() * ratio);
        // The view's own paint, not a grab of the screen.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 RenderViewImage(s.View(), ratio).convertToFormat(QImage::Format_RGB32));
        QVERIFY(mime->hasFormat(QStringLiteral("image/svg+xml")));
        const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), s.View().rect());
        // The drawing holds the plot: its curves are polylines.
        QVERIFY(svg.contains("<polyline"));
    }
};

QTEST_MAIN(PlotMouseTest)
#include "PlotMouseTest.moc"
