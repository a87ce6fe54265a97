#pragma once
// Where the program's windows appear and how wide they are at least. During start-up the main
// window is not shown yet: a window that would belong to it is then centred on the screen
// instead of on the hidden window's corner.

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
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

} // namespace qelvar
