// The welcome window: OK, a confirmed Quit, Esc and the close box as "Read Me Text...", Help,
// and the animation order; the About box.

#include "GuiFixture.h"
#include "core/util/Messages.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/CWelcomeDlg.h"
#include "gui/common/TextViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

// Operates the welcome window through its buttons, keys and timer, and checks three things:
// whether it stays open, whether the quit flag is set and which request signals it sends.
// Questions go to RecordingMessages, which replies from a scripted list. Where a dialog runs
// modally, the click is queued with WhenModal before the blocking call. The animation position is
// shared by the windows of one run, so tests work from its current value instead of assuming a
// fresh start.
class WelcomeDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitQelvarResources(); }

    void showsItsTextsAndStartsTheAnimation() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Welcome to use Qelvar Ver. 3.0 ..."));
        QCOMPARE(dialog.ShownFrame(), 146);
        QVERIFY(dialog.AnimationTimer().isActive());
        QCOMPARE(dialog.AnimationTimer().interval(), 100);
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("Instructions"));
        QVERIFY(text);
        const QStringList lines = text->text().split(QLatin1Char('\n'));
        // Checked before single lines are read: a failed comparison returns, so the indexes below
        // cannot run past the end.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[1],
                 QStringLiteral("\" Select Your WIMS Library \" will appear. Browse and select"));
        QCOMPARE(lines[2], QStringLiteral(
                               "your WIMS Library files. Multiple selection of Library files is "));
        QCOMPARE(lines[7],
                 QStringLiteral("WIMS-D Library file. Make sure this material  list files are"));
        for (const char* name : {kWelcomeOk, kWelcomeReadMe, kWelcomeHelp, kWelcomeQuit})
            QVERIFY2(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), name);
        QCOMPARE(dialog.findChild<QPushButton*>(kWelcomeReadMe)->text(),
                 QStringLiteral("Read Me Text..."));
        QVERIFY(!dialog.findChild<QLabel*>(kWelcomePicture)->pixmap().isNull());
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Logo144"))->pixmap().isNull());
    }

    void animationShowsTheElevenFramesInOrderAndWraps() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        dialog.show();
        // The sequence has a gap, as 152 is not part of it; the frame therefore has to come from
        // this list and not from adding to the first number.
        const QList<int> order = {145, 146, 147, 148, 149, 150, 151, 153, 154, 155, 156};
        // The counter is shared by every welcome window of the run.
        const int start = CWelcomeDlg::FrameCounter();
        // Each tick shows the frame at the counter and then advances it. 23 ticks are two rounds
        // of 11 and one more: from a start of 0, tick 11 shows 145 again and the counter ends at
        // 1. No events are processed in the loop, so the real timer cannot add ticks.
        for (int tick = 0; tick < 23; ++tick) {
            dialog.OnTimer();
            QCOMPARE(dialog.ShownFrame(), order[(start + tick) % 11]);
        }
        QCOMPARE(CWelcomeDlg::FrameCounter(), (start + 23) % 11);
        // A second window goes on from where the first left off.
        CWelcomeDlg next(messages);
        next.show();
        next.OnTimer();
        // Showing the second window did not move the counter: from a start of 0 its first tick
        // shows index 1, frame 146.
        QCOMPARE(next.ShownFrame(), order[(start + 23) % 11]);
        // Real ticks arrive from the 100 ms timer.
        const int before = CWelcomeDlg::FrameCounter();
        // Runs the event loop until the counter moves, for two seconds at most. It asks only for a
        // change, since the timers of both open windows may advance it.
        QTRY_VERIFY_WITH_TIMEOUT(CWelcomeDlg::FrameCounter() != before, 2000);
    }

    void quitAnsweredNoLeavesTheWindowOpenAndAnimated() {
        RecordingMessages messages;
        // One answer for each of the two clicks: No and Cancel must both keep the window open.
        messages.m_answers = {MessageAnswer::kNo, MessageAnswer::kCancel};
        CWelcomeDlg dialog(messages);
        dialog.show();
        dialog.findChild<QPushButton*>(kWelcomeQuit)->click();
        dialog.findChild<QPushButton*>(kWelcomeQuit)->click();
        QCOMPARE(messages.m_entries.size(), size_t{2});
        QCOMPARE(messages.m_entries[0].text, std::string("Do You Really Want to Quit"));
        QCOMPARE(messages.m_entries[0].caption, std::string("Confirmation for Quit"));
        QCOMPARE(messages.m_entries[0].buttons, MessageButtons::kYesNoCancel);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.QuitConfirmed());
        QVERIFY(dialog.AnimationTimer().isActive());
    }

    void quitAnsweredYesClosesWithTheQuitFlag() {
        RecordingMessages messages;
        messages.m_answers = {MessageAnswer::kYes};
        CWelcomeDlg dialog(messages);
        // exec blocks until the dialog closes, so the click is queued first. The flag, not the
        // result of exec, is what tells a quit from an OK.
        WhenModal([](QWidget* modal) { modal->findChild<QPushButton*>(kWelcomeQuit)->click(); });
        dialog.exec();
        QVERIFY(dialog.QuitConfirmed());
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.AnimationTimer().isActive());
    }

    void okClosesWithoutTheQuitFlag() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        WhenModal([](QWidget* modal) { modal->findChild<QPushButton*>(kWelcomeOk)->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(!dialog.QuitConfirmed());
        // OK must not ask for confirmation; only Quit does.
        QVERIFY(messages.m_entries.empty());
    }

    void escapeAndReadMeOpenTheTextAndLeaveTheWindowOpen() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        QSignalSpy readMe(&dialog, &CWelcomeDlg::readMeRequested);
        dialog.show();
        // Waits until the window is on screen before a key is sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A plain QDialog would close on Esc; here the key must only send the request.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(readMe.count(), 1);
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton*>(kWelcomeReadMe)->click();
        QCOMPARE(readMe.count(), 2);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.AnimationTimer().isActive());
    }

    void closeBoxStopsTheAnimationAndActsAsReadMe() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        QSignalSpy readMe(&dialog, &CWelcomeDlg::readMeRequested);
        dialog.show();
        // close returns false because the window refuses to go. Unlike Esc, this path also stops
        // the animation, although the window stays visible.
        QVERIFY(!dialog.close());
        QCOMPARE(readMe.count(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.AnimationTimer().isActive());
    }

    void helpButtonAsksForTheContents() {
        RecordingMessages messages;
        CWelcomeDlg dialog(messages);
        QSignalSpy help(&dialog, &CWelcomeDlg::helpRequested);
        dialog.show();
        dialog.findChild<QPushButton*>(kWelcomeHelp)->click();
        QCOMPARE(help.count(), 1);
        QVERIFY(dialog.isVisible());
    }

    void readMeWithoutAViewerShowsInTheProgramsOwnWindow() {
        // The test program has no ReadMe.txt beside it and the offscreen desktop no viewer:
        // the program's own window shows the text compiled in, and no copy is written for it.
        TempDir elsewhere;
        const QString before = QDir::currentPath();
        // An empty folder as working directory keeps the search from finding a ReadMe.txt there.
        QDir::setCurrent(QString::fromStdString(elsewhere.Path().string()));
        QVERIFY(FindReadMe().isEmpty());
        // The temporary folder is the test's own, so that other programs writing to the shared
        // one meanwhile cannot make a copy appear or vanish.
        TempDir temporary;
        // Restores the variable when the test function ends, including the early return of a
        // failed check.
        struct TmpDirOverride {
            // Initialised before the constructor's body runs, so it holds the value from before
            // the override.
            QByteArray before = qgetenv("TMPDIR");
            explicit TmpDirOverride(const std::string& path) {
                qputenv("TMPDIR", QByteArray::fromStdString(path));
            }
            ~TmpDirOverride() {
                // A null array means that the variable was not set, which differs from set but
                // empty; it is then removed again instead of being set to nothing.
                if (before.isNull())
                    qunsetenv("TMPDIR");
                else
                    qputenv("TMPDIR", before);
            }
        } tmpDir(temporary.Path().string());
        // QDir::tempPath follows TMPDIR on Unix, so this lists the test's own folder and must come
        // after the override.
        const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::Files);
        RecordingMessages messages;
        bool stillOpen = false;
        WhenModal([&stillOpen](QWidget* welcome) {
            QTest::keyClick(welcome, Qt::Key_Escape);
            stillOpen = welcome->isVisible();
            welcome->findChild<QPushButton*>(kWelcomeOk)->click();
        });
        // False means that the user did not quit. The call returns once the queued lambda has
        // pressed Esc, noted that the window was still open, and clicked OK.
        QVERIFY(!CWelcomeDlg::Run(nullptr, messages));
        // Put back before the checks below, since a failing one would return and leave later tests
        // in the temporary folder.
        QDir::setCurrent(before);
        QVERIFY(stillOpen);
        QPlainTextEdit* window = nullptr;
        // The text window is found among the top-level widgets by its object name; the pointer
        // stays null if none is visible, and the next check catches that.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("TextFileWindow") && top->isVisible())
                window = qobject_cast<QPlainTextEdit*>(top);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("ReadMe.txt"));
        const QString text = window->toPlainText();
        QVERIFY(text.contains(QStringLiteral("material list")));
        QVERIFY(text.contains(QStringLiteral("Contact")));
        QVERIFY(window->isReadOnly());
        // An unchanged listing shows that no copy of the text was written.
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::Files), tempBefore);
        window->close();
        QVERIFY(!OpenInTextViewer(QString::fromStdString(elsewhere.File("missing.txt"))));
    }

    void aboutBoxShowsNameDateAndOk() {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Qelvar Ver3.0"));
        QStringList texts;
        // Collects the texts of the labels, so the check does not depend on their order or object
        // names.
        for (const QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Qelvar Ver.3.0")));
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("Icon160"))->pixmap().isNull());
        WhenModal([](QWidget* modal) { modal->findChild<QPushButton*>(kWelcomeOk)->click(); });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(WelcomeDlgTest)
#include "WelcomeDlgTest.moc"
