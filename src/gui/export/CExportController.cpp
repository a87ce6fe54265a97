#include "gui/export/CExportController.h"

#include "core/export/BitmapMapping.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "gui/common/PlotPainter.h"
#include "gui/common/TextViewer.h"
#include "gui/common/WaitCursor.h"
#include "gui/export/CSaveCrossSectionDlg.h"
#include "gui/export/CViewPrinter.h"
#include "gui/export/PicStoreModule.h"

#include <QPainter>
#include <QWidget>

#include <optional>

namespace qelvar {

namespace {

class SaveHost : public SaveCrossSectionHost {
public:
    SaveHost(CSaveCrossSectionDlg& dialog, const std::function<int(QDialog&)>& runModal,
             const std::function<void(const QString&)>& viewDataFile)
        : m_dialog(dialog), m_runModal(runModal), m_viewDataFile(viewDataFile) {}

    bool RunSaveDialog(SaveSelection&) override {
        m_dialog.Prepare();
        return m_runModal(m_dialog) == QDialog::Accepted;
    }
    void ViewDataFile(const std::string& path) override {
        m_viewDataFile(QString::fromStdString(path));
    }
    void BeginWait() override { m_wait.emplace(); }
    void EndWait() override { m_wait.reset(); }

private:
    CSaveCrossSectionDlg& m_dialog;
    const std::function<int(QDialog&)>& m_runModal;
    const std::function<void(const QString&)>& m_viewDataFile;
    std::optional<WaitCursor> m_wait;
};

// What the module's paint callback paints: the view's picture at the context's size.
struct ModulePaint {
    GraphSet* pGraphs;
    ViewState* pView;
    int nLibraries;
    int nWidth;
    int nHeight;
};

// A picture or a page shows the view as the screen has just shown it: when the ratio plot gives
// up, the screen's paint has told the user and left the mode already, so the warnings of these
// paints are not shown again.
void PaintForModule(void* user, void* painter) {
    const auto* paint = static_cast<const ModulePaint*>(user);
    RecordingMessages shownOnScreen;
    PaintPlot(*static_cast<QPainter*>(painter), QRect(0, 0, paint->nWidth, paint->nHeight),
              *paint->pGraphs, *paint->pView, paint->nLibraries, shownOnScreen);
}

PicStoreMapping ToModuleMapping(const Mapping& m) {
    return PicStoreMapping{m.windowOrg.x,   m.windowOrg.y,   m.windowExt.cx,   m.windowExt.cy,
                           m.viewportOrg.x, m.viewportOrg.y, m.viewportExt.cx, m.viewportExt.cy};
}

} // namespace

CExportController::CExportController(GraphSet& graphs, const LibrarySet& libraries, ViewState& view,
                                     Messages& messages, FileChooser& chooser, QWidget* viewWidget)
    : QObject(viewWidget), m_strPicStorePath(DefaultPicStorePath()), m_graphs(graphs),
      m_libraries(libraries), m_view(view), m_messages(messages), m_chooser(chooser),
      m_pView(viewWidget),
      m_pSaveDlg([viewWidget] { return std::make_unique<CSaveCrossSectionDlg>(viewWidget); }) {
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    m_viewDataFile = [this](const QString& path) { ShowTextFile(path, m_pView); };
    m_pPrinter = std::make_unique<CViewPrinter>(
        [this](QPainter& painter, QPaintDevice& printer) {
            RecordingMessages shownOnScreen;
            PaintPlotPage(painter, printer, m_graphs, m_view, m_libraries.Count(), shownOnScreen);
        },
        messages, viewWidget);
}

CExportController::~CExportController() = default;

void CExportController::OnSaveCrossSection() {
    SaveHost host(*m_pSaveDlg, m_runModal, m_viewDataFile);
    qelvar::OnSaveCrossSection(m_graphs, m_view, m_pSaveDlg->Selection(), m_chooser, m_messages,
                               host);
}

void CExportController::OnSaveBitmap() {
    const int width = m_pView->width();
    const int height = m_pView->height();
    ModulePaint paint{&m_graphs, &m_view, m_libraries.Count(), width, height};
    PicStoreContext context{};
    context.nVersion = PICSTORE_ABI_VERSION;
    context.nWidth = width;
    context.nHeight = height;
    context.nDpiX = m_pView->logicalDpiX();
    context.nDpiY = m_pView->logicalDpiY();
    context.mapping =
        ToModuleMapping(SaveBitmapMapping(m_graphs, m_view, m_libraries.Count(), width, height));
    context.paint = &PaintForModule;
    context.user = &paint;
    const QByteArray file = m_strBitmapFile.toUtf8();
    context.szFileName = file.isEmpty() ? nullptr : file.constData();
    CallSaveImage(m_strPicStorePath, context, m_pView, m_messages);
}

void CExportController::OnFilePrint() {
    m_pPrinter->OnFilePrint();
}
void CExportController::OnFilePrintPreview() {
    m_pPrinter->OnFilePrintPreview();
}
void CExportController::OnFilePrintSetup() {
    m_pPrinter->OnFilePrintSetup();
}

} // namespace qelvar
