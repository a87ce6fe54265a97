#include "PaintScene.h"

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"

#include <cmath>

namespace qelvar::fuzz {

namespace {

// Mostly what a library holds (powers of ten from 1e-12 to 1e12, some zeros and negatives),
// sometimes any bit pattern.
float Value(ByteReader& in) {
    const std::uint8_t kind = in.Byte();
    if (kind < 8)
        return 0.0f;
    if (kind < 16)
        return -static_cast<float>(in.Byte()) * 0.1f;
    if (kind < 240)
        return std::pow(10.0f, static_cast<float>(static_cast<std::int8_t>(in.Byte())) / 10.0f);
    return in.AnyFloat();
}

void DecodeGraph(ByteReader& in, GraphRecord& graph) {
    graph.nReaction = in.Range(0, kReactionTypeCount - 1);
    const std::uint8_t flags = in.Byte();
    graph.bOutScattering = flags & 1;
    graph.bSymbols = flags & 2;
    graph.bRit = flags & 4;
    graph.szClass.assign(1, (flags & 8) ? 'D' : 'A');
    graph.szLibName = std::string(static_cast<size_t>(in.Range(1, 10)), 'L');
    graph.szSymbol = std::string(static_cast<size_t>(in.Range(1, 8)), 'S');
    graph.nTemp = in.Range(-1, 3000);
    graph.nFastGroups = in.Range(0, 12);
    graph.nResGroups = in.Range(0, 12);
    graph.nThermalGroups = in.Range(0, 12);
    if (graph.Groups() == 0)
        graph.nThermalGroups = 1;
    const size_t groups = static_cast<size_t>(graph.Groups());

    // Boundaries: falling by a factor per group from a top energy, or any numbers.
    const std::uint8_t boundsKind = in.Byte();
    float bound = std::pow(10.0f, static_cast<float>(in.Range(-6, 9)));
    graph.pEnergyBounds.resize(groups + 1);
    for (float& b : graph.pEnergyBounds) {
        if (boundsKind < 200) {
            b = bound;
            bound *= 0.05f + static_cast<float>(in.Byte()) / 256.0f;
        } else {
            b = boundsKind < 230 ? in.Number() : in.AnyFloat();
        }
    }
    if (boundsKind < 200 && (in.Byte() & 1))
        graph.pEnergyBounds.back() = 0; // a zero lowest boundary, as libraries have
    graph.nLibNuclides = 1;
    graph.pLibNuclideIds = {1};
    for (std::vector<float>* values :
         {&graph.pTransport, &graph.pAbsorption, &graph.pNuFission, &graph.pFission}) {
        values->resize(groups);
        for (float& v : *values)
            v = Value(in);
    }
    graph.pScatter.resize(groups);
    for (size_t j = 0; j < graph.pScatter.size(); ++j) {
        ScatterRow& row = graph.pScatter[j];
        row.count = in.Range(0, 3);
        // The within-group term moves through the row with the group (no byte read for it), so
        // that the matrix plot meets up-scatter and values beyond both ends of the structure.
        row.selfPos = row.count > 0 ? 1 + static_cast<int>(j % static_cast<size_t>(row.count)) : 1;
        for (int i = 0; i < row.count; ++i)
            row.values.push_back(Value(in));
    }
}

void DecodeRit(ByteReader& in, RitRecord& rit) {
    rit.fAbsTemp = in.Number();
    rit.fAbsSigma = in.Number();
    rit.fFisTemp = in.Number();
    rit.fFisSigma = in.Number();
}

// The tables of the table plot: lists of either set (rising, as the reader accepts them, or any
// numbers), the brackets, and one table per resonance group, now and then of the wrong size.
void DecodeRitTables(ByteReader& in, const GraphRecord& graph, RitRecord& rit) {
    rit.nFissionFlag = in.Range(0, 3);
    for (const RitTableFields* f : {&kAbsTableFields, &kFisTableFields}) {
        rit.*f->nTemps = in.Range(0, kMaxRitTemps);
        rit.*f->nSigmas = in.Range(0, kMaxRitSigmas);
        const bool rising = in.Byte() < 224;
        float t = 200.0f + static_cast<float>(in.Byte());
        for (int k = 0; k < rit.*f->nTemps; ++k) {
            (rit.*f->temps)[static_cast<size_t>(k)] = rising ? t : in.Number();
            t += 1.0f + static_cast<float>(in.Byte()) * 4.0f;
        }
        float sigma = std::pow(10.0f, static_cast<float>(in.Range(-3, 4)));
        for (int l = 0; l < rit.*f->nSigmas; ++l) {
            (rit.*f->sigmas)[static_cast<size_t>(l)] = rising ? sigma : Value(in);
            sigma *= 1.5f + static_cast<float>(in.Byte()) / 8.0f;
        }
        rit.*f->nTempLo = in.Range(0, kMaxRitTemps - 1);
        rit.*f->nTempHi = in.Range(0, kMaxRitTemps - 1);
        rit.*f->nSigmaLo = in.Range(0, kMaxRitSigmas - 1);
        rit.*f->nSigmaHi = in.Range(0, kMaxRitSigmas - 1);
    }
    const RitTableFields& used = graph.nReaction == kAbsorption ? kAbsTableFields : kFisTableFields;
    const int cells = rit.*used.nTemps * rit.*used.nSigmas + (in.Byte() < 16 ? 1 : 0);
    rit.ppTables.assign(static_cast<size_t>(graph.nResGroups), {});
    for (std::vector<float>& table : rit.ppTables)
        for (int c = 0; c < cells; ++c)
            table.push_back(Value(in));
}

} // namespace

void DecodePaintScene(ByteReader& in, PaintScene& scene) {
    ViewState& view = scene.view;
    view.m_nGraphs = in.Range(0, kMaxGraphs);
    const std::uint8_t modes = in.Byte();
    view.m_bLinear = modes & 1;
    view.m_bLegend = modes & 2;
    view.m_bRatio = modes & 4;
    view.m_bRit = modes & 8;
    view.m_bRitVsSigma = modes & 16;
    scene.bPrinting = modes & 32;
    view.m_bMatrix = modes & 64;
    view.m_nEnergyRange = in.Range(0, 6);
    // A user range as the dialog stores it: two numbers times the unit, maximum not below the
    // minimum.
    static constexpr float kUnits[] = {1.0f, 1000.0f, 1000000.0f};
    const float unit = kUnits[in.Range(0, 2)];
    float lo = in.Number() * unit;
    float hi = in.Number() * unit;
    if (hi < lo)
        std::swap(lo, hi);
    view.m_fEnergyMin = lo;
    view.m_fEnergyMax = hi;
    // Left stops at 1; Right, Up and Down move by 5 as often as they are pressed.
    view.m_nLegendX = 1 + 5 * in.Range(0, 30000);
    view.m_nLegendY = 5 * in.Range(-30000, 30000);
    view.m_nSymbolStep = in.Range(1, 100);
    view.m_nScreenLineWidth = in.Range(1, 20);
    view.m_nPrintLineWidth = in.Range(1, 20);
    view.m_nGray = in.Range(0, 255);
    scene.nWidth = in.Range(1, 4000);
    scene.nHeight = in.Range(1, 3000);
    scene.nDpi = in.Range(72, 1200);
    scene.nVertSizeMm = in.Range(50, 1200);
    scene.set.m_nSymbolStep = view.m_nSymbolStep;
    for (int s = 0; s < view.m_nGraphs; ++s) {
        DecodeGraph(in, scene.set.m_graphs[static_cast<size_t>(s)]);
        DecodeRit(in, scene.set.m_ritRecords[static_cast<size_t>(s)]);
    }
    // Read after everything else, so that earlier inputs keep their meaning: the ratio plot's
    // reference, the table plot's group and tables.
    view.m_nReference = in.Range(0, kMaxGraphs - 1);
    view.m_nRitGroup = in.Range(0, 36);
    for (int s = 0; s < view.m_nGraphs; ++s)
        DecodeRitTables(in, scene.set.m_graphs[static_cast<size_t>(s)],
                        scene.set.m_ritRecords[static_cast<size_t>(s)]);
}

} // namespace qelvar::fuzz
