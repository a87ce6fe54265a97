#pragma once
// The stored reaction-type codes by name, for code that writes graph records by hand: test
// fixtures, fuzz scenes and benchmarks. The program itself goes through the table of
// ReactionType.h and includes nothing of this file.

#include "core/model/ReactionType.h"

namespace qelvar {

namespace codes {
inline constexpr int kTotal = ReactionCode(ReactionType::kTotal);
inline constexpr int kScattering = ReactionCode(ReactionType::kScattering);
inline constexpr int kAbsorption = ReactionCode(ReactionType::kAbsorption);
inline constexpr int kTransport = ReactionCode(ReactionType::kTransport);
inline constexpr int kFission = ReactionCode(ReactionType::kFission);
inline constexpr int kAbsFis = ReactionCode(ReactionType::kAbsFis);
inline constexpr int kNuFission = ReactionCode(ReactionType::kNuFission);
inline constexpr int kEta = ReactionCode(ReactionType::kEta);
inline constexpr int kNubar = ReactionCode(ReactionType::kNubar);
} // namespace codes

// Brought in by a using-directive: scoped enumerators of the same names elsewhere (the
// reader's value kinds) then neither clash nor count as shadowing them.
using namespace codes;

} // namespace qelvar
