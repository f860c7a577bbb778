#pragma once
// The texts of every screen of the gallery stand clear of what stands beside them, as this build
// draws them in our font: each state the gallery shows for this channel count (every section of
// the shared screen script, tests/e2e/screens.devsim, that the gallery plays for this build, and
// the no-connection screen) is played by the simulated device's own records into a fresh
// headless mirror, from the synchronisation on, on the test's clock; the drawing calls of the
// last frame the mirror publishes are then checked (tests/app/drawn_frame.h): no text may touch
// another text, an icon, a picture, a line or the edge of a tile, panel or the frame.
//
// Where the device's own layout draws a text over something (a graph's band over the phase-time
// line), the build's test file lists the overlap as known; any other fails, and so does a known
// one that is no longer drawn. Included by one test file of each channel build, which defines
// `textsclear::knownOverlaps`.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screen_dispatch.h"
#include "host/frame_size.h"
#include "model/channels.h"
#include "tests/app/app_fixture.h"
#include "tests/app/drawn_frame.h"
#include "tests/e2e/gallery/gallery_screens.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/screen_script.h"
#include "tools/devsim/script_timeline.h"

namespace textsclear {

// An overlap the device's own layout draws: in gallery state `state` ("CODE" or "CODE/VARIANT",
// "no connection"), text `text` runs into `neighbour`, as drawn::Overlap describes them.
struct Known {
    const char* state;
    const char* text;
    const char* neighbour;
};

extern const std::vector<Known> knownOverlaps;

// The mirror's application as its main loop turns it, its waits moving the test's clock, and
// showing the gallery's extra screens for their codes as the gallery's builds do.
class GalleryApplication : public TestUIApplication {
public:
    std::function<void(uint32_t)> passTime;
    std::function<void(uint32_t)> awaitWork;

protected:
    void sleepFor(uint32_t ms) override { passTime(apptest::now + ms); }
    void waitForWork(uint32_t ms) override { awaitWork(apptest::now + ms); }
    void dispatchScreen(uint8_t code, const uint8_t* record) override {
        if (const char* name = gallery_extraScreen(code)) {
            model.switchScreen(name);
            return;
        }
        TestUIApplication::dispatchScreen(code, record);
    }
};

struct State {
    std::string name;
    std::vector<ScriptStep> steps;
};

class TextsClear : public AppTest {
protected:
    // The gallery shows codes 0 to 80.
    static constexpr int LAST_CODE = 80;
    // The gallery shows the screens once the mirror has been connected this long (the mirror
    // settles its background and the programme sets 3 s after connecting) ...
    static constexpr uint32_t CONNECTED_MS = 3500;
    // ... and takes a picture once the screen has settled after the section's last record.
    static constexpr uint32_t SETTLE_MS = 1500;

    void SetUp() override {
        AppTest::SetUp();
        // The screens read their pictures and texts from the data directory.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MIRROR_BINARY_DIR) / "data")) {
            std::filesystem::create_symlink(entry.path(), entry.path().filename());
        }
        script = devsim_parse_script(std::string(devsim_screen_script()));
        for (const ScriptStep& step : script.sync) {
            devsim_step_bytes(step, 4096, [this](const uint8_t* bytes, size_t n) { syncAnswer.insert(syncAnswer.end(), bytes, bytes + n); });
        }
        const std::vector<uint8_t> done = devsim_sync_done_record();
        syncAnswer.insert(syncAnswer.end(), done.begin(), done.end());
    }

    // The sections the gallery shows for this build, one per screen and variant.
    std::vector<State> galleryStates() const {
        const bool oneChannel = mirror_channels == 1;
        std::vector<State> states;
        std::set<std::string> shown;
        for (int code = 0; code <= LAST_CODE; ++code) {
            if (code == SCREEN_NO_CONNECTION.code) {
                continue;
            }
            std::vector<std::string> variants;
            for (const auto& [key, steps] : script.screenVariants) {
                const std::string& variant = key.second;
                const bool forOneChannel = variant.size() > 4 && variant.compare(variant.size() - 4, 4, "-1ch") == 0;
                if (key.first == code && forOneChannel == oneChannel) {
                    variants.push_back(variant);
                }
            }
            if (variants.empty() || script.screens.count(code) != 0) {
                variants.insert(variants.begin(), std::string());
            }
            ScreenDispatch dispatch = screen_dispatchOf(uint8_t(code));
            if (const char* extra = gallery_extraScreen(code)) {
                dispatch = {extra, SCREEN_BUILD_NONE};
            }
            if (dispatch.name == nullptr && dispatch.build == SCREEN_BUILD_NONE) {
                continue;  // the mirror keeps the screen it shows
            }
            const std::string screen = dispatch.name != nullptr ? dispatch.name : "build " + std::to_string(dispatch.build);
            for (const std::string& variant : variants) {
                if (!shown.insert(screen + "/" + variant).second) {
                    continue;  // another code shows the same
                }
                states.push_back({std::to_string(code) + (variant.empty() ? "" : "/" + variant),
                                  devsim_show_screen(script, code, variant)});
            }
        }
        return states;
    }

