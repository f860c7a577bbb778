// The EMG programme list and the games screen: the tiles each lock set leaves, the Games tile's
// blinking on the test's clock, the sessions the list's tiles open, the history they keep, the
// games' model calls, their state text and the notice over them.

#include "screens/programs/emg_programmes.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gfx/blend.h"
#include "gfx/builtin_images.h"
#include "model/screen_codes.h"
#include "screens/programs/emg_games.h"
#include "screens/programs/main_screen.h"
#include "screens/programs/templates_selection_screen.h"
#include "tests/screens/screens_fixture.h"

namespace {

// The lock cases add their item numbers to this offset, so item 2 (open display) sets
// lockFlags[88] and item 9 sets lockFlags[95].
constexpr int kEmgOffset = 86;  // the first lock index of the EMG items

// Builds the EMG screens directly, makes them current through the model's screen stack, and drives
// them with the fixture's touch and clock helpers.
class EmgScreens : public ScreensTest {
protected:
    template <class S>
    std::shared_ptr<S> show() {
        // The screen is made current and settled before it is returned, so the tests can check
        // which tiles it holds straight away.
        auto screen = ecpp::makeShared<S>(model);
        model.switchScreen(screen);
        settle(screen);
        return screen;
    }
    // A tap in the middle of a tile, through the screen's touch handling.
    void tap(ecpp::Screen& screen, int x, int y) {
        // The touch input is reset before each press so that a previous tap leaves nothing behind.
        // The tests check the current screen and the model's call list right after a tap, so two
        // settles run before returning.
        ti_init();
        press(screen, x, y);
        release(screen);
        settle();
        settle();
    }
    // A null tile counts as not shown; otherwise the tile must be among the screen's items exactly
    // once.
    static bool shown(const ecpp::Screen& screen, const std::shared_ptr<CustomTile>& tile) {
        return tile && screen.items.count(tile) == 1;
    }
};

// With the lock off, every tile shows whatever the set holds. With it on, a tile shows only when
// its item is flagged: item 9 gives only the templates tile, items 0 and 5 give work/rest and
// games, and item 1 (ETS) gives none.
TEST_F(EmgScreens, TheListShowsTheTilesItsLockSetAllows) {
    struct Case {
        const char* name;
        bool locked;
        std::vector<int> items;  // EMG items in the lock set
        bool openDisplay, workRest, templates, games;
    };
    const Case cases[] = {
        {"lock off", false, {}, true, true, true, true},
        {"lock off, whatever the set", false, {9}, true, true, true, true},
        {"the third template only", true, {9}, false, false, true, false},
        {"open display", true, {2}, true, false, false, false},
        {"work/rest and a game", true, {0, 5}, false, true, false, true},
        {"ETS alone has no tile", true, {1}, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The lock set is cleared at the start of every case, so flags from the previous case do
        // not carry over.
        lockTo({});
        for (int item : k.items) {
            model.lockFlags[kEmgOffset + item] = true;
        }
        model.lockActive = k.locked ? 1 : 0;
        auto screen = show<EMGProgrammes>();
        EXPECT_EQ(shown(*screen, screen->openDisplayTile), k.openDisplay);
        EXPECT_EQ(shown(*screen, screen->workRestTile), k.workRest);
        EXPECT_EQ(shown(*screen, screen->templatesTile), k.templates);
        EXPECT_EQ(shown(*screen, screen->gamesTile), k.games);
        // gamesShown must follow the games tile's presence, since the tile itself exists even when
        // it is hidden.
        EXPECT_EQ(screen->gamesShown, k.games);
        ASSERT_TRUE(screen->gamesTile) << "built for its handler in any case";
    }
}

// Without the card (gamesAvailable false), a press makes the icon change six times in 5 seconds,
// 500 ms apart, alternating card and bunny and ending on the bunny.
TEST_F(EmgScreens, GamesWithoutTheCardBlinkSixTimesAndEndOnTheBunny) {
    auto screen = show<EMGProgrammes>();
    screen->gamesPressed();
    std::vector<const image*> seen;
    std::vector<uint32_t> at;
    const image* last = screen->gamesTile->icon;
    // Fifty loop passes, 100 ms apart, record each icon change and when it happened.
    for (int tick = 0; tick < 50; ++tick) {
        advance(100);
        ecpp::globalLoop.process();
        if (screen->gamesTile->icon != last) {
            last = screen->gamesTile->icon;
            seen.push_back(last);
            at.push_back(testclock::now);
        }
    }
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], i % 2 == 0 ? image_icon_media_card64 : image_bunny) << i;
        if (i > 0) {
            EXPECT_EQ(at[i] - at[i - 1], 500u) << i;
        }
    }
    EXPECT_EQ(screen->gamesTile->icon, image_bunny);

    // The card arriving during the blinking stops it at once on the bunny.
    screen->gamesPressed();
    advance(100);
    ecpp::globalLoop.process();
    EXPECT_EQ(screen->gamesTile->icon, image_icon_media_card64);
    // The card arrives while the icon shows the card picture. The next loop pass puts the bunny
    // back and resets the blink count to 0.
    model.gamesAvailable = true;
    advance(100);
    ecpp::globalLoop.process();
    EXPECT_EQ(screen->gamesTile->icon, image_bunny);
    EXPECT_EQ(screen->gamesBlinkCount, 0);
}

