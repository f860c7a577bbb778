// The programme information screen and the condition and application text screen: header
// titles by kind, the text tags they ask the model for (the template index among them), what
// the tiles hand to the model and which screen each tile opens, back with and without a session
// screen to return to, pages built from any bytes, and the fixed notice of unknown screen codes.

#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ecpp/object.h"
#include "ecpp/text_element.h"
#include "frame_fixture.h"
#include "i18n/i18n.h"
#include "model/program_catalogue.h"
#include "model/test_dorna_manager.h"
#include "protocol/program_record.h"
#include "screens/programs/condition_application_screen.h"
#include "screens/programs/info_screen.h"
#include "screens/programs/programme_info_texts.h"
#include "screens/system/stimf_screen.h"
#include "widgets/tile_colours.h"

namespace {

// Mode 4's offset within the coded last-used value: the back cases read 86 + 1 as work/rest, 86 +
// 2 as ETS, 86 + 3 as EMG and 86 + 9 upwards as templates.
constexpr int kEmgOffset = 86;

// Answers as the device's catalogue would and notes the programme operations called on it.
class InfoModel : public DornaManager {
public:
    int codedLastUsed() override { return coded; }
    unsigned short getModeOffset(int mode) override { return mode == 4 ? kEmgOffset : 0; }
    int getLastUsedMode(int) override { return lastMode; }
    int getLastUsedProg(int) override { return lastProgramme; }
    // Records which item the caption was asked for, so TitlesByKind can check the template
    // arithmetic.
    const char* getLockedItems(int item) override {
        lockedItem = item;
        return "Template caption";
    }
    std::string getStimProgramName(int prog, int mode, bool) override {
        char name[48];
        std::snprintf(name, sizeof name, "Programme %d of %d", prog, mode);
        return name;
    }
    // Records the template index and builds a tag such as "K3T2F_0_0", the form of the keys loaded
    // in SetUp; any tag not loaded there translates to the empty text.
    std::string getTextTag(int kind, int type, bool flag, int prog, int mode, unsigned char t) override {
        templateIndex = t;
        char tag[48];
        std::snprintf(tag, sizeof tag, "K%dT%d%c_%d_%d", kind, type, flag ? 'F' : 'N', prog, mode);
        return tag;
    }
    // Each programme operation is recorded as a string, so tests compare both which calls happened
    // and their order.
    void setTemplate(int t) override { calls.push_back("setTemplate " + std::to_string(t)); }
    // The count is read after the screen's recount, so it shows how many phases survived rather
    // than the count that was stored.
    void setCustomProgram(const kqdevice_program* program, int slot, int mode) override {
        calls.push_back("setCustomProgram " + std::to_string(program->count) + " " + std::to_string(slot) + " " +
                        std::to_string(mode));
    }
    void setEmgWorkRest() override { calls.push_back("setEmgWorkRest"); }
    void setEts() override { calls.push_back("setEts"); }
    void setEmg() override { calls.push_back("setEmg"); }
    void setStimProgram(int prog, int mode, bool) override {
        calls.push_back("setStimProgram " + std::to_string(prog) + " " + std::to_string(mode));
    }

    // A lastMode of -1 means no mode was used; lockedItem and templateIndex stay at -1 until the
    // screen asks for them.
    int coded = 0;
    int lastMode = -1;
    int lastProgramme = 0;
    int lockedItem = -1;
    int templateIndex = -1;
    std::vector<std::string> calls;
};

class ProgrammeInfo : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The keys match the tags getTextTag builds for the kinds, programmes and modes the tests
        // use; "WorkSlashRest" supplies the kind 2 title.
        i18n_loadTranslationData(
            "WorkSlashRest Work / Rest\nK2T1N_0_0 EMG more\nK3T2F_0_0 ETS start\nK3T2N_0_0 ETS goes on\n"
            "K0T0F_3_0 Full name\nK0T0N_3_0 Modality\n");
        // Tests overwrite the shared custom programme, so it is saved here and put back in
        // TearDown for later tests.
        savedCustom = dorna_custom;
    }
    void TearDown() override {
        dorna_custom = savedCustom;
        FrameTest::TearDown();
    }

    kqdevice_program savedCustom{};
    InfoModel model;
};

