#pragma once
// The device picker's full-frame element: a title with a searching/connecting indicator and
// three columns, Name, Version and ID, listing up to six found devices. A release on a row
// selects it and raises SelectedDevice(address, name). UI thread only; the pointer position
// for the hover highlight is read from the display thread's pointer snapshot.

#include <cstdint>
#include <string>
#include <vector>

#include "ecpp/event_emitter.h"
#include "ecpp/ui_element.h"
#include "gfx/font.h"
#include "host/window_events.h"

namespace ecpp {

namespace DeviceEvents {
ECPP_EVENT(SelectedDevice)
}  // namespace DeviceEvents

class DeviceList : public UIElement, public DeviceEvents::SelectedDeviceEventEmitterTpl<std::string, std::string> {
public:
    struct Device {
        std::string name;
        std::string address;
        std::string shownName;
        std::string version;
        std::string id;
    };

    DeviceList(const trueFont* font, const std::string& title, const std::string& connectingText,
               const std::string& searchingText, rect area, const std::string& unnamedText = "getting name...");
    ~DeviceList() override;

    // Adds a row, or updates the stored name of a known address.
    void addDevice(const std::string& address, const std::string& name);
    void draw() override;
    void handleTouchReleased(short x, short y) override;

    // The status line: searching or connecting, with 0 to 3 dots by the second.
    std::string statusText() const;
    // Top of row i's band.
    int rowTop(int i) const { return area.y + listTop + 16 + i * rowPitch - 12; }

    // At most this many rows are stored; further devices are not listed.
    static constexpr size_t maxDevices = 64;

    std::vector<Device> devices;
    int selected = -1;
    int gap = 12;
    int columnWidth;
    const trueFont* font;
    std::string title;
    std::string connectingText;
    std::string searchingText;
    rect area;
    rect columns[3];
    rect headers[3];
    std::string unnamedText;
    uint32_t createdAt;
    int rowPitch = 100;
    int listTop = 120;
    int maxRows = 6;
    uint16_t panelColour = 0x10A2;
    uint16_t hoverCellColour = 0x8410;
    uint16_t headerColour = 0x33BB;
    uint16_t selectedCellColour = 0x05FF;
    uint16_t textColour = 0x8410;
    uint16_t titleColour = 0xFFFF;
    uint16_t hoverTextColour = 0xFFFF;
    uint16_t selectedTextColour = 0x10A2;

protected:
    // The pointer state the hover highlight follows.
    virtual HostPointerState pointer() const { return host_pointerSnapshot(); }

private:
    int shownRows() const;
    bool insideRowBand(int x) const { return x > area.x + 20 && x < area.x + 20 + area.w - 40; }
};

}  // namespace ecpp
