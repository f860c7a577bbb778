// The stimulation programme list: its state text and the clamps on it, the preset/custom switch
// and the model's view it follows, the home custom list, the lock that hides the switch, the
// history it keeps and the scroll position it keeps while another screen is on top.

#include "screens/programs/stim_programmes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <memory>
#include <string>

#include "screens/programs/main_screen.h"
#include "tests/screens/screens_fixture.h"

namespace {

class StimList : public ScreensTest {
protected:
    std::shared_ptr<STIMProgrammes> show(int mode, bool startCustom = false) {
        auto screen = ecpp::makeShared<STIMProgrammes>(model, mode, startCustom);
        model.switchScreen(screen);
        settle(screen);
        return screen;
    }
    // A press on the switch, through the screen's touch handling.
    void pressSwitch(STIMProgrammes& screen) {
        ti_init();
        press(screen, 1100, 100);
        release(screen);
        settle();
    }
};

TEST_F(StimList, StateTextRoundTripAndClamps) {
    auto screen = show(0);
    model.sdCardPresent = true;
    screen->list->setCurrentStep(4);
    EXPECT_EQ(screen->serialize(), "1 0 0 0 4");

    struct Case {
        const char* text;
        bool sd, restart, active;
        int row, step;
    };
    const Case cases[] = {
        {"0 1 1 2 5", false, true, true, 2, 5},
        {"1 0 0 0 16", true, false, false, 0, 16},
        {"0 1 1 9 200", false, true, true, 3, 16},  // row and step kept within the list
        {"1 0", true, false, true, 3, 16},           // a shorter text leaves the rest
        {"", true, false, true, 3, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_TRUE(screen->deserialize(k.text));
        EXPECT_EQ(model.sdCardPresent, k.sd);
        EXPECT_EQ(screen->list->holdRestart, k.restart);
        EXPECT_EQ(screen->list->holdActive, k.active);
        EXPECT_EQ(screen->list->heldRowMark, k.row);
        EXPECT_EQ(screen->list->currentStep, k.step);
    }
    EXPECT_EQ(screen->serialize(), "1 0 1 3 16");
}

TEST_F(StimList, TheSwitchFlipsTheViewAndTwiceComesBack) {
    auto screen = show(0);
    ASSERT_TRUE(screen->button);
    EXPECT_EQ(screen->title, "Pelvic Floor");
    screen->list->setCurrentStep(7);

    pressSwitch(*screen);
    EXPECT_TRUE(screen->list->custom);
    EXPECT_EQ(screen->list->entries.size(), 10u);
    EXPECT_EQ(screen->list->currentStep, 0);
    EXPECT_EQ(screen->title, "Home Custom");
    EXPECT_EQ(screen->header->title, "Pelvic Floor") << "the bar keeps the title it was built with";
    EXPECT_TRUE(screen->button->custom);
    EXPECT_EQ(model.customView, 1);
    EXPECT_EQ(model.customViewOnReturn, 1);

    screen->list->setCurrentStep(3);
    pressSwitch(*screen);
    EXPECT_FALSE(screen->list->custom);
    EXPECT_EQ(screen->list->entries.size(), 19u);
    EXPECT_EQ(screen->list->currentStep, 0);
    EXPECT_EQ(screen->title, "Pelvic Floor");
    EXPECT_FALSE(screen->button->custom);
    EXPECT_EQ(model.customView, 0);
    EXPECT_EQ(model.customViewOnReturn, 0);
}

TEST_F(StimList, TheViewFollowsTheModelWithinTwoHundredMilliseconds) {
    auto screen = show(5);
    screen->list->setCurrentStep(2);
    model.customViewOnReturn = 0;
    model.customView = 1;
    advance(100);
    ecpp::globalLoop.process();
    advance(100);
    ecpp::globalLoop.process();
    EXPECT_TRUE(screen->list->custom);
    EXPECT_EQ(screen->list->currentStep, 2) << "the step is kept";
    EXPECT_EQ(screen->title, "Home Custom");
    EXPECT_TRUE(screen->button->custom);
    EXPECT_EQ(model.customViewOnReturn, 0) << "following writes nothing back";
}

TEST_F(StimList, TheHomeCustomListHasNoSwitch) {
    auto screen = show(1);
    EXPECT_EQ(screen->button, nullptr);
    EXPECT_TRUE(screen->list->custom);
    EXPECT_EQ(screen->title, "Home Custom");
    EXPECT_EQ(screen->header->title, "Home Custom");
    EXPECT_EQ(model.customProgrammes.size(), 10u);
    EXPECT_EQ(model.customProgrammes[3].name, model.getStimProgramName(4, 1, false));
}

TEST_F(StimList, TheLockHidesTheSwitchWithoutCustomProgrammesInItsSet) {
    lockTo({0, 1});
    EXPECT_EQ(show(0)->button, nullptr);
    lockTo({0, 69 + 3});
    EXPECT_NE(show(0)->button, nullptr);
    // A number the device sends that is not a mode: an empty title, an empty list.
    model.lockActive = 0;
    auto odd = show(200);
    EXPECT_EQ(odd->title, "");
    EXPECT_TRUE(odd->list->entries.empty());
}

TEST_F(StimList, EachListAppendsOneCodeAndBackTakesItAway) {
    model.screenCodeHistory = {3};
    auto screen = show(2);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3, 14}));
    screen->goBack();
    EXPECT_TRUE(model.currentScreen<MainScreen>());
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3}));  // before the home screen comes in
    model.screenCodeHistory.clear();
    screen->goBack();  // an empty history stays empty
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

TEST_F(StimList, TheScrollPositionSurvivesAScreenOnTopWithoutStoppingTheUi) {
    model.savedListStep = 250;  // left by a longer list, or sent by the device
    auto screen = show(3);      // rehab: nine programmes
    EXPECT_EQ(screen->list->currentStep, 6);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setEmg"}));

    screen->list->setCurrentStep(4);
    model.pushScreen(ecpp::makeShared<DornaScreen>(model, 21));
    settle(screen);
    EXPECT_EQ(model.savedListStep, 4);
    screen->list->setCurrentStep(0);

    model.popScreen();
    advance(200);
    ecpp::globalLoop.process();
    const auto before = std::chrono::steady_clock::now();
    screen->runAllDeferred();
    const auto spent = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(screen->list->currentStep, 4);
    EXPECT_LT(spent, std::chrono::milliseconds(100));
}

TEST_F(StimList, TheSwitchLabelsAreCapitalsWithoutSplittingACharacter) {
    i18n_loadTranslationData("Preset Voreinstellung\nCustom Eigenes ñ é\nPelvicFloor Pelvic Floor\n");
    auto screen = show(0);
    EXPECT_EQ(screen->button->labels[0], "VOREINSTELLUNG");
    EXPECT_EQ(screen->button->labels[1], "EIGENES Ñ é");
}

}  // namespace
