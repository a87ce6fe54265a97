// The image-saving module: asks for a file name and writes the host's picture as BMP, PNG,
// JPEG, SVG or PDF, each through the program's one picture writer (render/PictureFile.h), so
// that a failed write leaves the earlier file and nothing else behind.

#include "picstore/PicStore.h"
#include "render/PictureFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSettings>

namespace {

enum class PictureFormat { kBmp, kPng, kJpeg, kSvg, kPdf };

struct FileType {
    PictureFormat format;
    const char* szFilter;
    const char* szSuffix;
};

// The dialog's file types; the first is the default.
constexpr FileType kFileTypes[] = {
    {PictureFormat::kBmp, "BITMAP (*.bmp)", "bmp"},
    {PictureFormat::kPng, "PNG (*.png)", "png"},
    {PictureFormat::kJpeg, "JPEG (*.jpg *.jpeg)", "jpg"},
    {PictureFormat::kSvg, "SVG (*.svg)", "svg"},
    {PictureFormat::kPdf, "PDF (*.pdf)", "pdf"},
};

// By the name's suffix; a name without a known one is written as the chosen type says.
PictureFormat FormatOf(const QString& path, PictureFormat fallback) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        return PictureFormat::kJpeg;
    for (const FileType& type : kFileTypes)
        if (suffix == QLatin1String(type.szSuffix))
            return type.format;
    return fallback;
}

QString MappingText(const PicStoreMapping& m) {
    return QStringLiteral("window origin %1 %2 extent %3 %4, viewport origin %5 %6 extent %7 %8")
        .arg(m.nWindowOrgX)
        .arg(m.nWindowOrgY)
        .arg(m.nWindowExtX)
        .arg(m.nWindowExtY)
        .arg(m.nViewportOrgX)
        .arg(m.nViewportOrgY)
        .arg(m.nViewportExtX)
        .arg(m.nViewportExtY);
}

bool WriteRaster(const PicStoreContext& context, PictureFormat format, const std::string& path,
                 std::string& error) {
    QImage image(context.nWidth, context.nHeight, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "the picture is too large to be made";
        return false;
    }
    // Dots per metre from dots per inch, so that the file records the picture's resolution.
    image.setDotsPerMeterX(qRound(context.nDpiX / 0.0254));
    image.setDotsPerMeterY(qRound(context.nDpiY / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        context.paint(context.user, &painter);
    }
    const char* kind = format == PictureFormat::kBmp   ? "BMP"
                       : format == PictureFormat::kPng ? "PNG"
                                                       : "JPEG";
    std::vector<std::pair<QString, QString>> texts;
    if (format != PictureFormat::kBmp)
        texts.emplace_back(QStringLiteral("Mapping"), MappingText(context.mapping));
    return qelvar::WriteImageFile(path, image, kind, texts,
                                  format == PictureFormat::kJpeg ? 95 : -1, error);
}

// The file through the program's one picture writer; `error` says why it was not written.
bool Write(const PicStoreContext& context, const QString& path, PictureFormat format,
           QString& error) {
    const qelvar::PicturePainter paint = [&context](QPainter& painter, QPaintDevice&) {
        context.paint(context.user, &painter);
    };
    const std::string file = path.toStdString();
    std::string reason;
    bool written = false;
    if (format == PictureFormat::kSvg) {
        qelvar::SvgMeta meta;
        meta.size = QSize(context.nWidth, context.nHeight);
        meta.dpi = context.nDpiX;
        meta.title = QStringLiteral("Qelvar plot");
        meta.description = MappingText(context.mapping);
        written = qelvar::WriteSvgFile(file, meta, paint, reason);
    } else if (format == PictureFormat::kPdf) {
        qelvar::PdfMeta meta;
        meta.layout = QPageLayout(QPageSize(QSizeF(context.nWidth * 72.0 / context.nDpiX,
                                                   context.nHeight * 72.0 / context.nDpiY),
                                            QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        meta.dpi = context.nDpiX;
        meta.title = QStringLiteral("Qelvar plot");
        written = qelvar::WritePdfFile(file, meta, paint, reason);
    } else {
        written = WriteRaster(context, format, file, reason);
    }
    if (!written)
        error = QString::fromStdString(reason);
    return written;
}

// The save dialog; false when cancelled. `format` is the chosen file type.
bool AskFileName(QWidget* parent, QString& path, PictureFormat& format) {
    QStringList filters;
    for (const FileType& type : kFileTypes)
        filters << QString::fromLatin1(type.szFilter);
    // Where the last picture was saved, in the program's profile, across runs.
    QSettings settings;
    const QString folderKey = QStringLiteral("Folders/Picture");
    QFileDialog dialog(parent, QStringLiteral("Save as BITMAP"),
                       settings.value(folderKey, QDir::currentPath()).toString());
    dialog.setObjectName(QStringLiteral("PicStoreSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(kFileTypes[0].szSuffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        for (const FileType& type : kFileTypes)
            if (f == QLatin1String(type.szFilter))
                dialog.setDefaultSuffix(QString::fromLatin1(type.szSuffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    settings.setValue(folderKey, QFileInfo(path).absolutePath());
    format = kFileTypes[0].format;
    for (const FileType& type : kFileTypes)
        if (dialog.selectedNameFilter() == QLatin1String(type.szFilter))
            format = type.format;
    return true;
}

} // namespace

extern "C" PICSTORE_EXPORT int SaveImage(const PicStoreContext* context, int reserved,
                                         void* window) {
    (void)reserved;
    if (!context || context->nVersion != PICSTORE_ABI_VERSION || !context->paint ||
        context->nWidth < 1 || context->nHeight < 1 || context->nDpiX < 1 || context->nDpiY < 1)
        return PICSTORE_FAILED;
    auto* parent = static_cast<QWidget*>(window);
    const bool bAsk = !context->szFileName || !*context->szFileName;
    QString path = bAsk ? QString() : QString::fromUtf8(context->szFileName);
    PictureFormat chosen = kFileTypes[0].format;
    if (bAsk && !AskFileName(parent, path, chosen))
        return PICSTORE_CANCELLED;
    QString error;
    if (Write(*context, path, FormatOf(path, chosen), error))
        return PICSTORE_WRITTEN;
    if (bAsk)
        QMessageBox::warning(parent, QStringLiteral("Save as BITMAP"),
                             QStringLiteral("The picture could not be written:\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
    return PICSTORE_FAILED;
}
