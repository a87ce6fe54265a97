// The start-up sequence through the real view and main window, on libraries written to disk:
// the welcome answer, the selection, the material list checks and their messages, the first
// graph and the caption; Add Library, dropped files and the command line; the real selection
// window and message box.

#include "GuiFixture.h"
#include "core/model/GraphSet.h"
#include "core/util/Messages.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/CQtFileChooser.h"
#include "gui/common/CQtMessages.h"
#include "gui/common/CVemoDoc.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CVemoView.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest>

#include <filesystem>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

struct Shell {
    // Declared before the frame, which is built from a reference to it; members are constructed in
    // this order and destroyed in reverse.
    CVemoDoc doc;
    CMainFrame frame{doc};
    RecordingMessages messages;
    ScriptedChooser chooser;
    int nWelcomes = 0;
    bool bWelcomeQuit = false;

    Shell() {
        View().SetMessages(&messages);
        View().SetFileChooser(&chooser);
        View().SetWelcome([this] {
            ++nWelcomes;
            return bWelcomeQuit;
        });
    }
    CVemoView& View() { return *frame.View(); }
};

std::vector<std::string> Texts(const RecordingMessages& messages) {
    return messages.Texts();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. Test mode points the writable locations of QStandardPaths
    // at test folders, so a run stays away from the user's own files.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        InitQelvarResources();
        SetSettingsNames();
    }

    // Quitting at the welcome must end the sequence at once: the chooser is never called, no
    // message appears, and the title is still the one without a graph.
    void welcomeQuitAsksForNothingElse() {
        Shell shell;
        shell.bWelcomeQuit = true;
        QVERIFY(!shell.View().OnInitialUpdate());
        QCOMPARE(shell.nWelcomes, 1);
        QCOMPARE(shell.chooser.m_nCalls, 0);
        QVERIFY(shell.messages.m_entries.empty());
        QVERIFY(shell.View().QuitRequested());
        QCOMPARE(shell.frame.windowTitle(), QStringLiteral("Qelvar - Qelvar3.0"));
    }

    // No selection is scripted, so the chooser's single call counts as a cancel. That gives one
    // message, without the extra note about folders that follows when files were picked but all
    // refused.
    void cancelledSelectionEndsTheApplication() {
        Shell shell;
        QVERIFY(!shell.View().OnInitialUpdate());
        QCOMPARE(shell.nWelcomes, 1);
        QCOMPARE(shell.chooser.m_nCalls, 1);
        QCOMPARE(Texts(shell.messages),
                 std::vector<std::string>{" WIMS-D Library is not Selected "});
        QCOMPARE(shell.messages.m_entries[0].caption, std::string(kAppTitle));
        QVERIFY(shell.View().QuitRequested());
        QCOMPARE(shell.View().State().m_nGraphs, 0);
        QCOMPARE(shell.View().Libraries().Count(), 0);
    }

    // The last argument of SmallLibraryFile decides whether a material list goes with the library.
    // A refused library leaves no gap in the set: THIRD, picked at index 2, ends up at index 1.
    void secondOfThreeWithoutMaterialListIsDropped() {
        TempDir dir;
        const std::string first = SmallLibraryFile(dir, "first.lib", true);
        const std::string second = SmallLibraryFile(dir, "second.lib", false);
        const std::string third = SmallLibraryFile(dir, "third.lib", true);
        Shell shell;
        // Each inner list answers one call of the chooser, so this is one selection of three
        // files.
        shell.chooser.m_selections = {{first, second, third}};
        QVERIFY(shell.View().OnInitialUpdate());
        // Messages and the set use a short name, the file name without its suffix in capitals:
        // second.lib becomes SECOND. The blanks at both ends belong to the text and are compared
        // too.
        QCOMPARE(Texts(shell.messages),
                 std::vector<std::string>{" Material List file is not found for SECOND "});
        const LibrarySet& libraries = shell.View().Libraries();
        QCOMPARE(libraries.Count(), 2);
        QCOMPARE(libraries.Name(0), std::string("FIRST"));
        QCOMPARE(libraries.Name(1), std::string("THIRD"));
        QVERIFY(!shell.View().QuitRequested());
        QVERIFY(!QGuiApplication::overrideCursor()); // the wait cursor is gone again
        // Graph 0: the first row of the first library's material list, Total.
        const GraphRecord& graph = shell.View().Graphs().m_graphs[0];
        QCOMPARE(shell.View().State().m_nGraphs, 1);
        QVERIFY(graph.IsLoaded());
        QCOMPARE(graph.szName, std::string("H1-in-H2O"));
        QCOMPARE(graph.nReaction, 0);
        QCOMPARE(graph.szLibName, std::string("FIRST"));
        QCOMPARE(shell.frame.windowTitle(),
                 QStringLiteral("Nuclear Data From WIMS-D Library - Qelvar3.0"));
        // keV is the unit first offered for a user range.
        QVERIFY(shell.View().EnergyRangeDlg()->m_choice.m_bKeV);
        QCOMPARE(shell.View().State().m_nEnergyRange, 0);
    }

    // The order matters: first one message for each refused file in the order picked, then the
    // general one, then the note on where the lists belong.
    void noneAcceptedTellsBothNotes() {
        TempDir dir;
        const std::string a = SmallLibraryFile(dir, "a.lib", false);
        const std::string b = SmallLibraryFile(dir, "b.lib", false);
        Shell shell;
        shell.chooser.m_selections = {{a, b}};
        QVERIFY(!shell.View().OnInitialUpdate());
        const std::vector<std::string> expected = {
            " Material List file is not found for A ", " Material List file is not found for B ",
            " WIMS-D Library is not Selected ",
            "Note:- Material List Files and Library Files should be in same subdirectory"};
        QCOMPARE(Texts(shell.messages), expected);
        QCOMPARE(shell.View().State().m_nGraphs, 0);
        QVERIFY(shell.View().QuitRequested());
    }

    void commandLineLibrariesSkipTheWelcomeAndTheSelection() {
        TempDir dir;
        const std::string lib = SmallLibraryFile(dir, "iaea.lib", true);
        const std::string bare = SmallLibraryFile(dir, "bare.lib", false);
        Shell shell;
        // The library without a list comes first on purpose: its refusal must not stop the next
        // one from being loaded, and graph 0 then comes from IAEA.
        QVERIFY(shell.View().OnInitialUpdate({bare, lib}));
        QCOMPARE(shell.nWelcomes, 0);
        QCOMPARE(shell.chooser.m_nCalls, 0);
        QCOMPARE(Texts(shell.messages),
                 std::vector<std::string>{" Material List file is not found for BARE "});
        QCOMPARE(shell.View().Libraries().Count(), 1);
        QCOMPARE(shell.View().Graphs().m_graphs[0].szLibName, std::string("IAEA"));
    }

    // The first argument is the program's name and is dropped, so two arguments give one path and
    // one argument gives none. A relative path is resolved against the current directory.
    void libraryArgumentsAreMadeAbsolute() {
        const std::vector<std::string> paths =
            CVemoApp::LibraryArguments({QStringLiteral("qelvar"), QStringLiteral("data/x.lib")});
        QCOMPARE(paths.size(), size_t{1});
        QCOMPARE(QString::fromStdString(paths[0]), QDir::current().absoluteFilePath("data/x.lib"));
        QVERIFY(CVemoApp::LibraryArguments({QStringLiteral("qelvar")}).empty());
    }

    // Duplicates are judged by short name alone: iaea.lib and IAEA.lib lie in different folders,
    // yet both become IAEA, and the later one is refused.
    void addLibraryRefusesADuplicateShortName() {
        TempDir dir;
        TempDir other;
        const std::string iaea = SmallLibraryFile(dir, "iaea.lib", true);
        const std::string endf = SmallLibraryFile(dir, "endf.lib", true);
        const std::string iaeaElsewhere = SmallLibraryFile(other, "IAEA.lib", true);
        Shell shell;
        // Four answers, used in order: the start-up selection, a lone duplicate, a cancel, and a
        // new library followed by the duplicate.
        shell.chooser.m_selections = {{iaea}, {iaeaElsewhere}, {}, {endf, iaeaElsewhere}};
        QVERIFY(shell.View().OnInitialUpdate());
        // The result is the size of the set afterwards, not the number added: 1 after the refusal,
        // 1 after the cancel, and 2 once ENDF is in.
        QCOMPARE(shell.View().OnAddLibrary(), 1);
        QCOMPARE(Texts(shell.messages), std::vector<std::string>{"IAEA already included"});
        QCOMPARE(shell.View().OnAddLibrary(), 1); // cancelled
        // The duplicate as the last of several files: the others are still taken.
        QCOMPARE(shell.View().OnAddLibrary(), 2);
        // One message from the first refusal and one from this call make two; the cancelled call
        // in between added none.
        QCOMPARE(shell.messages.m_entries.size(), size_t{2});
        QCOMPARE(shell.View().Libraries().Name(1), std::string("ENDF"));
    }

    void droppedLibrariesAreAddedLikeAddLibrary() {
        TempDir dir;
        const std::string iaea = SmallLibraryFile(dir, "iaea.lib", true);
        const std::string jeff = SmallLibraryFile(dir, "jeff.lib", true);
        Shell shell;
        shell.chooser.m_selections = {{iaea}};
        QVERIFY(shell.View().OnInitialUpdate());
        QMimeData mime;
        // A new library, one already loaded and a file that is no library. The drag is accepted
        // because of the libraries in it; the text file is passed over without a message, so only
        // the duplicate is reported.
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(jeff)),
                      QUrl::fromLocalFile(QString::fromStdString(iaea)),
                      QUrl::fromLocalFile(QString::fromStdString(dir.File("notes.txt")))});
        const QPoint centre = shell.View().rect().center();
        // The event keeps only a pointer to the mime data, which therefore has to outlive both the
        // enter and the drop.
        QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&shell.View(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&shell.View(), &drop);
        QCOMPARE(shell.View().Libraries().Count(), 2);
        QCOMPARE(Texts(shell.messages), std::vector<std::string>{"IAEA already included"});

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("notes.txt")))});
        QDragEnterEvent refused(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // Cleared beforehand, so that an accepted flag after sending could come only from the
        // view's handling.
        refused.setAccepted(false);
        QCoreApplication::sendEvent(&shell.View(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    void selectionWindowReturnsTheFilesAndRestoresTheWorkingDirectory() {
        TempDir dir;
        const std::string first = SmallLibraryFile(dir, "first.lib", true);
        const std::string second = SmallLibraryFile(dir, "second.lib", true);
        TempDir elsewhere;
        const QString before = QDir::currentPath();
        CQtFileChooser chooser;
        QString title;
        bool multiple = false;
        // The hook runs while the chooser prepares its dialog, before the dialog waits for input.
        // Title and file mode can be read right here, but the answer has to be queued.
        chooser.m_onDialogReady = [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            multiple = dialog.fileMode() == QFileDialog::ExistingFiles;
            // A zero timer fires once the dialog's event loop runs. The captured locals are still
            // alive then, because ChooseLibraries does not return before the dialog closes.
            QTimer::singleShot(0, &dialog, [&dialog, &dir, &elsewhere] {
                // Moves the working directory while the dialog is open. Without this, the later
                // comparison with the starting directory would hold even if the chooser restored
                // nothing.
                QDir::setCurrent(QString::fromStdString(elsewhere.Path().string()));
                dialog.setDirectory(QString::fromStdString(dir.Path().string()));
                // Several names in the file field are each quoted and separated by blanks, the
                // form QFileDialog reads as a multiple selection.
                SelectFile(dialog, QStringLiteral("\"first.lib\" \"second.lib\""));
                // QFileDialog's accept is a protected slot, so it is invoked by name.
                QMetaObject::invokeMethod(&dialog, "accept");
            });
        };
        std::vector<std::string> paths;
        QVERIFY(chooser.ChooseLibraries(paths));
        QCOMPARE(title, QStringLiteral("Select the WIMS-D Library"));
        QVERIFY(multiple);
        QCOMPARE(paths.size(), size_t{2});
        // Compared as paths rather than strings, so that the style of the separators does not
        // count.
        QCOMPARE(std::filesystem::path(paths[0]), std::filesystem::path(first));
        QCOMPARE(std::filesystem::path(paths[1]), std::filesystem::path(second));
        QCOMPARE(QDir::currentPath(), before);

        // Replaces the hook for a second call on the same chooser: a rejected dialog must return
        // false and leave the working directory alone as well.
        chooser.m_onDialogReady = [](QFileDialog& dialog) {
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        };
        QVERIFY(!chooser.ChooseLibraries(paths));
        QCOMPARE(QDir::currentPath(), before);
    }

    void startUpWindowsStandInTheMiddleAndHelpOutlivesTheWelcome() {
        // The real welcome, help and selection window, while the main window is still hidden.
        TempDir dir;
        const std::string lib = SmallLibraryFile(dir, "small.lib", true);
        CVemoDoc doc;
        CMainFrame frame(doc);
        RecordingMessages messages;
        frame.View()->SetMessages(&messages);
        CQtFileChooser chooser(frame.View());
        frame.View()->SetFileChooser(&chooser);
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Measures with the window frame included and allows two pixels each way for rounding: an
        // offset of (2, -1) passes, (3, 0) does not.
        const auto centred = [middle](const QWidget* window) {
            const QPoint offset = window->frameGeometry().center() - middle;
            return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
        };
        HelpService::Instance().SetHelpFolder(QString());
        bool welcomeCentred = false;
        bool welcomeFixed = false;
        // Queued before OnInitialUpdate, which blocks in the welcome. Help is clicked before OK,
        // so the help window opens under the welcome and must survive its closing.
        WhenModal([&](QWidget* welcome) {
            welcomeCentred = centred(welcome);
            // Equal minimum and maximum sizes mean that the user cannot resize the window.
            welcomeFixed = welcome->minimumSize() == welcome->maximumSize();
            welcome->findChild<QPushButton*>(kWelcomeHelp)->click();
            welcome->findChild<QPushButton*>(kWelcomeOk)->click();
        });
        bool chooserCentred = false;
        QSize chooserSize;
        bool helpShown = false;
        QUrl helpAfterBack;
        chooser.m_onDialogReady = [&](QFileDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                chooserCentred = centred(&dialog);
                chooserSize = dialog.size();
                // The help is still open and takes the user's clicks.
                CHelpWindow* help = HelpService::Instance().Window();
                // The chooser blocks only its owner's windows; the help belongs to none.
                helpShown = help && help->isVisible() && !help->parentWidget() &&
                            dialog.windowModality() == Qt::WindowModal;
                // Guards the pointer: without a help window the steps are skipped, the dialog is
                // still answered, and the check after the start reports the failure instead of a
                // crash.
                if (helpShown) {
                    // Puts a second page into the history, so that Back has somewhere to go: from
                    // libraries.html it must return to index.html.
                    help->Browser()->setSource(QUrl(QStringLiteral("qrc:/help/libraries.html")));
                    QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("HelpBack")),
                                      Qt::LeftButton);
                    helpAfterBack = help->Browser()->source();
                }
                dialog.setDirectory(QString::fromStdString(dir.Path().string()));
                SelectFile(dialog, QStringLiteral("small.lib"));
                QMetaObject::invokeMethod(&dialog, "accept");
            });
        };
        QVERIFY(frame.View()->OnInitialUpdate());
        QVERIFY(welcomeCentred);
        QVERIFY(welcomeFixed);
        QVERIFY(chooserCentred);
        QVERIFY(chooserSize.width() >= 700);
        QVERIFY(helpShown);
        QCOMPARE(helpAfterBack, QUrl(QStringLiteral("qrc:/help/index.html")));
        CHelpWindow* help = HelpService::Instance().Window();
        QCOMPARE(help->windowTitle(), QStringLiteral("Qelvar Help - Contents"));
        help->Browser()->setSource(QUrl(QStringLiteral("qrc:/help/keys.html")));
        QCOMPARE(help->windowTitle(), QStringLiteral("Qelvar Help - Keys"));
        help->findChild<QPushButton*>(QStringLiteral("HelpContents"))->click();
        QCOMPARE(help->Browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        // The help window has no parent and belongs to a shared service, so it does not go away
        // with the frame and is closed here.
        help->close();
        QCOMPARE(frame.View()->Libraries().Count(), 1);
    }

    void messageBoxesWhileTheMainWindowIsHiddenStandInTheMiddle() {
        CVemoDoc doc;
        CMainFrame frame(doc); // never shown
        CQtMessages messages(frame.View());
        // Starting values that fail the checks below if the box never appears: 999 is far beyond
        // the two-pixel limit, and a width of 0 is below that of the title.
        QPoint offset(999, 999);
        int width = 0;
        // Queued first, because Tell blocks until the box is answered; the OK click at the end
        // lets it return.
        WhenModal([&](QWidget* box) {
            offset = box->frameGeometry().center() -
                     QGuiApplication::primaryScreen()->availableGeometry().center();
            width = box->width();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        messages.Tell(" WIMS-D Library is not Selected ");
        QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(offset.x()).arg(offset.y())));
        // Wide enough for the whole application title in its caption.
        QVERIFY(
            width >=
            QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromLatin1(kAppTitle)));
    }

    void messageBoxShowsTextCaptionAndAnswers() {
        CQtMessages messages;
        QString text;
        QString caption;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            caption = box->windowTitle();
            // The click ends the box, and Show must turn the button into the matching answer, kNo.
            // QMessageBox::button gives null for a button that is not in the box, so this relies
            // on No being offered.
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(messages.Show("Do You Really Want to Quit", "Confirmation for Quit",
                               MessageIcon::kNone, MessageButtons::kYesNoCancel),
                 MessageAnswer::kNo);
        QCOMPARE(text, QStringLiteral("Do You Really Want to Quit"));
        QCOMPARE(caption, QStringLiteral("Confirmation for Quit"));

        // Tell takes only a text: the box gets the application title as its caption and an OK
        // button.
        WhenModal([&](QWidget* modal) {
            text = qobject_cast<QMessageBox*>(modal)->text();
            caption = modal->windowTitle();
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        messages.Tell(" WIMS-D Library is not Selected ");
        QCOMPARE(text, QStringLiteral(" WIMS-D Library is not Selected "));
        QCOMPARE(caption, QString::fromLatin1(kAppTitle));
    }
};

// Supplies main with an application object and runs the private slots in order. The include after
// it brings in the moc output, needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
