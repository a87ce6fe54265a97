#include "support/LibraryFixture.h"

namespace qelvar::test {

wimsd::Library SmallLibrary() {
    wimsd::Library library;
    library.fast = 2;
    library.resonance = 2;
    library.thermal = 2;
    library.h3 = 2;
    library.bounds = {1.0e7f, 1.0e5f, 1.0e3f, 10.0f, 1.0f, 0.1f, 1.0e-5f};
    library.preamble = {0.7f, 0.3f}; // fission spectrum
    library.nuclides = {
        wimsd::MakeNuclide(kNinLight, 0, {293.6f, 600.0f}, 2, 2, 2, 1),
        wimsd::MakeNuclide(kNinFissile, 3, {300.0f}, 2, 2, 2, 2),
        wimsd::MakeNuclide(kNinHeavy, 1, {300.0f, 600.0f, 900.0f}, 2, 2, 2, 3),
    };
    return library;
}

std::vector<wimsd::MaterialRow> SmallMaterialList() {
    return {{kNinLight, "H1", "M", "H1-in-H2O"},
            {kNinFissile, "U235", "A", "U-235"},
            {kNinHeavy, "U238", "A", "U-238"}};
}

std::string WriteLibrary(const TempDir& dir, const std::string& name, const wimsd::Library& library,
                         const std::vector<wimsd::MaterialRow>* rows) {
    const std::string path = dir.File(name);
    wimsd::WriteFile(path, wimsd::LibraryText(library));
    if (rows) {
        std::string list = path;
        for (size_t at = list.find(".lib"); at != std::string::npos; at = list.find(".lib", at + 4))
            list.replace(at, 4, ".lst");
        wimsd::WriteFile(list, wimsd::MaterialListText(*rows));
    }
    return path;
}

float BodyOrThermal(const std::vector<float>& body, const wimsd::ThermalBlock& block,
                    const std::vector<float> wimsd::ThermalBlock::*member, int j, int fastRes) {
    return j < fastRes ? body[static_cast<size_t>(j)]
                       : (block.*member)[static_cast<size_t>(j - fastRes)];
}

} // namespace qelvar::test
