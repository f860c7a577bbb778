#pragma once
// The About screen: the device name and the version lines of the device, and the way to the
// programme sets, the factory reset confirmation, the clinician lock and unlock screens and,
// through a hidden counter, the service screen. The device reports it with code 8; its state
// text carries the games version.
//
// The lock tile's text and the factory tile's state follow the lock as it is when the screen is
// built; the programme-set entry follows the model's programme-set flag 7 every 100 ms while the
// lock is off. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "model/lock_secrets.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class AboutScreen : public DornaScreen {
public:
    // The counts at which the model's two hidden counters fire.
    static constexpr uint8_t SERVICE_TRIGGER = 10;
    static constexpr uint8_t PRESET_TOGGLE_TRIGGER = 10;
    static constexpr unsigned TICK_MS = 100;

    explicit AboutScreen(DornaManager& model);

    void draw() override;
    // The media card's version and the state flag: "n/a 0".
    std::string serialize() const override;
    // "WORD NUMBER": the games version and the state flag; always true.
    bool deserialize(const std::string& text) override;

    // The entries.
    void presets();
    void factoryDefaults();
    void lockEntry();
    void deviceNameEntry();
    // One turn of the 100 ms interval.
    void tick();

    std::string gamesVersion;
    bool stateFlag = false;
    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<CustomTile> presetTile;
    std::weak_ptr<CustomTile> factoryTile;
    std::weak_ptr<CustomTile> lockTile;
    // The clinician password, the mirror's setting (empty unless one is set: no keyboard).
    std::string storedPassword = lock_clinicianPassword();
};
