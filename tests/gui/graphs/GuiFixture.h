#pragma once
// What the dialog tests share: a stand-in plot window that records its paints, a file chooser
// with preset answers, a controller over copies of the demo library whose modal dialogs run
// scripts, and helpers that act on controls by their names (ControlNames.h).

#include "gui/ModalScript.h"
#include "gui/common/ControlNames.h"
#include "gui/graphs/CGraphEditController.h"
#include "support/EditFixture.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;

namespace qelvar::test {

// Paints each graph in use as its description in its colour, and records for every paint
// whether all graphs in use held data at that moment.
class PlotStandIn : public QWidget {
public:
    PlotStandIn(const GraphSet& graphs, const ViewState& view);
    std::vector<bool> m_paintsAllLoaded;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GraphSet& m_graphs;
    const ViewState& m_view;
};

class PresetChooser : public FileChooser {
public:
    bool ChooseLibraries(std::vector<std::string>& paths) override;
    std::vector<std::string> m_paths;
};

class GuiFixture : public EditFixture {
public:
    GuiFixture();
    // The next modal dialog runs this script instead of exec(): the dialog is shown and the
    // script acts on it; its result is the button the script pressed (Cancel if none).
    void Script(std::function<void(QDialog&)> step);

    PresetChooser m_chooser;
    PlotStandIn m_plot{m_graphs, m_view};
    CGraphEditController m_controller{m_graphs, m_libs, m_view, m_messages, m_chooser, &m_plot};
    ModalScript m_script;
    int m_nRepaints = 0;
};

// Chooses the entry as the user does in the list (-1 when it is not there).
int Choose(QWidget* parent, const char* id, const QString& text);
// Clicks the button with this name inside `parent`.
void Click(QWidget* parent, const char* id);
// The control with this name inside `parent`; a warning names a missing one.
template <typename T> T* Control(QWidget* parent, const char* id) {
    T* control = parent->findChild<T*>(id);
    if (!control)
        qWarning("no control %s", id);
    return control;
}
// Writes `widget` as <shot dir>/<name>.png; returns the path.
QString Shoot(QWidget* widget, const QString& name);

} // namespace qelvar::test
