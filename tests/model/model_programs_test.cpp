/*
 * Tests how a last-used programme code decodes into a mode and a programme number, using each
 * mode's span in the catalogue. It also tests which codes count as games, how lock flags are
 * counted over a span and read singly, and which values are programme slots. `spansOf` turns
 * `program_mode` for a channel count into the `ModelModeSpanOf` callback that the decoders take.
 */
#include "model/model_programs.h"
#include "model/program_modes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ModelModeSpanOf spansOf(int channels) {
    // The channel count is captured by value, so the callback stays valid after `spansOf` returns.
    return [channels](int mode) {
        ProgramMode row = program_mode(channels, mode);
        return ModelModeSpan{row.firstIndex, row.count};
    };
}

struct LastUsedCase {
    int coded;
    int mode;
    int prog;
};

TEST(ModelPrograms, LastUsedCodesOfTheFourChannelCatalogue) {
    // A code is a catalogue index plus one. Code 20 is index 19, the first of mode 2, so it is
    // programme 1. Code 70 is index 69, which modes 1 and 7 share, and mode 1 is the one reported.
    // Codes 85 and 86 are indices 84 and 85, which no mode covers, because mode 8 ends at 83 and
    // mode 4 starts at 86.
    const std::vector<LastUsedCase> cases = {
        {1, 0, 1},   {19, 0, 19}, {20, 2, 1},   {40, 2, 21}, {41, 3, 1},  {49, 3, 9},  {50, 5, 1},
        {60, 6, 1},  {69, 6, 10}, {70, 1, 1},   {75, 1, 6},  {79, 1, 10}, {80, 8, 1},  {84, 8, 5},
        {87, 4, 1},  {90, 4, 4},  {98, 4, 12},
        // Nothing holds these.
        {0, -1, -1}, {85, -1, -1}, {86, -1, -1}, {99, -1, -1}, {255, -1, -1}, {-5, -1, -1},
    };
    for (const LastUsedCase& c : cases) {
        EXPECT_EQ(model_lastUsedMode(c.coded, spansOf(4)), c.mode) << c.coded;
        EXPECT_EQ(model_lastUsedProg(c.coded, spansOf(4)), c.prog) << c.coded;
    }
}

TEST(ModelPrograms, LastUsedCodesOfTheOneChannelCatalogue) {
    const std::vector<LastUsedCase> cases = {
        {1, 0, 1}, {6, 0, 6}, {7, 1, 1}, {16, 1, 10}, {19, 5, 1}, {23, 5, 5},
        {24, 2, 1}, {45, 2, 22}, {46, 3, 1}, {70, 3, 25}, {71, 4, 1}, {82, 4, 12},
        {0, -1, -1}, {17, -1, -1}, {83, -1, -1},
    };
    for (const LastUsedCase& c : cases) {
        EXPECT_EQ(model_lastUsedMode(c.coded, spansOf(1)), c.mode) << c.coded;
        EXPECT_EQ(model_lastUsedProg(c.coded, spansOf(1)), c.prog) << c.coded;
    }
}

TEST(ModelPrograms, GamesFollowTheEmgItems) {
    for (int coded = 0; coded < 256; ++coded) {
        // The game codes are the second argument plus 4 up to plus 7: 90–93 for 86, and 74–77 for
        // 70.
        EXPECT_EQ(model_progIsGame(coded, 86), coded >= 90 && coded <= 93) << coded;
        EXPECT_EQ(model_progIsGame(coded, 70), coded >= 74 && coded <= 77) << coded;
    }
}

TEST(ModelPrograms, LockFlagsAreCountedOverAModeAndReadWithinTheTable) {
    bool flags[MODEL_LOCK_FLAG_COUNT] = {};
    for (int i : {0, 18, 19, 79, 81, 83, 84, 127}) {
        flags[i] = true;
    }
    // Only flags inside the span are counted, and the span is clipped to indices 0–127. The span
    // {79, 5} covers 79–83, where 79, 81 and 83 are set, giving 3.
    EXPECT_EQ(model_lockSetElements(flags, {79, 5}), 3);  // mode 8: 79..83
    EXPECT_EQ(model_lockSetElements(flags, {0, 19}), 2);   // mode 0: 0..18
    EXPECT_EQ(model_lockSetElements(flags, {19, 21}), 1);
    EXPECT_EQ(model_lockSetElements(flags, {120, 20}), 1);  // runs past the table: only 127 counts
    EXPECT_EQ(model_lockSetElements(flags, {-10, 11}), 1);  // starts before it: only 0 counts
    EXPECT_EQ(model_lockProgram(flags, 127), 1);
    EXPECT_EQ(model_lockProgram(flags, 126), 0);
    for (int index : {-1, 128, 1000, -100000}) {
        EXPECT_EQ(model_lockProgram(flags, index), 0) << index;
    }
}

TEST(ModelPrograms, ProgrammeSlots) {
    // Valid slots run from 0 to 36.
    EXPECT_TRUE(model_isProgramSlot(0));
    EXPECT_TRUE(model_isProgramSlot(36));
    EXPECT_FALSE(model_isProgramSlot(37));  // the language byte
    EXPECT_FALSE(model_isProgramSlot(-1));
}

}  // namespace
