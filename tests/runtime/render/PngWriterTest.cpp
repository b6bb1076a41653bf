/*
 * Writes a small bitmap to a PNG in the temporary directory, loads it with Cairo and compares
 * pixels, then checks that a bad path and a disposed bitmap are both reported by a false return.
 */
#include "runtime/render/PngWriter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"
#include "runtime/render/CairoHandles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace runtime;

TEST(PngWriter, WritesPixelsThatReadBack) {
    BitmapData bitmap(3, 2, true, 0);
    bitmap.setPixel32(1, 1, 0xFF336699);
    bitmap.setPixel32(2, 0, 0x80FF0000);
    const std::string path = testing::TempDir() + "png_writer_test.png";
    ASSERT_TRUE(PngWriter::write(bitmap, path));
    SurfaceHandle read(cairo_image_surface_create_from_png(path.c_str()));
    // Cairo has read the whole image by now. Deleting before the assertion, which leaves the test
    // when it fails, keeps the file from being left behind.
    std::remove(path.c_str());
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    BitmapData copy(3, 2, true, 0);
    cairo_t* cr = cairo_create(copy.surface());
    cairo_set_source_surface(cr, read.get(), 0, 0);
    // SOURCE replaces the target's pixels, alpha included, rather than blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(copy.getPixel32(1, 1), 0xFF336699u);
    // Compared with what the source bitmap reports, not with the literal, so rounding of a
    // translucent colour as it was stored does not matter.
    EXPECT_EQ(copy.getPixel32(2, 0), bitmap.getPixel32(2, 0));
    EXPECT_EQ(copy.getPixel32(0, 0), 0u);
}

TEST(PngWriter, ReportsFailure) {
    BitmapData bitmap(1, 1);
    // The bitmap is good and only the path fails; below, the path is good and only the bitmap
    // fails.
    EXPECT_FALSE(PngWriter::write(bitmap, "/nonexistent-dir/x.png"));
    bitmap.dispose();
    EXPECT_FALSE(PngWriter::write(bitmap, testing::TempDir() + "disposed.png"));
}

}  // namespace
