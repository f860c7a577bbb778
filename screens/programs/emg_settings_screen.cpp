/*
 * Builds the two-page EMG settings screen. The constructor loads the model's settings from the
 * device state, then adds the header, the page-turn tile, the volume entry and one row per
 * setting. Value lambdas read the model on every draw. Step lambdas change the model and set
 * settingsChanged, which a 200 ms interval passes on through synchronise. The settings are handed
 * to the model's setEMGSettings both when leaving through goBack and in the destructor.
 */
#include "screens/programs/emg_settings_screen.h"

#include <cstdio>

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "screens/programs/emg_settings_rules.h"
#include "widgets/header_factory.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int PAGE_COUNT = 2;
constexpr int SETTINGS_PAGE_WIDTH = 1280;
// The container is both pages side by side: 2560 pixels wide, from y = 40 and 920 high.
constexpr rect CONTAINER_FRAME{0, 40, PAGE_COUNT * SETTINGS_PAGE_WIDTH, 920};
// Each arrow tile is 5 x 5 grid units, that is 160 x 160 pixels.
constexpr int ARROW_SIZE = 5;  // grid units
constexpr int GRID = 32;
constexpr uint16_t LABEL_COLOUR = 0xD69A;
constexpr uint16_t VALUE_COLOUR = 0xFFFF;
constexpr unsigned SETTINGS_UNPAUSE_PERIOD_MS = 500;
constexpr unsigned SYNC_PERIOD_MS = 200;
constexpr unsigned TILE_FADE_MS = 500;

// Where a row stands in the container: its label, and the grid column of its arrows on its
// grid row; the value is centred between the arrows, level with the label.
struct RowPlace {
    // Label coordinates are pixels inside the container, so the page-2 rows start at 1280 + 40;
    // columns and rows are grid units.
    int labelX, labelY;
    int leftColumn, rightColumn, gridRow;
};

// Indexed by Row, so the order of entries must match the enum.
constexpr RowPlace ROW_PLACES[EmgSettingsScreen::ROW_COUNT] = {
    {40, 400, 18, 32, 11},    // threshold
    {40, 600, 18, 32, 17},    // biofeedback sound
    {40, 800, 18, 32, 23},    // mA upper limit
    {1320, 200, 58, 72, 5},   // click sound
    {1320, 400, 58, 72, 11},  // EMG.1 filter
    {1320, 600, 58, 72, 17},  // EMG.2 filter
};

std::shared_ptr<Tile> makeTile(rect grid, const uint16_t* colours, const image* icon) {
    return ecpp::makeShared<Tile>(grid, config_main_screen_font_small, 4, colours, "", Tile::IN_TILE_CENTRE, icon,
                                  true, font_segoe, TEXT_ALIGN_LEFT);
}

}  // namespace

