#include "gui/common/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qelvar {

QString FindProgramFile(const QString& relative) {
    const QDir program(QCoreApplication::applicationDirPath());
    // The data folder as seen from the program's folder, set by the build from the install
    // layout.
    for (const QString& folder :
         {program.path(), program.filePath(QStringLiteral(QELVAR_DATA_FROM_BIN))}) {
        const QString path = QDir(folder).filePath(relative);
        if (QFileInfo::exists(path))
            return QDir::cleanPath(path);
    }
    return {};
}

} // namespace qelvar
