/*
 * Turns device reports into rows and draws the device picker over the whole frame. addDevice keeps
 * one row per address and derives a short name, a version and an id from the reported name. draw
 * paints the columns, headers, title, status line and at most maxRows rows, and
 * handleTouchReleased maps a release to a row and raises SelectedDevice. Drawing and hit testing
 * both use rowTop and insideRowBand, so a highlighted band is exactly the area a release selects.
 */
#include "ecpp/device_list.h"

#include <algorithm>

#include "gfx/blend.h"
#include "gfx/clock.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"

namespace ecpp {

namespace {

constexpr int rowHeight = 92;
const char* const dots[4] = {"   ", ".  ", ".. ", "..."};

// Characters [from, from + count) of s, as far as s reaches.
std::string part(const std::string& s, size_t from, size_t count) {
    // A start at or past the end gives an empty string, so substr never throws here; a count past
    // the end is cut short, so part("abcdefghij", 8, 6) gives "ij".
    return from < s.size() ? s.substr(from, count) : std::string();
}

}  // namespace

// columnWidth works because gap is declared before it and so is already 12 here: an area 1200 wide
// gives 1200 / 3 - 24 = 376 per column.
DeviceList::DeviceList(const trueFont* font, const std::string& title, const std::string& connectingText,
                       const std::string& searchingText, rect area, const std::string& unnamedText)
    : UIElement(rect{0, 0, 1280, 960}),
      columnWidth(area.w / 3 - 2 * gap),
      font(font),
      title(title),
      connectingText(connectingText),
      searchingText(searchingText),
      area(area),
      unnamedText(unnamedText),
      createdAt(get_ticks_count()) {
    z = 100;
    for (int k = 0; k < 3; ++k) {
        // Columns sit columnWidth + gap apart: with area.x 40 and width 376 they start at x 40,
        // 428 and 816.
        columns[k] = rect{int16_t(area.x + k * (columnWidth + gap)), area.y, uint16_t(columnWidth), area.h};
        headers[k] = columns[k];
        headers[k].h = 124;
    }
}

DeviceList::~DeviceList() {
    DeviceEvents::SelectedDeviceEventEmitterTpl<std::string, std::string>::handlers.clear();
}

void DeviceList::addDevice(const std::string& address, const std::string& name) {
    // A known address only gets its name refreshed, and only by a non-empty, different name;
    // shownName, version and id keep their first values.
    for (Device& device : devices) {
        if (device.address == address) {
            if (!name.empty() && name != device.name) {
                device.name = name;
            }
            return;
        }
    }
    if (devices.size() >= maxDevices) {
        return;
    }
    Device device;
    device.address = address;
    if (name.empty()) {
        // Only a 17-character address gives a tail: "AA:BB:CC:DD:EE:FF".substr(12, 5) is "EE:FF".
        // Version and id stay empty.
        const std::string tail = address.size() == 17 ? address.substr(12, 5) : std::string();
        device.name = "<" + unnamedText + "> (" + tail + ")";
        device.shownName = device.name;
    } else {
        device.name = name;
        device.shownName = name.substr(0, 7);
        device.id = name.size() >= 4 ? name.substr(name.size() - 4) : name;
        // A name beginning "VynPlus" gets no version. A name containing "VynPro" takes characters
        // 8 to 13, any other name characters 9 to 14: an 11-character name gets two and a
        // 9-character one none. A '-' in the version drops only its last character.
        if (device.shownName != "VynPlus") {
            if (name.find("VynPro") != std::string::npos) {
                device.shownName = "VynPro";
                device.version = part(name, 8, 6);
            } else {
                device.version = part(name, 9, 6);
            }
            if (device.version.find('-') != std::string::npos) {
                device.version.pop_back();
            }
        }
    }
    devices.push_back(std::move(device));
}

int DeviceList::shownRows() const {
    return int(std::min(devices.size(), size_t(maxRows < 0 ? 0 : maxRows)));
}

std::string DeviceList::statusText() const {
    const uint32_t phase = ((get_ticks_count() - createdAt) / 1000) % 4;
    return (selected >= 0 ? connectingText : searchingText) + dots[phase];
}

void DeviceList::draw() {
    if (isHidden()) {
        return;
    }
    drawChildren();
    image* target = __framebuffer[1];
    if (target == nullptr || font == nullptr) {
        return;
    }
    const uint8_t parentOpacity = parentItem != nullptr ? parentItem->opacity : 255;
    const uint8_t a = gfx_alphaProduct(parentOpacity, opacity);

    for (const rect& column : columns) {
        gfx_drawRoundedRect(target, panelColour, column, 20, GFX_CORNER_BOTTOM_LEFT | GFX_CORNER_BOTTOM_RIGHT, a);
    }
    const char* const headerTexts[3] = {"Name", "Version", "ID"};
    const int headerOffsets[3] = {120, 100, 160};
    for (int k = 0; k < 3; ++k) {
        gfx_drawRoundedRect(target, headerColour, headers[k], 0, GFX_CORNERS_ALL, a);
        gfx_drawTextA(target, titleColour, a, font, headers[k].x + headerOffsets[k], headers[k].y + headers[k].h - 60,
                      headerTexts[k]);
    }
    gfx_drawTextA(target, titleColour, a, font, area.x + 40, area.y - 60, title.c_str());
    const std::string status = statusText();
    int statusWidth = 0;
    gfx_sizeText(font, &statusWidth, nullptr, status.c_str());
    // The status line is right-aligned 200 pixels in from the area's right edge: area x 40, width
    // 1200 and text 150 wide place it at x 890.
    gfx_drawTextA(target, textColour, a, font, area.x + area.w - 200 - statusWidth, area.y - 60, status.c_str());

    const HostPointerState p = pointer();
    const int mouseX = int(p.mouseX);
    const int mouseY = int(p.mouseY);
    for (int i = 0; i < shownRows(); ++i) {
        // With the defaults rowTop(i) is area.y + 124 + 100 * i, so row 0 starts just below the
        // 124-pixel headers and the 92-pixel bands leave 8-pixel gaps.
        const int top = rowTop(i);
        bool cells = false;
        uint16_t cellColour = 0;
        uint16_t rowTextColour = textColour;
        // The selected row always gets the selected colours; hover colours appear only while
        // nothing is selected.
        if (i == selected) {
            cells = true;
            cellColour = selectedCellColour;
            rowTextColour = selectedTextColour;
        } else if (selected == -1 && insideRowBand(mouseX) && mouseY > top && mouseY < top + rowHeight) {
            cells = true;
            cellColour = hoverCellColour;
            rowTextColour = hoverTextColour;
        }
        if (cells) {
            for (const rect& column : columns) {
                gfx_drawRoundedRect(target, cellColour, rect{column.x, int16_t(top), uint16_t(columnWidth), rowHeight}, 8,
                                    GFX_CORNERS_ALL, a);
            }
        }
        const Device& d = devices[size_t(i)];
        gfx_drawTextA(target, rowTextColour, a, font, columns[0].x + 8, top + 20, d.shownName.c_str());
        gfx_drawTextA(target, rowTextColour, a, font, columns[1].x + 8, top + 24, d.version.c_str());
        gfx_drawTextA(target, rowTextColour, a, font, columns[2].x + 8, top + 20, d.id.c_str());
    }
}

void DeviceList::handleTouchReleased(short x, short y) {
    const int n = shownRows();
    if (n == 0 || !insideRowBand(x)) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int top = rowTop(i);
        // Strict bounds leave band edges and gaps unselectable; a release on the selected row
        // raises nothing. selected is set before triggering, so handlers already see it.
        if (y > top && y < top + rowHeight && i != selected) {
            selected = i;
            // Copies: a handler may add devices (and so move the rows).
            const std::string address = devices[size_t(i)].address;
            const std::string name = devices[size_t(i)].name;
            triggerSelectedDevice(address, name);
            return;
        }
    }
}

}  // namespace ecpp
