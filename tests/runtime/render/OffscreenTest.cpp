/*
 * Checks how offscreen images pass pixel memory on. A buffer left by a destroyed image may serve a
 * later one, provided that it starts clear, nobody else holds it and it is not far too large. The
 * tests draw through Cairo and then compare raw pixel words or buffer addresses, so the order in
 * which images are made and destroyed is part of each test.
 */
#include "runtime/render/Offscreen.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace runtime;

void paintRed(const Offscreen& image) {
    ContextHandle cr = image.createContext();
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(image.surface());
}

uint32_t wordAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    // The stride counts bytes, so the row is found before the cast; x then counts whole 32-bit
    // pixels.
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// Images reuse the pixels of images that went: each must still start clear.
TEST(Offscreen, EveryImageStartsTransparentWhateverCameBefore) {
    for (int size : {64, 40, 64}) {
        Offscreen image({10, 10, 10 + size, 10 + size});
        ASSERT_FALSE(image.empty());
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 7) ASSERT_EQ(wordAt(image.surface(), x, y), 0u) << size;
        paintRed(image);
    }
}

TEST(Offscreen, PixelsStillHeldElsewhereAreNotHandedOn) {
    std::optional<Offscreen> first(Offscreen({0, 0, 32, 32}));
    paintRed(*first);
    // This reference outlives first. If second were given the same buffer, clearing it would wipe
    // the red that kept still shows.
    cairo_surface_t* kept = cairo_surface_reference(first->surface());
    first.reset();
    Offscreen second({0, 0, 32, 32});
    paintRed(second);
    ContextHandle cr = second.createContext();
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    EXPECT_EQ(wordAt(kept, 5, 5), 0xFFFF0000u);
    cairo_surface_destroy(kept);
}

// A small image kept for long would otherwise hold a large image's pixels
// that the next large image then has to get anew.
TEST(Offscreen, AnImageTakesNoKeptPixelsFarLargerThanItNeeds) {
    std::optional<Offscreen> large(Offscreen({0, 0, 400, 400}));
    // Serves as an address to compare and is not read through once large has gone.
    const unsigned char* largePixels = cairo_image_surface_get_data(large->surface());
    large.reset();
    Offscreen small({0, 0, 100, 100});
    EXPECT_NE(cairo_image_surface_get_data(small.surface()), largePixels);
    Offscreen again({0, 0, 400, 400});
    EXPECT_EQ(cairo_image_surface_get_data(again.surface()), largePixels);
}

}  // namespace
