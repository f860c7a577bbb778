/*
 * Tests the screen manager headlessly: the fixture registers four named screens, attaches the
 * manager to the application and drives each turn by hand on the fake clock, taking every frame
 * the manager publishes. Probe elements and screens write their processing, drawing, touches and
 * ScreenIn/ScreenOut deliveries into string logs, and the tests compare those logs with expected
 * sequences. Other tests read pixels of published frames to check frame pacing, buffer
 * alternation, background filling, the focus frame, fades, drawing only on change and showing a
 * new screen at once.
 */
#include "ecpp/screen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ecpp/ui_element.h"
#include "gfx/fill.h"
#include "ui_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Prefixes an entry with its clock time and a space, so at(310, "b in") gives "310 b in";
// SwitchSequences splits on that first space to rebase the time.
std::string at(uint32_t time, const std::string& what) {
    std::string s = std::to_string(time);
    s += ' ';
    s += what;
    return s;
}

namespace ProbeEvents {
// Supplies the emitter base and the onPoke/triggerPoke pair that ItemProbe uses; the turn-order
// test shows a triggered Poke's handler running after the manager's process and before element
// processing.
ECPP_EVENT(Poke)
}  // namespace ProbeEvents

// An element that logs its processing, drawing and touches, and fills its rectangle.
class ItemProbe : public ecpp::UIElement, public ProbeEvents::PokeDeferredEventEmitterTpl<> {
public:
    // The touch handler logs only touches delivered to this element; the name keeps entries apart
    // when several probes share one log.
    ItemProbe(Log& log, std::string name, rect r, uint16_t colour = 0x07E0)
        : UIElement(r), log(log), name(std::move(name)), colour(colour) {
        onTouch([this](int, int, ti_eventType) { this->log.push_back(this->name + " touch"); });
    }
    // Delegates after logging, so the base class still processes its events and the log marks
    // where element processing falls in a turn.
    bool processEvents() override {
        log.push_back(name + " process");
        return UIElement::processEvents();
    }
    // Records the opacity of every draw so fade tests can check its course, and fills the absolute
    // bound with it so pixel tests can read the element's colour.
    void draw() override {
        // Never drawn into the buffer that the display thread may be reading.
        EXPECT_NE(__framebuffer[1], buffer_to_publish);
        drawnOpacities.push_back(opacity);
        log.push_back(name + " draw");
        const rect r = absBound();
        gfx_fillColorA(__framebuffer[1], r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, colour, opacity);
    }
    Log& log;
    std::string name;
    uint16_t colour;
    std::vector<int> drawnOpacities;
};

// A screen that logs its ScreenIn and ScreenOut deliveries with the time.
class NamedScreen : public ecpp::Screen {
public:
    // The label is the registered name; entries are stamped with testclock::now so switch
    // expectations can state times.
    NamedScreen(ecpp::ScreenManager& manager, Log& log, std::string label) : Screen(manager), log(log), label(label) {
        onScreenIn([this] { this->log.push_back(at(testclock::now, this->label + " in")); });
        onScreenOut([this] { this->log.push_back(at(testclock::now, this->label + " out")); });
    }
    Log& log;
    std::string label;
};

class Manager : public ecpp::ScreenManager {
public:
    // The value passed to the base is the colour the background and focus tests expect at pixels
    // nothing else covers; the two logging hooks show where process and beforePublish fall in a
    // turn.
    explicit Manager(Log& log) : ScreenManager(0x0010), log(log) {}
    void process() override { log.push_back("manager process"); }
    void beforePublish() override { log.push_back("before publish"); }
    Log& log;
};

