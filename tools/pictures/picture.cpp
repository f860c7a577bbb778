/*
 * Renders SVG text into a fixed-size ARGB picture, and reads and writes whole files for the
 * picture tools. designSize gets the drawing's own size from a render at scale 1.
 * picture_renderSvgIn scales the drawing to fit an area and copies its pixels into a transparent
 * picture. picture_renderSvg does the same with the area inset by a margin.
 */
#include "tools/pictures/picture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "gfx/svg_render.h"

namespace {

// Lets unique_ptr release renderer images with svgrender_free, so each return path frees them.
struct SvgImageFree {
    void operator()(svgrender_image* img) const { svgrender_free(img); }
};

// The SVG's own size, from a render at scale 1 (the renderer reports nothing else).
bool designSize(const std::string& svg, int* w, int* h) {
    std::unique_ptr<svgrender_image, SvgImageFree> probe(
        svgrender_load(svg.data(), int(svg.size()), 1.0f));
    if (!probe) {
        return false;
    }
    *w = probe->width;
    *h = probe->height;
    return *w > 0 && *h > 0;
}

}  // namespace

bool picture_renderSvg(const std::string& svg, int width, int height, int margin, Picture* out,
                       std::string* error) {
    // A margin of more than half a side gives an area width or height of zero or less, which
    // picture_renderSvgIn then treats as 1 pixel.
    return picture_renderSvgIn(svg, width, height, PictureArea{margin, margin, width - 2 * margin, height - 2 * margin},
                               out, error);
}

bool picture_renderSvgIn(const std::string& svg, int width, int height, const PictureArea& area, Picture* out,
                         std::string* error) {
    int designW = 0;
    int designH = 0;
    if (width <= 0 || height <= 0 || !designSize(svg, &designW, &designH)) {
        *error = "cannot render the SVG";
        return false;
    }
    const int boxW = std::max(1, area.w);
    const int boxH = std::max(1, area.h);
    // The smaller ratio keeps the proportions. A 100x50 drawing in a 200x200 area gets scale 2, so
    // 200x100, and offsetY (0 + 200 - 100) / 2 = 50 centres it vertically.
    const double scale = std::min(double(boxW) / designW, double(boxH) / designH);
    svgrender_set_format(SVGRENDER_FORMAT_ARGB);
    std::unique_ptr<svgrender_image, SvgImageFree> img(
        svgrender_load(svg.data(), int(svg.size()), float(scale)));
    if (!img) {
        *error = "cannot render the SVG at its size";
        return false;
    }
    out->width = width;
    out->height = height;
    // Every pixel starts as 0, transparent, so whatever the drawing does not cover stays clear.
    out->argb.assign(size_t(width) * size_t(height), 0);
    // Rounding up may leave the rendering a pixel larger than the box; centring crops it evenly.
    const int offsetX = (2 * area.x + boxW - img->width) / 2;
    const int offsetY = (2 * area.y + boxH - img->height) / 2;
    for (int y = 0; y < img->height; ++y) {
        const int ty = y + offsetY;
        // Rows and columns that fall outside the picture are dropped, which crops a rendering that
        // lands partly outside it.
        if (ty < 0 || ty >= height) {
            continue;
        }
        for (int x = 0; x < img->width; ++x) {
            const int tx = x + offsetX;
            if (tx < 0 || tx >= width) {
                continue;
            }
            uint32_t word;
            std::memcpy(&word, img->data + size_t(y) * img->stride + size_t(x) * 4, 4);
            out->argb[size_t(ty) * width + tx] = word;
        }
    }
    return true;
}

bool picture_readFile(const std::string& path, std::string* contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool picture_writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}
