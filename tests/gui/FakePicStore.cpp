// A stand-in for the image-saving module that records how it was called, paints the picture
// once through the host's callback, and changes the working directory as a file dialog may.
// Built a second time without SaveImage, for a module that lacks the export.

#include "picstore/PicStore.h"

#include <QImage>
#include <QPainter>

#include <unistd.h>

namespace {
int g_nCalls = 0;
int g_nReserved = -1;
void* g_pWindow = nullptr;
PicStoreContext g_last{};
unsigned g_nCorner = 0;
} // namespace

extern "C" {

PICSTORE_EXPORT int FakePicStoreCalls() {
    return g_nCalls;
}
PICSTORE_EXPORT const PicStoreContext* FakePicStoreLast() {
    return &g_last;
}
PICSTORE_EXPORT int FakePicStoreReserved() {
    return g_nReserved;
}
PICSTORE_EXPORT void* FakePicStoreWindow() {
    return g_pWindow;
}
// The painted picture's top left pixel, 0xRRGGBB.
PICSTORE_EXPORT unsigned FakePicStoreCorner() {
    return g_nCorner;
}

#ifndef QELVAR_FAKE_WITHOUT_SAVEIMAGE
PICSTORE_EXPORT int SaveImage(const PicStoreContext* context, int reserved, void* window) {
    ++g_nCalls;
    g_last = *context;
    g_last.szFileName = nullptr;
    g_nReserved = reserved;
    g_pWindow = window;
    QImage image(context->nWidth, context->nHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    context->paint(context->user, &painter);
    painter.end();
    g_nCorner = image.pixel(2, 2) & 0xFFFFFFu;
    if (chdir("/") != 0)
        return PICSTORE_FAILED;
    return PICSTORE_WRITTEN;
}
#endif
}
