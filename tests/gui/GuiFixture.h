#pragma once
// Helpers of the GUI tests: a file chooser with preset answers, running code on the next
// modal window once it is up, and a start-up on fixture libraries.

#include "app/CMainFrame.h"
#include "app/CVemoDoc.h"
#include "support/LibraryFixture.h"
#include "support/RitFixture.h"
#include "util/Messages.h"
#include "view/CVemoView.h"
#include "wims/LibrarySet.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <string>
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

    std::vector<std::vector<std::string>> m_selections;
    int m_nCalls = 0;
};

// Calls `action` with the modal window as soon as one other than `except` is shown; the
// event loop of that window's exec() runs it.
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr) {
    QTimer::singleShot(0, qApp, [action, except] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != except && modal->isVisible())
            action(modal);
        else
            WhenModal(action, except);
    });
}

// The small fixture library written as <dir>/<name>, with its material list unless `bList`
// is false.
inline std::string SmallLibraryFile(const TempDir& dir, const std::string& name, bool bList) {
    const std::vector<wimsd::MaterialRow> rows = SmallMaterialList();
    return WriteLibrary(dir, name, SmallLibrary(), bList ? &rows : nullptr);
}

// A main window started on the small fixture library, shown 900 x 600 and active, with its
// messages recorded.
struct StartedFrame {
    TempDir dir;
    CVemoDoc doc;
    CMainFrame frame{doc};
    RecordingMessages messages;
    ScriptedChooser chooser;
    bool exposed = false;

    // On the small fixture library, or on the one with resonance integral tables.
    explicit StartedFrame(bool bRitLibrary = false) {
        View().SetMessages(&messages);
        View().SetFileChooser(&chooser);
        View().SetWelcome([] { return false; });
        chooser.m_selections = {{bRitLibrary ? WriteRitLibrary(dir, MakeRitLibrary())
                                             : SmallLibraryFile(dir, "small.lib", true)}};
        View().OnInitialUpdate();
        frame.resize(900, 600);
        frame.show();
        // Shortcuts reach only the active window; the axis needs a first paint.
        frame.activateWindow();
        exposed = QTest::qWaitForWindowActive(&frame);
        View().setFocus();
    }
    CVemoView& View() { return *frame.View(); }
};

} // namespace qelvar::test