TEST_F(EmgScreens, TheTilesOpenTheSessionsTheListWasGiven) {
    auto screen = show<EMGProgrammes>();
    auto display = ecpp::makeShared<DornaScreen>(model, 24);
    auto workRest = ecpp::makeShared<DornaScreen>(model, 24);
    auto ets = ecpp::makeShared<DornaScreen>(model, 24);
    // The three session screens are handed to the list before any tap. The call log is then
    // cleared so that only the taps' model calls are compared.
    screen->processEvents(display, workRest, ets);
    model.calls.clear();

    // Open display calls setEmg, records item 2 as last used, sends the GF variables and appends
    // the list's code 3 to the history.
    tap(*screen, 320, 350);  // open display
    EXPECT_EQ(model.currentScreen(), display);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setEmg", "setLastUsedItems 2", "sendGFVariables 0"}));
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 3}));

    // The session's back takes its code and returns: the list does not append its own again.
    model.screenCodeHistory.pop_back();
    model.popScreen();
    settle(screen);
    settle(screen);
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));

    model.calls.clear();
    // Work/rest makes no setLastUsedItems call, unlike open display.
    tap(*screen, 960, 350);  // work/rest
    EXPECT_EQ(model.currentScreen(), workRest);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setEmgWorkRest", "sendGFVariables 0"}));
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 3}));
}

// A list built from the registry has no session screens. Its two session tiles still make their
// model calls, but it stays current, and each tap still appends 3.
TEST_F(EmgScreens, AListFromTheRegistryOnlyMakesTheModelCalls) {
    model.switchScreen(SCREEN_EMG_PROGRAMMES.name);
    settle();
    auto screen = model.currentScreen<EMGProgrammes>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->name, "emgprogrammes");
    model.calls.clear();
    tap(*screen, 320, 350);
    tap(*screen, 960, 350);
    EXPECT_EQ(model.currentScreen(), screen);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setEmg", "setLastUsedItems 2", "sendGFVariables 0",
                                                     "setEmgWorkRest", "sendGFVariables 0"}));

    // The templates tile opens the template choice, which takes the list's code with it.
    tap(*screen, 320, 750);  // templates
    ASSERT_TRUE(model.currentScreen<TemplatesSelectionScreen>());
    EXPECT_EQ(model.currentScreen<TemplatesSelectionScreen>()->screenId, 25);
    // Three taps appended 3 three times: open display, work/rest and the templates tile.
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 3, 3, 3}));
    model.screenCodeHistory.pop_back();
    model.popScreen();
    settle(screen);
    ASSERT_EQ(model.currentScreen(), screen);
    // With the card present, the games tile opens the games screen (code 6) instead of blinking,
    // and adds no further code to the history.
    model.gamesAvailable = true;
    tap(*screen, 960, 750);  // games, with the card
    EXPECT_EQ(model.currentScreen<EMGGames>()->screenId, 6);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 3, 3, 3}));
}

