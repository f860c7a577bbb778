#pragma once
// A plain reading of RLEALPHA codes for the tests, independent of the drawing code: the alpha of
// each pixel in row order and how many code bytes that took.

#include <cstddef>
#include <cstdint>
#include <vector>

struct RleAlphaWalk {
    std::vector<uint8_t> alpha;  // exactly `pixels` values unless the codes ran out
    size_t codesUsed = 0;
    bool overran = false;        // the last run reached past `pixels`
};

inline RleAlphaWalk walkRleAlpha(const uint8_t* codes, size_t codeBytes, size_t pixels) {
    RleAlphaWalk walk;
    while (walk.alpha.size() < pixels && walk.codesUsed < codeBytes) {
        const uint8_t b = codes[walk.codesUsed++];
        if (b & 1) {
            const size_t n = ((b >> 2) & 63) + 1;
            const uint8_t a = (b & 2) ? 255 : 0;
            for (size_t i = 0; i < n; ++i) {
                if (walk.alpha.size() == pixels) {
                    walk.overran = true;
                    break;
                }
                walk.alpha.push_back(a);
            }
        } else {
            walk.alpha.push_back(b | 1);
        }
    }
    return walk;
}
