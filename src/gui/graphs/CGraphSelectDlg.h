#pragma once
// The graph selection dialog: library, nuclide, NIN, type, temperature and the resonance
// table point of one graph. Its rules live in GraphSelectModel; this window shows the model
// and passes each choice to it.

#include "core/graphs/GraphSelectModel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class CGraphSelectDlg : public QDialog {
    Q_OBJECT
public:
    // `model` outlives the dialog.
    explicit CGraphSelectDlg(qelvar::GraphSelectModel& model, QWidget* parent = nullptr);

    qelvar::GraphSelectModel& Model() { return m_model; }
    // The initialisation before each run: the model's opening, then its state shown.
    void Prepare();
    // Shows the model's lists, texts and visibility in the controls.
    void Refresh();

    void accept() override;

private:
    QComboBox* MakeList(const char* id, bool bEditable, qelvar::ComboList& list);
    void OnChoice(const std::function<void()>& choice);
    QWidget* MakeTableGroup(QGroupBox* box, const char* sigmaLabel, const char* tempLabel,
                            const char* sigmaEdit, const char* tempEdit, const char* sigmaList,
                            const char* tempList);

    qelvar::GraphSelectModel& m_model;
    QComboBox *m_pLibrary, *m_pNuclide, *m_pNin, *m_pType, *m_pTemp;
    QComboBox *m_pAbsSigmas, *m_pAbsTemps, *m_pFisSigmas, *m_pFisTemps;
    QLineEdit *m_pAbsSigma, *m_pAbsTemp, *m_pFisSigma, *m_pFisTemp;
    QLabel* m_pTypeLabel;
    QCheckBox* m_pRitTable;
    QGroupBox *m_pAbsGroup, *m_pFisGroup;
    bool m_bRefreshing = false;
};
