#include "gui/common/AppSettings.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>

namespace qelvar {

namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");
const QString kPrinterGroup = QStringLiteral("Printer");

} // namespace

void SetSettingsNames() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
}

QStringList LoadRecentFiles() {
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    QStringList files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void AddRecentFile(const QString& path) {
    QStringList files = LoadRecentFiles();
    files.removeAll(path);
    files.prepend(path);
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    // Writing the profile costs a locked rewrite and a disk sync, at every start on the same
    // library: entries that already hold their values are left alone, and an unchanged list
    // writes nothing.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= files.size()) {
            const QVariant stored = settings.value(key);
            if (!stored.isValid() || stored.toString() != files[i - 1])
                settings.setValue(key, files[i - 1]);
        } else if (settings.contains(key)) {
            settings.remove(key);
        }
    }
}

void SavePrinterSettings(const QPrinter& printer) {
    QSettings settings;
    settings.beginGroup(kPrinterGroup);
    const QPageLayout layout = printer.pageLayout();
    settings.setValue(QStringLiteral("PrinterName"), printer.printerName());
    settings.setValue(QStringLiteral("PageSize"), QPageSize::key(layout.pageSize().id()));
    settings.setValue(QStringLiteral("Orientation"),
                      layout.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    settings.setValue(QStringLiteral("MarginsMm"), QStringLiteral("%1 %2 %3 %4")
                                                       .arg(margins.left())
                                                       .arg(margins.top())
                                                       .arg(margins.right())
                                                       .arg(margins.bottom()));
}

void LoadPrinterSettings(QPrinter& printer) {
    QSettings settings;
    settings.beginGroup(kPrinterGroup);
    const QString name = settings.value(QStringLiteral("PrinterName")).toString();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    const QString key = settings.value(QStringLiteral("PageSize")).toString();
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        if (!key.isEmpty() && QPageSize::key(pageId) == key) {
            printer.setPageSize(QPageSize(pageId));
            break;
        }
    }
    if (settings.contains(QStringLiteral("Orientation")))
        printer.setPageOrientation(settings.value(QStringLiteral("Orientation")).toInt() == 1
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    const QStringList margins =
        settings.value(QStringLiteral("MarginsMm")).toString().split(QLatin1Char(' '));
    if (margins.size() == 4)
        printer.setPageMargins(QMarginsF(margins[0].toDouble(), margins[1].toDouble(),
                                         margins[2].toDouble(), margins[3].toDouble()),
                               QPageLayout::Millimeter);
}

} // namespace qelvar
