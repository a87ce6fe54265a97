#pragma once
// Binding the image-saving module at run time: loaded by absolute path from the program's own
// folder (never searched for by bare name, so no file in the working directory or on a
// library path can stand in for it), its SaveImage looked up and called, and the working
// directory restored afterwards.

#include "picstore/PicStore.h"

#include <QString>

class QWidget;

namespace qelvar {

class Messages;

inline constexpr const char* kLastErrorCaption = "GetLastError";

// The module's file beside the program.
QString DefaultPicStorePath();

// Loads `modulePath` (absolute), looks up SaveImage and calls it with the context, 0 and the
// window, then changes the working directory back to the one from before the call. When the
// module cannot be loaded or has no SaveImage, the loader's text is shown in one box captioned
// "GetLastError" and nothing else happens. The module stays loaded. False when it was not
// called.
bool CallSaveImage(const QString& modulePath, const PicStoreContext& context, QWidget* window,
                   Messages& messages);

} // namespace qelvar
