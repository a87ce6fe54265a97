/*
 * Holds the table that tells the kinds of graph data apart, and the lookups on it. A stored code
 * is range-checked and used directly as the row index, so the row order is part of the contract
 * and is checked at compile time. DescribeReaction turns a failed lookup into the kUnknown row,
 * which lets the yes/no questions at the end read a row without testing for null. The table is
 * constant, so the pointers and references handed out stay valid for the whole run.
 */
#include "core/model/ReactionType.h"

#include <array>

namespace qelvar {

namespace {

using Q = GroupQuantity;
using Axis = ValueAxis;
using Fis = FissionTableUse;
// Short names let a row join its array bits on one line: Eta's kNuFis | kAbs is 16 | 1 = 17.
constexpr unsigned kAbs = kAbsorptionArray, kScat = kScatterArray, kTrans = kTransportArray,
                   kFis = kFissionArray, kNuFis = kNuFissionArray;

// Rows in code order, every column given (-Wmissing-field-initializers names a short row).
// Per row, one line each: the type and its names (name, abbreviation, out-scattering
// abbreviation and name); arrays and whether it needs fission data; value, negative as zero, range
// value, axis, ratio zero rule; .dat titles, out-scattering titles; .dat columns, their count,
// last column plain; absorption table, fission table, table plot, resonance section.
// clang-format off
constexpr std::array<ReactionDescriptor, kReactionTypeCount> kTable{{
    {ReactionType::kTotal, "Total", "Total", nullptr, nullptr,
     kAbs | kScat, false,
     Q::kAbsorptionPlusScattering, false, Q::kAbsorptionPlusScattering, Axis::kCrossSection, false,
     "Absorption      Scattering      Total\n", nullptr,
     {Q::kAbsorption, Q::kScatteringSum, Q::kAbsorptionPlusScattering}, 3, false,
     true, Fis::kNone, RitTable::kNone, false},
    {ReactionType::kScattering, "Scattering", "Scat", "Out Scat", "Out Scattering",
     kScat, false,
     Q::kScatteringSum, false, Q::kScatteringSum, Axis::kCrossSection, false,
     "Scattering\n", "Out Scattering\n",
     {Q::kScatteringSum, Q::kZero, Q::kZero}, 1, false,
     false, Fis::kNone, RitTable::kNone, false},
    {ReactionType::kAbsorption, "Absorption", "Abs", nullptr, nullptr,
     kAbs, false,
     Q::kAbsorption, false, Q::kAbsorption, Axis::kCrossSection, false,
     "Absorption\n", nullptr,
     {Q::kAbsorption, Q::kZero, Q::kZero}, 1, false,
     true, Fis::kNone, RitTable::kAbsorption, true},
    {ReactionType::kTransport, "Transport", "Trans", nullptr, nullptr,
     kTrans, false,
     Q::kTransport, false, Q::kTransport, Axis::kCrossSection, false,
     "Transport\n", nullptr,
     {Q::kTransport, Q::kZero, Q::kZero}, 1, false,
     false, Fis::kNone, RitTable::kNone, false},
    {ReactionType::kFission, "Fission", "Fis", nullptr, nullptr,
     kFis, true,
     Q::kFission, false, Q::kFission, Axis::kCrossSection, true,
     "Fission\n", nullptr,
     {Q::kFission, Q::kZero, Q::kZero}, 1, false,
     false, Fis::kFission, RitTable::kFission, true},
    {ReactionType::kAbsFis, "Abs_Fis", "Abs_Fis", nullptr, nullptr,
     kAbs | kFis, true,
     Q::kAbsorptionMinusFission, false, Q::kAbsorptionMinusFission, Axis::kCrossSection, false,
     "Absorption     Fission     Abs-Fisn\n", nullptr,
     {Q::kAbsorption, Q::kFission, Q::kAbsorptionMinusFission}, 3, false,
     true, Fis::kFission, RitTable::kNone, false},
    {ReactionType::kNuFission, "NuFission", "NuFis", nullptr, nullptr,
     kNuFis, true,
     Q::kNuFission, false, Q::kNuFission, Axis::kCrossSection, true,
     "NuFission\n", nullptr,
     {Q::kNuFission, Q::kZero, Q::kZero}, 1, false,
     false, Fis::kNuFission, RitTable::kFission, false},
    {ReactionType::kEta, "Eta", "Eta", nullptr, nullptr,
     kNuFis | kAbs, true,
     Q::kEta, true, Q::kNuFission, Axis::kEta, true,
     "NuFission      Absorption     Eta\n", nullptr,
     {Q::kNuFission, Q::kAbsorption, Q::kEta}, 3, true,
     true, Fis::kNuFission, RitTable::kNone, false},
    {ReactionType::kNubar, "Nubar", "Nubar", nullptr, nullptr,
     kNuFis | kFis, true,
     Q::kNubar, true, Q::kNuFission, Axis::kNubar, true,
     "NuFission      Fission     Nubar\n", nullptr,
     {Q::kNuFission, Q::kFission, Q::kNubar}, 3, true,
     false, Fis::kNone, RitTable::kNone, false},
}};
// clang-format on

constexpr bool RowsInCodeOrder() {
    // A row left out of the initializer is zero-filled: its type reads as code 0 and its name as
    // null. The null test catches this even at index 0, where the code alone would match.
    for (size_t i = 0; i < kTable.size(); ++i)
        if (ReactionCode(kTable[i].type) != static_cast<int>(i) || kTable[i].name == nullptr)
            return false;
    return true;
}
// Two swapped rows would make FindReactionType return the wrong kind without any error at run
// time, so the build stops here instead.
static_assert(RowsInCodeOrder(), "one row per reaction type, in code order");

// What a code outside the table reads as: no name, no arrays, a value of 0.
// clang-format off
constexpr ReactionDescriptor kUnknown{
    ReactionType::kTotal, "", "", nullptr, nullptr,
    0, false,
    Q::kZero, false, Q::kZero, Axis::kCrossSection, false,
    "\n", nullptr,
    {Q::kZero, Q::kZero, Q::kZero}, 1, false,
    false, Fis::kNone, RitTable::kNone, false};
// clang-format on

} // namespace

std::span<const ReactionDescriptor> ReactionTypes() {
    return kTable;
}

const ReactionDescriptor* FindReactionType(int code) {
    // Both bounds are tested before the cast below, which would turn -1 into a huge index.
    if (code < 0 || code >= kReactionTypeCount)
        return nullptr;
    return &kTable[static_cast<size_t>(code)];
}

const ReactionDescriptor* FindReactionType(std::string_view name) {
    // The comparison is exact and minds the case: "Eta" finds its row, "eta" does not. kUnknown is
    // not part of the table, so its empty name is not found either.
    for (const ReactionDescriptor& row : kTable)
        if (name == row.name)
            return &row;
    return nullptr;
}

const ReactionDescriptor& DescribeReaction(int code) {
    const ReactionDescriptor* row = FindReactionType(code);
    // The type field of kUnknown is kTotal, so code 9 cannot be told from Total by the returned
    // type; a caller that has to know the difference asks FindReactionType for null.
    return row ? *row : kUnknown;
}

const ReactionDescriptor& DescribeReaction(ReactionType type) {
    return DescribeReaction(ReactionCode(type));
}

std::string ReactionTypeName(int code) {
    // Works for an unknown code because kUnknown has an empty name, not a null one, which a
    // std::string must not be built from.
    return DescribeReaction(code).name;
}

int ReactionTypeFromName(std::string_view text) {
    const ReactionDescriptor* row = FindReactionType(text);
    // An unknown text and "Abs_Fis" both give 5, so a caller that must refuse unknown names needs
    // FindReactionType instead.
    return ReactionCode(row ? row->type : ReactionType::kAbsFis);
}

std::string ReactionTypeNameList() {
    std::string list;
    // The separator goes before each name but the first, which is the one that finds the list
    // still empty. One side of the + has to be a std::string, as two character pointers cannot be
    // added.
    for (const ReactionDescriptor& row : kTable)
        list += (list.empty() ? "" : ", ") + std::string(row.name);
    return list;
}

bool NeedsFissionData(int code) {
    return DescribeReaction(code).needsFission;
}
bool UsesAbsorption(int code) {
    // Tests one bit of the set: Total has 1 | 2 = 3, and 3 & 1 is not 0, so it reads absorption
    // values. An unknown code has no bits, so this and the similar tests below give false for it.
    return (DescribeReaction(code).arrays & kAbsorptionArray) != 0;
}
bool UsesScatter(int code) {
    return (DescribeReaction(code).arrays & kScatterArray) != 0;
}
bool UsesTransport(int code) {
    return (DescribeReaction(code).arrays & kTransportArray) != 0;
}
bool UsesFission(int code) {
    return (DescribeReaction(code).arrays & kFissionArray) != 0;
}
// With bRit set, Fission and Abs_Fis answer true although their rows lack the nu-fission bit;
// without it only NuFission, Eta and Nubar do.
bool UsesNuFission(int code, bool bRit) {
    const ReactionDescriptor& row = DescribeReaction(code);
    // Fission values derived from the nu-fission table need the nu-fission values they scale.
    return (row.arrays & kNuFissionArray) != 0 ||
           (bRit && row.fissionTable == FissionTableUse::kFission);
}

} // namespace qelvar
