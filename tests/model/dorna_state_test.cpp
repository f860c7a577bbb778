/*
 * Checks DornaState on its own: its defaults, the second names several fields have for the same
 * storage, the bounded channel and phase lookups, the order used to sort custom programmes and the
 * screen-code history. The storage test writes through one name and reads through the other, so
 * giving either name its own storage would fail there. The history test appends far past the
 * limit, which shows that the oldest codes are dropped. It also shows that codes are taken from
 * the newest end.
 */
#include "model/dorna_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

TEST(DornaState, Defaults) {
    DornaState s;
    EXPECT_STREQ(s.languageCodes[0], "en");
    EXPECT_STREQ(s.languageCodes[9], "en-us");
    EXPECT_STREQ(s.languageNames[3], "Français");
    EXPECT_STREQ(s.languageNames[9], "English US");
    // The default time source must be ::time itself, so the function addresses are compared.
    EXPECT_EQ(s.clock.timeSource, &::time);
    EXPECT_TRUE(s.clock.active);
    EXPECT_GT(s.clock.year, 2016);  // refreshed once from the system clock
    EXPECT_EQ(s.thresholds[0], 500u);
    EXPECT_EQ(s.thresholds[1], 500u);
    EXPECT_EQ(s.keyboardColour, 0x6B4D);
    EXPECT_EQ(s.templateTrials, 5);
    EXPECT_EQ(s.templateTrial, 1);
    EXPECT_EQ(s.templateLineWidth, 3);
    EXPECT_EQ(s.templateState, 0);
    EXPECT_EQ(std::vector<int>(s.templateSettings, s.templateSettings + 5), std::vector<int>(5, 54));
    EXPECT_EQ(s.templates[0].points[11], 150);
    EXPECT_EQ(s.templates[3].points[13], 180);
    EXPECT_EQ(s.currentTemplate.count, 20);
    EXPECT_TRUE(std::all_of(std::begin(s.currentTemplate.points), std::end(s.currentTemplate.points),
                            [](uint8_t p) { return p == 0; }));
    EXPECT_TRUE(std::none_of(std::begin(s.lockFlags), std::end(s.lockFlags), [](bool f) { return f; }));
    EXPECT_TRUE(std::none_of(std::begin(s.presetSets), std::end(s.presetSets), [](bool f) { return f; }));
    EXPECT_TRUE(s.history.empty());
    EXPECT_TRUE(s.customQuorlinPrograms.empty());
    EXPECT_EQ(s.currentPhase, 0);
    EXPECT_FALSE(s.muted);
    EXPECT_FALSE(s.sdCard);
}

TEST(DornaState, SecondNamesShareTheirStorage) {
    DornaState s;
    s.psetFlags[6] = true;
    EXPECT_TRUE(s.presetSets[6]);
    s.lockPrograms[90] = true;
    EXPECT_TRUE(s.lockFlags[90]);
    s.lockActive = 1;
    EXPECT_EQ(s.deviceLocked, 1);
    s.screenCodeHistory.push_back(14);
    EXPECT_EQ(s.history.back(), 14);
    s.customProgrammes.push_back({2, "Knee", 3});
    EXPECT_EQ(s.customQuorlinPrograms.size(), 1u);
    // The prompt is the text the device's keyboard record carries at byte 21 (keyboardTexts[0]).
    s.keyboardTitle = "Name";
    EXPECT_EQ(s.keyboardTexts[0], "Name");
    s.keyboardInput = "abc";
    EXPECT_EQ(s.keyboardTexts[1], "abc");
    s.keyboardNumbers = true;
    EXPECT_TRUE(s.keyboardFlags[1]);
    s.infoKind = 2;
    s.infoApplication = 1;
    s.currentMode = 5;
    // menuSelection holds four values under other names: currentMode in slot 0, infoKind in slot 2
    // and infoApplication in slot 3. Slot 1 stays 0 here.
    EXPECT_EQ(std::vector<int>(s.menuSelection, s.menuSelection + 4), (std::vector<int>{5, 0, 2, 1}));
    s.recoveryResult = 7;
    // recoveryResult is the second master-key counter, and liveMode below is the kind of channel
    // 0.
    EXPECT_EQ(s.masterKeyCounters[1], 7);
    s.channels[0].kind = 2;
    EXPECT_EQ(s.liveMode, 2);
    s.livePhase = 3;
    EXPECT_EQ(s.currentPhase, 3);
    s.liveProgram.count = 4;
    EXPECT_EQ(s.currentProgram.count, 4);
    s.templatePattern.points[5] = 99;
    EXPECT_EQ(s.currentTemplate.points[5], 99);
    s.promptsMuted = true;
    EXPECT_TRUE(s.muted);
    s.sdCardPresent = true;
    EXPECT_TRUE(s.sdCard);
}

