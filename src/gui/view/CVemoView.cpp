/*
 * Draws the plot and carries out the window's commands on it. Commands such as the legend moves,
 * the scale and the zoom go through functions that report whether anything changed, and
 * Invalidate() then schedules a repaint and emits stateChanged. Each paint queues that signal once
 * more, because painting recomputes values the commands depend on. Libraries come in at start-up,
 * through Add Library or by a file drop. Messages and file choices go through pointers that can be
 * exchanged while the view is running.
 */
#include "gui/view/CVemoView.h"

#include "core/graphs/RitPlotCheck.h"
#include "core/view/PlotCommon.h"
#include "core/view/RatioCommand.h"
#include "core/view/Readout.h"
#include "core/view/ViewCommands.h"
#include "core/wims/Startup.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/CQtFileChooser.h"
#include "gui/common/CQtMessages.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/CWelcomeDlg.h"
#include "gui/common/PlotPainter.h"
#include "gui/common/WaitCursor.h"
#include "gui/export/CCompareDlg.h"
#include "gui/export/CExportController.h"
#include "gui/graphs/CGraphColorDlg.h"
#include "gui/graphs/CGraphEditController.h"
#include "gui/graphs/CGraphSelectDlg.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CPlotMouse.h"
#include "gui/view/CSelectReferenceDlg.h"
#include "gui/view/PlotClipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace qelvar {

namespace {

// Passes each box to whatever the view's pointer names at the moment of the call. It keeps a
// reference to that pointer, not a copy, so the controllers and the dialog that were given this
// object follow a later SetMessages(). The pointer has to outlive this object.
class ForwardMessages : public Messages {
public:
    explicit ForwardMessages(Messages* const& target) : m_target(target) {}
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override {
        return m_target->Show(text, caption, icon, buttons);
    }

private:
    Messages* const& m_target;
};

// Does the same for the file chooser, so SetFileChooser() also reaches the edit and export
// controllers.
class ForwardChooser : public FileChooser {
public:
    explicit ForwardChooser(FileChooser* const& target) : m_target(target) {}
    bool ChooseLibraries(std::vector<std::string>& paths) override {
        return m_target->ChooseLibraries(paths);
    }
    bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                        std::string& path) override {
        return m_target->ChooseSaveFile(initialName, defaultSuffix, path);
    }

private:
    FileChooser* const& m_target;
};

// Returns the local paths that end in .lib, in any letter case and in the order given; other items
// are skipped without a message. A drop of A.LIB, notes.txt and a web address yields only A.LIB,
// as toLocalFile() is empty for a URL that is not a file.
std::vector<std::string> DroppedLibraries(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        const QString file = url.toLocalFile();
        if (!file.isEmpty() && file.endsWith(QStringLiteral(".lib"), Qt::CaseInsensitive))
            paths.push_back(file.toStdString());
    }
    return paths;
}

} // namespace

