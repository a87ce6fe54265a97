#include "gui/app/CMainFrame.h"

#include "core/view/RatioCommand.h"
#include "core/view/ViewCommands.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CLockIndicators.h"
#include "gui/app/CommandIds.h"
#include "gui/app/CommandTable.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/SvgIcon.h"
#include "gui/export/CExportController.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphEditController.h"
#include "gui/view/CPlotMouse.h"
#include "gui/view/CVemoView.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace qelvar {

namespace {

// The idle text of the status bar's message pane.
const QString kReady = QStringLiteral("Ready");
// How long the status bar tells what became of the libraries last added.
constexpr int kAddedPaneMs = 20000;

// Toolbar buttons in order; 0 is a separator.
constexpr int kToolBarButtons[] = {
    kIdFilePrint,
    0,
    kIdClearAll,
    kIdAddRemoveEditGraphs,
    kIdSaveBitmap,
    kIdSaveCrossSection,
    0,
    kIdGraphsColor,
    kIdLegend,
    kIdRatio,
    kIdLinearScale,
    kIdEnergyRange,
    kIdZoomOut,
    kIdCoordinates,
    kIdResIntTable,
    0,
    kIdAppAbout,
};

} // namespace

CMainFrame::CMainFrame(CVemoDoc& doc, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_pView(new CVemoView(doc, this)) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(SvgIcon(QStringLiteral(":/icons/app.svg")));
    setCentralWidget(m_pView);
    setDockNestingEnabled(true);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_pView->GraphEdit().m_placeGraphBar = [this](CGraphBarDlg& bar) { DockGraphBar(bar); };
    ConnectCommands();
    UpdateTitle();
    connect(&m_doc, &CVemoDoc::titleChanged, this, &CMainFrame::UpdateTitle);
    connect(m_pView, &CVemoView::stateChanged, this, &CMainFrame::UpdateCommandUi);
    UpdateCommandUi();
    m_pView->setFocus();
}

