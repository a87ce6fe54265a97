#pragma once
// The plot state of the one view: modes, axis bounds, legend offsets, line widths, background
// gray and energy range choice, with their values when the view is created. Members that the
// first update or the first paint sets before anything reads them start at 0 here, so that a
// fresh state is fully defined.

namespace qelvar {

struct ViewState {
    int m_nGraphs = 0;
    int m_nReference = 0;
    int m_nAxisMin = 0;
    int m_nAxisMax = 0;
    int m_nLegendX = 1;
    int m_nLegendY = 0;
    int m_nSymbolStep = 5;
    int m_nScreenLineWidth = 2;
    int m_nPrintLineWidth = 3;
    int m_nGray = 224;
    int m_nLinearStep = 1;
    int m_nRitGroup = 0;
    bool m_bGraphBar = false;
    bool m_bRatio = false;
    bool m_bLinear = false;
    bool m_bAnyNubar = false;
    bool m_bRatioDrawn = false;
    bool m_bLinearEnergy = false;
    bool m_bLegend = false;
    bool m_bCoordinates = false;
    bool m_bRit = false;
    bool m_bRitVsSigma = true;
    bool m_bMatrix = false; // the scattering matrix plot, before every other mode
    int m_nEnergyRange = 0;
    float m_fEnergyMax = 0;
    float m_fEnergyMin = 0;
    // The energy axis labels and title in 10^power eV: 0 eV (the default), 3 keV, 6 MeV.
    int m_nEnergyAxisPower = 0;
};

} // namespace qelvar
