// File > Compare Libraries... on two libraries opened from the command line (reading, the
// table, its filter and sorting, Cancel, a double-clicked row in the ratio plot), and View >
// Scattering Matrix (enabling, check mark, the painted cells, the status bar, Copy Plot).

#include "GuiFixture.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/view/MatrixPlot.h"
#include "gui/app/CommandIds.h"
#include "gui/export/CCompareDlg.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphEditController.h"
#include "gui/view/PlotClipboard.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// Two libraries: the small fixture, and the same with U-235's absorption raised in group 3 and
// U-238 left out.
std::vector<std::string> TwoLibraries(const TempDir& dir) {
    // Both libraries get the same material list beside them, so the findings come from the library
    // data alone. Group 3 of one nuclide is raised by a factor of 1.2, and the last nuclide is
    // dropped to give one structural finding.
    const auto rows = SmallMaterialList();
    wimsd::Library changed = SmallLibrary();
    changed.nuclides[1].absorption[3] *= 1.2f;
    changed.nuclides.pop_back();
    return {WriteLibrary(dir, "a.lib", SmallLibrary(), &rows),
            WriteLibrary(dir, "b.lib", changed, &rows)};
}

// The folder is declared before the frame, so it exists when the constructor body writes the
// libraries and is removed after the frame has gone. The frame is built in the body because its
// command line needs the paths of files already written.
struct TwoStarted {
    TempDir dir;
    std::unique_ptr<StartedFrame> s;
    TwoStarted() { s = std::make_unique<StartedFrame>(TwoLibraries(dir)); }
    // Refreshes the commands first, because triggering a QAction that is still disabled does
    // nothing. The window does not block: trigger() returns with it open, and the tests go on
    // driving it.
    CCompareDlg* Open() {
        s->frame.UpdateCommandUi();
        s->frame.Action(kIdCompareLibraries)->trigger();
        return s->View().CompareDlg();
    }
};

QTableWidget* Table(CCompareDlg* dialog) {
    return Control<QTableWidget>(dialog, "Findings");
}

// The filters hide rows instead of removing them, so rowCount() stays the same under a filter and
// hidden rows have to be left out here.
int VisibleRows(QTableWidget* table) {
    int rows = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        rows += table->isRowHidden(row) ? 0 : 1;
    return rows;
}

} // namespace

