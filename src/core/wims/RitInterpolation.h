#pragma once
// Evaluation of a resonance table at a graph's chosen point from the four table values at the
// corners of its bracket: along the background cross section linear in sqrt(sigma), linear in
// 1/sigma in the last interval and flat beyond it; then along the temperature linear in
// sqrt(T), extrapolated beyond both ends. Single precision throughout, as the values are.
//
// The functions compute whatever the slot's reaction type; callers use InterpolateAbsRit for
// the absorption table (types 0, 2, 5, 7) and InterpolateFisRit for the nu-fission table
// (types 4 to 7). A list of one entry has no interval: the row's value (or the first row) is
// the result. A stored bracket that does not lie inside the list is recomputed, and equal
// abscissas never divide: nothing here reads outside the lists or yields a NaN from finite
// table values.

namespace qelvar {

struct RitRecord;
struct RitTableFields;

// vLoLo at (temperature lo, background lo), vHiLo at (hi, lo), vLoHi at (lo, hi), vHiHi at
// (hi, hi), with the absorption brackets of `rit`.
float InterpolateAbsRit(float vLoLo, float vHiLo, float vLoHi, float vHiHi, const RitRecord& rit);
// The same with the fission fields and brackets.
float InterpolateFisRit(float vLoLo, float vHiLo, float vLoHi, float vHiHi, const RitRecord& rit);

// The rule on its own, for one table: `temps` (nTemps entries), `sigmas` (nSigmas), the chosen
// point and the stored brackets.
struct RitTableView {
    const float* temps = nullptr;
    int nTemps = 0;
    const float* sigmas = nullptr;
    int nSigmas = 0;
    float fTemp = 0;
    float fSigma = 0;
    int nTempLo = 0, nTempHi = 0;
    int nSigmaLo = 0, nSigmaHi = 0;
};
float InterpolateRitTable(float vLoLo, float vHiLo, float vLoHi, float vHiHi,
                          const RitTableView& table);

// The view with brackets that lie inside its lists (recomputed from the chosen point when a
// stored one does not), so that the corners picked from a table and the interpolation use the
// same indices.
RitTableView WithBracketsInside(RitTableView view);

// The view of a table's lists at a chosen point, with the brackets Add stores for it
// (LocateRitBrackets of the point in each list).
RitTableView RitViewAt(const float* temps, int nTemps, const float* sigmas, int nSigmas,
                       float fSigma, float fTemp);

// A whole table, `values` row by row (view.nTemps rows of view.nSigmas), at the view's point:
// the four values at the corners of its brackets (WithBracketsInside) into InterpolateRitTable.
// The table must hold nTemps x nSigmas values, each count at least 1.
float EvaluateRitTable(const float* values, const RitTableView& view);

// Views of one of a record's tables, of its absorption and of its fission table (counts
// clamped to the fixed lists).
RitTableView RitView(const RitRecord& rit, const RitTableFields& table);
RitTableView AbsRitView(const RitRecord& rit);
RitTableView FisRitView(const RitRecord& rit);

} // namespace qelvar
