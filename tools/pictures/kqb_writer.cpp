/*
 * Writes the .kqb image file: kqb_encode checks the picture, writes a little-endian header of
 * width, height and encoding, then hands the pixels to the body writer for that encoding. Colour
 * bodies go through the RGB565 converters, encoding 4 searches each 4x4 block for its best DXT1
 * end points with kqb_dxt1Block, and alpha-only data comes from the gfx RLEALPHA encoder through
 * kqb_alphaCodes, which the icon generator also calls directly.
 */
#include "tools/pictures/kqb_writer.h"

#include <algorithm>
#include <cstring>

#include "gfx/image.h"
#include "gfx/rlealpha_encode.h"

namespace {

// Every multi-byte field is written low byte first; put32 writes 0x12345678 as 78 56 34 12.
void put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(uint8_t(v));
    out->push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>* out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}

// The picture's colour over black, as RGB565.
uint16_t opaque565(uint32_t argb) {
    // Each channel is scaled by alpha with truncation before its low bits are dropped: 0x80FF0000
    // gives red 255 * 128 / 255 = 128, then 128 >> 3 = 16, so 0x8000.
    const uint32_t a = argb >> 24;
    const uint32_t r = ((argb >> 16) & 0xFF) * a / 255;
    const uint32_t g = ((argb >> 8) & 0xFF) * a / 255;
    const uint32_t b = (argb & 0xFF) * a / 255;
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void colourPlane(const Picture& p, bool overBlack, std::vector<uint8_t>* out) {
    for (uint32_t argb : p.argb) {
        // Encoding 0 has no alpha, so it takes the colour over black; encoding 1 stores the plain
        // colour because its alpha runs follow.
        put16(out, overBlack ? opaque565(argb) : kqb_rgb565(argb));
    }
}

// u16 codes: alpha in the low byte, run length - 1 (0-255) in the high byte.
void alphaRuns(const Picture& p, std::vector<uint8_t>* out) {
    std::vector<uint16_t> codes;
    size_t i = 0;
    while (i < p.argb.size()) {
        const uint8_t alpha = uint8_t(p.argb[i] >> 24);
        size_t n = 1;
        // Runs stop at 256 so that n - 1 fits the high byte: 300 pixels of alpha 0 give 0xFF00 and
        // then 0x2B00 for the remaining 44.
        while (i + n < p.argb.size() && n < 256 && uint8_t(p.argb[i + n] >> 24) == alpha) {
            ++n;
        }
        codes.push_back(uint16_t(((n - 1) << 8) | alpha));
        i += n;
    }
    // The run list is prefixed by its length in bytes, two per code.
    put32(out, uint32_t(codes.size() * 2));
    for (uint16_t code : codes) {
        put16(out, code);
    }
}

struct Rgb {
    int r, g, b;  // 5, 6, 5 bits
};

Rgb split(uint16_t c) { return {c >> 11, (c >> 5) & 63, c & 31}; }
uint16_t join(Rgb c) { return uint16_t((c.r << 11) | (c.g << 5) | c.b); }

int distance(uint16_t a, uint16_t b) {
    const Rgb x = split(a);
    const Rgb y = split(b);
    // Channels weighted to a common 8-bit scale.
    const int dr = (x.r - y.r) * 8;
    const int dg = (x.g - y.g) * 4;
    const int db = (x.b - y.b) * 8;
    return dr * dr + dg * dg + db * db;
}

// The four-colour palette the decoder builds for c0 > c1.
void palette(uint16_t c0, uint16_t c1, uint16_t p[4]) {
    const Rgb a = split(c0);
    const Rgb b = split(c1);
    p[0] = c0;
    p[1] = c1;
    // Thirds are truncated per channel: red 31 and 0 give 20 and 10.
    p[2] = join({(2 * a.r + b.r) / 3, (2 * a.g + b.g) / 3, (2 * a.b + b.b) / 3});
    p[3] = join({(a.r + 2 * b.r) / 3, (a.g + 2 * b.g) / 3, (a.b + 2 * b.b) / 3});
}

void dxt1(const Picture& p, std::vector<uint8_t>* out) {
    // Blocks go row by row, left to right; a size that is not a multiple of 4 still gets blocks
    // for its last partial row and column, and a zero size writes none.
    for (int by = 0; by < p.height; by += 4) {
        for (int bx = 0; bx < p.width; bx += 4) {
            uint16_t colours[16];
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // Pixels past the edge repeat the edge so they do not spoil the palette.
                    const int sx = std::min(bx + x, p.width - 1);
                    const int sy = std::min(by + y, p.height - 1);
                    colours[y * 4 + x] = opaque565(p.at(sx, sy));
                }
            }
            uint8_t block[8];
            kqb_dxt1Block(colours, block);
            out->insert(out->end(), block, block + 8);
        }
    }
}

}  // namespace

