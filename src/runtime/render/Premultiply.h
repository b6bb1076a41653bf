#pragma once

#include <algorithm>
#include <cstdint>

// Conversions between the unpremultiplied 0xAARRGGBB colour of the public API
// and the premultiplied words Cairo stores in ARGB32 surfaces. Opaque colours
// convert exactly both ways; translucent ones lose at most the rounding.
namespace runtime {

struct Premultiply {
    static uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
    static uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

    // round(c * a / 255) for bytes c and a.
    static uint32_t scaleByte(uint32_t c, uint32_t a) { return (c * a + 127) / 255; }

    static uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
        return (a << 24) | (r << 16) | (g << 8) | b;
    }

    static uint32_t toPremultiplied(uint32_t argb) {
        uint32_t a = alphaOf(argb);
        if (a == 255) return argb;
        if (a == 0) return 0;
        return pack(a, scaleByte(channel(argb, 16), a), scaleByte(channel(argb, 8), a),
                    scaleByte(channel(argb, 0), a));
    }

    static uint32_t unscaleByte(uint32_t c, uint32_t a) {
        return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
    }

    static uint32_t toUnpremultiplied(uint32_t word) {
        uint32_t a = alphaOf(word);
        if (a == 255) return word;
        if (a == 0) return 0;
        return pack(a, unscaleByte(channel(word, 16), a), unscaleByte(channel(word, 8), a),
                    unscaleByte(channel(word, 0), a));
    }

    // Every channel of a premultiplied word scaled by a byte factor.
    static uint32_t scaleWord(uint32_t word, uint32_t factor) {
        if (factor == 255) return word;
        if (factor == 0) return 0;
        return pack(scaleByte(channel(word, 24), factor), scaleByte(channel(word, 16), factor),
                    scaleByte(channel(word, 8), factor), scaleByte(channel(word, 0), factor));
    }

    // Porter-Duff "source over destination" on premultiplied words.
    static uint32_t over(uint32_t src, uint32_t dst) {
        uint32_t inv = 255 - alphaOf(src);
        if (inv == 0) return src;
        if (inv == 255) return dst;
        return pack(channel(src, 24) + scaleByte(channel(dst, 24), inv),
                    channel(src, 16) + scaleByte(channel(dst, 16), inv),
                    channel(src, 8) + scaleByte(channel(dst, 8), inv),
                    channel(src, 0) + scaleByte(channel(dst, 0), inv));
    }

    // A premultiplied word of colour 0xRRGGBB at the given alpha byte.
    static uint32_t solid(uint32_t rgb, uint32_t alpha) {
        return toPremultiplied((alpha << 24) | (rgb & 0xFFFFFF));
    }
};

}  // namespace runtime
