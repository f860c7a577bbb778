// The PC model's programme selection: which record becomes the current programme, and the
// custom programmes it reads and stores. Only the mirror's own copies change.

#include <cstring>

#include "model/model_programs.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/gf_variables.h"

namespace {

// setStimProgram writes the coded number of the selected programme here as one byte.
constexpr int GF_CODED_LAST_USED = 38;
// setEmg and setEts take their programmes from these slots and fall back to the built-in
// programmes when a slot is missing.
constexpr int GF_EMG_PROGRAM = 35;
constexpr int GF_ETS_PROGRAM = 36;
constexpr int CUSTOM_STORE_LIMIT = 31;  // the largest programme number setCustomProgram stores

// The device programme of GF slot `slot` (0..36), or nullptr.
const kqdevice_program* slotProgram(int slot) {
    // The slot is checked with model_isProgramSlot before GF state is read, so non-programme
    // variables are never cast to a programme.
    if (!model_isProgramSlot(slot)) {
        return nullptr;
    }
    return static_cast<const kqdevice_program*>(gf_get_variable_from_state(slot));
}

}  // namespace

// Does nothing for a null out or while customProgramHold is set. Custom modes copy GF slot
// customProgramBase(mode)+prog, and preset modes copy dorna_program(offset+prog). When the source
// does not exist, out keeps its contents.
void TestDornaManager::getCustomProgram(kqdevice_program* out, int prog, int mode) {
    if (!out || customProgramHold) {
        return;
    }
    const kqdevice_program* source = getModeType(mode) != 0 ? slotProgram(customProgramBase(mode) + prog)
                                                            : dorna_program(getModeOffset(mode) + prog);
    if (source) {
        std::memcpy(out, source, sizeof *out);
    }
}

void TestDornaManager::setCustomProgram(const kqdevice_program* in, int prog, int mode) {
    // The slot is computed before validation. The write happens only when prog is 0..31 and the
    // slot is a programme slot, otherwise the call is silently ignored.
    const int slot = customProgramBase(mode) + prog;
    if (!in || prog < 0 || prog > CUSTOM_STORE_LIMIT || !model_isProgramSlot(slot)) {
        return;
    }
    gf_update_variable_in_state(slot, in);
}

// The coded number is offset+prog. With offset 20 and prog 3, coded is 23 and the preset comes
// from dorna_program(22). A custom slot is copied into _dorna_custom first, so currentProgram and
// _dorna_custom match.
void TestDornaManager::setStimProgram(int prog, int mode, bool) {
    const int coded = getModeOffset(mode) + prog;
    const kqdevice_program* slot = getModeType(mode) != 0 ? slotProgram(customProgramBase(mode) + prog - 1) : nullptr;
    if (slot) {
        std::memcpy(&_dorna_custom, slot, sizeof _dorna_custom);
        currentProgram = _dorna_custom;
    } else if (const kqdevice_program* preset = dorna_program(coded - 1)) {
        currentProgram = *preset;
    } else {
        return;  // no such programme: nothing is selected and the last-used value stays
    }
    // The last-used value is skipped for modes 100 and up and for mode 1 programmes above 10. It
    // is stored as a byte, so a coded value of 300 is stored as 44.
    if (mode < 100 && !(mode == 1 && prog > 10)) {
        const uint8_t lastUsed = static_cast<uint8_t>(coded);
        gf_update_variable_in_state(GF_CODED_LAST_USED, &lastUsed);
    }
}

void TestDornaManager::selectSlotProgram(int slot, const kqdevice_program& fallback) {
    // A stored slot also refreshes _dorna_custom. The fallback path leaves _dorna_custom as it
    // was.
    if (const kqdevice_program* stored = slotProgram(slot)) {
        std::memcpy(&_dorna_custom, stored, sizeof _dorna_custom);
        currentProgram = _dorna_custom;
    } else {
        currentProgram = fallback;
    }
}

void TestDornaManager::setEmg() { selectSlotProgram(GF_EMG_PROGRAM, dorna_emg_custom); }

void TestDornaManager::setEts() { selectSlotProgram(GF_ETS_PROGRAM, dorna_ets_custom); }

void TestDornaManager::setEmgWorkRest() { setEmg(); }

void TestDornaManager::setEmgOpenDisplay() {
    // Only the count and the first phase's type are set. Every other field of _dorna_custom keeps
    // whatever the last selection left there.
    _dorna_custom.count = 1;
    _dorna_custom.phases[0].type = KQ_PHASE_OPEN_EMG;
    currentProgram = _dorna_custom;
}

void TestDornaManager::setStimRemoteProgram() {
    // Selects mode 8's first coded programme. If it does not exist, currentProgram is unchanged.
    if (const kqdevice_program* handSwitch = dorna_program(getModeOffset(8))) {
        currentProgram = *handSwitch;
    }
}
