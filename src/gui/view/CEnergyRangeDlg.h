#pragma once
// "Select the Energy Range": seven range radios, and for a user range the unit radios and the
// two bounds. The state lives in the view's EnergyRangeChoice, which outlives every opening;
// each click changes it at once, so a choice made before Cancel is offered again next time.

#include "core/view/EnergyRangeChoice.h"

#include <QDialog>
#include <QPoint>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qelvar {

class Messages;

class CEnergyRangeDlg : public QDialog {
    Q_OBJECT
public:
    // `choice` outlives the dialog; `messages` tells the user about an edit that is not a
    // number.
    CEnergyRangeDlg(EnergyRangeChoice& choice, Messages& messages, QWidget* parent = nullptr);

    EnergyRangeChoice& m_choice;

    QRadioButton* RangeRadio(int range) const { return m_rangeRadios[static_cast<size_t>(range)]; }
    QRadioButton* UnitRadio(EnergyUnit unit) const {
        return m_unitRadios[static_cast<size_t>(unit)];
    }
    QLineEdit* MinEdit() const { return m_pMinEdit; }
    QLineEdit* MaxEdit() const { return m_pMaxEdit; }
    QGroupBox* UnitsBox() const { return m_pUnitsBox; }

public slots:
    // Reads the two edits as numbers; text that is not one keeps the dialog open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnRangeClicked(int range);
    void OnUnitClicked(EnergyUnit unit);
    // Shows the state: the selected range radio, the user-range controls, the unit radio.
    void ShowChoice();
    void ShowUnit();
    bool ReadEdit(QLineEdit& edit, float& value);

    Messages& m_messages;
    std::array<QRadioButton*, 7> m_rangeRadios{};
    std::array<QRadioButton*, 3> m_unitRadios{};
    QGroupBox* m_pUnitsBox;
    QLabel* m_pMaxLabel;
    QLabel* m_pMinLabel;
    QLineEdit* m_pMaxEdit;
    QLineEdit* m_pMinEdit;
    // Where the dialog stood when it last closed: it opens there again, whatever its size.
    QPoint m_lastPos;
    bool m_bPlaced = false;
};

} // namespace qelvar
