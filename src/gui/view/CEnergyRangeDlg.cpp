/*
 * Edits an EnergyRangeChoice that belongs to the caller. A radio click goes into the choice first,
 * and the radios are then set again from what the choice reports, so the choice alone holds the
 * state. The bounds work differently: their text stays in the edits until accept() has parsed
 * both, and only then reaches the choice. Each opening reloads the controls from the choice and
 * returns the window to the position saved when it was last hidden.
 */
#include "gui/view/CEnergyRangeDlg.h"

#include "core/util/Messages.h"
#include "gui/common/ControlNames.h"
#include "gui/common/WindowPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qelvar {

namespace {

// One row of the radio tables: the value, the caption and the object name. Rows must stay in value
// order, because RangeRadio() and UnitRadio() use the value as an index into the radio arrays. A
// doubled ampersand in a caption shows as one, since Qt takes a single one as a shortcut mark.
struct RadioInfo {
    int nValue;
    const char* szCaption;
    const char* szControl;
};

// In the order of the choice values 0..6.
const RadioInfo kRangeRadios[] = {
    {kAllGroupsRange, "All Groups", controls::kRangeAllGroups},
    {kFastRange, "Fast", controls::kRangeFast},
    {kResonanceRange, "Resonance", controls::kRangeResonance},
    {kThermalRange, "Thermal", controls::kRangeThermal},
    {kResonanceFastRange, "Resonance && Fast", controls::kRangeResonanceFast},
    {kThermalResonanceRange, "Thermal && Resonance", controls::kRangeThermalResonance},
    {kUserDefinedRange, "User Defined", controls::kRangeUserDefined},
};

// In the order of EnergyUnit.
const RadioInfo kUnitRadios[] = {
    {0, "By MeV", controls::kRangeMeV},
    {1, "By keV", controls::kRangeKeV},
    {2, "By eV", controls::kRangeEV},
};

// The toolkit's message for a number field that holds no number.
constexpr const char* kNotANumber = "Please enter a number.";

// The parent owns the new radio. With auto-exclusion off, Qt does not untick the siblings, and a
// click on a ticked radio unticks it, so the click handlers have to set the whole group again.
QRadioButton* MakeRadio(const RadioInfo& info, QWidget* parent) {
    auto* radio = new QRadioButton(QString::fromLatin1(info.szCaption), parent);
    radio->setObjectName(QString::fromLatin1(info.szControl));
    // The choice, not the radio group, decides which radio is on.
    radio->setAutoExclusive(false);
    return radio;
}

} // namespace

