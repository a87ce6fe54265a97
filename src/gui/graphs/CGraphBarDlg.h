#pragma once
// "Add, Remove and Edit Graph": the modeless strip that describes one graph at a time and
// asks the view to add, edit or reload graphs. Requests the view must finish before the bar
// goes on are emitted at once; the reloads after Remove and the closing notice are emitted
// from the event queue, after the bar's handler, so they run before the view next paints.

#include "core/graphs/GraphBarModel.h"

#include <QDialog>

class CSpinButtons;
class QLineEdit;

class CGraphBarDlg : public QDialog, private qelvar::GraphBarView {
    Q_OBJECT
public:
    CGraphBarDlg(qelvar::GraphSet& graphs, qelvar::Messages& messages, QWidget* parent = nullptr);

    qelvar::GraphBarModel& Model() { return m_model; }
    // Opens the bar on the view's number of graphs, without taking the activation.
    void Open(int nGraphs);
    void Refresh();

    void reject() override;

public slots:
    void OnGraphAdded(int nGraphs);
    void OnGraphsCleared();

signals:
    void ResetRatio();
    void AddGraph(int slot);
    void EditGraph(int slot);
    void ReloadGraph(int slot); // posted
    void SetGraphCount(int n);
    void Closed(); // posted

private:
    void SendResetRatio() override { emit ResetRatio(); }
    void SendAddGraph(int slot) override { emit AddGraph(slot); }
    void SendEditGraph(int slot) override { emit EditGraph(slot); }
    void PostReloadGraph(int slot) override;
    void SendSetGraphCount(int n) override { emit SetGraphCount(n); }
    void BeginWait() override;
    void EndWait() override;
    void TakeNumber();
    void ShowField(QLineEdit* field, const std::string& text);

    qelvar::GraphBarModel m_model;
    QLineEdit *m_pNumber, *m_pLibrary, *m_pNuclide, *m_pNin, *m_pType, *m_pTemp, *m_pBkgSigma;
    CSpinButtons* m_pSpin;
};
