#include "gui/view/CCoordinatesDlg.h"

#include "gui/common/ControlNames.h"
#include "gui/common/WindowPlacement.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qelvar {

namespace {
QLineEdit* ReadOnlyEdit(const char* id, QWidget* parent) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}
QLabel* Label(const char* text, const char* id, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(id));
    return label;
}
} // namespace

CCoordinatesDlg::CCoordinatesDlg(QWidget* view)
    : QDialog(view), m_pView(view), m_pEnergy(ReadOnlyEdit(controls::kReadoutEnergy, this)),
      m_pValue(ReadOnlyEdit(controls::kReadoutValue, this)),
      m_pEtaNubar(ReadOnlyEdit(controls::kReadoutEtaNubar, this)),
      m_pEnergyUnit(Label("eV", controls::kReadoutEnergyUnit, this)),
      m_pValueUnit(Label("barn", controls::kReadoutValueUnit, this)),
      m_pEtaNubarLabel(Label(kEtaNubarLabel, controls::kReadoutEtaNubarLabel, this)) {
    setObjectName(controls::kCoordinatesDialog);
    setWindowTitle(QStringLiteral("Energy and Cross Section"));
    setModal(false);
    // The readout follows the mouse over the view: it never takes the keys from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pEnergy, 0, 0);
    layout->addWidget(m_pEnergyUnit, 0, 1);
    layout->addWidget(m_pValue, 1, 0);
    layout->addWidget(m_pValueUnit, 1, 1);
    layout->addWidget(m_pEtaNubarLabel, 2, 0);
    layout->addWidget(m_pEtaNubar, 3, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
    // A small readout: a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Every way of closing a dialog ends in done(), which reports it.
    connect(this, &QDialog::finished, this, &CCoordinatesDlg::Closed);
}

void CCoordinatesDlg::ShowReadout() {
    show();
    // At the top of the view with its right edge on the plot's right axis, so that the
    // Eta/Nubar labels to the right stay readable; then wholly on the screen.
    const QRect frame = frameGeometry();
    const QPoint corner = m_pView->mapToGlobal(QPoint(PlotRightAxisX(m_pView->width()), 0));
    move(corner.x() - frame.width(), corner.y());
    KeepOnScreen(*this, m_pView);
}

void CCoordinatesDlg::OnUpdateReadout() {
    m_readout.Update();
    m_pEnergyUnit->setText(QString::fromStdString(m_readout.m_strEnergyUnit));
    m_pValueUnit->setText(QString::fromStdString(m_readout.m_strValueUnit));
    m_pValue->setVisible(m_readout.m_bValueVisible);
    m_pEtaNubar->setVisible(m_readout.m_bEtaNubarVisible);
    m_pEtaNubarLabel->setVisible(m_readout.m_bEtaNubarVisible);
    m_pEnergy->setText(QString::fromStdString(m_readout.m_strEnergy));
    m_pValue->setText(QString::fromStdString(m_readout.m_strValue));
    m_pEtaNubar->setText(QString::fromStdString(m_readout.m_strEtaNubar));
}

} // namespace qelvar
