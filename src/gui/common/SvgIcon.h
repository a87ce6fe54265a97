#pragma once
// The program's SVG icons, read when first drawn. The toolkit's own SVG icons read and check
// the file as they are made, and again when drawn: every toolbar button paid twice for its
// picture before the first frame. These draw the same pixels in every mode and at every
// device resolution.

#include <QIcon>
#include <QString>

namespace qelvar {

// The icon of the SVG picture at `path` (a resource).
QIcon SvgIcon(const QString& path);

} // namespace qelvar
