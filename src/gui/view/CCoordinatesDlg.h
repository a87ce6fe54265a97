#pragma once
// "Energy and Cross Section": the modeless readout of the plot coordinates under the mouse
// pointer. The view stores each reading in its CoordinatesReadout and calls OnUpdateReadout;
// the dialog shows what the readout's update rule decided. Closing it, by its close box or by
// the command, tells the view through Closed().

#include "core/view/CoordinatesReadout.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qelvar {

class CCoordinatesDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCoordinatesDlg(QWidget* view);

    CoordinatesReadout m_readout;

    // Shows the window in its normal place, moved so that its right edge lies at the right
    // edge of the view's client area.
    void ShowReadout();
    // New values are stored: units, visible fields and edit texts follow.
    void OnUpdateReadout();

    QLineEdit* EnergyEdit() const { return m_pEnergy; }
    QLineEdit* ValueEdit() const { return m_pValue; }
    QLineEdit* EtaNubarEdit() const { return m_pEtaNubar; }
    QLabel* EnergyUnit() const { return m_pEnergyUnit; }
    QLabel* ValueUnit() const { return m_pValueUnit; }

signals:
    // The window has closed: by its close box, the Esc key or the command.
    void Closed();

private:
    QWidget* m_pView;
    QLineEdit* m_pEnergy;
    QLineEdit* m_pValue;
    QLineEdit* m_pEtaNubar;
    QLabel* m_pEnergyUnit;
    QLabel* m_pValueUnit;
    QLabel* m_pEtaNubarLabel;
};

} // namespace qelvar
