// The application's reaction to one device record: first the screen on top may take it (the
// history screen takes the history records while it downloads); otherwise the custom programme,
// EMG settings and keyboard texts ('u'), the language and the screen the device shows ('v'), the
// screen state (0xCA), the template and lock selection ('w'), and then, for every record, the
// live values and the model's events.
//
// Every byte read here lies inside the event buffer: the decoder zeroes the buffer past the
// record, so a field beyond a short record reads 0 and a text is bounded by the record.

#include <cstring>
#include <string>

#include "app/test_ui_application.h"
#include "i18n/utf8_cut.h"
#include "model/audio_volume.h"
#include "model/builtin_tables.h"
#include "model/channels.h"
#include "model/model_language.h"
#include "model/model_templates.h"
#include "model/program_catalogue.h"
#include "protocol/device_state.h"
#include "screens/session/stats_screen2.h"
#include "widgets/dorna_screen.h"

namespace {

constexpr uint8_t RECORD_PROGRAM_AND_KEYBOARD = 'u';
constexpr uint8_t RECORD_SCREEN = 'v';
constexpr uint8_t RECORD_TEMPLATE = 'w';
constexpr uint8_t RECORD_SCREEN_STATE = 0xCA;

constexpr int EVENT_BYTES = int(sizeof(kqdev_event::data));
constexpr size_t KEYBOARD_FIELD_BYTES = 20;

// Bit of the device status set at the end of a programme.
constexpr uint8_t DEVICE_STATUS_PROGRAMME_END = 0x08;

// The text at byte `at` of the record, up to its first NUL (the buffer always ends in one).
std::string recordText(const uint8_t* record, int at) {
    const char* text = reinterpret_cast<const char*>(record + at);
    return std::string(text, strnlen(text, size_t(EVENT_BYTES - at)));
}

uint32_t littleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

bool stateBitRose(int bit) {
    return kqdev_flag_test(&kqdev, KQF_STATE_BIT_0 + bit) && kqdev_state_bit(&kqdev, bit);
}

}  // namespace

void TestUIApplication::handleDeviceEvent(const kqdev_event& event, bool& emgSeen) {
    noteChange();  // whatever the record changed, the next frame shows
    kqdev.channel_count = uint8_t(mirror_channels);
    if (const DornaScreen::Ptr top = model.currentScreen<DornaScreen>(); top && top->takeDeviceRecord(event)) {
        return;
    }
    const uint8_t* record = event.data;
    switch (record[0]) {
    case RECORD_PROGRAM_AND_KEYBOARD:
        applyProgramAndKeyboard(record);
        break;
    case RECORD_SCREEN:
        changeLanguageAndScreen(record);
        break;
    case RECORD_SCREEN_STATE:
        applyScreenState(record);
        break;
    case RECORD_TEMPLATE:
        applyTemplateAndLocks(record);
        break;
    default:
        break;
    }
    applyLiveData(event.eventClass, emgSeen);
}

void TestUIApplication::applyProgramAndKeyboard(const uint8_t* record) {
    const uint8_t flags = record[93];
    if (flags & 0x01) {
        const uint8_t count = record[1];
        _dorna_custom.count = count;
        const int phases = count == 0 ? 0 : count <= KQ_PROGRAM_MAX_PHASES ? count : KQ_PROGRAM_MAX_PHASES;
        for (int k = 0; k < phases; ++k) {
            std::memcpy(&_dorna_custom.phases[k], record + 2 + 18 * k, sizeof(kqdevice_phase));
        }
    }
    if (flags & 0x02) {
        std::memcpy(&model.emgSettings, record + 1, 1);
        model.maLimit = record[2];
    }
    if (flags & 0x04) {
        // Two fields of 20 bytes: a full one ends at its field, not in the next field's bytes.
        model.keyboardShown = utf8_fromField(reinterpret_cast<const char*>(record + 1), KEYBOARD_FIELD_BYTES);
        model.keyboardTitle = utf8_fromField(reinterpret_cast<const char*>(record + 21), KEYBOARD_FIELD_BYTES);
        model.keyboardColour = uint16_t(record[41] | record[42] << 8);
        model.keyboardFlags[0] = (record[43] & 0x01) != 0;
        model.keyboardFlags[1] = (record[43] & 0x02) != 0;
    }
}

