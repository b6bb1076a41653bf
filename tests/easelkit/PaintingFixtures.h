#pragma once

#include <memory>
#include <string>
#include <vector>

#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "runtime/geom/Geometry.h"
#include "runtime/render/BitmapData.h"

namespace painting {

// A square of solid colour with its top-left at the origin.
inline std::shared_ptr<runtime::BitmapData> square(int size, uint32_t argb) {
    return std::make_shared<runtime::BitmapData>(size, size, true, argb);
}

inline uint32_t alphaAt(const runtime::BitmapData& bitmap, int x, int y) { return bitmap.getPixel32(x, y) >> 24; }

// A canvas that counts its refreshes.
class CountingCanvas : public easelkit::EaselKitCanvas {
public:
    using EaselKitCanvas::EaselKitCanvas;
    void refresh() override {
        ++refreshes;
        EaselKitCanvas::refresh();
    }
    int refreshes = 0;
};

struct Stamp {
    double x, y, angle;
};

}  // namespace painting
