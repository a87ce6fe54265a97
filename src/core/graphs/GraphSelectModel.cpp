/*
 * Holds the state and rules of the graph selection dialog apart from its window. Every change of
 * library, NIN, nuclide or type updates the chosen texts, writes class or reaction into the
 * working slot, and then refreshes the temperatures and resonance controls, which depend on both.
 * The view takes what it shows from the lists, edit texts and visibility flags. OnInitDialog must
 * run first, as it saves what OnCancel puts back; OnOk checks the shown texts and hands the result
 * over in the m_str and m_f members, from which the caller fills the graph.
 */
#include "core/graphs/GraphSelectModel.h"

#include <functional>

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/RitSelection.h"
#include "core/wims/ScanCursor.h"

#include <fast_float/fast_float.h>

#include <cstring>

namespace qelvar {

namespace {

// Six significant digits survive, so 1234567 becomes "1.23457e+06". OnOk reads the value back from
// such a text and returns the rounded number.
std::string FloatText(float value) {
    return CFormat("%g", static_cast<double>(value));
}

// The number at the start of a list entry, as the dialog takes it into its field.
float LeadingNumber(const std::string& text) {
    float value = 0;
    // Text after the number is ignored, so "300 K" gives 300; an entry that does not start with a
    // number gives 0.
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

// A name without a descriptor falls back to the code of kNubar.
int SelectedTypeCode(const std::string& type) {
    const ReactionDescriptor* row = FindReactionType(type);
    return ReactionCode(row ? row->type : ReactionType::kNubar);
}

// Takes the text only if all of it is one number, apart from blanks around it. " +2.5 " gives 2.5,
// while "2.5b" and an empty text are refused and leave `value` untouched.
bool ParseFloatField(const std::string& text, float& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // fast_float does not accept a leading plus sign by default, so it is skipped by hand.
    if (begin < end && text[begin] == '+')
        ++begin;
    if (begin == end)
        return false;
    float parsed = 0;
    const auto result = fast_float::from_chars(text.data() + begin, text.data() + end, parsed);
    // The end pointer shows whether characters were left over after the number.
    if (result.ec != std::errc() || result.ptr != text.data() + end)
        return false;
    value = parsed;
    return true;
}

GraphSelectModel::GraphSelectModel(GraphSet& graphs, const LibrarySet& libraries,
                                   Messages& messages)
    : m_graphs(graphs), m_libraries(libraries), m_messages(messages) {
    // The temperature and table lists are not marked here: they are selected by index, which has
    // to match the order in which their entries were delivered.
    m_library.bSorted = m_nuclide.bSorted = m_nin.bSorted = m_type.bSorted = true;
}

// Refers to the live record in the graph set, so a write through it takes effect before OK.
// m_nSlot must be set before the dialog starts.
GraphRecord& GraphSelectModel::Slot() {
    return m_graphs.m_graphs[static_cast<size_t>(m_nSlot)];
}
RitRecord& GraphSelectModel::Rit() {
    return m_graphs.m_ritRecords[static_cast<size_t>(m_nSlot)];
}

// Expects the caller to have set the slot, the library count and the initial texts, and to have
// filled the slot's library path and class.
void GraphSelectModel::OnInitDialog() {
    // Saved before anything else, because the calls further down already change the RIT record.
    m_nSavedReaction = Slot().nReaction;
    m_szSavedClass = Slot().szClass;
    m_bSavedRit = Slot().bRit;
    m_savedRit = Rit();
    m_savedRit.ppTables.clear(); // the dialog never touches the tables

    m_library.Clear();
    for (int i = 0; i < m_nLibraries && i < m_libraries.Count(); ++i)
        m_library.Add(m_libraries.Name(i));
    m_library.SelectPrefix(m_strLibrary);

    LoadNuclideList(Slot().szLibPath);
    m_nuclide.SelectPrefix(m_strNuclide);
    m_nin.SelectPrefix(m_strNin);

    m_type.Clear();
    // The list is sorted: the order of the table does not show.
    for (const ReactionDescriptor& type : ReactionTypes())
        m_type.Add(type.name);
    m_type.SelectPrefix(m_strType);
    // rfind with position 0 tests for a leading 'D'. Such a class allows a single type, so the
    // type list is hidden.
    m_bTypeShown = Slot().szClass.rfind('D', 0) != 0;

    // A first filling from the slot; ReloadTempList below replaces it if the library delivers a
    // list.
    m_temp.Clear();
    for (int t = 0; t < Slot().nTemps && t < kMaxNuclideTemps; ++t)
        m_temp.Add(CFormat("%d", Slot().nTempList[static_cast<size_t>(t)]));
    m_temp.SelectPrefix(m_strTemp);

    m_bRitChecked = m_bRitTable;
    m_strAbsTempEdit = FloatText(m_fAbsTemp);
    m_strAbsSigmaEdit = FloatText(m_fAbsSigma);
    m_strFisTempEdit = FloatText(m_fFisTemp);
    m_strFisSigmaEdit = FloatText(m_fFisSigma);

    // The kind depends on the fission flag in the RIT record, and ReloadTempList is what gets that
    // record to fill, so it has to come first.
    ReloadTempList();
    UpdateRitKind();
    HideRitControls();
    const int flag = Rit().nFissionFlag;
    // With these two flag values the dialog opens without the check box and without either group.
    if (flag == 0 || flag == 4)
        return;
    // The check box is offered whatever the type: the first choice in the dialog settles it.
    m_bRitCheckShown = true;
    m_bAbsGroupShown = m_nRitKind == kRitAbsorption || m_nRitKind == kRitBoth;
    m_bFisGroupShown = m_nRitKind == kRitFission || m_nRitKind == kRitBoth;
    LoadRitLists();
    // LoadRitLists has just set the points to the first entries. The stored points must come after
    // it to win, and ShowMembers then puts them into the edits.
    StoredChoiceToEdits();
    ShowMembers();
}

// Keeps the path as well, because FindListRow reads the same list again later.
void GraphSelectModel::LoadNuclideList(const std::string& libPath) {
    m_strListPath = MaterialListPath(libPath);
    std::string error;
    if (!LoadMaterialList(m_strListPath, m_rows, error))
        m_messages.Tell(error);
    m_nuclide.Clear();
    m_nin.Clear();
    // Both lists are sorted on their own, so equal indexes in them need not mean the same nuclide.
    // The handlers go through the row instead.
    for (const NuclideEntry& row : m_rows.rows) {
        m_nuclide.Add(row.szName);
        m_nin.Add(CFormat("%d", row.nNin));
    }
}

void GraphSelectModel::ReloadTempList() {
    const TempList list = qelvar::ReloadTempList(
        m_libraries, {m_strLibrary, m_strNin, m_strType, m_strTemp}, Rit(), m_messages);
    m_bRitAvailable = list.bFlagRead && list.bRitAvailable;
    // If nothing was listed, the old entries and the chosen temperature stay.
    if (list.bListed) {
        m_temp.Clear();
        for (const std::string& item : list.items)
            m_temp.Add(item);
        m_temp.SelectIndex(list.nSelected);
        m_strTemp = list.strTemp;
    }
    // Brings up the check box alone; the groups depend on the kind and are left to ShowRitGroups.
    if (m_bRitAvailable)
        m_bRitCheckShown = true;
    else
        HideRitControls();
}

// Must follow each change of the slot's reaction or of the fission flag, since m_nRitKind is a
// stored result of the two.
void GraphSelectModel::UpdateRitKind() {
    m_nRitKind = RitKindFor(Slot().nReaction, Rit().nFissionFlag);
}

void GraphSelectModel::HideRitControls() {
    m_bRitCheckShown = m_bAbsGroupShown = m_bFisGroupShown = false;
}

// Switches controls on and never off. When the kind goes from kRitBoth to kRitAbsorption, the
// fission group disappears only if HideRitControls has run before.
void GraphSelectModel::ShowRitGroups() {
    if (m_nRitKind != kRitNone)
        m_bRitCheckShown = true;
    if (m_nRitKind == kRitAbsorption || m_nRitKind == kRitBoth)
        m_bAbsGroupShown = true;
    if (m_nRitKind == kRitFission || m_nRitKind == kRitBoth)
        m_bFisGroupShown = true;
}

void GraphSelectModel::LoadRitLists() {
    UpdateRitKind();
    const RitLists lists =
        qelvar::LoadRitLists(m_libraries, {m_strLibrary, m_strNin, m_strType, m_strTemp},
                             Slot().nReaction, Rit(), m_messages);
    // A failed load leaves the lists, the points and the edits as they were.
    if (!lists.bLoaded)
        return;
    const auto fill = [](ComboList& temps, ComboList& sigmas, const RitListGroup& group) {
        temps.Clear();
        sigmas.Clear();
        for (const std::string& item : group.temps)
            temps.Add(item);
        for (const std::string& item : group.sigmas)
            sigmas.Add(item);
        // The first entries are selected to agree with the group's point, which is copied to the
        // members below.
        temps.SelectIndex(0);
        sigmas.SelectIndex(0);
    };
    // kRitBoth passes this test and the fission test below, so both groups are filled. Lists of a
    // table the type does not use keep their former content.
    if (m_nRitKind == kRitAbsorption || m_nRitKind == kRitBoth) {
        fill(m_absTemps, m_absSigmas, lists.absorption);
        m_strAbsTemp = lists.absorption.strTemp;
        m_strAbsSigma = lists.absorption.strSigma;
        m_fAbsTemp = lists.absorption.point.fTemp;
        m_fAbsSigma = lists.absorption.point.fSigma;
    }
    if (m_nRitKind == kRitFission || m_nRitKind == kRitBoth) {
        fill(m_fisTemps, m_fisSigmas, lists.fission);
        m_strFisTemp = lists.fission.strTemp;
        m_strFisSigma = lists.fission.strSigma;
        m_fFisTemp = lists.fission.point.fTemp;
        m_fFisSigma = lists.fission.point.fSigma;
    }
    ShowMembers();
}

void GraphSelectModel::StoredChoiceToEdits() {
    // A table whose point was never stored for this graph (a graph edited from Absorption to
    // Fission has no fission point yet) keeps the lists' first entries in its edits: 0 b at
    // 0 K would be read far below both tables.
    const RitRecord& rit = Rit();
    if ((m_nRitKind == kRitAbsorption || m_nRitKind == kRitBoth) && rit.bAbsChosen) {
        m_fAbsTemp = rit.fAbsTemp;
        m_fAbsSigma = rit.fAbsSigma;
    }
    if ((m_nRitKind == kRitFission || m_nRitKind == kRitBoth) && rit.bFisChosen) {
        m_fFisTemp = rit.fFisTemp;
        m_fFisSigma = rit.fFisSigma;
    }
}

// The common last step after a new library, NIN, nuclide or type. The texts and the slot's
// reaction must already be the new ones.
void GraphSelectModel::RefreshRitControls() {
    ReloadTempList();
    UpdateRitKind();
    // Also takes back the check box that ReloadTempList may have shown. It returns through
    // ShowRitGroups if the kind is not kRitNone, so a type without tables hides it even when the
    // nuclide has some.
    HideRitControls();
    if (m_bRitAvailable) {
        ShowRitGroups();
        LoadRitLists();
        StoredChoiceToEdits();
    }
    ShowMembers();
}

// Copies the members to the controls and so replaces text that was typed but not yet accepted.
// Members have to be up to date before the call.
void GraphSelectModel::ShowMembers() {
    m_library.ShowMember(m_strLibrary);
    m_nin.ShowMember(m_strNin);
    m_nuclide.ShowMember(m_strNuclide);
    m_temp.ShowMember(m_strTemp);
    m_type.ShowMember(m_strType);
    m_bRitChecked = m_bRitTable;
    m_strAbsTempEdit = FloatText(m_fAbsTemp);
    m_strAbsSigmaEdit = FloatText(m_fAbsSigma);
    m_strFisSigmaEdit = FloatText(m_fFisSigma);
    m_strFisTempEdit = FloatText(m_fFisTemp);
    m_absSigmas.ShowMember(m_strAbsSigma);
    m_absTemps.ShowMember(m_strAbsTemp);
    m_fisTemps.ShowMember(m_strFisTemp);
    m_fisSigmas.ShowMember(m_strFisSigma);
}

// A class starting with 'D' forces the transport type into the slot and the type text. Leaving
// such a class shows the type list again but keeps transport selected until the user picks another
// type. Has to run before RefreshRitControls, which works out the kind from the slot's reaction.
void GraphSelectModel::ApplyClassDRule(const std::string& szClass) {
    Slot().szClass = szClass;
    if (szClass.rfind('D', 0) == 0) {
        const ReactionDescriptor& transport = DescribeReaction(ReactionType::kTransport);
        Slot().nReaction = ReactionCode(transport.type);
        m_strType = transport.name;
        m_type.SelectPrefix(m_strType);
        m_bTypeShown = false;
    } else {
        m_bTypeShown = true;
    }
}

void GraphSelectModel::OnLibraryChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_library.items.size()))
        return;
    // Remembered so that the same nuclide can be looked for in the new library's list.
    const std::string previous = m_strNuclide;
    m_library.SelectIndex(index);
    m_strLibrary = m_library.Selected();
    const int lib = m_libraries.IndexOfName(m_strLibrary);
    if (lib < 0)
        return;
    LoadNuclideList(m_libraries.Path(lib));

