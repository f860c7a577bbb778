// Device records through the byte queue and the real decoder into the application: screens it
// follows, model state it writes, model events it fires.

#include <cstring>

#include "model/audio_volume.h"
#include "model/program_catalogue.h"
#include "screens/system/keyboard_screen.h"
#include "tests/app/app_fixture.h"

using devenc::Record;

namespace {

std::vector<uint8_t> shortRecord(const Record& r) { return r.shortForm(); }

}  // namespace

TEST_F(AppTest, ChangeScreenRecordsFollowTheDispatchTable) {
    makeApp({"aboutscreen", "placementscreen"});
    connect();
    struct Case {
        uint8_t code;
        const char* shown;  // the registry name on top afterwards
        const char* missing;  // a "missing screen" line, or nullptr
    };
    const Case cases[] = {
        {19, "settings", nullptr},
        {14, "main", nullptr},
        {8, "main", "aboutscreen"},  // not registered: the screen stays
        {99, "stimfscreen", nullptr},
        {1, "stimfscreen", nullptr},  // codes without a reaction leave the screen
        {50, "stimfscreen", nullptr},
        {64, "electrodescreenbodypart0", nullptr},
        {61, "programselectscreenmode5", nullptr},
        {17, "programselectscreenmode5", "placementscreen"},
        {73, "stimfscreen", nullptr},  // the device's own code 73 is a warning screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        testing::internal::CaptureStdout();
        send(screenRecord(c.code));
        turn();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(topName(), c.shown);
        if (c.missing != nullptr) {
            EXPECT_NE(out.find(std::string("missing screen: ") + c.missing + "\n"), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("missing screen"), std::string::npos) << out;
        }
    }
}

TEST_F(AppTest, ChangeScreenRecordSetsParametersAndLanguage) {
    makeApp();
    connect();
    send(screenRecord(19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    turn();
    const auto settings = app->model.currentScreen();
    EXPECT_EQ(topName(), "settings");
    const uint8_t params[6] = {5, 6, 7, 8, 9, 10};  // bytes 6..11
    EXPECT_EQ(std::memcmp(app->model.screenParams, params, 6), 0);

    // The same code again changes no screen but still takes the parameters and the language.
    kqdev.language = LANGUAGE_FR;
    send(screenRecord(19, {0, 0, 0, 0, 11, 12, 13, 14, 15, 16}));
    turn();
    EXPECT_EQ(app->model.currentScreen(), settings);
    EXPECT_EQ(app->model.screenParams[0], 11);
    EXPECT_EQ(app->model.loadedLanguage, LANGUAGE_FR);

    // Code 0: the language only.
    kqdev.language = LANGUAGE_DE;
    send(screenRecord(0, {0, 0, 0, 0, 21, 22, 23, 24, 25, 26}));
    turn();
    EXPECT_EQ(app->model.currentScreen(), settings);
    EXPECT_EQ(app->model.screenParams[0], 11);
    EXPECT_EQ(app->model.loadedLanguage, LANGUAGE_DE);

    // A language value beyond the table loads English.
    kqdev.language = 200;
    send(screenRecord(0));
    turn();
    EXPECT_EQ(app->model.loadedLanguage, LANGUAGE_EN);
}

TEST_F(AppTest, ScreenStateTextGoesToTheCurrentScreen) {
    makeApp();
    connect();
    send(screenRecord(19));
    turn();
    Record state(0xCA, 12);
    state.text(1, "a=1;b=2", 11);
    send(state);
    // Without a terminating zero the text ends with the record.
    Record unterminated(0xCA, 6);
    unterminated.text(1, "abcde", 5);
    send(unterminated);
    turn();
    const auto probe = topProbe();
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->states.size(), 2u);
    EXPECT_EQ(probe->states[0], "a=1;b=2");
    EXPECT_EQ(probe->states[1], "abcde");
}

TEST_F(AppTest, ProgrammeSettingsAndKeyboardRecord) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;
    const kqdevice_program before = _dorna_custom;

    send(Record('u', 94).byte(1, 3).byte(2, 7));  // flags 0: nothing
    turn();
    EXPECT_EQ(std::memcmp(&_dorna_custom, &before, sizeof before), 0);
    EXPECT_EQ(model.maLimit, 0);

    // Phase count 7: the count as sent, all five phases copied.
    Record programme('u', 94);
    programme.byte(1, 7).byte(93, 0x01);
    for (int i = 2; i < 92; ++i) {
        programme.byte(i, uint8_t(i));
    }
    send(programme);
    turn();
    EXPECT_EQ(_dorna_custom.count, 7);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(std::memcmp(&_dorna_custom.phases[k], programme.payload().data() + 2 + 18 * k, 18), 0) << k;
    }

    // Phase count 2: two phases copied, the rest left as they were.
    const kqdevice_program fivePhases = _dorna_custom;
    Record two('u', 94);
    two.byte(1, 2).byte(93, 0x01).byte(2, 0xA1).byte(20, 0xA2).byte(38, 0xA3);
    send(two);
    turn();
    EXPECT_EQ(_dorna_custom.count, 2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&_dorna_custom.phases[0])[0], 0xA1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&_dorna_custom.phases[1])[0], 0xA2);
    EXPECT_EQ(std::memcmp(&_dorna_custom.phases[2], &fivePhases.phases[2], 18), 0);

    // EMG settings and the current limit.
    send(Record('u', 94).byte(1, 0x5A).byte(2, 40).byte(93, 0x02));
    turn();
    uint8_t settings;
    std::memcpy(&settings, &model.emgSettings, 1);
    EXPECT_EQ(settings, 0x5A);
    EXPECT_EQ(model.maLimit, 40);

    // Keyboard texts, colour and flags.
    send(Record('u', 94).text(1, "shown", 20).text(21, "edited", 20).byte(41, 0x34).byte(42, 0x12).byte(43, 0x02).byte(93, 0x04));
    turn();
    EXPECT_EQ(model.keyboardTexts[2], "shown");
    EXPECT_EQ(model.keyboardTexts[0], "edited");
    EXPECT_EQ(model.keyboardColour, 0x1234);
    EXPECT_FALSE(model.keyboardFlags[0]);
    EXPECT_TRUE(model.keyboardFlags[1]);
}

