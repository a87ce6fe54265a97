// Fuzz target for loading graphs as the program's Add does: a library and its material list,
// then up to two graphs with any nuclide, reaction type, temperature and resonance table
// point; then what is made of them: the data file, each graph's resonance section, and the
// check (with the table read) of the resonance integral table plot.
//
// Input: 13 choice bytes, then the library's bytes, a NUL byte, and the material list's bytes.
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/graph_load_fuzz fuzz/corpus/graph_load
// Otherwise it builds as a replay program of the committed corpus (CTest).

#include "FuzzSupport.h"

#include "core/export/DataExport.h"
#include "core/export/RitExport.h"
#include "core/graphs/GraphLoader.h"
#include "core/graphs/GraphValues.h"
#include "core/graphs/RitPlotCheck.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitCatalog.h"

#include <cmath>
#include <vector>

namespace {

using namespace qelvar;

// A point near the lists of a table: on an entry, between two, or beyond either end.
float PickNear(std::uint8_t code, const std::vector<float>& list) {
    if (list.empty())
        return static_cast<float>(code);
    const float entry = list[static_cast<size_t>(code & 0x0F) % list.size()];
    switch (code >> 6) {
    case 0:
        return entry;
    case 1:
        return entry * 1.5f;
    case 2:
        return entry * 0.5f;
    default:
        return list.back() * 10.0f + 1.0f;
    }
}

GraphChoice DecodeChoice(fuzz::ByteReader& in, const LibraryCatalog& catalog,
                         const MaterialList& list, const std::vector<RitCatalogEntry>& tables) {
    GraphChoice choice;
    const std::uint8_t pick = in.Byte();
    const size_t index = pick >> 1;
    if ((pick & 1) && !list.rows.empty()) {
        choice.nuclideName = list.rows[index % list.rows.size()].szName;
    } else {
        choice.nin = catalog.nuclides.empty()
                         ? static_cast<int>(index)
                         : catalog.nuclides[index % catalog.nuclides.size()].header.nin;
        if (choice.nin < 0)
            choice.nin = 0;
    }
    const std::uint8_t type = in.Byte();
    choice.reaction = type % kReactionTypeCount;
    choice.outScattering = (type & 0x80) != 0;
    const std::uint8_t temp = in.Byte();
    choice.temperature = -1;
    if (temp != 0) {
        std::vector<int> temps;
        for (const NuclideSummary& nuclide : catalog.nuclides)
            if (nuclide.header.nin == choice.nin)
                temps = nuclide.temps;
        choice.temperature = temps.empty() || (temp & 0x80)
                                 ? static_cast<int>(temp) * 10
                                 : temps[static_cast<size_t>(temp) % temps.size()];
    }
    const std::uint8_t rit = in.Byte();
    choice.bRit = (rit & 1) != 0;
    const RitCatalogEntry* abs = nullptr;
    const RitCatalogEntry* fis = nullptr;
    for (const RitCatalogEntry& entry : tables)
        if (entry.nin == choice.nin || (choice.nin < 0 && !tables.empty()))
            (entry.bFission ? fis : abs) = &entry;
    const std::uint8_t sigmaCode = in.Byte();
    const std::uint8_t tempCode = in.Byte();
    if (rit & 2)
        choice.absPoint = RitPoint{PickNear(sigmaCode, abs ? abs->sigmas : std::vector<float>{}),
                                   PickNear(tempCode, abs ? abs->temps : std::vector<float>{})};
    if (rit & 4)
        choice.fisPoint = RitPoint{PickNear(sigmaCode, fis ? fis->sigmas : std::vector<float>{}),
                                   PickNear(tempCode, fis ? fis->temps : std::vector<float>{})};
    return choice;
}

void CheckTables(const GraphSet& graphs, const ViewState& view) {
    for (int j = 0; j < view.m_nGraphs; ++j) {
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(j)];
        const RitRecord& rit = graphs.m_ritRecords[static_cast<size_t>(j)];
        if (!graph.bRit)
            continue;
        fuzz::Check(rit.ppTables.size() == static_cast<size_t>(graph.nResGroups),
                    "the table plot holds one table per resonance group");
        for (const std::vector<float>& table : rit.ppTables)
            fuzz::Check(table.size() == rit.ppTables.front().size() && table.size() <= 128,
                        "every table has the size of the first, within the model");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    std::uint8_t choiceBytes[13];
    for (std::uint8_t& byte : choiceBytes)
        byte = in.Byte();
    const std::string_view rest = in.Rest();
    const size_t nul = rest.find('\0');
    const std::string lib = fuzz::ScratchFolder() + "/graph.lib";
    fuzz::WriteBytes(lib, rest.substr(0, nul));
    fuzz::WriteBytes(MaterialListPath(lib),
                     nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1));

    fuzz::SilentMessages messages;
    LibraryCatalog catalog;
    std::string error;
    const bool complete = ReadLibraryCatalog(lib, catalog, error);
    std::vector<RitCatalogEntry> tables;
    if (complete)
        ReadRitCatalog(lib, catalog, tables, error);
    MaterialList list;
    LoadMaterialList(MaterialListPath(lib), list, error);

    LibrarySet libs;
    if (libs.AcceptStartupSelection({lib}, messages) != 1)
        return 0;
    GraphSet graphs;
    ViewState view;
    fuzz::ByteReader choices(choiceBytes, sizeof choiceBytes);
    for (int g = 0; g < 2; ++g) {
        const GraphChoice choice = DecodeChoice(choices, catalog, list, tables);
        const ReadStatus status = LoadGraphIntoSlot(libs, graphs, view.m_nGraphs, choice, messages);
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(view.m_nGraphs)];
        fuzz::CheckSlot(graph, status == ReadStatus::kLoaded);
        if (status != ReadStatus::kLoaded)
            continue;
        for (int j = 0; j < graph.Groups(); ++j)
            (void)IsFiniteGroup(graph, j);
        ++view.m_nGraphs;
    }
    std::array<bool, kMaxGraphs> checks{};
    checks.fill(true);
    (void)FormatDataFile(graphs, view, checks);
    const std::uint8_t plot = choices.Byte();
    for (int j = 0; j < view.m_nGraphs; ++j)
        (void)WriteRitSection(graphs.m_graphs[static_cast<size_t>(j)],
                              graphs.m_ritRecords[static_cast<size_t>(j)], plot & 1);
    if (view.m_nGraphs > 0 && (plot & 2)) {
        view.m_bRit = true;
        view.m_bRitVsSigma = plot & 1;
        if (CheckRitGraphs(libs, graphs, view, messages)) {
            CheckTables(graphs, view);
            (void)FormatDataFile(graphs, view, checks);
        } else {
            fuzz::Check(!view.m_bRit, "a refused table plot is switched off");
        }
    }
    return 0;
}
