#pragma once
// The view's graph editing: the one instance of the graph bar, the selection, scattering type
// and appearance dialogs, and the handlers that join them to the graph set and the view state.
// The view owns one controller, connects its commands to the On* slots and repaints when
// RepaintRequested is emitted. The bar and the dialogs are built at their first use; the state
// that the editing rules hold on to from the start lives here.

#include "core/graphs/GraphEditing.h"
#include "core/graphs/GraphSelectModel.h"
#include "gui/common/OnFirstUse.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CGraphBarDlg;
class CGraphColorDlg;
class CGraphSelectDlg;
class CScatteringTypeDlg;
class QDialog;
class QWidget;

namespace qelvar {
class FileChooser;
class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;
} // namespace qelvar

class CGraphEditController : public QObject, private qelvar::GraphEditHost {
    Q_OBJECT
public:
    // `view` is the plot window: it owns the dialogs and is repainted with update().
    CGraphEditController(qelvar::GraphSet& graphs, qelvar::LibrarySet& libraries,
                         qelvar::ViewState& view, qelvar::Messages& messages,
                         qelvar::FileChooser& chooser, QWidget* viewWidget);
    ~CGraphEditController() override;

    // Runs a modal dialog; exec() unless a test drives the dialog itself.
    std::function<int(QDialog&)> m_runModal;
    // Puts the graph bar in its window once it is built, when set.
    std::function<void(CGraphBarDlg&)> m_placeGraphBar;

    CGraphBarDlg& GraphBar() { return *m_pGraphBarDlg; }
    CGraphSelectDlg& GraphSelect() { return *m_pGraphSelectDlg; }
    CScatteringTypeDlg& ScatteringType() { return *m_pScatteringTypeDlg; }
    CGraphColorDlg& GraphColor() { return *m_pGraphColorDlg; }
    qelvar::GraphSelectModel& SelectModel() { return m_selectModel; }
    qelvar::GraphEditing& Editing() { return *m_pEditing; }
    bool CanClearAll() const;

public slots:
    void OnGraphBar();    // "Add/Remove/Edit Graphs..."
    void OnClearAll();    // "Clear All"
    void OnGraphsColor(); // "Graphs Color..."
    // The appearance dialog's live update.
    void OnApplyAppearance();
    // The graph bar has closed.
    void OnGraphBarClosed();

signals:
    void RepaintRequested();

private:
    void ConnectGraphBar(CGraphBarDlg& bar);
    bool RunSelectDialog() override;
    bool RunScatteringDialog() override;
    void Repaint() override;
    void PostGraphAdded(int nGraphs) override;
    void PostGraphsCleared() override;
    void BeginWait() override;
    void EndWait() override;

    qelvar::GraphSet& m_graphs;
    qelvar::LibrarySet& m_libraries;
    qelvar::ViewState& m_view;
    QPointer<QWidget> m_pView;
    qelvar::GraphSelectModel m_selectModel;
    qelvar::ScatteringChoice m_scattering;
    qelvar::OnFirstUse<CGraphBarDlg> m_pGraphBarDlg;
    qelvar::OnFirstUse<CGraphColorDlg> m_pGraphColorDlg;
    qelvar::OnFirstUse<CGraphSelectDlg> m_pGraphSelectDlg;
    qelvar::OnFirstUse<CScatteringTypeDlg> m_pScatteringTypeDlg;
    qelvar::GraphEditing* m_pEditing;
};
