#pragma once
// A tile with a styled main label in a colour of its own, a number text, a coloured icon placed
// by an alignment type (or centred on top with the label moved right), and an optional
// secondary icon below the icon area. The tile's own label area is kept but never drawn.
// UI thread only.

#include <cstdint>
#include <string>

#include "widgets/tile.h"

class CustomTile : public Tile {
public:
    enum IconAlignType : int { ICON_ALIGN_TOP_RIGHT = 2, ICON_ALIGN_CENTRED = 4 };

    // `numberFontSelect` 1 selects the large digits for the number text (screens pass the
    // build's channel count). `iconAreaHeight`: the height in which a centred icon is centred;
    // `labelBottomOffset`: in 4-pixel units, the extra distance of a bottom label from the
    // tile's bottom; `inset`: the distance of the rounded rectangle from the tile's edges.
    CustomTile(const rect& r, int numberFontSelect, const trueFont* fallbackFont, int radius, const uint16_t* colours,
               const char* text, const char* numText, InTileAlignType inTileAlign, IconAlignType iconAlign,
               const image* icon, bool centerIcon, int iconAreaHeight, int labelBottomOffset, int iconVertOffset,
               const trueFont* font, textAlign_type align, bool iconOnTop, uint16_t fontColour, int numberX,
               int numberY, int labelXUnits = 2, int inset = 16);
    ~CustomTile() override;

    void draw() override;

    void setText(const std::string& label) override;
    using Tile::setText;
    void setNumText(std::string number);
    void setMainLabelFont(const trueFont* font) { gfx_textArea_setFont(labelArea, font); }
    void setFontColour(uint16_t colour) { fontColour = colour; }
    void setIconColour(uint16_t colour) { iconColour = colour; }
    void setIconHoriz(int offset) { iconHorizOffset = offset; }
    void setIconVert(int offset) { iconVertOffset = offset; }
    void setTileSecondaryIcon(const image* secondary) { secondaryIcon = secondary; }
    // The darker shade of a colour, as pressed widgets are drawn.
    static uint16_t darkenColor(uint16_t colour);

    int numberFontSelect;
    const image* secondaryIcon = nullptr;
    IconAlignType iconAlign;
    int iconAreaHeight;
    int labelBottomOffset;
    int iconVertOffset;
    int iconHorizOffset = 0;
    bool iconOnTop;
    uint16_t fontColour;
    uint16_t iconColour = 0xFFFF;
    int numberX;
    int numberY;
    int labelXUnits;
    textArea_handle labelArea;
    textArea_handle numberArea;
    int inset;

protected:
    void placeLabels() override;

private:
    // The label's lines end before column `right`: a label that runs past it from `left` in
    // the device's label place (the one-channel last-used tile's runs on past the tile's edge)
    // is laid out again in the room up to there, where its words wrap; one that fits keeps the
    // device's place.
    void keepLabelInside(int left, int right);

    // The colour the two areas were last laid out in: a change of colour lays them out again,
    // so it is applied only when it differs.
    uint16_t shownFontColour;
};
