// Fuzz target for everything that reads a library or a material list: whatever the bytes, the
// readers must return (no crash, no endless loop, no huge allocation) and a slot is either
// loaded with consistent arrays or left without them.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/reader_fuzz fuzz/corpus/reader -max_total_time=300
// Otherwise it builds as a replay program that runs every file of the committed corpus (CTest).

#include "model/GraphRecord.h"
#include "graphs/GraphValues.h"
#include "model/ReactionType.h"
#include "model/RitChoice.h"
#include "util/Messages.h"
#include "wims/LibraryCatalog.h"
#include "wims/LibraryReader.h"
#include "wims/MaterialList.h"
#include "wims/RitSelection.h"
#include "wims/RitTables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class SilentMessages : public qelvar::Messages {
public:
    qelvar::MessageAnswer Show(const std::string&, const std::string&, qelvar::MessageIcon,
                               qelvar::MessageButtons) override {
        return qelvar::MessageAnswer::kOk;
    }
};

const std::string& Folder() {
    static const std::string folder = [] {
        std::string path =
            (std::filesystem::temp_directory_path() / ("qelvar-fuzz-" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qelvar;
    const std::string lib = Folder() + "/input.lib";
    {
        std::ofstream file(lib, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The same bytes serve as the material list, so that its reader is fuzzed too.
    std::filesystem::copy_file(lib, Folder() + "/input.lst",
                               std::filesystem::copy_options::overwrite_existing);
    SilentMessages messages;
    LibraryCatalog catalog;
    std::string error;
    ReadLibraryCatalog(lib, catalog, error);
    MaterialList list;
    LoadMaterialList(Folder() + "/input.lst", list, error);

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
            if (status != ReadStatus::kLoaded) {
                Check(!slot.IsLoaded());
                continue;
            }
            const int groups = slot.Groups();
            Check(static_cast<int>(slot.pEnergyBounds.size()) >= groups + 1);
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
            if (ReadGraphFile(lib, ritSlot, rit, nin, -1, messages) == ReadStatus::kLoaded)
                for (int j = 0; j < ritSlot.Groups(); ++j)
                    (void)GetGroupValue(ritSlot, j);
            else
                Check(!ritSlot.IsLoaded());
            ReadRitTablesFile(lib, ritSlot, rit, nin, messages);
        }
    }
    return 0;
}

#ifndef QELVAR_LIBFUZZER
// Replay: each argument is a corpus file or a folder of them.
int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                files.push_back(entry.path());
        } else {
            files.emplace_back(argv[i]);
        }
        for (const auto& path : files) {
            std::ifstream file(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++runs;
        }
    }
    std::filesystem::remove_all(Folder());
    std::printf("replayed %d inputs\n", runs);
    return runs > 0 ? 0 : 1;
}
#endif
