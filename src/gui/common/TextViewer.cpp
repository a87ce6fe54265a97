/*
 * Tries the desktop's viewer first and falls back to the program's own window, which needs no
 * outside help.
 */
#include "gui/common/TextViewer.h"

#include "gui/common/CTextFileWindow.h"
#include "gui/common/ProgramFiles.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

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

bool OpenInTextViewer(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void ShowTextFile(const QString& path, QWidget* parent) {
    // The second test tells the two failures apart: a missing file shows nothing, an existing one
    // that no viewer took gets the window.
    if (OpenInTextViewer(path) || !QFileInfo::exists(path))
        return;
    auto* window = new CTextFileWindow(path, parent);
    window->show();
}

QString FindReadMe() {
    return FindProgramFile(kReadMeName);
}

bool OpenReadMe() {
    const QString path = FindReadMe();
    if (OpenInTextViewer(path))
        return true;
    QString text;
    // An empty path means that no file was found, so the compiled-in resource is read instead.
    if (!ReadText(path.isEmpty() ? QStringLiteral(":/ReadMe.txt") : path, text))
        return false;
    (new CTextFileWindow(kReadMeName, text, nullptr))->show();
    return true;
}

} // namespace qelvar