    // Plays `steps` into a fresh mirror connected CONNECTED_MS before, and gives the overlaps
    // of the texts of the last frame it published once the screen settled; false in `shown`
    // when the mirror still shows the no-connection screen (a screen it does not build).
    std::vector<drawn::Overlap> play(const std::vector<ScriptStep>& steps, bool* shown = nullptr) {
        app.reset();
        ecpp::globalLoop.timers.clear();
        kqdev_reset(&kqdev);
        q.restart();
        connected = false;
        fakeLink = FakeLink{};
        fakeLink.answer = syncAnswer;

        drawn::FrameRecorder recorder;
        auto mirror = std::make_unique<GalleryApplication>();
        mirror->passTime = [this](uint32_t tick) { passTime(tick); };
        mirror->awaitWork = [this](uint32_t tick) { awaitWork(tick); };
        app = std::move(mirror);
        timeline = ScriptTimeline{};
        nextStep = 0;

        runUntil(apptest::now + 100);
        connected = true;
        runUntil(apptest::now + CONNECTED_MS);
        timeline = devsim_timeline(steps);
        sectionStart = apptest::now;
        runUntil(sectionStart + timeline.end + SETTLE_MS);
        if (shown != nullptr) {
            const auto top = app->model.currentScreen();
            *shown = top && top->name != SCREEN_NO_CONNECTION.name;
        }
        return drawn::textOverlaps(recorder.lastFrame(), frameWidth, frameHeight);
    }

    // The clock moves to `tick`; what the device sent until then is in the byte queue.
    void passTime(uint32_t tick) {
        while (nextStep < timeline.steps.size() && int32_t(sectionStart + timeline.steps[nextStep].at - tick) <= 0) {
            const TimedStep& event = timeline.steps[nextStep++];
            apptest::now = std::max(apptest::now, sectionStart + event.at);
            devsim_step_bytes(*event.step, 4096, [](const uint8_t* bytes, size_t n) { q.push(bytes, n); });
        }
        apptest::now = std::max(apptest::now, tick);
    }

    // The UI thread waits for work until `tick`; the link wakes it when the device sends.
    void awaitWork(uint32_t tick) {
        if (nextStep < timeline.steps.size()) {
            tick = std::min(tick, sectionStart + timeline.steps[nextStep].at);
        }
        passTime(std::max(tick, apptest::now));
    }

    void runUntil(uint32_t tick) {
        while (int32_t(apptest::now - tick) < 0) {
            const uint32_t before = apptest::now;
            app->process();
            if (apptest::now == before) {
                passTime(before + 1);  // the turn's own work takes time too
            }
        }
    }

    DeviceScript script;
    std::vector<uint8_t> syncAnswer;  // the [sync] records and the "synchronisation done" record
    ScriptTimeline timeline;          // of the section being played
    size_t nextStep = 0;
    uint32_t sectionStart = 0;
};

std::string line(const std::string& state, const drawn::Overlap& o) {
    return state + ": " + o.text + " runs into " + o.neighbour;
}

TEST_F(TextsClear, EveryGalleryStateDrawsItsTextsClearOfTheirNeighbours) {
    std::map<std::string, std::vector<drawn::Overlap>> found;
    found["no connection"] = play({});
    int states = 1;
    for (const State& state : galleryStates()) {
        bool shown = false;
        std::vector<drawn::Overlap> overlaps = play(state.steps, &shown);
        if (shown) {
            found[state.name] = std::move(overlaps);
            ++states;
        }
    }
    // Most codes have a screen; the sessions and the statistics have several.
    EXPECT_GT(states, 50);

    std::set<std::string> seen;
    for (const auto& [state, overlaps] : found) {
        for (const drawn::Overlap& o : overlaps) {
            seen.insert(line(state, o));
        }
    }
    std::set<std::string> known;
    for (const Known& k : knownOverlaps) {
        known.insert(line(k.state, {k.text, k.neighbour}));
    }
    std::string unexpected;
    for (const std::string& l : seen) {
        if (known.count(l) == 0) {
            unexpected += l + "\n";
        }
    }
    std::string gone;
    for (const std::string& l : known) {
        if (seen.count(l) == 0) {
            gone += l + "\n";
        }
    }
    if (!unexpected.empty()) {
        ADD_FAILURE() << "texts that run into their neighbours:\n" << unexpected;
    }
    if (!gone.empty()) {
        ADD_FAILURE() << "known overlaps no longer drawn:\n" << gone;
    }
}

}  // namespace textsclear
