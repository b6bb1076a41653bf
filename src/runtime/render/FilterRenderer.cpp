/*
 * Filters an offscreen layer by reading its premultiplied words into memory, working on byte
 * planes taken from them and writing a new layer. The area read is first grown by the blur margins
 * and any offset, so that the spread has room. Glow and drop shadow share one path, which blurs
 * the alpha, tints it through a lookup table and composes it with the object. Bevel tints the
 * difference of two shifted samples of the blurred alpha instead. The reach functions use the same
 * margins and offsets as the drawing, so the two have to change together.
 */
#include "runtime/render/FilterRenderer.h"

#include "runtime/render/BoxBlur.h"
#include "runtime/render/Premultiply.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace runtime {

namespace {

using Plane = std::vector<uint8_t>;
using P = Premultiply;

// The premultiplied words of an image, row by row, with the area they cover.
struct Image {
    PixelRect area;
    std::vector<uint32_t> words;

    int width() const { return area.width(); }
    int height() const { return area.height(); }
    size_t size() const { return words.size(); }
};

PixelRect grown(const PixelRect& r, int dx, int dy) { return {r.x0 - dx, r.y0 - dy, r.x1 + dx, r.y1 + dy}; }

// An empty image when the area is too large to hold.
Image readImage(const Offscreen& source, const PixelRect& area) {
    Offscreen copy = source.copiedInto(area);
    if (copy.empty()) return {};
    Image image{area, std::vector<uint32_t>(static_cast<size_t>(area.width()) * area.height())};
    ImagePixels pixels(copy.surface());
    for (int y = 0; y < area.height(); ++y) {
        // Copied row by row because rows of a surface can be padded, while `words` holds them
        // without gaps.
        std::memcpy(image.words.data() + static_cast<size_t>(y) * area.width(), pixels.row(y),
                    area.width() * sizeof(uint32_t));
    }
    return image;
}

Offscreen writeImage(const Image& image) {
    Offscreen out(image.area);
    if (out.empty()) return out;
    ImagePixels pixels(out.surface());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(pixels.row(y), image.words.data() + static_cast<size_t>(y) * image.width(),
                    image.width() * sizeof(uint32_t));
    }
    return out;
}

Plane alphaPlane(const Image& image, bool inverted) {
    Plane plane(image.size());
    for (size_t i = 0; i < image.size(); ++i) {
        uint8_t a = static_cast<uint8_t>(P::alphaOf(image.words[i]));
        // The complement is high where the object is absent, which is what an inner shadow or glow
        // grows from.
        plane[i] = inverted ? 255 - a : a;
    }
    return plane;
}

// plane(x - dx, y - dy), with `outside` beyond its edges.
Plane shifted(const Plane& plane, int width, int height, int dx, int dy, uint8_t outside) {
    // With dx = 3, the pixel at x = 5 takes the value from x = 2, and columns 0 to 2 keep
    // `outside` because their source lies left of the plane.
    if (dx == 0 && dy == 0) return plane;
    Plane out(plane.size(), outside);
    for (int y = 0; y < height; ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= height) continue;
        for (int x = 0; x < width; ++x) {
            int sx = x - dx;
            if (sx >= 0 && sx < width)
                out[static_cast<size_t>(y) * width + x] = plane[static_cast<size_t>(sy) * width + sx];
        }
    }
    return out;
}

// Rounds before clamping to a byte: at strength 2, a value of 100 becomes 200 and a value of 200
// stops at 255.
uint8_t strengthened(int value, double strength) {
    return static_cast<uint8_t>(std::clamp(std::round(value * strength), 0.0, 255.0));
}

// The premultiplied word of a filter colour for every coverage byte, after
// strength and alpha.
struct ColourRamp {
    std::array<uint32_t, 256> words;

    ColourRamp(uint32_t rgb, double alpha, double strength) {
        for (int coverage = 0; coverage < 256; ++coverage) {
            // Strength saturates before alpha applies, so alpha caps the result however strong the
            // filter is. At strength 2 and alpha 0.5, coverage 100 gives 200 and then 100, while
            // coverage 200 gives 255 and then 128.
            double a = std::round(strengthened(coverage, strength) * std::clamp(alpha, 0.0, 1.0));
            words[coverage] = P::solid(rgb, static_cast<uint32_t>(std::clamp(a, 0.0, 255.0)));
        }
    }
    uint32_t operator[](uint8_t coverage) const { return words[coverage]; }
};

struct Offset {
    int dx = 0, dy = 0;
};

// Offsets beyond this many pixels are held at it.
constexpr double kMaxDistance = 2048;

