#include "core/graphs/ComboList.h"

#include <algorithm>
#include <cctype>

namespace qelvar {

namespace {

int Lower(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

} // namespace

bool BeginsNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

void ComboList::Clear() {
    items.clear();
    nSelected = -1;
    strEdit.clear();
}

void ComboList::Add(const std::string& item) {
    if (!bSorted) {
        items.push_back(item);
        return;
    }
    // After the entries that compare equal, as the toolkit inserts.
    const auto at = std::upper_bound(items.begin(), items.end(), item, LessNoCase);
    const int index = static_cast<int>(at - items.begin());
    items.insert(at, item);
    if (nSelected >= index)
        ++nSelected;
}

bool ComboList::SelectPrefix(const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (BeginsNoCase(items[i], text)) {
            SelectIndex(static_cast<int>(i));
            return true;
        }
    }
    nSelected = -1;
    strEdit.clear();
    return false;
}

void ComboList::SelectIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        nSelected = -1;
        strEdit.clear();
        return;
    }
    nSelected = index;
    strEdit = items[static_cast<size_t>(index)];
}

void ComboList::ShowMember(const std::string& member) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (BeginsNoCase(items[i], member)) {
            SelectIndex(static_cast<int>(i));
            return;
        }
    }
    nSelected = -1;
    strEdit = member;
}

int ComboList::IndexOf(const std::string& text) const {
    const auto at = std::find(items.begin(), items.end(), text);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

const std::string& ComboList::Selected() const {
    static const std::string kNone;
    return nSelected < 0 ? kNone : items[static_cast<size_t>(nSelected)];
}

} // namespace qelvar
