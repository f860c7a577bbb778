// Where the session's information and settings tiles lead: what each kind hands to the model,
// the code it leaves in the history, and the screen it opens with the item that screen shows.

#include "tests/screens/session_fixture.h"

#include <list>

#include "screens/programs/info_screen.h"
#include "screens/programs/stim_custom_settings.h"
#include "screens/programs/template_custom.h"

namespace {

// The tiles' centres: information at grid {24, 25, 5, 5}, settings at {19, 25, 5, 5}.
constexpr int kInfoX = 24 * 32 + 80, kSettingsX = 19 * 32 + 80, kTileY = 25 * 32 + 80;

class SessionTargets : public SessionTest {
protected:
    // A session of `type` on the stack, the history as the home screen and a list leave it.
    void show(SessionScreen::Type type) {
        model.screenCodeHistory = {14};
        model.infoKind = 9;
        model.currentProgramme = 99;
        model.currentMode = 99;
        make(type);
        model.switchScreen(session);
        run(300);
    }
    void tapTile(int x) {
        dispatchTap(*session, x, kTileY);
        session->runAllDeferred();
    }
};

TEST_F(SessionTargets, InformationOpensThePageOfTheItemOverAFreshSession) {
    using T = SessionScreen::Type;
    const int o = model.getModeOffset(4);
    struct Case {
        T type;
        int coded;  // the device's last-used item
        int kind, programme, mode;
        int returnsTo;      // the kind of the session the page returns to; -1 the custom shape
        int lastProgramme;  // the programme of that session: the last-used one
    };
    const Case cases[] = {
        // A session of programme 3 of mode 2 while the device's last-used item is programme 4.
        {T::MultiPhase, model.getModeOffset(2) + 4, 0, 3, 2, T::MultiPhase, 4},
        {T::Template, o + 9, 1, 0, 0, T::Template, 0},
        {T::Template, o + 12, 1, 0, 0, -1, 0},
        {T::EmgWorkRest, o + 1, 2, 0, 0, T::EmgWorkRest, 0},
        {T::Ets, o + 2, 3, 0, 0, T::Ets, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.coded);
        kqdev.coded_last_used = uint8_t(c.coded);
        show(c.type);
        tapTile(kInfoX);
        const auto info = model.currentScreen<InfoScreen>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->screenId, 18);
        EXPECT_EQ(info->kind, c.kind);
        EXPECT_EQ(info->programme, c.programme);
        EXPECT_EQ(info->mode, c.mode);
        EXPECT_EQ(model.infoKind, c.kind);
        EXPECT_EQ(model.currentProgramme, c.programme);
        EXPECT_EQ(model.currentMode, c.mode);
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 24}));
        if (c.returnsTo < 0) {
            EXPECT_NE(std::dynamic_pointer_cast<TemplateCustom>(info->sessionScreen), nullptr);
            continue;
        }
        const auto back = std::dynamic_pointer_cast<SessionScreen>(info->sessionScreen);
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, session);
        EXPECT_EQ(back->type, c.returnsTo);
        EXPECT_EQ(back->programme, c.lastProgramme);
        EXPECT_EQ(back->mode, c.mode);
    }
}

TEST_F(SessionTargets, SettingsOpenTheProgrammesEditorOrTheTemplateSettings) {
    using T = SessionScreen::Type;
    struct Case {
        T type;
        int programme, mode;  // the edited programme; 0: the template settings
        bool fromSession;
    };
    const Case cases[] = {
        {T::MultiPhase, 3, 2, true},
        {T::EmgWorkRest, 16, 1, false},
        {T::Ets, 17, 1, false},
        {T::Template, 0, 0, false},
    };
    model.livePhase = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        show(c.type);
        tapTile(kSettingsX);
        EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 24}));
        if (c.programme == 0) {
            EXPECT_EQ(model.currentScreen()->name, "templatesettingsscreen");
            EXPECT_EQ(model.currentProgramme, 99);
            EXPECT_EQ(model.currentMode, 99);
            continue;
        }
        const auto editor = model.currentScreen<STIMCustomSettings>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->programme, c.programme);
        EXPECT_EQ(editor->mode, c.mode);
        EXPECT_EQ(editor->selectOnFirstDraw, c.fromSession);
        EXPECT_EQ(editor->phaseIndex, 1);  // the running phase
        EXPECT_EQ(model.currentProgramme, c.programme);
        EXPECT_EQ(model.currentMode, c.mode);
    }
}

}  // namespace
