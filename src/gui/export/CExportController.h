#pragma once
// The view's output commands: Save Cross Section with its dialog, Save as BITMAP through the
// image-saving module, and Print, Print Preview and Print Setup. The view owns one controller
// and connects the commands to its On* slots.

#include "gui/common/OnFirstUse.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace qelvar {

class CSaveCrossSectionDlg;
class CViewPrinter;
class FileChooser;
class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

class CExportController : public QObject {
    Q_OBJECT
public:
    // `view` is the plot window: its size is the picture's, and it parents the dialogs.
    CExportController(GraphSet& graphs, const LibrarySet& libraries, ViewState& view,
                      Messages& messages, FileChooser& chooser, QWidget* viewWidget);
    ~CExportController() override;

    // Built at its first use, as the printer is.
    CSaveCrossSectionDlg& SaveCrossSectionDlg() { return *m_pSaveDlg; }
    CViewPrinter& Printer() { return *m_pPrinter; }

    // Runs the save dialog; exec() unless a test drives the dialog itself.
    std::function<int(QDialog&)> m_runModal;
    // Shows the written data file without waiting: the desktop's text viewer, or the
    // program's own text window where the desktop has none.
    std::function<void(const QString&)> m_viewDataFile;
    // The image-saving module, an absolute path; beside the program unless a test moves it.
    QString m_strPicStorePath;
    // The picture's file as handed to the module; empty (always, in the program): the module
    // asks the user.
    QString m_strBitmapFile;

public slots:
    void OnSaveCrossSection();
    void OnSaveBitmap();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

private:
    GraphSet& m_graphs;
    const LibrarySet& m_libraries;
    ViewState& m_view;
    Messages& m_messages;
    FileChooser& m_chooser;
    QPointer<QWidget> m_pView;
    OnFirstUse<CSaveCrossSectionDlg> m_pSaveDlg;
    std::unique_ptr<CViewPrinter> m_pPrinter;
};

} // namespace qelvar
