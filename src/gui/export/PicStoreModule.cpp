#include "gui/export/PicStoreModule.h"

#include "core/util/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace qelvar {

namespace {

void ShowLastError(Messages& messages, const QString& text) {
    messages.Show(text.toStdString(), kLastErrorCaption, MessageIcon::kInformation,
                  MessageButtons::kOk);
}

} // namespace

QString DefaultPicStorePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QELVAR_PICSTORE_FILE));
}

bool CallSaveImage(const QString& modulePath, const PicStoreContext& context, QWidget* window,
                   Messages& messages) {
    const QString workingDir = QDir::currentPath();
    // A bare or relative name would be searched for, in the working directory among others:
    // only an absolute path is ever loaded, a relative one counts from the program's folder.
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(modulePath));
    if (!module.load()) {
        ShowLastError(messages, module.errorString());
        return false;
    }
    const auto saveImage = reinterpret_cast<PicStoreSaveImageFn>(module.resolve("SaveImage"));
    if (!saveImage) {
        // The loader does not always say which name it missed.
        const QString text = module.errorString();
        ShowLastError(messages, text.contains(QLatin1String("SaveImage"))
                                    ? text
                                    : QStringLiteral("Cannot resolve symbol \"SaveImage\" in %1")
                                          .arg(QDir::toNativeSeparators(module.fileName())));
        return false;
    }
    saveImage(&context, 0, window);
    QDir::setCurrent(workingDir);
    return true;
}

} // namespace qelvar
