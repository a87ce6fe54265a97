#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qelvar::fuzz {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string path =
            (std::filesystem::temp_directory_path() / ("qelvar-fuzz-" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Check(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
}

void CheckSlot(const GraphRecord& slot, bool loaded) {
    if (!loaded) {
        Check(!slot.IsLoaded() && slot.pLibNuclideIds.empty() && slot.pTransport.empty() &&
                  slot.pAbsorption.empty() && slot.pNuFission.empty() && slot.pFission.empty() &&
                  slot.pScatter.empty(),
              "a refused read leaves no array");
        return;
    }
    // The arrays hold the library's G groups; fast, resonance and thermal may add up to fewer.
    const size_t groups = slot.pEnergyBounds.size() - 1;
    Check(slot.Groups() >= 0 && static_cast<size_t>(slot.Groups()) <= groups,
          "a loaded slot has a boundary more than its groups");
    Check(slot.pLibNuclideIds.size() == static_cast<size_t>(slot.nLibNuclides),
          "a loaded slot holds the library's identifier list");
    for (const std::vector<float>* values :
         {&slot.pTransport, &slot.pAbsorption, &slot.pNuFission, &slot.pFission})
        Check(values->empty() || values->size() == groups, "an array holds the group count");
    Check(slot.pScatter.empty() || slot.pScatter.size() == groups,
          "the scattering matrix holds the group count");
    for (const ScatterRow& row : slot.pScatter)
        Check(row.count >= 0 && row.count <= kMaxScatterValues &&
                  row.values.size() == static_cast<size_t>(row.count),
              "a scattering row holds its count");
    Check(slot.nTemps >= 0 && slot.nTemps <= kMaxNuclideTemps, "temperatures within the model");
}

} // namespace qelvar::fuzz
