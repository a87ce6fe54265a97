#include "gui/common/CTextFileWindow.h"
#include "gui/common/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QShortcut>

namespace qelvar {

CTextFileWindow::CTextFileWindow(const QString& path, QWidget* parent) : QPlainTextEdit(parent) {
    Init(QFileInfo(path).fileName());
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        setPlainText(QString::fromUtf8(file.readAll()));
    else
        setPlainText(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
}

CTextFileWindow::CTextFileWindow(const QString& title, const QString& text, QWidget* parent)
    : QPlainTextEdit(parent) {
    Init(title);
    setPlainText(text);
}

void CTextFileWindow::Init(const QString& title) {
    setObjectName(QStringLiteral("TextFileWindow"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The data files are laid out in columns.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWindowTitle(title);
    resize(900, 600);
    // Esc and Ctrl+W close it, as the help window.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    KeepOnScreen(*this, parentWidget());
}

} // namespace qelvar