    const NuclideEntry* chosen = m_rows.FindByName(previous);
    if (!chosen) {
        m_messages.Tell(previous + "is not found in the list file ");
        // Looks for the closest name by its first three letters, then two, then one. With "U235"
        // missing, "U238" is found at n = 3 through "U23". The first row in list order wins, and
        // the unsigned n stops the loop at 0 without wrapping.
        for (size_t n = 3; n >= 1 && !chosen; --n)
            for (const NuclideEntry& row : m_rows.rows)
                if (std::strncmp(row.szName.c_str(), previous.c_str(), n) == 0) {
                    chosen = &row;
                    break;
                }
        // Nothing shares even the first letter: the list's first nuclide rather than empty
        // fields that OK could not take.
        if (!chosen && !m_rows.rows.empty())
            chosen = &m_rows.rows.front();
    }
    // `chosen` points into m_rows and holds until LoadNuclideList fills the rows again.
    if (chosen) {
        m_strNuclide = chosen->szName;
        m_strNin = CFormat("%d", chosen->nNin);
        m_nuclide.SelectPrefix(m_strNuclide);
        m_nin.SelectPrefix(m_strNin);
        // A library change is a nuclide choice too: its class decides the type list.
        ApplyClassDRule(chosen->szClass);
    } else {
        // Reached with an empty list. OnOk then refuses the selection, as no row belongs to an
        // empty nuclide text.
        m_strNuclide.clear();
        m_strNin.clear();
    }
    RefreshRitControls();
}

