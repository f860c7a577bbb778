/*
 * Edits the trials (1..100) and line width (1..10) of a template run. Both values are taken from
 * the model, clamped, at construction and live in the screen's own fields while it is shown. Four
 * stepper tiles, a − and a + for each value, share one `HoldRepeat` and change the fields only on
 * held touches. `store` runs on screen-out: it writes both values to the model and writes their
 * packed code to the last-used item's template, if that item is a template. A 500 ms interval
 * calls the model's `unpause` for as long as the screen lives.
 */
#include "screens/programs/template_settings_screen.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "ecpp/inline_ui_element.h"
#include "ecpp/object.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/programs/programme_info_texts.h"
#include "widgets/header_factory.h"
#include "widgets/plain_colours.h"
#include "widgets/tile.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr unsigned TEMPLATE_UNPAUSE_PERIOD_MS = 500;

uint8_t keepInRange(int value, uint8_t max) {
    // Example with max 100: 0 becomes 1, 250 becomes 100, and 37 stays.
    return uint8_t(std::clamp(value, 1, int(max)));
}

// A white text in the big font at (x, y), made afresh for every frame.
std::shared_ptr<ecpp::InlineUIElement> textAt(int x, int y, std::function<std::string()> text) {
    // `text` is called at each draw, so a shown number follows its field as it changes.
    return ecpp::makeShared<ecpp::InlineUIElement>(x, y, [text = std::move(text)](int ax, int ay, uint8_t alpha) {
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_big, ax, ay, text().c_str());
    });
}

}  // namespace

uint8_t templateSettings_step(uint8_t value, bool up, uint8_t max) {
    if (up) {
        // Wraps at both ends. With max 10, 10 up gives 1 and 1 down gives 10. A value of 0
        // stepping down also gives max.
        return value < max ? uint8_t(value + 1) : 1;
    }
    return value <= 1 ? max : uint8_t(value - 1);
}

TemplateSettingsScreen::TemplateSettingsScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_TEMPLATE_SETTINGS.code),
      repeat(HOLD_REPEAT_STEPPER_LIMIT, get_ticks_count()),
      trials(keepInRange(manager.templateTrials, TEMPLATE_TRIALS_MAX)),
      lineWidth(keepInRange(manager.templateLineWidth, TEMPLATE_LINE_WIDTH_MAX)) {
    setInterval([this] { this->manager.unpause(); }, TEMPLATE_UNPAUSE_PERIOD_MS);

    header = header_create(manager, i18n("TemplateSettings"));
    header->disableIndicators();
    header->onTouchReleased([this](int, int) { close(); });
    addUiElement(header);

    // The lock is read once, so tiles built under it stay grey and ignore touches even if the lock
    // is later lifted.
    const bool locked = manager.lockActive != 0;
    auto stepper = [this, locked](const rect& at, const image* icon, uint8_t& value, bool up, uint8_t max) {
        auto tile = ecpp::makeShared<Tile>(at, config_main_screen_font_small, 4, configButtonColorsTemplateSettings,
                                           "", Tile::IN_TILE_CENTRE, icon, true, font_segoe, TEXT_ALIGN_LEFT);
        if (locked) {
            tile->flags |= ecpp::ItemFlags::ignoreTouch;
            tile->setTileColorScheme(config_colors_TYPE07);
        }
        // `value` refers to the screen's own `trials` or `lineWidth`, which live as long as the
        // tiles.
        tile->onTouch([this, &value, up, max](int, int, ti_eventType type) {
            // Any event other than a hold releases the shared schedule and sets its deadline to
            // now, so the next hold on any tile starts from the beginning.
            if (type != TI_HELD) {
                repeat.release();
                repeat.deadline = get_ticks_count();
                return;
            }
            // Held events between the schedule's steps change nothing; only a due step moves the
            // value by one.
            if (repeat.step(get_ticks_count())) {
                value = templateSettings_step(value, up, max);
            }
        });
        addUiElement(tile);
    };

    addUiElement(textAt(32, 280, [] { return i18n("Trials"); }));
    stepper(rect{15, 8, 5, 5}, image_icon_minus, trials, false, TEMPLATE_TRIALS_MAX);
    stepper(rect{32, 8, 5, 5}, image_icon_plus, trials, true, TEMPLATE_TRIALS_MAX);
    addUiElement(textAt(800, 280, [this] { return format::FormatBuffer<1024>::string(int(trials)); }));
    addUiElement(textAt(32, 560, [] { return i18n("LineWidth"); }));
    stepper(rect{15, 16, 5, 5}, image_icon_minus, lineWidth, false, TEMPLATE_LINE_WIDTH_MAX);
    stepper(rect{32, 16, 5, 5}, image_icon_plus, lineWidth, true, TEMPLATE_LINE_WIDTH_MAX);
    addUiElement(textAt(720, 560, [this] {
        // Shown in percent: a line width of 5 reads "50 %".
        return format::FormatBuffer<1024>::string(int(lineWidth) * 10, " %");
    }));

    // Storing on screen-out rather than in `close` writes the values on any way off the screen.
    onScreenOut([this] { store(); });

    auto done = ecpp::makeShared<Tile>(rect{27, 0, 13, 5}, config_main_screen_font_small, 4,
                                       configDoneColorsTemplateSettings, i18n("done"), Tile::IN_TILE_CENTRE, nullptr,
                                       true, config_main_screen_font_big, TEXT_ALIGN_CENTER);
    done->onPressed([this] { close(); });
    addUiElement(done);
}

void TemplateSettingsScreen::store() {
    manager.templateTrials = trials;
    manager.templateLineWidth = lineWidth;
    const unsigned char code = manager.templateSettingsEncode(trials, lineWidth);
    // The device's last-used item may be no template at all; then no template's code is written.
    const unsigned char t = programmeInfo_templateIndex(manager);
    if (t < TEMPLATE_COUNT) {
        manager.setTemplateSettings(t, code);
    }
}

void TemplateSettingsScreen::close() {
    dropLastScreenCode();
    manager.popScreen();
}

void TemplateSettingsScreen::draw() {
    refreshHeader(*header);
    DornaScreen::draw();
}

std::string TemplateSettingsScreen::serialize() const {
    return format::FormatBuffer<1024>::string(int(trials), ' ', int(lineWidth), ' ', int(manager.sdCardPresent));
}

bool TemplateSettingsScreen::deserialize(const std::string& text) {
    int newTrials = 0;
    int newLineWidth = 0;
    int sdCard = 0;
    // Fewer than three numbers, or text that is not numbers, returns false before any field
    // changes.
    if (std::sscanf(text.c_str(), "%i %i %i", &newTrials, &newLineWidth, &sdCard) != 3) {
        return false;
    }
    // The device's numbers are shown and later stored: out of range they would become a run
    // of no trials or a line wider than the graph draws.
    trials = keepInRange(newTrials & 0xFF, TEMPLATE_TRIALS_MAX);
    lineWidth = keepInRange(newLineWidth & 0xFF, TEMPLATE_LINE_WIDTH_MAX);
    manager.sdCardPresent = sdCard != 0;
    return true;
}
