#pragma once
// The graph selection dialog without its window: what its lists hold and show, which controls
// are visible, and what it writes into its working slot while the user chooses library,
// nuclide, NIN, type, temperature and the resonance table point. The dialog widget displays
// these members and forwards each choice; the view sets the inputs, runs the dialog and reads
// the outputs after OK.

#include "core/graphs/ComboList.h"
#include "core/model/GraphRecord.h"
#include "core/wims/MaterialList.h"

#include <functional>
#include <string>

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;

// What OK takes from the controls.
struct SelectionEdits {
    std::string library, nin, nuclide, type, temp;
    bool bRitTable = false;
    std::string absTemp, absSigma, fisTemp, fisSigma; // the four number fields
};

// The code a type chosen in the list gives: the type of that name, any other text Nubar.
int SelectedTypeCode(const std::string& type);

// A number field read as the toolkit reads a float: blanks around, the whole text one number.
bool ParseFloatField(const std::string& text, float& value);

class GraphSelectModel {
public:
    GraphSelectModel(GraphSet& graphs, const LibrarySet& libraries, Messages& messages);

    // Inputs set before each run.
    int m_nSlot = 0;
    int m_nLibraries = 0;
    std::string m_strCaption;
    // Inputs and outputs.
    std::string m_strLibrary, m_strNin, m_strNuclide, m_strTemp, m_strType;
    bool m_bRitTable = false;
    float m_fAbsTemp = 0, m_fAbsSigma = 0, m_fFisSigma = 0, m_fFisTemp = 0;
    std::string m_strAbsSigma, m_strAbsTemp, m_strFisTemp, m_strFisSigma;
    int m_nRitKind = 0;
    bool m_bRitAvailable = false;
    // Add Library: runs the view's add-library dialog and returns the new number of
    // libraries in the set.
    std::function<int()> m_addLibrary;

    // The controls: lists 1086 to 1090, the resonance lists 1103, 1102, 1110, 1109, the
    // number fields 1101, 1100, 1108, 1107 and the check box 1104.
    ComboList m_library, m_nuclide, m_nin, m_type, m_temp;
    ComboList m_absTemps, m_absSigmas, m_fisTemps, m_fisSigmas;
    std::string m_strAbsTempEdit, m_strAbsSigmaEdit, m_strFisTempEdit, m_strFisSigmaEdit;
    bool m_bRitChecked = false;
    bool m_bTypeShown = true;      // the type list and its label 1099
    bool m_bRitCheckShown = false; // 1104
    bool m_bAbsGroupShown = false; // 1114 with its labels, edits and lists
    bool m_bFisGroupShown = false; // 1115 likewise

    // The dialog's initialisation; keeps a copy of the working slot for Cancel.
    void OnInitDialog();
    void OnLibraryChanged(int index);
    void OnNuclideChanged(int index);
    void OnNinChanged(int index);
    void OnTypeChanged(int index);
    void OnRitTableClicked(bool bTicked);
    // A temperature picked from the Temp list or typed into it becomes the current one at
    // once, so that a reload of the list (type, nuclide, NIN, library or table box changed)
    // keeps it while the new list holds it.
    void OnTempChosen(int index);
    void OnTempEdited(const std::string& text);
    void OnAbsTempChosen(int index);
    void OnAbsSigmaChosen(int index);
    void OnFisTempChosen(int index);
    void OnFisSigmaChosen(int index);
    void OnAddLibrary();
    // Takes the controls into the members; false (the user told why, the dialog stays open)
    // when a number field holds no number or a list's text is not one of its entries.
    bool OnOk(const SelectionEdits& edits);
    // Puts the working slot back as it was when the dialog opened.
    void OnCancel();
    // What the controls show now, as OK would take it.
    SelectionEdits ShownEdits() const;

    void ReloadTempList();
    void UpdateRitKind();
    void HideRitControls();
    void ShowRitGroups();
    void LoadRitLists();
    void LoadNuclideList(const std::string& libPath);
    // The members into the controls.
    void ShowMembers();

private:
    GraphRecord& Slot();
    RitRecord& Rit();
    void ApplyClassDRule(const std::string& szClass);
    // The steps every list choice ends with.
    void RefreshRitControls();
    void StoredChoiceToEdits();
    bool CheckListText(const ComboList& list, const std::string& text, const char* label);
    // The first row of the material list that `matches`; false when there is none.
    bool FindListRow(const std::function<bool(const NuclideEntry&)>& matches, NuclideEntry& found);

    GraphSet& m_graphs;
    const LibrarySet& m_libraries;
    Messages& m_messages;
    std::string m_strListPath; // material list the nuclide and NIN lists come from
    MaterialList m_rows;       // its rows, in file order
    // The working slot as it was at opening.
    int m_nSavedReaction = 0;
    std::string m_szSavedClass;
    bool m_bSavedRit = false;
    RitRecord m_savedRit;
};

} // namespace qelvar
