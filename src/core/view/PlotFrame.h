#pragma once
// What one paint of the log-log plot computes and every drawing step of that paint uses.

namespace qelvar {

struct PlotFrame {
    int nDecMin = 0;
    int nDecMax = 0;
    int nScaleX = 1; // logical units per unit of the energy axis
    int nScaleY = 1; // logical units per decade
    int nTickX = 0;  // 5 device pixels (x4 on paper)
    int nTickY = 0;  // 5 device pixels (x5 on paper)
    float fRightLo = 0;
    float fRightHi = 0;
    float fRightSlope = 0; // Eta/Nubar value to decade coordinate
    float fRightOffset = 0;
    float fRightStep = 0.25f;
};

} // namespace qelvar
