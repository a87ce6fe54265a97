#pragma once
// The demo library that Qelvar opens out of the box: the WIMS 69-group structure and a dozen
// nuclides with plausible shapes (moderators, structure, absorbers, actinides), several
// temperatures, resonance tables and the P1 matrices of the moderators. Built the same way,
// to the same bytes, on every run.

#include "wimswriter/WimsWriter.h"

#include <string>
#include <vector>

namespace qelvar::demo {

inline constexpr const char* kDemoLibraryFile = "demo.lib";
inline constexpr const char* kDemoListFile = "demo.lst";

struct DemoLibrary {
    wimsd::Library library;
    std::vector<wimsd::MaterialRow> materials;
};

DemoLibrary BuildDemoLibrary();

// Writes demo.lib and demo.lst into `folder`; false with `error` when a file cannot be written.
bool WriteDemoLibrary(const std::string& folder, std::string& error);

} // namespace qelvar::demo
