/*
 * Derives the home screen's last-used tile from the model's coded last-used value: its name, its
 * picture and label, and what a press starts, plus the game scripts and the tile blink step.
 * Values past the first index of mode 4 name fixed EMG items by their distance from it; other
 * values give a mode and a programme through the model.
 */
#include "screens/programs/main_last_used.h"

#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/program_modes.h"

// Each entry points at an image pointer, which is dereferenced at the moment of use.
const image* const* const config_games_icons[5] = {&image_icon_media_card64, &image_bunny, &image_plane,
                                                   &image_rose_wr, &image_rose_relax};
const image* const* const icon_main_screen[2] = {&image_bunny_small, &image_icon_media_card_small64};

std::string main_lastUsedName(DornaManager& model) {
    const int v = model.codedLastUsed();
    // Zero or less, or a hand-switch mode, gives "-" before any other look-up.
    if (v <= 0 || model.getLastUsedMode(v) == HAND_SWITCH_MODE) {
        return "-";
    }
    const int o = model.getModeOffset(4);
    // Past the mode-4 offset the name comes from the locked-item list, e.g. v = o + 2 reads item
    // 1.
    if (v > o) {
        return model.getLockedItems(v - o - 1);
    }
    const int mode = model.getLastUsedMode(v);
    const int prog = model.getLastUsedProg(v);
    if (mode >= 0 && prog > 0) {
        return model.getStimProgramName(prog, mode, false);
    }
    return i18n("Empty");
}

LastUsedLook main_lastUsedLook(DornaManager& model, bool locked) {
    if (locked) {
        return {image_icon_file_text64, 40, i18n("History")};
    }
    const int v = model.codedLastUsed();
    const image* icon = image_icon_retweet64;
    if (model.progIsGame(v)) {
        // The game entry counts from 1: v = o + 4 gives entry 1; a game outside 1..4 keeps the
        // retweet icon.
        const int entry = v - model.getModeOffset(4) - 3;
        if (entry >= 1 && entry <= 4) {
            icon = *config_games_icons[entry];
        }
    }
    return {icon, 0, format::FormatBuffer<1024>::raw("%s%s%s", i18n("LastUsed"), "\n", main_lastUsedName(model).c_str())};
}

const char* main_gameScript(int item) {
    static const char* const scripts[4] = {"EMGGames\\bunny\\app.lua", "EMGGames\\plane\\app.lua",
                                           "EMGGames\\rose\\app.lua", "EMGGames\\rose_r\\app.lua"};
    // Items 4..7 map to scripts 0..3; anything else has no script.
    if (item < LAST_USED_FIRST_GAME || item > LAST_USED_FIRST_GAME + 3) {
        return nullptr;
    }
    return scripts[item - LAST_USED_FIRST_GAME];
}

LastUsedStart main_lastUsedStart(DornaManager& model) {
    const int v = model.codedLastUsed() & 0xFF;
    const int o = model.getModeOffset(4);
    const int item = v - o;
    LastUsedStart start;
    switch (item) {
    case LAST_USED_WORK_REST: start.action = LastUsedAction::WORK_REST; return start;
    case LAST_USED_ETS: start.action = LastUsedAction::ETS; return start;
    case LAST_USED_OPEN_DISPLAY: start.action = LastUsedAction::OPEN_DISPLAY; return start;
    case LAST_USED_CUSTOM_TEMPLATE: start.action = LastUsedAction::CUSTOM_TEMPLATE; return start;
    default: break;
    }
    if (model.progIsGame(v)) {
        start.action = LastUsedAction::GAME;
        start.value = item;
        return start;
    }
    // Templates are items 8..11 with value 0..3, e.g. item 9 gives template 1; item 12 was already
    // taken as the custom template.
    if (item >= LAST_USED_FIRST_TEMPLATE && item < LAST_USED_CUSTOM_TEMPLATE) {
        start.action = LastUsedAction::TEMPLATE;
        start.value = item - LAST_USED_FIRST_TEMPLATE;
        return start;
    }
    start.mode = model.getLastUsedMode(v);
    start.programme = model.getLastUsedProg(v);
    // An invalid mode or programme leaves the action NOTHING, though mode and programme are still
    // filled in.
    if (start.mode >= 0 && start.programme >= 1) {
        start.action = LastUsedAction::STIM_PROGRAMME;
    }
    return start;
}

// A set count toggles once now reaches nextTime, then every 500 ms; e.g. count 6 from the normal
// picture shows alternate and normal three times each and ends on normal. Games becoming available
// clears the count and puts the normal picture back at once; suppression freezes everything, count
// included.
TileBlink::Change TileBlink::step(uint32_t now, bool suppressed, bool gamesAvailable) {
    if (suppressed) {
        return KEEP;
    }
    if (gamesAvailable) {
        count = 0;
    } else if (count > 0) {
        if (nextTime != 0 && ticks_reached(now, nextTime)) {
            --count;
            alternate = !alternate;
            nextTime = now + PERIOD_MS;
            return alternate ? SHOW_ALTERNATE : SHOW_NORMAL;
        }
        return KEEP;
    }
    if (alternate) {
        alternate = false;
        return SHOW_NORMAL;
    }
    return KEEP;
}
