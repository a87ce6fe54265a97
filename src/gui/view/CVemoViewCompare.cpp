// The view's handlers of the library comparison and of the scattering matrix plot.

#include "gui/view/CVemoView.h"

#include "core/export/DiffGraphs.h"
#include "core/util/Messages.h"
#include "core/view/MatrixPlot.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/WaitCursor.h"
#include "gui/export/CCompareDlg.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphEditController.h"

namespace qelvar {

bool CVemoView::CanShowMatrix() {
    return qelvar::CanShowMatrix(Graphs(), m_view);
}

void CVemoView::OnViewScatterMatrix() {
    Invalidate(ToggleMatrixView(Graphs(), m_view, *m_pMessages));
    emit stateChanged();
}

void CVemoView::OnCompareLibraries() {
    if (!CanCompareLibraries()) {
        m_pMessages->Tell("Compare Libraries compares two open libraries: add a second one "
                          "first (Add Library)");
        return;
    }
    if (!m_pCompareDlg) {
        m_pCompareDlg = std::make_unique<CCompareDlg>(m_libraries, this);
        m_pCompareDlg->setWindowFlag(Qt::Window);
        m_pCompareDlg->m_showFinding = [this](int libA, int libB, const DiffFinding& finding) {
            ShowDiffFinding(libA, libB, finding);
        };
    }
    m_pCompareDlg->RefreshLibraries();
    m_pCompareDlg->show();
    m_pCompareDlg->raise();
    m_pCompareDlg->activateWindow();
}

void CVemoView::ShowDiffFinding(int libA, int libB, const DiffFinding& finding) {
    bool shown = false;
    {
        WaitCursor wait;
        shown = qelvar::ShowDiffFinding(m_libraries, libA, libB, finding, Graphs(), m_view,
                                        *m_pMessages);
    }
    // An open graph bar is told the new count, posted as the graph messages are.
    if (shown && m_view.m_bGraphBar) {
        CGraphBarDlg* bar = &m_pGraphEdit->GraphBar();
        QMetaObject::invokeMethod(
            bar, [bar] { bar->OnGraphAdded(2); }, Qt::QueuedConnection);
    }
    Invalidate(shown);
}

} // namespace qelvar
