#include "gui/app/CommandTable.h"

#include "gui/app/CommandIds.h"
#include "gui/common/SvgIcon.h"

#include <QAction>
#include <QKeySequence>

namespace qelvar {

namespace {

// The toolkit's own prompts for the commands it provides.
constexpr const char* kAboutPrompt =
    "Display program information, version number and copyright\nAbout";

const CommandInfo kCommands[] = {
    {kIdFilePrint, "&Print...\tCtrl+P", "Print the active document\nPrint", "Ctrl+P",
     ":/toolbar/print.svg", true, false},
    {kIdFilePrintPreview, "Print Pre&view", "Display full pages\nPrint Preview", "", "", true,
     false},
    {kIdFilePrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup",
     "", "", true, false},
    {kIdSaveBitmap, "Save as BITMAP...", "Save as BITMAP Image in disk file\nBITMAP", "",
     ":/toolbar/bitmap.svg", true, false},
    {kIdSaveCrossSection, "Save Cross Section...", "Save Cross Section in file\nSave Cross Section",
     "", ":/toolbar/savecs.svg", true, false},
    {kIdRecentFile, "Recent File", "Open this document", "", "", false, false},
    {kIdAppExit, "E&xit", "Quit the application; prompts to save documents\nExit", "", "", true,
     false},
    {kIdAddRemoveEditGraphs, "Add/Remove/Edit Graphs...",
     "To Add, Remove and Edit the Graphs\nAdd,Remove,Edit", "", ":/toolbar/graphs.svg", true,
     false},
    {kIdCopyPlot, "Copy Plot\tCtrl+C",
     "Copy the plot to the clipboard as an image and as SVG\nCopy Plot", "Ctrl+C", "", true, false},
    {kIdClearAll, "Clear All", "Clear All\nClear All", "", ":/toolbar/clearall.svg", true, false},
    {kIdGraphsColor, "Graphs Color...", "Change Graph's Color\nGraph Color", "",
     ":/toolbar/color.svg", true, false},
    {kIdEnergyRange, "Energy Range", "Edit Energy Range\nEnergy Range", "", ":/toolbar/energy.svg",
     true, false},
    {kIdViewToolbar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", "", "", true, true},
    {kIdViewStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", "", "", true,
     true},
    {kIdLegend, "Legend", "View Legend\nLegend", "", ":/toolbar/legend.svg", true, true},
    {kIdRatio, "Ratio...", "View Ratio of Data\nRatio", "", ":/toolbar/ratio.svg", true, true},
    {kIdLinearScale, "Linear Scale", "View in Linear Scale\nLinear", "", ":/toolbar/linear.svg",
     true, true},
    {kIdZoomOut, "Zoom Out\tBackspace",
     "Go back to the energy range before the last zoom\nZoom Out", "Backspace",
     ":/toolbar/zoomout.svg", true, false},
    {kIdCoordinates, "Coordinates..", "Coordinates Dialog\nCoordinates", "", ":/toolbar/coords.svg",
     true, true},
    {kIdResIntTable, "Res.Int.Table", "Resonant Integral table Data\nRes.Int.Tab", "",
     ":/toolbar/rit.svg", true, true},
    {kIdHelpContents, "Table of Contents", "", "", "", true, false},
    {kIdHelpIndex, "Index", "", "", "", true, false},
    {kIdAppAbout, "&About Qelvar...", kAboutPrompt, "", ":/toolbar/about.svg", true, false},
    // The accelerator table's own keys. Ctrl+O, the toolkit's open key, opens libraries as Add
    // Library does.
    {kIdFileOpen, "", "", "Ctrl+O", "", true, false},
    {kIdRitNext, "", "", "N", "", true, false},
    {kIdRitPrev, "", "", "P", "", true, false},
    {kIdRitVsSigma, "", "", "S", "", true, false},
    {kIdRitVsTemp, "", "", "T", "", true, false},
    {kIdLegendUp, "", "", "Up", "", true, false},
    {kIdLegendDown, "", "", "Down", "", true, false},
    {kIdLegendLeft, "", "", "Left", "", true, false},
    {kIdLegendRight, "", "", "Right", "", true, false},
    {kIdLegendHome, "", "", "Home", "", true, false},
};

} // namespace

std::span<const CommandInfo> Commands() {
    return kCommands;
}

const CommandInfo* FindCommand(int nId) {
    for (const CommandInfo& info : kCommands)
        if (info.nId == nId)
            return &info;
    return nullptr;
}

QAction* CreateCommandAction(const CommandInfo& info, QObject* parent) {
    auto* action = new QAction(QString::fromUtf8(info.szText), parent);
    action->setObjectName(QString::number(info.nId));
    const QString prompt = QString::fromUtf8(info.szPrompt);
    const qsizetype newline = prompt.indexOf(QLatin1Char('\n'));
    action->setStatusTip(newline < 0 ? prompt : prompt.left(newline));
    if (newline >= 0)
        action->setToolTip(prompt.mid(newline + 1));
    if (*info.szKey) {
        action->setShortcut(QKeySequence(QString::fromLatin1(info.szKey)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (*info.szIcon)
        action->setIcon(SvgIcon(QString::fromLatin1(info.szIcon)));
    action->setCheckable(info.bCheckable);
    // A menu draws a checkable item's icon over its check mark: the menu shows the check, the
    // toolbar button the picture (pressed while on).
    if (info.bCheckable)
        action->setIconVisibleInMenu(false);
    action->setEnabled(info.bLanded);
    return action;
}

} // namespace qelvar
