#pragma once
// Every command of the menus, the toolbar and the accelerator table: its text, its status
// text and tooltip, its key and its toolbar picture. Commands whose handlers have not landed
// yet are listed with bLanded false and start disabled.

#include <span>

class QAction;
class QObject;

namespace qelvar {

struct CommandInfo {
    int nId;
    const char* szText;   // menu text; empty for a key-only command
    const char* szPrompt; // "status text\ntooltip", or empty
    const char* szKey;    // QKeySequence text, or empty
    const char* szIcon;   // resource path of the toolbar picture, or empty
    bool bLanded;         // false: disabled until its handler exists
    bool bCheckable;
};

std::span<const CommandInfo> Commands();
const CommandInfo* FindCommand(int nId);

// An action for the command: objectName is the number, the status tip and the tooltip come
// from the two halves of the prompt.
QAction* CreateCommandAction(const CommandInfo& info, QObject* parent);

} // namespace qelvar