// The controllers and the energy range dialog receive the forwarders, not the current targets,
// which may change later. The three dialogs are handed over as factories; the one for the
// coordinates window also connects Closed, so any instance it makes reports back to the view.
CVemoView::CVemoView(CVemoDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pQtMessages(std::make_unique<CQtMessages>(this)),
      m_pQtChooser(std::make_unique<CQtFileChooser>(this)), m_pMessages(m_pQtMessages.get()),
      m_pChooser(m_pQtChooser.get()),
      m_pForwardMessages(std::make_unique<ForwardMessages>(m_pMessages)),
      m_pForwardChooser(std::make_unique<ForwardChooser>(m_pChooser)),
      m_pSelectReferenceDlg([this] { return std::make_unique<CSelectReferenceDlg>(this); }),
      m_pEnergyRangeDlg([this] {
          return std::make_unique<CEnergyRangeDlg>(m_rangeChoice, *m_pForwardMessages, this);
      }),
      m_pCoordinatesDlg([this] {
          auto dialog = std::make_unique<CCoordinatesDlg>(this);
          connect(dialog.get(), &CCoordinatesDlg::Closed, this, &CVemoView::OnCoordinatesClosed);
          return dialog;
      }) {
    setObjectName(QStringLiteral("VemoView"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Qt does not clear the background before a paint, so PaintPlot() has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the readout and the hover
    // text would stand still.
    setMouseTracking(true);
    // The whole picture fits from this size on, the right axis included.
    setMinimumSize(kMinClientWidth, kMinClientHeight);
    // The message target is looked up when the welcome window runs, so one set after construction
    // is used.
    m_welcome = [this] { return CWelcomeDlg::Run(window(), *m_pMessages); };
    m_pGraphEdit = std::make_unique<CGraphEditController>(
        Graphs(), m_libraries, m_view, *m_pForwardMessages, *m_pForwardChooser, this);
    // Add Library in the selection dialog is the view's own, with its wait cursor.
    m_pGraphEdit->SelectModel().m_addLibrary = [this] { return OnAddLibrary(); };
    connect(m_pGraphEdit.get(), &CGraphEditController::RepaintRequested, this,
            &CVemoView::stateChanged);
    m_pExport = std::make_unique<CExportController>(Graphs(), m_libraries, m_view,
                                                    *m_pForwardMessages, *m_pForwardChooser, this);
    m_pMouse = new CPlotMouse(*this);
    OnCreate();
}

// Both controllers were given references to the libraries, the view state and the forwarders, so
// they are destroyed here, while those members still exist.
CVemoView::~CVemoView() {
    m_pExport.reset();
    m_pGraphEdit.reset();
}

void CVemoView::OnCreate() {
    m_rangeChoice.OnViewCreated();
}

GraphSet& CVemoView::Graphs() {
    return m_doc.m_graphSet;
}

// Null returns to the view's own message boxes. The view does not own a replacement, which must
// stay alive for as long as it is set.
void CVemoView::SetMessages(Messages* messages) {
    m_pMessages = messages ? messages : m_pQtMessages.get();
}

void CVemoView::SetFileChooser(FileChooser* chooser) {
    m_pChooser = chooser ? chooser : m_pQtChooser.get();
}

// Loads the first libraries and returns false if the program is to end. Paths from the command
// line take the place of the file chooser and skip the welcome window. Without paths the welcome
// window's answer is passed on as bQuit, and an unset m_welcome counts as no wish to quit.
bool CVemoView::OnInitialUpdate(const std::vector<std::string>& commandLineLibraries) {
    bool bQuit = false;
    PathListChooser arguments(commandLineLibraries);
    FileChooser* chooser = m_pChooser;
    if (commandLineLibraries.empty())
        bQuit = m_welcome ? m_welcome() : false;
    else
        chooser = &arguments;
    StartupResult result;
    {
        // The wrapper lives only in this block and is gone before the title, the recent files and
        // the repaint are dealt with.
        WaitAfterChoice waiting(*chooser);
        result = RunStartupSequence(bQuit, waiting, *m_pMessages, m_libraries, Graphs(), m_view);
    }
    if (!result.strDocumentTitle.empty())
        m_doc.SetTitle(QString::fromStdString(result.strDocumentTitle));
    if (!result.bRun) {
        m_bQuitRequested = true;
        // The call is queued so that the event loop handles the quit, not the middle of start-up.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return false;
    }
    // Starts at index 0, as none of the libraries has been recorded yet.
    RememberLibraries(0);
    m_rangeChoice.OfferKeVFirst();
    Invalidate();
    return true;
}

bool CVemoView::CanClearAll() const {
    return m_pGraphEdit->CanClearAll();
}

void CVemoView::OnGraphBar() {
    m_pGraphEdit->OnGraphBar();
    emit stateChanged();
}

void CVemoView::OnClearAll() {
    m_pGraphEdit->OnClearAll();
    emit stateChanged();
}

void CVemoView::OnGraphsColor() {
    m_pGraphEdit->OnGraphsColor();
    emit stateChanged();
}

int CVemoView::OnAddLibrary() {
    WaitAfterChoice waiting(*m_pChooser);
    return AddChosenLibraries(waiting);
}

// Adds known paths without a dialog: a chooser made from the list stands in for the user's choice.
int CVemoView::AddLibraries(const std::vector<std::string>& paths) {
    PathListChooser chooser(paths);
    return AddChosenLibraries(chooser);
}

// The count taken beforehand marks where the new libraries begin, which relies on additions going
// to the end. With 2 loaded and 3 added, RememberLibraries(2) records the indices 2, 3 and 4. The
// signal is sent only when there are results to describe.
int CVemoView::AddChosenLibraries(FileChooser& chooser) {
    const int before = m_libraries.Count();
    std::vector<LibraryAddResult> results;
    const int count = m_libraries.OnAddLibrary(chooser, *m_pMessages, &results);
    RememberLibraries(before);
    if (!results.empty())
        emit librariesAdded(QString::fromStdString(LibraryAddText(results)));
    return count;
}

void CVemoView::RememberLibraries(int nFrom) {
    for (int i = nFrom; i < m_libraries.Count(); ++i)
        AddRecentFile(QString::fromStdString(m_libraries.Path(i)));
}

// Takes the answer of a command function directly: false means that nothing changed, and then
// there is neither a repaint nor a signal.
void CVemoView::Invalidate(bool bChanged) {
    if (!bChanged)
        return;
    update();
    emit stateChanged();
}

// Since each paint queues stateChanged, a listener that always asked for a repaint would keep the
// view painting without end.
void CVemoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Boxes the paint asks for are shown once it is over: a modal box cannot run inside a paint.
    auto deferred = std::make_shared<RecordingMessages>();
    PaintPlot(painter, rect(), Graphs(), m_view, m_libraries.Count(), *deferred);
    painter.end();
    if (!deferred->m_entries.empty()) {
        // The lambda shares ownership of the recorded boxes, so they outlive this paint. With the
        // view as context object, Qt drops the call if the view is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, deferred] {
                for (const RecordingMessages::Entry& entry : deferred->m_entries)
                    m_pMessages->Show(entry.text, entry.caption, entry.icon, entry.buttons);
            },
            Qt::QueuedConnection);
    }
    // The paint has just recomputed the axis that the Linear Scale rule looks at: refresh the
    // commands once the paint is over, as an idle update would.
    QMetaObject::invokeMethod(this, &CVemoView::stateChanged, Qt::QueuedConnection);
}