TEST(DornaState, ChannelAndPhaseLookupsStayInsideTheirTables) {
    DornaState s;
    for (int k = 0; k < 4; ++k) {
        s.channels[k].value = 100 + k;
    }
    EXPECT_EQ(s.liveEmg(2), 102);
    EXPECT_EQ(s.liveCurrent(3), 103);
    // Both lookups read the channel value for indexes 0 to 3. Every index tried outside that
    // range, including 255, gives 0.
    for (int k : {-1, 4, 255}) {
        EXPECT_EQ(s.liveEmg(k), 0) << k;
        EXPECT_EQ(s.liveCurrent(k), 0) << k;
    }

    s.currentProgram.count = 2;
    struct Case {
        int phase;
        int expectedIndex;  // -1: none
    };
    // Phases count from 1, so phase 1 is record 0. Phase 0, a negative phase and a phase past the
    // count all give no record.
    for (Case c : std::vector<Case>{{0, -1}, {1, 0}, {2, 1}, {3, -1}, {-1, -1}, {6, -1}}) {
        s.currentPhase = c.phase;
        const kqdevice_phase* p = s.currentPhaseRecord();
        if (c.expectedIndex < 0) {
            EXPECT_EQ(p, nullptr) << c.phase;
        } else {
            EXPECT_EQ(p, &s.currentProgram.phases[c.expectedIndex]) << c.phase;
        }
    }
    // The lookup never goes past the last phase record. With a count of 200, phase 5 gives that
    // last record and phase 6 gives none.
    s.currentProgram.count = 200;  // a count from the device past the five phase records
    s.currentPhase = 5;
    EXPECT_EQ(s.currentPhaseRecord(), &s.currentProgram.phases[4]);
    s.currentPhase = 6;
    EXPECT_EQ(s.currentPhaseRecord(), nullptr);
}

TEST(DornaState, CustomProgrammesSortByName) {
    std::vector<DornaState::customQuorlinProgram> list = {{0, "", 3}, {1, "ñandu", 3}, {2, "beta", 3}, {3, "Alpha", 3}};
    std::sort(list.begin(), list.end(), DornaState::customProgramLess);
    std::vector<int> order;
    for (const auto& p : list) {
        order.push_back(p.number);
    }
    // Alpha, beta and ñandu come out in byte order, and the empty name sorts after every named
    // programme.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
}

}  // namespace

// Screens append the code to return to and back actions take it again; a device that only ever
// goes forward keeps the newest codes, never more than the limit.
TEST(DornaState, ScreenHistoryIsBoundedAndTakenFromTheBack) {
    DornaState state;
    // Taking from an empty history gives -1 and leaves the history empty.
    EXPECT_EQ(state.takeLastScreenCode(), -1);
    EXPECT_TRUE(state.screenCodeHistory.empty());
    for (int i = 0; i < 1000; ++i) {
        // uint8_t(i) wraps every 256. After 1000 appends, the oldest code kept is 1000 minus the
        // limit, cast to a byte the same way.
        state.appendScreenCode(uint8_t(i));
    }
    ASSERT_EQ(state.screenCodeHistory.size(), DornaState::SCREEN_HISTORY_LIMIT);
    EXPECT_EQ(state.screenCodeHistory.front(), uint8_t(1000 - DornaState::SCREEN_HISTORY_LIMIT));
    // Each take removes and returns the newest code, 999 and then 998, so the history shrinks by
    // one each time.
    EXPECT_EQ(state.takeLastScreenCode(), uint8_t(999));
    EXPECT_EQ(state.takeLastScreenCode(), uint8_t(998));
    EXPECT_EQ(state.screenCodeHistory.size(), DornaState::SCREEN_HISTORY_LIMIT - 2);
}
