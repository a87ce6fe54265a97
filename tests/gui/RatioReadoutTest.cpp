// The main window's Ratio... command with its Select Reference dialog, enabling and check
// mark, the ratio plot's warning after a paint, and the coordinates readout following mouse
// moves sent to the view.

#include "GuiFixture.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/app/CommandIds.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CVemoDoc.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CSelectReferenceDlg.h"
#include "gui/view/CVemoView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// A main window started on the small fixture library (groups from 1e7 down to 1e-5 eV), with a
// second graph: graph 1's Total again, its absorption raised by a factor.
struct Started : StartedFrame {
    explicit Started(float factor = 1.5f) {
        GraphSet& graphs = View().Graphs();
        graphs.m_graphs[1] = graphs.m_graphs[0];
        for (float& value : graphs.m_graphs[1].pAbsorption)
            value *= factor;
        graphs.m_graphs[1].nTemp = 600;
        View().State().m_nGraphs = 2;
        frame.UpdateCommandUi();
    }
    QAction* Ratio() { return frame.Action(kIdRatio); }
    QAction* Coordinates() { return frame.Action(kIdCoordinates); }
    // Paints the view now, as the next repaint would.
    void Paint() { View().grab(); }
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(View().mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&View(), &move);
    }
};

} // namespace

class RatioReadoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitMainWindowTests(); }

    void ratioCommandRunsTheReferenceDialogAndShowsTheMode() {
        Started s;
        QVERIFY(s.exposed);
        QVERIFY(s.Ratio()->isEnabled());
        QVERIFY(!s.Ratio()->isChecked());

        QStringList texts;
        bool bThirdHidden = false;
        bool bOnWhileAsking = true;
        WhenModal([&](QWidget* dialog) {
            bOnWhileAsking = s.View().State().m_bRatio;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Reference"));
            QCOMPARE(dialog->objectName(), QString::fromLatin1(kSelectReferenceDialog));
            auto* first = Control<QRadioButton>(dialog, kReferenceGraphs[0]);
            auto* second = Control<QRadioButton>(dialog, kReferenceGraphs[1]);
            texts << first->text() << second->text();
            QVERIFY(first->isChecked());
            bThirdHidden = !Control<QRadioButton>(dialog, kReferenceGraphs[2])->isVisible();
            second->click();
            QVERIFY(second->isChecked());
            QVERIFY(!first->isChecked());
            Control<QPushButton>(dialog, kOk)->click();
        });
        s.Ratio()->trigger();
        QCOMPARE(texts, (QStringList{"SMALL,H1-in-H2O,Total,293", "SMALL,H1-in-H2O,Total,600"}));
        QVERIFY(bThirdHidden);
        QVERIFY(!bOnWhileAsking); // a paint behind the dialog shows the ordinary plot
        QVERIFY(s.View().State().m_bRatio);
        QCOMPARE(s.View().State().m_nReference, 1);
        QVERIFY(s.Ratio()->isChecked());
        s.Paint();
        QVERIFY(s.View().State().m_bRatioDrawn);

        // The command again leaves the mode without a dialog.
        s.Ratio()->trigger();
        QVERIFY(!s.View().State().m_bRatio);
        QVERIFY(!s.Ratio()->isChecked());

        // Cancel leaves the mode off.
        WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, kCancel)->click(); });
        s.Ratio()->trigger();
        QVERIFY(!s.View().State().m_bRatio);
        QVERIFY(!s.Ratio()->isChecked());
        QVERIFY(s.messages.m_entries.empty());
    }

    void ratioCommandFollowsTheGraphs() {
        Started s;
        GraphSet& graphs = s.View().Graphs();
        graphs.m_graphs[1].nReaction = kAbsorption;
        s.frame.UpdateCommandUi();
        QVERIFY(!s.Ratio()->isEnabled());
        graphs.m_graphs[1].nReaction = kTotal;
        graphs.m_graphs[1].nThermalGroups -= 1; // another group structure
        s.frame.UpdateCommandUi();
        QVERIFY(s.Ratio()->isEnabled());
        s.Ratio()->trigger(); // no dialog: the message, and nothing changes
        QCOMPARE(s.messages.Texts(),
                 (std::vector<std::string>{
                     " No. of Groups differ in graphs. Comparision is not possible "}));
        QVERIFY(!s.View().State().m_bRatio);
    }

    void ratioWarningComesAfterThePaintAndLeavesTheMode() {
        Started s(1e6f); // percentages far beyond 9900
        WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, kOk)->click(); });
        s.Ratio()->trigger();
        QVERIFY(s.View().State().m_bRatio);
        s.Paint();
        QVERIFY(!s.View().State().m_bRatio);
        QVERIFY(s.messages.m_entries.empty()); // not inside the paint
        QTRY_COMPARE(s.messages.m_entries.size(), size_t{2});
        QCOMPARE(s.messages.m_entries[0].caption, std::string(" Ratio plot Warning "));
        QCOMPARE(s.messages.m_entries[1].text,
                 std::string(" Change the Denominator or switch off the Ratio Option"));
        QTRY_VERIFY(!s.Ratio()->isChecked());
    }

    void readoutFollowsTheMouseOverTheView() {
        Started s;
        CVemoView& view = s.View();
        CCoordinatesDlg* readout = view.CoordinatesDlg();
        QVERIFY(!readout->isVisible());
        s.Coordinates()->trigger();
        QVERIFY(readout->isVisible());
        QCOMPARE(readout->windowTitle(), QStringLiteral("Energy and Cross Section"));
        QVERIFY(s.Coordinates()->isChecked());
        // Its right edge on the plot's right axis, so that the Eta/Nubar labels to its right
        // stay readable, and its top at the view's top.
        const int axis = view.mapToGlobal(QPoint(80 + view.width() * 8 / 10, 0)).x();
        QCOMPARE(readout->frameGeometry().right() + 1,
                 std::min(axis, view.screen()->availableGeometry().right() + 1));
        QCOMPARE(readout->frameGeometry().top(), view.mapToGlobal(QPoint(0, 0)).y());

        // The left end of the energy axis: E-5.
        s.MoveTo(QPoint(80, view.height() - 50));
        QCOMPARE(readout->EnergyEdit()->text(), QStringLiteral("1e-05"));
        QCOMPARE(readout->EnergyUnit()->text(), QStringLiteral("eV"));
        QVERIFY(readout->ValueEdit()->isVisible());
        QCOMPARE(readout->ValueUnit()->text(), QStringLiteral("barn"));
        QVERIFY(!readout->EtaNubarEdit()->isVisible());
        // 8 of the 12 decades along: 1000 eV.
        const int x = 80 + static_cast<int>(0.8 * view.width()) * 8 / 12;
        s.MoveTo(QPoint(x, 100));
        QCOMPARE(readout->EnergyUnit()->text(), QStringLiteral("keV"));
        const QString value = readout->ValueEdit()->text();
        s.MoveTo(QPoint(x, 300));
        QVERIFY(readout->ValueEdit()->text() != value);

        // In the ratio plot the value is a percentage.
        WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, kOk)->click(); });
        s.Ratio()->trigger();
        s.MoveTo(QPoint(x, 300));
        QCOMPARE(readout->ValueUnit()->text(), QStringLiteral("%"));

        // The close box clears the check mark; the command opens it again and closes it.
        readout->close();
        QVERIFY(!readout->isVisible());
        QVERIFY(!view.State().m_bCoordinates);
        QVERIFY(!s.Coordinates()->isChecked());
        s.Coordinates()->trigger();
        QVERIFY(readout->isVisible());
        s.Coordinates()->trigger();
        QVERIFY(!readout->isVisible());
        QVERIFY(!s.Coordinates()->isChecked());
        // Closed, it follows nothing.
        const QString before = readout->EnergyEdit()->text();
        s.MoveTo(QPoint(80, view.height() - 50));
        QCOMPARE(readout->EnergyEdit()->text(), before);
    }
};

QTEST_MAIN(RatioReadoutTest)
#include "RatioReadoutTest.moc"
