#pragma once
// The library selection window: "Select the WIMS-D Library", several files at once. The
// working directory is remembered before and restored after the window, whatever the window
// does to it.

#include "wims/LibrarySet.h"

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

    // Called with the dialog once it is set up and before it runs (tests drive it from here).
    std::function<void(QFileDialog&)> m_onDialogReady;

private:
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