void TestUIApplication::changeLanguageAndScreen(const uint8_t* record) {
    // The tables are reloaded on every change-screen record, whether or not the language changed.
    const Language language = language_checked(kqdev.language);
    language_loadTables(language, language, model_directory, builtin_language_tables);
    model.loadedLanguage = uint8_t(language);

    const uint8_t code = record[1];
    if (code == 0) {
        return;
    }
    std::memcpy(model.screenParams, record + 6, sizeof model.screenParams);
    if (model.stack.empty() || code != model.currentScreenId()) {
        // The new screen reads the lock set when it is built: it takes the lock masks of the
        // records that came before it in this turn, not those of the last turn.
        copyLockFlags();
        dispatchScreen(code, record);
    }
}

void TestUIApplication::applyScreenState(const uint8_t* record) {
    if (std::shared_ptr<ecpp::Screen> screen = model.currentScreen()) {
        screen->deserialize(recordText(record, 1));
    }
}

void TestUIApplication::applyTemplateAndLocks(const uint8_t* record) {
    static_assert(sizeof(TemplateRecord) == 22);
    std::memcpy(&model.templates[4], record + 1, sizeof(TemplateRecord));
    std::memcpy(&model.currentTemplate, record + 1, sizeof(TemplateRecord));
    model_templateCurve(model.currentTemplate, model.templateCurve);
    for (int k = 0; k < 4; ++k) {
        model.lockSelection[k] = littleEndian32(record + 23 + 4 * k);
    }
}

void TestUIApplication::applyLiveData(int32_t eventClass, bool& emgSeen) {
    uint8_t& statsB = kqdev.changed[KQDEV_STATS_FLAGS_B + (KQS_NEW_SAMPLE >> 3)];
    const uint8_t sampleBit = uint8_t(1u << (KQS_NEW_SAMPLE & 7));
    if (statsB & sampleBit) {
        model.channels[0].kind = 1;
        model.channels[0].value = int32_t(kqdev.emg_a_tenths);
        model.channels[1].kind = 1;
        model.channels[1].value = int32_t(kqdev.emg_b_tenths);
        model.triggerEmg(unsigned(model.channels[0].value), unsigned(model.channels[1].value));
        statsB &= uint8_t(~sampleBit);
        emgSeen = true;
    }

    const int32_t recordClass = kqdev.record_class;
    if (recordClass == KQ_CLASS_STATUS) {
        for (int i = 0; i < 4; ++i) {
            model.channels[i].kind = 2;
            model.channels[i].value = kqdev.r0b_values[i];
        }
    }

    constexpr int workFlag = KQF_STATUS_0 + 1;
    const bool work = (kqdev.status & 0x02) != 0;
    if (kqdev_flag_test(&kqdev, workFlag) && work) {
        model.triggerWork();
        if (kqdev.record_class == KQ_CLASS_STATUS) {
            kqdev_flag_clear(&kqdev, workFlag);
        }
    }
    if (work && kqdev_flag_test(&kqdev, KQF_CLASS_CHANGED) && kqdev.record_class == KQ_CLASS_STATUS) {
        model.triggerStimWork();
        kqdev_flag_clear(&kqdev, KQF_CLASS_CHANGED);
    }
    if (kqdev_flag_test(&kqdev, KQF_CLASS_CHANGED) &&
        (kqdev.record_class == KQ_CLASS_HISTORY || kqdev.record_class == KQ_CLASS_STATISTICS)) {
        model.channels[0].value = 0;
    }
    // A statistics record at the end of a programme shows the statistics. The device sends
    // several of them, often in one turn: the screen is built once, and further records only
    // refresh what it shows.
    if (eventClass == KQ_CLASS_STATISTICS && (kqdev.deviceStatus & DEVICE_STATUS_PROGRAMME_END) != 0 &&
        model.currentScreenId() != StatsScreen2::SCREEN_CODE) {
        showScreen(buildSessionStatistics());
    }
    if (kqdev_flag_test(&kqdev, workFlag) && !work) {
        model.triggerRest();
        kqdev_flag_clear(&kqdev, workFlag);
    }

    uint8_t& record66 = kqdev.changed[KQDEV_STATS_FLAGS_B + (KQS_RECORD_66 >> 3)];
    const uint8_t record66Bit = uint8_t(1u << (KQS_RECORD_66 & 7));
    if (record66 & record66Bit) {
        if (stateBitRose(17)) {
            model.stopRequest = 1;
            model.appendScreenCode(0);
        }
        if (stateBitRose(20) && (kqdev.status & 0x01) == 0) {
            model.startRequest = 1;
        }
    }
    if (kqdev_flag_test(&kqdev, KQF_LEVEL_NIBBLE)) {
        audio_global_volume = uint8_t(kqdev.level_nibble * 10);
    }
    model.thresholds[0] = uint32_t(kqdev.r01_word) * 10;
    model.thresholds[1] = uint32_t(kqdev.r07_word) * 10;
    record66 &= uint8_t(~record66Bit);
}
