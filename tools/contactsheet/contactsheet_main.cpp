// Draws every built-in image and every picture file with the program's drawing code into two
// PNG contact sheets, each item labelled with its name and source. Fails (status 1) when an
// image or a picture is missing or cannot be loaded.
//   contactsheet <icons.table> <pictures.table> <img dir> <icons.png> <pictures.png>
// Built-in images drawn from bootstrap-icons are white, those we drew ourselves yellow.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/blend.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/image_file.h"
#include "gfx/text.h"
#include "tools/pictures/icon_table.h"

namespace {

// Sheets are always this wide: layout wraps rows to fit it, and only the height grows with the
// number of items.
constexpr int kSheetWidth = 2400;
constexpr int kGap = 16;
// These colours are 16-bit pixels in the same 5-6-5 layout that writePng unpacks. kCell is filled
// behind each item with a 4-pixel margin.
constexpr uint16_t kBackground = 0x2104;
constexpr uint16_t kCell = 0x31A6;
constexpr uint16_t kBootstrapColour = 0xFFFF;
constexpr uint16_t kOwnColour = 0xFFE0;
// This is the side of the square block that drawReduced averages into one shown pixel, and also
// the divisor of a reduced picture's reserved size: a 640x480 picture gets a 160x120 cell.
constexpr int kPictureScale = 4;  // pictures are shown at a quarter of their size

// This deleter lets unique_ptr hand images back to gfx_destroyImage when an OwnedImage goes out of
// scope, including on the early returns in main.
struct ImageFree {
    void operator()(image* img) const { gfx_destroyImage(img); }
};
using OwnedImage = std::unique_ptr<image, ImageFree>;

// One cell of a sheet holds its two label lines, the size reserved for its image, and a callback
// that paints the image with its top-left corner at (x, y) on the sheet.
struct Item {
    std::string name;
    std::string source;
    int width;   // as shown
    int height;
    std::function<void(image* sheet, int x, int y)> draw;
};

// Height of one label line in the label font.
int lineHeight() {
    // Only the height is asked for, so the width pointer is null. The sample text has letters
    // reaching above and below the baseline.
    int height = 0;
    gfx_sizeText(font_segoe_10, nullptr, &height, "Ag_");
    return height + 2;
}

// This is the room under each image for the name and source lines plus 8 pixels. drawSheet places
// the labels 6 pixels below the image, inside this band, so the two must agree.
int labelHeight() { return 2 * lineHeight() + 8; }

// Shelf packing in the order given; returns the sheet height.
int layout(const std::vector<Item>& items, std::vector<std::pair<int, int>>* places) {
    // Fills places with one top-left corner per item, in item order; drawSheet indexes it in
    // parallel with items.
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Item& item : items) {
        int nameWidth = 0;
        int sourceWidth = 0;
        gfx_sizeText(font_segoe_10, &nameWidth, nullptr, item.name.c_str());
        gfx_sizeText(font_segoe_10, &sourceWidth, nullptr, item.source.c_str());
        // A cell is as wide as the widest of its image, name and source, so a long label never
        // runs into the next cell.
        const int w = std::max({item.width, nameWidth, sourceWidth});
        // Wraps when the cell would pass the right margin, but never for the first cell of a row
        // (x > kGap), so a cell wider than the sheet still gets a row of its own. Example: x =
        // 2300, w = 120 gives 2436 > 2400, so the cell moves to x = 16 on the next row.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            // The next row starts below this row's tallest image and its labels.
            y += rowHeight + labelHeight() + kGap;
            rowHeight = 0;
        }
        places->emplace_back(x, y);
        x += w + kGap;
        rowHeight = std::max(rowHeight, item.height);
    }
    // Adds the last row's height, its labels and the bottom gap. With no items this is 16 + 0 +
    // labelHeight() + 16.
    return y + rowHeight + labelHeight() + kGap;
}

