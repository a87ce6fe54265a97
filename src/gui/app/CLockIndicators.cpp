#include "gui/app/CLockIndicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace qelvar {

namespace {

constexpr unsigned int kXLockMask = 0x02; // Caps Lock
constexpr unsigned int kXMod2Mask = 0x10; // Num Lock on every common keyboard map

QLabel* AddPane(QStatusBar& statusBar, const char* text, const char* name) {
    auto* pane = new QLabel(QString::fromLatin1(text), &statusBar);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    pane->setEnabled(false);
    statusBar.addPermanentWidget(pane);
    return pane;
}

} // namespace

CLockIndicators::CLockIndicators(QStatusBar& statusBar)
    : QObject(&statusBar), m_pCaps(AddPane(statusBar, "CAP", "IndicatorCaps")),
      m_pNum(AddPane(statusBar, "NUM", "IndicatorNum")),
      m_pScroll(AddPane(statusBar, "SCRL", "IndicatorScroll")) {
    if (PlatformReportsLocks())
        qApp->installEventFilter(this);
}

CLockIndicators::~CLockIndicators() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool CLockIndicators::PlatformReportsLocks() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void CLockIndicators::OnNativeState(unsigned int state, int key, bool bPress) {
    // The state is the one before the event: pressing a lock key toggles its lock.
    bool bCaps = (state & kXLockMask) != 0;
    bool bNum = (state & kXMod2Mask) != 0;
    if (bPress && key == Qt::Key_CapsLock)
        bCaps = !bCaps;
    if (bPress && key == Qt::Key_NumLock)
        bNum = !bNum;
    m_pCaps->setEnabled(bCaps);
    m_pNum->setEnabled(bNum);
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->nativeModifiers() != 0 || key->nativeScanCode() != 0)
            OnNativeState(key->nativeModifiers(), key->key(), event->type() == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qelvar
