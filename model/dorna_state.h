#pragma once
// DornaState: the device model's state record. The application writes the device copies every
// turn and the screens read and write their fields directly, on the UI thread only.
//
// The screens know several fields under a second name (`psetFlags` for `presetSets`,
// `screenCodeHistory` for `history` ...). Each pair shares one storage: same-typed pairs through
// anonymous unions, strings and containers through reference members, per-channel values
// through accessors. Fields only the screens use come last.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/model_language.h"
#include "model/model_programs.h"
#include "model/model_templates.h"
#include "model/model_types.h"
#include "protocol/device_clock.h"
#include "protocol/program_record.h"

constexpr int DORNA_CHANNELS = 4;

struct DornaState {
    // A custom programme of the play lists.
    struct customQuorlinProgram {
        uint8_t number;  // position 0..9 within its group
        std::string name;
        uint8_t group;   // 3 for every entry the application creates
    };
    using Templates = TemplateRecord;

    // The live values of one channel.
    struct Channel {
        int32_t kind;         // 0 none, 1 EMG, 2 stimulation
        int32_t value;        // EMG amplitude (0.01 µV) for kind 1, current (mA) for kind 2
        int32_t averagedEmg;  // refreshed every 200 ms
        int32_t spare;
    };

    DornaState();
    DornaState(const DornaState&) = delete;  // the reference members would alias the source
    DornaState& operator=(const DornaState&) = delete;

    const char* languageCodes[LANGUAGE_COUNT];
    const char* languageNames[LANGUAGE_COUNT];
    TimeMachine clock;
    union {
        bool phaseListChanged = false;  // the edited programme's phases changed
        bool customProgramRefresh;
    };
    Channel channels[DORNA_CHANNELS] = {};
    union {
        kqdevice_program currentProgram = {};  // the programme a session runs
        kqdevice_program liveProgram;
    };
    union {
        uint32_t thresholds[2] = {500, 500};  // EMG thresholds of channels 1 and 2, 0.01 µV
        uint32_t liveThreshold[2];
    };
    uint8_t auxStatus = 0;
    uint8_t batteryLevel = 0;  // 0..100
    uint8_t charging = 0;
    union {
        uint8_t deviceLocked = 0;  // the clinician lock is on
        uint8_t lockActive;
    };
    union {
        bool lockFlags[MODEL_LOCK_FLAG_COUNT] = {};  // per global programme index: in the clinician's lock set
        bool lockPrograms[MODEL_LOCK_FLAG_COUNT];
    };
    kqdevice_emg_settings_bitfield emgSettings{};
    uint8_t maLimit = 0;  // mA
    union {
        uint16_t sessionTime = 0;  // s
        uint16_t phaseSecondsLeft;
    };
    union {
        uint16_t remainingSeconds = 0;  // s, of the running session
        uint16_t sessionSecondsLeft;
    };
    // Further device values, copied every turn: the two stimulation status bytes, the running
    // phase's frequency (Hz) and pulse width (µs).
    uint16_t deviceValues[4] = {};
    bool extendedStatus = false;
    union {
        int currentPhase = 0;  // 1-based; the application sets 1 after construction
        int livePhase;
    };
    uint8_t startRequest = 0;
    union {
        bool sdCard = false;  // the device has a memory card (from the screens' state texts)
        bool sdCardPresent;
    };
    uint8_t startBlocked = 0;   // the session ignores its start button while set
    uint8_t thresholdMode = 0;  // the graph draws the automatic threshold
    union {
        bool presetSets[8] = {};  // bit i of the preset byte each
        bool psetFlags[8];
    };
    union {
        uint8_t presetTapCount = 0;
        uint8_t presetToggleCounter;
    };
    union {
        uint8_t masterKeyCounters[2] = {};
        struct {
            uint8_t recoveryProgress;
            uint8_t recoveryResult;
        };
    };
    // The choice a menu screen hands on: mode, programme, a further choice, a flag.
    union {
        uint8_t menuSelection[4] = {};
        struct {
            uint8_t currentMode;
            uint8_t currentProgramme;
            uint8_t infoKind;         // 0 programme, 1 template, 2 work/rest, 3 ETS
            uint8_t infoApplication;  // 1 application text, 0 condition and treatment
        };
    };
    uint8_t screenParams[6] = {};  // parameter bytes of the last change-screen record
    std::string keyboardTexts[4];  // the prompt, the text edited, the text shown, a spare
    union {
        bool keyboardFlags[2] = {};
        struct {
            bool keyboardShift;
            bool keyboardNumbers;
        };
    };
    uint8_t stopRequest = 0;
    union {
        uint32_t lockSelection[4] = {};  // the lock masks sent with a template
        uint32_t lockMasks[4];
    };
    union {
        uint8_t serviceTapCount = 0;
        uint8_t serviceCounter;
    };
    union {
        uint16_t keyboardColour = 0x6B4D;  // RGB565
        uint16_t keyboardBoxColour;
    };
    union {
        uint8_t stimListCustom = 0;  // the stimulation list shows its custom programmes
        uint8_t customView;
    };
    union {
        bool muted = false;  // sound prompts muted (GF 114)
        bool promptsMuted;
    };
    union {
        uint8_t stimListSaved = 0;  // the stimulation list's first visible entry
        uint8_t savedListStep;
    };
    uint32_t wrongPasswordCount = 0;
    std::list<unsigned char> history;  // codes of the screens the user came through
    uint8_t templateSettings[TEMPLATE_COUNT];  // packed settings code per template
    std::vector<customQuorlinProgram> customQuorlinPrograms;
    Templates templates[TEMPLATE_COUNT];
    union {
        Templates currentTemplate;
        Templates templatePattern;
    };
    uint8_t templateCurve[TEMPLATE_CURVE_SAMPLES] = {};
    int templateTrials = 5;
    int templateTrial = 1;
    int templateLineWidth = 3;
    uint8_t templateState = 0;  // 0 idle, 2 paused with statistics, 5 initial stage, 6 trials