// Turns a distance and an angle into whole pixels, each component held on its own: distance 4 at
// 45 degrees gives 2.83 both ways, so (3, 3). Non-finite input gives no offset, and clamping
// before lround keeps the conversion to int in range.
Offset offsetFor(double distance, double angleDegrees) {
    if (!std::isfinite(distance) || !std::isfinite(angleDegrees)) return {};
    double radians = angleDegrees * std::numbers::pi / 180;
    auto component = [&](double v) {
        return static_cast<int>(std::lround(std::clamp(v * distance, -kMaxDistance, kMaxDistance)));
    };
    return {component(std::cos(radians)), component(std::sin(radians))};
}

Offscreen blurFilter(const Offscreen& source, const BlurFilter& f) {
    BoxBlur blur(f.blurX, f.blurY, f.quality);
    if (blur.identity()) return source.copiedInto(source.area());
    Image image = readImage(source, grown(source.area(), blur.marginX(), blur.marginY()));
    // Blurs the four bytes of the word one after another, each as its own plane. Colour is
    // premultiplied, so transparent pixels add no colour of their own to their neighbours.
    for (int shift = 0; shift < 32; shift += 8) {
        Plane plane(image.size());
        for (size_t i = 0; i < image.size(); ++i) plane[i] = static_cast<uint8_t>(image.words[i] >> shift);
        blur.blur(plane, image.width(), image.height());
        for (size_t i = 0; i < image.size(); ++i) {
            image.words[i] = (image.words[i] & ~(0xFFu << shift)) | (uint32_t(plane[i]) << shift);
        }
    }
    return writeImage(image);
}

// Glow and drop shadow: a blurred, tinted copy of the alpha (or, inner, of
// its complement) laid under the object or, inner, over it inside its shape.
struct ShadowSpec {
    // Filled by position in FilterRenderer::apply, so a change in the order of these fields, above
    // all of the three flags, has to be made there too.
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
    Offset offset;
};

// Works on one pixel. The inner form scales the shadow by the object's alpha to keep it within the
// shape, and there knockout and hideObject have the same effect. In the outer form knockout is
// tested first and keeps the shadow only where the object is not, while hideObject alone keeps the
// whole shadow, also beneath the object's place.
uint32_t composeShadow(uint32_t object, uint32_t shadow, const ShadowSpec& s) {
    uint32_t objectAlpha = P::alphaOf(object);
    if (s.inner) {
        uint32_t inside = P::scaleWord(shadow, objectAlpha);
        return (s.knockout || s.hideObject) ? inside : P::over(inside, object);
    }
    if (s.knockout) return P::scaleWord(shadow, 255 - objectAlpha);
    return s.hideObject ? shadow : P::over(object, shadow);
}

Offscreen shadowFilter(const Offscreen& source, const ShadowSpec& s) {
    BoxBlur blur(s.blurX, s.blurY, s.quality);
    Image image = readImage(source, grown(source.area(), blur.marginX() + std::abs(s.offset.dx),
                                          blur.marginY() + std::abs(s.offset.dy)));
    // Beyond the image the object's alpha is 0, so its complement there is 255. Filling with 0 for
    // an inner shadow would cut a gap into it along the side it is shifted away from.
    uint8_t outside = s.inner ? 255 : 0;
    // The plane is a separate copy of the alpha, so the loop below can overwrite the image's words
    // while composing.
    Plane plane =
        shifted(alphaPlane(image, s.inner), image.width(), image.height(), s.offset.dx, s.offset.dy, outside);
    blur.blur(plane, image.width(), image.height());
    ColourRamp ramp(s.color, s.alpha, s.strength);
    for (size_t i = 0; i < image.size(); ++i)
        image.words[i] = composeShadow(image.words[i], ramp[plane[i]], s);
    return writeImage(image);
}

// Splits the bevel by the object's alpha into a part inside the shape and a part outside it, then
// keeps what the type asks for. Full puts the inside part over the object and both over the
// outside part; knockout leaves the object out.
uint32_t composeBevel(uint32_t object, uint32_t bevel, const BevelFilter& f) {
    uint32_t objectAlpha = P::alphaOf(object);
    uint32_t inside = P::scaleWord(bevel, objectAlpha);
    uint32_t outside = P::scaleWord(bevel, 255 - objectAlpha);
    switch (f.type) {
        case BevelType::Inner:
            return f.knockout ? inside : P::over(inside, object);
        case BevelType::Outer:
            return f.knockout ? outside : P::over(object, outside);
        case BevelType::Full:
            return f.knockout ? P::over(inside, outside) : P::over(P::over(inside, object), outside);
    }
    return object;
}

