/*
 * Builds the volume screen. The header drops the last screen code and pops back. Four stepper
 * tiles share one HoldRepeat, and each applies a fixed step to the manager's general or beep
 * volume. Two inline drawers draw each slider and its percentage from the manager's values on
 * every frame, so nothing is cached here. A one-entry SelectionList mirrors promptsMuted and
 * toggles it. serialize and deserialize carry sdCardPresent and promptsMuted, and deserialize
 * re-marks the list.
 */
#include "screens/system/volumes_screen.h"

#include <algorithm>
#include <cstdio>

#include "ecpp/inline_ui_element.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "protocol/gf_variables.h"
#include "widgets/header_factory.h"
#include "widgets/inline_text.h"
#include "widgets/stepper_tile.h"
#include "widgets/tile_colours.h"

namespace {

// GENERAL_X and BEEP_X are the centres of the two percentage labels; the sliders are drawn to
// their left and right.
constexpr int GENERAL_X = 452;
constexpr int BEEP_X = 832;
constexpr int SLIDER_Y = 420;
// Pixels per level: 10 levels span 480 pixels of knob travel.
constexpr int KNOB_PITCH = 48;
constexpr uint16_t LABEL_COLOUR = 0xD69A;
constexpr uint16_t TRACK_COLOUR = 0x8410;
constexpr uint16_t KNOB_COLOUR = 0xC618;

// A slider's track and knob around the value at (x, y): `side` -1 puts them left of the value,
// +1 right of it.
void drawSlider(int x, int y, int side, int level, uint8_t alpha) {
    // Always draws into __framebuffer[1], whatever the element's own target.
    image* target = __framebuffer[1];
    // The track is 4 pixels wide and 528 high, from y-240 to y+288, 212 pixels to the value's
    // side.
    gfx_drawRoundedRect(target, TRACK_COLOUR, rect{int16_t(x + 212 * side), int16_t(y - 240), 4, 528}, 0,
                        GFX_CORNERS_ALL, alpha);
    // The 60-pixel knob centres on the track: the left track x-212..x-208 sits under the knob
    // x-240..x-180, and the right track x+212..x+216 under x+184..x+244.
    const int knobX = side < 0 ? x - 240 : x + 184;
    gfx_drawRoundedRect(target, KNOB_COLOUR, rect{int16_t(knobX), int16_t(volume_knobTop(y, level)), 60, 60}, 24,
                        GFX_CORNERS_ALL, alpha);
}

}  // namespace

int volume_knobTop(int y, int level) {
    // Level 0 puts the knob top at y+240 and each level raises it 48. With y 420: level 3 gives
    // 516, level 10 gives 180, level 15 is clamped to 10 and also gives 180.
    return y + 240 - KNOB_PITCH * std::clamp(level, 0, VOLUME_LEVELS);
}

