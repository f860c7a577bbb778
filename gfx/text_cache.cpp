// Threads: UI thread only; the cache is not locked.

#include "gfx/text_cache.h"

#include <climits>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gfx/glyph_decoder.h"

namespace {

// All records together stay below this; the least recently used go first.
constexpr size_t kMostBytes = size_t(4) << 20;
// Texts seen (recorded or not) stay below this many.
constexpr size_t kMostTexts = 4096;

struct KeyView {
    const trueFont* font;
    uint16_t colour;
    uint8_t alpha;
    std::string_view text;
};

struct Key {
    const trueFont* font;
    uint16_t colour;
    uint8_t alpha;
    std::string text;
    KeyView view() const { return {font, colour, alpha, text}; }
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
        size_t h = std::hash<std::string_view>{}(k.text);
        h ^= std::hash<const void*>{}(k.font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= (size_t(k.colour) << 8 | k.alpha) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }
    size_t operator()(const Key& k) const { return (*this)(k.view()); }
};

struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const KeyView& k) { return k; }
    static KeyView view(const Key& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const KeyView x = view(a);
        const KeyView y = view(b);
        return x.font == y.font && x.colour == y.colour && x.alpha == y.alpha && x.text == y.text;
    }
};

struct Entry {
    Key key;
    bool recorded = false;
    DrawingRecord record;
};

using Lru = std::list<Entry>;  // most recently used first

struct TextCache {
    Lru entries;
    std::unordered_map<Key, Lru::iterator, KeyHash, KeyEqual> index;
    size_t bytes = 0;

    void forgetOldest() {
        Entry& oldest = entries.back();
        if (oldest.recorded) {
            bytes -= oldest.record.bytes();  // a text drawn only once never added any
        }
        index.erase(oldest.key);
        entries.pop_back();
    }
};

// Constructed before main and never destroyed, like the cache of rendered pictures: a frame drawn
// while the process ends still finds it whole.
union CacheStorage {
    TextCache cache;
    CacheStorage() : cache() {}
    ~CacheStorage() {}
};
CacheStorage cacheStorage;

TextCache& textCache() {
    return cacheStorage.cache;
}

DrawingRecord recordText(uint16_t colour, uint8_t alpha, const trueFont* font, const char* text) {
    constexpr int far = INT_MAX / 4;
    DrawingRecord::Recording recording(0xFFFF, 0xFFFF, alpha);
    DrawingRecord::Recorder recorder(&recording);
    gfxAlgorithms::TrueFont::decodeText(recorder, gfxAlgorithms::TrueFont::Bounds{-far, -far, far, far}, font, 0, 0,
                                        text, colour);
    return recording.finish();
}

}  // namespace

bool gfx_textCacheDraw(image* target, const DrawingRecord::Bounds& bounds, uint16_t colour, uint8_t alpha,
                       const trueFont* font, int x, int y, const char* text) {
    TextCache& cache = textCache();
    const KeyView key{font, colour, alpha, text};
    const auto found = cache.index.find(key);
    if (found == cache.index.end()) {
        // The first time: remembered, drawn by the caller.
        while (cache.entries.size() >= kMostTexts) {
            cache.forgetOldest();
        }
        cache.entries.push_front(Entry{Key{font, colour, alpha, std::string(text)}, false, {}});
        cache.index.emplace(cache.entries.front().key, cache.entries.begin());
        return false;
    }
    Entry& entry = *found->second;
    cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
    if (!entry.recorded) {
        entry.record = recordText(colour, alpha, font, text);
        entry.recorded = true;
        cache.bytes += entry.record.bytes();
        // The newest record stays even if it alone passes the limit.
        while (cache.bytes > kMostBytes && cache.entries.size() > 1) {
            cache.forgetOldest();
        }
    }
    if (!entry.record.valid()) {
        return false;
    }
    entry.record.replay(target, x, y, bounds);
    return true;
}

TextCacheSize gfx_textCacheSize() {
    const TextCache& cache = textCache();
    return {cache.entries.size(), cache.bytes};
}
