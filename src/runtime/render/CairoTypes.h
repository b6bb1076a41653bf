#pragma once

// The Cairo types that the runtime's public headers pass by pointer, declared
// without <cairo.h>: the layers above the runtime never see Cairo's headers.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;
