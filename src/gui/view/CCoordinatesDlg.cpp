/*
 * Shows one reading of the plot position as read-only texts with their units. The caller stores a
 * point in m_readout and then calls OnUpdateReadout(), which lets the readout work out its texts
 * and visibility and copies them into the widgets. ShowReadout() opens the window against the
 * view's right edge, and closing is passed on as a signal so that the owner can clear its flag.
 */
#include "gui/view/CCoordinatesDlg.h"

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
    // A read-only edit can still take the focus by a click or the Tab key; this rules that out.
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
    : QDialog(view), m_pView(view), m_pEnergy(ReadOnlyEdit("1107", this)),
      m_pValue(ReadOnlyEdit("1108", this)), m_pEtaNubar(ReadOnlyEdit("1110", this)),
      m_pEnergyUnit(Label("eV", "1109", this)), m_pValueUnit(Label("barn", "1112", this)),
      m_pEtaNubarLabel(Label(kEtaNubarLabel, "1111", this)) {
    setObjectName(QStringLiteral("164"));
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
    // The window is held at its layout's size, so it shrinks and grows as fields are hidden and
    // shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
    // A small readout: a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Every way of closing a dialog ends in done(), which reports it.
    connect(this, &QDialog::finished, this, &CCoordinatesDlg::Closed);
}

void CCoordinatesDlg::ShowReadout() {
    // The window is shown first because its frame is counted in frameGeometry() only once it
    // exists. After that only x changes: with the view's right edge at global x 1000 and a frame
    // 180 wide, the window moves to x 820.
    show();
    const QRect frame = frameGeometry();
    const int right = m_pView->mapToGlobal(QPoint(m_pView->width(), 0)).x();
    move(right - frame.width(), frame.top());
}

void CCoordinatesDlg::OnUpdateReadout() {
    // This has to come first, as the strings and flags copied below are its results.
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
