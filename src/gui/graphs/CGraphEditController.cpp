#include "graphs/CGraphEditController.h"

#include "graphs/AppearanceModel.h"
#include "graphs/CGraphBarDlg.h"
#include "graphs/CGraphColorDlg.h"
#include "graphs/CGraphSelectDlg.h"
#include "graphs/CScatteringTypeDlg.h"
#include "model/ViewState.h"
#include "wims/LibrarySet.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

CGraphEditController::CGraphEditController(qelvar::GraphSet& graphs, qelvar::LibrarySet& libraries,
                                           qelvar::ViewState& view, qelvar::Messages& messages,
                                           qelvar::FileChooser& chooser, QWidget* viewWidget)
    : QObject(viewWidget), m_graphs(graphs), m_libraries(libraries), m_view(view),
      m_pView(viewWidget) {
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    m_pGraphBarDlg = new CGraphBarDlg(graphs, messages, viewWidget);
    m_pGraphColorDlg = new CGraphColorDlg(messages, viewWidget);
    m_pGraphSelectDlg = new CGraphSelectDlg(graphs, libraries, messages, viewWidget);
    m_pScatteringTypeDlg = new CScatteringTypeDlg(viewWidget);
    m_pEditing =
        new qelvar::GraphEditing(graphs, libraries, view, messages, m_pGraphSelectDlg->Model(),
                                 m_pScatteringTypeDlg->Choice(), *this);
    qelvar::AppearanceModel& appearance = m_pGraphColorDlg->Model();
    appearance.m_nScreenLineWidth = view.m_nScreenLineWidth;
    appearance.m_nPrintLineWidth = view.m_nPrintLineWidth;
    appearance.m_nSymbolStep = view.m_nSymbolStep;
    // Add Library in the selection dialog: the view's add-library dialog.
    m_pGraphSelectDlg->Model().m_addLibrary = [this, &chooser, &messages] {
        return m_libraries.OnAddLibrary(chooser, messages);
    };

    // Sent messages are direct calls; the bar posts its reloads and its closing itself.
    CGraphBarDlg* bar = m_pGraphBarDlg;
    connect(bar, &CGraphBarDlg::ResetRatio, this, [this] { m_pEditing->OnResetRatio(); });
    connect(bar, &CGraphBarDlg::AddGraph, this, [this](int slot) { m_pEditing->OnAddGraph(slot); });
    connect(bar, &CGraphBarDlg::EditGraph, this,
            [this](int slot) { m_pEditing->OnEditGraph(slot); });
    connect(bar, &CGraphBarDlg::ReloadGraph, this,
            [this](int slot) { m_pEditing->OnReloadGraph(slot); });
    connect(bar, &CGraphBarDlg::SetGraphCount, this,
            [this](int n) { m_pEditing->OnSetGraphCount(n); });
    connect(bar, &CGraphBarDlg::Closed, this, &CGraphEditController::OnGraphBarClosed);
    connect(m_pGraphColorDlg, &CGraphColorDlg::ApplyAppearance, this,
            &CGraphEditController::OnApplyAppearance);
}

CGraphEditController::~CGraphEditController() {
    delete m_pEditing;
}

bool CGraphEditController::CanClearAll() const {
    return m_pEditing->CanClearAll();
}

void CGraphEditController::OnGraphBar() {
    m_view.m_bGraphBar = !m_view.m_bGraphBar;
    if (m_view.m_bGraphBar)
        m_pGraphBarDlg->Open(m_view.m_nGraphs);
    else // a close request, handled after this command
        QMetaObject::invokeMethod(m_pGraphBarDlg, "close", Qt::QueuedConnection);
}

void CGraphEditController::OnGraphBarClosed() {
    m_view.m_bGraphBar = false;
}

void CGraphEditController::OnClearAll() {
    m_pEditing->OnClearAll();
}

void CGraphEditController::OnGraphsColor() {
    qelvar::AppearanceModel& dialog = m_pGraphColorDlg->Model();
    qelvar::PrepareAppearance(dialog, m_graphs, m_view);
    m_pGraphColorDlg->Prepare();
    if (m_runModal(*m_pGraphColorDlg) != QDialog::Accepted)
        return; // what was sent while the dialog was open stays
    qelvar::ApplyAppearanceOk(dialog, m_graphs, m_view);
    Repaint();
}

void CGraphEditController::OnApplyAppearance() {
    qelvar::ApplyAppearance(m_pGraphColorDlg->Model(), m_graphs, m_view);
    Repaint();
}

bool CGraphEditController::RunSelectDialog() {
    m_pGraphSelectDlg->Prepare();
    return m_runModal(*m_pGraphSelectDlg) == QDialog::Accepted;
}

bool CGraphEditController::RunScatteringDialog() {
    m_pScatteringTypeDlg->Prepare();
    return m_runModal(*m_pScatteringTypeDlg) == QDialog::Accepted;
}

void CGraphEditController::Repaint() {
    if (m_pView)
        m_pView->update();
    emit RepaintRequested();
}

void CGraphEditController::PostGraphAdded(int nGraphs) {
    QMetaObject::invokeMethod(
        m_pGraphBarDlg, [bar = m_pGraphBarDlg, nGraphs] { bar->OnGraphAdded(nGraphs); },
        Qt::QueuedConnection);
}

void CGraphEditController::PostGraphsCleared() {
    QMetaObject::invokeMethod(
        m_pGraphBarDlg, [bar = m_pGraphBarDlg] { bar->OnGraphsCleared(); }, Qt::QueuedConnection);
}

void CGraphEditController::BeginWait() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
void CGraphEditController::EndWait() {
    QGuiApplication::restoreOverrideCursor();
}