QAction* CMainFrame::Action(int nId) const {
    const auto found = m_actions.find(nId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions() {
    for (const CommandInfo& info : Commands()) {
        QAction* action = CreateCommandAction(info, this);
        m_actions[info.nId] = action;
        // Key-only commands live on the window so that their keys work wherever the focus is.
        if (!*info.szText)
            addAction(action);
    }
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->addAction(Action(kIdFileOpen));
    file->addSeparator();
    file->addAction(Action(kIdFilePrint));
    file->addAction(Action(kIdFilePrintPreview));
    file->addAction(Action(kIdFilePrintSetup));
    file->addSeparator();
    file->addAction(Action(kIdSaveBitmap));
    file->addAction(Action(kIdSaveCrossSection));
    file->addAction(Action(kIdCompareLibraries));
    file->addSeparator();
    m_pFileMenu = file;
    file->addAction(Action(kIdRecentFile));
    file->addSeparator();
    file->addAction(Action(kIdAppExit));
    connect(file, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);
    connect(file, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    FillRecentFiles();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    for (int id : {kIdAddRemoveEditGraphs, kIdClearAll, kIdGraphsColor, kIdEnergyRange})
        edit->addAction(Action(id));
    edit->addSeparator();
    edit->addAction(Action(kIdCopyPlot));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("MenuView"));
    for (int id : {kIdViewToolbar, kIdViewStatusBar, kIdLegend, kIdRatio, kIdLinearScale,
                   kIdZoomOut, kIdCoordinates, kIdResIntTable})
        view->addAction(Action(id));
    view->addAction(Action(kIdScatterMatrix));
    connect(view, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    for (int id : {kIdHelpContents, kIdHelpIndex, kIdAppAbout})
        help->addAction(Action(id));
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_pToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_pToolBar->setIconSize(QSize(30, 16));
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : kToolBarButtons) {
        if (id == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // What became of the libraries last added: a pane of its own, since the message pane shows
    // the values under the pointer as soon as it moves over the plot. It empties after a while.
    m_pAddedPane = new QLabel(bar);
    m_pAddedPane->setObjectName(QStringLiteral("LibrariesAddedPane"));
    bar->addPermanentWidget(m_pAddedPane);
    auto* clearAdded = new QTimer(this);
    clearAdded->setSingleShot(true);
    clearAdded->setInterval(kAddedPaneMs);
    connect(clearAdded, &QTimer::timeout, m_pAddedPane, &QLabel::clear);
    m_pLocks = new CLockIndicators(*bar);
    // The message pane shows "Ready" whenever no prompt is shown.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty())
            bar->showMessage(kReady);
    });
    bar->showMessage(kReady);
    // The values under the pointer while it is over the plot; "Ready" again when it leaves.
    connect(&m_pView->PlotMouse(), &CPlotMouse::HoverTextChanged, bar,
            [bar](const QString& text) { bar->showMessage(text); });
    // Adding a library changes nothing on the plot: the status bar says what happened.
    connect(m_pView, &CVemoView::librariesAdded, m_pAddedPane,
            [this, clearAdded](const QString& text) {
                m_pAddedPane->setText(text);
                clearAdded->start();
            });
}

void CMainFrame::DockGraphBar(QWidget& bar) {
    // The bar sits below the view, which gives it its room while it is open, so that it hides
    // no part of the plot; it keeps its own width at the left, and its strip has no buttons to
    // float or close it.
    m_pGraphBar = &bar;
    m_pGraphBarDock = new QDockWidget(bar.windowTitle(), this);
    m_pGraphBarDock->setObjectName(QStringLiteral("GraphBarDock"));
    m_pGraphBarDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pGraphBarDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    auto* holder = new QWidget(m_pGraphBarDock);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(&bar);
    row->addStretch();
    m_pGraphBarDock->setWidget(holder);
    addDockWidget(Qt::BottomDockWidgetArea, m_pGraphBarDock);
    m_pGraphBarDock->hide();
    bar.installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The strip is shown exactly while the bar is open.
    if (m_pGraphBarDock && watched == m_pGraphBar) {
        if (event->type() == QEvent::ShowToParent)
            m_pGraphBarDock->show();
        else if (event->type() == QEvent::HideToParent)
            m_pGraphBarDock->hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ConnectCommands() {
    const auto on = [this](int id, auto slot) {
        connect(Action(id), &QAction::triggered, m_pView, slot);
    };
    on(kIdFileOpen, &CVemoView::OnAddLibrary);
    on(kIdAddRemoveEditGraphs, &CVemoView::OnGraphBar);
    on(kIdClearAll, &CVemoView::OnClearAll);
    on(kIdGraphsColor, &CVemoView::OnGraphsColor);
    on(kIdEnergyRange, &CVemoView::OnEnergyRange);
    on(kIdLegend, &CVemoView::OnLegend);
    on(kIdLinearScale, &CVemoView::OnLinearScale);
    on(kIdRatio, &CVemoView::OnViewRatio);
    on(kIdCoordinates, &CVemoView::OnViewCoordinates);
    on(kIdZoomOut, &CVemoView::OnZoomOut);
    on(kIdCopyPlot, &CVemoView::OnCopyPlot);
    on(kIdLegendDown, &CVemoView::OnLegendDown);
    on(kIdLegendUp, &CVemoView::OnLegendUp);
    on(kIdLegendLeft, &CVemoView::OnLegendLeft);
    on(kIdLegendRight, &CVemoView::OnLegendRight);
    on(kIdLegendHome, &CVemoView::OnLegendHome);
    on(kIdResIntTable, &CVemoView::OnViewResIntTable);
    on(kIdRitVsSigma, &CVemoView::OnRitVsSigma);
    on(kIdRitVsTemp, &CVemoView::OnRitVsTemp);
    on(kIdRitNext, &CVemoView::OnRitNext);
    on(kIdRitPrev, &CVemoView::OnRitPrev);
    on(kIdCompareLibraries, &CVemoView::OnCompareLibraries);
    on(kIdScatterMatrix, &CVemoView::OnViewScatterMatrix);
    on(kIdHelpContents, &CVemoView::OnHelpContents);
    on(kIdHelpIndex, &CVemoView::OnHelpIndex);
    const auto output = [this](int id, auto slot) {
        connect(Action(id), &QAction::triggered, &m_pView->Export(), slot);
    };
    output(kIdSaveCrossSection, &CExportController::OnSaveCrossSection);
    output(kIdSaveBitmap, &CExportController::OnSaveBitmap);
    output(kIdFilePrint, &CExportController::OnFilePrint);
    output(kIdFilePrintPreview, &CExportController::OnFilePrintPreview);
    output(kIdFilePrintSetup, &CExportController::OnFilePrintSetup);
    connect(Action(kIdAppAbout), &QAction::triggered, this, &CMainFrame::OnAppAbout);
    // No close confirmation: the document never has changes to save.
    connect(Action(kIdAppExit), &QAction::triggered, this, &QWidget::close);

    QAction* toolbar = Action(kIdViewToolbar);
    toolbar->setChecked(true);
    connect(toolbar, &QAction::toggled, m_pToolBar, &QWidget::setVisible);
    connect(m_pToolBar, &QToolBar::visibilityChanged, toolbar,
            [this, toolbar] { toolbar->setChecked(!m_pToolBar->isHidden()); });
    QAction* status = Action(kIdViewStatusBar);
    status->setChecked(true);
    connect(status, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

void CMainFrame::UpdateCommandUi() {
    Action(kIdClearAll)->setEnabled(m_pView->CanClearAll());
    Action(kIdCompareLibraries)->setEnabled(m_pView->CanCompareLibraries());
    Action(kIdScatterMatrix)->setEnabled(m_pView->CanShowMatrix());
    Action(kIdScatterMatrix)->setChecked(m_pView->State().m_bMatrix);
    Action(kIdLegend)->setChecked(m_pView->State().m_bLegend);
    const LinearScaleState linear = m_pView->OnUpdateLinearScale();
    Action(kIdLinearScale)->setEnabled(linear.bEnabled);
    Action(kIdLinearScale)->setChecked(linear.bChecked);
    Action(kIdResIntTable)->setChecked(m_pView->OnUpdateViewResIntTable());
    const RatioCommandState ratio = m_pView->OnUpdateViewRatio();
    Action(kIdRatio)->setEnabled(ratio.bEnabled);
    Action(kIdRatio)->setChecked(ratio.bChecked);
    Action(kIdCoordinates)->setChecked(m_pView->State().m_bCoordinates);
    Action(kIdZoomOut)->setEnabled(m_pView->CanZoomOut());
    // The matrix is drawn before every other mode: their commands wait until it is left.
    const bool bMatrix = m_pView->State().m_bMatrix;
    if (bMatrix)
        for (int id : {kIdRatio, kIdLinearScale, kIdZoomOut})
            Action(id)->setEnabled(false);
    Action(kIdResIntTable)->setEnabled(!bMatrix);
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(m_doc.Title() + QStringLiteral(" - ") + FrameTitle());
}

void CMainFrame::FillRecentFiles() {
    // The entries stand in the File menu in place of "Recent File", which shows greyed while
    // the list is empty.
    for (QAction* entry : m_recentEntries)
        delete entry;
    m_recentEntries.clear();
    const QStringList files = LoadRecentFiles();
    QAction* placeholder = Action(kIdRecentFile);
    for (int i = 0; i < files.size(); ++i) {
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), m_pFileMenu);
        entry->setObjectName(QString::number(kIdRecentFile + i));
        entry->setStatusTip(placeholder->statusTip());
        // A recent file is a library: it is opened as Add Library opens one.
        const std::string file = files[i].toStdString();
        connect(entry, &QAction::triggered, this, [this, file] { m_pView->AddLibraries({file}); });
        m_pFileMenu->insertAction(placeholder, entry);
        m_recentEntries.push_back(entry);
    }
    placeholder->setVisible(files.isEmpty());
    placeholder->setEnabled(false);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

} // namespace qelvar
