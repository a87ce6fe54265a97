/*
 * Encodes a raster image, an SVG drawing or a PDF page into a FileWriter and commits the result.
 * The three public writers differ in the encoder they set up; each passes it as a callback to
 * WritePicture, which opens the target, runs the callback on a WriterDevice, and then commits or
 * abandons. A failed write is remembered by the FileWriter, so the steps in between may ignore it
 * and leave the reason to Commit.
 */
#include "render/PictureFile.h"

#include "core/util/FileWriter.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace qelvar {

namespace {

// A write-only device over the file writer, collecting the encoders' small writes into
// chunks. A failed write makes later ones fail too; the writer keeps the reason.
class WriterDevice : public QIODevice {
public:
    explicit WriterDevice(FileWriter& writer) : m_rWriter(writer) {
        open(QIODevice::WriteOnly);
        m_buffer.reserve(kChunk);
    }
    // Closing does not hand over the bytes still buffered, so Flush must be called before the
    // device goes.
    ~WriterDevice() override { close(); }

    bool Flush() {
        const bool written = m_rWriter.Write(m_buffer.data(), m_buffer.size());
        // Cleared after a failed write too: the writer remembers the failure and writeData refuses
        // further data.
        m_buffer.clear();
        return written;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_rWriter.HasFailed())
            return -1;
        m_buffer.append(data, static_cast<size_t>(size));
        // Tested after appending, so a chunk may exceed kChunk: 65,530 bytes held plus 10 new ones
        // go out as one write of 65,540.
        if (m_buffer.size() >= kChunk && !Flush())
            return -1;
        return size;
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    FileWriter& m_rWriter;
    std::string m_buffer;
};

// Opens the target, lets `encode` write the picture into the device and commits it. `encode`
// returns false when the picture could not be made (a painter that would not start).
bool WritePicture(const std::string& path, const std::function<bool(QIODevice&)>& encode,
                  std::string& error) {
    FileWriter writer;
    if (!writer.Open(path, error))
        return false;
    bool encoded = false;
    {
        WriterDevice device(writer);
        encoded = encode(device);
        device.Flush();
    }
    // An encoder also returns false when the disk write failed. That case goes on to Commit, so
    // that the caller gets the writer's reason instead of this general one.
    if (!encoded && !writer.HasFailed()) {
        writer.Abandon();
        error = "the picture could not be painted";
        return false;
    }
    return writer.Commit(error);
}

bool Paint(QPaintDevice& device, const PicturePainter& paint) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paint(painter, device);
    // Ending the painter lets the SVG and PDF engines write their closing parts, so it must happen
    // while the output device is still open.
    return painter.end();
}

} // namespace

bool WriteImageFile(const std::string& path, const QImage& image, const char* format,
                    const std::vector<std::pair<QString, QString>>& texts, int quality,
                    std::string& error) {
    // Checked before the target is opened, so a null image leaves an existing file untouched.
    if (image.isNull()) {
        error = "the picture could not be painted";
        return false;
    }
    return WritePicture(
        path,
        [&](QIODevice& device) {
            QImageWriter encoder(&device, format);
            for (const auto& [key, text] : texts)
                encoder.setText(key, text);
            if (quality >= 0)
                encoder.setQuality(quality);
            return encoder.write(image);
        },
        error);
}

bool WriteSvgFile(const std::string& path, const SvgMeta& meta, const PicturePainter& paint,
                  std::string& error) {
    return WritePicture(
        path,
        [&](QIODevice& device) {
            QSvgGenerator generator;
            generator.setOutputDevice(&device);
            generator.setSize(meta.size);
            // The view box equals the size, so one painter unit is one pixel of `meta.size`.
            generator.setViewBox(QRect(QPoint(0, 0), meta.size));
            generator.setResolution(meta.dpi);
            generator.setTitle(meta.title);
            if (!meta.description.isEmpty())
                generator.setDescription(meta.description);
            return Paint(generator, paint);
        },
        error);
}

bool WritePdfFile(const std::string& path, const PdfMeta& meta, const PicturePainter& paint,
                  std::string& error) {
    return WritePicture(
        path,
        [&](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setResolution(meta.dpi);
            writer.setPageLayout(meta.layout);
            writer.setCreator(QStringLiteral("Qelvar"));
            if (!meta.title.isEmpty())
                writer.setTitle(meta.title);
            return Paint(writer, paint);
        },
        error);
}

} // namespace qelvar
