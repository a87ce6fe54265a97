#pragma once
// The wait cursor while libraries are read, and a file chooser that shows it from the moment
// the user has chosen until the chooser is destroyed. Message boxes shown meanwhile get the
// ordinary arrow (CQtMessages sees to it).

#include "core/wims/LibrarySet.h"

#include <QCursor>
#include <QGuiApplication>

namespace qelvar {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

class WaitAfterChoice : public FileChooser {
public:
    explicit WaitAfterChoice(FileChooser& chooser) : m_chooser(chooser) {}
    ~WaitAfterChoice() override {
        if (m_bWaiting)
            QGuiApplication::restoreOverrideCursor();
    }
    bool ChooseLibraries(std::vector<std::string>& paths) override {
        const bool chosen = m_chooser.ChooseLibraries(paths);
        if (chosen && !m_bWaiting) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_bWaiting = true;
        }
        return chosen;
    }
    // Saving needs no wait of its own here: the writer shows it.
    bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                        std::string& path) override {
        return m_chooser.ChooseSaveFile(initialName, defaultSuffix, path);
    }

private:
    FileChooser& m_chooser;
    bool m_bWaiting = false;
};

} // namespace qelvar
