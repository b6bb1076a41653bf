#pragma once

#include "FrameTiming.h"
#include "runtime/render/BitmapData.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

// The floor any software renderer pays for a frame: one bare copy of a
// whole frame's pixels onto another of the same size.
inline void copyFrame(const runtime::BitmapData& source, runtime::BitmapData& frame) {
    cairo_t* cr = cairo_create(frame.surface());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame.surface());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
}

// The median of 200 bare copies of a width x height frame.
inline double bareCopyMedianMs(int width, int height) {
    runtime::BitmapData source(width, height, false, 0x336699);
    runtime::BitmapData frame(width, height, false, 0);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        auto start = FrameClock::now();
        copyFrame(source, frame);
        times.push_back(msSince(start));
    }
    return percentile(times, 0.5);
}
