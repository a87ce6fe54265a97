#include "gui/view/CEnergyRangeDlg.h"

#include "gui/common/WindowPlacement.h"
#include "core/util/Messages.h"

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

struct RadioInfo {
    int nValue;
    const char* szCaption;
    const char* szControl;
};

// In the order of the choice values 0..6.
const RadioInfo kRangeRadios[] = {
    {kAllGroupsRange, "All Groups", "1067"},
    {kFastRange, "Fast", "1057"},
    {kResonanceRange, "Resonance", "1056"},
    {kThermalRange, "Thermal", "1055"},
    {kResonanceFastRange, "Resonance && Fast", "1070"},
    {kThermalResonanceRange, "Thermal && Resonance", "1069"},
    {kUserDefinedRange, "User Defined", "1058"},
};

// In the order of EnergyUnit.
const RadioInfo kUnitRadios[] = {
    {0, "By MeV", "1071"},
    {1, "By keV", "1060"},
    {2, "By eV", "1061"},
};

// The toolkit's message for a number field that holds no number.
constexpr const char* kNotANumber = "Please enter a number.";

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
    setObjectName(QStringLiteral("135"));
    setWindowTitle(QStringLiteral("Select the Energy Range"));

    auto* rangeBox = new QGroupBox(QStringLiteral("Range"), this);
    auto* rangeLayout = new QGridLayout(rangeBox);
    for (size_t i = 0; i < m_rangeRadios.size(); ++i) {
        m_rangeRadios[i] = MakeRadio(kRangeRadios[i], rangeBox);
        rangeLayout->addWidget(m_rangeRadios[i], static_cast<int>(i % 4), static_cast<int>(i / 4));
        const int range = kRangeRadios[i].nValue;
        connect(m_rangeRadios[i], &QRadioButton::clicked, this,
                [this, range] { OnRangeClicked(range); });
    }

    m_pUnitsBox = new QGroupBox(QStringLiteral("Units"), this);
    m_pUnitsBox->setObjectName(QStringLiteral("1064"));
    auto* unitLayout = new QVBoxLayout(m_pUnitsBox);
    for (size_t i = 0; i < m_unitRadios.size(); ++i) {
        m_unitRadios[i] = MakeRadio(kUnitRadios[i], m_pUnitsBox);
        unitLayout->addWidget(m_unitRadios[i]);
        const auto unit = static_cast<EnergyUnit>(i);
        connect(m_unitRadios[i], &QRadioButton::clicked, this,
                [this, unit] { OnUnitClicked(unit); });
    }

    m_pMaxLabel = new QLabel(QStringLiteral("Max. Energy"), this);
    m_pMaxLabel->setObjectName(QStringLiteral("1065"));
    m_pMinLabel = new QLabel(QStringLiteral("Min. Energy"), this);
    m_pMinLabel->setObjectName(QStringLiteral("1066"));
    m_pMaxEdit = new QLineEdit(this);
    m_pMaxEdit->setObjectName(QStringLiteral("1062"));
    m_pMinEdit = new QLineEdit(this);
    m_pMinEdit->setObjectName(QStringLiteral("1063"));
    auto* bounds = new QGridLayout;
    bounds->addWidget(m_pMaxLabel, 0, 0);
    bounds->addWidget(m_pMaxEdit, 0, 1);
    bounds->addWidget(m_pMinLabel, 1, 0);
    bounds->addWidget(m_pMinEdit, 1, 1);

    auto* user = new QHBoxLayout;
    user->addWidget(m_pUnitsBox);
    user->addLayout(bounds, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CEnergyRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rangeBox);
    layout->addLayout(user);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
}

void CEnergyRangeDlg::showEvent(QShowEvent* event) {
    m_pMinEdit->setText(
        QString::fromStdString(EnergyRangeChoice::FormatEnergy(m_choice.m_fMinEnergy)));
    m_pMaxEdit->setText(
        QString::fromStdString(EnergyRangeChoice::FormatEnergy(m_choice.m_fMaxEnergy)));
    ShowChoice();
    // The size follows the controls just shown or hidden before the window appears, also when
    // it is built just now and its layout has not settled yet.
    layout()->activate();
    if (m_bPlaced)
        move(m_lastPos);
    QDialog::showEvent(event);
}

void CEnergyRangeDlg::hideEvent(QHideEvent* event) {
    m_lastPos = pos();
    m_bPlaced = true;
    QDialog::hideEvent(event);
}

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

void CEnergyRangeDlg::ShowUnit() {
    const auto unit = static_cast<size_t>(m_choice.SelectedUnit());
    for (size_t i = 0; i < m_unitRadios.size(); ++i)
        m_unitRadios[i]->setChecked(i == unit);
}

void CEnergyRangeDlg::OnRangeClicked(int range) {
    m_choice.ClickRange(range);
    ShowChoice();
}

void CEnergyRangeDlg::OnUnitClicked(EnergyUnit unit) {
    m_choice.ClickUnit(unit);
    ShowUnit();
}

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
