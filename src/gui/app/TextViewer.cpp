#include "app/TextViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace qelvar {

namespace {

const QString kReadMeName = QStringLiteral("ReadMe.txt");

bool ReadText(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

CTextWindow::CTextWindow(QWidget* parent) : QDialog(parent), m_pText(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TextWindow"));
    // A window of its own: never modal, never closed or blocked with the window that asked.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false); // nor does it keep the program running
    m_pText->setObjectName(QStringLiteral("Text"));
    m_pText->setReadOnly(true);
    m_pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pText);
    resize(720, 560);
}

void CTextWindow::ShowText(const QString& title, const QString& text) {
    setWindowTitle(title);
    m_pText->setPlainText(text);
    show();
    raise();
    activateWindow();
}

CTextWindow& CTextWindow::Instance() {
    static QPointer<CTextWindow> window;
    if (!window)
        window = new CTextWindow;
    return *window;
}

bool OpenInTextViewer(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString FindReadMe() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kReadMeName);
    return QFileInfo::exists(beside) ? beside : QString();
}

bool OpenReadMe() {
    const QString path = FindReadMe();
    if (OpenInTextViewer(path))
        return true;
    QString text;
    if (!ReadText(path.isEmpty() ? QStringLiteral(":/ReadMe.txt") : path, text))
        return false;
    CTextWindow::Instance().ShowText(kReadMeName, text);
    return true;
}

} // namespace qelvar
