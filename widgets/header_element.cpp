/*
 * Builds the title bar once and paints it each frame into __framebuffer[1]. The constructor cuts
 * the title, narrows the touch area to the icon and the title, and adds the SD-card, trigger and
 * Bluetooth indicators as children. Each draw paints the gauge, the charging mark and the lock
 * directly. It only sets the child icons' visibility, place and colour from a HeaderStatusRow, and
 * drawChildren paints them last.
 */
#include "widgets/header_element.h"

#include <algorithm>
#include <utility>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "protocol/device_state.h"
#include "widgets/header_indicators.h"
#include "widgets/ui_config.h"

namespace {

constexpr int TITLE_GAP = 12;  // between the bar's icon and its title

}  // namespace

HeaderElement::HeaderElement(uint8_t& batteryLevel, uint8_t& charging, bool sdCardPresent, bool locked,
                             std::string title, rect r, const image* icon, const trueFont* font, int titleOffset,
                             uint16_t pressedColour, uint16_t colour)
    : PressableGridUIElement<1>(r),
      battery(batteryLevel),
      charging(charging),
      sdCard(sdCardPresent),
      lockVisible(locked),
      iconElement(ecpp::makeShared<ecpp::ImageElement>(nullptr, 0xFFFF)),
      font(font),
      titleOffset(titleOffset),
      pressedColour(pressedColour),
      colour(colour),
      title(std::move(title)),
      sdCardIcon(ecpp::makeShared<ecpp::ImageElement>(image_sdcard, 0xFFFF)),
      triggerIcon(ecpp::makeShared<ecpp::ImageElement>(image_trigger, 0xFFFF)),
      outlineColours{HEADER_BATTERY_OUTLINE[0], HEADER_BATTERY_OUTLINE[1]},
      fillColours{HEADER_BATTERY_FILL[0], HEADER_BATTERY_FILL[1], HEADER_BATTERY_FILL[2], HEADER_BATTERY_FILL[3]} {
    // The title is cut before it is measured, so the touch width fits the text shown; without a
    // font the title is empty and its width stays 0.
    shownTitle = cutTitle(HEADER_TITLE_WIDTH);
    int titleWidth = 0;
    if (font != nullptr) {
        gfx_sizeText(font, &titleWidth, nullptr, shownTitle.c_str());
    }
    if (icon != nullptr) {
        setIconElement(icon);
        // Only the icon and the title take touches.
        bound.w = uint16_t(icon->width + titleWidth + 20);
        base.w = bound.w;
    }

    for (auto [element, place] : {std::pair{sdCardIcon, sdCardRect}, std::pair{triggerIcon, triggerRect}}) {
        element->bound.x = place.x;
        element->bound.y = place.y;
        element->setHidden(true);
        addItem(element);
    }

    bluetooth = ecpp::makeShared<BluetoothIndicator>(rect{280, 0, 16, 24}, configWirelessIcon, bluetooth_status);
    bluetooth->onTouchPressed([](int, int) {});
    addItem(bluetooth);
}

// Image and size are set on every call, and nullptr gives size 0. The element is placed and added
// only while it is not yet this bar's child, so it is never added twice and keeps its first place.
// A 48-high icon goes to y 40, centred on row 64.
void HeaderElement::setIconElement(const image* icon) {
    iconElement->img = icon;
    iconElement->bound.w = icon != nullptr ? icon->width : 0;
    iconElement->bound.h = icon != nullptr ? icon->height : 0;
    if (icon != nullptr && iconElement->parentItem != this) {
        iconElement->bound.x = 0;
        iconElement->bound.y = int16_t(64 - icon->height / 2);
        addItem(iconElement);
    }
}

// Only shownTitle changes, so a later cutTitleBefore with a new room recuts from `title` and drops
// the tag.
void HeaderElement::setTag(std::string text) {
    shownTitle = std::move(text);
}

std::string HeaderElement::cutTitle(int width) const {
    const int length = font != nullptr ? gfx_trimText(font, width, title.c_str()) : 0;
    return title.substr(0, size_t(length));
}

// Bar x, plus the icon width when an icon is attached, plus TITLE_GAP: a bar at 0 with a 48-wide
// icon gives 60.
int HeaderElement::titleX() const {
    const bool hasIcon = iconElement->parentItem == this && iconElement->img != nullptr;
    return absBound().x + (hasIcon ? iconElement->img->width : 0) + TITLE_GAP;
}

// Room is capped at HEADER_TITLE_WIDTH; for example, titleX 60 and x 500 give 440. An unchanged
// room skips the text measuring.
void HeaderElement::cutTitleBefore(int x) {
    const int room = std::min(HEADER_TITLE_WIDTH, x - titleX());
    if (room == titleRoom) {
        return;
    }
    titleRoom = room;
    shownTitle = cutTitle(room);
}

void HeaderElement::drawBatteryIndicator() {
    shownBatteryLevel = battery;
    header_drawBattery(__framebuffer[1], batteryX, batteryY, shownBatteryLevel, charging != 0, outlineColours,
                       fillColours, batteryAlpha);
}

// Paints nothing itself: drawChildren paints the icon at the end of draw.
void HeaderElement::drawSDCardIndicator(const HeaderStatusRow& row) {
    sdCardIcon->setHidden(!row.sdCardVisible);
    sdCardIcon->bound.x = int16_t(row.sdCardX);
    sdCardIcon->bound.y = int16_t(row.sdCardY);
}

void HeaderElement::drawRbsIndicator(const HeaderStatusRow& row) {
    triggerIcon->setHidden(!row.triggerVisible);
    triggerIcon->colour = row.triggerColour;
}

void HeaderElement::drawLockIcon(const HeaderStatusRow& row) {
    if (row.lockVisible) {
        gfx_blit_alpha(image_icon_lock, row.lockX, row.lockY, __framebuffer[1], batteryAlpha);
    }
}

// Indicators come first, the title next and the children last, so the child icons land over the
// painted gauge.
void HeaderElement::draw() {
    image* target = __framebuffer[1];
    if (!indicatorsVisible) {
        sdCardIcon->setHidden(true);
        triggerIcon->setHidden(true);
        bluetooth->setHidden(true);
    } else {
        drawBatteryIndicator();
        if (charging != 0) {
            if (chargingDisplayMode == 1) {
                header_drawChargingPlus(target, batteryX, batteryY, batteryAlpha);
            } else {
                header_drawChargingIcon(target, batteryX, batteryY, opacity);
            }
        }
        const HeaderStatusRow row =
            header_statusRow(sdCard, header_rbsState(kqdev.statusBits), lockVisible, sdCardRect);
        drawSDCardIndicator(row);
        drawRbsIndicator(row);
        drawLockIcon(row);
    }

    const bool pressed = pressedNow();
    const bool hasIcon = iconElement->parentItem == this && iconElement->img != nullptr;
    if (hasIcon) {
        iconElement->colour = pressed ? pressedColour : colour;
    }
    gfx_drawTextA(target, pressed ? pressedColour : colour, ecpp::drawingAlpha(*this), font, titleX(),
                  absBound().y + 4 * titleOffset - 4, shownTitle.c_str());

    // The gauge and the title are painted even on a hidden bar; only the children are skipped.
    if (!isHidden()) {
        drawChildren();
    }
}
