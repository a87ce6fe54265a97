// Fuzz target for the core paint on the recording surface: any picture the view could be asked
// to paint (see PaintScene.h) must end, without undefined behaviour, with every drawn
// coordinate within the coordinate limit.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/paint_fuzz fuzz/corpus/paint
// Otherwise it builds as a replay program of the committed corpus (CTest).

#include "PaintScene.h"

#include "core/util/Messages.h"
#include "core/view/Mapping.h"
#include "core/view/PlotPaint.h"
#include "support/RecordingSurface.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace qelvar;
    fuzz::ByteReader in(data, size);
    fuzz::PaintScene scene;
    fuzz::DecodePaintScene(in, scene);
    test::RecordingSurface surface(scene.nWidth, scene.nHeight, scene.bPrinting, scene.nDpi,
                                   scene.nVertSizeMm);
    RecordingMessages messages;
    OnDraw(surface, scene.set, scene.view, 1, messages);
    for (const test::RecordedCall& call : surface.Calls()) {
        for (const Point& p : call.points) {
            if (std::abs(p.x) <= kCoordLimit && std::abs(p.y) <= kCoordLimit)
                continue;
            std::fprintf(stderr, "call %d \"%s\" at (%d, %d)\n", static_cast<int>(call.kind),
                         call.text.c_str(), p.x, p.y);
            fuzz::Check(false, "every drawn coordinate lies within the coordinate limit");
        }
    }
    return 0;
}