TEST_F(ProgrammeInfo, TitlesByKind) {
    // 96 is 86 + 10, which makes kind 1 ask for a template caption.
    model.coded = 96;
    struct Case {
        int kind;
        const char* title;
    };
    // Kind 0 takes the programme's name from its number and mode, kind 2 the translated work/rest
    // text and kind 3 a fixed "ETS"; other kinds get no title.
    const Case cases[] = {{0, "Programme 3 of 2"}, {1, "Template caption"}, {2, "Work / Rest"}, {3, "ETS"}, {4, ""},
                          {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The free function and both screens must agree on the title for every kind.
        EXPECT_EQ(programmeInfo_title(model, c.kind, 3, 2), c.title);
        EXPECT_EQ(ecpp::makeShared<InfoScreen>(model, c.kind, 3, 2)->title, c.title);
        EXPECT_EQ(ecpp::makeShared<ConditionApplicationScreen>(model, c.kind, 3, 2, false)->title, c.title);
    }
    // The template's caption counts from the work/rest item: 96 - 86 - 1.
    EXPECT_EQ(model.lockedItem, 9);
}

TEST_F(ProgrammeInfo, TextsByKindAndTemplateIndex) {
    EXPECT_EQ(ConditionApplicationScreen::contentText(model, 2, 0, 0, false), "EMG more");
    // With the flag set, the F tag's text comes first, then the N tag's, joined by a newline.
    EXPECT_EQ(ConditionApplicationScreen::contentText(model, 3, 0, 0, true), "ETS start\nETS goes on");
    // A tag missing from the tables shows as the empty text.
    EXPECT_EQ(ConditionApplicationScreen::contentText(model, 9, 0, 0, false), "");

    struct Case {
        int coded;
        int t;
    };
    // The template index is taken modulo 256, also below the templates.
    for (const Case c : {Case{96, 2}, Case{94, 0}, Case{97, 3}, Case{5, (5 - 8 - kEmgOffset) & 0xFF}}) {
        model.coded = c.coded;
        ConditionApplicationScreen::contentText(model, 1, 0, 0, false);
        EXPECT_EQ(model.templateIndex, c.t) << c.coded;
    }

    // Kind 0, programme 3, mode 0 builds the tags K0T0F_3_0 and K0T0N_3_0, which become the full
    // name and the modality.
    auto info = ecpp::makeShared<InfoScreen>(model, 0, 3, 0);
    EXPECT_EQ(info->fullName, "Full name");
    EXPECT_EQ(info->modality, "Modality");
}

TEST_F(ProgrammeInfo, TilesHandTheItemToTheModelAndOpenTheirScreens) {
    // The placement tile opens its screen by this registry name, so the name has to be registered
    // before any tap.
    model.registerScreenWith<DornaScreen, DornaManager&, int>("placementscreen", model, 17);
    auto info = ecpp::makeShared<InfoScreen>(model, 0, 3, 2);
    model.switchScreen(info);
    // 24 stands for the screen before the info page; each opening pushes 18, the info screen's own
    // code.
    model.screenCodeHistory = {24};

    // Opening a text screen also hands the page's kind, programme and mode to the model and marks
    // which text was asked for.
    info->openApplication();
    auto text = model.currentScreen<ConditionApplicationScreen>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->screenId, 7);
    EXPECT_EQ(model.infoApplication, 1);
    EXPECT_EQ(model.infoKind, 0);
    EXPECT_EQ(model.currentProgramme, 3);
    EXPECT_EQ(model.currentMode, 2);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24, 18}));
    // The text screen's back takes its 18 away and returns.
    text->header->handleTouchReleased(30, 30);
    EXPECT_EQ(model.currentScreen(), info);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24}));

    info->openCondition();
    EXPECT_EQ(model.infoApplication, 0);
    ASSERT_NE(model.currentScreen<ConditionApplicationScreen>(), nullptr);
    // popScreen leaves the 18 that openCondition pushed, so the placement opening below adds a
    // second 18.
    model.popScreen();

    info->openPlacement();
    EXPECT_EQ(model.currentScreen()->name, "placementscreen");
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24, 18, 18}));
}

