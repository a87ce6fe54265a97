#pragma once
// A graph described in one line of text, as the dialogs that list graphs show it: library,
// nuclide, kind of data and temperature, or the chosen point of the resonance integral table
// for a graph that reads tables.

#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"

#include <string>

namespace qelvar {

enum class DescriptionStyle {
    kReference,  // the ratio plot's reference dialog: "LIB,name,Type,300"
    kAppearance, // the appearance dialog: "LIB , name , Type,300"
    kSaveDialog, // the save dialog and the CSV header: "LIB,name,Abbr,300"
};

// The kind of data as the style names it: the type name (the save dialog's abbreviation), or
// the out-scattering name for an out-scattering graph.
std::string ReactionText(const GraphRecord& graph, DescriptionStyle style);

// Which table's chosen point describes a graph of `type` that reads tables. The absorption
// table's for the kinds that read it; otherwise the fission table's: for the reference dialog
// (and the legend) the kinds that read it, for the appearance dialog Fission alone, for the
// save dialog every kind that needs fission data.
RitTable DescribedRitTable(const ReactionDescriptor& type, DescriptionStyle style);

// A table's chosen point, "Bkg. Sig=50 barn, T=293", followed by ", outside the table" when the
// point lies beyond the table's temperatures or background cross sections (its values then
// are extrapolated): the save dialog's description and the .dat description line.
std::string RitPointText(const RitRecord& rit, const RitTableFields& table);

std::string FormatGraphDescription(const GraphRecord& graph, const RitRecord& rit,
                                   DescriptionStyle style);

} // namespace qelvar