// A bevel lights the edges facing the angle's opposite side: the blurred
// alpha sampled towards the angle minus the same sampled away from it gives
// the highlight, its negative the shadow.
Offscreen bevelFilter(const Offscreen& source, const BevelFilter& f) {
    BoxBlur blur(f.blurX, f.blurY, f.quality);
    Offset o = offsetFor(f.distance, f.angle);
    Image image = readImage(
        source, grown(source.area(), blur.marginX() + std::abs(o.dx), blur.marginY() + std::abs(o.dy)));
    const int w = image.width(), h = image.height();
    Plane blurred = alphaPlane(image, false);
    blur.blur(blurred, w, h);
    // Shifting by the negated offset reads the pixel at (x + dx, y + dy). With an offset of (3,
    // 3), a pixel on the shape's left edge finds the shape there and nothing on the other side, so
    // its difference is positive and it is highlighted; the right edge gets the shadow.
    Plane towards = shifted(blurred, w, h, -o.dx, -o.dy, 0);
    Plane away = shifted(blurred, w, h, o.dx, o.dy, 0);
    ColourRamp highlights(f.highlightColor, f.highlightAlpha, f.strength);
    ColourRamp shadows(f.shadowColor, f.shadowAlpha, f.strength);
    for (size_t i = 0; i < image.size(); ++i) {
        int difference = int(towards[i]) - int(away[i]);
        // The difference lies between -255 and 255, so its magnitude fits the byte index. Flat
        // areas give 0, for which the ramp's alpha is 0 too.
        uint32_t bevel = difference >= 0 ? highlights[uint8_t(difference)] : shadows[uint8_t(-difference)];
        image.words[i] = composeBevel(image.words[i], bevel, f);
    }
    return writeImage(image);
}

// One number serves all sides, so the larger of the two margins is taken.
int blurReach(double blurX, double blurY, int quality) {
    BoxBlur blur(blurX, blurY, quality);
    return std::max(blur.marginX(), blur.marginY());
}

int distanceReach(double distance, double angle) {
    Offset o = offsetFor(distance, angle);
    return std::max(std::abs(o.dx), std::abs(o.dy));
}

}  // namespace

// Picks the routine by the filter's type. Glow is a shadow with no offset that never hides the
// object.
Offscreen FilterRenderer::apply(const Offscreen& source, const Filter& filter) {
    if (source.empty()) return {};
    struct Visitor {
        const Offscreen& source;
        Offscreen operator()(const BlurFilter& f) const { return blurFilter(source, f); }
        Offscreen operator()(const GlowFilter& f) const {
            return shadowFilter(
                source,
                {f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout, false, {}});
        }
        Offscreen operator()(const DropShadowFilter& f) const {
            return shadowFilter(source, {f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner,
                                         f.knockout, f.hideObject, offsetFor(f.distance, f.angle)});
        }
        Offscreen operator()(const BevelFilter& f) const { return bevelFilter(source, f); }
    };
    return std::visit(Visitor{source}, filter);
}

Offscreen FilterRenderer::apply(const Offscreen& source, const FilterList& filters) {
    // Starting from a copy means that an empty list still answers a layer of its own. Each filter
    // then works on the result of the one before, so their order matters and their margins add up;
    // once a result is empty, it stays empty.
    Offscreen current = source.copiedInto(source.area());
    for (const auto& filter : filters) current = apply(current, filter);
    return current;
}

// Blur and offset are added because the shadow or bevel is both spread and moved. Inner filters
// count in full too, since their area is grown in the same way.
int FilterRenderer::reach(const Filter& filter) {
    struct Visitor {
        int operator()(const BlurFilter& f) const { return blurReach(f.blurX, f.blurY, f.quality); }
        int operator()(const GlowFilter& f) const { return blurReach(f.blurX, f.blurY, f.quality); }
        int operator()(const DropShadowFilter& f) const {
            return blurReach(f.blurX, f.blurY, f.quality) + distanceReach(f.distance, f.angle);
        }
        int operator()(const BevelFilter& f) const {
            return blurReach(f.blurX, f.blurY, f.quality) + distanceReach(f.distance, f.angle);
        }
    };
    return std::visit(Visitor{}, filter);
}

Filter FilterRenderer::scaled(const Filter& filter, double scaleX, double scaleY) {
    const double sx = std::abs(scaleX), sy = std::abs(scaleY), mean = std::sqrt(sx * sy);
    return std::visit(
        [&](auto f) -> Filter {
            // `f` is a copy, so the caller's filter stays as it was. At scales 2 and 8 the mean is
            // 4: blurs of 4 by 4 become 8 by 32, and a distance of 4 becomes 16. Scales are taken
            // without sign, so mirrored content keeps its blur amounts, and the angle is not
            // changed.
            f.blurX *= sx;
            f.blurY *= sy;
            // Compiled only for filter types that have a distance.
            if constexpr (requires { f.distance; }) f.distance *= mean;
            return f;
        },
        filter);
}

int FilterRenderer::reach(const FilterList& filters) {
    int total = 0;
    // Reaches are summed because each filter can spread further what the one before has already
    // spread.
    for (const auto& filter : filters) total += reach(filter);
    return total;
}

}  // namespace runtime
