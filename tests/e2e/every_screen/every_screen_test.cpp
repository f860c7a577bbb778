// Every screen code of the change-screen dispatch table through each of the six programs: the
// relay programs and the loopback builds of the Bluetooth programs, four, two and one channels.
// The simulated device shows each screen with the records of its section in the shared screen
// script, and the window must show the pixels its layout fixes (screen_expectations.h); the
// mirror never reports a screen missing and neither crashes nor stops drawing. The codes that
// leave the screen as it is are played on the no-connection screen, which must stay; codes
// without a screen of their own show the fixed notice.
//
// Each program's codes are walked in four parts, one mirror each, so that the parts run side by
// side. MIRROR_EVERY_SCREEN_CODES=3,14,24 walks only those codes (while a table is written). A
// screen that does not appear is saved as /tmp/every-screen-PROGRAM-CODE.ppm.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/screen_dispatch.h"
#include "model/screen_codes.h"
#include "tests/e2e/every_screen/screen_expectations.h"
#include "tests/e2e/harness/device_run.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

struct ScreenScriptProgram {
    const char* name;
    int channels;
};

constexpr ScreenScriptProgram PROGRAMS[] = {
    {"mirror_vyn_4_zmq", 4},      {"mirror_vyn_2_zmq", 2},      {"mirror_vyn_zmq", 1},
    {"mirror_vyn_4_loopback", 4}, {"mirror_vyn_2_loopback", 2}, {"mirror_vyn_1_loopback", 1},
};
constexpr int PARTS = 4;

// Codes that name no screen of their own, shown as the fixed notice like its own code.
constexpr int NOTICE_CODES[] = {SCREEN_STIMF.code, 38, 73, 74, 75, 80, 255};

std::vector<int> onlyCodes() {
    std::vector<int> codes;
    if (const char* text = std::getenv("MIRROR_EVERY_SCREEN_CODES")) {
        std::stringstream list(text);
        for (std::string item; std::getline(list, item, ',');) {
            codes.push_back(std::stoi(item));
        }
    }
    return codes;
}

bool wanted(int code) {
    const std::vector<int> only = onlyCodes();
    return only.empty() || std::find(only.begin(), only.end(), code) != only.end();
}

// The screen codes of the dispatch table that show a screen, then the notice codes.
std::vector<int> screenCodes() {
    std::vector<int> codes;
    for (int code = 0; code <= 255; ++code) {
        const ScreenDispatch dispatch = screen_dispatchOf(uint8_t(code));
        const bool notice = dispatch.name != nullptr && std::string(dispatch.name) == SCREEN_STIMF.name;
        if ((dispatch.name != nullptr || dispatch.build != SCREEN_BUILD_NONE) && !notice && wanted(code)) {
            codes.push_back(code);
        }
    }
    for (int code : NOTICE_CODES) {
        if (wanted(code)) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::vector<int> leavingCodes() {
    std::vector<int> codes;
    for (int code = 0; code <= 255; ++code) {
        const ScreenDispatch dispatch = screen_dispatchOf(uint8_t(code));
        if (dispatch.name == nullptr && dispatch.build == SCREEN_BUILD_NONE && wanted(code)) {
            codes.push_back(code);
        }
    }
    return codes;
}

void savePicture(const Screenshot& shot, const std::string& path) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fprintf(file, "P6 %d %d 255\n", shot.width, shot.height);
        std::fwrite(shot.rgb.data(), 1, shot.rgb.size(), file);
        std::fclose(file);
    }
}

struct Part {
    ScreenScriptProgram program;
    int part;
};

void PrintTo(const Part& part, std::ostream* os) {
    *os << part.program.name << " part " << part.part + 1;
}

std::string partName(const testing::TestParamInfo<Part>& info) {
    return std::string(info.param.program.name) + "_part" + std::to_string(info.param.part + 1);
}

class EveryScreen : public testing::TestWithParam<Part> {
protected:
    // Has the device show another screen, one that does not pass for `expected`: the battery
    // cover, or the home screen where that would pass. (Going away and coming back brings no
    // change: the device names the screen it shows again when it comes back.)
    void showAnotherScreen(DeviceRun& run, const ScreenExpectation& expected, int channels) {
        for (const ScreenName& other : {SCREEN_BATTERY_COVER, SCREEN_MAIN}) {
            const ScreenExpectation* shown = screenExpectationFor(other.code, "", channels);
            ASSERT_NE(shown, nullptr) << "no pixels written down for code " << other.code;
            ASSERT_TRUE(run.play("show " + std::to_string(other.code))) << run.device().output();
            const auto shot =
                run.waitForScreen([&](const Screenshot& s) { return showsSamples(s, shown->samples); }, 20s);
            ASSERT_TRUE(shot.has_value()) << "the window does not show screen " << other.code;
            if (!showsSamples(*shot, expected.samples)) {
                return;
            }
        }
        FAIL() << "every other screen passes for this one";
    }

