// The image-saving module: asks for a file name and writes the host's picture as BMP, PNG,
// JPEG, SVG or PDF, each through a QSaveFile so that a failed write leaves no file behind.

#include "picstore/PicStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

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

bool Paint(const PicStoreContext& context, QPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    context.paint(context.user, &painter);
    return painter.end();
}

bool WriteRaster(const PicStoreContext& context, PictureFormat format, QSaveFile& file) {
    QImage image(context.nWidth, context.nHeight, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // Dots per metre from dots per inch, so that the file records the picture's resolution.
    image.setDotsPerMeterX(qRound(context.nDpiX / 0.0254));
    image.setDotsPerMeterY(qRound(context.nDpiY / 0.0254));
    image.fill(Qt::white);
    if (!Paint(context, image))
        return false;
    const char* kind = format == PictureFormat::kBmp   ? "BMP"
                       : format == PictureFormat::kPng ? "PNG"
                                                       : "JPEG";
    QImageWriter writer(&file, kind);
    if (format != PictureFormat::kBmp)
        writer.setText(QStringLiteral("Mapping"), MappingText(context.mapping));
    if (format == PictureFormat::kJpeg)
        writer.setQuality(95);
    return writer.write(image);
}

bool WriteSvg(const PicStoreContext& context, QSaveFile& file) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(context.nWidth, context.nHeight));
    generator.setViewBox(QRect(0, 0, context.nWidth, context.nHeight));
    generator.setResolution(context.nDpiX);
    generator.setTitle(QStringLiteral("Qelvar plot"));
    generator.setDescription(MappingText(context.mapping));
    return Paint(context, generator);
}

bool WritePdf(const PicStoreContext& context, QSaveFile& file) {
    QPdfWriter writer(&file);
    writer.setResolution(context.nDpiX);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(
        QSizeF(context.nWidth * 72.0 / context.nDpiX, context.nHeight * 72.0 / context.nDpiY),
        QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setCreator(QStringLiteral("Qelvar"));
    writer.setTitle(QStringLiteral("Qelvar plot"));
    return Paint(context, writer);
}

// The file written whole or not at all; `error` says why not.
bool Write(const PicStoreContext& context, const QString& path, PictureFormat format,
           QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    bool painted = false;
    switch (format) {
    case PictureFormat::kSvg:
        painted = WriteSvg(context, file);
        break;
    case PictureFormat::kPdf:
        painted = WritePdf(context, file);
        break;
    default:
        painted = WriteRaster(context, format, file);
        break;
    }
    if (!painted || file.error() != QFileDevice::NoError) {
        error = file.error() != QFileDevice::NoError
                    ? file.errorString()
                    : QStringLiteral("the picture could not be painted");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// The save dialog; false when cancelled. `format` is the chosen file type.
bool AskFileName(QWidget* parent, QString& path, PictureFormat& format) {
    QStringList filters;
    for (const FileType& type : kFileTypes)
        filters << QString::fromLatin1(type.szFilter);
    QFileDialog dialog(parent, QStringLiteral("Save as BITMAP"));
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