EmgSettingsScreen::EmgSettingsScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_EMG_SETTINGS.code), repeat(HOLD_REPEAT_STEPPER_LIMIT, get_ticks_count()) {
    pages = ecpp::makeShared<ecpp::PagedContainer>(PAGE_COUNT, false);
    setInterval([this] { this->manager.unpause(); }, SETTINGS_UNPAUSE_PERIOD_MS);

    // Read from the device state once, at construction; emg_settingsFromDevice clears the changed
    // flag.
    manager.emgSettings = emg_settingsFromDevice(kqdev.deviceEmgSettings);
    manager.maLimit = kqdev.deviceMaLimit;
    manager.confirmationFlag = 0;

    header = header_create(manager, i18n("Globals"));
    header->onTouchReleased([this](int, int) { goBack(); });
    // The next-page tile stands where the indicators would be.
    header->disableIndicators();
    addUiElement(header);

    pages->bound = CONTAINER_FRAME;
    addUiElement(pages);
    addPageTurn();
    addVolumeEntry();

    // The lambdas capture a reference to the model's bitfield, so every value and every step acts
    // on the model directly.
    kqdevice_emg_settings_bitfield& s = manager.emgSettings;
    addRow(ROW_THRESHOLD, "Threshold", [&s] { return std::string(i18n(emg_thresholdKey(s.thresholdMode))); },
           [this, &s](bool) {
               s.thresholdMode = s.thresholdMode ? 0 : 1;
               markChanged();
           },
           true);
    addRow(ROW_BIOFEEDBACK, "BiofeedbackSound",
           [&s] { return std::string(i18n(emg_biofeedbackKey(s.biofeedbackSound))); },
           [this, &s](bool right) {
               s.biofeedbackSound = emg_biofeedbackStep(s.biofeedbackSound, right);
               markChanged();
           },
           true);
    // The mA limit is not a bitfield field, so only settingsChanged is set and not the bitfield's
    // changed flag.
    addRow(ROW_MA_LIMIT, "mAlimit",
           [this] { return format::FormatBuffer<32>::raw("%i mA", int(this->manager.maLimit)); },
           [this](bool right) {
               this->manager.maLimit = emg_maLimitStep(this->manager.maLimit, right);
               settingsChanged = true;
           },
           true);
    addRow(ROW_CLICK_SOUND, "ClickSound",
           [this] {
               // The device's click-sound byte is 0 or 1; anything else counts as on.
               return std::string(i18n(onOffTexts[this->manager.getClickSound() != 0 ? 1 : 0]));
           },
           [this](bool) {
               this->manager.clickSoundToggle(false);
               settingsChanged = true;
           },
           false);
    addRow(ROW_EMG1_FILTER, "emg1Filter", [&s] { return std::string(i18n(emg_filterKey(s.emg1Filter))); },
           [this, &s](bool) {
               s.emg1Filter = emg_filter1Step(s.emg1Filter);
               markChanged();
           },
           false);
    // On the one-channel build this row is not added, and its arrow slots stay null.
    if (mirror_channels != 1) {
        addRow(ROW_EMG2_FILTER, "emg2Filter",
               [&s] { return std::string(i18n(emg_filterKey(s.emg2Filter))); },
               [this, &s](bool right) {
                   s.emg2Filter = emg_filter2Step(s.emg2Filter, right);
                   markChanged();
               },
               false);
    }

    // Under the lock the rows are still drawn, but their arrows ignore touch and take the greyed
    // colour scheme.
    if (manager.lockActive) {
        for (Row row : {ROW_MA_LIMIT, ROW_EMG1_FILTER, ROW_EMG2_FILTER}) {
            for (const std::shared_ptr<Tile>& arrow : arrows[row]) {
                // The null check covers the EMG.2 row, which may not exist.
                if (arrow) {
                    arrow->flags |= ecpp::ItemFlags::ignoreTouch;
                    arrow->setTileColorScheme(config_colors_TYPE07);
                }
            }
        }
    }
    setInterval([this] { synchronise(); }, SYNC_PERIOD_MS);
}

EmgSettingsScreen::~EmgSettingsScreen() {
    // Hands the final limit and settings to the model even when the screen is left without goBack.
    manager.setMaLimit(manager.maLimit);
    manager.setEMGSettings(manager.emgSettings);
}

void EmgSettingsScreen::addPageTurn() {
    nextPageTile = makeTile(rect{30, 0, 10, 5}, config_colors_TYPE03, image_icon_chevron_right);
    nextPageTile->onPressed([this] {
        // Pressing on the last page does nothing.
        if (pages->page.get() < PAGE_COUNT - 1) {
            pages->page = pages->page.get() + 1;
        }
    });
    addUiElement(nextPageTile);
    pages->onPageChange([this](int, int now) {
        // The tile fades out on the last page, where there is no next page to turn to.
        if (now == PAGE_COUNT - 1) {
            nextPageTile->fadeOut(TILE_FADE_MS);
        } else {
            nextPageTile->fadeIn(TILE_FADE_MS);
        }
        manager.triggerScreenChange();
    });
}

void EmgSettingsScreen::addVolumeEntry() {
    pages->addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(40, 200, [](int x, int y, uint8_t alpha) {
        gfx_drawTextA(__framebuffer[1], LABEL_COLOUR, alpha, config_main_screen_font_small, x, y, i18n("volume"));
    }));
    volumeTile = makeTile(rect{18, 5, 19, 5}, config_colors_TYPE01, image_icon_volume_up);
    volumeTile->onPressed([this] {
        // The code is appended before the push so the volumes screen can return here; unlike the
        // list screen, a failed push does not take it back.
        manager.appendScreenCode(SCREEN_EMG_SETTINGS.code);
        manager.pushScreen(SCREEN_VOLUMES.name);
    });
    pages->addUiElement(volumeTile);
}

