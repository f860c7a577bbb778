/*
 * Builds translation keys for programmes, templates and EMG items from passed-in stems and
 * suffixes, and turns stored custom names into display names. Each key passes through keyOf so it
 * fits MODEL_KEY_LIMIT bytes. An out-of-range mode, item or index gives "Empty", "OutOfRange", ""
 * or nullptr instead of reading a table.
 */
#include "model/model_names.h"

#include "i18n/i18n.h"
#include "i18n/string_utils.h"
#include "i18n/utf8_cut.h"
#include "model/program_modes.h"

#include <array>

namespace {

// Entry 1 is null because model_lockedItemName answers "ETS" for it before indexing.
constexpr std::array<const char*, MODEL_LOCKED_ITEM_COUNT> kLockedItemKeys = {
    "WorkSlashRest", nullptr, "OpenDisplay", "Bunny",       "Plane",       "RoseWR",      "RoseRelaxation",
    "Template_P1",   "Template_P2", "Template_P3", "Template_P4", "Template_P5", "Rose", "Yacht"};

std::string keyOf(std::string key) { return utf8_cut(key, MODEL_KEY_LIMIT); }

const char* stemOf(const char* const* stems, int mode) {
    // The stem table is indexed only within 0..PROGRAM_TAG_COUNT-1. A null entry is passed back
    // and also leads to "Empty".
    if (mode < 0 || mode >= PROGRAM_TAG_COUNT) {
        return nullptr;
    }
    return stems[mode];
}

std::string orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

const char* model_lockedItemName(int item) {
    if (item < 0 || item >= MODEL_LOCKED_ITEM_COUNT) {
        return "";
    }
    if (item == 1) {
        return "ETS";
    }
    return i18n(kLockedItemKeys[item]);
}

const char* model_customProgramDefaultKey(int index) {
    if (index < 0 || index >= MODEL_CUSTOM_PROGRAM_COUNT) {
        return nullptr;
    }
    // Each block of ten indices shares one default key: index 12 gives "4NmesTile", and 34 gives
    // "HandSwitchCustom".
    if (index < 10) {
        return "4TensTile";
    }
    if (index < 20) {
        return "4NmesTile";
    }
    if (index < 30) {
        return "4FesTile";
    }
    return "HandSwitchCustom";
}

std::string model_customProgramName(int index, const std::string& storedName, bool numbered, bool withNumber,
                                     bool shortName) {
    const char* defaultKey = model_customProgramDefaultKey(index);
    if (!defaultKey) {
        return "OutOfRange";
    }
    std::string name = storedName;
    // In the short form, the stored name is compared with the "UserProtShort" translation rather
    // than with the programme's own default.
    const std::string defaultName = i18n(shortName ? "UserProtShort" : defaultKey);
    if (name.empty()) {
        name = defaultName;
    }
    if (name != defaultName) {
        // The user named the programme.
        return shortName ? utf8_cut(name, MODEL_SHORT_NAME_LIMIT) : name;
    }
    // The number restarts in each block of ten. Index 12 with an empty name and withNumber gives
    // the default name + " 03"; index 9 gives " 10".
    const int n = index % 10 + 1;
    if (numbered) {
        return std::to_string(n) + ". " + name;
    }
    if (withNumber && shortName) {
        return utf8_cut(name + " " + std::to_string(n), MODEL_SHORT_NAME_LIMIT);
    }
    if (withNumber) {
        return name + (n == 10 ? " 10" : " 0" + std::to_string(n));
    }
    return shortName ? utf8_cut(name, MODEL_SHORT_NAME_LIMIT) : name;
}

std::string model_tagSelector(const char* const* stems, int prog, int mode, const char* suffix) {
    const char* stem = stemOf(stems, mode);
    if (!stem) {
        return "Empty";
    }
    // These modes' keys carry no programme number. With stem "S", prog 3 and suffix "_mod", mode 5
    // gives "S_mod" and mode 2 gives "S3_mod".
    if (mode == 1 || mode == 5 || mode == 6 || mode == 7) {
        return keyOf(std::string(stem) + orEmpty(suffix));
    }
    return keyOf(std::string(stem) + std::to_string(prog) + orEmpty(suffix));
}

std::string model_tagSelector2(int item, const char* suffix, unsigned char templateIndex) {
    switch (item) {
    case 0:
        return keyOf("Empty" + orEmpty(suffix));
    case 1:
        // Templates are numbered from 1: templateIndex 0 gives "Template_P1" + suffix.
        return keyOf("Template_P" + std::to_string(templateIndex + 1) + orEmpty(suffix));
    case 2:
        return keyOf("EMGCustom_P1" + orEmpty(suffix));
    case 3:
        return keyOf("ETSCustom_P1" + orEmpty(suffix));
    default:
        return "Empty";
    }
}

const char* model_textTagSuffix(int kind, bool flag) {
    switch (kind) {
    case 0:
        return flag ? "_fullname" : "_mod";
    case 1:
        return "_more";
    case 2:
        return flag ? "_start" : "_enc";
    default:
        return nullptr;
    }
}

std::string model_presetProgramKey(const char* const* stems, int prog, int mode, bool shortName) {
    const char* stem = stemOf(stems, mode);
    if (!stem) {
        return "Empty";
    }
    std::string key = keyOf(std::string(stem) + std::to_string(prog));
    // "_short" is appended after the cut, so a short key can run six bytes past the limit.
    return shortName ? key + "_short" : key;
}

bool model_customNameLess(const std::string& a, const std::string& b) {
    // Two empty names compare as equal, which keeps the ordering strict.
    if (a.empty() != b.empty()) {
        return !a.empty();
    }
    return stringutils::str_toupper(a) < stringutils::str_toupper(b);
}
