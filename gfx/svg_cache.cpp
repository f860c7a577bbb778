// Threads: UI thread only (see svg_cache.h).
#include "gfx/svg_cache.h"

#include <cstring>

#include "gfx/exit_flag.h"

namespace {

// Storage whose member is constructed but never destroyed.
union CacheStorage {
    SvgRenderCache map;
    CacheStorage() : map() {}
    ~CacheStorage() {}
};
CacheStorage cacheStorage;

template <typename T>
T readField(const image* img, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(img) + offset, sizeof value);
    return value;
}

}  // namespace

SvgRenderCache& image2render = cacheStorage.map;

svgrender_image* svgLazyRender(const image* img) {
    if (doExit.load(std::memory_order_relaxed) || img == nullptr) {
        return nullptr;
    }
    svgrender_image*& entry = image2render[img];
    if (entry != nullptr) {
        return entry;
    }
    const auto length = readField<uint32_t>(img, GFX_SVGZ_LENGTH_OFFSET);
    const auto designHeight = readField<uint16_t>(img, GFX_SVGZ_DESIGN_HEIGHT_OFFSET);
    // Without a design height there is no scale to render at.
    if (designHeight == 0 || length > uint32_t(INT32_MAX)) {
        return nullptr;
    }
    svgrender_set_format(SVGRENDER_FORMAT_ARGB);
    const float scale = float(img->height) / float(designHeight);
    entry = svgrender_load(reinterpret_cast<const uint8_t*>(img) + GFX_SVGZ_DATA_OFFSET,
                           int(length), scale);
    return entry;
}