uint16_t kqb_rgb565(uint32_t argb) {
    return uint16_t((((argb >> 16) & 0xFF) >> 3) << 11 | (((argb >> 8) & 0xFF) >> 2) << 5 | ((argb & 0xFF) >> 3));
}

void kqb_dxt1Block(const uint16_t colours[16], uint8_t out[8]) {
    // After sorting and removing duplicates at most 16 colours remain, so the search below tries
    // at most 120 pairs.
    std::vector<uint16_t> distinct(colours, colours + 16);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    // A single colour: c0 = c1 selects the three-colour palette whose entry 0 is exact.
    uint16_t best0 = distinct.back();
    uint16_t best1 = distinct.back();
    uint8_t bestIndex[16] = {};
    if (distinct.size() > 1) {
        long bestError = -1;
        // Every pair of the block's own colours as end points (drawings have few colours).
        for (size_t i = 0; i < distinct.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                const uint16_t c0 = distinct[i];  // the larger, so the palette has four colours
                const uint16_t c1 = distinct[j];
                uint16_t pal[4];
                palette(c0, c1, pal);
                long error = 0;
                uint8_t index[16];
                for (int k = 0; k < 16; ++k) {
                    int nearest = 0;
                    for (int e = 1; e < 4; ++e) {
                        // A tie keeps the lower palette entry, and a tie in total error below
                        // keeps the pair found first.
                        if (distance(colours[k], pal[e]) < distance(colours[k], pal[nearest])) {
                            nearest = e;
                        }
                    }
                    index[k] = uint8_t(nearest);
                    error += distance(colours[k], pal[nearest]);
                }
                if (bestError < 0 || error < bestError) {
                    bestError = error;
                    best0 = c0;
                    best1 = c1;
                    std::memcpy(bestIndex, index, 16);
                }
            }
        }
    }
    out[0] = uint8_t(best0);
    out[1] = uint8_t(best0 >> 8);
    out[2] = uint8_t(best1);
    out[3] = uint8_t(best1 >> 8);
    // Each row becomes one byte with column 0 in bits 1-0 and column 3 in bits 7-6, after the two
    // end points stored low byte first.
    for (int row = 0; row < 4; ++row) {
        uint8_t bits = 0;
        for (int col = 0; col < 4; ++col) {
            bits |= uint8_t(bestIndex[row * 4 + col] << (2 * col));
        }
        out[4 + row] = bits;
    }
}

std::vector<uint8_t> kqb_alphaCodes(const Picture& picture) {
    std::vector<uint8_t> codes;
    // The callback copies count code bytes out of the finished image and destroys it; a null image
    // leaves codes empty.
    gfxAlgorithms::RLEALPHA::encode encoder(picture.width, picture.height, [&codes](image* img) {
        if (img == nullptr) {
            return;
        }
        uint32_t count;
        std::memcpy(&count, reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_COUNT_OFFSET, 4);
        const uint8_t* first = reinterpret_cast<const uint8_t*>(img) + GFX_RLEALPHA_CODES_OFFSET;
        codes.assign(first, first + count);
        gfx_destroyImage(img);
    });
    for (uint32_t argb : picture.argb) {
        // Only bits 31-24 of each pixel are fed, in the picture's own order.
        encoder.push(uint8_t(argb >> 24));
    }
    encoder.finish();
    return codes;
}

std::vector<uint8_t> kqb_encode(const Picture& picture, int encoding) {
    std::vector<uint8_t> out;
    // A negative or oversize dimension, or a pixel count other than width x height, returns an
    // empty vector before anything is written.
    if (picture.width < 0 || picture.height < 0 || picture.width > 0xFFFF || picture.height > 0xFFFF ||
        picture.argb.size() != size_t(picture.width) * size_t(picture.height)) {
        return out;
    }
    put16(&out, uint16_t(picture.width));
    put16(&out, uint16_t(picture.height));
    put32(&out, uint32_t(encoding));
    switch (encoding) {
    case GFX_ENC_RGB565:
        colourPlane(picture, true, &out);
        break;
    case GFX_ENC_RGB565_RLEALPHA:
        colourPlane(picture, false, &out);
        alphaRuns(picture, &out);
        break;
    case GFX_ENC_DXT1:
        dxt1(picture, &out);
        break;
    case GFX_ENC_RLEALPHA: {
        const std::vector<uint8_t> codes = kqb_alphaCodes(picture);
        // Encoding 6 stores its code count ahead of the codes.
        put32(&out, uint32_t(codes.size()));
        out.insert(out.end(), codes.begin(), codes.end());
        break;
    }
    default:
        // An unknown encoding discards the header already written, so the result is empty.
        out.clear();
        break;
    }
    return out;
}
