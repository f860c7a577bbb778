#pragma once
// The device's settings menu: six tiles under the header bar that open the About, date and time,
// language, brightness and global EMG settings screens (each on top of this one, which stays
// below), and the device-identity tile. The date-and-time tile shows the model's clock, refreshed
// ten times a second while the clock runs; while the date and time screens edit it the tile shows
// the edited values. With the clinician lock on when the screen is built, the date-and-time tile
// is grey and takes no touches. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class SettingsScreen : public DornaScreen {
public:
    explicit SettingsScreen(DornaManager& manager);

    void draw() override;
    // The SD-card flag, "0" or "1".
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // One tick of the clock: refreshes the model's clock while it runs and shows it on the
    // date-and-time tile.
    void showClock();

    std::shared_ptr<HeaderElement> header;
    std::weak_ptr<CustomTile> dateTile;
};
