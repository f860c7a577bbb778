/*
 * Shows the information page of a programme or fixed EMG item: a header with the title, the item's
 * full name and modality texts from the model, and three tiles built from a table of rows. Each
 * tile's press calls a member function: the two text tiles store the item and the choice in the
 * model and push a ConditionApplicationScreen, the placement tile pushes the placement screen,
 * both after recording this screen's code. Back, through the header, removes the last screen code,
 * makes the last-used item current again and switches to the screen set with setSessionScreen.
 * Entering the page sets EMG, and leaving a programme page reselects the last-used programme.
 */
#include "screens/programs/info_screen.h"

#include "ecpp/text_element.h"
#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/program_catalogue.h"
#include "model/program_modes.h"
#include "model/screen_codes.h"
#include "protocol/program_record.h"
#include "screens/programs/condition_application_screen.h"
#include "screens/programs/programme_info_texts.h"
#include "widgets/custom_tile.h"
#include "widgets/header_factory.h"
#include "widgets/plain_colours.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t NAME_COLOUR = 0xFFE0;
constexpr int INFO_WRAPPED = 60;  // any width: the elements are laid out as wrapped texts
constexpr rect NAME_RECT{60, 160, 1160, 120};
constexpr rect MODALITY_RECT{60, 288, 1160, 400};
constexpr int TEXT_NAME = 0;  // the model's text type of the full name and the modality

// The fixed EMG items by their distance from the EMG mode's first index.
constexpr int INFO_ITEM_WORK_REST = 1;
constexpr int ITEM_ETS = 2;
constexpr int INFO_ITEM_OPEN_DISPLAY = 3;
constexpr int INFO_ITEM_FIRST_TEMPLATE = 8;
constexpr int INFO_ITEM_LAST_TEMPLATE = 11;
// The custom programme slots that hold the EMG and the ETS programme.
constexpr int EMG_SLOT = 10;
// Work/rest and the open display both load into EMG_SLOT, ETS into its own slot, all in
// CUSTOM_MODE.
constexpr int ETS_SLOT = 11;
constexpr int CUSTOM_MODE = 1;

// One row of the tile table: the tile's grid place, its colours, the i18n key of its label, its
// icon and layout offsets, and the member function a press calls.
struct InfoTile {
    rect grid;
    const TileColours& colours;
    const char* key;
    const image* icon;
    int iconAreaHeight;
    int labelBottomOffset;
    int iconVertOffset;
    void (InfoScreen::*action)();
};

}  // namespace

InfoScreen::InfoScreen(DornaManager& manager, int kind, int programme, int mode)
    : DornaScreen(manager, SCREEN_CODE_INFO),
      title(programmeInfo_title(manager, kind, programme, mode)),
      mode(mode),
      kind(kind),
      programme(programme) {
    onScreenIn([this] { this->manager.setEmg(); });
    // Only a programme page hands the last-used programme and mode back to the model on leaving;
    // other kinds leave the model as it is.
    onScreenOut([this] {
        if (this->kind == INFO_KIND_PROGRAMME) {
            const int coded = this->manager.codedLastUsed();
            this->manager.setStimProgram(this->manager.getLastUsedProg(coded), this->manager.getLastUsedMode(coded),
                                         true);
        }
    });

    // The template index is read once and used for both texts; the same tag call gives the full
    // name with true and the modality with false.
    const unsigned char t = programmeInfo_templateIndex(manager);
    fullName = i18n(manager.getTextTag(kind, TEXT_NAME, true, programme, mode, t));
    modality = i18n(manager.getTextTag(kind, TEXT_NAME, false, programme, mode, t));

    header = header_create(manager, title);
    header->onTouchReleased([this](int, int) { goBack(); });
    addUiElement(header);

    // Each text becomes a wrapped, left-aligned element whose bound and base both take the fixed
    // rectangle.
    auto addText = [this](const std::string& text, uint16_t colour, const rect& r) {
        auto element = ecpp::makeShared<ecpp::TextElement>(text, config_main_screen_font_small, colour,
                                                           ecpp::TextAlignLeft, INFO_WRAPPED);
        element->bound = element->base = r;
        addUiElement(element);
    };
    addText(fullName, NAME_COLOUR, NAME_RECT);
    addText(modality, WHITE, MODALITY_RECT);

    const InfoTile tiles[] = {
        {{0, 16, 26, 7}, config_colors_TYPE01, "ConditionAndTreatment", image_icon_user_md24, 120, -5, 0,
         &InfoScreen::openCondition},
        {{0, 23, 26, 7}, config_colors_TYPE06, "Application", image_icon_list_ol24, 80, -5, 40,
         &InfoScreen::openApplication},
        {{26, 16, 14, 14}, config_colors_TYPE04, "ElectrodesPlacement", image_icon_electrodes64, 220, 0, 40,
         &InfoScreen::openPlacement},
    };
    for (const InfoTile& t : tiles) {
        auto tile = ecpp::makeShared<CustomTile>(
            t.grid, mirror_channels, config_main_screen_font_small, 4, t.colours, i18n(t.key), " ",
            Tile::IN_TILE_BOTTOM, CustomTile::ICON_ALIGN_CENTRED, t.icon, false, t.iconAreaHeight, t.labelBottomOffset,
            t.iconVertOffset, config_main_screen_font_small, TEXT_ALIGN_CENTER, false, WHITE, 80, 24);
        // The member pointer is captured by value, so each tile calls its own row's action on this
        // screen.
        tile->onPressed([this, action = t.action] { (this->*action)(); });
        addUiElement(tile);
    }
}

