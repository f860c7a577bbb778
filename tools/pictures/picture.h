#pragma once
// A picture being prepared at build time: straight (not premultiplied) 0xAARRGGBB pixels, row
// by row, rendered from SVG and then written out as an image file or as built-in image data.

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t alphaAt(int x, int y) const { return uint8_t(at(x, y) >> 24); }
};

// The part of a picture that a drawing is fitted into.
struct PictureArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Renders SVG data into a width x height picture: scaled as large as fits inside `area`, keeping
// its proportions, centred in it; transparent around it. False with `error` set when the SVG
// cannot be rendered.
bool picture_renderSvgIn(const std::string& svg, int width, int height, const PictureArea& area, Picture* out,
                         std::string* error);

// The same with the area of the picture less `margin` pixels on every side.
bool picture_renderSvg(const std::string& svg, int width, int height, int margin, Picture* out,
                       std::string* error);

bool picture_readFile(const std::string& path, std::string* contents);
bool picture_writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