bool writePng(const image* sheet, const std::string& path) {
    // RGB24 keeps each pixel in a 32-bit word with the top byte unused. That is why rows are
    // written as uint32_t and located through the stride, not through width * 4.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet->width, sheet->height);
    // Cairo needs a flush before its pixel data is written directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint16_t* px = gfx_imagePixels(sheet);
    for (int y = 0; y < sheet->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < sheet->width; ++x) {
            const uint16_t c = px[size_t(y) * sheet->width + x];
            // Each 5- or 6-bit field is stretched to 0..255. For example, red 31 gives 31*255/31 =
            // 255, and green 32 gives 32*255/63 = 129.
            const uint32_t r = ((c >> 11) & 31) * 255 / 31;
            const uint32_t g = ((c >> 5) & 63) * 255 / 63;
            const uint32_t b = (c & 31) * 255 / 31;
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool drawSheet(const std::vector<Item>& items, const std::string& path) {
    std::vector<std::pair<int, int>> places;
    const int height = layout(items, &places);
    // The sheet is as tall as layout computed; a failed allocation fails this sheet, which main
    // reports.
    OwnedImage sheet(gfx_createImage(kSheetWidth, height));
    if (!sheet) {
        return false;
    }
    gfx_fillColorA(sheet.get(), 0, 0, kSheetWidth - 1, height - 1, kBackground, 255);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto [x, y] = places[i];
        // Fill corners are inclusive, as the background fill shows, so x - 4 through x + width + 3
        // is a margin of 4 pixels on each side.
        gfx_fillColorA(sheet.get(), x - 4, y - 4, x + items[i].width + 3, y + items[i].height + 3, kCell, 255);
        items[i].draw(sheet.get(), x, y);
        // Labels start 6 pixels below the image, inside the labelHeight() band that layout
        // reserved.
        const int labelY = y + items[i].height + 6;
        gfx_drawTextA(sheet.get(), 0xFFFF, 255, font_segoe_10, x, labelY, items[i].name.c_str());
        gfx_drawTextA(sheet.get(), 0xAD55, 255, font_segoe_10, x, labelY + lineHeight(), items[i].source.c_str());
    }
    return writePng(sheet.get(), path);
}

// A picture drawn at full size with gfx_blit, then shown reduced by averaging blocks of pixels.
void drawReduced(const image* picture, image* sheet, int x, int y) {
    // The full-size copy is filled first so that every pixel averaged below has a defined value.
    OwnedImage full(gfx_createImage(picture->width, picture->height));
    gfx_fillColorA(full.get(), 0, 0, picture->width - 1, picture->height - 1, 0x8410, 255);
    gfx_blit(picture, 0, 0, full.get());
    // Integer division drops any remainder: a picture 203 pixels wide gives 50 columns, and its
    // last 3 source columns are never read.
    const int w = picture->width / kPictureScale;
    const int h = picture->height / kPictureScale;
    const uint16_t* src = gfx_imagePixels(full.get());
    uint16_t* dst = gfx_imagePixels(sheet);
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            uint32_t r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kPictureScale; ++dy) {
                for (int dx = 0; dx < kPictureScale; ++dx) {
                    const uint16_t c = src[size_t(ty * kPictureScale + dy) * picture->width + tx * kPictureScale + dx];
                    // Channels are summed separately in 32 bits; 16 pixels of at most 63 each add
                    // up to no more than 1008.
                    r += c >> 11;
                    g += (c >> 5) & 63;
                    b += c & 31;
                }
            }
            const uint32_t n = kPictureScale * kPictureScale;
            // Each channel's average is truncated and repacked in the same 5-6-5 layout, then
            // written straight into the sheet at (x + tx, y + ty).
            dst[size_t(y + ty) * sheet->width + x + tx] = uint16_t(((r / n) << 11) | ((g / n) << 5) | (b / n));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The exit status is 2 for wrong usage and 1 for any missing or unloadable input or an
    // unwritable sheet.
    if (argc != 6) {
        std::fprintf(stderr, "usage: contactsheet <icons.table> <pictures.table> <img dir> <icons.png> <pictures.png>\n");
        return 2;
    }
    std::vector<IconEntry> icons;
    std::string error;
    if (!icon_readTable(argv[1], &icons, &error)) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    std::vector<Item> iconItems;
    for (const IconEntry& entry : icons) {
        // Each table entry must name a built-in image; the search is a linear scan of
        // gfx_builtinImages by exact name.
        const gfx_builtinImage* found = std::find_if(gfx_builtinImages, gfx_builtinImages + gfx_builtinImageCount,
                                                     [&](const gfx_builtinImage& b) { return entry.name == b.name; });
        if (found == gfx_builtinImages + gfx_builtinImageCount) {
            std::fprintf(stderr, "contactsheet: %s is not built in\n", entry.name.c_str());
            return 1;
        }
        const image* img = found->img;
        // rfind from position 0 is a prefix test: only sources beginning with "own:" get
        // kOwnColour.
        const uint16_t colour = entry.source.rfind("own:", 0) == 0 ? kOwnColour : kBootstrapColour;
        // The second label line is the source followed by the size, such as "own:x 16x16".
        iconItems.push_back({entry.name, entry.source + " " + std::to_string(img->width) + "x" + std::to_string(img->height),
                             img->width, img->height, [img, colour](image* sheet, int x, int y) {
                                 gfx_blit_masked_alpha(img, x, y, sheet, colour, 255);
                             }});
    }

    // A missing pictures table is not reported: the stream fails at once, the loop never runs, and
    // an empty picture sheet is written.
    std::ifstream table(argv[2]);
    // This vector owns the loaded pictures for the rest of main, because the draw callbacks keep
    // raw pointers to them until drawSheet runs.
    std::vector<OwnedImage> pictures;
    std::vector<Item> pictureItems;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string file, width, height, encoding, svg;
        // Blank lines, lines starting with '#' and lines with fewer than five fields are skipped,
        // and extra fields are ignored. The width and height fields are only printed nowhere; the
        // cell size comes from the loaded image.
        if (line.empty() || line[0] == '#' || !(fields >> file >> width >> height >> encoding >> svg)) {
            continue;
        }
        const std::string path = std::string(argv[3]) + "/" + file + ".kqb";
        // A null result is stored too and then checked; returning from main frees every picture
        // loaded so far.
        pictures.emplace_back(gfx_loadImage(path.c_str()));
        const image* img = pictures.back().get();
        if (img == nullptr) {
            std::fprintf(stderr, "contactsheet: cannot load %s\n", path.c_str());
            return 1;
        }
        // Small pictures are shown at their own size, the others reduced.
        const bool reduce = img->width >= 200;
        // The reserved size follows the same scale: a 320x240 picture gets an 80x60 cell, while
        // one 180 wide keeps its own size.
        const int scale = reduce ? kPictureScale : 1;
        pictureItems.push_back({"img/" + file + ".kqb", "own:" + svg + " encoding " + encoding,
                                img->width / scale, img->height / scale,
                                [img, reduce](image* sheet, int x, int y) {
                                    if (reduce) {
                                        drawReduced(img, sheet, x, y);
                                    } else {
                                        gfx_blit(img, x, y, sheet);
                                    }
                                }});
    }
    // Short-circuit evaluation means the picture sheet is not attempted if the icon sheet fails.
    if (!drawSheet(iconItems, argv[4]) || !drawSheet(pictureItems, argv[5])) {
        std::fprintf(stderr, "contactsheet: cannot write the sheets\n");
        return 1;
    }
    return 0;
}
