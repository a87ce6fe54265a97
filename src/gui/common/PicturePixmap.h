#pragma once
// The program's SVG pictures as pixmaps drawn at the screen's device resolution: at its natural
// size in logical pixels, sharp on a screen with a device pixel ratio above 1.

#include <QPixmap>
#include <QString>

namespace qelvar {

// The picture at `path` (a resource), drawn at the application's device pixel ratio; null
// when the picture cannot be read.
QPixmap PicturePixmap(const QString& path);

} // namespace qelvar
