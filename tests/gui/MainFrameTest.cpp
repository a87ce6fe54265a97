// The main window: menus, toolbar, status bar, commands of later work disabled, the keys and
// their effect on the view, the Legend check mark and the Linear Scale rule, help and the
// settings names.

#include "GuiFixture.h"
#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/view/PlotCommon.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CLockIndicators.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/app/CommandIds.h"
#include "gui/app/CommandTable.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/WindowPlacement.h"
#include "gui/export/CExportController.h"
#include "gui/export/CSaveCrossSectionDlg.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphColorDlg.h"
#include "gui/graphs/CGraphEditController.h"
#include "gui/graphs/CGraphSelectDlg.h"
#include "gui/graphs/CScatteringTypeDlg.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CSelectReferenceDlg.h"
#include "gui/view/CVemoView.h"
#include "support/RitFixture.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// Item texts of a menu, "-" for a separator.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

// Finds the menu by object name, not by title. The result is null for an unknown name and the
// callers use it unchecked, so the name must be one that the frame gives.
QMenu* Menu(const CMainFrame& frame, const char* name) {
    return frame.findChild<QMenu*>(QString::fromLatin1(name));
}

using Started = StartedFrame;

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order they are declared. A test
// of fixed texts or states builds a bare CMainFrame; one that needs a graph, a paint or the
// keyboard uses Started. The frames are separate, but the settings profile is shared, so a test
// that writes to it removes its keys at the end. A failed check returns from the slot at once and
// skips that removal.
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    // The application name is replaced after InitMainWindowTests(), which sets the usual names and
    // would otherwise undo the change.
    void initTestCase() {
        InitMainWindowTests();
        // A profile of its own: the start-up tests, which run beside these, fill theirs with
        // the libraries they open.
        QCoreApplication::setApplicationName(QStringLiteral("QelvarMainFrameTest"));
        // The fixture emptied the profile under the usual name. QSettings() looks the names up
        // when it is constructed, so this one empties the renamed profile, which may hold entries
        // of an earlier run.
        QSettings().clear();
    }

    void menusHoldTheCommandsInOrder() {
        CVemoDoc doc;
        CMainFrame frame(doc);
        QStringList titles;
        for (const QAction* action : frame.menuBar()->actions())
            titles << action->text();
        // The menu texts are compared raw: "&" marks the mnemonic letter and the part after a tab
        // is the shortcut shown at the right, so a changed shortcut fails here as well.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        QCOMPARE(Items(Menu(frame, "MenuFile")),
                 (QStringList{"&Add Library...\tCtrl+O", "-", "&Print...\tCtrl+P", "Print Pre&view",
                              "P&rint Setup...", "-", "Save as BITMAP...", "Save Cross Section...",
                              "Compare Libraries...", "-", "Recent File", "-", "E&xit\tCtrl+Q"}));
        QCOMPARE(Items(Menu(frame, "MenuEdit")),
                 (QStringList{"Add/Remove/Edit Graphs...", "Clear All", "Graphs Color...",
                              "Energy Range", "-", "Copy Plot\tCtrl+C"}));
        QCOMPARE(Items(Menu(frame, "MenuView")),
                 (QStringList{"&Toolbar", "&Status Bar", "Legend", "Ratio...", "Linear Scale",
                              "Zoom Out\tBackspace", "Coordinates..", "Res.Int.Table",
                              "Scattering Matrix"}));
        QCOMPARE(Items(Menu(frame, "MenuHelp")),
                 (QStringList{"Table of Contents\tF1", "Index", "&About Qelvar..."}));
    }

    void toolbarButtonsAreInOrderWithTheirPrompts() {
        CVemoDoc doc;
        CMainFrame frame(doc);
        QStringList ids;
        // A button's object name is its command id in decimal, which is why the expected list
        // holds numbers.
        for (const QAction* action : frame.ToolBar()->actions())
            ids << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        QCOMPARE(ids, (QStringList{"57607", "-", "32792", "32773", "32784", "32785", "-", "32772",
                                   "32779", "32775", "32776", "32777", "32800", "32794", "32795",
                                   "-", "57664"}));
        struct Prompt {
            int nId;
            const char* szStatus;
            const char* szTip;
        };
        const Prompt prompts[] = {
            {kIdFilePrint, "Print the active document", "Print"},
            {kIdAddRemoveEditGraphs, "To Add, Remove and Edit the Graphs", "Add,Remove,Edit"},
            {kIdSaveBitmap, "Save as BITMAP Image in disk file", "BITMAP"},
            {kIdGraphsColor, "Change Graph's Color", "Graph Color"},
            {kIdLinearScale, "View in Linear Scale", "Linear"},
            {kIdEnergyRange, "Edit Energy Range", "Energy Range"},
            {kIdResIntTable, "Resonant Integral table Data", "Res.Int.Tab"},
            {kIdZoomOut, "Go back to the energy range before the last zoom", "Zoom Out"},
        };
        for (const Prompt& prompt : prompts) {
            QAction* action = frame.Action(prompt.nId);
            QCOMPARE(action->statusTip(), QString::fromLatin1(prompt.szStatus));
            QCOMPARE(action->toolTip(), QString::fromLatin1(prompt.szTip));
        }
        // An icon whose picture cannot be loaded gives a null pixmap, so this finds a missing
        // resource as well as a button without an icon.
        for (const QAction* action : frame.ToolBar()->actions())
            if (!action->isSeparator())
                QVERIFY2(!action->icon().pixmap(30, 16).isNull(), qPrintable(action->objectName()));
        QVERIFY(frame.ToolBar()->isMovable());
        QCOMPARE(frame.ToolBar()->allowedAreas(), Qt::AllToolBarAreas);
        QCOMPARE(frame.toolBarArea(frame.ToolBar()), Qt::TopToolBarArea);
    }

    void reopeningTheNewestLibraryLeavesTheProfileAsItIs() {
        // Starts from no list at all, so that the two calls below leave exactly "two" before
        // "one".
        QSettings().remove(QStringLiteral("Recent File List"));
        AddRecentFile(QStringLiteral("/data/one"));
        AddRecentFile(QStringLiteral("/data/two"));
        const QString profile = QSettings().fileName();
        // A rewrite replaces the file: a new one takes the old one's name.
        const auto fileId = [&profile] {
            // The inode number identifies the file behind the name. Zero stands for a failed
            // stat(), and the check on `before` rules that out, since two failures would otherwise
            // compare as equal.
            struct stat info {};
            return ::stat(QFile::encodeName(profile).constData(), &info) == 0 ? info.st_ino
                                                                              : ino_t{0};
        };
        const ino_t before = fileId();
        QVERIFY(before != 0);
        // "two" is already at the front, so the list would not change and the file must not be
        // written again.
        AddRecentFile(QStringLiteral("/data/two"));
        QCOMPARE(fileId(), before);
        // Moving "one" to the front does change the order. This is the counter-check: it shows
        // that a write is visible through the inode at all.
        AddRecentFile(QStringLiteral("/data/one"));
        QVERIFY(fileId() != before);
        QCOMPARE(LoadRecentFiles(), (QStringList{"/data/one", "/data/two"}));
        QSettings().remove(QStringLiteral("Recent File List"));
    }

    // Needs an empty recent list at its start. The profile was emptied in initTestCase and the
    // test before this one removes its entries; tests that start a library, which add one, are
    // declared further down.
    void commandsAreEnabledAndRecentFileIsGreyedWhileEmpty() {
        CVemoDoc doc;
        CMainFrame frame(doc);
        frame.UpdateCommandUi();
        QVERIFY(!frame.Action(kIdClearAll)->isEnabled()); // no second graph to clear
        for (int id :
             {kIdAddRemoveEditGraphs, kIdGraphsColor, kIdEnergyRange, kIdLegend, kIdHelpContents,
              kIdHelpIndex, kIdAppAbout, kIdAppExit, kIdViewToolbar, kIdViewStatusBar, kIdFilePrint,
              kIdFilePrintPreview, kIdFilePrintSetup, kIdSaveBitmap, kIdSaveCrossSection, kIdRatio,
              kIdCoordinates, kIdResIntTable})
            QVERIFY2(frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(!frame.Action(kIdRecentFile)->isEnabled());
        // The list holds four entries, newest first. After "five" it is five, four, three, two,
        // with "one" dropped; "two" again moves to the front instead of appearing twice, which
        // gives two, five, four, three.
        AddRecentFile(QStringLiteral("/data/one"));
        for (const char* file :
             {"/data/two", "/data/three", "/data/four", "/data/five", "/data/two"})
            AddRecentFile(QString::fromLatin1(file));
        QCOMPARE(LoadRecentFiles(),
                 (QStringList{"/data/two", "/data/five", "/data/four", "/data/three"}));
        // The first frame was built while the list was empty; a new one on the same document
        // starts with the four entries.
        CMainFrame again(doc);
        QCOMPARE(again.RecentFileEntries().size(), size_t{4});
        QCOMPARE(again.RecentFileEntries()[0]->text(), QStringLiteral("&1 /data/two"));
        QVERIFY(!again.Action(kIdRecentFile)->isVisible());
        QStringList items = Items(Menu(again, "MenuFile"));
        // Ten items, separators included, come before the recent files, so the four entries take
        // places 10 to 13 and the placeholder moves to 14. Items() lists hidden actions too, which
        // is why the placeholder still counts.
        QCOMPARE(items.indexOf(QStringLiteral("&1 /data/two")), 10);
        QCOMPARE(items[14], QStringLiteral("Recent File")); // hidden
        QCOMPARE(items[15], QStringLiteral("-"));
        QSettings().remove(QStringLiteral("Recent File List"));
        // The organization name is part of where QSettings keeps the profile, so changing it would
        // lose sight of the existing settings. initTestCase replaces only the application name.
        QCOMPARE(QCoreApplication::organizationName(),
                 QStringLiteral("Local AppWizard-Generated Applications"));
    }

    void printerSettingsAreKeptInTheProfile() {
        {
            // The block destroys this printer before the second one is made, so the values checked
            // below can only have come through the profile. The PDF format lets the test run
            // without a printer installed.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(QPageLayout::Landscape);
            // QMarginsF takes left, top, right, bottom. The four values differ, so a mix-up of
            // sides would show in the left and bottom checks.
            printer.setPageMargins(QMarginsF(12, 13, 14, 15), QPageLayout::Millimeter);
            SavePrinterSettings(printer);
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        LoadPrinterSettings(printer);
        const QPageLayout layout = printer.pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A5);
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(layout.margins(QPageLayout::Millimeter).left(), 12.0);
        QCOMPARE(layout.margins(QPageLayout::Millimeter).bottom(), 15.0);
        QSettings settings;
        QVERIFY(settings.contains(QStringLiteral("Printer/PageSize")));
        // Removing the group name deletes the keys below it as well, so no later test starts from
        // this page layout.
        settings.remove(QStringLiteral("Printer"));
    }

    void linearScaleRuleFollowsEachPaint() {
        Started started;
        // A window that is not up gets no paint, and here the paint is what applies the rule.
        QVERIFY(started.exposed);
        QAction* linear = started.frame.Action(kIdLinearScale);
        started.View().Graphs().m_graphs[0].pAbsorption[1] = 25000.0f;
        linear->trigger(); // on, then the repaint finds the big value and switches it off
        // The repaint comes later from the event loop, so the check is repeated while events run
        // instead of being made once.
        QTRY_VERIFY(!linear->isEnabled());
        QVERIFY(!started.View().State().m_bLinear);
    }

    void statusBarShowsReadyAndTheLockPanes() {
        CVemoDoc doc;
        CMainFrame frame(doc);
        QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
        frame.statusBar()->showMessage(QStringLiteral("Edit Energy Range"));
        // QStatusBar itself would be left with an empty message after clearMessage(); the frame
        // has to put "Ready" back.
        frame.statusBar()->clearMessage();
        QCOMPARE(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
        CLockIndicators* locks = frame.LockIndicators();
        QCOMPARE(locks->CapsPane()->text(), QStringLiteral("CAP"));
        QCOMPARE(locks->NumPane()->text(), QStringLiteral("NUM"));
        QCOMPARE(locks->ScrollPane()->text(), QStringLiteral("SCRL"));
        // The offscreen platform reports no lock state: all three stay greyed.
        QVERIFY(!CLockIndicators::PlatformReportsLocks());
        QVERIFY(!locks->CapsPane()->isEnabled());
        // On X11 the modifier state of a key event decides.
        locks->OnNativeState(0x02 | 0x10, Qt::Key_A, true);
        // In the X11 state mask 0x02 is the Lock bit and 0x10 is Mod2, which by convention carries
        // Num Lock. A is not a lock key, so the two bits are taken as they stand and both panes
        // light up.
        QVERIFY(locks->CapsPane()->isEnabled());
        QVERIFY(locks->NumPane()->isEnabled());
        // X11 reports the modifiers as they were just before the event. The press that switches
        // Caps Lock off therefore still carries 0x02, and the pane must show the opposite. Num
        // Lock goes out because its bit is missing.
        locks->OnNativeState(0x02, Qt::Key_CapsLock, true); // this press turns Caps Lock off
        QVERIFY(!locks->CapsPane()->isEnabled());
        QVERIFY(!locks->NumPane()->isEnabled());
        QVERIFY(!locks->ScrollPane()->isEnabled());
    }

    void toolbarAndStatusBarCanBeHidden() {
        CVemoDoc doc;
        CMainFrame frame(doc);
        frame.show();
        frame.Action(kIdViewToolbar)->trigger();
        // isHidden() tells whether the widget itself was hidden, whatever the state of its parent,
        // so it tests the command and not the visibility of the frame.
        QVERIFY(frame.ToolBar()->isHidden());
        QVERIFY(!frame.Action(kIdViewToolbar)->isChecked());
        frame.Action(kIdViewStatusBar)->trigger();
        QVERIFY(frame.statusBar()->isHidden());
    }

    void arrowKeysAndHomeMoveTheLegend() {
        Started started;
        QVERIFY(started.exposed);
        ViewState& view = started.View().State();
        QWidget* target = &started.View();
        // Steps are 5 pixels and the left edge stops at 1: from 3, Left would give -2 and is held
        // at 1, then two Rights give 6 and 11. The vertical offset has no such stop at 0: Down
        // gives 5, two Ups give 0 and -5.
        view.m_nLegendX = 3;
        QTest::keyClick(target, Qt::Key_Left);
        QCOMPARE(view.m_nLegendX, 1);
        QTest::keyClick(target, Qt::Key_Right);
        QTest::keyClick(target, Qt::Key_Right);
        QCOMPARE(view.m_nLegendX, 11);
        QTest::keyClick(target, Qt::Key_Down);
        QCOMPARE(view.m_nLegendY, 5);
        QTest::keyClick(target, Qt::Key_Up);
        QTest::keyClick(target, Qt::Key_Up);
        QCOMPARE(view.m_nLegendY, -5);
        QTest::keyClick(target, Qt::Key_Home);
        QCOMPARE(view.m_nLegendX, 1);
        QCOMPARE(view.m_nLegendY, 0);
        // The keys are plain keys: with a modifier nothing happens.
        QTest::keyClick(target, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(view.m_nLegendX, 1);
    }

    void resonanceKeys() {
        Started started;
        QVERIFY(started.exposed);
        ViewState& view = started.View().State();
        QWidget* target = &started.View();
        // The fixture's groups: 2 fast, 2 resonance (2 and 3), 2 thermal.
        view.m_nRitGroup = 3;
        // With groups 2 and 3 only, N at the last group wraps to the first, 3 to 2. P at the first
        // wraps to the last, 2 to 3, and then steps back to 2.
        QTest::keyClick(target, Qt::Key_N);
        QCOMPARE(view.m_nRitGroup, 2);
        QTest::keyClick(target, Qt::Key_P);
        QCOMPARE(view.m_nRitGroup, 3);
        QTest::keyClick(target, Qt::Key_P);
        QCOMPARE(view.m_nRitGroup, 2);
        // S and T only while the resonance table plot is on.
        QVERIFY(view.m_bRitVsSigma);
        QTest::keyClick(target, Qt::Key_T);
        QVERIFY(view.m_bRitVsSigma);
        // The flag is set by hand, not through the command, because S and T need no more than this
        // to take effect.
        view.m_bRit = true;
        QTest::keyClick(target, Qt::Key_T);
        QVERIFY(!view.m_bRitVsSigma);
        QTest::keyClick(target, Qt::Key_S);
        QVERIFY(view.m_bRitVsSigma);
    }

    // Res.Int.Table: refused without tables, then the table plot with its check mark, the
    // abscissa keys and the group keys, and off again.
    void resIntTableCommandAndKeys() {
        Started started(true);
        QVERIFY(started.exposed);
        CVemoView& view = started.View();
        ViewState& state = view.State();
        QAction* rit = started.frame.Action(kIdResIntTable);
        // The command stays enabled without tables: it is refused with a message when chosen, not
        // greyed beforehand.
        QVERIFY(rit->isEnabled());
        rit->trigger(); // graph 1 of the start-up, Hydrogen Total, has no tables
        QCOMPARE(
            started.messages.Texts(),
            std::vector<std::string>{" Res. Int Table data is not available for all the graphs "});
        QVERIFY(!state.m_bRit);
        QVERIFY(!rit->isChecked());

        GraphChoice choice;
        choice.nin = kZirconium;
        choice.reaction = kAbsorption;
        choice.bRit = true;
        choice.absPoint = RitPoint{50, 600};
        // Loads straight into slot 0, replacing the start-up's graph without going through the
        // selection dialog. The command can then find tables for the one graph shown.
        QCOMPARE(LoadGraphIntoSlot(view.Libraries(), view.Graphs(), 0, choice, started.messages),
                 ReadStatus::kLoaded);
        const QImage before = view.grab().toImage();
        rit->trigger();
        QVERIFY(state.m_bRit);
        QVERIFY(rit->isChecked());
        // Groups are counted from 0, so the number of fast groups is also the index of the first
        // resonance group. The plot starts there, and the graph's record holds one table for each
        // resonance group.
        QCOMPARE(state.m_nRitGroup, kRitFast);
        QCOMPARE(view.Graphs().m_ritRecords[0].ppTables.size(), size_t(kRitRes));
        const QImage plot = view.grab().toImage();
        QVERIFY(plot != before);

        QWidget* target = &view;
        QTest::keyClick(target, Qt::Key_T);
        QVERIFY(!state.m_bRitVsSigma);
        QVERIFY(view.grab().toImage() != plot);
        QTest::keyClick(target, Qt::Key_S);
        QVERIFY(state.m_bRitVsSigma);
        // Going back with S must give the same picture pixel by pixel, so T may leave nothing else
        // changed behind.
        QCOMPARE(view.grab().toImage(), plot);
        // Resonance groups 2, 3 and 4: N and P wrap at both ends.
        for (int expected : {3, 4, 2}) {
            QTest::keyClick(target, Qt::Key_N);
            QCOMPARE(state.m_nRitGroup, expected);
        }
        // The loop ended on group 2, the first one, so P has to wrap to 4, the last.
        QTest::keyClick(target, Qt::Key_P);
        QCOMPARE(state.m_nRitGroup, 4);
        QVERIFY(view.grab().toImage() != plot);

        rit->trigger();
        QVERIFY(!state.m_bRit);
        QVERIFY(!rit->isChecked());
        QVERIFY(state.m_bRitVsSigma); // kept for the next time
        // Still the one refusal from the start: switching the plot on and off with tables loaded
        // reports nothing.
        QCOMPARE(started.messages.Texts().size(), size_t(1));
    }

    // The Edit menu's graph commands reach the graph bar and the graph set of this window.
    void graphCommandsOpenTheBarAddAndClear() {
        Started started;
        QAction* clearAll = started.frame.Action(kIdClearAll);
        // Brings the enabled states up to date with the current graph count; without the call a
        // check could read the state from before the last change.
        started.frame.UpdateCommandUi();
        QVERIFY(!clearAll->isEnabled());
        started.frame.Action(kIdAddRemoveEditGraphs)->trigger();
        QVERIFY(started.View().State().m_bGraphBar);
        CGraphBarDlg& bar = started.View().GraphEdit().GraphBar();
        QVERIFY(bar.isVisible());
        // The selection dialog opens on the shown graph; OK adds it as graph 2.
        started.View().GraphEdit().m_runModal = [](QDialog&) { return int(QDialog::Accepted); };
        // The buttons are found by their names in ControlNames.h, so a changed label does not
        // break the test.
        auto* add = bar.findChild<QAbstractButton*>(kBarAdd);
        QVERIFY(add);
        add->click();
        // Lets whatever the click has posted run before the graph count is read.
        QCoreApplication::processEvents();
        QCOMPARE(started.View().State().m_nGraphs, 2);
        QVERIFY(started.View().Graphs().m_graphs[1].IsLoaded());
        started.frame.UpdateCommandUi();
        QVERIFY(clearAll->isEnabled());
        // Clear All keeps graph 1, so the count falls from 2 to 1 and the command has nothing left
        // to do, hence greyed again.
        clearAll->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(started.View().State().m_nGraphs, 1);
        started.frame.UpdateCommandUi();
        QVERIFY(!clearAll->isEnabled());
    }

    void afterAddTheKeyboardReachesTheBarsSpinBelowTheView() {
        Started started;
        QVERIFY(started.exposed);
        started.frame.Action(kIdAddRemoveEditGraphs)->trigger();
        CGraphBarDlg& bar = started.View().GraphEdit().GraphBar();
        // The bar stands below the view, which makes room for it: no part of the plot is hidden.
        QDockWidget* dock = started.frame.GraphBarDock();
        QVERIFY(dock->isVisible());
        QVERIFY(bar.isVisible());
        // bottom() is the last row inside the view, one less than the row below it, so a dock
        // standing directly beneath passes and one overlapping by more than that row does not.
        QVERIFY(dock->geometry().top() >= started.View().geometry().bottom());
        // Taken before the second graph is added, to compare with the width once the bar has shown
        // different graphs.
        const int width = bar.width();
        // Stands in for running the dialog: it reports OK at once without showing anything, so the
        // dialog's initial choice is what gets added and the test does not block.
        started.View().GraphEdit().m_runModal = [](QDialog&) { return int(QDialog::Accepted); };
        bar.findChild<QAbstractButton*>(kBarAdd)->click();
        QCoreApplication::processEvents();
        QCOMPARE(started.View().State().m_nGraphs, 2);
        // The focus is asked of the application and not of the bar, so the check fails if the view
        // or another window has kept the keyboard.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QString::fromLatin1(kBarNumber));
        QCOMPARE(qobject_cast<QLineEdit*>(focus)->text(), QStringLiteral("2"));
        // Down steps the spin to graph 1; the legend, whose key Down also is, stays.
        const int legendY = started.View().State().m_nLegendY;
        // The key goes to the widget that really has the focus, as a user's key would. If the view
        // had kept it, the legend would move and the spin would stay at 2.
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(qobject_cast<QLineEdit*>(focus)->text(), QStringLiteral("1"));
        QCOMPARE(started.View().State().m_nLegendY, legendY);
        QCOMPARE(bar.width(), width); // whatever it shows
        bar.findChild<QAbstractButton*>(kBarClose)->click();
        QCoreApplication::processEvents();
        QVERIFY(!dock->isVisible());
        // Closing the bar with its own button must also clear the view's flag, or the state would
        // claim a bar that is no longer there.
        QVERIFY(!started.View().State().m_bGraphBar);
    }

    void legendCommandTogglesItsCheckMark() {
        Started started;
        QAction* legend = started.frame.Action(kIdLegend);
        QVERIFY(!legend->isChecked());
        legend->trigger();
        QVERIFY(started.View().State().m_bLegend);
        // Checked without a call to UpdateCommandUi(): the command itself has to bring its mark in
        // line with the state.
        QVERIFY(legend->isChecked());
        legend->trigger();
        QVERIFY(!started.View().State().m_bLegend);
        QVERIFY(!legend->isChecked());
    }

    void ctrlOOpensLibrariesAndTheRecentFilesFollowEveryLibrary() {
        // Removed before the start-up, not after it: earlier tests have left their libraries in
        // the list, and the start-up adds its own, which is checked first.
        QSettings().remove(QStringLiteral("Recent File List"));
        Started started;
        QVERIFY(started.exposed);
        const QString first = QString::fromStdString(started.View().Libraries().Path(0));
        QCOMPARE(LoadRecentFiles(), QStringList{first});
        const std::string second = SmallLibraryFile(started.dir, "second.lib", true);
        // The start-up has used up the fixture's preset selection, which was the first call of the
        // chooser. This is the answer to the second call, the one that Ctrl+O makes.
        started.chooser.m_selections = {{second}};
        QTest::keyClick(&started.frame, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(started.chooser.m_nCalls, 2);
        QCOMPARE(started.View().Libraries().Count(), 2);
        QCOMPARE(LoadRecentFiles(), (QStringList{QString::fromStdString(second), first}));
        // A recent entry opens its library as Add Library does: here a duplicate, told so.
        Menu(started.frame, "MenuFile")->aboutToShow();
        // Emitting aboutToShow() gives the frame the menu's cue to renew its recent entries
        // without a menu popping up.
        QCOMPARE(started.frame.RecentFileEntries().size(), size_t{2});
        // Entry 1 is the older one, the library of the start-up, which is still open. It is
        // reported and not added, so the count stays at 2.
        started.frame.RecentFileEntries()[1]->trigger();
        QCOMPARE(started.messages.Texts(), std::vector<std::string>{"SMALL already included"});
        QCOMPARE(started.View().Libraries().Count(), 2);
        QSettings().remove(QStringLiteral("Recent File List"));
    }

    void checkableCommandsShowACheckMarkInTheViewMenu() {
        // A menu draws an item's icon in place of its check mark: every checkable command in
        // the View menu, and only those, shows a check box there and no picture over it.
        Started started;
        started.frame.Action(kIdLegend)->trigger();
        const QList<QAction*> actions = Menu(started.frame, "MenuView")->actions();
        int checkable = 0;
        for (const QAction* action : actions) {
            // The object name is the command id in decimal. An action without such a name, a
            // separator included, would find no command and fail the next check.
            const CommandInfo* info = FindCommand(action->objectName().toInt());
            QVERIFY(info);
            QCOMPARE(action->isCheckable(), info->bCheckable);
            if (!info->bCheckable)
                continue;
            ++checkable;
            // Either there is no picture or it is kept out of menus; in both cases the check box
            // stays visible.
            QVERIFY2(action->icon().isNull() || !action->isIconVisibleInMenu(),
                     qPrintable(action->text()));
            // The toolbar keeps the picture.
            QCOMPARE(action->icon().isNull(), !*info->szIcon);
        }
        // toolbar, status bar, Legend, Ratio, Linear, Coordinates, RIT, Scattering Matrix
        QCOMPARE(checkable, 8);
        QVERIFY(started.frame.Action(kIdLegend)->isChecked());
    }

    void linearScaleIsGreyedAndSwitchedOffAbove19000() {
        Started started;
        QAction* linear = started.frame.Action(kIdLinearScale);
        // The first paint sets the energy axis that the value range looks at.
        started.View().repaint();
        QVERIFY(linear->isEnabled());
        linear->trigger();
        QVERIFY(started.View().State().m_bLinear);
        QVERIFY(linear->isChecked());
        GraphRecord& graph = started.View().Graphs().m_graphs[0];
        // Just over the limit of 19000. The value must lie in a group that the axis shows, since
        // the range looks only at those.
        graph.pAbsorption[1] = 19500.0f; // a fast group, inside the axis
        // Applies the rule at once, without waiting for a paint: it greys the command and also
        // clears the flag and the check mark.
        started.frame.UpdateCommandUi();
        QVERIFY(!linear->isEnabled());
        QVERIFY(!linear->isChecked());
        QVERIFY(!started.View().State().m_bLinear);
        graph.pAbsorption[1] = 1.0f;
        // A small value makes the command available again but does not switch the linear scale
        // back on; that is left to the user.
        started.frame.UpdateCommandUi();
        QVERIFY(linear->isEnabled());
        QVERIFY(!linear->isChecked());
    }

    void mainWindowKeepsRoomForTheWholePlot() {
        Started started;
        // Far below the minimum on purpose: the window's own minimum size has to hold the view at
        // its limits.
        started.frame.resize(200, 150);
        QApplication::processEvents();
        QVERIFY(started.View().width() >= kMinClientWidth);
        QVERIFY(started.View().height() >= kMinClientHeight);
        // Also while the graph bar takes its strip below the view.
        started.frame.Action(kIdAddRemoveEditGraphs)->trigger();
        // Asked for again because the dock now needs height too; the window's minimum has to grow
        // by it, or the strip would be taken from the plot.
        started.frame.resize(200, 150);
        QApplication::processEvents();
        QVERIFY(started.View().height() >= kMinClientHeight);
    }

    void dialogsAreAsWideAsTheirCaptions() {
        Started started;
        CGraphEditController& edit = started.View().GraphEdit();
        CAboutDlg about;
        // The element type is spelled out because the dialogs are of different classes and no
        // common type could be deduced from the list. Only addresses are held, and the loop
        // deletes nothing.
        for (QWidget* dialog : std::initializer_list<QWidget*>{
                 &edit.ScatteringType(), &edit.GraphColor(), &edit.GraphSelect(),
                 started.View().EnergyRangeDlg(), &about, started.View().SelectReferenceDlg(),
                 started.View().CoordinatesDlg(), &started.View().Export().SaveCrossSectionDlg()}) {
            dialog->show();
            // The width is read after the events have run, so that it is the one the layout has
            // settled on.
            QApplication::processEvents();
            QVERIFY2(dialog->width() >= CaptionWidth(dialog->windowTitle()),
                     qPrintable(dialog->windowTitle()));
            dialog->hide();
        }
    }

    void paintShowsTheBackgroundGray() {
        Started started;
        started.View().State().m_nGray = 0x1C0; // only the low 8 bits count
        const QImage image = started.View().grab().toImage();
        // 0x1C0 & 0xFF = 0xC0, the same in red, green and blue. Pixel (2, 2) lies close to the
        // corner, where the picture shows plain background.
        QCOMPARE(image.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
    }

    void helpShowsOurPagesAndFailsQuietlyOnce() {
        Started started;
        // One instance serves the whole program, so its folder outlasts this test and has to be
        // set back at the end.
        HelpService& help = HelpService::Instance();
        help.SetHelpFolder(QString());
        started.frame.Action(kIdHelpContents)->trigger();
        QVERIFY(help.Window());
        QVERIFY(help.Window()->isVisible());
        QCOMPARE(help.Window()->Browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        QVERIFY(
            help.Window()->Browser()->toPlainText().contains(QStringLiteral("Opening libraries")));
        started.frame.Action(kIdHelpIndex)->trigger();
        QCOMPARE(help.Window()->Browser()->source(),
                 QUrl(QStringLiteral("qrc:/help/keywords.html")));
        help.Window()->close();

        // A folder without pages makes each Show() fail. The second call must not try to load
        // again, which is why one attempt is counted for two calls, and the failure is kept in
        // HasFailed() and not reported as a message.
        TempDir empty;
        help.SetHelpFolder(QString::fromStdString(empty.Path().string()));
        QVERIFY(!help.Show(&started.View(), HelpCommand::kContents));
        QVERIFY(!help.Show(&started.View(), HelpCommand::kIndex));
        QVERIFY(help.HasFailed());
        QCOMPARE(help.LoadAttempts(), 1);
        QVERIFY(started.messages.m_entries.empty());
        // Takes the service off the temporary folder, so that later users of the shared instance
        // do not look for pages there.
        help.SetHelpFolder(QString());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after the
// class because Q_OBJECT is used in a source file here, and the generated code needs the full
// class definition.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
