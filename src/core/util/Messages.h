#pragma once
// How the core talks to the user: a message box with text, caption, icon and buttons. The GUI
// shows a real box; qelvar-cli prints to standard error; tests record the calls.

#include <string>
#include <utility>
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

// "PATH: " before the text, so that with several graphs the user knows which file a message is
// about; a text that already begins with the path (the reader's "PATH, line N: ...") is kept.
std::string NameLibrary(const std::string& path, const std::string& text);

// The program's messages about one library (or, for a check of several graphs, their libraries
// joined by ", "), named by NameLibrary and passed on to `out`.
class LibraryMessages : public Messages {
public:
    LibraryMessages(Messages& out, std::string path) : m_rOut(out), m_strPath(std::move(path)) {}
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;

private:
    Messages& m_rOut;
    std::string m_strPath;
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
