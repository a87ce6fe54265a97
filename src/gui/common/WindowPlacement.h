#pragma once
// Where the program's windows appear and how wide they are at least. During start-up the main
// window is not shown yet: a window that would belong to it is then centred on the screen
// instead of on the hidden window's corner.

#include "core/view/WindowFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

namespace qelvar {

// The window a new dialog belongs to: `owner`'s window while it is shown, else none, so that
// the toolkit centres the dialog on the screen.
inline QWidget* ShownOwner(QWidget* owner) {
    QWidget* window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

// The width at which a title bar shows `caption` whole: the text in a bold face of the
// program's font (the window manager's own title font is not known), plus room for the
// window's icon and its buttons.
inline int CaptionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 150;
}

// Keeps the window at least as wide as its caption needs, also when its layout fixes its
// size: the width goes into the layout as an empty item spanning it.
inline void FitCaption(QWidget& window) {
    const int width = CaptionWidth(window.windowTitle());
    QLayout* layout = window.layout();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        const QMargins margins = box->contentsMargins();
        box->addSpacerItem(new QSpacerItem(width - margins.left() - margins.right(), 0,
                                           QSizePolicy::Minimum, QSizePolicy::Minimum));
    } else {
        window.setMinimumWidth(std::max(window.minimumWidth(), width));
    }
}

// The available area of the screen that holds `owner`'s window (the primary screen without
// one).
inline QRect OwnerScreenArea(const QWidget* owner) {
    const QWidget* window = owner ? owner->window() : nullptr;
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves and, where it is larger, shrinks `window` so that its frame lies wholly inside the
// available area of the screen of `owner`; one never placed is centred there first. Before the
// window was first shown the window manager's frame is not known: a title bar and thin borders are
// allowed for.
inline void KeepOnScreen(QWidget& window, const QWidget* owner) {
    const QRect area = OwnerScreenArea(owner);
    if (area.isEmpty())
        return;
    QMargins frame(4, 32, 4, 4);
    if (window.testAttribute(Qt::WA_WState_Created) && window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect outer = window.geometry().marginsAdded(frame);
    // A window never placed starts in the middle of the area.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved))
        outer.moveCenter(area.center());
    const ScreenRect fitted = FitInside({outer.x(), outer.y(), outer.width(), outer.height()},
                                        {area.x(), area.y(), area.width(), area.height()});
    window.resize(fitted.width - frame.left() - frame.right(),
                  fitted.height - frame.top() - frame.bottom());
    // The position of a window is that of its frame.
    window.move(fitted.x, fitted.y);
}

} // namespace qelvar
