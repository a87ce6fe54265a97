#pragma once
// The fixed numbers of the commands. Each QAction carries its number as objectName.

namespace qelvar {

enum CommandId : int {
    kIdGraphsColor = 32772,
    kIdAddRemoveEditGraphs = 32773,
    kIdRatio = 32775,
    kIdLinearScale = 32776,
    kIdEnergyRange = 32777,
    kIdLegend = 32779,
    kIdLegendDown = 32780,
    kIdLegendUp = 32781,
    kIdLegendLeft = 32782,
    kIdLegendRight = 32783,
    kIdSaveBitmap = 32784,
    kIdSaveCrossSection = 32785,
    kIdHelpContents = 32786,
    kIdHelpIndex = 32787,
    kIdLegendHome = 32790,
    kIdClearAll = 32792,
    kIdCoordinates = 32794,
    kIdResIntTable = 32795,
    kIdRitVsSigma = 32796,
    kIdRitVsTemp = 32797,
    kIdRitNext = 32798,
    kIdRitPrev = 32799,
    kIdFileOpen = 57601,
    kIdZoomOut = 32800,
    kIdCompareLibraries = 32810,
    kIdScatterMatrix = 32811,
    kIdFilePrintSetup = 57606,
    kIdFilePrint = 57607,
    kIdFilePrintPreview = 57609,
    kIdRecentFile = 57616,
    kIdCopyPlot = 57634,
    kIdAppAbout = 57664,
    kIdAppExit = 57665,
    kIdViewToolbar = 59392,
    kIdViewStatusBar = 59393,
};

} // namespace qelvar
