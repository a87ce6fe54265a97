#pragma once
// The group values of the chosen graphs as comma-separated values for spreadsheets and scripts:
// a header row "Group,HighEnergy (eV),LowEnergy (eV)" followed by each graph's description,
// then one row per group (numbered from 0, as the data file counts them) with the group's
// boundaries and each graph's plotted value. Fields are quoted as RFC 4180 asks (a field with
// a comma, a double quote or a line end is enclosed in double quotes, its quotes doubled);
// lines end with a line feed; numbers are the shortest text that reads back as the same
// single-precision value, in the "C" locale.

#include "core/model/GraphRecord.h"

#include <array>
#include <string>

namespace qelvar {

class GraphSet;
struct ViewState;

// Whether a data file of this name is written as CSV: a name ending in ".csv", in any case.
// Every other name gets the .dat format.
bool IsCsvPath(const std::string& path);

// One field of a row, quoted when it must be.
std::string CsvField(const std::string& text);

// The table of the checked, loaded graphs among the first view.m_nGraphs, in slot order.
// A table has one group structure: false (and `error` names the graphs) when two chosen graphs
// have different group boundaries; `text` is then left empty.
bool FormatCsvFile(const GraphSet& set, const ViewState& view,
                   const std::array<bool, kMaxGraphs>& checks, std::string& text,
                   std::string& error);

} // namespace qelvar
