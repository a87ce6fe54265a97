// What a new user expects of a desktop program: File > Add Library with word in the status bar
// of what became of each file, the usual keys (Ctrl+O, Ctrl+Q, F1, Esc and Ctrl+W in the text
// and help windows), file windows that open where the last file of their kind was chosen, and
// windows that open wholly on the screen. The profile lives in this test's own folder.

#include "GuiFixture.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/ScanCursor.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/app/CommandIds.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/CQtFileChooser.h"
#include "gui/common/CTextFileWindow.h"
#include "gui/export/CExportController.h"
#include "gui/export/CViewPrinter.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CPlotMouse.h"
#include "gui/view/CVemoView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <filesystem>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// "NAME added: N nuclides, G groups" from the library's own header.
QString AddedText(const std::string& path) {
    ScanCursor cursor;
    std::string error;
    LibraryHeader header;
    if (!OpenLibrary(cursor, path, error) ||
        ReadLibraryHeader(cursor, header, false, error) != ScanResult::kOk)
        return QString::fromStdString(error);
    return QString::fromStdString(ShortLibraryName(path)) +
           QStringLiteral(" added: %1 nuclides, %2 groups")
               .arg(header.Nuclides())
               .arg(header.Groups());
}

bool Inside(const QRect& window, const QRect& area) {
    return area.contains(window.topLeft()) && area.contains(window.bottomRight());
}

} // namespace

class DesktopConventionsTest : public QObject {
    Q_OBJECT

