#pragma once
// A drop-down list with an edit field as the dialogs use it: entries in display order, the
// selected entry and the text of the edit field. Sorted lists keep their entries in the
// toolkit's order whatever the order of insertion.

#include <string>
#include <vector>

namespace qelvar {

struct ComboList {
    std::vector<std::string> items; // display order
    int nSelected = -1;
    std::string strEdit;
    bool bSorted = false;

    void Clear();
    // Inserts at the display position (alphabetical, case-insensitive, when sorted; at the end
    // otherwise).
    void Add(const std::string& item);
    // The toolkit's prefix search: the first entry in display order that begins with `text`,
    // ignoring case, is selected and shown; without one the selection and the edit are empty.
    // Returns whether an entry was found.
    bool SelectPrefix(const std::string& text);
    void SelectIndex(int index);
    // A member shown in the control: the entry it begins, or else the member as the edit text.
    void ShowMember(const std::string& member);
    // Index of the entry equal to `text`, or -1.
    int IndexOf(const std::string& text) const;
    const std::string& Selected() const;
};

// Whether `text` begins with `prefix`, ignoring the case of ASCII letters.
bool BeginsNoCase(const std::string& text, const std::string& prefix);

} // namespace qelvar
