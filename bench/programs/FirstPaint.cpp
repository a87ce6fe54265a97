// The program's start on the libraries of its command line to its first painted frame: the
// application and main frame as qelvar builds them, ended once the view has painted.

#include "QuitAfterFirstPaint.h"

#include "gui/app/CVemoApp.h"

int main(int argc, char** argv) {
    qelvar::CVemoApp app(argc, argv);
    QuitAfterFirstPaint quit("qelvar::CVemoView");
    app.installEventFilter(&quit);
    if (!app.InitInstance())
        return 1;
    return app.exec();
}
