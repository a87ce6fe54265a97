#include "gui/export/PicStoreModule.h"

#include "core/util/Messages.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

namespace qelvar {

namespace {

void ShowLastError(Messages& messages, const char* text) {
    messages.Show(text ? text : "unknown loader error", kLastErrorCaption,
                  MessageIcon::kInformation, MessageButtons::kOk);
}

} // namespace

QString DefaultPicStorePath() {
    // The module's folder as seen from the program's, set by the build from the install layout
    // (the build tree has the same shape).
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(QELVAR_MODULE_FROM_BIN "/" QELVAR_PICSTORE_FILE)));
}

bool CallSaveImage(const QString& modulePath, const PicStoreContext& context, QWidget* window,
                   Messages& messages) {
    const QString workingDir = QDir::currentPath();
    // A bare or relative name would be searched for, in the working directory among others:
    // only an absolute path is ever loaded, a relative one counts from the program's folder.
    // The loader is asked for exactly that file, so its text names the file looked for.
    const QByteArray path =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(modulePath))
            .toLocal8Bit();
    // Never closed: the module stays loaded for the rest of the run.
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        ShowLastError(messages, ::dlerror());
        return false;
    }
    ::dlerror();
    const auto saveImage = reinterpret_cast<PicStoreSaveImageFn>(::dlsym(module, "SaveImage"));
    if (!saveImage) {
        ShowLastError(messages, ::dlerror());
        return false;
    }
    saveImage(&context, 0, window);
    QDir::setCurrent(workingDir);
    return true;
}

} // namespace qelvar
