#pragma once
// The status bar's CAP, NUM and SCRL panes. Qt has no portable query of the lock keys; on X11
// the key events carry the X modifier state (Lock and Mod2 for Caps and Num Lock), so the two
// panes follow it from the first key press on. Until a state is known, and always for Scroll
// Lock (no X modifier bit stands for it), a pane is shown greyed, as it is when the lock is off.

#include <QObject>

class QLabel;
class QStatusBar;

namespace qelvar {

class CLockIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the three panes to the right of `statusBar` and watches the application's keys.
    explicit CLockIndicators(QStatusBar& statusBar);
    ~CLockIndicators() override;

    QLabel* CapsPane() const { return m_pCaps; }
    QLabel* NumPane() const { return m_pNum; }
    QLabel* ScrollPane() const { return m_pScroll; }
    // Whether the platform reports lock states through its key events.
    static bool PlatformReportsLocks();

    // The X modifier state of a key event; `key` is the key that was pressed or released.
    void OnNativeState(unsigned int state, int key, bool bPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_pCaps;
    QLabel* m_pNum;
    QLabel* m_pScroll;
};

} // namespace qelvar
