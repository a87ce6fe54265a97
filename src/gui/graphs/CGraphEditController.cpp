/*
 * Joins the graph bar and three modal dialogs to the shared graph set and view state. Signals from
 * the bar go to GraphEditing, which reaches back through the GraphEditHost overrides here to run
 * dialogs, post results to the bar, repaint and show the wait cursor. The appearance dialog
 * bypasses GraphEditing: its model is filled from the graph set and view, then applied to them
 * live and again on OK. Windows are created by the factories given to the constructor, so the
 * wiring of the bar and the appearance dialog happens there.
 */
#include "gui/graphs/CGraphEditController.h"

#include "core/graphs/AppearanceModel.h"
#include "core/model/ViewState.h"
#include "core/wims/LibrarySet.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphColorDlg.h"
#include "gui/graphs/CGraphSelectDlg.h"
#include "gui/graphs/CScatteringTypeDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

// The factories run later and hold on to the references passed in, so the objects behind them must
// outlive the controller.
CGraphEditController::CGraphEditController(qelvar::GraphSet& graphs, qelvar::LibrarySet& libraries,
                                           qelvar::ViewState& view, qelvar::Messages& messages,
                                           qelvar::FileChooser& chooser, QWidget* viewWidget)
    : QObject(viewWidget), m_graphs(graphs), m_libraries(libraries), m_view(view),
      m_pView(viewWidget), m_selectModel(graphs, libraries, messages),
      m_pGraphBarDlg([this, &graphs, &messages, viewWidget] {
          auto bar = std::make_unique<CGraphBarDlg>(graphs, messages, viewWidget);
          ConnectGraphBar(*bar);
          // Looked at while the bar is being built, so m_placeGraphBar has to be set before the
          // first use of the bar.
          if (m_placeGraphBar)
              m_placeGraphBar(*bar);
          return bar;
      }),
      m_pGraphColorDlg([this, &messages, viewWidget] {
          auto dialog = std::make_unique<CGraphColorDlg>(messages, viewWidget);
          // Only this dialog changes the line widths and symbol step after start-up: the
          // view's values are the ones it would have kept since.
          qelvar::AppearanceModel& appearance = dialog->Model();
          appearance.m_nScreenLineWidth = m_view.m_nScreenLineWidth;
          appearance.m_nPrintLineWidth = m_view.m_nPrintLineWidth;
          appearance.m_nSymbolStep = m_view.m_nSymbolStep;
          connect(dialog.get(), &CGraphColorDlg::ApplyAppearance, this,
                  &CGraphEditController::OnApplyAppearance);
          return dialog;
      }),
      m_pGraphSelectDlg([this, viewWidget] {
          return std::make_unique<CGraphSelectDlg>(m_selectModel, viewWidget);
      }),
      m_pScatteringTypeDlg([this, viewWidget] {
          return std::make_unique<CScatteringTypeDlg>(m_scattering, viewWidget);
      }) {
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    // Created in the body, once the selection model and scattering choice handed to it exist. The
    // bar's connections read m_pEditing when a signal arrives, by which time it is set.
    m_pEditing = new qelvar::GraphEditing(graphs, libraries, view, messages, m_selectModel,
                                          m_scattering, *this);
    // Add Library in the selection dialog: the view's add-library dialog.
    m_selectModel.m_addLibrary = [this, &chooser, &messages] {
        return m_libraries.OnAddLibrary(chooser, messages);
    };
}

void CGraphEditController::ConnectGraphBar(CGraphBarDlg& bar) {
    // Sent messages are direct calls; the bar posts its reloads and its closing itself.
    connect(&bar, &CGraphBarDlg::ResetRatio, this, [this] { m_pEditing->OnResetRatio(); });
    connect(&bar, &CGraphBarDlg::AddGraph, this,
            [this](int slot) { m_pEditing->OnAddGraph(slot); });
    connect(&bar, &CGraphBarDlg::EditGraph, this,
            [this](int slot) { m_pEditing->OnEditGraph(slot); });
    connect(&bar, &CGraphBarDlg::ReloadGraph, this,
            [this](int slot) { m_pEditing->OnReloadGraph(slot); });
    connect(&bar, &CGraphBarDlg::SetGraphCount, this,
            [this](int n) { m_pEditing->OnSetGraphCount(n); });
    connect(&bar, &CGraphBarDlg::Closed, this, &CGraphEditController::OnGraphBarClosed);
}

