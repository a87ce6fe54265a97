#pragma once
// "Choose the Scattering type": out-scattering or total scattering. The two flags change at
// each click and keep their values whichever button closes the dialog.

#include "core/graphs/GraphEditing.h"

#include <QDialog>

class QRadioButton;

class CScatteringTypeDlg : public QDialog {
    Q_OBJECT
public:
    // `choice` outlives the dialog.
    explicit CScatteringTypeDlg(qelvar::ScatteringChoice& choice, QWidget* parent = nullptr);

    qelvar::ScatteringChoice& Choice() { return m_choice; }
    // The opening: ticks "Total Scattering" when m_bTotal is set, else "Out Scattering".
    void Prepare();

private:
    qelvar::ScatteringChoice& m_choice;
    QRadioButton* m_pOut;
    QRadioButton* m_pTotal;
};
