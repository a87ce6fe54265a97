/*
 * Binds two radio buttons to a ScatteringChoice that belongs to the caller. The constructor only
 * builds and wires the controls and ticks neither radio, so Prepare() has to run before the dialog
 * is shown. From then on each click is written straight into the shared choice, and the buttons
 * only set the dialog's result code.
 */
#include "gui/graphs/CScatteringTypeDlg.h"

#include "gui/common/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CScatteringTypeDlg::CScatteringTypeDlg(qelvar::ScatteringChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice) {
    setObjectName("163");
    setWindowTitle("Choose the Scattering type");
    auto* group = new QGroupBox("Type of Scattering ", this);
    m_pOut = new QRadioButton("Out Scattering", group);
    m_pOut->setObjectName("1092");
    m_pTotal = new QRadioButton("Total Scattering", group);
    m_pTotal->setObjectName("1093");
    auto* radios = new QVBoxLayout(group);
    radios->addWidget(m_pOut);
    radios->addWidget(m_pTotal);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    qelvar::FitCaption(*this);
    // The clicked signal is not emitted by setChecked(), so Prepare() never writes to the choice.
    // Both flags are assigned, so that one click leaves exactly one of them true.
    connect(m_pOut, &QRadioButton::clicked, this, [this] {
        m_choice.m_bOut = true;
        m_choice.m_bTotal = false;
    });
    connect(m_pTotal, &QRadioButton::clicked, this, [this] {
        m_choice.m_bTotal = true;
        m_choice.m_bOut = false;
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CScatteringTypeDlg::Prepare() {
    (m_choice.m_bTotal ? m_pTotal : m_pOut)->setChecked(true);
}
