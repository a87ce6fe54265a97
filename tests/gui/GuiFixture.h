#pragma once
// Helpers of the GUI tests: a file chooser with preset answers, running code on the next
// modal window once it is up, and a start-up on fixture libraries.

#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/ControlNames.h"
#include "gui/view/CVemoView.h"
#include "support/LibraryFixture.h"
#include "support/RitFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace qelvar::test {

// Answers each ChooseLibraries call with the next preset selection; an empty selection is a
// cancelled window.
class ScriptedChooser : public FileChooser {
public:
    bool ChooseLibraries(std::vector<std::string>& paths) override {
        ++m_nCalls;
        if (m_selections.empty())
            return false;
        paths = m_selections.front();
        m_selections.erase(m_selections.begin());
        return !paths.empty();
    }

    // Each save window answers with the next preset path; none left is a cancelled window.
    bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                        std::string& path) override {
        m_saveRequests.push_back(initialName + " " + defaultSuffix);
        if (m_savePaths.empty())
            return false;
        path = m_savePaths.front();
        m_savePaths.erase(m_savePaths.begin());
        return true;
    }

    std::vector<std::vector<std::string>> m_selections;
    int m_nCalls = 0;
    std::vector<std::string> m_savePaths;
    std::vector<std::string> m_saveRequests;
};

// How long WhenModal waits for its window.
inline constexpr int kModalWaitMs = 10000;

// One WhenModal's wait: what it does with the window, and until when it looks for one.
struct ModalWait {
    std::function<void(QWidget*)> action;
    QWidget* except;
    QString strWhat;     // names the call, for the failure
    QByteArray function; // the test function that waits
    QDeadlineTimer deadline{kModalWaitMs};
};

inline void PollModal(const std::shared_ptr<ModalWait>& wait) {
    QTimer::singleShot(0, qApp, [wait] {
        if (QByteArray(QTest::currentTestFunction()) != wait->function) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not come before %2() ended")
                                        .arg(wait->strWhat, QString::fromLatin1(wait->function))),
                         __FILE__, __LINE__);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != wait->except && modal->isVisible())
            wait->action(modal);
        else if (wait->deadline.hasExpired())
            QTest::qFail(qPrintable(QStringLiteral("%1 did not come in %2 ms")
                                        .arg(wait->strWhat)
                                        .arg(kModalWaitMs)),
                         __FILE__, __LINE__);
        else
            PollModal(wait);
    });
}

// Calls `action` with the modal window as soon as one other than `except` is shown; the
// event loop of that window's exec() runs it. A window that does not come within kModalWaitMs,
// or before the test function that waits for it ends, fails the test with the place of the
// call, and no stale action is left to answer a later window.
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr,
                      std::source_location where = std::source_location::current()) {
    const QString what =
        QStringLiteral("the modal window awaited at %1:%2")
            .arg(QString::fromLatin1(where.file_name()).section(QLatin1Char('/'), -1))
            .arg(where.line());
    PollModal(std::make_shared<ModalWait>(
        ModalWait{std::move(action), except, what, QByteArray(QTest::currentTestFunction())}));
}

// Runs `command` and answers the modal window it opens with `answer`, which closes it; true when
// the window came. An answer whose window never came is dropped when `command` returns, never
// left behind for a later window.
inline bool AnswerModal(std::function<void(QWidget*)> answer,
                        const std::function<void()>& command) {
    auto pending = std::make_shared<std::function<void(QWidget*)>>(std::move(answer));
    auto next = std::make_shared<std::function<void()>>();
    *next = [pending, next] {
        QTimer::singleShot(0, qApp, [pending, next] {
            if (!*pending)
                return;
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                (*next)();
                return;
            }
            std::exchange(*pending, nullptr)(modal);
            // An answer cut short by a failed check would leave the window waiting for a user.
            if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog && dialog->isVisible())
                dialog->reject();
        });
    };
    (*next)();
    command();
    const bool bAnswered = !*pending;
    *pending = nullptr;
    *next = nullptr; // ends the cycle of the poll holding itself
    return bAnswered;
}

// The control with this name (ControlNames.h) inside `parent`; a warning names a missing one.
template <typename T> T* Control(QWidget* parent, const char* id) {
    T* control = parent->findChild<T*>(QString::fromLatin1(id));
    if (!control)
        qWarning("no control %s", id);
    return control;
}

// Chooses `file` in the file window as a user typing it would. The window leaves its file name
// field as it is while that field has the focus, which it may have by the time a test acts (a
// shown and active window), and accepting it then opened the folder instead: so the focus is
// taken from the field first.
inline void SelectFile(QFileDialog& dialog, const QString& file) {
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(file);
}

// The file's bytes; none when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline QByteArray ReadAll(const std::string& path) {
    return ReadAll(QString::fromStdString(path));
}

inline int CountPdfPages(const QByteArray& pdf) {
    return int(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A print controller's modal runner that answers the print window with "Print to File (PDF)"
// into `pdf` and OK; `bAsked` records whether the print window came.
inline std::function<int(QDialog&)> PrintToPdf(const QString& pdf, bool& bAsked) {
    return [pdf, &bAsked](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        bAsked = print != nullptr;
        if (!print)
            return int(QDialog::Rejected);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
}

// The small fixture library written as <dir>/<name>, with its material list unless `bList`
// is false.
inline std::string SmallLibraryFile(const TempDir& dir, const std::string& name, bool bList) {
    const std::vector<wimsd::MaterialRow> rows = SmallMaterialList();
    return WriteLibrary(dir, name, SmallLibrary(), bList ? &rows : nullptr);
}

// The start of a test program of the main window: settings in the test folders, emptied, and
// the program's resources.
inline void InitMainWindowTests() {
    QStandardPaths::setTestModeEnabled(true);
    InitQelvarResources();
    SetSettingsNames();
    QSettings().clear();
}

// A main window started on a fixture library (the small one, or the one with resonance
// integral tables) through the library selection window, or on the libraries of a command
// line as `qelvar LIB...` starts; shown and active, with recorded messages and a scripted file
// chooser.
struct StartedFrame {
    TempDir dir;
    CVemoDoc doc;
    CMainFrame frame{doc};
    RecordingMessages messages;
    ScriptedChooser chooser;
    bool bStarted = false;
    int nWelcomes = 0;
    bool exposed = false;

    explicit StartedFrame(bool bRitLibrary = false) {
        chooser.m_selections = {{bRitLibrary ? WriteRitLibrary(dir, MakeRitLibrary())
                                             : SmallLibraryFile(dir, "small.lib", true)}};
        Start({});
    }
    explicit StartedFrame(const std::vector<std::string>& commandLine) { Start(commandLine); }
    CVemoView& View() { return *frame.View(); }

private:
    void Start(const std::vector<std::string>& commandLine) {
        View().SetMessages(&messages);
        View().SetFileChooser(&chooser);
        View().SetWelcome([this] {
            ++nWelcomes;
            return false;
        });
        bStarted = View().OnInitialUpdate(commandLine);
        frame.resize(900, 600);
        frame.show();
        // Shortcuts reach only the active window; the axis needs a first paint.
        frame.activateWindow();
        exposed = QTest::qWaitForWindowActive(&frame);
        View().setFocus();
    }
};

} // namespace qelvar::test
