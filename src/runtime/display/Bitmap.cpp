#include "runtime/display/Bitmap.h"

#include "runtime/render/BitmapData.h"

namespace runtime {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, bool smoothing)
    : bitmapData_(std::move(bitmapData)), smoothing_(smoothing) {
    setClassName("Bitmap");
}

Rectangle Bitmap::contentBounds(bool) const {
    if (!bitmapData_ || bitmapData_->disposed()) return {};
    return bitmapData_->rect();
}

bool Bitmap::hitTestContent(const Point& local) const { return contentBounds(false).contains(local.x, local.y); }

}  // namespace runtime
