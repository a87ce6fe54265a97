/*
 * Backs dialog tests with a plain window painted from the fixture's graphs and view, canned file
 * choices and scripted modal dialogs. The plot holds references, so a paint shows the graphs as
 * they stand at that moment and adds one entry to its record. The controller receives the script's
 * runner during construction; a test therefore registers its steps before triggering the action
 * that opens a dialog.
 */
#include "GuiFixture.h"

#include "core/graphs/AppearanceModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QTest>

namespace qelvar::test {

PlotStandIn::PlotStandIn(const GraphSet& graphs, const ViewState& view)
    : m_graphs(graphs), m_view(view) {
    resize(640, 260);
}

void PlotStandIn::paintEvent(QPaintEvent*) {
    bool allLoaded = true;
    QPainter painter(this);
    // The mask keeps the gray within the 0 to 255 that QColor accepts.
    const int g = m_view.m_nGray & 0xFF;
    painter.fillRect(rect(), QColor(g, g, g));
    for (int k = 0; k < m_view.m_nGraphs; ++k) {
        const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(k)];
        allLoaded = allLoaded && graph.IsLoaded();
        const ColorRef c = graph.logPen.color;
        QPen pen(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
        pen.setWidth(m_view.m_nScreenLineWidth);
        painter.setPen(pen);
        // Rows lie 28 pixels apart: graph 0 at y = 24, graph 2 at y = 80.
        const int y = 24 + 28 * k;
        painter.drawLine(10, y, 70, y);
        const QString text = QString("%1%2 (%3 groups)")
                                 .arg(QString::fromStdString(DescribeGraph(m_graphs, k)))
                                 .arg(graph.bSymbols ? "  [symbols]" : "")
                                 .arg(graph.Groups());
        painter.drawText(80, y + 5, text);
    }
    // With no graphs in use the loop is skipped and the paint counts as loaded.
    m_paintsAllLoaded.push_back(allLoaded);
}

bool PresetChooser::ChooseLibraries(std::vector<std::string>& paths) {
    paths = m_paths;
    return !paths.empty();
}

GuiFixture::GuiFixture() {
    // The script is declared after the controller and so is constructed later; its runner can be
    // taken only here, once both exist.
    m_controller.m_runModal = m_script.Runner();
    QObject::connect(&m_controller, &CGraphEditController::RepaintRequested,
                     [this] { ++m_nRepaints; });
    m_plot.show();
}

void GuiFixture::Script(std::function<void(QDialog&)> step) {
    m_script.Then(std::move(step));
}

int Choose(QWidget* parent, const char* id, const QString& text) {
    auto* combo = parent->findChild<QComboBox*>(id);
    if (!combo)
        return -1;
    const int index = combo->findText(text);
    if (index < 0)
        return -1;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
    // sent by hand, after the index is set so that slots read the new entry.
    emit combo->activated(index);
    return index;
}

void Click(QWidget* parent, const char* id) {
    auto* button = parent->findChild<QAbstractButton*>(id);
    // click() as the user's click on the button's own area: a check box or radio button that
    // a layout stretches answers only on its indicator and label.
    if (button)
        button->click();
    else
        QTest::qFail(qPrintable(QString("no button %1").arg(id)), __FILE__, __LINE__);
}

QString Shoot(QWidget* widget, const QString& name) {
    QDir().mkpath(QELVAR_SHOT_DIR);
    const QString path = QString(QELVAR_SHOT_DIR) + "/" + name + ".png";
    widget->grab().save(path);
    return path;
}

} // namespace qelvar::test