void InfoScreen::openText(bool application) {
    // The choice and the item go into the model first; the text screen is then built from those
    // model fields, not from this screen's members.
    manager.infoApplication = application ? 1 : 0;
    manager.infoKind = uint8_t(kind);
    manager.currentProgramme = uint8_t(programme);
    manager.currentMode = uint8_t(mode);
    // This screen's code is recorded before the push, as openPlacement also does.
    manager.appendScreenCode(screenId);
    // The text screen takes what the model holds, as it does when the device opens it.
    manager.pushScreen(ecpp::makeShared<ConditionApplicationScreen>(manager, manager.infoKind,
                                                                    manager.currentProgramme, manager.currentMode,
                                                                    manager.infoApplication != 0));
}

void InfoScreen::openCondition() {
    openText(false);
}

void InfoScreen::openApplication() {
    openText(true);
}

void InfoScreen::openPlacement() {
    manager.appendScreenCode(screenId);
    manager.pushScreen(SCREEN_PLACEMENT.name);
}

void InfoScreen::restoreLastUsed() {
    // Only the low byte of the coded value is used; item is its distance from the EMG mode's first
    // index, e.g. a value 10 past that index gives item 10, inside 8..11, so template 2 is set.
    const int coded = manager.codedLastUsed() & 0xFF;
    const int lastMode = manager.getLastUsedMode(coded);
    const int lastProgramme = manager.getLastUsedProg(coded);
    const int item = coded - int(manager.getModeOffset(EMG_MODE));
    switch (item) {
    case INFO_ITEM_WORK_REST:
        // The phase count is recomputed from the custom programme before it is loaded into a slot.
        dorna_custom.count = uint8_t(kqdevice_program_count_phases(&dorna_custom));
        manager.setCustomProgram(&dorna_custom, EMG_SLOT, CUSTOM_MODE);
        manager.setEmgWorkRest();
        return;
    case ITEM_ETS:
        dorna_custom.count = uint8_t(kqdevice_program_count_phases(&dorna_custom));
        manager.setCustomProgram(&dorna_custom, ETS_SLOT, CUSTOM_MODE);
        manager.setEts();
        return;
    case INFO_ITEM_OPEN_DISPLAY:
        dorna_custom.count = uint8_t(kqdevice_program_count_phases(&dorna_custom));
        manager.setCustomProgram(&dorna_custom, EMG_SLOT, CUSTOM_MODE);
        manager.setEmg();
        return;
    default:
        break;
    }
    if (item >= INFO_ITEM_FIRST_TEMPLATE && item <= INFO_ITEM_LAST_TEMPLATE) {
        manager.setTemplate(item - INFO_ITEM_FIRST_TEMPLATE);
    } else if (lastMode >= 0 && lastProgramme >= 1) {
        manager.currentProgramme = uint8_t(lastProgramme);
        manager.currentMode = uint8_t(lastMode);
    }
}

void InfoScreen::goBack() {
    // The page the application builds for the device's screen code has no session below it to
    // return to; the device leaves that page itself.
    if (!sessionScreen) {
        return;
    }
    // The code is removed and the item restored before the switch, so the model already holds the
    // last-used item when the session screen shows.
    manager.takeLastScreenCode();
    restoreLastUsed();
    manager.switchScreen(sessionScreen);
}