// The device's keyboard: its record fills the model's keyboard fields, code 21 shows the
// keyboard over them, and a full text field ends at its field.
TEST_F(AppTest, KeyboardOverTheDevicesKeyboardRecord) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;
    send(Record('u', 94).text(21, "Device name", 20).plainWord(41, 0x6B4D).byte(43, 0x01).byte(93, 0x04));
    send(screenRecord(21));
    turn();
    runFor(300);
    const auto keyboard = model.currentScreen<KeyboardScreen>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->screenId, 21);
    EXPECT_EQ(&keyboard->title, &model.keyboardTitle);
    EXPECT_EQ(&keyboard->shift, &model.keyboardShift);
    EXPECT_EQ(&keyboard->numbers, &model.keyboardNumbers);
    EXPECT_EQ(&keyboard->input, &model.keyboardInput);
    EXPECT_EQ(&keyboard->shown, &model.keyboardShown);
    EXPECT_FALSE(keyboard->passwordMode());
    EXPECT_TRUE(model.keyboardShift);
    EXPECT_EQ(model.keyboardTitle, "DEVICE NAME");  // the drawn placeholder keeps its capitals
    EXPECT_EQ(model.keyboardInput, "");

    send(Record('u', 94).text(1, "12345678901234567890", 20).text(21, "T", 20).byte(93, 0x04));
    turn();
    EXPECT_EQ(model.keyboardShown, "12345678901234567890");
    EXPECT_EQ(model.keyboardTitle, "T");
    send(Record('u', 94).text(1, "A", 20).text(21, "abcdefghijklmnopqrst", 20).byte(41, 0x41).byte(93, 0x04));
    turn();
    EXPECT_EQ(model.keyboardTitle, "abcdefghijklmnopqrst");  // not followed by the colour byte
    EXPECT_EQ(model.currentScreen<KeyboardScreen>(), keyboard);
}

