// Destroying the application with any screen on show, or fading out: the screens go before the
// model they were built on, so no screen's destructor reaches a model whose destruction has
// begun. A probe screen notes whether the model was whole when it went; the real screens'
// destructors are checked by the sanitizers (the unit tests run under them too).

#include <functional>
#include <string>
#include <vector>

#include "app/screen_dispatch.h"
#include "tests/app/app_fixture.h"

namespace {

// The model is whole as long as its event lists are: a subscription to them is still active.
class TeardownProbe : public DornaScreen {
public:
    explicit TeardownProbe(DornaManager& model)
        : DornaScreen(model, 0), emg(model.subscribeEmg([](unsigned, unsigned) {})) {}
    ~TeardownProbe() override {
        ++destroyed;
        if (!emg.active()) {
            ++destroyedAfterTheModel;
        }
    }

    static inline int destroyed = 0;
    static inline int destroyedAfterTheModel = 0;

private:
    EE::Subscription emg;
};

constexpr const char* kProbeName = "teardownprobe";

enum class Moment { shown, fadingOut };

class TeardownTest : public AppTest {
protected:
    // The application, connected and synchronised, on the first screen, with the probe in its
    // registry.
    void start() {
        app = std::make_unique<TestUIApplication>();
        app->nextFrame = 0;
        app->model.registerScreenWith<TeardownProbe, DornaManager&>(kProbeName, app->model);
        connected = true;
        turn();
        runFor(50);
    }

    // Shows a screen with `show` and lets the switch to it complete; for `fadingOut` switches
    // away from it and lets its fade-out begin; then destroys the application.
    void destroyWith(Moment moment, const std::function<void()>& show) {
        start();
        show();
        runFor(250);
        ASSERT_EQ(app->model.current, app->model.currentScreen());
        if (moment == Moment::fadingOut) {
            app->model.switchScreen(ecpp::makeShared<DornaScreen>(app->model, 0));
            turn();
            turn();
        }
        app.reset();
        connected = false;
    }

    std::vector<std::string> registryNames() {
        start();
        std::vector<std::string> names;
        for (const auto& entry : app->model.registry) {
            names.push_back(entry.first);
        }
        app.reset();
        return names;
    }
};

TEST_F(TeardownTest, EveryRegisteredScreenGoesBeforeTheModel) {
    const std::vector<std::string> names = registryNames();
    ASSERT_GT(names.size(), 40u);
    TeardownProbe::destroyed = 0;
    TeardownProbe::destroyedAfterTheModel = 0;
    for (const Moment moment : {Moment::shown, Moment::fadingOut}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name + (moment == Moment::shown ? " shown" : " fading out"));
            destroyWith(moment, [&] {
                ASSERT_NE(app->model.switchScreen(name.c_str()), nullptr);
            });
        }
    }
    EXPECT_EQ(TeardownProbe::destroyed, 2);
    EXPECT_EQ(TeardownProbe::destroyedAfterTheModel, 0);
}

// The screens the application builds from the device's record, each kind of session among them,
// and the EMG settings screen (code 5).
TEST_F(TeardownTest, EveryScreenTheDeviceShowsGoesBeforeTheModel) {
    struct Shown {
        uint8_t code;
        uint8_t lastUsed;  // the device's last-used item, which code 24 starts the session of
    };
    std::vector<Shown> cases = {{5, 0}};
    for (int code = 1; code < 256; ++code) {
        if (screen_dispatchOf(uint8_t(code)).build != SCREEN_BUILD_NONE && code != SCREEN_CODE_SESSION) {
            cases.push_back({uint8_t(code), 0});
        }
    }
    ASSERT_GE(cases.size(), 10u);
    for (const uint8_t session : {87, 88, 89, 94, 22}) {  // work/rest, ETS, open display, template, programme
        cases.push_back({SCREEN_CODE_SESSION, session});
    }
    for (const Moment moment : {Moment::shown, Moment::fadingOut}) {
        for (const Shown& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << int(c.code) << ", last used " << int(c.lastUsed)
                                            << (moment == Moment::shown ? ", shown" : ", fading out"));
            destroyWith(moment, [&] {
                kqdev.coded_last_used = c.lastUsed;
                send(screenRecord(c.code, {2, 3, 0, 0}));
                turn();
                EXPECT_EQ(app->model.currentScreenId(), c.code);
            });
        }
    }
}

}  // namespace
