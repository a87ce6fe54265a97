#include "support/EditFixture.h"

#include <filesystem>

namespace qelvar::test {

std::string CopyDemoLibrary(const TempDir& dir, const std::string& name,
                            const std::vector<wimsd::MaterialRow>* rows) {
    const std::string path = dir.File(name + ".lib");
    std::filesystem::copy_file(QELVAR_DEMO_DIR "/demo.lib", path,
                               std::filesystem::copy_options::overwrite_existing);
    if (rows)
        wimsd::WriteFile(dir.File(name + ".lst"), wimsd::MaterialListText(*rows));
    else
        std::filesystem::copy_file(QELVAR_DEMO_DIR "/demo.lst", dir.File(name + ".lst"),
                                   std::filesystem::copy_options::overwrite_existing);
    return path;
}

GraphChoice DemoGraph(int libIndex, const std::string& nuclide, int reaction, int temp, bool bRit) {
    GraphChoice choice;
    choice.libIndex = libIndex;
    choice.nuclideName = nuclide;
    choice.reaction = reaction;
    choice.temperature = temp;
    choice.bRit = bRit;
    return choice;
}

EditFixture::EditFixture() {
    m_libs.AcceptStartupSelection({CopyDemoLibrary(m_dir, "demo")}, m_messages);
}

bool EditFixture::AddGraph(const GraphChoice& choice) {
    const int slot = m_view.m_nGraphs;
    if (LoadGraphIntoSlot(m_libs, m_graphs, slot, choice, m_messages) != ReadStatus::kLoaded)
        return false;
    m_view.m_nGraphs = slot + 1;
    return true;
}

} // namespace qelvar::test
