#pragma once
// The large rounded, pressable button of the menus: a rounded rectangle with an outline in one
// of the tile colour schemes, an optional white icon (top right, or centred) and a wrapped
// label. Tiles are placed on a grid of 32 frame pixels. Only the normal and the pressed look
// are drawn; a screen shows a disabled or locked tile by giving it another scheme.
// UI thread only.

#include <cstdint>
#include <string>

#include "ecpp/pressable.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/text_area.h"

class Tile : public ecpp::PressableGridUIElement<8> {
public:
    // Vertical placement of the label.
    enum InTileAlignType : int { IN_TILE_CENTRE = 0, IN_TILE_BOTTOM = 1, IN_TILE_TOP = 2 };

    // `r` in grid units of 32 pixels; `radius` in units of 4 pixels; `colours` one of the
    // schemes of widgets/tile_colours.h (copied). The label area starts `textAreaXOffset`
    // pixels into the tile and is `textAreaWOffset` pixels wider than the tile.
    Tile(const rect& r, const trueFont* fallbackFont, int radius, const uint16_t* colours, const char* text,
         InTileAlignType inTileAlign, const image* icon, bool centerIcon, const trueFont* font, textAlign_type align,
         int textAreaXOffset = 28, int textAreaWOffset = -56);
    ~Tile() override;

    void draw() override;

    // Moves the tile to `r` (grid units), its label area with it.
    void setTilePosition(const rect& r);
    // Device pixels (a quarter of frame pixels) inside the tile, its right and bottom edges
    // included.
    bool coordsInTileRect(int x, int y) const;

    virtual void setText(const std::string& label);
    void setText(const char* label) { setText(std::string(label != nullptr ? label : "")); }
    const std::string& getText() const { return text; }
    void setTileIcon(const image* newIcon) { icon = newIcon; }
    void setCenterIcon(bool centre) { centerIcon = centre; }
    // The tile is drawn afresh every frame, so the flag that asks for a redraw changes nothing.
    void setTileColorScheme(const uint16_t* scheme, bool redraw = true);
    void setTextAreaXOffset(int offset);
    void setTextAreaYOffset(int offset) { textAreaYOffset_ = offset; }
    void setTextAreaWOffset(int offset);
    int textAreaXOffset() const { return textAreaXOffset_; }
    int textAreaYOffset() const { return textAreaYOffset_; }
    int textAreaWOffset() const { return textAreaWOffset_; }
    rect getTileRect() const { return tileRect; }
    uint16_t getTilePressedColor() const { return colours[0]; }
    uint16_t getTileDepressedColor() const { return colours[1]; }
    uint16_t getOutlinePressedColor() const { return colours[2]; }
    uint16_t getOutlineDepressedColor() const { return colours[3]; }

    const trueFont* fallbackFont;
    int radius;  // frame pixels
    int maxLines = 1;
    rect tileRect;
    std::string text;
    InTileAlignType inTileAlign;
    const image* icon;
    bool centerIcon;
    uint16_t colours[4];
    textArea_handle textArea;

protected:
    bool pressedNow() const { return holding; }
    // The label area's place for the tile at its current grid rectangle.
    rect labelPlace() const;
    // Puts the label areas at labelPlace() after the tile or its offsets changed.
    virtual void placeLabels();
    // Once a label needs more lines than the tile allows, it is laid out in the fallback font
    // from then on.
    void fitLabel(textArea_handle& label) const;
    // Top of a label whose lines take `block` pixels in a tile at (y, height): centred,
    // `bottomGap` pixels above the bottom edge, or at the top.
    int labelTop(int y, int height, int block, int bottomGap) const;
    // The height of the label's lines (line count x line skip), laid out if need be.
    static int labelBlock(textArea_handle& label);

    int textAreaXOffset_;
    int textAreaYOffset_ = 0;
    int textAreaWOffset_;
};