// Gives the first row that matches, copied into `found` because the list lives just for this call.
// After a read error the user is told, and the rows that did arrive are still searched.
bool GraphSelectModel::FindListRow(const std::function<bool(const NuclideEntry&)>& matches,
                                   NuclideEntry& found) {
    // The list is read again to its end, as the choice is made: it may have changed on disk.
    MaterialList list;
    std::string error;
    if (!LoadMaterialListToEnd(m_strListPath, list, error))
        m_messages.Tell(error);
    for (const NuclideEntry& row : list.rows)
        if (matches(row)) {
            found = row;
            return true;
        }
    return false;
}

void GraphSelectModel::OnNinChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_nin.items.size()))
        return;
    const std::string previous = m_strNin;
    m_strNin = m_nin.items[static_cast<size_t>(index)];
    m_nin.SelectIndex(index);
    NuclideEntry found;
    // Compared as text, in the same "%d" form in which LoadNuclideList filled the NIN list.
    if (!FindListRow([&](const NuclideEntry& row) { return CFormat("%d", row.nNin) == m_strNin; },
                     found)) {
        m_messages.Tell(" Not able to find Nuclide name for " + m_strNin);
        // Nothing but the NIN has changed up to this point, so putting back its selection and text
        // undoes the choice.
        m_nin.SelectPrefix(previous);
        m_strNin = previous;
        return;
    }
    ApplyClassDRule(found.szClass);
    m_strNuclide = found.szName;
    m_nuclide.SelectPrefix(m_strNuclide);
    RefreshRitControls();
}

