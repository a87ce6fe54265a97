// qelvar: the viewer. `qelvar LIB...` opens the given libraries at once; with no arguments
// the welcome window and the library selection come first.

#include "gui/app/CVemoApp.h"

int main(int argc, char** argv) {
    qelvar::CVemoApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    return app.exec();
}