// Asks for a repaint without emitting stateChanged, as the paint queues that signal itself. Paints
// repeat only for as long as the rule goes on setting bRedraw.
LinearScaleState CVemoView::OnUpdateLinearScale() {
    const LinearScaleState state = UpdateLinearScaleState(Graphs(), m_view, m_libraries.Count());
    if (state.bRedraw)
        update();
    return state;
}

RatioCommandState CVemoView::OnUpdateViewRatio() const {
    return UpdateRatioCommand(m_doc.m_graphSet, m_view);
}

// BeginViewRatio() either changes nothing, finishes the switch by itself or asks for a reference
// graph. In the last case it is given the dialog's model before exec() shows it, and
// EndViewRatio() hears of Cancel as well as OK.
void CVemoView::OnViewRatio() {
    const RatioStep step =
        BeginViewRatio(Graphs(), m_view, *m_pMessages, m_pSelectReferenceDlg->m_model);
    if (step == RatioStep::kUnchanged)
        return;
    if (step == RatioStep::kAsk) {
        const bool bOk = m_pSelectReferenceDlg->exec() == QDialog::Accepted;
        EndViewRatio(m_view, bOk, m_pSelectReferenceDlg->m_model);
    }
    Invalidate();
}

// The flag is flipped before the window is opened or closed. Closing a visible window also runs
// OnCoordinatesClosed(), which clears the flag again and emits stateChanged before this method
// does.
void CVemoView::OnViewCoordinates() {
    m_view.m_bCoordinates = !m_view.m_bCoordinates;
    if (m_view.m_bCoordinates)
        m_pCoordinatesDlg->ShowReadout();
    else
        m_pCoordinatesDlg->close();
    emit stateChanged();
}

// Clears the flag when the user closes the window directly; otherwise the next command would try
// to close a window that is already gone.
void CVemoView::OnCoordinatesClosed() {
    m_view.m_bCoordinates = false;
    emit stateChanged();
}

void CVemoView::mouseMoveEvent(QMouseEvent* event) {
    // One readout per move serves the coordinates window and the status bar's hover text.
    const QPoint at = event->position().toPoint();
    const ReadoutPoint point =
        ComputeReadout(Graphs(), m_view, m_libraries.Count(), {at.x(), at.y()}, width(), height());
    if (m_view.m_bCoordinates) {
        // The point has to be stored before the update, which derives the texts from it.
        m_pCoordinatesDlg->m_readout.Store(point);
        m_pCoordinatesDlg->OnUpdateReadout();
    }
    m_pMouse->OnMove(*event, point);
    QWidget::mouseMoveEvent(event);
}

