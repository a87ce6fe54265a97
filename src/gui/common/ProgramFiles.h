#pragma once
// Where the program's own files lie (help pages, the read-me text): beside the program in a
// build tree, or in the installation's data folder (<prefix>/share/qelvar for <prefix>/bin).

#include <QString>

namespace qelvar {

// The first of <program folder>/<relative> and <data folder>/<relative> that exists; empty
// when neither does.
QString FindProgramFile(const QString& relative);

} // namespace qelvar
