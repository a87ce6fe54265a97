/*
 * Builds the one-line text that names a graph: library, nuclide and kind of data, then a
 * temperature or a resonance table point. FormatGraphDescription assembles it, taking the kind
 * from ReactionText and the table from DescribedRitTable; RitPointText words the point for the
 * save dialog alone. Both records are only read and have to belong to the same slot.
 */
#include "core/model/GraphDescription.h"

#include "core/model/RitChoice.h"
#include "core/util/CFormat.h"
#include "core/util/Truncate.h"

namespace qelvar {

std::string ReactionText(const GraphRecord& graph, DescriptionStyle style) {
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    // The flag counts only for a kind with an out-scattering variant; for the others
    // outAbbreviation is null and must not become a std::string.
    if (HasOutScattering(type) && graph.bOutScattering)
        return type.outAbbreviation;
    return style == DescriptionStyle::kSaveDialog ? type.abbreviation : type.name;
}

RitTable DescribedRitTable(const ReactionDescriptor& type, DescriptionStyle style) {
    // Tested before the style, so a kind that reads both tables, such as Eta, gives the absorption
    // table in every style.
    if (type.absTable)
        return RitTable::kAbsorption;
    bool fission = false;
    switch (style) {
    case DescriptionStyle::kReference:
        fission = type.fissionTable != FissionTableUse::kNone;
        break;
    case DescriptionStyle::kAppearance:
        fission = type.fissionTable == FissionTableUse::kFission;
        break;
    case DescriptionStyle::kSaveDialog:
        // Wider than the table use: Nubar reads no fission table but needs fission data, so it
        // gives kFission here and kNone for the other styles.
        fission = type.needsFission;
        break;
    }
    return fission ? RitTable::kFission : RitTable::kNone;
}

std::string RitPointText(const RitRecord& rit, const RitTableFields& table) {
    return CFormat("Bkg. Sig=%g barn, T=%d", static_cast<double>(rit.*table.fSigma),
                   TruncatedKelvin(rit.*table.fTemp)) +
           (RitPointOutsideTable(rit, table) ? ", outside the table" : "");
}

std::string FormatGraphDescription(const GraphRecord& graph, const RitRecord& rit,
                                   DescriptionStyle style) {
    const char* separator = style == DescriptionStyle::kAppearance ? " , " : ",";
    std::string text =
        graph.szLibName + separator + graph.szName + separator + ReactionText(graph, style);
    const RitTable table =
        graph.bRit ? DescribedRitTable(DescribeReaction(graph.nReaction), style) : RitTable::kNone;
    const bool absorption = table == RitTable::kAbsorption;
    // Without a table these hold the fission point, but the returns below leave before using it.
    const double sigma = absorption ? rit.fAbsSigma : rit.fFisSigma;
    const int temp = TruncatedKelvin(absorption ? rit.fAbsTemp : rit.fFisTemp);
    if (style == DescriptionStyle::kSaveDialog) {
        if (table == RitTable::kNone)
            return text + CFormat(",%d", graph.nTemp);
        std::string point =
            ",(RIT:- " + RitPointText(rit, absorption ? kAbsTableFields : kFisTableFields);
        // The other table of a type that uses both is named only when its point is extrapolated.
        if (absorption && UsesFisRitChoice(graph.nReaction, rit.nFissionFlag, true) &&
            RitPointOutsideTable(rit, kFisTableFields))
            point += "; fission " + RitPointText(rit, kFisTableFields);
        return text + point;
    }
    if (!graph.bRit)
        return text + CFormat(",%d", graph.nTemp);
    // Transport read with tables ends after its kind here, while the save dialog style adds nTemp.
    if (table == RitTable::kNone)
        return text;
    // No separator before the table point.
    return text +
           CFormat(absorption ? "(RIT:%8.1e barn, %d K)" : "(RIT:%e barn, %d K)", sigma, temp);
}

} // namespace qelvar
