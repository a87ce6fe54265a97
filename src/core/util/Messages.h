#pragma once
// How the core talks to the user: a message box with text, caption, icon and buttons. The GUI
// shows a real box; qelvar-cli prints to standard error; tests record the calls.

#include <string>
#include <vector>

namespace qelvar {

// The caption of every box that names no caption of its own.
inline constexpr const char* kAppTitle =
    "WIMS Library - Cross Section data for neutron-Nuclear Reactions";

enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageButtons { kOk, kYesNo, kYesNoCancel, kOkCancel };
enum class MessageAnswer { kOk, kYes, kNo, kCancel };

class Messages {
public:
    virtual ~Messages() = default;
    virtual MessageAnswer Show(const std::string& text, const std::string& caption,
                               MessageIcon icon, MessageButtons buttons) = 0;

    // The usual box: application title, no icon, OK.
    void Tell(const std::string& text) {
        Show(text, kAppTitle, MessageIcon::kNone, MessageButtons::kOk);
    }
};

// Records every box and answers with a preset answer (the first of `answers` still unused,
// else the default for the buttons).
class RecordingMessages : public Messages {
public:
    struct Entry {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    };

    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;

    std::vector<std::string> Texts() const;

    std::vector<Entry> m_entries;
    std::vector<MessageAnswer> m_answers;
};

} // namespace qelvar
