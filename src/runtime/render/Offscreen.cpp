#include "runtime/render/Offscreen.h"

#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <mutex>
#include <vector>

namespace runtime {

namespace {

// Memory mapped straight from the system, zero-filled and with its pages
// already present: faulting them in one call costs about half of touching
// them one by one, and a page first read then written by drawing would
// fault twice.
class PixelMemory {
public:
    PixelMemory() = default;
    explicit PixelMemory(size_t size) {
        void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (at == MAP_FAILED) return;
        data_ = static_cast<unsigned char*>(at);
        size_ = size;
    }
    ~PixelMemory() {
        if (data_) munmap(data_, size_);
    }
    PixelMemory(PixelMemory&& other) noexcept { *this = std::move(other); }
    PixelMemory& operator=(PixelMemory&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }

    unsigned char* data() const { return data_; }

private:
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

// Pixel buffers of offscreen images that went, kept for the next images:
// a fresh buffer costs page faults and zeroing by the system every time,
// and layers come and go with every frame.
class BufferPool {
public:
    struct Buffer {
        PixelMemory memory;
        size_t size = 0;
        bool zeroed = false;  // fresh from the system, never drawn on
    };

    static constexpr size_t kKeptBytes = 64u << 20;
    static constexpr size_t kSlack = 64u << 10;

    static BufferPool& instance() {
        static BufferPool* pool = new BufferPool;  // outlives every surface
        return *pool;
    }

    // The smallest kept buffer of `size` bytes up to an eighth or kSlack
    // more, or a new one: an image kept for long (a cache) does not hold on
    // to a much larger buffer that the next frame's layer then has to get anew.
    Buffer take(size_t size) {
        std::lock_guard lock(mutex_);
        const size_t slack = std::max(size / 8, kSlack);
        auto best = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->size >= size && it->size - size <= slack && (best == kept_.end() || it->size < best->size))
                best = it;
        if (best == kept_.end()) return {PixelMemory(size), size, true};
        Buffer buffer = std::move(*best);
        keptBytes_ -= buffer.size;
        kept_.erase(best);
        return buffer;
    }

    // Keeps the buffer while the kept ones stay within kKeptBytes, dropping the oldest.
    void give(Buffer buffer) {
        std::lock_guard lock(mutex_);
        if (buffer.size > kKeptBytes) return;
        buffer.zeroed = false;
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
    if (!buffer->memory.data()) {
        delete buffer;
        return nullptr;
    }
    if (!buffer->zeroed) std::memset(buffer->memory.data(), 0, size);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(buffer->memory.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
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
