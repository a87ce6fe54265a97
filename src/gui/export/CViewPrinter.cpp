#include "export/CViewPrinter.h"

#include "app/AppSettings.h"
#include "util/Messages.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QWidget>

namespace qelvar {

CViewPrinter::CViewPrinter(PagePainter paintPage, Messages& messages, QWidget* parent)
    : m_paintPage(std::move(paintPage)), m_messages(messages), m_pParent(parent),
      m_printer(QPrinter::HighResolution) {
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    // The page is laid out from the paper's corner, in inches, whatever the margins.
    m_printer.setFullPage(true);
    m_printer.setCreator(QStringLiteral("Qelvar"));
    LoadPrinterSettings(m_printer);
}

void CViewPrinter::OnFilePrint() {
    QPrintDialog dialog(&m_printer, m_pParent);
    // There is only ever one page.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (m_runModal(dialog) != QDialog::Accepted)
        return;
    SavePrinterSettings(m_printer);
    PrintPage();
}

bool CViewPrinter::PrintPage() {
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        const QString where = m_printer.outputFileName().isEmpty()
                                  ? m_printer.printerName()
                                  : QDir::toNativeSeparators(m_printer.outputFileName());
        m_messages.Tell("The page could not be printed on " +
                        (where.isEmpty() ? std::string("the printer") : where.toStdString()));
        return false;
    }
    m_paintPage(painter, m_printer);
    painter.end();
    return true;
}

void CViewPrinter::OnFilePrintPreview() {
    QPrintPreviewDialog dialog(&m_printer, m_pParent);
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
    QPageSetupDialog dialog(&m_printer, m_pParent);
    if (m_runModal(dialog) == QDialog::Accepted)
        SavePrinterSettings(m_printer);
}

} // namespace qelvar
