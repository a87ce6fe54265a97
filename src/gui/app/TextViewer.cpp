#include "app/TextViewer.h"

#include "app/CTextFileWindow.h"
#include "app/ProgramFiles.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace qelvar {

bool OpenInTextViewer(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void ShowTextFile(const QString& path, QWidget* parent) {
    if (OpenInTextViewer(path) || !QFileInfo::exists(path))
        return;
    auto* window = new CTextFileWindow(path, parent);
    window->show();
}

QString FindReadMe() {
    if (const QString installed = FindProgramFile(QStringLiteral("ReadMe.txt"));
        !installed.isEmpty())
        return installed;
    const QString temp = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("Qelvar-ReadMe.txt"));
    QFile resource(QStringLiteral(":/ReadMe.txt"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = resource.readAll();
    QFile copy(temp);
    if (copy.open(QIODevice::ReadOnly) && copy.readAll() == text)
        return temp;
    copy.close();
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(text) != text.size())
        return {};
    return temp;
}

bool OpenReadMe() {
    return OpenInTextViewer(FindReadMe());
}

} // namespace qelvar
