#include "gui/common/CTextFileWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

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
}

} // namespace qelvar
