#include "gui/export/CViewPrinter.h"

#include "gui/common/AppSettings.h"
#include "core/util/Messages.h"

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
    if (m_runModal(dialog) != QDialog::Accepted)
        return;
    SavePrinterSettings(Printer());
    PrintPage();
}

bool CViewPrinter::PrintPage() {
    QPrinter& printer = Printer();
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
