/*
 * Builds the screen for choosing the programme sets: a header whose release goes back with
 * history, a message, and a selection list with one entry per set. The list drives the screen
 * through three callbacks: on creation it fills the entries, on each selectability check the
 * limits are applied to all entries, and a tap hands the whole set of marks to the model as preset
 * flags. Entry k and preset flag k stand for the same set everywhere, and the marks are always set
 * again from the model's flags after a change. The saved state holds the SD-card flag and the
 * list's first visible step.
 */
#include "screens/programs/preset_screen.h"

#include <cstdio>
#include <iterator>

#include "ecpp/text_element.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "i18n/text_fill.h"
#include "i18n/utf8_cut.h"
#include "model/channels.h"
#include "model/program_tags.h"
#include "model/screen_codes.h"
#include "widgets/header_factory.h"

namespace {

constexpr int NO_MODE = -1;
constexpr uint16_t PRESET_ROW = 0x8CB3;
constexpr uint16_t CUSTOM_ROW = 0x247D;
// Sets with fewer than seven programmes get the simple count line, whatever the build or mode.
constexpr int SIMPLIFIED_LIST_BELOW = 7;
// In the four- and two-channel count line, modes 5 and above count as custom sets.
constexpr int CUSTOM_MODES_FROM = 5;
constexpr std::size_t LINE_BYTES = 63;  // the 64-byte line buffer without its NUL

struct PresetEntry {
    int mode;  // whose programmes the second line counts; NO_MODE for the games
    // The address of the built-in image variable, read through when the entries are filled.
    const image* const* icon;
    uint8_t iconX;  // units of 4 pixels within the row
    uint8_t iconY;
    uint16_t colour;
};

// Entry k is preset flag k. The first three are the preset sets, the others the custom sets.
constexpr PresetEntry ENTRIES_FOUR_TWO[] = {
    {0, &image_icon_urola32, 4, 4, PRESET_ROW},       {2, &image_icon_sportsman, 4, 3, PRESET_ROW},
    {3, &image_icon_dumbell32, 3, 3, PRESET_ROW},     {5, &image_icon_tens_small, 1, 4, CUSTOM_ROW},
    {6, &image_icon_nmes_small, 4, 7, CUSTOM_ROW},    {7, &image_icon_fes_small, 5, 2, CUSTOM_ROW},
    {NO_MODE, &image_bunny_small, 3, 3, CUSTOM_ROW},
};
// The one-channel build lists the three preset sets and the games, with no custom sets.
constexpr PresetEntry ENTRIES_ONE[] = {
    {0, &image_icon_urola32, 4, 4, PRESET_ROW},
    {2, &image_icon_urola32, 4, 3, PRESET_ROW},
    {3, &image_icon_dumbell32, 3, 3, PRESET_ROW},
    {NO_MODE, &image_bunny_small, 1, 4, PRESET_ROW},
};

constexpr bool ONE_CHANNEL = mirror_channels == 1;
constexpr const PresetEntry* ENTRIES = ONE_CHANNEL ? ENTRIES_ONE : ENTRIES_FOUR_TWO;
constexpr int ENTRY_COUNT = ONE_CHANNEL ? int(std::size(ENTRIES_ONE)) : int(std::size(ENTRIES_FOUR_TWO));
// The games entry is always the last one: index 6 with four or two channels, 3 with one channel.
constexpr int GAMES_ENTRY = ENTRY_COUNT - 1;
// Four- and two-channel: of the custom sets (from entry 3 on) at most three; one-channel: at
// most two sets in all.
constexpr int LIMITED_FROM = ONE_CHANNEL ? 0 : 3;
constexpr int LIMIT = ONE_CHANNEL ? 2 : 3;

const rect PRESET_LIST_RECT{0, 280, 1280, 680};
const rect ROW_RECT{160, 0, 1080, 200};
const rect UP_ARROW{20, 0, 120, 120};
const rect DOWN_ARROW{20, 580, 120, 120};
constexpr int VISIBLE_ROWS = 3;
constexpr unsigned char PRESET_ROW_PITCH = 55;

// The line that says how many programmes a set holds.
std::string countLine(DornaManager& model, int mode) {
    // For example, mode 6 with 12 programmes on a four-channel device uses "CustomNum", and mode 2
    // with 5 programmes uses "PresetNumSimple"; the filled line is cut on a UTF-8 boundary to 63
    // bytes.
    const int count = model.getModeElements(mode);
    const char* key = count < SIMPLIFIED_LIST_BELOW ? "PresetNumSimple"
                      : ONE_CHANNEL                 ? "PresetNumFull"
                      : mode >= CUSTOM_MODES_FROM   ? "CustomNum"
                                                    : "PresetNum";
    return utf8_cut(text_fillNumber(i18n(key), count), LINE_BYTES);
}

}  // namespace