VolumesScreen::VolumesScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_VOLUMES.code), repeat(HOLD_REPEAT_STEADY, get_ticks_count()) {
    header = header_create(manager, i18n("volume"));
    addUiElement(header);
    // The parameter manager shadows the member, and only this is captured, so the lambdas here
    // must write this->manager.
    header->onTouchReleased([this](int, int) {
        dropLastScreenCode();
        this->manager.popScreen();
    });

    addUiElement(inlineText_make(352, 500, font_segoe_12, LABEL_COLOUR, [] { return std::string(i18n("System")); }));
    addUiElement(inlineText_make(752, 500, font_segoe_12, LABEL_COLOUR, [] { return std::string(i18n("Beeps")); }));

    // The beep volume is a level of 0..10 that never wraps round at either end.
    const struct {
        rect place;
        const image* icon;
        std::function<void(DornaManager&)> step;
    } tiles[] = {
        {{11, 5, 6, 6}, image_icon_plus, [](DornaManager& m) { m.setVolume(std::min(m.volume() + 10, 100)); }},
        {{11, 18, 6, 6}, image_icon_minus, [](DornaManager& m) { m.setVolume(std::max(m.volume() - 10, 0)); }},
        {{23, 5, 6, 6}, image_icon_plus,
         [](DornaManager& m) { m.setBeepVolume(uint8_t(std::clamp(m.beepVolume() + 1, 0, VOLUME_LEVELS)), true); }},
        {{23, 18, 6, 6}, image_icon_minus,
         [](DornaManager& m) { m.setBeepVolume(uint8_t(std::clamp(m.beepVolume() - 1, 0, VOLUME_LEVELS)), true); }},
    };
    for (const auto& t : tiles) {
        auto tile = stepper_makeTile(t.place, config_colors_TYPE01, t.icon, TEXT_ALIGN_CENTER);
        // The step is copied into the lambda because the tiles array is gone once the constructor
        // returns.
        stepper_attachHold(*tile, repeat, STEPPER_ANYWHERE, [this, step = t.step] { step(this->manager); });
        addUiElement(tile);
    }

    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(GENERAL_X, SLIDER_Y, [this](int x, int y, uint8_t alpha) {
        // Integer division maps 0..100 onto knob levels 0..10, e.g. 57 gives level 5.
        drawSlider(x, y, -1, this->manager.volume() / 10, alpha);
    }));
    addUiElement(inlineText_makeCentred(GENERAL_X, SLIDER_Y, font_segoe_12, 0xFFFF, [this] {
        // "%%" prints a literal percent sign: 57 gives "57 %".
        return format::FormatBuffer<16>::raw("%i %%", this->manager.volume());
    }));
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(BEEP_X, SLIDER_Y, [this](int x, int y, uint8_t alpha) {
        drawSlider(x, y, +1, this->manager.beepVolume(), alpha);
    }));
    addUiElement(inlineText_makeCentred(BEEP_X, SLIDER_Y, font_segoe_12, 0xFFFF, [this] {
        // The beep level is shown as a percentage: level 7 gives "70 %".
        return format::FormatBuffer<16>::raw("%i %%", this->manager.beepVolume() * 10);
    }));

    const rect origin = absBound();
    // The second rectangle is placed from the screen's absolute origin read at construction:
    // x+156, y+520.
    list = ecpp::makeShared<SelectionList>(1, 1, 0, rect{0, 272, 1280, 680},
                                           rect{int16_t(origin.x + 156), int16_t(origin.y + 520), 1120, 100}, 0,
                                           rect{0, 0, 0, 0}, rect{0, 0, 0, 0}, false);
    list->setAdditionalEntryOffset(52);
    list->setAdditionalEntryWidth(4);
    list->setIconXOffset(-222);
    list->setIconYOffset(-2);
    list->setEntriesColors(0x2104);
    // Marking and labelling wait until the list reports its entries created.
    list->onListCreated([this] {
        showMuted();
        list->setEntryTextLine1(0, i18n("mutePrompts"));
    });
    list->onSelectionRequest([this](int index) {
        // The list has one entry; any other index is ignored.
        if (index == 0) {
            toggleMuted();
        }
    });
    addUiElement(list);
}

void VolumesScreen::showMuted() {
    // The list's mark only reflects promptsMuted: entry 0 is selected when muted, and every
    // selection is cleared otherwise.
    if (manager.promptsMuted) {
        list->selectItem(0);
    } else {
        list->resetSelectedItems();
    }
}

void VolumesScreen::toggleMuted() {
    manager.promptsMuted = !manager.promptsMuted;
    showMuted();
    // Handed to the device state record as the device's screen does; the setter ignores the mute
    // variable, so the record keeps the value the device last reported.
    const uint8_t muted = manager.promptsMuted ? 1 : 0;
    // The address of a one-byte local is passed; the value is read during the call.
    gf_update_variable_in_state(GF_MUTE, &muted);
}

void VolumesScreen::draw() {
    // Calls ecpp::Screen::draw by qualified name, so any draw DornaScreen defines is passed over.
    ecpp::Screen::draw();
}

std::string VolumesScreen::serialize() const {
    // The SD-card flag first, then the mute flag, separated by a space.
    return format::FormatBuffer<1024>::string(manager.sdCardPresent, ' ', manager.promptsMuted);
}

bool VolumesScreen::deserialize(const std::string& text) {
    int sdCard = 0;
    int muted = 0;
    // A flag the text lacks keeps what it was. The device's volume screen takes every text, with
    // or without numbers: so does this one (the answer is true either way).
    const int read = std::sscanf(text.c_str(), "%i %i", &sdCard, &muted);
    // sscanf gives 2 for "1 0". For "1" it gives 1, so only the SD-card flag changes. It gives 0
    // for "x" and EOF for "", and then neither flag changes.
    if (read >= 1) {
        manager.sdCardPresent = sdCard != 0;
    }
    if (read == 2) {
        manager.promptsMuted = muted != 0;
    }
    // Re-marked even when nothing was read, so the list always matches the model's flag.
    showMuted();
    return true;
}