    TempDir m_profile;

private slots:
    void initTestCase() {
        InitQelvarResources();
        SetSettingsNames();
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope,
                               QString::fromStdString(m_profile.Path().string()));
        QSettings().clear();
    }

    void addLibraryIsInTheFileMenuAndTheStatusBarSaysWhatBecameOfIt() {
        StartedFrame s;
        QVERIFY(s.bStarted);
        QAction* add = s.frame.Action(kIdFileOpen);
        QCOMPARE(add->text(), QStringLiteral("&Add Library...\tCtrl+O"));
        QCOMPARE(add->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        const std::string more = SmallLibraryFile(s.dir, "more.lib", true);
        const std::string bare = SmallLibraryFile(s.dir, "bare.lib", false);
        const struct {
            std::vector<std::string> files;
            QString status;
        } cases[] = {
            {{more}, AddedText(more)},
            {{more}, QStringLiteral("MORE not added: already included")},
            {{bare}, QStringLiteral("BARE not added: no material list (.lst) beside it")},
        };
        for (const auto& c : cases) {
            s.chooser.m_selections = {c.files};
            s.messages.m_entries.clear();
            add->trigger();
            QCOMPARE(s.frame.LibrariesAddedPane()->text(), c.status);
        }
        QVERIFY(s.frame.LibrariesAddedPane()->isVisible());
        QTRY_VERIFY(s.frame.LibrariesAddedPane()->width() > 100);
        // The values under the pointer, shown as soon as it moves over the plot, leave it be.
        emit s.View().PlotMouse().HoverTextChanged(QStringLiteral("Group 1: 1 eV - 0.5 eV"));
        QCOMPARE(s.frame.LibrariesAddedPane()->text(), cases[2].status);
        // A recent-file entry and a drop add the same way and say so too.
        QCOMPARE(s.View().Libraries().Count(), 2);
        s.View().AddLibraries({bare, more});
        QCOMPARE(s.frame.LibrariesAddedPane()->text(),
                 QStringLiteral("BARE not added: no material list (.lst) beside it; "
                                "MORE not added: already included"));
    }

    void theUsualKeysQuitAndOpenTheHelp() {
        StartedFrame s;
        QCOMPARE(s.frame.Action(kIdAppExit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(s.frame.Action(kIdHelpContents)->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(s.frame.isVisible());
        QTest::keyClick(&s.frame, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!s.frame.isVisible());
    }

    void escapeAndCtrlWCloseTheTextAndHelpWindows() {
        StartedFrame s;
        const std::string file = s.dir.File("notes.txt");
        std::FILE* out = std::fopen(file.c_str(), "w");
        QVERIFY(out);
        std::fputs("a few lines\n", out);
        std::fclose(out);
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            QPointer<CTextFileWindow> text = new CTextFileWindow(QString::fromStdString(file));
            text->show();
            text->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(text));
            QTest::keySequence(text, key);
            QTRY_VERIFY(text.isNull()); // closed and deleted
        }
        HelpService& help = HelpService::Instance();
        QVERIFY(help.Show(&s.frame, HelpCommand::kContents));
        QWidget* window = help.Window();
        QVERIFY(window && window->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_W));
        QVERIFY(!window->isVisible());
    }

    void windowsOpenWhollyOnTheScreen() {
        StartedFrame s;
        const QRect area = s.frame.screen()->availableGeometry();
        // The read-me viewer asks for 900 x 600, wider than the test screen holds with a frame.
        CTextFileWindow text(QStringLiteral("ReadMe.txt"), QStringLiteral("text"), &s.frame);
        // Shrunk to leave room for a title bar and borders, and placed inside.
        QVERIFY(Inside(text.frameGeometry(), area));
        QCOMPARE(text.width(), std::min(900, area.width() - 8));
        QCOMPARE(text.height(), std::min(600, area.height() - 36));
        // The readout, even with the main window reaching past the screen's right edge.
        s.frame.move(area.left() + 200, area.top());
        s.View().CoordinatesDlg();
        s.frame.Action(kIdCoordinates)->trigger();
        CCoordinatesDlg* readout = s.View().CoordinatesDlg();
        QVERIFY(readout->isVisible());
        QVERIFY(Inside(readout->frameGeometry(), area));
    }

    void fileWindowsOpenWhereTheLastFileOfTheirKindWasChosen() {
        TempDir dir;
        std::filesystem::create_directories(dir.Path() / "data");
        std::filesystem::create_directories(dir.Path() / "gone");
        const QString data = QString::fromStdString((dir.Path() / "data").string());
        RememberFolder(FolderKind::kDataFile, data + QStringLiteral("/u235.dat"));
        RememberFolder(FolderKind::kPrintFile,
                       QString::fromStdString((dir.Path() / "gone" / "page.pdf").string()));
        std::filesystem::remove(dir.Path() / "gone");
        // Each kind keeps its own; one whose folder is gone, or never set, opens in the
        // working folder.
        QCOMPARE(LastFolder(FolderKind::kDataFile), data);
        QCOMPARE(LastFolder(FolderKind::kPrintFile), QDir::currentPath());
        QCOMPARE(LastFolder(FolderKind::kPicture), QDir::currentPath());

        // The save window opens there, and what is chosen in it is remembered for next time.
        std::filesystem::create_directories(dir.Path() / "later");
        const QString later = QString::fromStdString((dir.Path() / "later" / "b.dat").string());
        CQtFileChooser chooser;
        QString opened;
        chooser.m_onDialogReady = [&](QFileDialog& dialog) {
            opened = dialog.directory().absolutePath();
            QTimer::singleShot(0, &dialog, [&dialog, later] {
                SelectFile(dialog, later);
                QMetaObject::invokeMethod(&dialog, "accept");
            });
        };
        std::string path;
        QVERIFY(chooser.ChooseSaveFile("*.dat", "dat", path));
        QCOMPARE(opened, data);
        QCOMPARE(QString::fromStdString(path), later);
        QCOMPARE(LastFolder(FolderKind::kDataFile), QFileInfo(later).absolutePath());
        QCOMPARE(LastFolder(FolderKind::kLibrary), QDir::currentPath());
    }

    void thePrintWindowProposesItsFileInTheFolderLastPrintedTo() {
        StartedFrame s;
        std::filesystem::create_directories(s.dir.Path() / "pages");
        const QString pages = QString::fromStdString((s.dir.Path() / "pages").string());
        RememberFolder(FolderKind::kPrintFile, pages + QStringLiteral("/old.pdf"));
        CViewPrinter& printer = s.View().Export().Printer();
        const QString working = QDir::currentPath();
        QString whileOpen;
        printer.m_runModal = [&](QDialog&) {
            whileOpen = QDir::currentPath();
            // The user picks "Print to File (PDF)" and a name elsewhere.
            printer.Printer().setOutputFileName(QString::fromStdString(s.dir.File("new.pdf")));
            return int(QDialog::Accepted);
        };
        s.frame.Action(kIdFilePrint)->trigger();
        QCOMPARE(whileOpen, pages);
        QCOMPARE(QDir::currentPath(), working);
        QVERIFY(QFileInfo::exists(QString::fromStdString(s.dir.File("new.pdf"))));
        QCOMPARE(LastFolder(FolderKind::kPrintFile), QString::fromStdString(s.dir.Path().string()));
    }

    void thePictureWindowOpensWhereTheLastPictureWasSaved() {
        StartedFrame s;
        for (const char* folder : {"pictures", "later"})
            std::filesystem::create_directories(s.dir.Path() / folder);
        const QString pictures = QString::fromStdString((s.dir.Path() / "pictures").string());
        const QString later =
            QString::fromStdString((s.dir.Path() / "later" / "plot.png").string());
        QSettings().setValue(QStringLiteral("Folders/Picture"), pictures);
        CExportController& output = s.View().Export();
        output.m_strPicStorePath = QStringLiteral(QELVAR_PICSTORE);
        output.m_strBitmapFile.clear(); // the module asks
        QString opened;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("PicStoreSaveDialog"))
                return;
            poll.stop();
            opened = dialog->directory().absolutePath();
            SelectFile(*dialog, later);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        poll.start(10);
        s.frame.Action(kIdSaveBitmap)->trigger();
        QCOMPARE(opened, pictures);
        QVERIFY(QFileInfo::exists(later));
        QCOMPARE(QSettings().value(QStringLiteral("Folders/Picture")).toString(),
                 QFileInfo(later).absolutePath());
    }
};

QTEST_MAIN(DesktopConventionsTest)
#include "DesktopConventionsTest.moc"
