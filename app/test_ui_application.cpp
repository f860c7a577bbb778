#include "app/test_ui_application.h"

#include <cstdint>

#include "gfx/clock.h"
#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/channels.h"
#include "model/model_language.h"
#include "protocol/device_clock.h"
#include "protocol/device_state.h"

namespace {

// The custom programmes the play lists offer: ten of them, numbered 0..9 in group 3. The
// one-channel device keeps their names in name slots 0..9, the others in 20..29.
constexpr int customNameSlot(int i) { return mirror_channels == 1 ? i : 20 + i; }

}  // namespace

TestUIApplication::TestUIApplication() {
    // The model's clock shows the device's time.
    model.clock.timeSource = timeFromKqdev;
    if (model.clock.active) {
        model.clock.refreshState();
    }
    // The screen manager draws at most every 20 ms although the application turns every 10 ms.
    model.frameRate = 50;
    model.nextFrameTime = get_ticks_count() + 20;
    if (model.nextFrameTime == 0) {
        model.nextFrameTime = 1;  // 0 would switch the limit off
    }

    // Base texts come from the built-in English table until the device names its language.
    i18n_loadTranslationBlob(builtin_language_tables.baseEn);
    i18n_loadTranslationFile(language_filePath(model_directory, language_codes[LANGUAGE_EN], "progdata.kqt").c_str());

    if (model.parent == nullptr) {
        addChild(model);  // shows the first screen
    }

    // The averaged EMG values the screens show are refreshed five times a second.
    setInterval(
        [this] {
            model.channels[0].averagedEmg = int32_t(kqdev.emg_avg_a_tenths);
            model.channels[1].averagedEmg = int32_t(kqdev.emg_avg_b_tenths);
        },
        200);

    model.TestDornaManager::setPset(devicePresetByte());
    model.currentPhase = 1;

    for (int i = 0; i < 10; ++i) {
        model.customQuorlinPrograms.push_back(
            {uint8_t(i), model.getCustomProgramName(customNameSlot(i), true, false, false), 3});
    }
}

TestUIApplication::~TestUIApplication() {
    // The screens go while the model they reach from their destructors is still whole; then the
    // model, which must not outlive the application that holds it as a child.
    model.releaseScreens();
    removeChild(&model);
}
