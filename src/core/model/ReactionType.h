#pragma once
// The nine kinds of data a graph can show, with the names the dialogs, the legend and the
// exports print.

#include <string>
#include <string_view>

namespace qelvar {

enum ReactionType : int {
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

constexpr int kReactionTypeCount = 9;

// "Total", "Scattering", ... ; an empty text for a code outside 0..8.
std::string ReactionTypeName(int code);

// The code of a name; any text that is not one of the other eight names, "Abs_Fis" included,
// gives 5 (Abs_Fis), as the selection dialog has always treated it.
int ReactionTypeFromName(std::string_view text);

// True for a name that is exactly one of the nine names.
bool IsReactionTypeName(std::string_view text);

// Which arrays a reaction type needs; `bRit` adds nu-fission for Fission and Abs_Fis.
bool NeedsFissionData(int code);
bool UsesAbsorption(int code);
bool UsesScatter(int code);
bool UsesTransport(int code);
bool UsesFission(int code);
bool UsesNuFission(int code, bool bRit);

} // namespace qelvar
