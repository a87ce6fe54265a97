/*
 * Keeps an integer position and moves it by one, either from the two arrow buttons or from the Up
 * and Down keys of the buddy field, which arrive through an event filter. Both routes end in
 * Step(), which checks the range, updates the field and emits PositionChanged. SetPosition()
 * writes the number and the field with neither check nor signal. Text typed into the field is not
 * read back, so a step starts from the stored position.
 */
#include "gui/graphs/CSpinButtons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CSpinButtons::CSpinButtons(QWidget* parent)
    : QWidget(parent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this)) {
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    m_pUp->setObjectName("up");
    m_pDown->setObjectName("down");
    for (QToolButton* button : {m_pUp, m_pDown}) {
        button->setFixedSize(16, 11);
        // An arrow that is held down keeps emitting clicked, so the position goes on stepping.
        button->setAutoRepeat(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtons::SetBuddy(QLineEdit* buddy) {
    m_pBuddy = buddy;
    buddy->installEventFilter(this);
}

void CSpinButtons::SetRange(int min, int max) {
    m_nMin = min;
    // A maximum below the minimum collapses the range: SetRange(5, 2) gives 5..5. The position is
    // not adjusted here.
    m_nMax = max < min ? min : max;
}

void CSpinButtons::SetPosition(int position) {
    m_nPosition = position;
    if (m_pBuddy)
        m_pBuddy->setText(QString::number(position));
}

void CSpinButtons::Step(int delta) {
    const int next = m_nPosition + delta;
    // A step past a bound is dropped, not wrapped: in the range 1..3 at position 3, +1 gives 4 and
    // nothing is written or emitted.
    if (next < m_nMin || next > m_nMax || !isEnabled())
        return;
    SetPosition(next);
    emit PositionChanged(next);
}

bool CSpinButtons::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down belong to the field while it has the focus, before any window shortcut.
    if (watched == m_pBuddy && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            event->accept();
            return true;
        }
    }
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
