#pragma once
// An up-down control beside a number field: two arrow buttons that move a position within a
// range and write it into the field they are attached to.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButtons : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtons(QWidget* parent = nullptr);
    // The field that shows the position (decimal); the arrow keys in it move the position.
    void SetBuddy(QLineEdit* buddy);
    void SetRange(int min, int max);
    void SetPosition(int position);
    int Position() const { return m_nPosition; }
    int Minimum() const { return m_nMin; }
    int Maximum() const { return m_nMax; }
    // One step up (+1) or down (-1), as a click on an arrow does.
    void Step(int delta);

signals:
    void PositionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    QLineEdit* m_pBuddy = nullptr;
    int m_nMin = 1, m_nMax = 1, m_nPosition = 1;
};
