#pragma once
// A small trueFont assembled byte by byte for tests, so that glyph boxes, advances and code
// streams are known exactly whatever the built-in typeface looks like.

#include "gfx/font.h"

#include <cstdint>
#include <vector>

struct TestGlyph {
    unsigned code;
    int top;
    int bearing;
    int width;
    int height;
    int advance;
    std::vector<uint8_t> codes;  // the code stream
    bool inQuickTable = true;    // printable ASCII only: false puts it in the code table
};

class TestFont {
public:
    TestFont(uint8_t height, int8_t baselineShift, uint8_t lineHeight, std::vector<TestGlyph> glyphs) {
        bytes.assign(196, 0);
        bytes[0] = height;
        bytes[1] = uint8_t(baselineShift);
        bytes[2] = 0;
        bytes[3] = lineHeight;
        std::vector<uint8_t> glyphData;
        std::vector<std::pair<unsigned, uint32_t>> table;
        for (const TestGlyph& g : glyphs) {
            const uint32_t offset = 4 + uint32_t(glyphData.size());
            const uint8_t header[8] = {uint8_t(int8_t(g.top)), uint8_t(int8_t(g.bearing)), uint8_t(g.width),
                                       uint8_t(g.height), uint8_t(g.advance), 0,
                                       uint8_t(g.codes.size()), uint8_t(g.codes.size() >> 8)};
            glyphData.insert(glyphData.end(), header, header + 8);
            glyphData.insert(glyphData.end(), g.codes.begin(), g.codes.end());
            if (g.inQuickTable && g.code >= 0x20 && g.code <= 0x7E) {
                bytes[4 + 2 * (g.code - 0x20)] = uint8_t(offset);
                bytes[5 + 2 * (g.code - 0x20)] = uint8_t(offset >> 8);
            } else {
                table.emplace_back(g.code, offset);  // callers list codes in ascending order
            }
        }
        put(table.size(), 2);
        for (const auto& entry : table) {
            put(entry.first, 2);
        }
        for (const auto& entry : table) {
            put(entry.second, 4);
        }
        put(glyphData.size(), 4);
        bytes.insert(bytes.end(), glyphData.begin(), glyphData.end());
    }

    const trueFont* font() const { return reinterpret_cast<const trueFont*>(bytes.data()); }

private:
    void put(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(uint8_t(value >> (8 * i)));
        }
    }
    std::vector<uint8_t> bytes;
};

// The font most text tests use: baseline shift -3, so a glyph's rows are y + top - 3 onwards.
//   ' '  empty box at the baseline (row 6), advance 2
//   'A'  3 x 5 solid box at rows 1..5, bearing 1, advance 4
//   'B'  4 x 2 box at rows 1..2, advance 5, levels 31 16 16 0 / 8 8 8 31 (run 0 ends it)
//   'g'  2 x 6 solid box at rows 3..8, advance 3
//   'z'  2 x 2 solid box at rows 2..3, advance 7, found through the code table
//   U+00E9 3 x 6 solid box at rows 0..5, advance 5
//   U+25A1 4 x 4 solid box at rows 1..4, advance 6: drawn for missing characters
inline const TestFont& sampleFont() {
    static const TestFont font(12, -3, 13,
                               {
                                   {' ', 9, 0, 0, 0, 2, {0x00}},
                                   {'A', 4, 1, 3, 5, 4, {0xFF, 0xFF, 0xF9}},
                                   {'B', 4, 0, 4, 2, 5, {0xF9, 0x82, 0x01, 0x43, 0xF8}},
                                   {'g', 6, 0, 2, 6, 3, {0xF8}},
                                   {'z', 5, 0, 2, 2, 7, {0xF8}, false},
                                   {0xE9, 3, 0, 3, 6, 5, {0xF8}},
                                   {0x25A1, 4, 0, 4, 4, 6, {0xF8}},
                               });
    return font;
}

// The font of the text-area tests: height 10, line height 12 (line skip 12 at 100 %).
//   letters and digits: 4 x 4 solid box at rows 1..4, advance 5
//   ' ' advance 3, '/' advance 2 (1 x 4 box), U+4E00 and U+4E8C advance 8 (7 x 4 box)
//   U+25A1 advance 6 (missing characters)
inline const TestFont& areaFont() {
    static const TestFont font = [] {
        std::vector<TestGlyph> glyphs;
        glyphs.push_back({' ', 3, 0, 0, 0, 3, {0x00}});
        glyphs.push_back({'/', 1, 0, 1, 4, 2, {0xF8}});
        for (unsigned c = 0x21; c <= 0x7E; ++c) {
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                glyphs.push_back({c, 1, 0, 4, 4, 5, {0xF8}});
            }
        }
        glyphs.push_back({0x25A1, 1, 0, 5, 4, 6, {0xF8}});
        glyphs.push_back({0x4E00, 1, 0, 7, 4, 8, {0xF8}});
        glyphs.push_back({0x4E8C, 1, 0, 7, 4, 8, {0xF8}});
        return TestFont(10, 0, 12, glyphs);
    }();
    return font;
}
