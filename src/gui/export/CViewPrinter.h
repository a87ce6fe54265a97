#pragma once
// Print, Print Preview and Print Setup: one page, painted by the view's paint in its printing
// variant. The printer is set up at the first printing command (starting one loads the
// system's print support) and lives as long as the view from then on; its page size,
// orientation and margins come from the profile and go back to it after the print and setup
// dialogs. Printing to a PDF file is one of the print dialog's choices.

#include "gui/common/OnFirstUse.h"

#include <QPrinter>

#include <functional>

class QDialog;
class QPainter;
class QWidget;

namespace qelvar {

class Messages;

class CViewPrinter {
public:
    // Paints the page onto an active painter of the printer.
    using PagePainter = std::function<void(QPainter&, QPrinter&)>;

    CViewPrinter(PagePainter paintPage, Messages& messages, QWidget* parent);

    QPrinter& Printer() { return *m_printer; }

    // The print dialog, then the page; nothing is printed when the dialog is cancelled.
    void OnFilePrint();
    // The page in the preview window.
    void OnFilePrintPreview();
    // The page setup dialog; the choice is kept for the rest of the run and in the profile.
    void OnFilePrintSetup();
    // Prints the page on the printer as it is set; false, after telling the user, when the
    // printer (or the PDF file) cannot be started.
    bool PrintPage();

    // Runs a modal dialog; exec() unless a test drives the dialog itself.
    std::function<int(QDialog&)> m_runModal;

private:
    PagePainter m_paintPage;
    Messages& m_messages;
    QWidget* m_pParent;
    OnFirstUse<QPrinter> m_printer;
};

} // namespace qelvar