// The counterpart of OnNinChanged: the name is looked up, and the class and NIN follow from its
// row. A name that occurs twice gives the NIN of its first row.
void GraphSelectModel::OnNuclideChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_nuclide.items.size()))
        return;
    const std::string previous = m_strNuclide;
    m_strNuclide = m_nuclide.items[static_cast<size_t>(index)];
    m_nuclide.SelectIndex(index);
    NuclideEntry found;
    if (!FindListRow([&](const NuclideEntry& row) { return row.szName == m_strNuclide; }, found)) {
        m_messages.Tell(" Not able to find NIN for " + m_strNuclide);
        m_nuclide.SelectPrefix(previous);
        m_strNuclide = previous;
        return;
    }
    ApplyClassDRule(found.szClass);
    m_strNin = CFormat("%d", found.nNin);
    m_nin.SelectPrefix(m_strNin);
    RefreshRitControls();
}

void GraphSelectModel::OnTypeChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_type.items.size()))
        return;
    m_type.SelectIndex(index);
    m_strType = m_type.Selected();
    // Written to the slot at once because RefreshRitControls reads the reaction there; OnCancel
    // undoes it.
    Slot().nReaction = SelectedTypeCode(m_strType);
    RefreshRitControls();
}

void GraphSelectModel::OnRitTableClicked(bool bTicked) {
    m_bRitTable = m_bRitChecked = bTicked;
    if (!bTicked)
        return; // the groups stay; the view ignores them without the tick
    // Takes effect in the slot before OK; OnCancel puts the saved flag back.
    Slot().bRit = true;
    UpdateRitKind();
    // Loading sets the points to the lists' first entries, so ticking the box starts the choice of
    // points afresh.
    LoadRitLists();
    ShowRitGroups();
}