// Each test builds its own frame, so none depends on the plot state another left behind.
class CompareMatrixTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitMainWindowTests(); }

    void compareNeedsTwoLibraries() {
        StartedFrame one;
        QVERIFY(one.bStarted);
        one.frame.UpdateCommandUi();
        QVERIFY(!one.frame.Action(kIdCompareLibraries)->isEnabled());
        TwoStarted two;
        QVERIFY(two.s->bStarted);
        two.s->frame.UpdateCommandUi();
        QVERIFY(two.s->frame.Action(kIdCompareLibraries)->isEnabled());
    }

    void comparisonFillsASortableFilterableTable() {
        TwoStarted t;
        CCompareDlg* dialog = t.Open();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(Control<QComboBox>(dialog, "LibraryA")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(dialog, "LibraryB")->currentIndex(), 1);
        // The click is handled before mouseClick() returns, so the table and the report can be
        // read straight away.
        QTest::mouseClick(Control<QPushButton>(dialog, "Compare"), Qt::LeftButton);
        QTableWidget* table = Table(dialog);
        QCOMPARE(table->rowCount(), int(dialog->Report().findings.size()));
        QVERIFY(table->rowCount() >= 4);
        QVERIFY(Control<QLabel>(dialog, "Summary")->text().contains(QStringLiteral("identical")));
        // Largest first: the structural finding, then Abs_Fis (+63 %).
        QCOMPARE(dialog->FindingAt(0)->kind, std::string("only-in-a"));
        // FindingAt() takes a row of the table as shown, not an index into the report, so it has
        // to follow each change of sorting below.
        QCOMPARE(dialog->FindingAt(1)->type, std::string("Abs_Fis"));
        // Sorting by the nuclide column, then back by size.
        table->sortItems(2, Qt::AscendingOrder);
        // U-235 sorts before U-238 as text, so an ascending sort brings it to the top in place of
        // the structural finding.
        QCOMPARE(dialog->FindingAt(0)->name, std::string("U-235"));
        table->sortItems(0, Qt::DescendingOrder);
        QCOMPARE(dialog->FindingAt(0)->kind, std::string("only-in-a"));
        // Filters: by nuclide (any case), by type.
        Control<QLineEdit>(dialog, "NuclideFilter")->setText(QStringLiteral("u-238"));
        // U-238 is missing from the second library, so it has no graphs to compare and gives just
        // its structural row.
        QCOMPARE(VisibleRows(table), 1);
        // Cleared so that the type filter is tested on its own.
        Control<QLineEdit>(dialog, "NuclideFilter")->clear();
        QComboBox* type = Control<QComboBox>(dialog, "TypeFilter");
        type->setCurrentIndex(type->findText(QStringLiteral("Absorption")));
        QCOMPARE(VisibleRows(table), 1);
        // The count alone would also pass with the wrong row left showing, so the type of the
        // visible row is checked too.
        for (int row = 0; row < table->rowCount(); ++row)
            if (!table->isRowHidden(row))
                QCOMPARE(dialog->FindingAt(row)->type, std::string("Absorption"));
    }

    void doubleClickPlotsTheTwoGraphsInTheRatioPlot() {
        TwoStarted t;
        CCompareDlg* dialog = t.Open();
        QVERIFY(dialog->Compare());
        QTableWidget* table = Table(dialog);
        int row = 0;
        // The row is searched for because its place depends on the sorting by size. The bound
        // stops the search at the end of the table, and the check after it fails if no such row
        // exists.
        while (row < table->rowCount() && dialog->FindingAt(row)->type != "Absorption")
            ++row;
        QVERIFY(row < table->rowCount());
        CVemoView& view = t.s->View();
        // Opened before the double click, so that the graph count below is read from a bar that
        // had to be brought up to date.
        view.OnGraphBar();
        emit table->cellDoubleClicked(row, 0);
        QCoreApplication::processEvents();
        QCOMPARE(view.GraphEdit().GraphBar().Model().m_nGraphs, 2);
        QVERIFY(view.State().m_bRatio);
        // Graph 0 is the reference, and the paths below show that it comes from library A.
        QCOMPARE(view.State().m_nReference, 0);
        QCOMPARE(view.State().m_nGraphs, 2);
        const GraphSet& graphs = view.Graphs();
        QCOMPARE(graphs.m_graphs[0].szLibPath, view.Libraries().Path(0));
        QCOMPARE(graphs.m_graphs[1].szLibPath, view.Libraries().Path(1));
        QCOMPARE(graphs.m_graphs[1].nReaction, int(kAbsorption));
        // Both values have been written to a file and read back. QCOMPARE on floats allows a small
        // relative difference, so rounding on the way does no harm.
        QCOMPARE(graphs.m_graphs[1].pAbsorption[3], graphs.m_graphs[0].pAbsorption[3] * 1.2f);
        QVERIFY(t.s->messages.m_entries.empty());
        // A structural row has no graphs: nothing changes.
        emit table->cellDoubleClicked(0, 0);
        // Row 0 is the only-in-a finding, since the table starts with the largest first. The two
        // graphs plotted before must still be there.
        QCOMPARE(view.State().m_nGraphs, 2);
    }

    void cancelStopsTheReading() {
        TwoStarted t;
        CCompareDlg* dialog = t.Open();
        // The click lands while the first library is read (its progress keeps events flowing).
        QTimer::singleShot(0, dialog, [dialog] {
            QTest::mouseClick(Control<QPushButton>(dialog, "CancelReading"), Qt::LeftButton);
        });
        // Compare() returns when the reading has ended or been cancelled, so the click had to be
        // queued beforehand. False means cancelled.
        QVERIFY(!dialog->Compare());
        QCOMPARE(Control<QLabel>(dialog, "Summary")->text(),
                 QStringLiteral("Cancelled: nothing was compared."));
        QVERIFY(Control<QPushButton>(dialog, "Compare")->isEnabled());
        QVERIFY(dialog->Compare()); // and it can run again
    }

    void scatteringMatrixIsPaintedAndReadOut() {
        StartedFrame s;
        QVERIFY(s.exposed);
        QAction* matrix = s.frame.Action(kIdScatterMatrix);
        s.frame.UpdateCommandUi();
        QVERIFY(matrix->isEnabled()); // graph 1 is a Total graph
        QVERIFY(!matrix->isChecked());
        matrix->trigger();
        QVERIFY(s.View().State().m_bMatrix);
        // UpdateCommandUi() is not called again here, so the command itself must refresh the check
        // mark and the other actions.
        QVERIFY(matrix->isChecked());
        // The other plot modes wait while the matrix is shown.
        for (int id : {kIdRatio, kIdLinearScale, kIdResIntTable})
            QVERIFY(!s.frame.Action(id)->isEnabled());
        // The top left cell (group 0 to group 0) in its colour of the scale.
        const GraphRecord& graph = s.View().Graphs().m_graphs[0];
        const ScatterMatrix m = BuildScatterMatrix(graph);
        float lo = 0, hi = 0;
        QVERIFY(m.PositiveRange(lo, hi));
        const int width = s.View().width(), height = s.View().height();
        // The negative height makes logical y grow upwards while device y grows downwards.
        const Mapping mapping =
            ScreenPlotMapping(width, height, {kMatrixWindow, -kMatrixWindow}, {0, 0});
        // Halving the left edge of column 1 gives the middle of column 0 because the columns start
        // at x = 0. The rows take the mean of their two edges instead.
        const Point centre = mapping.LogicalToDevice(
            {MatrixColumnX(1, 6) / 2, (MatrixRowY(0, 6) + MatrixRowY(1, 6)) / 2});
        const QImage image = s.View().grab().toImage();
        // The grabbed image is in device pixels. At a ratio of 2, the point (50, 40) is pixel
        // (100, 80).
        const qreal ratio = s.View().devicePixelRatioF();
        const QColor pixel = image.pixelColor(int(centre.x * ratio), int(centre.y * ratio));
        const ColorRef want = MatrixColor(m.At(0, 0), lo, hi);
        QCOMPARE(pixel, QColor(RedOf(want), GreenOf(want), BlueOf(want)));
        // The status bar names the cell under the pointer.
        QMouseEvent move(QEvent::MouseMove, QPointF(centre.x, centre.y),
                         QPointF(s.View().mapToGlobal(QPoint(centre.x, centre.y))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers the move before it returns, without needing the real pointer, so
        // the message can be read next.
        QApplication::sendEvent(&s.View(), &move);
        QVERIFY2(s.frame.statusBar()->currentMessage().startsWith(QStringLiteral(
                     "From group 0 (1e+07 - 1e+05 eV) to group 0 (1e+07 - 1e+05 eV): ")),
                 qPrintable(s.frame.statusBar()->currentMessage()));
        // Copy Plot takes the same picture.
        QApplication::clipboard()->clear();
        // The clipboard was emptied first, so an image found on it now must come from this
        // command.
        s.frame.Action(kIdCopyPlot)->trigger();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasImage());
        const QImage copied = qvariant_cast<QImage>(mime->imageData());
        QCOMPARE(copied.pixelColor(int(centre.x * ratio), int(centre.y * ratio)), pixel);
        matrix->trigger();
        QVERIFY(!s.View().State().m_bMatrix);
        QVERIFY(!matrix->isChecked());
        QVERIFY(s.frame.Action(kIdResIntTable)->isEnabled());
    }

    void scatteringMatrixNeedsScatteringRows() {
        StartedFrame s;
        GraphRecord& graph = s.View().Graphs().m_graphs[0];
        graph.nReaction = kAbsorption;
        graph.pScatter.clear();
        s.frame.UpdateCommandUi();
        QVERIFY(!s.frame.Action(kIdScatterMatrix)->isEnabled());
        // Called directly, because the disabled action would not reach it. The handler has to
        // refuse by itself and say why.
        s.View().OnViewScatterMatrix();
        QVERIFY(!s.View().State().m_bMatrix);
        QCOMPARE(s.messages.Texts().back(), std::string(kNoMatrixMessage));
    }
};

// The class has Q_OBJECT and is defined in this source file, so its moc output must be included
// here, after the class.
QTEST_MAIN(CompareMatrixTest)
#include "CompareMatrixTest.moc"
