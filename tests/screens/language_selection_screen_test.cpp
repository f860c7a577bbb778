// The language selection screen: where the list opens for each language, the names it shows,
// a choice, the mark that follows the device's language with one load of the translations per
// change (none while nothing changes), the title in the loaded language, the state text and
// back.

#include "screens/system/language_selection_screen.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "i18n/i18n.h"
#include "tests/widgets/touch_driver.h"

namespace {

// A model whose language the test sets, counting the loads of translations.
class LanguageModel : public DornaManager {
public:
    Language language() const override { return deviceLanguage; }
    void setLanguage(Language l) override {
        loads.push_back(l);
        i18n_loadTranslationData(l == LANGUAGE_DE ? "LanguageSelection Sprachauswahl\n"
                                                  : "LanguageSelection Language selection\n");
    }

    Language deviceLanguage = LANGUAGE_EN;
    std::vector<Language> loads;
};

// A model that places its languages where the list has no row.
class StrayModel : public LanguageModel {
public:
    int languageListGetId(Language) override { return 12; }
};

class LanguageScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("LanguageSelection Language selection\n");
    }

    // `n` frames: the drawing, then the deferred events, as the screen manager turns.
    static void frames(LanguageSelectionScreen& screen, int n) {
        for (int i = 0; i < n; ++i) {
            screen.draw();
            screen.runAllDeferred();
        }
    }

    static std::vector<int> marked(const SelectionList& list) {
        std::vector<int> rows;
        for (int i = 0; i < list.getElementNumber(); ++i) {
            if (list.isItemSelected(i)) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    LanguageModel model;
};

TEST_F(LanguageScreenTest, OpensWithTheLanguageMarkedAndTheLastPageFull) {
    struct Case {
        Language language;
        int firstRow;
        int marked;
    };
    const Case cases[] = {
        {LANGUAGE_EN, 0, 0}, {LANGUAGE_EN_US, 0, 0}, {LANGUAGE_DE, 1, 1}, {LANGUAGE_IT, 4, 4},
        {LANGUAGE_NO, 5, 5}, {LANGUAGE_SL, 5, 7},    {LANGUAGE_FI, 5, 8},
    };
    for (const Case& c : cases) {
        model.deviceLanguage = c.language;
        auto screen = ecpp::makeShared<LanguageSelectionScreen>(model);
        screen->runAllDeferred();
        EXPECT_EQ(screen->list->getCurrentStep(), c.firstRow) << c.language;
        EXPECT_EQ(marked(*screen->list), std::vector<int>{c.marked}) << c.language;
        EXPECT_EQ(screen->list->getSelectedItem(), c.marked) << c.language;
    }
    auto screen = ecpp::makeShared<LanguageSelectionScreen>(model);
    screen->runAllDeferred();
    const char* names[] = {"English", "Deutsch", "Español", "Français", "Italiano",
                           "Norsk",   "Polski",  "Slovenščina", "Suomi"};
    ASSERT_EQ(screen->list->getElementNumber(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(screen->list->getEntryTextLine1(i), names[i]);
    }
}

TEST_F(LanguageScreenTest, OneLoadPerChangeOfTheDevicesLanguage) {
    auto screen = ecpp::makeShared<LanguageSelectionScreen>(model);
    frames(*screen, 20);
    EXPECT_TRUE(model.loads.empty());

    model.deviceLanguage = LANGUAGE_FR;
    frames(*screen, 20);
    EXPECT_EQ(model.loads, std::vector<Language>{LANGUAGE_FR});
    EXPECT_EQ(marked(*screen->list), std::vector<int>{3});

    // US English has English's row: the mark moves there and English is loaded.
    model.deviceLanguage = LANGUAGE_EN_US;
    frames(*screen, 20);
    EXPECT_EQ(model.loads, (std::vector<Language>{LANGUAGE_FR, LANGUAGE_EN}));
    EXPECT_EQ(marked(*screen->list), std::vector<int>{0});
}

TEST_F(LanguageScreenTest, AChoiceLoadsItsLanguageAndTheTitleFollows) {
    auto screen = ecpp::makeShared<LanguageSelectionScreen>(model);
    screen->runAllDeferred();
    EXPECT_EQ(screen->header->shownTitle, "Language selection");

    // The device follows the choice: one load, and the new title within one 200 ms tick.
    screen->list->triggerSelectionRequest(1);
    screen->runAllDeferred();
    model.deviceLanguage = LANGUAGE_DE;
    frames(*screen, 10);
    EXPECT_EQ(model.loads, std::vector<Language>{LANGUAGE_DE});
    EXPECT_EQ(marked(*screen->list), std::vector<int>{1});
    advance(200);
    ecpp::globalLoop.process();
    EXPECT_EQ(screen->header->shownTitle, "Sprachauswahl");

    // A choice the device does not take goes back to the device's language once.
    screen->list->triggerSelectionRequest(6);
    screen->runAllDeferred();
    frames(*screen, 10);
    EXPECT_EQ(model.loads, (std::vector<Language>{LANGUAGE_DE, LANGUAGE_PL, LANGUAGE_DE}));
    EXPECT_EQ(marked(*screen->list), std::vector<int>{1});
}

TEST_F(LanguageScreenTest, ALanguageWithoutARowNeverLoadsEveryFrame) {
    StrayModel stray;
    stray.deviceLanguage = LANGUAGE_FI;
    auto screen = ecpp::makeShared<LanguageSelectionScreen>(stray);
    frames(*screen, 20);
    EXPECT_TRUE(stray.loads.empty());
    EXPECT_EQ(marked(*screen->list), std::vector<int>{0});
}

TEST_F(LanguageScreenTest, StateTextIsTheFirstVisibleRowAndBackOpensSettings) {
    auto screen = ecpp::makeShared<LanguageSelectionScreen>(model);
    screen->runAllDeferred();
    struct Case {
        const char* text;
        bool accepted;
        const char* serialized;
    };
    const Case cases[] = {{"3", true, "3"}, {"0", true, "0"}, {"99", true, "5"}, {"-4", true, "0"}, {"x", false, "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(screen->deserialize(c.text), c.accepted) << c.text;
        EXPECT_EQ(screen->serialize(), c.serialized) << c.text;
    }

    model.switchScreen(screen);
    advance(0);
    ecpp::globalLoop.process();
    model.screenCodeHistory = {19};
    screen->header->triggerTouchReleased(0, 0);
    advance(200);
    ecpp::globalLoop.process();
    EXPECT_TRUE(model.screenCodeHistory.empty());
    EXPECT_EQ(model.currentScreen()->name, "settings");
    EXPECT_EQ(model.stack.size(), 2u);
    model.currentScreen<DornaScreen>()->manager.popScreen();
    screen->header->triggerTouchReleased(0, 0);
    EXPECT_TRUE(model.screenCodeHistory.empty());
}

}  // namespace
