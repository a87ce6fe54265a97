#pragma once
// The value accessors through which plots, readouts and exports read a graph. They do not
// check the group index: callers pass groups below GraphRecord::Groups() of a loaded graph and
// ask only for values whose arrays the graph's reaction type has.

#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"

#include <vector>

namespace qelvar {

class GraphSet;
struct ViewState;

// Sum of the values of scattering row j (0 when its count is 0 or less).
float GetScatteringSum(const GraphRecord& graph, int j);
// nu-fission / fission, or 0 when the fission value is negative or below 1e-30 in magnitude.
float GetNubar(const GraphRecord& graph, int j);
// nu-fission / absorption, with the same guard on the absorption value.
float GetEta(const GraphRecord& graph, int j);
// One quantity of group j; the graph holds the arrays it reads.
float GetQuantity(const GraphRecord& graph, GroupQuantity quantity, int j);
// The value of group j by the graph's reaction type, as computed: a negative Eta or Nubar is
// kept (the ratio plot and the Eta/Nubar axis take it so).
float GetRawValue(const GraphRecord& graph, int j);
// The plotted value of group j: the raw value, 0 for a kind that plots no negative values.
float GetGroupValue(const GraphRecord& graph, int j);
// GetScatteringSum of every row of the graph, and GetGroupValue of every group from them: a
// caller that reads several types of one graph sums each row once.
void GetScatteringSums(const GraphRecord& graph, std::vector<float>& sums);
void GetGroupValues(const GraphRecord& graph, const std::vector<float>& sums,
                    std::vector<float>& values);
// The value that enters the value range: as GetGroupValue, except that Eta and Nubar graphs
// contribute their nu-fission values.
float GetRangeValue(const GraphRecord& graph, int j);

// False when a value the graph holds for group j, or the value plotted from them, is not a
// finite number (NaN, an infinity, a number beyond single precision). Such a
// group is what the library holds but cannot be drawn: every plot and every axis range leaves
// it out, as it leaves out a group outside the energy window.
bool IsFiniteGroup(const GraphRecord& graph, int j);

// The group whose upper boundary lies more than `beyond` (decades or eV) past the view's axis
// end and whose lower boundary lies below the axis end: the group that holds the end of the
// window. -1 when there is none.
int GroupHoldingAxisEnd(const GraphRecord& graph, const ViewState& view, double beyond);

// Smallest and largest value over the graphs in use, restricted to the groups whose upper
// boundary lies inside the view's energy window (groups that are not IsFiniteGroup left out);
// a graph with no such group gives the value of the group that holds the window's end. (0, 0)
// when no library is open.
void GetValueRange(const GraphSet& set, const ViewState& view, int nLibraries, float& fMin,
                   float& fMax);

} // namespace qelvar