PresetScreen::PresetScreen(DornaManager& model) : DornaScreen(model, SCREEN_PRESET.code) {
    header = header_create(model, i18n(ONE_CHANNEL ? "PresetProgrammes" : "PresetProgrammes_WQ4"));
    addUiElement(header);
    header->onTouchReleased([this](int, int) {
        popScreenWithHistory();
    });

    auto message = ecpp::makeShared<ecpp::TextElement>(i18n("PresetMessage"), font_segoe_10, 0xFFE0,
                                                       ecpp::TextAlignLeft, 60, 90);
    // Builds with more than one channel replace the message with their own text.
    if (!ONE_CHANNEL) {
        message->text = i18n("PresetMessage_WQ4");
    }
    message->bound = rect{40, 140, 1200, 120};
    message->base = message->bound;
    addUiElement(message);

    list = ecpp::makeShared<SelectionList>(ENTRY_COUNT, VISIBLE_ROWS, 0, PRESET_LIST_RECT, ROW_RECT, PRESET_ROW_PITCH, UP_ARROW,
                                           DOWN_ARROW, true);
    list->setLine1FontForTwoLinesText(font_segoe_14);
    list->setLine2FontForTwoLinesText(font_segoe_12);
    list->onListCreated([this] { fillEntries(); });
    list->onSelectabilityCheckRequest([this](int) { updateSelectability(); });
    list->onSelectionRequest([this](int k) { selectEntry(k); });
    addUiElement(list);
}

PresetScreen::~PresetScreen() = default;

void PresetScreen::fillEntries() {
    for (int k = 0; k < ENTRY_COUNT; ++k) {
        const PresetEntry& entry = ENTRIES[k];
        // Marks come from the device's flags, not from any earlier mark in the list.
        if (manager.psetFlags[k]) {
            list->selectItem(k);
        }
        list->setColor(uint8_t(k), entry.colour);
        list->setIcon(uint8_t(k), *entry.icon);
        list->setIconOffsets(uint8_t(k), entry.iconX, entry.iconY);
        // The games entry has fixed text; every other entry shows its mode's name and the count
        // line.
        if (entry.mode == NO_MODE) {
            list->setEntryTextLine1(k, i18n("Games"));
            list->setEntryTextLine2(k, i18n("BiofeedbackGames"));
        } else {
            list->setEntryTextLine1(k, i18n(config_tag_mode[entry.mode]));
            list->setEntryTextLine2(k, countLine(manager, entry.mode));
        }
    }
}

void PresetScreen::updateSelectability() {
    // Only entries from LIMITED_FROM on count toward the limit.
    int chosen = 0;
    for (int k = LIMITED_FROM; k < ENTRY_COUNT; ++k) {
        chosen += list->isItemSelected(k) ? 1 : 0;
    }
    for (int k = 0; k < ENTRY_COUNT; ++k) {
        const bool limited = k >= LIMITED_FROM;
        // A limited entry stays selectable while it is marked, so it can be unmarked, or while
        // fewer than LIMIT are marked: with custom entries 3, 4 and 5 marked, the games entry 6 is
        // locked.
        list->setSelectable(uint8_t(k), !limited || list->isItemSelected(k) || chosen < LIMIT);
    }
    if (!manager.gamesAvailable) {
        // Without games the games entry is locked even while it is marked.
        list->setSelectable(uint8_t(GAMES_ENTRY), false);
    }
}

void PresetScreen::selectEntry(int k) {
    list->switchEntry(k);
    // Eight slots hold every entry of either build; the slots past ENTRY_COUNT stay false.
    bool flags[8] = {};
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        // The marks are read back after the list has applied the tap.
        flags[i] = list->isItemSelected(i);
    }
    manager.setPset(flags);
    manager.sendGFVariables(0);
    // The marks are then set again from the model's flags.
    marksFromFlags();
}

void PresetScreen::marksFromFlags() {
    for (int k = 0; k < ENTRY_COUNT; ++k) {
        if (manager.psetFlags[k]) {
            list->selectItem(k);
        } else {
            list->deselectItem(k);
        }
    }
}

void PresetScreen::draw() {
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string PresetScreen::serialize() const {
    return format::FormatBuffer<1024>::string(manager.sdCardPresent, ' ', list->getCurrentStep());
}

bool PresetScreen::deserialize(const std::string& text) {
    int sdCard = 0;
    int step = 0;
    // Both numbers are needed; otherwise nothing changes and false is returned.
    if (std::sscanf(text.c_str(), "%i %i", &sdCard, &step) != 2) {
        return false;
    }
    manager.sdCardPresent = sdCard != 0;
    list->setCurrentStep(step);
    // The flags are refreshed before the marks are set, so the marks show the model's current
    // flags.
    manager.refreshPset();
    marksFromFlags();
    return true;
}
