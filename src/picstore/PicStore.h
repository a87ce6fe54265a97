/* The image-saving module: a shared library that the program loads at run time, by absolute
 * path from its own folder, and calls through one exported C function, SaveImage.
 *
 * The ABI is plain C so that the module can be built and replaced on its own. The host fills
 * a PicStoreContext and calls
 *
 *     int SaveImage(const PicStoreContext* context, int reserved, void* window);
 *
 * with reserved 0 and window the host's view (a QWidget*, the parent of any window the module
 * shows; may be NULL). The module asks for a file name, unless the context names one, and
 * writes the picture in the format the name's suffix (or the chosen file type) says: BMP (the
 * default), PNG, JPEG, SVG or PDF. Raster files are painted into an image of the context's
 * size; SVG and PDF are vector pictures, painted by the host's own paint callback onto the
 * generator's painter. A file is written whole or not at all.
 *
 * The module may change the process's working directory (a file dialog may); the host
 * restores it after the call. */
#ifndef QELVAR_PICSTORE_H
#define QELVAR_PICSTORE_H

#ifdef __cplusplus
extern "C" {
#endif

#define PICSTORE_ABI_VERSION 1

/* The host's anisotropic mapping of logical units to the device pixels of the picture, as
 * the host's view sets it for the picture it saves: device = (logical − windowOrg) ×
 * viewportExt / windowExt + viewportOrg, on each axis. The module stores it with the picture
 * where the format keeps texts (PNG and JPEG text fields, the SVG description). */
typedef struct PicStoreMapping {
    int nWindowOrgX, nWindowOrgY;
    int nWindowExtX, nWindowExtY;
    int nViewportOrgX, nViewportOrgY;
    int nViewportExtX, nViewportExtY;
} PicStoreMapping;

/* Paints the whole picture onto `painter`, a QPainter* active on a device of the context's
 * width and height (an image, an SVG generator or a PDF page). `user` is the context's. */
typedef void (*PicStorePaintFn)(void* user, void* painter);

typedef struct PicStoreContext {
    int nVersion;        /* PICSTORE_ABI_VERSION */
    int nWidth, nHeight; /* the picture's size, device pixels (the host's client area) */
    int nDpiX, nDpiY;    /* the resolution the picture is painted at */
    PicStoreMapping mapping;
    PicStorePaintFn paint; /* required */
    void* user;
    /* UTF-8 path of the file to write; NULL or empty: the module asks the user. Given a name,
     * the module shows no window at all and reports only through its result. */
    const char* szFileName;
} PicStoreContext;

/* Results of SaveImage. */
#define PICSTORE_WRITTEN 1
#define PICSTORE_CANCELLED 0
#define PICSTORE_FAILED (-1)

#if defined(_WIN32)
#define PICSTORE_EXPORT __declspec(dllexport)
#else
#define PICSTORE_EXPORT __attribute__((visibility("default")))
#endif

typedef int (*PicStoreSaveImageFn)(const PicStoreContext* context, int reserved, void* window);

PICSTORE_EXPORT int SaveImage(const PicStoreContext* context, int reserved, void* window);

#ifdef __cplusplus
}
#endif

#endif
