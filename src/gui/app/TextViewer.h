#pragma once
// Showing a text file to the user in the desktop's text viewer, without waiting for it.

#include <QString>

class QWidget;

namespace qelvar {

// Opens `path` through the desktop service (a URL, never a shell command line). False when
// the file does not exist or no viewer could be started.
bool OpenInTextViewer(const QString& path);

// The desktop's viewer, else the program's own text window near `parent`; never waits.
void ShowTextFile(const QString& path, QWidget* parent);

// "ReadMe.txt" beside the program or in its installed data folder; else the copy in the resources,
// written once to the temporary folder. Empty when neither can be had.
QString FindReadMe();

// The Read Me Text of the welcome window.
bool OpenReadMe();

} // namespace qelvar
