#include "runtime/render/Offscreen.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace runtime {

namespace {

// Pixel buffers of offscreen images that went, kept for the next images:
// a fresh buffer of a few hundred kilobytes costs page faults and zeroing
// by the system every time, and layers come and go with every frame.
class BufferPool {
public:
    struct Buffer {
        std::unique_ptr<unsigned char[]> data;
        size_t size = 0;
    };

    static constexpr size_t kKeptBytes = 64u << 20;

    static BufferPool& instance() {
        static BufferPool* pool = new BufferPool;  // outlives every surface
        return *pool;
    }

    // The smallest kept buffer of at least `size` bytes, or a new one; not cleared.
    Buffer take(size_t size) {
        std::lock_guard lock(mutex_);
        auto best = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->size >= size && (best == kept_.end() || it->size < best->size)) best = it;
        if (best == kept_.end()) return {std::make_unique_for_overwrite<unsigned char[]>(size), size};
        Buffer buffer = std::move(*best);
        keptBytes_ -= buffer.size;
        kept_.erase(best);
        return buffer;
    }

    // Keeps the buffer while the kept ones stay within kKeptBytes, dropping the oldest.
    void give(Buffer buffer) {
        std::lock_guard lock(mutex_);
        if (buffer.size > kKeptBytes) return;
        keptBytes_ += buffer.size;
        kept_.push_back(std::move(buffer));
        while (keptBytes_ > kKeptBytes) {
            keptBytes_ -= kept_.front().size;
            kept_.erase(kept_.begin());
        }
    }

private:
    std::mutex mutex_;
    std::vector<Buffer> kept_;
    size_t keptBytes_ = 0;
};

const cairo_user_data_key_t kBufferKey{};

void giveBack(void* buffer) {
    auto* owned = static_cast<BufferPool::Buffer*>(buffer);
    BufferPool::instance().give(std::move(*owned));
    delete owned;
}

// A transparent ARGB32 surface over a pooled buffer, which goes back to the
// pool when Cairo lets go of the surface.
cairo_surface_t* pooledSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0 || height <= 0) return nullptr;
    const size_t size = size_t(stride) * size_t(height);
    if (size > BufferPool::kKeptBytes) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* buffer = new BufferPool::Buffer(BufferPool::instance().take(size));
    std::memset(buffer->data.get(), 0, size);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(buffer->data.get(), CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kBufferKey, buffer, giveBack) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        giveBack(buffer);
        return nullptr;
    }
    return surface;
}

}  // namespace

Offscreen::Offscreen(const PixelRect& area) : area_(area) {
    if (area.empty()) return;
    surface_.reset(pooledSurface(area.width(), area.height()));
    if (surface_ && cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) surface_.reset();
    if (!surface_) {
        area_ = {};
        return;
    }
    cairo_surface_set_device_offset(surface_.get(), -area.x0, -area.y0);
}

ContextHandle Offscreen::createContext() const { return ContextHandle(cairo_create(surface_.get())); }

Offscreen Offscreen::copiedInto(const PixelRect& area) const {
    Offscreen copy(area);
    if (copy.empty() || empty()) return copy;
    ContextHandle cr = copy.createContext();
    cairo_set_source_surface(cr.get(), surface_.get(), 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return copy;
}

}  // namespace runtime
