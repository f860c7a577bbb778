// The PC model's answers about modes, programmes and their names.

#include "i18n/i18n.h"
#include "i18n/utf8_cut.h"
#include "model/model_names.h"
#include "model/model_programs.h"
#include "model/program_tags.h"
#include "model/test_dorna_manager.h"
#include "protocol/gf_variables.h"

namespace {

// getCustomProgramName adds the custom programme index to this, so index 0 reads variable 57 and
// index 5 reads variable 62.
constexpr int NAME_GF_FIRST = 57;  // GF variables 57..91 hold the custom programmes' names

}  // namespace

// Each of the three mode getters reads one field of config_program_mode(mode) and narrows it to
// its return type. getLockSetElements, getLastUsedMode, getLastUsedProg and the selection code
// build a mode's span from the offset and element count.
unsigned char TestDornaManager::getModeType(int mode) {
    return static_cast<unsigned char>(config_program_mode(mode).kind);
}

unsigned short TestDornaManager::getModeOffset(int mode) {
    return static_cast<unsigned short>(config_program_mode(mode).firstIndex);
}

unsigned short TestDornaManager::getModeElements(int mode) {
    return static_cast<unsigned short>(config_program_mode(mode).count);
}

int TestDornaManager::getLockProgram(int index) { return model_lockProgram(lockFlags, index); }

int TestDornaManager::getLockSetElements(int mode) {
    // The mode's span (first coded index, element count) and the lock flags go to
    // model_lockSetElements, so the answer covers only that mode's programmes.
    return model_lockSetElements(lockFlags, {getModeOffset(mode), getModeElements(mode)});
}

// The coded value is judged against the first coded index of mode 4.
bool TestDornaManager::progIsGame(int coded) { return model_progIsGame(coded, getModeOffset(4)); }

int TestDornaManager::getLastUsedMode(int coded) {
    // The lambda lets model_lastUsedMode fetch any mode's span on demand. It captures this, so it
    // must not outlive the manager.
    return model_lastUsedMode(coded, [this](int mode) { return ModelModeSpan{getModeOffset(mode), getModeElements(mode)}; });
}

int TestDornaManager::getLastUsedProg(int coded) {
    return model_lastUsedProg(coded, [this](int mode) { return ModelModeSpan{getModeOffset(mode), getModeElements(mode)}; });
}

const char* TestDornaManager::getLockedItems(int item) { return model_lockedItemName(item); }

std::string TestDornaManager::tagSelector(int prog, int mode, const char* suffix) {
    return model_tagSelector(config_tag_preset_programs, prog, mode, suffix);
}

std::string TestDornaManager::tagSelector2(int item, const char* suffix, unsigned char templateIndex) {
    return model_tagSelector2(item, suffix, templateIndex);
}

// Returns "Empty" when model_textTagSuffix has no suffix for kind and flag, or when item is
// outside 0..3. Item 0 uses the preset tag selector with prog and mode. Items 1..3 use
// tagSelector2 with templateIndex, and prog and mode are ignored.
std::string TestDornaManager::getTextTag(int item, int kind, bool flag, int prog, int mode,
                                         unsigned char templateIndex) {
    const char* suffix = model_textTagSuffix(kind, flag);
    if (!suffix || item < 0 || item > 3) {
        return "Empty";
    }
    return item == 0 ? tagSelector(prog, mode, suffix) : tagSelector2(item, suffix, templateIndex);
}

// An index outside [0, MODEL_CUSTOM_PROGRAM_COUNT) or a missing GF variable leaves the stored name
// empty. Even then, model_customProgramName is still asked for a name. At most MODEL_NAME_WIDTH
// bytes of the field are read.
std::string TestDornaManager::getCustomProgramName(int index, bool numbered, bool withNumber, bool shortName) {
    std::string stored;
    if (index >= 0 && index < MODEL_CUSTOM_PROGRAM_COUNT) {
        if (const char* field = static_cast<const char*>(gf_get_variable_from_state(NAME_GF_FIRST + index))) {
            stored = utf8_fromField(field, MODEL_NAME_WIDTH);
        }
    }
    return model_customProgramName(index, stored, numbered, withNumber, shortName);
}

std::string TestDornaManager::getStimProgramName(int prog, int mode, bool shortName) {
    // The hand-switch check comes before the mode type, so mode 8 programmes 0 and 1 never reach
    // the custom or preset lookups.
    if (mode == 8 && (prog == 0 || prog == 1)) {
        return i18n("HandSwitchMode");
    }
    if (getModeType(mode) != 0) {
        if (prog == 11) {
            return getLockedItems(0);
        }
        if (prog == 12) {
            return getLockedItems(1);
        }
        // Custom programmes are numbered from 1. With a base of 10, prog 3 reads custom index 12.
        // The short form asks only for the number, the long form for the numbered name.
        const int index = customProgramBase(mode) + prog - 1;
        return shortName ? getCustomProgramName(index, false, true, true)
                         : getCustomProgramName(index, true, false, false);
    }
    // A preset key of "Empty" is returned untranslated. Otherwise the long form prefixes the
    // number, so prog 4 becomes "4. " plus the text, and the result is cut to MODEL_KEY_LIMIT.
    const std::string key = model_presetProgramKey(config_tag_preset_programs, prog, mode, shortName);
    if (key == "Empty") {
        return key;
    }
    const std::string text = i18n(key);
    return utf8_cut(shortName ? text : std::to_string(prog) + ". " + text, MODEL_KEY_LIMIT);
}

// The same base serves name indices here and GF programme slots in the selection code.
int TestDornaManager::customProgramBase(int mode) { return model_customGfBase(config_program_mode(mode).customGfFirst); }