// The title stays empty while the header shows the prompt. The state text is the SD-card flag: "1"
// sets it, and "none" is accepted but leaves the flag as it was.
TEST_F(EmgScreens, BackGoesHomeAndTheStateTextIsTheSdCard) {
    auto screen = show<EMGProgrammes>();
    EXPECT_EQ(screen->title, "");
    EXPECT_EQ(screen->header->shownTitle, "Select EMG protocol:");
    EXPECT_TRUE(screen->deserialize("1"));
    EXPECT_EQ(screen->serialize(), "1");
    EXPECT_TRUE(screen->deserialize("none"));
    EXPECT_TRUE(model.sdCardPresent);
    screen->goBack();
    settle();
    ASSERT_TRUE(model.currentScreen<MainScreen>());
    // Back leads to the main screen, and the history keeps only the 14 that was there before.
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14}));  // the home screen's own
}

TEST_F(EmgScreens, GamesShowTheirTilesByLockAndStartTheirScripts) {
    // Only items 4 and 6 are unlocked, so the drawing shows the Plane and Rose (Relaxation)
    // colours and the background where Bunny and Rose (Work/Rest) would be.
    lockTo({kEmgOffset + 4, kEmgOffset + 6});
    auto locked = show<EMGGames>();
    clear();
    locked->draw();
    EXPECT_EQ(pixel(30, 300), kBg) << "no Bunny";
    EXPECT_EQ(pixel(670, 300), 0xCA72) << "Plane";
    EXPECT_EQ(pixel(30, 800), kBg) << "no Rose (Work/Rest)";
    EXPECT_EQ(pixel(670, 800), 0x8CB3) << "Rose (Relaxation)";

    model.lockActive = 0;
    auto games = show<EMGGames>();
    // The history is cleared so that the only code left afterwards is the one the game tap
    // records.
    model.screenCodeHistory.clear();
    // Plane is game 2: the tap records item 4 as last used, then starts the plane script with 2 as
    // its argument.
    tap(*games, 960, 250);  // Plane, above the notice
    EXPECT_EQ(games->game, 2);
    EXPECT_EQ(games->serialize(), "2");
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLastUsedItems 4", "startFluiScript EMGGames\\plane\\app.lua 2"}));
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{6}));

    EXPECT_TRUE(games->deserialize("3"));
    EXPECT_EQ(games->serialize(), "3");
    EXPECT_TRUE(games->deserialize("no number"));
    EXPECT_EQ(games->game, 3);
    // 259 is 0x103, whose low byte is 3, so the game stays 3.
    EXPECT_TRUE(games->deserialize("259"));
    EXPECT_EQ(games->game, 3) << "the low byte";
}

// The notice panel is drawn over the tiles as its grey 0xC618 blended at 221 with the tile colour
// underneath, and its outline as white blended the same way.
TEST_F(EmgScreens, TheGamesNoticeLiesOverTheTiles) {
    auto games = show<EMGGames>();
    clear();
    games->draw();
    // The panel's grey, a little transparent, over the Bunny and the Rose (Relaxation) tiles.
    EXPECT_EQ(pixel(50, 470), gfx_blendRGB565(0x8A57, 0xC618, 221));
    EXPECT_EQ(pixel(1200, 570), gfx_blendRGB565(0x8CB3, 0xC618, 221));
    EXPECT_EQ(pixel(41, 470), gfx_blendRGB565(0x8A57, 0xFFFF, 221)) << "its outline";
    EXPECT_EQ(pixel(50, 600), 0x247D) << "below it, the Rose (Work/Rest) tile";
    EXPECT_GT(count(60, 400, 1160, 160, 0x0000), 50) << "the message in black";
    // Above the panel, the Bunny tile's own colour shows unblended.
    EXPECT_EQ(pixel(30, 370), 0x8A57);
}

}  // namespace