CGraphEditController::~CGraphEditController() {
    // The destructor body runs before members are destroyed, so GraphEditing goes while
    // m_selectModel and m_scattering still exist.
    delete m_pEditing;
}

bool CGraphEditController::CanClearAll() const {
    return m_pEditing->CanClearAll();
}

// Toggles the bar: the flag is flipped first and its new value picks the action. From false it
// becomes true and the bar opens with the current graph count; from true it becomes false and a
// close is queued.
void CGraphEditController::OnGraphBar() {
    m_view.m_bGraphBar = !m_view.m_bGraphBar;
    if (m_view.m_bGraphBar)
        m_pGraphBarDlg->Open(m_view.m_nGraphs);
    else // a close request, handled after this command
        QMetaObject::invokeMethod(&*m_pGraphBarDlg, "close", Qt::QueuedConnection);
}

// Also covers a bar closed without the menu command. If the flag stayed true, the next OnGraphBar
// would flip it to false and ask for a close instead of opening the bar.
void CGraphEditController::OnGraphBarClosed() {
    m_view.m_bGraphBar = false;
}

void CGraphEditController::OnClearAll() {
    m_pEditing->OnClearAll();
}

// The order matters: the model is filled from the graphs and view, then the widgets from the
// model, and only then does the dialog run.
void CGraphEditController::OnGraphsColor() {
    qelvar::AppearanceModel& dialog = m_pGraphColorDlg->Model();
    qelvar::PrepareAppearance(dialog, m_graphs, m_view);
    m_pGraphColorDlg->Prepare();
    if (m_runModal(*m_pGraphColorDlg) != QDialog::Accepted)
        return; // what was sent while the dialog was open stays
    qelvar::ApplyAppearanceOk(dialog, m_graphs, m_view);
    Repaint();
}

// Called while OnGraphsColor is still waiting in the modal run, so the plot changes behind the
// open dialog.
void CGraphEditController::OnApplyAppearance() {
    qelvar::ApplyAppearance(m_pGraphColorDlg->Model(), m_graphs, m_view);
    Repaint();
}

bool CGraphEditController::RunSelectDialog() {
    // The same dialog serves each run, so its model and controls are set up again before it is
    // shown.
    m_pGraphSelectDlg->Prepare();
    return m_runModal(*m_pGraphSelectDlg) == QDialog::Accepted;
}

bool CGraphEditController::RunScatteringDialog() {
    m_pScatteringTypeDlg->Prepare();
    return m_runModal(*m_pScatteringTypeDlg) == QDialog::Accepted;
}

void CGraphEditController::Repaint() {
    // The QPointer turns null once the plot widget is destroyed. The signal is emitted either way.
    if (m_pView)
        m_pView->update();
    emit RepaintRequested();
}

// Queued, so the bar handles the new count after the current handler has returned to the event
// loop. With the bar as context object, Qt drops the call if the bar is destroyed first.
void CGraphEditController::PostGraphAdded(int nGraphs) {
    CGraphBarDlg* bar = &*m_pGraphBarDlg;
    QMetaObject::invokeMethod(
        bar, [bar, nGraphs] { bar->OnGraphAdded(nGraphs); }, Qt::QueuedConnection);
}

void CGraphEditController::PostGraphsCleared() {
    CGraphBarDlg* bar = &*m_pGraphBarDlg;
    QMetaObject::invokeMethod(
        bar, [bar] { bar->OnGraphsCleared(); }, Qt::QueuedConnection);
}

void CGraphEditController::BeginWait() {
    // Override cursors form a stack, so each BeginWait needs its own EndWait.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
void CGraphEditController::EndWait() {
    QGuiApplication::restoreOverrideCursor();
}
