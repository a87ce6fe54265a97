#pragma once
// The nine kinds of data a graph can show, and everything that differs between them in one
// table: the names the dialogs, the legend and the exports print, the arrays a kind reads,
// its value per group, its .dat columns, its use of the resonance integral tables and its
// value axis. Code elsewhere asks the table instead of naming kinds.
//
// A new kind: its enumerator (codes are stored in graph records, so never renumber), the
// count, and its row in ReactionType.cpp; a value that none of the quantities below gives
// needs its quantity here and its case in GetQuantity (graphs/GraphValues.cpp).

#include <span>
#include <string>
#include <string_view>

namespace qelvar {

enum class ReactionType : int {
    kTotal = 0,
    kScattering = 1,
    kAbsorption = 2,
    kTransport = 3,
    kFission = 4,
    kAbsFis = 5,
    kNuFission = 6,
    kEta = 7,
    kNubar = 8,
};

inline constexpr int kReactionTypeCount = 9;

// The code stored in GraphRecord::nReaction.
constexpr int ReactionCode(ReactionType type) {
    return static_cast<int>(type);
}

// The arrays of a graph record, as bits of ReactionDescriptor::arrays.
enum ReactionArray : unsigned {
    kAbsorptionArray = 1u << 0,
    kScatterArray = 1u << 1,
    kTransportArray = 1u << 2,
    kFissionArray = 1u << 3,
    kNuFissionArray = 1u << 4,
};

// What a value of one group is computed from (GetQuantity).
enum class GroupQuantity {
    kZero, // the value of a code outside the table
    kAbsorption,
    kScatteringSum,
    kAbsorptionPlusScattering,
    kTransport,
    kFission,
    kAbsorptionMinusFission,
    kNuFission,
    kEta,   // nu-fission / absorption, guarded
    kNubar, // nu-fission / fission, guarded
};

// The value axis a kind is drawn against: the cross-section axis (barn) or the second axis,
// whose readout names the quantity.
enum class ValueAxis { kCrossSection, kEta, kNubar };

// One of the two resonance integral tables of a nuclide.
enum class RitTable { kNone, kAbsorption, kFission };

// What the fission table (nu-fission values) replaces in the resonance groups: the fission
// values derived from it, or the nu-fission values themselves.
enum class FissionTableUse { kNone, kFission, kNuFission };

struct ReactionDescriptor {
    ReactionType type;
    const char* name;         // "Total": dialogs, legend, exports, the CLI's type=
    const char* abbreviation; // the save dialog's: "Scat", "Abs", ...
    // For the kind with an out-scattering variant (the within-group term left out): the
    // variant's abbreviation, which the legend and the descriptions also use, and its name in
    // the graph bar; otherwise null.
    const char* outAbbreviation;
    const char* outName;
    unsigned arrays;   // ReactionArray bits the value reads
    bool needsFission; // refused for a nuclide without fission data
    GroupQuantity value;
    bool negativeAsZero;      // the plotted value is 0 where the value is 0 or less
    GroupQuantity rangeValue; // what enters the range of the cross-section axis
    ValueAxis axis;
    // In the ratio plot: a reference value of 0 leaves the group out (the kinds whose values
    // are 0 where a nuclide has no fission); for every kind both 0 is left out, no deviation.
    bool ratioZeroRule;
    // .dat section: the column titles after the boundaries' (the out-scattering variant's when
    // it has one), and the columns of a row after the boundaries; the last column of
    // `datPlainLast` kinds (a ratio) is written "%f", every other one "%13.6e".
    const char* datTitles;
    const char* outDatTitles;
    GroupQuantity datColumns[3];
    int nDatColumns;
    bool datPlainLast;
    // Resonance integral tables: the absorption table replaces the absorption values, the
    // fission table what FissionTableUse says; the table plot shows `plotTable` (the fission
    // table only when the nuclide has one); `ritSection`: the .dat resonance integral section
    // goes on past its title line.
    bool absTable;
    FissionTableUse fissionTable;
    RitTable plotTable;
    bool ritSection;
};

// The kind with an out-scattering variant (Scattering): its graphs may leave out the
// within-group term.
constexpr bool HasOutScattering(const ReactionDescriptor& type) {
    return type.outAbbreviation != nullptr;
}

// Every kind, in code order.
std::span<const ReactionDescriptor> ReactionTypes();
// The row of a code, or null for a code outside the table.
const ReactionDescriptor* FindReactionType(int code);
// The row whose name is exactly `name`, or null.
const ReactionDescriptor* FindReactionType(std::string_view name);
// The row of a stored code: for a code outside the table a row without name, arrays or value.
const ReactionDescriptor& DescribeReaction(int code);
const ReactionDescriptor& DescribeReaction(ReactionType type);

// "Total", "Scattering", ... ; an empty text for a code outside 0..8.
std::string ReactionTypeName(int code);

// The code of a name; any text that is not one of the other eight names, "Abs_Fis" included,
// gives 5 (Abs_Fis), as the selection dialog has always treated it.
int ReactionTypeFromName(std::string_view text);

// The names in code order, joined by ", " (the CLI's help and its usage error).
std::string ReactionTypeNameList();

// Which arrays a reaction type needs; `bRit` adds nu-fission for the kinds whose fission
// values are derived from the nu-fission table.
bool NeedsFissionData(int code);
bool UsesAbsorption(int code);
bool UsesScatter(int code);
bool UsesTransport(int code);
bool UsesFission(int code);
bool UsesNuFission(int code, bool bRit);

} // namespace qelvar