TEST_F(ProgrammeInfo, EachTileOpensItsOwnScreen) {
    model.registerScreenWith<DornaScreen, DornaManager&, int>("placementscreen", model, 17);
    struct Case {
        const char* tile;
        int x, y;  // the tile's centre
        const char* opens;  // the registry name, for a screen opened by name
        int application;    // the text opened: 1 the application, 0 the condition; -1 none
    };
    const Case cases[] = {
        {"condition and treatment", 416, 624, nullptr, 0},
        {"application", 416, 848, nullptr, 1},
        {"electrode placement", 1056, 736, "placementscreen", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        auto info = ecpp::makeShared<InfoScreen>(model, 0, 3, 2);
        model.switchScreen(info);
        model.screenCodeHistory = {24};
        // 7 is neither text value, so a case can show that the placement tile leaves the field
        // alone.
        model.infoApplication = 7;
        // The tile opens its screen through deferred work, so the tap must be followed by
        // runAllDeferred.
        dispatchTap(*info, c.x, c.y);
        info->runAllDeferred();
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24, 18}));
        if (c.application < 0) {
            EXPECT_EQ(model.currentScreen()->name, c.opens);
            EXPECT_EQ(model.infoApplication, 7);
            continue;
        }
        EXPECT_NE(model.currentScreen<ConditionApplicationScreen>(), nullptr);
        EXPECT_EQ(model.infoApplication, c.application);
    }
}

TEST_F(ProgrammeInfo, BackRestoresTheLastUsedItemAndReturnsToTheSession) {
    // Phases 0..2 in use, phase 3 none: a count of 3 after the recount.
    auto customWithThreePhases = [] {
        dorna_custom = kqdevice_program{};
        dorna_custom.count = 5;
        dorna_custom.phases[0].type = 4;
        dorna_custom.phases[1].type = 4;
        dorna_custom.phases[2].type = 5;
        dorna_custom.phases[3].type = 7;
        dorna_custom.phases[4].type = 4;
    };
    struct Case {
        int coded;
        int lastMode, lastProgramme;
        std::vector<std::string> calls;
        int programme, mode;  // the model's current programme afterwards
    };
    const int o = kEmgOffset;
    // Items 1 to 3 store the custom programme in slot 10 or 11 with mode 1, then select their
    // mode; items 9 and 11 become templates 1 and 3. Below the offset, last mode 2 with programme
    // 5 is restored, while a mode of -1 or a programme of 0 leaves 0 and 0.
    const Case cases[] = {
        {o + 1, 4, 1, {"setCustomProgram 3 10 1", "setEmgWorkRest"}, 0, 0},
        {o + 2, 4, 2, {"setCustomProgram 3 11 1", "setEts"}, 0, 0},
        {o + 3, 4, 3, {"setCustomProgram 3 10 1", "setEmg"}, 0, 0},
        {o + 9, 4, 9, {"setTemplate 1"}, 0, 0},
        {o + 11, 4, 11, {"setTemplate 3"}, 0, 0},
        {12, 2, 5, {}, 5, 2},
        {12, -1, 5, {}, 0, 0},
        {12, 2, 0, {}, 0, 0},
        {o + 256 + 1, 4, 1, {"setCustomProgram 3 10 1", "setEmgWorkRest"}, 0, 0},  // only the low byte counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded);
        customWithThreePhases();
        model.coded = c.coded;
        model.lastMode = c.lastMode;
        model.lastProgramme = c.lastProgramme;
        model.currentProgramme = model.currentMode = 0;
        auto session = ecpp::makeShared<DornaScreen>(model, 24);
        auto info = ecpp::makeShared<InfoScreen>(model, 1, 0, 0);
        info->setSessionScreen(session);
        model.switchScreen(info);
        // The 18 on top is the info page's own code, which back must remove.
        model.screenCodeHistory = {24, 18};
        model.calls.clear();
        // (30, 30) falls on the header's back button.
        info->header->handleTouchReleased(30, 30);
        EXPECT_EQ(model.currentScreen(), session);
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24}));
        EXPECT_EQ(model.calls, c.calls);
        EXPECT_EQ(model.currentProgramme, c.programme);
        EXPECT_EQ(model.currentMode, c.mode);
    }
}