TEST_F(AppTest, TemplateAndLockRecord) {
    makeApp();
    connect();
    Record r('w', 39);
    r.byte(1, 20);
    for (int i = 0; i < 20; ++i) {
        r.byte(2 + i, 200);
    }
    r.byte(22, 9);
    r.plainLong(23, 0x11223344u).plainLong(27, 0x55667788u).plainLong(31, 0x99AABBCCu).plainLong(35, 0xDDEEFF00u);
    send(r);
    turn();
    TestDornaManager& model = app->model;
    EXPECT_EQ(std::memcmp(&model.templates[4], r.payload().data() + 1, 22), 0);
    EXPECT_EQ(std::memcmp(&model.currentTemplate, r.payload().data() + 1, 22), 0);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(model.templateCurve[i], 200) << i;
    }
    EXPECT_EQ(model.lockSelection[0], 0x11223344u);
    EXPECT_EQ(model.lockSelection[3], 0xDDEEFF00u);

    // The curve stretches the 20 points: sample i is point (i * 5) >> 6.
    for (int i = 0; i < 20; ++i) {
        r.byte(2 + i, uint8_t(i * 10));
    }
    send(r);
    turn();
    EXPECT_EQ(model.templateCurve[0], 0);
    EXPECT_EQ(model.templateCurve[12], 0);
    EXPECT_EQ(model.templateCurve[13], 10);
    EXPECT_EQ(model.templateCurve[255], 190);
}

TEST_F(AppTest, EmgSamplesFeedTheModelAndItsEvent) {
    makeApp();
    connect();
    std::vector<std::pair<unsigned, unsigned>> emg;
    app->model.onEmg([&](unsigned a, unsigned b) { emg.emplace_back(a, b); });

    send(shortRecord(Record(0x01).emgTenths(2, 1234).emgTenths(4, 567)));
    send(shortRecord(Record(0x01).emgUnits(2, 20).emgUnits(4, 3)));
    turn();
    ASSERT_EQ(emg.size(), 2u);
    EXPECT_EQ(emg[0], std::make_pair(1234u, 567u));
    EXPECT_EQ(emg[1], std::make_pair(200u, 30u));
    EXPECT_EQ(app->model.channels[0].kind, 1);
    EXPECT_EQ(app->model.channels[0].value, 200);
    EXPECT_EQ(app->model.channels[1].value, 30);

    // The frames drawn in turns with samples see the flag; frames of turns without do not.
    send(screenRecord(19));
    turn();
    runFor(300);
    auto probe = topProbe();
    ASSERT_NE(probe, nullptr);
    probe->sampleFlagsSeen.clear();
    for (int i = 0; i < 10; ++i) {
        send(shortRecord(Record(0x01).emgUnits(2, 5).emgUnits(4, 5)));
        turn();
    }
    runFor(100);
    ASSERT_FALSE(probe->sampleFlagsSeen.empty());
    const size_t drawnWithSamples = probe->sampleFlagsSeen.size();
    EXPECT_EQ(std::count(probe->sampleFlagsSeen.begin(), probe->sampleFlagsSeen.end(), true), 5);
    // Frames without samples follow only while something still changes (no frame shows a still
    // screen again), and at least the first of them.
    EXPECT_GE(drawnWithSamples, 6u);

    // The averaged values reach the model every 200 ms.
    kqdev.emg_avg_a_tenths = 4321;
    kqdev.emg_avg_b_tenths = 765;
    runFor(200);
    EXPECT_EQ(app->model.channels[0].averagedEmg, 4321);
    EXPECT_EQ(app->model.channels[1].averagedEmg, 765);
}