void EmgSettingsScreen::addRow(Row row, const char* labelKey, std::function<std::string()> value,
                               std::function<void(bool right)> step, bool holdRepeat) {
    const RowPlace& at = ROW_PLACES[row];
    // The label is drawn as text, never as a format: a translation may hold a '%'.
    pages->addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(
        at.labelX, at.labelY, [labelKey](int x, int y, uint8_t alpha) {
            gfx_drawTextA(__framebuffer[1], LABEL_COLOUR, alpha, config_main_screen_font_small, x, y, i18n(labelKey));
        }));
    // Centres the value between the arrows. Example: left column 18, right column 32 and size 5
    // give (18 + 5 + 32) * 32 / 2 = 880. That is halfway between the left arrow's right edge at
    // 736 and the right arrow's left edge at 1024.
    const int valueX = (at.leftColumn + ARROW_SIZE + at.rightColumn) * GRID / 2;
    pages->addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(
        valueX, at.labelY, [value = std::move(value)](int x, int y, uint8_t alpha) {
            const std::string text = value();
            int width = 0;
            // The text is measured on every draw, so values of changing width stay centred.
            gfx_sizeText(config_main_screen_font_small, &width, nullptr, text.c_str());
            gfx_drawTextA(__framebuffer[1], VALUE_COLOUR, alpha, config_main_screen_font_small, x - width / 2, y,
                          text.c_str());
        }));

    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        auto arrow = makeTile(rect{int16_t(right ? at.rightColumn : at.leftColumn), int16_t(at.gridRow), ARROW_SIZE,
                                   ARROW_SIZE},
                              config_colors_TYPE01, right ? image_icon_chevron_right : image_icon_chevron_left);
        if (holdRepeat) {
            // A touch event other than held restarts the schedule; a held event steps only when
            // repeat.step reports that a step is due.
            arrow->onTouch([this, step, right](int, int, ti_eventType type) {
                if (type != TI_HELD) {
                    repeat.restart(get_ticks_count());
                } else if (repeat.step(get_ticks_count())) {
                    step(right);
                }
            });
        } else {
            // Once per press, with no repeat.
            arrow->onPressed([step, right] { step(right); });
        }
        arrows[row][side] = arrow;
        pages->addUiElement(arrow);
    }
}

void EmgSettingsScreen::markChanged() {
    // Both flags are set: the bitfield's changed flag goes with the settings, and settingsChanged
    // starts the next sync.
    manager.emgSettings.changed = 1;
    settingsChanged = true;
}

void EmgSettingsScreen::synchronise() {
    if (!settingsChanged) {
        return;
    }
    const int clickSound = manager.getClickSound();
    // The periodic sync sends the limit and the click sound together with the bitfield, so at most
    // one sync goes out every 200 ms, whatever number of steps were made.
    manager.sendSettingsSync(manager.emgSettings, manager.maLimit, clickSound != 0);
    settingsChanged = false;
}

void EmgSettingsScreen::goBack() {
    // On the second page, back turns to the previous page and does not leave the screen.
    if (pages->page.get() != 0) {
        pages->page = pages->page.get() - 1;
        return;
    }
    manager.takeLastScreenCode();
    manager.setEMGSettings(manager.emgSettings);
    manager.popScreen();
}

void EmgSettingsScreen::draw() {
    refreshHeader(*header);
    manager.stop();
    ecpp::Screen::draw();
}

std::string EmgSettingsScreen::serialize() const {
    // Example: "1 1" for the second page with a card present.
    return format::FormatBuffer<1024>::string(pages->page.get(), ' ', manager.sdCardPresent);
}

bool EmgSettingsScreen::deserialize(const std::string& text) {
    int page = pages->page.get();
    int sdCard = manager.sdCardPresent ? 1 : 0;
    // Fields that are missing keep their current values, because page and sdCard start from them.
    std::sscanf(text.c_str(), "%i %i", &page, &sdCard);
    if (page != pages->page.get()) {
        pages->page = page;  // the container keeps the page within its pages
    }
    manager.sdCardPresent = sdCard != 0;
    return true;
}
