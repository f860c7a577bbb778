#pragma once
// What each device screen shows in the real window, for the suite that drives every screen code
// of the dispatch table through every program: per code (and per variant of the shared screen
// script) and per build, a handful of pixels at places and in colours that the screen's layout
// fixes. The tables are split by the screens' folders.

#include <string>
#include <vector>

#include "tests/e2e/harness/screen_samples.h"

namespace e2e {

// The builds a table row holds for, by channel count.
enum ChannelBuilds : unsigned {
    FOUR_CHANNELS = 1u,
    TWO_CHANNELS = 2u,
    ONE_CHANNEL = 4u,
    FOUR_AND_TWO_CHANNELS = FOUR_CHANNELS | TWO_CHANNELS,
    EVERY_BUILD = FOUR_CHANNELS | TWO_CHANNELS | ONE_CHANNEL,
};

struct ScreenExpectation {
    int code;
    std::string variant;  // the script's variant without its "-1ch", or "" for the code alone
    unsigned builds;      // ChannelBuilds
    std::vector<Sample> samples;
};

// Rows of the tables of one folder each.
std::vector<ScreenExpectation> sessionScreenExpectations();
std::vector<ScreenExpectation> programmeScreenExpectations();
std::vector<ScreenExpectation> systemScreenExpectations();

// The row for `code` and `variant` in a program of `channels` channels, or nullptr.
const ScreenExpectation* screenExpectationFor(int code, const std::string& variant, int channels);

}  // namespace e2e