class ScreenManagerTest : public UiTest {
protected:
    // Every registered screen is a NamedScreen given the manager, the switches log and its own
    // name, and the screen-change handler logs into the same log, so changes and
    // ScreenIn/ScreenOut can be ordered together. Adding the manager to the application is what
    // lets turn() reach it.
    void SetUp() override {
        UiTest::SetUp();
        manager = std::make_unique<Manager>(log);
        for (const char* name : {"main", "a", "b", "c"}) {
            manager->registerScreenWith<NamedScreen, ecpp::ScreenManager&, Log&, std::string>(name, *manager, switches,
                                                                                            name);
        }
        manager->onScreenChange([this] { switches.push_back(at(testclock::now, "change")); });
        app->addChild(*manager);
    }
    void TearDown() override {
        manager.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<Manager> manager;
    Log log;
    Log switches;
};

// A screen made by name carries that name and spans the whole 1280×960 frame; its defaults
// serialize to nothing, refuse to deserialize and load nothing.
TEST_F(ScreenManagerTest, ScreensAreBuiltByNameOverTheWholeFrame) {
    auto screen = manager->createScreenByName("a");
    EXPECT_EQ(screen->name, "a");
    EXPECT_EQ(screen->bound.w, 1280);
    EXPECT_EQ(screen->bound.h, 960);
    EXPECT_EQ(screen->serialize(), "");
    EXPECT_FALSE(screen->deserialize("x"));
    EXPECT_EQ(screen->load("a"), nullptr);
}

// Only the first screen of the process prints its line: a disconnected mirror builds two
// screens a turn. A fresh process (the threadsafe style starts one) has built none yet.
TEST_F(ScreenManagerTest, OnlyTheFirstScreenOfTheProcessAnnouncesItself) {
    // The threadsafe style runs the block in a freshly started process that has built no screen
    // yet; three screens are built there and the exit code reports whether stdout held exactly one
    // line.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::internal::CaptureStdout();
            manager->createScreenByName("a");
            manager->createScreenByName("b");
            ecpp::makeShared<ecpp::Screen>(*manager);
            const std::string out = testing::internal::GetCapturedStdout();
            std::exit(out == "Screen: debug_extmem not implemented\n" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// After the fade, one turn holds a queued Poke, a zero-delay timer and a pointer press inside the
// element, so the log shows the order of all stages; the frame is published in that same turn.
TEST_F(ScreenManagerTest, OneTurnRunsDeferredThenProcessingTouchDrawPublishAndTimers) {
    auto screen = ecpp::makeShared<ecpp::Screen>(*manager);
    auto element = ecpp::makeShared<ItemProbe>(log, "element", rect{100, 100, 200, 200});
    screen->addUiElement(element);
    element->onPoke([this] { log.push_back("deferred"); });
    manager->switchScreen(screen);
    runFor(300);  // switched and faded in
    element->triggerPoke();
    manager->setTimeout([this] { log.push_back("timer"); }, 0);
    pointer(true, 150, 150);
    log.clear();
    turn();
    EXPECT_EQ(log, (Log{"manager process", "deferred", "element process", "element touch", "element draw",
                        "before publish", "timer"}));
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back().at, testclock::now);
}

// The fade must start below full opacity, never decrease, and reach 255 within 400 ms.
TEST_F(ScreenManagerTest, NoFrameShowsAScreenBeforeItsFadeStarts) {
    auto screen = ecpp::makeShared<ecpp::Screen>(*manager);
    auto element = ecpp::makeShared<ItemProbe>(log, "element", rect{100, 100, 200, 200});
    screen->addUiElement(element);
    manager->switchScreen(screen);
    runFor(400);
    ASSERT_FALSE(element->drawnOpacities.empty());
    EXPECT_LT(element->drawnOpacities.front(), 255);
    EXPECT_EQ(element->drawnOpacities.back(), 255);
    for (size_t i = 1; i < element->drawnOpacities.size(); ++i) {
        EXPECT_GE(element->drawnOpacities[i], element->drawnOpacities[i - 1]);
    }
}

// finalTop is the name currentScreen() reports, finalCurrent the screen in the tree, finalDepth
// the stack size.
struct SwitchCase {
    const char* name;
    // Operations at times (ms after the start); the turns run every 10 ms.
    std::vector<std::pair<uint32_t, std::function<void(ecpp::ScreenManager&)>>> operations;
    uint32_t runFor;
    Log expected;
    std::string finalTop;
    std::string finalCurrent;
    size_t finalDepth;
};

class SwitchSequences : public ScreenManagerTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchSequences, ScreenInAndOutInOrder) {
    const SwitchCase& c = GetParam();
    // Log times are rebased to start, so expected entries read as milliseconds after the start.
    setTime(0x10000);
    const uint32_t start = testclock::now;
    size_t next = 0;
    for (uint32_t t = 0; t < c.runFor; t += 10) {
        // Operations match only an exact turn time, so the list must be sorted by time and each
        // time a multiple of 10; any other time would stop every later operation from running.
        while (next < c.operations.size() && c.operations[next].first == t) {
            c.operations[next++].second(*manager);
        }
        // The turn comes before the clock advances, so an operation at t runs in the turn stamped
        // t.
        turn();
        advance(10);
    }
    Log relative;
    for (const std::string& e : switches) {
        const auto space = e.find(' ');
        // An entry stamped start + 310 becomes "310 b in".
        relative.push_back(at(uint32_t(std::stoul(e.substr(0, space))) - start, e.substr(space + 1)));
    }
    EXPECT_EQ(relative, c.expected);
    ASSERT_TRUE(manager->currentScreen());
    EXPECT_EQ(manager->currentScreen()->name, c.finalTop);
    ASSERT_TRUE(manager->current);
    EXPECT_EQ(manager->current->name, c.finalCurrent);
    EXPECT_EQ(manager->stack.size(), c.finalDepth);
    // Exactly the current screen is in the tree.
    ASSERT_EQ(manager->items.size(), 1u);
    EXPECT_EQ(manager->items.begin()->get(), manager->current.get());
}

// The lambdas keep the name pointer; the names passed are string literals, so the pointer outlives
// the case.
auto switchTo(const char* name) {
    return [name](ecpp::ScreenManager& m) { m.switchScreen(name); };
}
auto pushTo(const char* name) {
    return [name](ecpp::ScreenManager& m) { m.pushScreen(name); };
}
auto pop() {
    return [](ecpp::ScreenManager& m) { m.popScreen(); };
}

// Worked through the first case: the switch at 0 logs "change" at once and "a in" at 10, the turn
// after the first timer run; the switch at 100 logs "change" and "a out" in that turn, completes
// at 300 and logs "b in" at 310. The last lambda makes each case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    ScreenManager, SwitchSequences,
    testing::Values(
        // The first switch completes at the first timer run, later ones 200 ms after asked for;
        // ScreenOut is delivered in the turn of the request, ScreenIn in the turn after the
        // completion.
        SwitchCase{"FirstAtOnceLaterAfter200", {{0, switchTo("a")}, {100, switchTo("b")}}, 400,
                   {"0 change", "10 a in", "100 change", "100 a out", "310 b in"}, "b", "b", 1},
        // Two switches 50 ms apart: the second new screen wins; the first never enters the tree.
        SwitchCase{"TheFinalTopWins", {{0, switchTo("a")}, {100, switchTo("b")}, {150, switchTo("c")}}, 400,
                   {"0 change", "10 a in", "100 change", "100 a out", "150 change", "310 c in"}, "c", "c", 1},
        SwitchCase{"PushThenPopReturnsToTheLowerScreen", {{0, switchTo("a")}, {100, pushTo("b")}, {400, pop()}}, 700,
                   {"0 change", "10 a in", "100 change", "100 a out", "310 b in", "400 change", "400 b out",
                    "610 a in"},
                   "a", "a", 1},
        SwitchCase{"PopWithOneScreenSwitchesToMain", {{0, switchTo("a")}, {100, pop()}}, 400,
                   {"0 change", "10 a in", "100 change", "100 a out", "310 main in"}, "main", "main", 1},
        SwitchCase{"ReplaceKeepsTheDepth",
                   {{0, switchTo("a")},
                    {100, pushTo("b")},
                    {400, [](ecpp::ScreenManager& m) { m.replaceScreen("c"); }}},
                   700,
                   {"0 change", "10 a in", "100 change", "100 a out", "310 b in", "400 change", "400 b out",
                    "610 c in"},
                   "c", "c", 2}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Each unknown name returns null and prints one line, and the stack still holds only "a" with no
// switch pending.
TEST_F(ScreenManagerTest, MissingScreenLeavesTheStackAsItWas) {
    manager->switchScreen("a");
    runFor(50);
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager->pushScreen("zzz"), nullptr);
    EXPECT_EQ(manager->switchScreen("nowhere"), nullptr);
    EXPECT_EQ(manager->replaceScreen("zzz"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "missing screen: zzz\nmissing screen: nowhere\nmissing screen: zzz\n");
    ASSERT_EQ(manager->stack.size(), 1u);
    EXPECT_EQ(manager->stack.back()->name, "a");
    EXPECT_FALSE(manager->pendingSwitch);
}

// currentScreen() reports the requested screen at once, also cast to NamedScreen, while current
// stays "a" until the switch completes 200 ms later; 210 ms of turns covers that.
TEST_F(ScreenManagerTest, CurrentScreenChangesAtOnceCurrentOnlyWhenTheSwitchCompletes) {
    manager->switchScreen("a");
    runFor(50);
    auto b = manager->createScreenByName("b");
    manager->switchScreen(b);
    EXPECT_EQ(manager->currentScreen(), b);
    EXPECT_EQ(manager->currentScreen<NamedScreen>()->label, "b");
    EXPECT_EQ(manager->current->name, "a");
    runFor(210);
    EXPECT_EQ(manager->current, b);
}

// A rate of 50 gives a 20 ms period: frames at 20, 40, 60 and 80. The clock then jumps 25 ms, the
// turn at 125 draws at once, and the next frames follow at 145 and 165. The first frame is
// buffers[1], then the two alternate.
TEST_F(ScreenManagerTest, FramesArePublishedEvery20MsIntoAlternatingBuffers) {
    manager->frameRate = 50;
    manager->nextFrameTime = testclock::now + 20;
    manager->switchScreen("a");
    const uint32_t start = testclock::now;
    runFor(100);
    // A late turn draws at once; the next frame follows 20 ms after that draw.
    advance(25);
    runFor(60);
    std::vector<uint32_t> times;
    for (size_t i = 0; i < published.size(); ++i) {
        times.push_back(published[i].at - start);
        EXPECT_EQ(published[i].frame, buffers[(i + 1) % 2]) << i;
    }
    EXPECT_EQ(times, (std::vector<uint32_t>{20, 40, 60, 80, 125, 145, 165}));
}

// With no limit, each of the five turns in 50 ms publishes a frame.
TEST_F(ScreenManagerTest, ZeroFrameRateMeansNoLimit) {
    manager->frameRate = 0;
    manager->nextFrameTime = testclock::now + 20;
    manager->switchScreen("a");
    runFor(50);
    EXPECT_EQ(published.size(), 5u);
}

// The element is still drawn, but nothing is published and the back buffer is never exchanged.
TEST_F(ScreenManagerTest, TopScreenWithSkipPublishDrawsButPublishesNothing) {
    auto screen = ecpp::makeShared<ecpp::Screen>(*manager);
    auto element = ecpp::makeShared<ItemProbe>(log, "element", rect{100, 100, 200, 200});
    screen->addUiElement(element);
    screen->skipPublish = true;
    manager->switchScreen(screen);
    image* drawing = __framebuffer[1];
    runFor(400);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(__framebuffer[1], drawing);
    EXPECT_FALSE(element->drawnOpacities.empty());
}

// Pixel (5,5) of the second turn's frame. Between turns the test paints the back buffer 0xABCD,
// which shows only with noFill, no image and no screen background. The manager's colour fills
// otherwise, an image replaces both whatever noFill says, and a screen that draws its own
// background paints a 10×10 square over either. switchWithoutDelay lets the first turn complete
// the switch.
TEST_F(ScreenManagerTest, BackgroundFillNoFillAndScreenBackground) {
    image* picture = gfx_createImage(1280, 960);
    std::fill(gfx_imagePixels(picture), gfx_imagePixels(picture) + 1280 * 960, 0x5555);
    struct Case {
        bool noFill;
        bool screenDraws;
        bool withImage;
        uint16_t expected;
    };
    const Case cases[] = {{false, false, false, 0x0010}, {true, false, false, 0xABCD}, {false, true, false, 0x1111},
                          {true, true, false, 0x1111},   {false, false, true, 0x5555}, {true, false, true, 0x5555},
                          {false, true, true, 0x1111}};
    for (const Case& c : cases) {
        manager->backgroundImage = c.withImage ? picture : nullptr;
        class OwnBackground : public ecpp::Screen {
        public:
            using Screen::Screen;
            void drawBackground() override { gfx_fillColorA(__framebuffer[1], 0, 0, 9, 9, 0x1111, 255); }
        };
        auto screen = ecpp::makeShared<OwnBackground>(*manager);
        screen->drawsBackground = c.screenDraws;
        manager->noFill = c.noFill;
        manager->switchWithoutDelay = true;
        manager->switchScreen(screen);
        turn();  // completes the switch
        gfx_fillColorA(__framebuffer[1], 0, 0, 1279, 959, 0xABCD, 255);
        turn();
        ASSERT_FALSE(published.empty());
        const image* frame = published.back().frame;
        EXPECT_EQ(gfx_imagePixels(frame)[5 * 1280 + 5], c.expected) << c.noFill << c.screenDraws << c.withImage;
    }
    manager->backgroundImage = nullptr;
    gfx_destroyImage(picture);
}

// The second element spans x 400–599, y 100–199. The cases expect a two-pixel frame one pixel
// clear of it: columns 397–398 and 601–602, rows 97–98 and 201–202. A focus of 3 (no such child)
// or −1 draws no frame; each case gets its own turn.
TEST_F(ScreenManagerTest, FocusFrameSurroundsTheFocusedElement) {
    auto screen = ecpp::makeShared<ecpp::Screen>(*manager);
    for (int i = 0; i < 3; ++i) {
        auto element = ecpp::makeShared<ItemProbe>(log, "e", rect{int16_t(100 + 300 * i), 100, 200, 100}, 0x001F);
        element->z = int8_t(i);
        screen->addUiElement(element);
    }
    manager->switchScreen(screen);
    runFor(300);  // faded in
    struct Case {
        int focus;
        int x, y;
        uint16_t expected;
    };
    const Case cases[] = {
        {1, 397, 97, 0xFFFF},   // top-left corner of the frame around the second element
        {1, 398, 98, 0xFFFF},   // frame is two pixels wide
        {1, 399, 99, 0x0010},   // one pixel clear of the element
        {1, 400, 100, 0x001F},  // the element
        {1, 600, 150, 0x0010},
        {1, 601, 150, 0xFFFF},  // right band
        {1, 602, 150, 0xFFFF},
        {1, 603, 150, 0x0010},
        {1, 500, 200, 0x0010},
        {1, 500, 201, 0xFFFF},  // bottom band
        {1, 500, 202, 0xFFFF},
        {1, 500, 203, 0x0010},
        {3, 397, 97, 0x0010},  // no such child: no frame
        {-1, 397, 97, 0x0010},
    };
    for (const Case& c : cases) {
        screen->focus = c.focus;
        turn();
        advance(10);
        ASSERT_FALSE(published.empty());
        EXPECT_EQ(gfx_imagePixels(published.back().frame)[c.y * 1280 + c.x], c.expected)
            << "focus " << c.focus << " at " << c.x << "," << c.y;
    }
}

// Within 20 ms of switching away, the old screen's element is inactive and partly faded, while
// current is still that screen.
TEST_F(ScreenManagerTest, ScreenOutClearsActiveOfTheElementsWhileTheyFadeOut) {
    auto screen = manager->createScreenByName("a");
    auto element = ecpp::makeShared<ItemProbe>(log, "e", rect{100, 100, 200, 100});
    screen->addUiElement(element);
    manager->switchScreen(screen);
    runFor(300);
    EXPECT_TRUE(element->active());
    manager->switchScreen("b");
    runFor(20);
    EXPECT_FALSE(element->active());
    EXPECT_GT(element->opacity, 0);
    EXPECT_LT(element->opacity, 255);
    EXPECT_EQ(manager->current, screen);
}

// An element whose picture follows the clock, as a blink does.
class Blinker : public ecpp::UIElement {
public:
    // Its colour flips every 100 ticks, so its picture depends on the clock alone and cannot be
    // judged unchanged between frames.
    explicit Blinker(rect r) : UIElement(r) {}
    void draw() override {
        const rect r = absBound();
        const uint16_t colour = (get_ticks_count() / 100) % 2 != 0 ? 0xFFFF : 0x0000;
        gfx_fillColorA(__framebuffer[1], r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, colour, opacity);
    }
};

// A manager that draws only changes publishes a frame when something it shows may have changed:
// a timer (unless it said it changed nothing), an event, a touch, its own background, an element
// added, a drawing that follows the clock; a still screen publishes nothing.
TEST_F(ScreenManagerTest, OnlyChangesAreDrawnWhenAsked) {
    // Each step expects a count of frames within the next 100 ms at the 20 ms period: one after a
    // single change, five while a touch is held and none when nothing happens. With the Blinker
    // present, 200 ms gives ten frames.
    manager->drawsOnlyChanges = true;
    manager->frameRate = 50;
    manager->nextFrameTime = testclock::now + 20;
    auto screen = ecpp::makeShared<ecpp::Screen>(*manager);
    auto element = ecpp::makeShared<ItemProbe>(log, "element", rect{100, 100, 200, 200});
    element->onPoke([] {});
    screen->addUiElement(element);
    manager->switchScreen(screen);
    runFor(400);  // switched and faded in: frames all along
    EXPECT_GE(published.size(), 12u);

    struct Step {
        const char* what;
        std::function<void()> act;
        size_t frames;  // published in the 100 ms after it
    };
    const Step steps[] = {
        {"nothing", [] {}, 0},
        {"a timer that changed nothing", [this] { manager->setTimeout([] { ecpp::globalLoop.markUnchanged(); }, 0); },
         0},
        {"a timer", [this] { manager->setTimeout([] {}, 0); }, 1},
        {"an event", [&] { element->triggerPoke(); }, 1},
        {"the background", [this] { manager->background = 0x1234; }, 1},
        {"an element added", [&] { screen->addItem(ecpp::makeShared<ecpp::Item>()); }, 1},
        {"a touch held", [this] { pointer(true, 150, 150); }, 5},
        {"the touch released", [this] { pointer(false, 150, 150); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        published.clear();
        step.act();
        runFor(100);
        EXPECT_EQ(published.size(), step.frames);
    }

    // A drawing that reads the clock is drawn on every frame period.
    screen->addUiElement(ecpp::makeShared<Blinker>(rect{500, 500, 50, 50}));
    runFor(300);  // its fade
    published.clear();
    runFor(200);
    EXPECT_EQ(published.size(), 10u);
}

// With frameOnSwitch the new screen's first frame is published in the turn its switch completes,
// its ScreenIn delivered; the next frame comes a frame period after it.
TEST_F(ScreenManagerTest, TheNewScreenShowsAtOnceWhenAsked) {
    // nextFrameTime is set again after setTime so it counts from the new time. The first switch
    // completes and is published in the very first turn, with ScreenIn already delivered; the next
    // frame follows 20 ms later. The later switch must show a frame exactly 200 ms after it was
    // asked for.
    manager->frameOnSwitch = true;
    manager->frameRate = 50;
    manager->nextFrameTime = testclock::now + 20;
    setTime(0x10000);
    manager->nextFrameTime = testclock::now + 20;
    const uint32_t start = testclock::now;
    manager->switchScreen("a");  // the first switch completes at the first run of the timers
    turn();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].at, start);
    EXPECT_EQ(switches.back(), at(start, "a in"));
    advance(10);
    turn();
    advance(10);
    turn();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1].at - start, 20u);

    runFor(100);
    manager->switchScreen("b");  // completes 200 ms later
    const uint32_t asked = testclock::now;
    runFor(300);
    bool shownAtCompletion = false;
    for (const Published& p : published) {
        shownAtCompletion = shownAtCompletion || p.at == asked + 200;
    }
    EXPECT_TRUE(shownAtCompletion);
    EXPECT_NE(std::find(switches.begin(), switches.end(), at(asked + 200, "b in")), switches.end());
}

}  // namespace
