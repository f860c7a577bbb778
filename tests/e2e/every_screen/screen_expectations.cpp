/*
 * Finds the expected pixels for a screen code, variant and channel count. The session, programme
 * and system tables are merged once into one static list, then searched in order, and the first
 * row that matches is returned.
 */
#include "tests/e2e/every_screen/screen_expectations.h"

namespace e2e {

namespace {

// Any count other than 1 or 2 is treated as a four-channel build.
unsigned buildOf(int channels) {
    return channels == 1 ? ONE_CHANNEL : channels == 2 ? TWO_CHANNELS : FOUR_CHANNELS;
}

const std::vector<ScreenExpectation>& allExpectations() {
    // Built once, on the first call, so the returned pointers stay valid for the rest of the run.
    static const std::vector<ScreenExpectation> rows = [] {
        std::vector<ScreenExpectation> all;
        for (auto part : {sessionScreenExpectations, programmeScreenExpectations, systemScreenExpectations}) {
            for (ScreenExpectation& row : part()) {
                all.push_back(std::move(row));
            }
        }
        return all;
    }();
    return rows;
}

}  // namespace

const ScreenExpectation* screenExpectationFor(int code, const std::string& variant, int channels) {
    const std::string suffix = "-1ch";
    std::string plain = variant;
    // Drops a trailing "-1ch" only when text comes before it: "page2-1ch" becomes "page2", but
    // "-1ch" alone stays as it is.
    if (plain.size() > suffix.size() && plain.compare(plain.size() - suffix.size(), suffix.size(), suffix) == 0) {
        plain.resize(plain.size() - suffix.size());
    }
    for (const ScreenExpectation& row : allExpectations()) {
        if (row.code == code && row.variant == plain && (row.builds & buildOf(channels)) != 0) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace e2e
