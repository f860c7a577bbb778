#pragma once
// Programme modes: groups of catalogue programmes shown together, with the tags from which the
// translation keys of modes and programmes are built. Four- and two-channel builds share one
// table, one-channel builds have another; every function takes the channel count. Code built per
// channel count reaches its own build's tables through model/program_tags.h.

#include <cstdint>

// The custom kind of a mode: 0 preset programmes from the catalogue; otherwise the mode's
// programmes are custom programmes held in GF variables.
struct ProgramMode {
    int mode;
    int firstIndex;  // first global programme index
    int count;
    int kind;
    int customGfFirst;  // first GF variable of the custom programmes, -1 for none
};

constexpr int PROGRAM_TAG_COUNT = 16;

// The mode tags and programme stems, 16 each; missing entries are nullptr.
inline constexpr const char* program_tag_mode_multi[PROGRAM_TAG_COUNT] = {
    "PelvicFloor", "HomeCustom", "4SportsTile", "Rehab", nullptr, "4TensTile", "4NmesTile", "4FesTile",
    "HandSwitchMode"};
inline constexpr const char* program_tag_preset_programs_multi[PROGRAM_TAG_COUNT] = {
    "PelvicFloor_P", "AnyCustom_Prog", "Sports_P", "Rehab_P", nullptr, "TENScustom_P1", "NMEScustom_P1",
    "FEScustom_P1", "FESswitch_custom"};
inline constexpr const char* program_tag_mode_single[PROGRAM_TAG_COUNT] = {
    "PelvicFloor6", "HomeCustom", "PelvicFloor22", "Rehab25", "Games"};
inline constexpr const char* program_tag_preset_programs_single[PROGRAM_TAG_COUNT] = {
    "PelvicFloor_P", "AnyCustom_Prog", "SimplePF_P", "Rehab_P"};

constexpr const char* const* program_tag_mode(int channels) {
    return channels == 1 ? program_tag_mode_single : program_tag_mode_multi;
}
constexpr const char* const* program_tag_preset_programs(int channels) {
    return channels == 1 ? program_tag_preset_programs_single : program_tag_preset_programs_multi;
}

// The row of `mode`; a mode outside the table has first index 0, count 0, kind 0, no GF range.
ProgramMode program_mode(int channels, int mode);

// The number of records in the catalogue: 87 for four and two channels, 71 for one.
int program_catalogue_size(int channels);

// The modes that screens name: the home custom programmes, the EMG programmes, and the hand
// switch programmes.
inline constexpr int HOME_CUSTOM_MODE = 1;
inline constexpr int EMG_MODE = 4;
inline constexpr int HAND_SWITCH_MODE = 8;
