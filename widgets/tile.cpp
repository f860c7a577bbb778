/*
 * Draws a menu tile every frame as an outlined rounded rectangle inset 12 pixels, coloured by its
 * press state, with an optional icon and a wrapped label. The tile creates the label's text area
 * in its constructor and destroys it in its destructor. Each setter that moves the tile or changes
 * the X or W offset re-places the label through placeLabels.
 */
#include "widgets/tile.h"

#include <algorithm>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"

namespace {

constexpr int OUTLINE_WIDTH = 4;
constexpr int LABEL_LINE_SKIP = 70;  // percent

}  // namespace

// radius arrives in units of 4 pixels and is stored in frame pixels; a null text becomes empty.
Tile::Tile(const rect& r, const trueFont* fallbackFont, int radius, const uint16_t* colours, const char* text,
           InTileAlignType inTileAlign, const image* icon, bool centerIcon, const trueFont* font, textAlign_type align,
           int textAreaXOffset, int textAreaWOffset)
    : PressableGridUIElement<8>(r),
      fallbackFont(fallbackFont),
      radius(radius * 4),
      tileRect(r),
      text(text != nullptr ? text : ""),
      inTileAlign(inTileAlign),
      icon(icon),
      centerIcon(centerIcon),
      colours{colours[0], colours[1], colours[2], colours[3]},
      textAreaXOffset_(textAreaXOffset),
      textAreaWOffset_(textAreaWOffset) {
    // This runs in the body because labelPlace reads tileRect and both offsets, which must already
    // be initialised.
    textArea = gfx_textArea_create(labelPlace(), font, 0xFFFF, this->text.c_str());
    textArea_params params{};
    params.align = align;
    params.lineSkipPercent = LABEL_LINE_SKIP;
    gfx_textArea_setParams(textArea, params);
}

Tile::~Tile() {
    gfx_textArea_destroy(textArea);
}

// With the default offsets 28 and -56, a tile 160 pixels wide gets a label 104 wide starting 28
// pixels in. A tile narrower than 56 pixels gets a label width of 0.
rect Tile::labelPlace() const {
    const rect at = toPixels(tileRect);
    return rect{int16_t(at.x + textAreaXOffset_), at.y, uint16_t(std::max(0, at.w + textAreaWOffset_)), at.h};
}

void Tile::placeLabels() {
    gfx_textArea_setArea(textArea, labelPlace());
}

void Tile::setTilePosition(const rect& r) {
    tileRect = r;
    bound = toPixels(r);
    base = bound;
    placeLabels();
}

// Example: with tileRect x 2 and w 3, x is accepted from 16 to 40, both ends included.
bool Tile::coordsInTileRect(int x, int y) const {
    // A device pixel is 4 frame pixels: a grid unit of 32 frame pixels is 8 device pixels.
    return 8 * tileRect.x <= x && x <= 8 * (tileRect.x + tileRect.w) && 8 * tileRect.y <= y &&
           y <= 8 * (tileRect.y + tileRect.h);
}

void Tile::setText(const std::string& label) {
    text = label;
    gfx_textArea_setText(textArea, text.c_str());
}

void Tile::setTileColorScheme(const uint16_t* scheme, bool) {
    std::copy(scheme, scheme + 4, colours);
}

void Tile::setTextAreaXOffset(int offset) {
    textAreaXOffset_ = offset;
    placeLabels();
}

void Tile::setTextAreaWOffset(int offset) {
    textAreaWOffset_ = offset;
    placeLabels();
}

int Tile::labelBlock(textArea_handle& label) {
    return label->getDimentions().h;
}

// With maxLines 1, a label that wraps onto a second line switches to the fallback font; with no
// fallback font the label keeps its own. Nothing here sets the first font back.
void Tile::fitLabel(textArea_handle& label) const {
    label->getDimentions();  // lays the label out before its lines are counted
    if (fallbackFont != nullptr && gfx_textArea_lineCount(label) > maxLines) {
        gfx_textArea_setFont(label, fallbackFont);
    }
}

// Example with y 100, height 200, block 60 and gap 36: centred gives 170 and bottom gives 204.
// IN_TILE_TOP, like any other value, gives 100.
int Tile::labelTop(int y, int height, int block, int bottomGap) const {
    switch (inTileAlign) {
    case IN_TILE_CENTRE:
        return y + height / 2 - block / 2;
    case IN_TILE_BOTTOM:
        return y + height - block - bottomGap;
    default:
        return y;
    }
}

void Tile::draw() {
    image* target = __framebuffer[1];
    const rect at = absBound();
    const bool pressed = pressedNow();
    // A pressed tile uses colours 0 and 2, a normal one 1 and 3. The rectangle shrinks 12 pixels
    // on each side, and its size is clamped at 0.
    gfx_drawRoundedRectWithOutline(target, colours[pressed ? 0 : 1], colours[pressed ? 2 : 3], OUTLINE_WIDTH,
                                   rect{int16_t(at.x + 12), int16_t(at.y + 12), uint16_t(std::max(0, at.w - 24)),
                                        uint16_t(std::max(0, at.h - 24))},
                                   radius, GFX_CORNERS_ALL, opacity);

    const uint8_t alpha = ecpp::drawingAlpha(*this);
    if (icon != nullptr) {
        // Example: in a tile 320 wide, a 64-wide icon sits at x 128 when centred, otherwise at
        // 228, which is 28 pixels from the right edge.
        const int x = centerIcon ? at.x + (at.w - icon->width) / 2 : at.x + at.w - icon->width - 28;
        const int y = centerIcon ? at.y + (at.h - icon->height) / 2 : at.y + 16;
        gfx_blit_masked_alpha(icon, x, y, target, 0xFFFF, alpha);
    }

    // The font is settled before the label is placed, so that a label that falls back is
    // centred by its final height from its first frame on.
    fitLabel(textArea);
    const int top = labelTop(at.y, at.h, labelBlock(textArea), 36);
    gfx_textArea_drawAt(textArea, target, at.x + 24, top + textAreaYOffset_, alpha);
}
