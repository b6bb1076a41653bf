#pragma once

#include <cstdint>

namespace runtime {

class BitmapData;

// The largest difference of any one channel of two 0xAARRGGBB colours.
int channelDistance(uint32_t a, uint32_t b);
// The largest channel difference of any pixel of two bitmaps of one size,
// after their pending drawing is done.
int largestDifference(const BitmapData& a, const BitmapData& b);

}  // namespace runtime
