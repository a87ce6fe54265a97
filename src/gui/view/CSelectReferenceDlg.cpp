/*
 * Mirrors a SelectReferenceModel in a column of radio buttons. The radios for all kMaxGraphs slots
 * are built once with a placeholder caption; each opening then prepares the model, fills in the
 * texts and hides the slots it does not show. Clicks go to the model and the ticks are copied back
 * from it, so the caller finds the result in m_model.
 */
#include "gui/view/CSelectReferenceDlg.h"

#include "gui/common/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qelvar {

CSelectReferenceDlg::CSelectReferenceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("134"));
    setWindowTitle(QStringLiteral("Select Reference"));
    auto* layout = new QVBoxLayout(this);
    for (size_t k = 0; k < m_radios.size(); ++k) {
        m_radios[k] = new QRadioButton(QStringLiteral("Radio1"), this);
        // The names count up from 1054, so the third radio, k = 2, is 1056.
        m_radios[k]->setObjectName(QString::number(1054 + static_cast<int>(k)));
        // The model, not the radio group, decides which radio is on.
        m_radios[k]->setAutoExclusive(false);
        // 268 dialog units wide, as the descriptions with a resonance table point need.
        m_radios[k]->setMinimumWidth(fontMetrics().averageCharWidth() * 268 / 4);
        layout->addWidget(m_radios[k]);
        const int slot = static_cast<int>(k);
        connect(m_radios[k], &QRadioButton::clicked, this, [this, slot] { OnClickRadio(slot); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
}

void CSelectReferenceDlg::showEvent(QShowEvent* event) {
    // The caller must have filled the model by now. This call comes before the loop, which reads
    // the texts and the visibility from the model.
    m_model.OnInitDialog();
    for (int k = 0; k < kMaxGraphs; ++k) {
        QRadioButton* radio = Radio(k);
        radio->setText(QString::fromStdString(m_model.m_strGraph[static_cast<size_t>(k)]));
        radio->setVisible(m_model.ShowsRadio(k));
    }
    ShowChecks();
    QDialog::showEvent(event);
}

void CSelectReferenceDlg::OnClickRadio(int k) {
    m_model.OnClickRadio(k);
    ShowChecks();
}

// Sets all the radios, so a click that unticked the chosen one is corrected from the model.
// setChecked() does not emit clicked, so OnClickRadio() is not entered again.
void CSelectReferenceDlg::ShowChecks() {
    for (int k = 0; k < kMaxGraphs; ++k)
        Radio(k)->setChecked(m_model.m_bChecked[static_cast<size_t>(k)] != 0);
}

} // namespace qelvar