    // Fields only the screens use.
    uint8_t customViewOnReturn = 0;  // the custom view a rebuilt stimulation list starts with
    uint8_t customProgramHold = 0;   // while set, getCustomProgram leaves its record alone
    bool gamesAvailable = false;
    bool gamesBlinkSuppressed = false;
    uint8_t confirmationFlag = 0;
    bool graphActive = false;  // the graph drew samples this frame
    bool markerIcons = false;  // markers drawn as icons, prompt sounds skipped
    bool thresholdEvents[2] = {};  // per EMG channel: the graph's threshold box blinks

    // Second names of the fields above.
    std::string& keyboardTitle = keyboardTexts[0];
    std::string& keyboardInput = keyboardTexts[1];
    std::string& keyboardShown = keyboardTexts[2];
    std::list<unsigned char>& screenCodeHistory = history;
    std::vector<customQuorlinProgram>& customProgrammes = customQuorlinPrograms;
    int& liveMode = channels[0].kind;
    uint16_t& liveFrequency = deviceValues[2];
    uint16_t& livePulseWidth = deviceValues[3];

    // Channel k's (0..3) live value; any other k reaches no channel and reads 0.
    int32_t liveEmg(int k) const;
    int32_t liveCurrent(int k) const;

    // Phase `currentPhase` of `currentProgram`, or nullptr when the phase number is outside the
    // programme's phases (0 before the first phase report).
    const kqdevice_phase* currentPhaseRecord() const;

    // The screen codes the user came through are appended at the back and taken from the back.
    // Only the newest SCREEN_HISTORY_LIMIT are kept: a device that goes forward again and again
    // without going back must not make the list grow without end.
    static constexpr size_t SCREEN_HISTORY_LIMIT = 32;
    void appendScreenCode(uint8_t code);
    // The last code, taken off the list; -1 when the list is empty.
    int takeLastScreenCode();

    // A custom programme of the play lists comes before another by its name.
    static bool customProgramLess(const customQuorlinProgram& a, const customQuorlinProgram& b);
};
