#pragma once
// The one view: it holds the plot state and the library set, owns its dialogs for its whole
// life, runs the start-up sequence on its first update and handles the view's commands. The
// rules of the commands are core functions; this class only wires them to the window. Each
// dialog is built at its first use; state that the view needs before then lives here.

#include "core/model/ViewState.h"
#include "core/view/EnergyRangeChoice.h"
#include "core/view/ZoomHistory.h"
#include "core/wims/LibrarySet.h"
#include "gui/common/OnFirstUse.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGraphEditController;

namespace qelvar {

class CCompareDlg;
class CCoordinatesDlg;
class CEnergyRangeDlg;
class CExportController;
class CPlotMouse;
class CSelectReferenceDlg;
class CQtFileChooser;
class CQtMessages;
class CVemoDoc;
class GraphSet;
class Messages;
struct DiffFinding;
struct LinearScaleState;
struct RatioCommandState;

class CVemoView : public QWidget {
    Q_OBJECT
public:
    explicit CVemoView(CVemoDoc& doc, QWidget* parent = nullptr);
    ~CVemoView() override;

    // The start-up sequence. With `commandLineLibraries` empty: the welcome window, then the
    // library selection window; otherwise the given paths are the selection and neither
    // window is shown. False when the application is to end; the quit request is then posted.
    bool OnInitialUpdate(const std::vector<std::string>& commandLineLibraries = {});

    // The same for paths chosen elsewhere (files dropped on the window, the recent-file list).
    int AddLibraries(const std::vector<std::string>& paths);

    // The windows through which the view talks to the user; tests put their own in place.
    void SetMessages(Messages* messages);
    void SetFileChooser(FileChooser* chooser);
    // Runs the welcome window and returns whether the user confirmed Quit.
    void SetWelcome(std::function<bool()> welcome) { m_welcome = std::move(welcome); }

    ViewState& State() { return m_view; }
    const LibrarySet& Libraries() const { return m_libraries; }
    GraphSet& Graphs();
    CEnergyRangeDlg* EnergyRangeDlg() const { return &*m_pEnergyRangeDlg; }
    CSelectReferenceDlg* SelectReferenceDlg() const { return &*m_pSelectReferenceDlg; }
    CCoordinatesDlg* CoordinatesDlg() const { return &*m_pCoordinatesDlg; }
    // The graph bar, selection, scattering type and appearance dialogs with their handlers.
    CGraphEditController& GraphEdit() { return *m_pGraphEdit; }
    // Save Cross Section, Save as BITMAP and the print commands.
    CExportController& Export() { return *m_pExport; }
    // "Clear All" is enabled only while more than one graph is in use.
    bool CanClearAll() const;
    // Whether the start-up sequence ended the application.
    bool QuitRequested() const { return m_bQuitRequested; }

    // The Linear Scale state rule, evaluated when the command's item or button is refreshed.
    LinearScaleState OnUpdateLinearScale();
    // Res.Int.Table is always enabled; its check mark shows whether the table plot is on.
    bool OnUpdateViewResIntTable() const { return m_view.m_bRit; }
    // "Ratio..." is offered for graphs of one type of data; its check mark is the ratio mode.
    RatioCommandState OnUpdateViewRatio() const;
    // Zoom Out is enabled while a zoom by mouse can be taken back.
    bool CanZoomOut() const { return m_zoom.CanZoomOut(); }
    // Sets fLow..fHigh eV as the user range as the Energy Range dialog would, keeping the range
    // it replaces for Zoom Out.
    void ZoomTo(float fLow, float fHigh);
    // Compare Libraries needs two open libraries; Scattering Matrix a graph with scattering rows
    // (or the matrix shown).
    bool CanCompareLibraries() const { return m_libraries.Count() >= 2; }
    bool CanShowMatrix();
    // The comparison window, once it has been opened (null before).
    CCompareDlg* CompareDlg() const { return m_pCompareDlg.get(); }
    // Plots the two graphs of a comparison finding in the ratio plot, the first as reference.
    void ShowDiffFinding(int libA, int libB, const DiffFinding& finding);
    // Zoom by mouse and the hover text.
    CPlotMouse& PlotMouse() { return *m_pMouse; }

public slots:
    // Add Library (File menu, Ctrl+O): the selection window, then the new library count
    // (unchanged when cancelled). The graph selection dialog calls this directly.
    int OnAddLibrary();
    void OnGraphBar();
    void OnClearAll();
    void OnGraphsColor();
    void OnEnergyRange();
    void OnLegend();
    void OnLinearScale();
    void OnViewRatio();
    void OnViewCoordinates();
    void OnZoomOut();
    // Copy Plot: the view's picture on the clipboard as an image and as SVG.
    void OnCopyPlot();
    void OnLegendDown();
    void OnLegendUp();
    void OnLegendLeft();
    void OnLegendRight();
    void OnLegendHome();
    // Res.Int.Table: switches the resonance integral table plot, reading the tables.
    void OnViewResIntTable();
    void OnRitVsSigma();
    void OnRitVsTemp();
    void OnRitNext();
    void OnRitPrev();
    // File > Compare Libraries...: the comparison window (modeless).
    void OnCompareLibraries();
    // View > Scattering Matrix: the heat map of the matrix on and off.
    void OnViewScatterMatrix();
    void OnHelpContents();
    void OnHelpIndex();

signals:
    // The plot state changed: menu items and buttons are to be refreshed.
    void stateChanged();
    // After an add of libraries was asked for: what became of each, for the status bar.
    void librariesAdded(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    // With the readout open, every move of the pointer over the view updates it.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The view's window creation: the energy range dialog's first state.
    void OnCreate();
    // Puts the libraries from `nFrom` on into the recent-file list, the last one newest.
    void RememberLibraries(int nFrom);
    // Adds what `chooser` gives, remembers it and reports what became of each file.
    int AddChosenLibraries(FileChooser& chooser);
    // Redraws the whole view from scratch and refreshes the commands.
    void Invalidate(bool bChanged = true);
    // The readout window has closed.
    void OnCoordinatesClosed();

    CVemoDoc& m_doc;
    ViewState m_view;
    LibrarySet m_libraries;
    std::unique_ptr<CQtMessages> m_pQtMessages;
    std::unique_ptr<CQtFileChooser> m_pQtChooser;
    Messages* m_pMessages;
    FileChooser* m_pChooser;
    std::function<bool()> m_welcome;
    // The dialogs keep these for their whole life; they pass on to whatever m_pMessages and
    // m_pChooser are at the time, so that tests can put their own in place.
    std::unique_ptr<Messages> m_pForwardMessages;
    std::unique_ptr<FileChooser> m_pForwardChooser;
    // The energy range dialog's state: the view sets it up at once and zooms change it.
    EnergyRangeChoice m_rangeChoice;
    OnFirstUse<CSelectReferenceDlg> m_pSelectReferenceDlg;
    OnFirstUse<CEnergyRangeDlg> m_pEnergyRangeDlg;
    OnFirstUse<CCoordinatesDlg> m_pCoordinatesDlg;
    std::unique_ptr<CGraphEditController> m_pGraphEdit;
    std::unique_ptr<CExportController> m_pExport;
    std::unique_ptr<CCompareDlg> m_pCompareDlg;
    CPlotMouse* m_pMouse;
    ZoomHistory m_zoom;
    bool m_bQuitRequested = false;
};

} // namespace qelvar