TEST_F(ProgrammeInfo, BackWithoutASessionScreenChangesNothing) {
    model.coded = kEmgOffset + 1;
    auto info = ecpp::makeShared<InfoScreen>(model, 2, 0, 0);
    model.switchScreen(info);
    model.screenCodeHistory = {24};
    model.calls.clear();
    // With no session screen set, back switches nothing and makes no programme calls.
    info->goBack();
    EXPECT_EQ(model.currentScreen(), info);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{24}));
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ProgrammeInfo, LeavingAProgrammesPageHandsTheLastUsedProgrammeBack) {
    model.lastMode = 2;
    model.lastProgramme = 7;
    // Leaving either kind calls setEmg; only kind 0 then hands back the last-used programme and
    // mode.
    for (const int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        model.calls.clear();
        auto info = ecpp::makeShared<InfoScreen>(model, kind, 3, 2);
        // The page must be shown and then left, and the work done on leaving runs deferred.
        info->triggerScreenIn();
        info->triggerScreenOut();
        info->runDeferred();
        std::vector<std::string> expected = {"setEmg"};
        if (kind == 0) {
            expected.push_back("setStimProgram 7 2");
        }
        EXPECT_EQ(model.calls, expected);
    }
}

TEST_F(ProgrammeInfo, StateTextsAreEmptyAndIgnored) {
    auto text = ecpp::makeShared<ConditionApplicationScreen>(model, 2, 0, 0, true);
    auto info = ecpp::makeShared<InfoScreen>(model, 2, 0, 0);
    // The flag starts true to show that deserialize leaves it as it is and fails on any text.
    model.sdCardPresent = true;
    for (DornaScreen* screen : {static_cast<DornaScreen*>(text.get()), static_cast<DornaScreen*>(info.get())}) {
        EXPECT_EQ(screen->serialize(), "");
        EXPECT_FALSE(screen->deserialize("0 1 2"));
    }
    EXPECT_TRUE(model.sdCardPresent);
}

TEST_F(ProgrammeInfo, AnyArgumentBytesFromTheDeviceStillShowThePages) {
    // The application passes the change-screen record's bytes as they come; whatever they are,
    // the pages show their title of the kind, their tiles and their text box.
    TestDornaManager device;
    // The values cover the extremes of a byte plus values around the EMG offset and mode 4.
    for (const int kind : {0, 1, 2, 3, 4, 255}) {
        for (const int programme : {0, 1, 33, 87, 255}) {
            for (const int mode : {0, 4, 8, 15, 16, 255}) {
                SCOPED_TRACE(testing::Message() << kind << " " << programme << " " << mode);
                auto info = ecpp::makeShared<InfoScreen>(device, kind, programme, mode);
                EXPECT_EQ(info->screenId, 18);
                if (kind >= 2) {
                    EXPECT_EQ(info->title, kind == 2 ? "Work / Rest" : kind == 3 ? "ETS" : "");
                }
                clear();
                info->draw();
                // Each tile is checked by entry 1 of its own colour table at a point inside the
                // tile.
                EXPECT_EQ(pixel(40, 560), config_colors_TYPE01[1]);  // condition and treatment
                EXPECT_EQ(pixel(40, 784), config_colors_TYPE06[1]);  // application
                EXPECT_EQ(pixel(860, 560), config_colors_TYPE04[1]);  // electrode placement
                // The programme's low bit drives the flag, so both forms of the text get built.
                auto text = ecpp::makeShared<ConditionApplicationScreen>(device, kind, programme, mode, programme & 1);
                EXPECT_EQ(text->screenId, 7);
                clear();
                text->draw();
                EXPECT_EQ(pixel(60, 900), 0x0861);  // the text's box
            }
        }
    }
}

TEST_F(ProgrammeInfo, StimFNoticeInRedCapitals) {
    auto notice = ecpp::makeShared<StimFScreen>(model);
    // 35 is the notice's screen code, kept whatever screen code led to it.
    EXPECT_EQ(notice->screenId, 35);
    clear();
    notice->draw();
    // Three centred red lines from y 160, 320 and 480; nothing else.
    const rect ink = inkBox(0, 0, 1280, 960, kBg);
    EXPECT_GE(ink.y, 160);
    EXPECT_LT(ink.y + ink.h, 640);
    // The ink's horizontal centre must lie within 4 pixels of the middle of the 1280-pixel width.
    EXPECT_NEAR(ink.x + ink.w / 2, 640, 4);
    for (const int y : {160, 320, 480}) {
        // 0xF800 is pure red in RGB565; each 150-pixel band must hold more than 100 red pixels.
        EXPECT_GT(count(0, y, 1280, 150, 0xF800), 100) << y;
    }
}

}  // namespace
