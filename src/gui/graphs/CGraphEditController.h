#pragma once
// The view's graph editing: the one instance of the graph bar, the selection, scattering type
// and appearance dialogs, and the handlers that join them to the graph set and the view state.
// The view owns one controller, connects its commands to the On* slots and repaints when
// RepaintRequested is emitted.

#include "graphs/GraphEditing.h"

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

    CGraphBarDlg& GraphBar() { return *m_pGraphBarDlg; }
    CGraphSelectDlg& GraphSelect() { return *m_pGraphSelectDlg; }
    CScatteringTypeDlg& ScatteringType() { return *m_pScatteringTypeDlg; }
    CGraphColorDlg& GraphColor() { return *m_pGraphColorDlg; }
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
    CGraphBarDlg* m_pGraphBarDlg;
    CGraphColorDlg* m_pGraphColorDlg;
    CGraphSelectDlg* m_pGraphSelectDlg;
    CScatteringTypeDlg* m_pScatteringTypeDlg;
    qelvar::GraphEditing* m_pEditing;
};
