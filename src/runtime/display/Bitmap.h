#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"

namespace runtime {

class BitmapData;

// A display object that shows bitmap data, which several bitmaps may share.
// Its content is the bitmap's pixel rectangle at (0, 0); with no (or
// disposed) data it shows nothing and has empty bounds. Smoothing filters the
// pixels when the bitmap is drawn scaled or rotated.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false);

    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { assign(smoothing_, v); }

    Rectangle contentBounds(bool includeStrokes) const override;
    bool hitTestContent(const Point& local) const override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
    bool smoothing_;
};

}  // namespace runtime