void GraphSelectModel::OnTempChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_temp.items.size()))
        return;
    m_temp.SelectIndex(index);
    m_strTemp = m_temp.Selected();
}

// Takes any text without a check; OnOk accepts it if it names an entry of the temperature list.
void GraphSelectModel::OnTempEdited(const std::string& text) {
    m_temp.strEdit = text;
    m_strTemp = text;
}

void GraphSelectModel::OnAbsTempChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_absTemps.items.size()))
        return;
    m_absTemps.SelectIndex(index);
    m_strAbsTemp = m_absTemps.Selected();
    m_fAbsTemp = LeadingNumber(m_strAbsTemp);
    // The graph's temperature follows the table temperature if the list has a matching entry:
    // choosing 300 here also selects 300 there. Without a match the graph's temperature stays as
    // it was.
    if (m_temp.SelectPrefix(m_strAbsTemp))
        m_strTemp = m_temp.Selected();
    else
        m_temp.ShowMember(m_strTemp); // the search leaves the list as it was
    ShowMembers();
}

void GraphSelectModel::OnFisTempChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_fisTemps.items.size()))
        return;
    m_fisTemps.SelectIndex(index);
    m_strFisTemp = m_fisTemps.Selected();
    m_fFisTemp = LeadingNumber(m_strFisTemp);
    // The same coupling as for the absorption table. With both groups shown, the table temperature
    // chosen last therefore decides the graph's temperature.
    if (m_temp.SelectPrefix(m_strFisTemp))
        m_strTemp = m_temp.Selected();
    else
        m_temp.ShowMember(m_strTemp);
    ShowMembers();
}

// Unlike a table temperature, the sigma has no counterpart among the graph's own fields, so m_temp
// is left alone.
void GraphSelectModel::OnAbsSigmaChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_absSigmas.items.size()))
        return;
    m_absSigmas.SelectIndex(index);
    m_strAbsSigma = m_absSigmas.Selected();
    m_fAbsSigma = LeadingNumber(m_strAbsSigma);
    ShowMembers();
}

void GraphSelectModel::OnFisSigmaChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_fisSigmas.items.size()))
        return;
    m_fisSigmas.SelectIndex(index);
    m_strFisSigma = m_fisSigmas.Selected();
    m_fFisSigma = LeadingNumber(m_strFisSigma);
    ShowMembers();
}

// The callback returns the new total, and just the names beyond the old count are appended. Going
// from 2 to 4 libraries adds indexes 2 and 3; the current selection does not move.
void GraphSelectModel::OnAddLibrary() {
    if (!m_addLibrary)
        return;
    const int count = m_addLibrary();
    if (count > m_nLibraries)
        for (int i = m_nLibraries; i < count && i < m_libraries.Count(); ++i)
            m_library.Add(m_libraries.Name(i));
    m_nLibraries = count;
}