TEST_F(AppTest, WorkRestAndStimulationEvents) {
    makeApp();
    connect();
    int work = 0, rest = 0, stimWork = 0;
    app->model.onWork([&] { ++work; });
    app->model.onRest([&] { ++rest; });
    app->model.onStimWork([&] { ++stimWork; });

    // Sample records (class 1): the work bit's flag stays set, so every record of the turn
    // after the rise triggers Work.
    send(shortRecord(Record(0x01).byte(1, 0x02).emgUnits(2, 0).emgUnits(4, 0)));
    send(shortRecord(Record(0x01).byte(1, 0x02).emgUnits(2, 0).emgUnits(4, 0)));
    turn();
    EXPECT_EQ(work, 2);
    EXPECT_EQ(stimWork, 0);
    send(shortRecord(Record(0x01).byte(1, 0x00).emgUnits(2, 0).emgUnits(4, 0)));
    turn();
    EXPECT_EQ(rest, 1);

    // Status records (class 2): one Work and one StimWork for the rise, currents per channel.
    work = rest = 0;
    send(shortRecord(Record(0x0B).byte(1, 0x02).byte(4, 1).byte(5, 10).byte(6, 20).byte(7, 30).byte(8, 40)));
    send(shortRecord(Record(0x0B).byte(1, 0x02).byte(4, 1).byte(5, 11).byte(6, 21).byte(7, 31).byte(8, 41)));
    turn();
    EXPECT_EQ(work, 1);
    EXPECT_EQ(stimWork, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(app->model.channels[i].kind, 2) << i;
        EXPECT_EQ(app->model.channels[i].value, 11 + 10 * i) << i;
    }
    send(shortRecord(Record(0x0B).byte(1, 0x00).byte(4, 1)));
    turn();
    EXPECT_EQ(rest, 1);
    EXPECT_EQ(work, 1);

    // A change to the history class zeroes channel 1's value.
    app->model.channels[0].value = 77;
    send(Record(0x1D, 1));
    turn();
    EXPECT_EQ(app->model.channels[0].value, 0);
}

TEST_F(AppTest, StateBitsRequestsAndVolume) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;
    const size_t historyBefore = model.history.size();

    send(Record(0x66, 7).plainLong(2, ~(1u << 17)));  // state bit 17 rises
    turn();
    EXPECT_EQ(model.stopRequest, 1);
    EXPECT_EQ(model.startRequest, 0);
    ASSERT_EQ(model.history.size(), historyBefore + 1);
    EXPECT_EQ(model.history.back(), 0);

    send(Record(0x66, 7).plainLong(2, ~((1u << 17) | (1u << 19))));  // state bit 20 rises too
    turn();
    EXPECT_EQ(model.startRequest, 1);
    EXPECT_EQ(model.history.size(), historyBefore + 1);  // bit 17 did not change again

    send(shortRecord(Record(0x02).emgUnits(2, 0).emgUnits(4, 0).byte(7, 0x35)));  // volume level 5
    turn();
    EXPECT_EQ(audio_global_volume, 50);
}

TEST_F(AppTest, SessionStartFromTheLastUsedProgramme) {
    makeApp();
    connect();
    TestDornaManager& model = app->model;

    // 96: template 2.
    model.templates[2].points[0] = 123;
    kqdev.coded_last_used = 96;
    send(screenRecord(24));
    turn();
    EXPECT_EQ(std::memcmp(&model.currentTemplate, &model.templates[2], sizeof(TemplateRecord)), 0);

    // 90 (a game): nothing is made current.
    const kqdevice_program before = model.currentProgram;
    send(screenRecord(19));
    turn();
    kqdev.coded_last_used = 90;
    send(screenRecord(24));
    turn();
    EXPECT_EQ(std::memcmp(&model.currentProgram, &before, sizeof before), 0);

    // A stimulation programme of a programme mode: the model's current programme.
    const int coded = 22;
    const int mode = model.getLastUsedMode(coded);
    const int prog = model.getLastUsedProg(coded);
    ASSERT_GE(mode, 0);
    ASSERT_GT(prog, 0);
    send(screenRecord(19));
    turn();
    kqdev.coded_last_used = coded;
    send(screenRecord(24, {2, 0}));
    turn();
    const kqdevice_program* expected = dorna_program(model.getModeOffset(mode) + prog - 1);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::memcmp(&model.currentProgram, expected, sizeof *expected), 0);
}

// The EMG items follow the first index of mode 4 (86 here): work/rest and the open display run
// the device's EMG programme (GF 35), ETS its ETS programme (GF 36); 94 to 98 are the templates.
TEST_F(AppTest, SessionStartOfTheEmgItems) {
    makeApp();
    connect();
    expectSessionStarts({
        {87, 135, 0}, {88, 136, 0}, {89, 135, 0}, {90, 0, 0}, {93, 0, 0},
        {94, 0, 10}, {97, 0, 13}, {98, 0, 14},
    });
}
