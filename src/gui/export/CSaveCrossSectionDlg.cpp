#include "gui/export/CSaveCrossSectionDlg.h"

#include "gui/common/WindowPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelvar {

CSaveCrossSectionDlg::CSaveCrossSectionDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("161"));
    setWindowTitle(QStringLiteral("Saving Cross Section Data in a file"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kMaxGraphs; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::number(1070 + i));
        layout->addWidget(box);
        m_pBoxes[static_cast<size_t>(i)] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the caption, whatever the descriptions.
    FitCaption(*this);
}

void CSaveCrossSectionDlg::Prepare() {
    for (int i = 0; i < kMaxGraphs; ++i) {
        QCheckBox* box = Box(i);
        const bool shown = m_selection.ShowsBox(i);
        box->setText(QString::fromStdString(m_selection.m_strDescriptions[static_cast<size_t>(i)]));
        box->setChecked(shown);
        box->setVisible(shown);
    }
    adjustSize();
}

void CSaveCrossSectionDlg::accept() {
    for (int i = 0; i < kMaxGraphs; ++i)
        m_selection.m_bChecks[static_cast<size_t>(i)] = Box(i)->isChecked();
    QDialog::accept();
}

} // namespace qelvar