CEnergyRangeDlg::CEnergyRangeDlg(EnergyRangeChoice& choice, Messages& messages, QWidget* parent)
    : QDialog(parent), m_choice(choice), m_messages(messages) {
    setObjectName(controls::kEnergyRangeDialog);
    setWindowTitle(QStringLiteral("Select the Energy Range"));

    auto* rangeBox = new QGroupBox(QStringLiteral("Range"), this);
    auto* rangeLayout = new QGridLayout(rangeBox);
    for (size_t i = 0; i < m_rangeRadios.size(); ++i) {
        m_rangeRadios[i] = MakeRadio(kRangeRadios[i], rangeBox);
        // Four radios go into each column: index 5 gives row 5 % 4 = 1 and column 5 / 4 = 1. The
        // seven therefore fill four rows on the left and three on the right.
        rangeLayout->addWidget(m_rangeRadios[i], static_cast<int>(i % 4), static_cast<int>(i / 4));
        // The lambda captures this copy by value, as the loop index no longer exists when a click
        // arrives.
        const int range = kRangeRadios[i].nValue;
        connect(m_rangeRadios[i], &QRadioButton::clicked, this,
                [this, range] { OnRangeClicked(range); });
    }

    m_pUnitsBox = new QGroupBox(QStringLiteral("Units"), this);
    m_pUnitsBox->setObjectName(controls::kRangeUnits);
    auto* unitLayout = new QVBoxLayout(m_pUnitsBox);
    for (size_t i = 0; i < m_unitRadios.size(); ++i) {
        m_unitRadios[i] = MakeRadio(kUnitRadios[i], m_pUnitsBox);
        unitLayout->addWidget(m_unitRadios[i]);
        const auto unit = static_cast<EnergyUnit>(i);
        connect(m_unitRadios[i], &QRadioButton::clicked, this,
                [this, unit] { OnUnitClicked(unit); });
    }
    // Off at first: the axis stays in eV unless the user asks for the range's unit.
    m_pAxisInUnit = new QCheckBox(QStringLiteral("Energy axis in this unit"), m_pUnitsBox);
    m_pAxisInUnit->setObjectName(QStringLiteral("AxisInUnit"));
    m_pAxisInUnit->setToolTip(
        QStringLiteral("Label the energy axis in keV or MeV, as the bounds are given"));
    unitLayout->addWidget(m_pAxisInUnit);
    // The toggled signal also fires when ShowUnit() changes the box, but then it only writes back
    // the value just read from the choice.
    connect(m_pAxisInUnit, &QCheckBox::toggled, this,
            [this](bool bChecked) { m_choice.m_bAxisInUnit = bChecked; });

    m_pMaxLabel = new QLabel(QStringLiteral("Max. Energy"), this);
    m_pMaxLabel->setObjectName(controls::kRangeMaxLabel);
    m_pMinLabel = new QLabel(QStringLiteral("Min. Energy"), this);
    m_pMinLabel->setObjectName(controls::kRangeMinLabel);
    m_pMaxEdit = new QLineEdit(this);
    m_pMaxEdit->setObjectName(controls::kRangeMax);
    m_pMinEdit = new QLineEdit(this);
    m_pMinEdit->setObjectName(controls::kRangeMin);
    auto* bounds = new QGridLayout;
    bounds->addWidget(m_pMaxLabel, 0, 0);
    bounds->addWidget(m_pMaxEdit, 0, 1);
    bounds->addWidget(m_pMinLabel, 1, 0);
    bounds->addWidget(m_pMinEdit, 1, 1);

    auto* user = new QHBoxLayout;
    user->addWidget(m_pUnitsBox);
    user->addLayout(bounds, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(controls::kOk);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(controls::kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEnergyRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rangeBox);
    layout->addLayout(user);
    layout->addWidget(buttons);
    // The dialog follows its contents and gets smaller when the user-range controls are hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
}

// Formats the stored bounds afresh at each opening, so numbers typed before a Cancel are replaced,
// while radio clicks are still there because the choice already holds them.
void CEnergyRangeDlg::showEvent(QShowEvent* event) {
    m_pMinEdit->setText(
        QString::fromStdString(EnergyRangeChoice::FormatEnergy(m_choice.m_fMinEnergy)));
    m_pMaxEdit->setText(
        QString::fromStdString(EnergyRangeChoice::FormatEnergy(m_choice.m_fMaxEnergy)));
    ShowChoice();
    // The size follows the controls just shown or hidden before the window appears, also when
    // it is built just now and its layout has not settled yet.
    layout()->activate();
    // The first opening keeps the default placement, since m_bPlaced is set only when the dialog
    // is first hidden.
    if (m_bPlaced)
        move(m_lastPos);
    QDialog::showEvent(event);
}

// OK, Cancel and the close box all hide the dialog, so each of them saves the position. pos()
// counts the window frame just as move() does, so the window does not drift by the height of its
// title bar from one opening to the next.
void CEnergyRangeDlg::hideEvent(QHideEvent* event) {
    m_lastPos = pos();
    m_bPlaced = true;
    QDialog::hideEvent(event);
}

// Sets every range radio, which also undoes the untick caused by clicking the selected one. The
// unit radios are refreshed even while their box is hidden, so they are right as soon as it
// appears.
void CEnergyRangeDlg::ShowChoice() {
    const int selected = m_choice.SelectedRange();
    for (size_t i = 0; i < m_rangeRadios.size(); ++i)
        m_rangeRadios[i]->setChecked(kRangeRadios[i].nValue == selected);
    const bool user = m_choice.ShowsUserRange();
    for (QWidget* widget : {static_cast<QWidget*>(m_pUnitsBox), static_cast<QWidget*>(m_pMaxLabel),
                            static_cast<QWidget*>(m_pMinLabel), static_cast<QWidget*>(m_pMaxEdit),
                            static_cast<QWidget*>(m_pMinEdit)})
        widget->setVisible(user);
    ShowUnit();
}

// Compares the unit with the radio's index, so EnergyUnit has to run from 0 in table order.
// setChecked() does not emit clicked, so this cannot lead back into OnUnitClicked().
void CEnergyRangeDlg::ShowUnit() {
    const auto unit = static_cast<size_t>(m_choice.SelectedUnit());
    for (size_t i = 0; i < m_unitRadios.size(); ++i)
        m_unitRadios[i]->setChecked(i == unit);
    m_pAxisInUnit->setChecked(m_choice.m_bAxisInUnit);
}

// Needs the full ShowChoice(), as a change to or from the user range shows or hides the units and
// bounds.
void CEnergyRangeDlg::OnRangeClicked(int range) {
    m_choice.ClickRange(range);
    ShowChoice();
}

void CEnergyRangeDlg::OnUnitClicked(EnergyUnit unit) {
    m_choice.ClickUnit(unit);
    ShowUnit();
}

// On bad text the user is told first, and then the edit gets the focus with its text selected, so
// that typing replaces it. The caller must not use the value after a false result.
bool CEnergyRangeDlg::ReadEdit(QLineEdit& edit, float& value) {
    if (EnergyRangeChoice::ParseEnergy(edit.text().toStdString(), value))
        return true;
    m_messages.Tell(kNotANumber);
    edit.setFocus();
    edit.selectAll();
    return false;
}

void CEnergyRangeDlg::accept() {
    // The bounds mean something only for a user range; hidden edits are not read, so text
    // left in them can never hold the dialog open without the user seeing why.
    if (m_choice.ShowsUserRange()) {
        // Both bounds are parsed into locals, so a bad maximum leaves the stored minimum untouched
        // as well. The test stops at the first failure: if both edits hold words, only the minimum
        // is reported, and the maximum has its turn at the next OK.
        float minEnergy = 0;
        float maxEnergy = 0;
        if (!ReadEdit(*m_pMinEdit, minEnergy) || !ReadEdit(*m_pMaxEdit, maxEnergy))
            return;
        m_choice.m_fMinEnergy = minEnergy;
        m_choice.m_fMaxEnergy = maxEnergy;
    }
    QDialog::accept();
}

} // namespace qelvar
