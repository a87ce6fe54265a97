#include "core/util/Messages.h"

namespace qelvar {

MessageAnswer RecordingMessages::Show(const std::string& text, const std::string& caption,
                                      MessageIcon icon, MessageButtons buttons) {
    m_entries.push_back({text, caption, icon, buttons});
    if (!m_answers.empty()) {
        MessageAnswer answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    return buttons == MessageButtons::kOk || buttons == MessageButtons::kOkCancel
               ? MessageAnswer::kOk
               : MessageAnswer::kYes;
}

std::string NameLibrary(const std::string& path, const std::string& text) {
    const bool named = text.rfind(path, 0) == 0 && text.size() > path.size() &&
                       (text[path.size()] == ':' || text[path.size()] == ',');
    // "not enough memory to read PATH" names it at its end.
    const bool namedAtEnd =
        text.size() > path.size() + 1 &&
        text.compare(text.size() - path.size() - 1, path.size() + 1, " " + path) == 0;
    if (named || namedAtEnd)
        return text;
    // The program's own messages may name the library on a second line; here the prefix does.
    const std::string line = "\n" + path;
    const bool namedBelow = text.size() > line.size() &&
                            text.compare(text.size() - line.size(), line.size(), line) == 0;
    return path + ": " + (namedBelow ? text.substr(0, text.size() - line.size()) : text);
}

MessageAnswer LibraryMessages::Show(const std::string& text, const std::string& caption,
                                    MessageIcon icon, MessageButtons buttons) {
    return m_rOut.Show(NameLibrary(m_strPath, text), caption, icon, buttons);
}

std::vector<std::string> RecordingMessages::Texts() const {
    std::vector<std::string> texts;
    for (const Entry& entry : m_entries)
        texts.push_back(entry.text);
    return texts;
}

} // namespace qelvar
