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

std::vector<std::string> RecordingMessages::Texts() const {
    std::vector<std::string> texts;
    for (const Entry& entry : m_entries)
        texts.push_back(entry.text);
    return texts;
}

} // namespace qelvar
