// Writes the seed corpora of the fuzz targets from our fixtures: small libraries of the WIMS-D
// writer with their material lists for the graph load, pictures for the paints, the README's
// graph specs for the SPEC parser. Run by hand when a fixture changes:
//   build/fuzz/make_fuzz_seeds fuzz/corpus

#include "support/LibraryFixture.h"
#include "support/RitFixture.h"
#include "wimswriter/WimsWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace qelvar;

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    wimsd::WriteFile((folder / name).string(), bytes);
}

// Choice bytes of GraphLoadFuzz.cpp for two graphs and the table plot byte.
std::string GraphLoadInput(const std::vector<std::uint8_t>& choices, const wimsd::Library& library,
                           const std::vector<wimsd::MaterialRow>& rows) {
    std::string bytes(choices.begin(), choices.end());
    bytes.resize(13, '\0');
    bytes += wimsd::LibraryText(library);
    bytes += '\0';
    bytes += wimsd::MaterialListText(rows);
    return bytes;
}

std::vector<wimsd::MaterialRow> RitRows() {
    return {{test::kHydrogen, "H", "M", "Hydrogen"},
            {test::kZirconium, "Zr", "M", "Zirconium"},
            {test::kU235, "U235", "A", "U-235"},
            {test::kU238, "U238", "A", "U-238"},
            {test::kPu239, "Pu239", "A", "Pu-239"}};
}

// A deterministic byte string for the paint decoder (PaintScene.cpp).
std::string PaintInput(std::uint32_t seed, size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const auto graphLoad = root / "graph_load";
    const wimsd::Library small = test::SmallLibrary();
    const std::vector<wimsd::MaterialRow> smallRows = test::SmallMaterialList();
    // Total of the first row by name and Eta of the fissile nuclide by NIN at its temperature.
    Write(graphLoad, "seed-small", GraphLoadInput({1, 0, 0, 0, 0, 0, 2, 7, 1}, small, smallRows));
    // Scattering (out) at the second temperature, then Nubar.
    Write(graphLoad, "seed-small-scatter",
          GraphLoadInput({0, 0x81, 2, 0, 0, 0, 4, 8, 0}, small, smallRows));
    const wimsd::Library rit = test::MakeRitLibrary();
    // Absorption with tables at the first point of each list, and the table plot against sigma.
    Write(graphLoad, "seed-rit-absorption",
          GraphLoadInput({2, 2, 0, 1, 0, 0, 2, 2, 0, 1, 0x41, 0x42, 3}, rit, RitRows()));
    // Abs_Fis of the NF 3 nuclide at points between and beyond the lists; then Fission.
    Write(graphLoad, "seed-rit-absfis",
          GraphLoadInput({6, 5, 0, 7, 0x41, 0xC1, 6, 4, 0, 7, 0x81, 0x01, 2}, rit, RitRows()));
    // Eta of the NF 3 nuclide with the second fission value 0, table plot against temperature.
    Write(graphLoad, "seed-rit-eta",
          GraphLoadInput({8, 7, 1, 1, 0, 0, 8, 4, 1, 5, 0, 0, 2}, rit, RitRows()));

    const auto paint = root / "paint";
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
        Write(paint, "seed-" + std::to_string(seed), PaintInput(seed, 256 + 128 * seed));

    const auto spec = root / "spec";
    const std::vector<std::string> specs = {
        "lib=data/demo/demo.lib,nuclide=U-235,type=Total",
        "lib=data/demo/demo.lib,nin=92235,type=Eta,temp=600",
        "lib=data/demo/demo.lib,nuclide=U-235,type=Abs_Fis,abs=50@600,fis=50@600",
        "lib=a.lib,nuclide=H1-in-H2O,type=Scattering,scatter=out",
        "lib=a.lib,nin=1,type=Nubar,scatter=total,temp=-1"};
    for (size_t i = 0; i < specs.size(); ++i)
        Write(spec, "seed-" + std::to_string(i + 1), specs[i]);
    return 0;
}
