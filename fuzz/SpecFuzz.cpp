// Fuzz target for qelvar-cli's graph SPEC parser: any text is either refused as a usage error
// or gives a spec with a library, exactly one nuclide key, a reaction type of the list and
// finite resonance table points; the keys it kept, written back, parse to the same spec.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/spec_fuzz fuzz/corpus/spec
// Otherwise it builds as a replay program of the committed corpus (CTest).

#include "FuzzSupport.h"

#include "cli/CliCommon.h"
#include "core/model/ReactionType.h"

#include <cmath>

namespace {

using namespace qelvar;

bool SamePoint(const std::optional<RitPoint>& a, const std::optional<RitPoint>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->fSigma == b->fSigma && a->fTemp == b->fTemp));
}

void CheckAccepted(const cli::GraphSpec& spec, const std::string& text) {
    const GraphChoice& choice = spec.choice;
    fuzz::Check(spec.keys.count("lib") == 1 && spec.libPath == spec.keys.at("lib"),
                "an accepted spec names its library");
    fuzz::Check(choice.nuclideName.empty() != (spec.keys.count("nuclide") == 1),
                "the nuclide name comes from nuclide=");
    fuzz::Check(choice.reaction >= 0 && choice.reaction < kReactionTypeCount,
                "the reaction type is one of the list");
    for (const auto& point : {choice.absPoint, choice.fisPoint})
        fuzz::Check(!point || (std::isfinite(point->fSigma) && std::isfinite(point->fTemp)),
                    "resonance table points are finite");
    fuzz::Check(choice.bRit == (choice.absPoint || choice.fisPoint),
                "the tables are used exactly when a point is given");
    // The kept keys written back in any order parse to the same choice.
    std::string again;
    for (const auto& [key, value] : spec.keys)
        again += (again.empty() ? "" : ",") + key + "=" + value;
    bool same = false;
    try {
        const cli::GraphSpec other = cli::ParseGraphSpec(again);
        same = other.libPath == spec.libPath && other.keys == spec.keys &&
               other.choice.nuclideName == choice.nuclideName && other.choice.nin == choice.nin &&
               other.choice.reaction == choice.reaction &&
               other.choice.temperature == choice.temperature &&
               other.choice.outScattering == choice.outScattering &&
               SamePoint(other.choice.absPoint, choice.absPoint) &&
               SamePoint(other.choice.fisPoint, choice.fisPoint);
    } catch (const cli::UsageError&) {
    }
    fuzz::Check(same || text.empty(), "an accepted spec written back parses the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CheckAccepted(cli::ParseGraphSpec(text), text);
    } catch (const cli::UsageError& error) {
        fuzz::Check(!error.text.empty(), "a usage error says what is wrong");
    }
    return 0;
}
