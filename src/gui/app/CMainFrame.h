#pragma once
// The main window: menu, toolbar, status bar with the lock indicators, the accelerator keys
// and the caption "<document title> - Qelvar<version>". It wires commands to the view and keeps the
// menu items and buttons in step with the view's state; it holds no rules of its own.

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

namespace qelvar {

class CLockIndicators;
class CVemoDoc;
class CVemoView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CVemoDoc& doc, QWidget* parent = nullptr);

    CVemoView* View() const { return m_pView; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    // The strip along the bottom of the view that holds the graph bar while it is open; null
    // until the bar is first built.
    QDockWidget* GraphBarDock() const { return m_pGraphBarDock; }
    CLockIndicators* LockIndicators() const { return m_pLocks; }
    // The status bar's pane that tells what became of the libraries last added.
    QLabel* LibrariesAddedPane() const { return m_pAddedPane; }
    // The action of a command number, or null.
    QAction* Action(int nId) const;
    // The recent-file entries now in the File menu.
    const std::vector<QAction*>& RecentFileEntries() const { return m_recentEntries; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Refreshes the check marks and enabling of the commands that follow the view's state.
    void UpdateCommandUi();
    void OnAppAbout();

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void DockGraphBar(QWidget& bar);
    void ConnectCommands();
    void UpdateTitle();
    void FillRecentFiles();

    CVemoDoc& m_doc;
    CVemoView* m_pView;
    QToolBar* m_pToolBar = nullptr;
    QDockWidget* m_pGraphBarDock = nullptr;
    QWidget* m_pGraphBar = nullptr;
    CLockIndicators* m_pLocks = nullptr;
    QLabel* m_pAddedPane = nullptr;
    QMenu* m_pFileMenu = nullptr;
    std::vector<QAction*> m_recentEntries;
    std::map<int, QAction*> m_actions;
};

} // namespace qelvar
