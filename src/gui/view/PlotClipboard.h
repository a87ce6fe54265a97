#pragma once
// Copy Plot: the view's picture for the clipboard, painted by the view's own paint through the
// render path (never a grab of the screen), as an image and as an SVG drawing.

#include <QImage>

class QMimeData;

namespace qelvar {

class CVemoView;

// The mime type of the drawing.
inline constexpr const char* kSvgMimeType = "image/svg+xml";

// The view's picture at its size in logical pixels, drawn at `devicePixelRatio` device pixels
// per logical pixel: the same plot geometry, more pixels.
QImage RenderViewImage(CVemoView& view, qreal devicePixelRatio);

// The view's picture as an SVG document of its size in logical pixels.
QByteArray RenderViewSvg(CVemoView& view);

// Both, ready for the clipboard; the image at the view's device pixel ratio.
QMimeData* PlotMimeData(CVemoView& view);

} // namespace qelvar
