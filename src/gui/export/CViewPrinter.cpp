#include "gui/export/CViewPrinter.h"

#include "core/util/Messages.h"
#include "gui/common/AppSettings.h"
#include "render/PictureFile.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QWidget>

namespace qelvar {

CViewPrinter::CViewPrinter(PagePainter paintPage, Messages& messages, QWidget* parent)
    : m_paintPage(std::move(paintPage)), m_messages(messages), m_pParent(parent), m_printer([] {
          auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
          // The page is laid out from the paper's corner, in inches, whatever the margins.
          printer->setFullPage(true);
          printer->setCreator(QStringLiteral("Qelvar"));
          LoadPrinterSettings(*printer);
          return printer;
      }) {
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
}

void CViewPrinter::OnFilePrint() {
    QPrintDialog dialog(&Printer(), m_pParent);
    // There is only ever one page.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The print window proposes its PDF file in the working folder (within the home folder):
    // while it is open, that is the folder of the last file printed to.
    const QString workingDir = QDir::currentPath();
    if (Printer().outputFileName().isEmpty())
        QDir::setCurrent(LastFolder(FolderKind::kPrintFile));
    const int answer = m_runModal(dialog);
    QDir::setCurrent(workingDir);
    if (answer != QDialog::Accepted)
        return;
    SavePrinterSettings(Printer());
    if (!Printer().outputFileName().isEmpty())
        RememberFolder(FolderKind::kPrintFile, Printer().outputFileName());
    PrintPage();
}

bool CViewPrinter::PrintPage() {
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const std::string path = printer.outputFileName().toStdString();
        PdfMeta meta;
        meta.layout = printer.pageLayout();
        meta.dpi = printer.resolution();
        meta.title = printer.docName();
        std::string error;
        if (WritePdfFile(path, meta, m_paintPage, error))
            return true;
        m_messages.Tell("The page could not be printed to " +
                        QDir::toNativeSeparators(printer.outputFileName()).toStdString() + " (" +
                        error + ")");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString where = printer.outputFileName().isEmpty()
                                  ? printer.printerName()
                                  : QDir::toNativeSeparators(printer.outputFileName());
        m_messages.Tell("The page could not be printed on " +
                        (where.isEmpty() ? std::string("the printer") : where.toStdString()));
        return false;
    }
    m_paintPage(painter, printer);
    painter.end();
    return true;
}

void CViewPrinter::OnFilePrintPreview() {
    QPrintPreviewDialog dialog(&Printer(), m_pParent);
    // Large enough to read the page.
    if (m_pParent)
        dialog.resize(m_pParent->window()->size() * 0.8);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) {
                         QPainter painter(printer);
                         m_paintPage(painter, *printer);
                     });
    m_runModal(dialog);
}

void CViewPrinter::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), m_pParent);
    if (m_runModal(dialog) == QDialog::Accepted)
        SavePrinterSettings(Printer());
}

} // namespace qelvar
