#pragma once
// The one picture writer: every picture and printed page that goes to a file (qelvar-cli
// render, Print to File, the PicStore module) is encoded into the core's FileWriter, so it
// keeps the data files' contract: a regular file is written beside the target and renamed
// over it only when whole, every write and the close are checked, a device or pipe is written
// in place, and a failure leaves the earlier file and no temporary file.

#include <QIODevice>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;

namespace qelvar {

// Paints the whole picture onto an active painter of `device`.
using PicturePainter = std::function<void(QPainter& painter, QPaintDevice& device)>;

// A raster file: `format` is a Qt image format name ("PNG", "BMP", "JPEG"); `texts` are
// stored where the format keeps texts; `quality` -1 is the format's default.
bool WriteImageFile(const std::string& path, const QImage& image, const char* format,
                    const std::vector<std::pair<QString, QString>>& texts, int quality,
                    std::string& error);

// An SVG picture of `size` pixels at `dpi`.
struct SvgMeta {
    QSize size;
    int dpi = 96;
    QString title;
    QString description;
};
bool WriteSvgFile(const std::string& path, const SvgMeta& meta, const PicturePainter& paint,
                  std::string& error);

// A one-page PDF of `layout` at `dpi`.
struct PdfMeta {
    QPageLayout layout;
    int dpi = 96;
    QString title;
};
bool WritePdfFile(const std::string& path, const PdfMeta& meta, const PicturePainter& paint,
                  std::string& error);

} // namespace qelvar
