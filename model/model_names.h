#pragma once
// The names and translation keys of programmes and EMG items, as the device model answers them.
// Everything here is channel-independent: the mode tags and the stored names are passed in, and
// texts come from the translation table (i18n).

#include <string>

constexpr int MODEL_CUSTOM_PROGRAM_COUNT = 35;  // custom programme indices 0..34
constexpr int MODEL_NAME_WIDTH = 16;            // a stored programme name field, bytes
constexpr int MODEL_KEY_LIMIT = 31;             // translation keys are built in 32-byte buffers
constexpr int MODEL_SHORT_NAME_LIMIT = 12;      // bytes of a short programme name
constexpr int MODEL_LOCKED_ITEM_COUNT = 14;     // EMG items 0..13

// The display name of EMG item 0..13 (the translation of its key; item 1 is the untranslated
// "ETS"); "" for any other item.
const char* model_lockedItemName(int item);

// The translation key of custom programme `index` when the user has not named it: "4TensTile",
// "4NmesTile", "4FesTile" or "HandSwitchCustom"; nullptr outside 0..34.
const char* model_customProgramDefaultKey(int index);

// The name of custom programme `index` (0..34) from its stored user name (empty when the user
// named nothing): the user's name, or the numbered default name; "OutOfRange" for other indices.
std::string model_customProgramName(int index, const std::string& storedName, bool numbered, bool withNumber,
                                     bool shortName);

// The translation key of programme `prog` of `mode` with `suffix`: the programme stem of the mode
// (`stems`, 16 entries) followed, except for modes 1, 5, 6 and 7, by the programme number.
// "Empty" for a mode outside the stem table or without a stem.
std::string model_tagSelector(const char* const* stems, int prog, int mode, const char* suffix);

// The key of a template (item 1, template `templateIndex`) or of the EMG and ETS custom
// programmes (items 2 and 3) with `suffix`; item 0 is "Empty" + suffix; "Empty" for other items.
std::string model_tagSelector2(int item, const char* suffix, unsigned char templateIndex);

// The suffix of text kind 0..2 (name, more, start/encouragement), or nullptr for another kind.
const char* model_textTagSuffix(int kind, bool flag);

// The key of a preset programme's name: stem + number, "_short" appended for the short form;
// nullptr-safe: "Empty" for a mode without a stem.
std::string model_presetProgramKey(const char* const* stems, int prog, int mode, bool shortName);

// The ordering of custom programme names: a non-empty name before an empty one, otherwise by the
// byte order of their upper-case forms.
bool model_customNameLess(const std::string& a, const std::string& b);
