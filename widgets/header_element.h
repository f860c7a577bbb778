#pragma once
// The title bar across the top of a screen: an optional icon (the back arrow) and the title on
// the left; on the right the clinician lock, the SD card, the trigger state, the link indicator
// and the battery gauge with its charging mark. The screen hangs its back action on the bar's
// touch events; with an icon the bar's touch area covers only the icon and the title.
//
// The battery level and the charging flag are read through references into the model on every
// frame; the SD-card flag is handed in by the screen before each frame; the lock is taken once.
// UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/image_element.h"
#include "ecpp/pressable.h"
#include "gfx/font.h"
#include "widgets/bluetooth_indicator.h"
#include "widgets/header_indicators.h"

// Titles are cut to stay narrower than this many pixels.
constexpr int HEADER_TITLE_WIDTH = 548;

class HeaderElement : public ecpp::PressableGridUIElement<1> {
public:
    // `r` in units of 4 pixels (screens pass {0, 0, 160, 32}); `titleOffset` in the same units.
    HeaderElement(uint8_t& batteryLevel, uint8_t& charging, bool sdCardPresent, bool locked, std::string title,
                  rect r, const image* icon, const trueFont* font, int titleOffset,
                  uint16_t pressedColour = 0xD69A, uint16_t colour = 0xFFFF);

    void draw() override;

    // Shows `text` from the next frame on, uncut; the bar keeps its width.
    void setTag(std::string text);
    // Cuts the title, as the bar cuts it at HEADER_TITLE_WIDTH, to end before frame column `x`
    // as well (where something stands beside it); the title is cut again only when the room
    // this leaves it changes.
    void cutTitleBefore(int x);
    void setSDCardStatus(bool present) { sdCard = present; }
    bool getSDCardStatus() const { return sdCard; }
    // Writes through to the model's charging flag.
    void setChargeStatus(bool on) { charging = on ? 1 : 0; }
    void disableIndicators() { indicatorsVisible = false; }
    void enableIndicators() { indicatorsVisible = true; }
    void setIndicatorsVisiblity(bool visible) { indicatorsVisible = visible; }
    bool indicatorsVisibility() const { return indicatorsVisible; }
    void setLockVisibility(bool visible) { lockVisible = visible; }
    void setOffset(int offset) { titleOffset = offset; }
    void setIconElement(const image* icon);
    void setChargingDisplayModeToIcon() { chargingDisplayMode = 0; }

    uint8_t& battery;
    uint8_t& charging;
    uint8_t shownBatteryLevel = 0;
    bool sdCard;
    bool lockVisible;
    std::shared_ptr<ecpp::ImageElement> iconElement;
    const trueFont* font;
    int titleOffset;
    uint16_t pressedColour;
    uint16_t colour;
    std::string shownTitle;
    std::string title;
    int16_t batteryX = HEADER_BATTERY_X;
    int16_t batteryY = HEADER_BATTERY_Y;
    uint8_t batteryAlpha = 255;
    rect sdCardRect{960, 24, 64, 96};
    std::shared_ptr<ecpp::ImageElement> sdCardIcon;
    rect triggerRect{1072, 16, 64, 96};
    std::shared_ptr<ecpp::ImageElement> triggerIcon;
    std::shared_ptr<BluetoothIndicator> bluetooth;
    bool indicatorsVisible = true;
    uint16_t outlineColours[2];
    uint16_t fillColours[4];
    uint8_t chargingDisplayMode = 1;  // 1: a plus of two strokes, 0: the charging icon

private:
    // The title cut to stay narrower than `width` pixels.
    std::string cutTitle(int width) const;
    int titleX() const;

    int titleRoom = HEADER_TITLE_WIDTH;  // the width the shown title is cut to

    void drawBatteryIndicator();
    void drawSDCardIndicator(const HeaderStatusRow& row);
    void drawRbsIndicator(const HeaderStatusRow& row);
    void drawLockIcon(const HeaderStatusRow& row);
    bool pressedNow() const { return holding; }
};
