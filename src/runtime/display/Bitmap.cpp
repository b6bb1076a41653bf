/*
 * Registers the bitmap as a viewer of its data for exactly as long as it holds that data. Bounds
 * and hit testing both follow the data's rectangle.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/render/BitmapData.h"

namespace runtime {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, bool smoothing)
    : bitmapData_(std::move(bitmapData)), smoothing_(smoothing) {
    setClassName("Bitmap");
    if (bitmapData_) bitmapData_->addViewer(*this);
}

Bitmap::~Bitmap() {
    if (bitmapData_) bitmapData_->removeViewer(*this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == bitmapData_) return;
    if (bitmapData_) bitmapData_->removeViewer(*this);
    bitmapData_ = std::move(data);
    if (bitmapData_) bitmapData_->addViewer(*this);
    markChanged();
}

Rectangle Bitmap::contentBounds(bool) const {
    if (!bitmapData_ || bitmapData_->disposed()) return {};
    return bitmapData_->rect();
}

// The whole rectangle counts as a hit, transparent pixels included.
bool Bitmap::hitTestContent(const Point& local) const { return contentBounds(false).contains(local.x, local.y); }

}  // namespace runtime
