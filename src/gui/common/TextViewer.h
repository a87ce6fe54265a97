#pragma once
// Showing a text file to the user without waiting for it: in the desktop's text viewer, or,
// when the desktop has none, in a window of the program's own. Nothing is ever copied to a
// file for it.

#include <QString>

class QWidget;

namespace qelvar {

// Opens `path` through the desktop service (a URL, never a shell command line). False when
// the file does not exist or no viewer could be started.
bool OpenInTextViewer(const QString& path);

// The desktop's viewer, else the program's own text window near `parent`; never waits.
void ShowTextFile(const QString& path, QWidget* parent);

// "ReadMe.txt" beside the program or in its installed data folder, or empty when there is none.
QString FindReadMe();

// The Read Me Text of the welcome window: the file in the desktop's viewer; the program's own
// window shows it when no viewer can be started, and shows the copy compiled into the program
// when there is no file. False only when there is no text.
bool OpenReadMe();

} // namespace qelvar
