#include "screens/system/factory_reset.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "link/link.h"
#include "model/channels.h"
#include "model/program_catalogue.h"
#include "protocol/gf_variables.h"
#include "protocol/link_frame.h"

namespace {

constexpr uint8_t RESET_PAYLOAD[10] = {0x70, 0xC8, 0x01, 0xC8, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x00};

constexpr int CUSTOM_SHAPE = 4;  // the stored template the user shapes
constexpr uint8_t EMG_SETTINGS_DEFAULT = 0xAE;  // sound above, automatic threshold, both filters wide, changed
constexpr int VOLUME_DEFAULT = 80;
constexpr unsigned char BEEP_VOLUME_DEFAULT = 8;
constexpr int BRIGHTNESS_DEFAULT = 50;
constexpr unsigned char MA_LIMIT_DEFAULT = 90;
constexpr unsigned char PSET_DEFAULT = 191;  // every programme set but the games, and the About entry
constexpr int GF_EMG_PROGRAM = 35;
constexpr int GF_ETS_PROGRAM = 36;

void resetCustomProgrammes(DornaManager& model) {
    if constexpr (mirror_channels == 1) {
        // The home custom programmes are the only custom mode of this device.
        for (int i = 0; i < 12; ++i) {
            model.setCustomProgram(dorna_program(6 + i), i, 1);
        }
        // Mode 1 starts at GF variable 0 here, so its programmes 15 and 16 are not the EMG and
        // ETS slots: the defaults go to those slots themselves.
        gf_update_variable_in_state(GF_EMG_PROGRAM, &dorna_emg_custom);
        gf_update_variable_in_state(GF_ETS_PROGRAM, &dorna_ets_custom);
    } else {
        // Mode 1's programmes 15 and 16 are the EMG and ETS slots (GF variables 35 and 36).
        model.setCustomProgram(&dorna_emg_custom, 15, 1);
        model.setCustomProgram(&dorna_ets_custom, 16, 1);
        for (int i = 0; i < 10; ++i) {
            for (int mode : {1, 5, 6, 7}) {
                model.setCustomProgram(dorna_program(model.getModeOffset(mode) + i), i, mode);
            }
        }
    }
}

void resetCustomShape(DornaManager& model) {
    // Bytes 1 to 21: the points and the spare byte; byte 0, the point count, stays.
    TemplateRecord& shape = model.templates[CUSTOM_SHAPE];
    std::fill(std::begin(shape.points), std::end(shape.points), uint8_t(0));
    shape.spare = 0;
    for (unsigned char i = 1; i < sizeof(TemplateRecord); ++i) {
        model.setTemplateCustomPattern(i, 0);
    }
}

}  // namespace

std::array<uint8_t, 14> factoryReset_frame() {
    const std::vector<uint8_t> framed = kqlink_frame(RESET_PAYLOAD, sizeof RESET_PAYLOAD);
    std::array<uint8_t, 14> frame{};
    std::copy(framed.begin(), framed.end(), frame.begin());
    return frame;
}

void factoryReset_run(DornaManager& model) {
    resetCustomProgrammes(model);
    resetCustomShape(model);
    for (unsigned char t = 0; t < TEMPLATE_COUNT; ++t) {
        model.setTemplateSettings(t, TEMPLATE_DEFAULT_SETTINGS);
    }
    model.setEMGSettings(std::bit_cast<kqdevice_emg_settings_bitfield>(EMG_SETTINGS_DEFAULT));
    model.setVolume(VOLUME_DEFAULT);
    model.setBeepVolume(BEEP_VOLUME_DEFAULT, false);
    model.promptsMuted = false;
    const uint8_t unmuted = 0;
    gf_update_variable_in_state(GF_MUTE, &unmuted);  // the setter ignores the mute variable
    model.setBrightness(BRIGHTNESS_DEFAULT);
    model.setMaLimit(MA_LIMIT_DEFAULT);
    model.autoOffFeed();
    model.clickSoundToggle(true);
    model.setLastUsed(0);
    model.eraseGameData(1);
    const std::array<uint8_t, 14> frame = factoryReset_frame();
    kqlink_send_frame(frame.data(), frame.size());
    model.sendActionPacket(KQ_ACTION_FACTORY_RESET, 0);
    model.setPset(PSET_DEFAULT);
    model.mbacklightFeed();
    model.start();
}
