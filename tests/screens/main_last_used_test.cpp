// The last-used tile: its label and picture for the device's last-used value, what a press
// starts, and the three blinks of a tile on the test's clock.

#include "screens/programs/main_last_used.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "home_fixture.h"

namespace {

// Each case below writes the device's coded last-used value through lastUsed, which narrows it to
// uint8_t. o() is mode 4's offset, the base that the cases' item offsets are added to.
class LastUsed : public HomeTest {
protected:
    void lastUsed(int coded) { kqdev.coded_last_used = uint8_t(coded); }
    int o() { return model.getModeOffset(4); }
};

TEST_F(LastUsed, LabelNamesTheItemOnItsSecondLine) {
    const struct {
        int offsetFromEmg;  // -1000: none; -2000: the hand-switch programme; else o + value
        const char* label;
    } cases[] = {
        {-1000, "Last used:\n-"},
        {-2000, "Last used:\n-"},
        {1, "Last used:\nWork / Rest"},
        {2, "Last used:\nETS"},
        {4, "Last used:\nBunny"},
        {8, "Last used:\nTemplate 10/6"},
    };
    // The two sentinels set values that are not offsets from mode 4: -1000 writes 0, and -2000
    // writes the first programme of mode 8. Both are expected to give "-" on the second line.
    // Every label is taken unlocked.
    for (const auto& c : cases) {
        if (c.offsetFromEmg == -1000) {
            lastUsed(0);
        } else if (c.offsetFromEmg == -2000) {
            lastUsed(model.getModeOffset(8) + 1);
        } else {
            lastUsed(o() + c.offsetFromEmg);
        }
        EXPECT_EQ(main_lastUsedLook(model, false).label, c.label) << c.offsetFromEmg;
    }
    // This loads one translation entry so that programme 1 of the pelvic-floor set has a name. The
    // label then puts the programme's number before the name, so coded value 1 reads "1. Pelvic
    // Pain Relief".
    i18n_loadTranslationData("PelvicFloor_P1 Pelvic Pain Relief\n");
    lastUsed(1);  // programme 1 of the pelvic-floor set
    EXPECT_EQ(main_lastUsedLook(model, false).label, "Last used:\n1. Pelvic Pain Relief");
}

// Unlocked, offset 5 from mode 4 gives that game's picture and a programme value gives the repeat
// sign. Locked, the same value 1 gives the history picture at y 40 with the label "History"
// instead.
TEST_F(LastUsed, PictureIsTheGameOrTheRepeatSignAndHistoryWhileLocked) {
    lastUsed(o() + 5);  // the plane game
    EXPECT_EQ(main_lastUsedLook(model, false).icon, image_plane);
    lastUsed(1);
    EXPECT_EQ(main_lastUsedLook(model, false).icon, image_icon_retweet64);
    const LastUsedLook locked = main_lastUsedLook(model, true);
    EXPECT_EQ(locked.icon, image_icon_file_text64);
    EXPECT_EQ(locked.iconY, 40);
    EXPECT_EQ(locked.label, "History");
}

TEST_F(LastUsed, PressStartsTheItem) {
    const struct {
        int offsetFromEmg;
        LastUsedAction action;
        int value;
    } cases[] = {
        {1, LastUsedAction::WORK_REST, 0},       {2, LastUsedAction::ETS, 0},
        {3, LastUsedAction::OPEN_DISPLAY, 0},    {4, LastUsedAction::GAME, 4},
        {7, LastUsedAction::GAME, 7},            {8, LastUsedAction::TEMPLATE, 0},
        {11, LastUsedAction::TEMPLATE, 3},       {12, LastUsedAction::CUSTOM_TEMPLATE, 0},
    };
    // The GAME cases carry the offset itself as their value (4 and 7). The TEMPLATE cases carry
    // the offset less 8, so 8 gives 0 and 11 gives 3. Offset 12 is the custom template.
    for (const auto& c : cases) {
        lastUsed(o() + c.offsetFromEmg);
        const LastUsedStart start = main_lastUsedStart(model);
        EXPECT_EQ(start.action, c.action) << c.offsetFromEmg;
        EXPECT_EQ(start.value, c.value) << c.offsetFromEmg;
    }
    // A value in another mode's range starts a stimulation programme, with the mode and programme
    // numbers taken from it: mode 2's offset plus 3 gives mode 2, programme 3. A coded 0 starts
    // nothing.
    lastUsed(model.getModeOffset(2) + 3);  // programme 3 of mode 2
    const LastUsedStart stim = main_lastUsedStart(model);
    EXPECT_EQ(stim.action, LastUsedAction::STIM_PROGRAMME);
    EXPECT_EQ(stim.mode, 2);
    EXPECT_EQ(stim.programme, 3);
    lastUsed(0);
    EXPECT_EQ(main_lastUsedStart(model).action, LastUsedAction::NOTHING);
    // Game offset 5 maps to the plane game's script path, and offset 8 has no script, so it gives
    // null.
    EXPECT_STREQ(main_gameScript(5), "EMGGames\\plane\\app.lua");
    EXPECT_EQ(main_gameScript(8), nullptr);
}

// Runs the 100 ms blink timer from `from` for `ms`, recording the changes as "t:N" (normal) or
// "t:A" (alternate), t relative to `from`.
std::vector<std::string> blinkTimeline(TileBlink& blink, uint32_t from, uint32_t ms, bool suppressed = false,
                                       bool gamesCard = false) {
    // step is called every 100 ms from `from` through `from + ms`, both ends included, so a span
    // of 4000 gives 41 calls. Only results other than KEEP are recorded.
    std::vector<std::string> changes;
    for (uint32_t t = 0; t <= ms; t += 100) {
        const TileBlink::Change c = blink.step(from + t, suppressed, gamesCard);
        if (c != TileBlink::KEEP) {
            changes.push_back(std::to_string(t) + (c == TileBlink::SHOW_ALTERNATE ? ":A" : ":N"));
        }
    }
    return changes;
}

// nextTime 5000 is already past when stepping starts at 8000, so the first change comes at once.
// THREE_BLINKS gives six changes 500 ms apart, ending on the normal picture with count 0 and
// alternate false.
TEST(TileBlinkTimeline, ThreeBlinksInThreeSecondsEndingOnTheNormalPicture) {
    TileBlink blink;
    blink.nextTime = 5000;  // the screen was built at 5000
    blink.count = TileBlink::THREE_BLINKS;
    EXPECT_EQ(blinkTimeline(blink, 8000, 4000),
              (std::vector<std::string>{"0:A", "500:N", "1000:A", "1500:N", "2000:A", "2500:N"}));
    EXPECT_EQ(blink.count, 0);
    EXPECT_FALSE(blink.alternate);
}

TEST(TileBlinkTimeline, SuppressedItWaitsAndAGamesCardStopsIt) {
    TileBlink blink;
    blink.nextTime = 5000;
    blink.count = TileBlink::THREE_BLINKS;
    // While suppressed, each step returns KEEP and count stays unchanged, even though the time is
    // due. Once suppression ends at 9000, blinking starts at once.
    EXPECT_TRUE(blinkTimeline(blink, 6000, 2000, true).empty());
    EXPECT_EQ(blink.count, TileBlink::THREE_BLINKS);
    EXPECT_EQ(blinkTimeline(blink, 9000, 600), (std::vector<std::string>{"0:A", "500:N"}));
    // At 10000 the alternate picture is up. The next step with gamesCard true returns to the
    // normal picture and sets count to 0, so no further changes come.
    EXPECT_EQ(blink.step(10000, false, false), TileBlink::SHOW_ALTERNATE);
    EXPECT_EQ(blinkTimeline(blink, 10100, 300, false, true), (std::vector<std::string>{"0:N"}));
    EXPECT_EQ(blink.count, 0);
}

// With nextTime left at 0, 31 steps over 3000 ms from time 0 produce no change.
TEST(TileBlinkTimeline, ANextTimeOfZeroNeverComesDue) {
    TileBlink blink;
    blink.count = TileBlink::THREE_BLINKS;
    EXPECT_TRUE(blinkTimeline(blink, 0, 3000).empty());
}

// Stepping from 0xFFFFFF00 wraps past 0xFFFFFFFF, so the change expected at 500 falls at time 244
// after the wrap. It still comes due, and count 2 gives exactly two changes.
TEST(TileBlinkTimeline, DueAcrossTheClockWrap) {
    TileBlink blink;
    blink.nextTime = 0xFFFFFF00u;
    blink.count = 2;
    EXPECT_EQ(blinkTimeline(blink, 0xFFFFFF00u, 600), (std::vector<std::string>{"0:A", "500:N"}));
}

}  // namespace
