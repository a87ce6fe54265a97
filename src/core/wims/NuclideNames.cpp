/*
 * Makes up a material list from bare nuclide identifiers. NameForIdentifier turns a number into
 * symbol, class and name, first from a table of special identifiers, then by Z * 1000 + A, and
 * last with a placeholder. MakeMaterialList applies it to a list of numbers and keeps identifiers
 * and names unique, and MaterialListText writes the result in the form the material list reader
 * expects.
 */
#include "core/wims/NuclideNames.h"

#include <array>
#include <set>

namespace qelvar {

namespace {

struct KnownIdentifier {
    int nin;
    const char* symbol;
    const char* klass;
    const char* name;
};

// The identifiers of the WIMS-D convention that do not follow Z * 1000 + A: a leading digit
// for the data's origin or binding before the mass number.
constexpr KnownIdentifier kWimsIdentifiers[] = {
    {3001, "H1", "M", "H1-in-H2O"}, {5001, "H1", "M", "H1-in-ZrH"}, {3002, "D2", "M", "D-in-D2O"},
    {9, "Be9", "M", "Be-9"},        {2012, "C", "M", "C-graphite"}, {6016, "O16", "M", "O-16"},
    {2235, "U235", "F", "U-235"},   {8238, "U238", "F", "U-238"},   {6239, "Pu239", "F", "Pu-239"},
};

// Element symbols by atomic number, 1 to 100.
constexpr std::array<const char*, 100> kElements = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm"};

// Elements from actinium (89) upwards get class "F", lighter ones "N".
constexpr int kFirstActinide = 89;

} // namespace

NuclideEntry NameForIdentifier(int nin) {
    // The table must come first: 6016 would also pass the rule below as Z 6, A 16 and be named
    // C-16 instead of O-16.
    for (const KnownIdentifier& known : kWimsIdentifiers)
        if (known.nin == nin)
            return {nin, known.symbol, known.klass, known.name};
    // 92235 gives Z 92 and A 235, within 92 to 276, hence "U-235"; 26000 has A 0 and gives
    // "Fe-natural". An A outside Z to 3 * Z is not accepted as a mass number.
    const int z = nin / 1000, a = nin % 1000;
    if (nin > 0 && z >= 1 && z <= static_cast<int>(kElements.size()) &&
        (a == 0 || (a >= z && a <= 3 * z))) {
        const std::string element = kElements[static_cast<size_t>(z - 1)];
        const char* klass = z >= kFirstActinide ? "F" : "N";
        if (a == 0)
            return {nin, element, klass, element + "-natural"};
        return {nin, element + std::to_string(a), klass, element + "-" + std::to_string(a)};
    }
    // Whatever fits neither rule still gets a row, with the number in its name: 777 becomes
    // "Unknown-777".
    const std::string id = std::to_string(nin);
    return {nin, "NIN" + id, "X", "Unknown-" + id};
}

MaterialList MakeMaterialList(const std::vector<int>& nins) {
    MaterialList list;
    std::set<int> seen;
    std::set<std::string> names;
    for (int nin : nins) {
        // A repeated identifier is dropped; the first one keeps its place in the order.
        if (!seen.insert(nin).second)
            continue;
        NuclideEntry row = NameForIdentifier(nin);
        // Different identifiers can share a name: 2235 and 92235 both give "U-235". The later one
        // becomes "U-235-92235", since a lookup by name stops at the first match.
        if (!names.insert(row.szName).second) {
            row.szName += "-" + std::to_string(nin);
            names.insert(row.szName);
        }
        list.rows.push_back(row);
    }
    return list;
}

// Blanks separate the fields, so no symbol, class or name may contain one. An empty list gives
// just the count 0.
std::string MaterialListText(const MaterialList& list) {
    std::string text = std::to_string(list.rows.size()) + "\n";
    for (const NuclideEntry& row : list.rows)
        text += std::to_string(row.nNin) + " " + row.szSymbol + " " + row.szClass + " " +
                row.szName + "\n";
    return text;
}

} // namespace qelvar
