#pragma once
// The file windows: the library selection "Select the WIMS-D Library" (several files at once)
// and the save window for a file to write. The working directory is remembered before and
// restored after each window, whatever the window does to it.

#include "core/wims/LibrarySet.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QFileDialog;

namespace qelvar {

inline constexpr const char* kLibraryDialogTitle = "Select the WIMS-D Library";
inline constexpr QSize kChooserSize{860, 560};

class CQtFileChooser : public FileChooser {
public:
    explicit CQtFileChooser(QWidget* parent = nullptr) : m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }

    bool ChooseLibraries(std::vector<std::string>& paths) override;
    // No title of its own, no file types; an existing file is replaced only after the user
    // confirmed it.
    bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                        std::string& path) override;

    // Called with the dialog once it is set up and before it runs (tests drive it from here).
    std::function<void(QFileDialog&)> m_onDialogReady;

private:
    // Runs the dialog with the working directory kept; the chosen files, empty when cancelled.
    QStringList Run(QFileDialog& dialog);

    QPointer<QWidget> m_pParent;
};

// The paths given up front: the command line's libraries, or files dropped on the window.
class PathListChooser : public FileChooser {
public:
    explicit PathListChooser(std::vector<std::string> paths) : m_paths(std::move(paths)) {}
    bool ChooseLibraries(std::vector<std::string>& paths) override {
        paths = m_paths;
        return true;
    }

private:
    std::vector<std::string> m_paths;
};

} // namespace qelvar
