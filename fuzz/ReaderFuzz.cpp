// Fuzz target for everything that reads a library or a material list: whatever the bytes, the
// readers must return (no crash, no endless loop, no huge allocation) and a slot is either
// loaded with consistent arrays or left without them.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/reader_fuzz fuzz/corpus/reader -max_total_time=300
// Otherwise it builds as a replay program that runs every file of the committed corpus (CTest).

#include "core/graphs/GraphValues.h"
#include "core/model/GraphRecord.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibraryReader.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitSelection.h"
#include "core/wims/RitTables.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qelvar;
    const std::string lib = fuzz::ScratchFolder() + "/input.lib";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteBytes(lib, bytes);
    // The same bytes serve as the material list, so that its reader is fuzzed too.
    fuzz::WriteBytes(fuzz::ScratchFolder() + "/input.lst", bytes);
    fuzz::SilentMessages messages;
    LibraryCatalog catalog;
    std::string error;
    ReadLibraryCatalog(lib, catalog, error);
    MaterialList list;
    LoadMaterialList(fuzz::ScratchFolder() + "/input.lst", list, error);

    std::vector<int> nins = {1, -1};
    for (const NuclideSummary& nuclide : catalog.nuclides)
        if (nins.size() < 4)
            nins.push_back(nuclide.header.nin);
    for (int nin : nins) {
        for (int type = 0; type < kReactionTypeCount; ++type) {
            GraphRecord slot;
            slot.szLibPath = lib;
            slot.nReaction = type;
            slot.bOutScattering = type == kScattering;
            const ReadStatus status = ReadGraphFile(lib, slot, RitRecord{}, nin, -1, messages);
            fuzz::CheckSlot(slot, status == ReadStatus::kLoaded);
            if (status != ReadStatus::kLoaded)
                continue;
            const int groups = slot.Groups();
            for (int j = 0; j < groups; ++j)
                (void)GetGroupValue(slot, j);

            // The same graph through the resonance tables, at the first tabulated point, as
            // the selection dialog offers it.
            RitRecord rit;
            ReloadTempListFile(lib, nin, ReactionTypeName(type), "", rit, messages);
            const RitLists lists = LoadRitListsFile(lib, nin, type, rit, messages);
            if (!lists.bLoaded || lists.nRitKind == kRitNone)
                continue;
            StoreRitChoice(rit, type, lists.absorption.point, lists.fission.point, false);
            GraphRecord ritSlot;
            ritSlot.szLibPath = lib;
            ritSlot.nReaction = type;
            ritSlot.bRit = true;
            const ReadStatus ritStatus = ReadGraphFile(lib, ritSlot, rit, nin, -1, messages);
            fuzz::CheckSlot(ritSlot, ritStatus == ReadStatus::kLoaded);
            for (int j = 0; ritStatus == ReadStatus::kLoaded && j < ritSlot.Groups(); ++j)
                (void)GetGroupValue(ritSlot, j);
            ReadRitTablesFile(lib, ritSlot, rit, nin, messages);
        }
    }
    return 0;
}
