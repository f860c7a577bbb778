#pragma once
// A headless mirror: the real application and model on a clock the test moves, the display
// thread on SDL's dummy driver, a fake link (tests/app/fake_link.h) and device records fed
// through the link's byte queue into the real decoder. Each test runs in a directory of its own
// ("lastbt.conf" is written to the working directory).

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/test_ui_application.h"
#include "ecpp/event_loop.h"
#include "gfx/clock.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/touch_input.h"
#include "link/link_address.h"
#include "link/link_pause.h"
#include "link/link_start_state.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "model/screen_codes.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "screens/session/session_screen.h"
#include "tests/app/fresh_directory.h"
#include "tests/app/fake_link.h"
#include "tools/devenc/record_encoder.h"
#include "widgets/dorna_screen.h"

namespace apptest {

inline uint32_t now = 0;
inline uint32_t readClock() { return now; }
inline void pauseOnClock(uint32_t ms) { now += ms; }

// A screen that records what the application hands it.
class ProbeScreen : public DornaScreen {
public:
    ProbeScreen(DornaManager& model, unsigned char code) : DornaScreen(model, code) {}
    bool deserialize(const std::string& text) override {
        states.push_back(text);
        return true;
    }
    void draw() override {
        if (onDraw) {
            onDraw();
        }
        // Whether the turn that draws this frame saw an EMG sample.
        sampleFlagsSeen.push_back((kqdev.changed[KQDEV_STATS_FLAGS_B] & 1) != 0);
        DornaScreen::draw();
    }
    std::vector<std::string> states;
    std::vector<bool> sampleFlagsSeen;
    // Called as any probe screen draws, when set (the test clears it).
    static inline std::function<void()> onDraw;
};

}  // namespace apptest

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("KQ_RENDER_MODE", "software", 1);
        fresh.enter("mirror-app");
        if (HasFatalFailure()) {
            return;
        }

        apptest::now = 100000;
        clock_setTickSource(apptest::readClock);
        kqlink_setPauseHook(apptest::pauseOnClock);
        ecpp::globalLoop.timers.clear();
        host_createFrameBuffers();
        kqdev_reset(&kqdev);
        kqdev_read_hook = kqdev_queue_read_hook;
        q.restart();
        connected = false;
        locked = true;
        fakeLink = FakeLink{};
        kqlink_publish_connected_address("00:11:22:33:44:55");
        disableMouseInteraction = true;
    }

    void TearDown() override {
        app.reset();
        apptest::ProbeScreen::onDraw = nullptr;
        ecpp::globalLoop.timers.clear();
        clock_setTickSource(nullptr);
        kqlink_setPauseHook(nullptr);
        connected = false;
        fresh.leave();
    }

    // Builds the application (an `App`) and registers a probe screen under every registry name
    // but those in `unregistered`.
    template <class App = TestUIApplication>
    void makeApp(const std::vector<std::string>& unregistered = {}) {
        app = std::make_unique<App>();
        app->nextFrame = 0;  // the test paces the turns
        for (const ScreenName& s : screen_names) {
            app->model.registerScreenWith<apptest::ProbeScreen, DornaManager&, unsigned char>(s.name, app->model, s.code);
        }
        for (const std::string& name : unregistered) {
            app->model.registry.erase(name);
        }
    }

    static void advance(uint32_t ms) { apptest::now += ms; }

    // One turn, then 10 ms pass.
    void turn() {
        app->process();
        advance(10);
    }
    void runFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            turn();
        }
    }

    // Connects with the device answering the synchronisation, and lets the switch delay pass.
    void connect() {
        turn();  // the no-connection screen first, as at every start
        connected = true;
        turn();
        runFor(300);
    }

    // The device, which answers every request with the screen it shows (19) and "synchronisation
    // done", connects through `connectLink`; once it is synchronised and the connection's work
    // 3 s after it is done, "lastbt.conf" is removed again. Fails fatally when any of it does not
    // come.
    void connectAnswering(const std::function<void()>& connectLink) {
        std::vector<uint8_t> answer = screenRecord(19).framed();
        const std::vector<uint8_t> done = devenc::Record(0x63, 10).text(2, "SYNC", 4).text(6, "DONE", 4).framed();
        answer.insert(answer.end(), done.begin(), done.end());
        fakeLink.answer = answer;
        turn();
        connectLink();
        turn();
        runFor(300);
        ASSERT_EQ(fakeLink.syncRequests, 1);
        ASSERT_FALSE(app->needSync);
        ASSERT_EQ(topName(), "settings");
        runFor(3000);
        std::filesystem::remove("lastbt.conf");
    }

    static void send(const std::vector<uint8_t>& bytes) { q.push(bytes.data(), bytes.size()); }
    static void send(const devenc::Record& record) { send(record.framed()); }

    // The change-screen record: screen code, then parameter bytes 2..11.
    static devenc::Record screenRecord(uint8_t code, std::vector<uint8_t> params = {}) {
        devenc::Record r('v', 12);
        r.byte(1, code);
        for (size_t i = 0; i < params.size(); ++i) {
            r.byte(int(2 + i), params[i]);
        }
        return r;
    }

    // The device starts the session of coded last-used value `coded` (screen code 24, with
    // `params` from byte 2 on), coming from another screen.
    void startSessionOf(uint8_t coded, std::vector<uint8_t> params = {}) {
        send(screenRecord(19));
        turn();
        kqdev.coded_last_used = coded;
        send(screenRecord(24, std::move(params)));
        turn();
    }

    // The kind of the session screen shown after the start of each coded last-used value (-1: no
    // session, the screen shown before stays).
    struct SessionKind {
        uint8_t coded;
        std::vector<uint8_t> params;  // record bytes 2 and 3: mode and programme
        int kind;
    };
    void expectSessionKinds(const std::vector<SessionKind>& cases) {
        for (const SessionKind& c : cases) {
            SCOPED_TRACE(int(c.coded));
            startSessionOf(c.coded, c.params);
            const auto session = app->model.currentScreen<SessionScreen>();
            if (c.kind < 0) {
                EXPECT_EQ(session, nullptr);
                EXPECT_EQ(topName(), "settings");
                continue;
            }
            ASSERT_NE(session, nullptr);
            EXPECT_EQ(int(session->type), c.kind);
            EXPECT_EQ(app->model.currentScreenId(), 24);
        }
    }

    // What a session start makes current: the current programme's first frequency and the
    // current template's first point (0: left as it was), with the device's programme slots and
    // the stored templates marked before (slot s has frequency 100 + s, template t point 10 + t).
    struct SessionStart {
        uint8_t coded;
        int frequency;
        int templateMark;
    };
    void expectSessionStarts(const std::vector<SessionStart>& cases) {
        TestDornaManager& model = app->model;
        for (int slot = 0; slot < KQDEV_PROGRAM_SLOTS; ++slot) {
            kqdev.programs[slot] = kqdevice_program{};
            kqdev.programs[slot].count = 1;
            kqdev.programs[slot].phases[0].frequency = uint8_t(100 + slot);
        }
        for (int t = 0; t < 5; ++t) {
            model.templates[t].points[0] = uint8_t(10 + t);
        }
        for (const SessionStart& c : cases) {
            SCOPED_TRACE(int(c.coded));
            model.currentProgram = kqdevice_program{};
            model.currentTemplate = TemplateRecord{};
            startSessionOf(c.coded);
            EXPECT_EQ(model.currentProgram.phases[0].frequency, c.frequency);
            EXPECT_EQ(model.currentTemplate.points[0], c.templateMark);
            EXPECT_EQ(kqdev.coded_last_used, c.coded);  // selecting leaves the last-used value
        }
    }

    std::string topName() const {
        const auto top = app->model.currentScreen();
        return top ? top->name : std::string("<none>");
    }
    std::shared_ptr<apptest::ProbeScreen> topProbe() const {
        return app->model.currentScreen<apptest::ProbeScreen>();
    }

    std::unique_ptr<TestUIApplication> app;
    testdir::FreshDirectory fresh;
};