    void showScreen(DeviceRun& run, int code, const std::string& variant, int channels) {
        const std::string shown = std::to_string(code) + (variant.empty() ? "" : "/" + variant);
        SCOPED_TRACE("code " + shown);
        const ScreenExpectation* expected = screenExpectationFor(code, variant, channels);
        ASSERT_NE(expected, nullptr) << "no pixels written down for code " << shown << " on " << channels
                                     << " channels";
        ASSERT_FALSE(expected->samples.empty());
        // The screen before must not pass for this one already. The no-connection screen carries
        // its own code, which the mirror takes for no change: the device shows another screen
        // first.
        const Screenshot before = run.mirror().screenshot();
        if (showsSamples(before, expected->samples) ||
            (code == SCREEN_NO_CONNECTION.code && run.waitForScreen(showsNoConnection, 2s).has_value())) {
            ASSERT_NO_FATAL_FAILURE(showAnotherScreen(run, *expected, channels));
        }
        const size_t from = run.mirror().process().output().size();
        ASSERT_TRUE(run.play("show " + shown)) << run.device().output();
        const auto shot = run.waitForScreen(
            [&](const Screenshot& s) { return showsSamples(s, expected->samples); }, 20s);
        if (!shot.has_value()) {
            const std::string path = "/tmp/every-screen-" + std::string(GetParam().program.name) + "-" +
                                     std::to_string(code) + (variant.empty() ? "" : "-" + variant) + ".ppm";
            savePicture(run.mirror().screenshot(), path);
            std::string wrong;
            const Screenshot last = run.mirror().screenshot();
            for (const Sample& s : expected->samples) {
                if (last.rgb565At(s.x, s.y) != s.colour) {
                    char line[96];
                    std::snprintf(line, sizeof line, " (%d, %d) is %04X, not %04X;", s.x, s.y,
                                  unsigned(last.rgb565At(s.x, s.y)), unsigned(s.colour));
                    wrong += line;
                }
            }
            ADD_FAILURE() << "the window does not show screen " << shown << ":" << wrong << " picture: " << path
                          << "\n" << run.mirror().process().output().substr(from);
        }
        const std::string printed = run.mirror().process().output().substr(from);
        EXPECT_EQ(printed.find("missing screen"), std::string::npos) << printed;
        ASSERT_TRUE(run.mirror().process().running()) << run.mirror().process().output();
    }
};

TEST_P(EveryScreen, ShowsEachScreenCode) {
    const Part part = GetParam();
    XDisplay display;
    DeviceRun run(display, part.program.name, {}, true);

    if (part.part == 0) {
        // Codes that leave the screen as it is: the no-connection screen stays.
        ASSERT_TRUE(run.waitForScreen(showsNoConnection, 15s));
        const size_t from = run.mirror().process().output().size();
        for (int code : leavingCodes()) {
            ASSERT_TRUE(run.play("show " + std::to_string(code))) << run.device().output();
        }
        // A code that did switch would show after the switch delay and the fade.
        std::this_thread::sleep_for(scaled(800ms));
        EXPECT_TRUE(showsNoConnection(run.mirror().screenshot()));
        EXPECT_EQ(run.mirror().process().output().find("missing screen", from), std::string::npos);
    }

    const std::vector<int> codes = screenCodes();
    for (size_t i = size_t(part.part); i < codes.size(); i += PARTS) {
        std::vector<std::string> variants = screenVariants(codes[i], part.program.channels == 1);
        if (variants.empty()) {
            variants.push_back("");
        }
        for (const std::string& variant : variants) {
            showScreen(run, codes[i], variant, part.program.channels);
        }
    }
    EXPECT_TRUE(run.mirror().process().running());
}

std::vector<Part> everyPart() {
    std::vector<Part> parts;
    for (const ScreenScriptProgram& program : PROGRAMS) {
        for (int k = 0; k < PARTS; ++k) {
            parts.push_back({program, k});
        }
    }
    return parts;
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryScreen, testing::ValuesIn(everyPart()), partName);

}  // namespace