// Collects the texts as shown, which can differ from the members after typing. OnOk is where the
// two are brought together.
SelectionEdits GraphSelectModel::ShownEdits() const {
    SelectionEdits edits;
    edits.library = m_library.strEdit;
    edits.nin = m_nin.strEdit;
    edits.nuclide = m_nuclide.strEdit;
    edits.type = m_type.strEdit;
    edits.temp = m_temp.strEdit;
    edits.bRitTable = m_bRitChecked;
    edits.absTemp = m_strAbsTempEdit;
    edits.absSigma = m_strAbsSigmaEdit;
    edits.fisTemp = m_strFisTempEdit;
    edits.fisSigma = m_strFisSigmaEdit;
    return edits;
}

// Used by OnOk for typed text; the label names the list in the message.
bool GraphSelectModel::CheckListText(const ComboList& list, const std::string& text,
                                     const char* label) {
    if (list.IndexOf(text) >= 0)
        return true;
    m_messages.Tell("\"" + text + "\" is not in the " + label + " list");
    return false;
}

// Checks everything before it writes the first member, so a refused OK leaves the selection as it
// was and the dialog can go on. The slot is not filled here; that is the caller's part after OK.
bool GraphSelectModel::OnOk(const SelectionEdits& edits) {
    float absTemp = 0, absSigma = 0, fisSigma = 0, fisTemp = 0;
    // All four numbers must be readable, even with the box unticked or a group hidden.
    for (const auto& [text, value] : {std::pair{&edits.absTemp, &absTemp},
                                      {&edits.absSigma, &absSigma},
                                      {&edits.fisSigma, &fisSigma},
                                      {&edits.fisTemp, &fisTemp}}) {
        if (!ParseFloatField(*text, *value)) {
            m_messages.Tell("Please enter a number.");
            return false;
        }
    }
    // Typed text is taken only when it names an entry: the view reads the library, nuclide
    // and temperature from these texts.
    if (!CheckListText(m_library, edits.library, "Library") ||
        !CheckListText(m_nuclide, edits.nuclide, "Nuclide") ||
        !CheckListText(m_nin, edits.nin, "NIN") ||
        (m_bTypeShown && !CheckListText(m_type, edits.type, "Type of Nuclear Data")) ||
        !CheckListText(m_temp, edits.temp, "Temp"))
        return false;
    // A typed name can be in the list without its nuclides having been loaded. OnLibraryChanged
    // does that loading, so the library must have been chosen through it.
    if (edits.library != m_strLibrary) {
        m_messages.Tell("Choose the library \"" + edits.library + "\" in the Library list");
        return false;
    }
    // Nuclide and NIN can each be valid and still belong to different rows, for instance when just
    // one of them was typed over.
    const NuclideEntry* row = m_rows.FindByName(edits.nuclide);
    if (!row || CFormat("%d", row->nNin) != edits.nin) {
        m_messages.Tell("NIN " + edits.nin + " is not the NIN of " + edits.nuclide);
        return false;
    }
    m_strLibrary = edits.library;
    m_strNin = edits.nin;
    m_strNuclide = edits.nuclide;
    // With the type list hidden, the transport type set by ApplyClassDRule stays in force.
    m_strType = m_bTypeShown ? edits.type : m_strType;
    m_strTemp = edits.temp;
    // A hidden check box cannot be unticked: the nuclide or type chosen last offers no tables.
    m_bRitTable = edits.bRitTable && m_bRitCheckShown;
    m_fAbsTemp = absTemp;
    m_fAbsSigma = absSigma;
    m_fFisSigma = fisSigma;
    m_fFisTemp = fisTemp;
    m_strAbsSigma = m_absSigmas.Selected();
    m_strAbsTemp = m_absTemps.Selected();
    m_strFisTemp = m_fisTemps.Selected();
    m_strFisSigma = m_fisSigmas.Selected();
    return true;
}

// Undoes what the handlers wrote into the slot while the dialog was open. It relies on
// OnInitDialog having saved the same slot, so m_nSlot must not change in between.
void GraphSelectModel::OnCancel() {
    Slot().nReaction = m_nSavedReaction;
    Slot().szClass = m_szSavedClass;
    Slot().bRit = m_bSavedRit;
    // The saved record has no tables, so the live ones are carried across the assignment.
    std::vector<std::vector<float>> tables = std::move(Rit().ppTables);
    Rit() = m_savedRit;
    Rit().ppTables = std::move(tables);
}

} // namespace qelvar
