/*
 * Maps GF variable ids onto fields of kqdev. Reads cover every id in the table, while writes reach
 * only programmes, lock masks, the recovery number and the byte settings; text ids and the mute,
 * protocol selection and protocol category ids are read-only.
 */
#include "protocol/gf_variables.h"

#include <cstring>

#include "protocol/device_state.h"

namespace {

// Returns the start of a 16-byte buffer; for example, id 60 gives program_names[3].
char* textVariable(int id) {
    if (id == 51) return kqdev.settings_text;
    if (id >= 57 && id <= 91) return kqdev.program_names[id - 57];
    if (id == 129) return kqdev.device_name;
    return nullptr;
}

uint8_t* byteVariable(int id) {
    switch (id) {
    case 37: return &kqdev.language;
    case 38: return &kqdev.coded_last_used;
    case 39: return &kqdev.click_sound;
    case 46: return &kqdev.dimming;
    case 47: return &kqdev.brightness;
    case 49: return &kqdev.beep_volume;
    case 50: return &kqdev.pset;
    default: return nullptr;
    }
}

}  // namespace

void* gf_get_variable_from_state(int id) {
    if (id >= 0 && id < KQDEV_PROGRAM_SLOTS) return &kqdev.programs[id];
    if (id >= 40 && id <= 43) return &kqdev.lock_masks[id - 40];
    if (uint8_t* b = byteVariable(id)) return b;
    if (char* text = textVariable(id)) return text;
    if (id == 114) return &kqdev.mute;
    if (id >= 116 && id <= 118) return &kqdev.protocol_selection[id - 116];
    if (id >= 119 && id <= 128) return &kqdev.protocol_category[id - 119];
    if (id == 130) return &kqdev.recovery_number;
    return nullptr;
}

void gf_update_variable_in_state(int id, const void* value) {
    if (value == nullptr) {
        return;
    }
    if (id >= 0 && id < KQDEV_PROGRAM_SLOTS) {
        std::memcpy(&kqdev.programs[id], value, sizeof(kqdevice_program));
    } else if (id >= 40 && id <= 43) {
        std::memcpy(&kqdev.lock_masks[id - 40], value, sizeof(uint32_t));
    } else if (id == 130) {
        std::memcpy(&kqdev.recovery_number, value, sizeof kqdev.recovery_number);
    } else if (uint8_t* b = byteVariable(id)) {
        *b = *static_cast<const uint8_t*>(value);
    }
}

std::string gf_variable_text(int id) {
    const char* text = textVariable(id);
    // strnlen stops at 16 bytes because a full name carries no terminator.
    return text == nullptr ? std::string() : std::string(text, strnlen(text, KQDEV_TEXT_SIZE));
}
