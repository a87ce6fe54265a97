#include "gui/common/CQtMessages.h"

#include "gui/common/WindowPlacement.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace qelvar {

namespace {

QMessageBox::Icon ToIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::kInformation:
        return QMessageBox::Information;
    case MessageIcon::kWarning:
        return QMessageBox::Warning;
    case MessageIcon::kError:
        return QMessageBox::Critical;
    case MessageIcon::kQuestion:
        return QMessageBox::Question;
    case MessageIcon::kNone:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::kYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::kYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::kOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::kOk:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer CQtMessages::Show(const std::string& text, const std::string& caption,
                                MessageIcon icon, MessageButtons buttons) {
    // Over the main window, or in the middle of the screen while it is hidden; wide enough for
    // the whole caption.
    QMessageBox box(ToIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    ToButtons(buttons), ShownOwner(m_pParent));
    FitCaption(box);
    // The texts keep their leading and trailing blanks; plain text so that nothing is
    // interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    // A box shown while a wait cursor is up gets the arrow, like any window waiting for input.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::kYes;
    case QMessageBox::No:
        return MessageAnswer::kNo;
    case QMessageBox::Cancel:
        return MessageAnswer::kCancel;
    default:
        break;
    }
    // Esc or the close box on a box without Cancel counts as its only or last answer.
    if (buttons == MessageButtons::kYesNo)
        return MessageAnswer::kNo;
    if (buttons == MessageButtons::kOkCancel || buttons == MessageButtons::kYesNoCancel)
        return MessageAnswer::kCancel;
    return MessageAnswer::kOk;
}

} // namespace qelvar
