// Prints where the program would find its help contents page and read-me text, from the
// folder this probe lies in; the install test copies it into the installed bin folder.

#include "gui/common/ProgramFiles.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("%s\n%s\n", qPrintable(qelvar::FindProgramFile(QStringLiteral("help/index.html"))),
                qPrintable(qelvar::FindProgramFile(QStringLiteral("ReadMe.txt"))));
    return 0;
}
