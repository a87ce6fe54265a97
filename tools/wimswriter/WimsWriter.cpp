#include "wimswriter/WimsWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace qelvar::wimsd {

namespace {

// Writes numbers five to a line, as card images do.
class Emitter {
public:
    void Real(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%15.8E", static_cast<double>(value));
        Token(text);
    }
    void Int(long long value) { Token(std::to_string(value)); }
    void Token(const std::string& token) {
        if (m_onLine == 5)
            NewLine();
        m_text += ' ';
        m_text += token;
        ++m_onLine;
    }
    void Reals(const std::vector<float>& values) {
        for (float value : values)
            Real(value);
    }
    void NewLine() {
        if (m_onLine > 0)
            m_text += '\n';
        m_onLine = 0;
    }
    void Separator() {
        NewLine();
        m_text += "   999999999\n";
    }
    std::string& Text() { return m_text; }

private:
    std::string m_text;
    int m_onLine = 0;
};

void EmitRow(Emitter& out, const Row& row) {
    if (row.selfPosText.empty())
        out.Real(row.selfPos);
    else
        out.Token(row.selfPosText);
    if (row.countText.empty())
        out.Real(static_cast<float>(row.values.size()));
    else
        out.Token(row.countText);
    out.Reals(row.values);
}

} // namespace

std::string LibraryText(const Library& library) {
    Emitter out;
    const int groups = library.groupsOverride != -1 ? library.groupsOverride
                                                    : static_cast<int>(library.bounds.size()) - 1;
    const int nuclides = library.nuclidesOverride != -1 ? library.nuclidesOverride
                                                        : static_cast<int>(library.nuclides.size());
    for (int value : {nuclides, groups, library.h3, library.fast, library.resonance,
                      library.thermal, library.h7, library.h8})
        out.Int(value);
    out.NewLine();
    for (const Nuclide& nuclide : library.nuclides)
        out.Int(nuclide.nin);
    out.NewLine();
    out.Reals(library.bounds);
    out.NewLine();
    out.Reals(library.preamble);
    out.Separator();
    for (const Nuclide& n : library.nuclides) {
        out.Int(n.nin);
        out.Real(n.weight);
        out.Int(n.unused3);
        out.Int(n.nf);
        out.Int(n.ntOverride != -1 ? n.ntOverride : static_cast<long long>(n.temps.size()));
        out.Int(n.unused6);
        out.NewLine();
        for (const auto* values : {&n.resA, &n.resB, &n.transport, &n.absorption, &n.resE, &n.resF})
            out.Reals(*values);
        if (n.nf >= 2) {
            out.Reals(n.nuFission);
            out.Reals(n.fission);
        }
        out.Int(n.unusedI);
        for (const Row& row : n.scatter)
            EmitRow(out, row);
        out.NewLine();
        out.Reals(n.temps);
        out.NewLine();
        for (const ThermalBlock& block : n.blocks) {
            out.Reals(block.transport);
            out.Reals(block.absorption);
            if (n.nf >= 2) {
                out.Reals(block.nuFission);
                out.Reals(block.fission);
            }
            out.Int(block.unused);
            for (const Row& row : block.scatter)
                EmitRow(out, row);
            out.NewLine();
        }
        out.Separator();
    }
    for (const std::vector<RitTable>& block : library.ritBlocks) {
        for (const RitTable& table : block) {
            out.Int(table.unused);
            out.Real(table.id);
            out.Int(static_cast<long long>(table.temps.size()));
            out.Int(static_cast<long long>(table.sigmas.size()));
            out.Reals(table.temps);
            out.Reals(table.sigmas);
            out.Reals(table.values);
            out.NewLine();
        }
        out.Separator();
    }
    if (library.p1Section) {
        const size_t count = 4u * static_cast<size_t>(groups) * static_cast<size_t>(groups);
        if (!library.p1Values.empty())
            out.Reals(library.p1Values);
        else
            for (size_t i = 0; i < count; ++i)
                out.Real(i % static_cast<size_t>(groups + 1) == 0 ? 0.1f : 0.0f);
        out.Separator();
    }
    out.NewLine();
    return out.Text();
}

std::string MaterialListText(const std::vector<MaterialRow>& rows) {
    std::string text = std::to_string(rows.size()) + "\n";
    for (const MaterialRow& row : rows)
        text +=
            std::to_string(row.nin) + " " + row.symbol + " " + row.klass + " " + row.name + "\n";
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

std::vector<float> LethargyBounds(int groups, float top, float bottom) {
    std::vector<float> bounds;
    const double step = std::log(static_cast<double>(top) / bottom) / groups;
    for (int g = 0; g <= groups; ++g)
        bounds.push_back(static_cast<float>(top * std::exp(-step * g)));
    return bounds;
}

Nuclide MakeNuclide(int nin, int nf, const std::vector<float>& temps, int fast, int resonance,
                    int thermal, int seed) {
    Nuclide n;
    n.nin = nin;
    n.weight = 1.0f + static_cast<float>(seed);
    n.nf = nf;
    const int fastRes = fast + resonance;
    auto value = [&](int group, int kind, int temp) {
        return 1.0f +
               0.01f * static_cast<float>((seed * 7 + group * 3 + kind * 11 + temp * 5) % 97);
    };
    auto fill = [&](int count, int first, int kind, int temp) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i)
            values.push_back(value(first + i, kind, temp));
        return values;
    };
    auto rows = [&](int count, int first, int temp) {
        std::vector<Row> result;
        for (int i = 0; i < count; ++i) {
            Row row;
            row.selfPos = 1;
            row.values = {value(first + i, 20, temp), 0.1f * value(first + i, 21, temp),
                          0.01f * value(first + i, 22, temp)};
            result.push_back(row);
        }
        return result;
    };
    n.resA = fill(resonance, fast, 1, 0);
    n.resB = fill(resonance, fast, 2, 0);
    n.transport = fill(fastRes, 0, 3, 0);
    n.absorption = fill(fastRes, 0, 4, 0);
    n.resE = fill(resonance, fast, 5, 0);
    n.resF = fill(resonance, fast, 6, 0);
    if (nf >= 2) {
        n.nuFission = fill(fastRes, 0, 7, 0);
        n.fission = fill(fastRes, 0, 8, 0);
    }
    n.scatter = rows(fastRes, 0, 0);
    n.temps = temps;
    for (size_t t = 0; t < temps.size(); ++t) {
        const int tt = static_cast<int>(t) + 1;
        ThermalBlock block;
        block.transport = fill(thermal, fastRes, 3, tt);
        block.absorption = fill(thermal, fastRes, 4, tt);
        if (nf >= 2) {
            block.nuFission = fill(thermal, fastRes, 7, tt);
            block.fission = fill(thermal, fastRes, 8, tt);
        }
        block.scatter = rows(thermal, fastRes, tt);
        n.blocks.push_back(block);
    }
    return n;
}

} // namespace qelvar::wimsd