void CVemoView::mousePressEvent(QMouseEvent* event) {
    m_pMouse->OnPress(*event);
    QWidget::mousePressEvent(event);
}

void CVemoView::mouseReleaseEvent(QMouseEvent* event) {
    m_pMouse->OnRelease(*event);
    QWidget::mouseReleaseEvent(event);
}

void CVemoView::leaveEvent(QEvent* event) {
    m_pMouse->OnLeave();
    QWidget::leaveEvent(event);
}

// The end of a mouse drag. The zoom history changes the range choice and the view state together,
// so the energy range dialog shows the zoomed range at its next opening.
void CVemoView::ZoomTo(float fLow, float fHigh) {
    Invalidate(m_zoom.ZoomIn(fLow, fHigh, m_rangeChoice, m_view, *m_pMessages));
}

void CVemoView::OnZoomOut() {
    Invalidate(m_zoom.ZoomOut(m_rangeChoice, m_view));
}

void CVemoView::OnCopyPlot() {
    // The clipboard takes ownership of the data object, so nothing is deleted here.
    QGuiApplication::clipboard()->setMimeData(PlotMimeData(*this));
}

// The dialog has already edited m_rangeChoice in place, so what remains is to tell the rule how it
// was closed and let it decide whether the plot changes.
void CVemoView::OnEnergyRange() {
    const bool bOk = m_pEnergyRangeDlg->exec() == QDialog::Accepted;
    const bool bChanged = OnEnergyRangeDialogClosed(bOk, m_rangeChoice, m_view, *m_pMessages);
    // A range chosen in the dialog starts the zoom history over.
    if (bChanged)
        m_zoom.Clear();
    Invalidate(bChanged);
}

void CVemoView::OnLegend() {
    Invalidate(ToggleLegend(m_view));
}
void CVemoView::OnLinearScale() {
    Invalidate(ToggleLinearScale(m_view));
}
void CVemoView::OnLegendDown() {
    Invalidate(MoveLegend(m_view, LegendMove::kDown));
}
void CVemoView::OnLegendUp() {
    Invalidate(MoveLegend(m_view, LegendMove::kUp));
}
void CVemoView::OnLegendLeft() {
    Invalidate(MoveLegend(m_view, LegendMove::kLeft));
}
void CVemoView::OnLegendRight() {
    Invalidate(MoveLegend(m_view, LegendMove::kRight));
}
void CVemoView::OnLegendHome() {
    Invalidate(MoveLegend(m_view, LegendMove::kHome));
}
void CVemoView::OnViewResIntTable() {
    bool redraw = false;
    {
        // The block ends the wait before the repaint is requested and the signal goes out.
        WaitCursor wait;
        // The qualifier is needed: inside the class the plain name finds this method, which hides
        // the free function.
        redraw = qelvar::OnViewResIntTable(m_libraries, Graphs(), m_view, *m_pMessages);
    }
    if (redraw)
        update();
    // The check mark follows the mode also when a refusal leaves the picture as it was.
    emit stateChanged();
}
void CVemoView::OnRitVsSigma() {
    Invalidate(SetRitAbscissa(m_view, true));
}
void CVemoView::OnRitVsTemp() {
    Invalidate(SetRitAbscissa(m_view, false));
}
// Stepping is worked out against the first graph, whose data is passed along; OnRitPrev() does the
// same with -1.
void CVemoView::OnRitNext() {
    Invalidate(StepRitGroup(m_view, Graphs().m_graphs[0], +1));
}
void CVemoView::OnRitPrev() {
    Invalidate(StepRitGroup(m_view, Graphs().m_graphs[0], -1));
}

void CVemoView::OnHelpContents() {
    HelpService::Instance().Show(this, HelpCommand::kContents);
}
void CVemoView::OnHelpIndex() {
    HelpService::Instance().Show(this, HelpCommand::kIndex);
}

// A drag is accepted if at least one item is a library, so a mixed selection can be dropped.
// Without this acceptance Qt sends no drop event.
void CVemoView::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedLibraries(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CVemoView::dropEvent(QDropEvent* event) {
    // The data is filtered again, so that other files in a mixed drop never reach AddLibraries().
    const std::vector<std::string> paths = DroppedLibraries(event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    AddLibraries(paths);
}

} // namespace qelvar
