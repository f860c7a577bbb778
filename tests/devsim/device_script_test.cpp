// The simulator's scripts: what each command puts on the wire, checked by the mirror's own
// decoder, the errors a bad line gives, and the player's timing.

#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <mutex>
#include <set>

#include "link/link_sync_wait.h"
#include "protocol/device_state.h"
#include "tests/devsim/mirror_decoding.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/script_player.h"

namespace {

using ::testing::HasSubstr;

using devsim_test::decode;

// Fixture for tests that decode a script's records; playBytes joins the bytes of each step in
// devsim_parse_script's play list in order, so a whole script can be decoded in one call, and a
// parse error surfaces as the thrown exception.
class ScriptRecordsTest : public ::testing::Test {
protected:
    // decode never clears kqdev, so resetting here is what makes each test's assertions depend
    // only on its own bytes.
    void SetUp() override { devsim_test::resetDecoder(); }
    static std::vector<uint8_t> playBytes(const std::string& text) {
        std::vector<uint8_t> bytes;
        for (const ScriptStep& step : devsim_parse_script(text).play) {
            bytes.insert(bytes.end(), step.bytes.begin(), step.bytes.end());
        }
        return bytes;
    }
};

// Six commands, one per line, give one record each; the state bits chosen set some positions and
// leave their neighbours clear.
TEST_F(ScriptRecordsTest, EachCommandDecodesToWhatTheScriptSays) {
    // State bits 0, 5, 18, 19, 20 and 24 on: crosses every place the wire moves them to.
    const uint32_t stateBits = (1u << 0) | (1u << 5) | (1u << 18) | (1u << 19) | (1u << 20) | (1u << 24);
    // The lambda formats stateBits as hexadecimal: 1 + 0x20 + 0x40000 + 0x80000 + 0x100000 +
    // 0x1000000 gives the line "state 0x11c0021 5".
    const std::vector<kqdev_event> events = decode(playBytes(
        "clock 1700000000\n"
        "state 0x" + [&] { char hex[16]; std::snprintf(hex, sizeof hex, "%x", stateBits); return std::string(hex); }() + " 5\n"
        "emg 12.5 3276.7\n"
        "emg 7 0\n"
        "screen 14 1 2 3 4 5 6\n"
        "settings 3 Unit  two\n"));
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(kqdev.clock, 1700000000u);
    // Bits 0 to 24 cover the state's whole range; the parser refuses anything above 33554431,
    // which is 2^25 - 1. Both the set and the clear bits are checked, so a bit moved to a wrong
    // place fails twice.
    for (int d = 0; d < 25; ++d) {
        EXPECT_EQ(kqdev_state_bit(&kqdev, d), ((stateBits >> d) & 1) != 0) << "state bit " << d;
    }
    // The state line's second argument, 5, comes back in the low three bits of power_bits.
    EXPECT_EQ(kqdev.power_bits & 0x07, 5);
    // events[0] is the clock and events[1] the state, so events[2] is the first emg line's record.
    EXPECT_EQ(events[2].data[0], 0x01);
    // Both emg lines update the same fields, so only the second line's values remain: 7 whole
    // units is 70 tenths.
    EXPECT_EQ(kqdev.emg_a_tenths, 70u) << "the last sample: 7 whole units";
    EXPECT_EQ(kqdev.emg_b_tenths, 0u);
    // A screen line becomes a 0x76 record: the screen code in byte 1 and the six parameters in
    // bytes 6 to 11.
    EXPECT_EQ(events[4].data[0], 0x76);
    EXPECT_EQ(events[4].data[1], 14);
    EXPECT_EQ(std::vector<uint8_t>(events[4].data + 6, events[4].data + 12), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(kqdev.language, 3);
    // The name is the rest of the line with its inner double space kept. strnlen bounds the read
    // in case the name fills device_name with no terminator.
    EXPECT_EQ(std::string(kqdev.device_name, strnlen(kqdev.device_name, sizeof kqdev.device_name)), "Unit  two");
}

// A '|' ends the name; the three numbers after it are brightness, dimming and beep volume, and the
// space before '|' is not part of the name.
TEST_F(ScriptRecordsTest, SettingsCarryTheLevelsAfterTheName) {
    decode(playBytes("settings 5 Unit two | 30 3 7\n"));
    EXPECT_EQ(kqdev.language, 5);
    EXPECT_EQ(std::string(kqdev.device_name, strnlen(kqdev.device_name, sizeof kqdev.device_name)), "Unit two");
    EXPECT_EQ(kqdev.brightness, 30);
    EXPECT_EQ(kqdev.dimming, 3);
    EXPECT_EQ(kqdev.beep_volume, 7);
    // An empty name and the largest accepted levels: 255 for brightness and 15 for beep (16 is
    // refused).
    decode(playBytes("settings 0 | 255 5 15\n"));
    EXPECT_EQ(kqdev.device_name[0], 0);
    EXPECT_EQ(kqdev.brightness, 255);
    EXPECT_EQ(kqdev.beep_volume, 15);
    // A settings line without levels sends brightness 0; it does not keep the 255 of the line
    // before, since kqdev is not reset between these decodes.
    decode(playBytes("settings 1 Unit\n"));
    EXPECT_EQ(kqdev.brightness, 0);
}

// Control lines are parsed against a copy of the script's settings, which each call updates, so
// commands typed one at a time add up.
TEST_F(ScriptRecordsTest, SettingsCommandsTypedWhileRunningKeepWhatEarlierLinesSet) {
    const DeviceScript script = devsim_parse_script("settings 2 Unit\n");
    ScriptSettings settings = script.settings;
    // pset produces its own step, which is dropped here; the value is only expected to survive in
    // settings.
    devsim_parse_control_line(script, "pset 0x59", settings);
    // locks needs four masks (see the next test), so three are refused with a runtime_error.
    EXPECT_THROW(devsim_parse_control_line(script, "locks 1 2 3", settings), std::runtime_error);
    // A single lastused command yields one record carrying the whole settings set: its own 88, the
    // earlier pset and the script's language 2.
    const std::vector<ScriptStep> steps = devsim_parse_control_line(script, "lastused 88", settings);
    ASSERT_EQ(steps.size(), 1u);
    decode(steps.front().bytes);
    EXPECT_EQ(kqdev.coded_last_used, 88);
    EXPECT_EQ(kqdev.pset, 0x59);
    EXPECT_EQ(kqdev.language, 2);
}

// Each settings command changes only its own fields; the final settings line replaces language and
// name but keeps what lastused, locks and pset set.
TEST_F(ScriptRecordsTest, SettingsCommandsKeepWhatTheOthersSet) {
    decode(playBytes("settings 2 Unit 7\n"
                     "lastused 88\n"
                     "locks 0x1 0x80000000 0 0xFFFFFFFF\n"
                     "pset 0x59\n"
                     "settings 1 Other\n"));
    EXPECT_EQ(kqdev.language, 1);
    EXPECT_STREQ(kqdev.device_name, "Other");
    EXPECT_EQ(kqdev.coded_last_used, 88);
    EXPECT_EQ(kqdev.pset, 0x59);
    // Masks from 0 to 0xFFFFFFFF arrive unchanged and in the order written, so each of the four is
    // a full 32-bit value.
    EXPECT_EQ(kqdev.lock_masks[0], 1u);
    EXPECT_EQ(kqdev.lock_masks[1], 0x80000000u);
    EXPECT_EQ(kqdev.lock_masks[2], 0u);
    EXPECT_EQ(kqdev.lock_masks[3], 0xFFFFFFFFu);
}

// EMG values travel as tenths: 12.5 becomes 125 and 3276.7 becomes the largest, 32767; a whole
// number is multiplied by ten, so 1111 becomes 11110.
TEST_F(ScriptRecordsTest, TenthsAndWholeUnitsOfEmgSamples) {
    decode(playBytes("emg 12.5 3276.7\n"));
    EXPECT_EQ(kqdev.emg_a_tenths, 125u);
    EXPECT_EQ(kqdev.emg_b_tenths, 32767u);
    decode(playBytes("emg 1111 20\n"));
    EXPECT_EQ(kqdev.emg_a_tenths, 11110u);
    EXPECT_EQ(kqdev.emg_b_tenths, 200u);
}

// A keyboard line is colour, flags, then shown text and title separated by '|'; each text is
// trimmed at both ends but keeps its inner spaces.
TEST_F(ScriptRecordsTest, KeyboardRecordCarriesItsTextsColourAndFlags) {
    const std::vector<kqdev_event> events =
        decode(playBytes("keyboard 0xF800 3  ab c  |  Enter a name \n"
                         "keyboard 0x6B4D 0 | 1234567890123456789\n"));
    ASSERT_EQ(events.size(), 2u);
    // Layout checked below: identifier 'u' at byte 0, shown text in 20 bytes from byte 1, title in
    // 20 bytes from byte 21, colour little-endian in bytes 41-42, flags in byte 43.
    const uint8_t* first = events[0].data;
    EXPECT_EQ(first[0], 'u');
    EXPECT_EQ(first[93], 0x04);
    EXPECT_STREQ(reinterpret_cast<const char*>(first + 1), "ab c");
    EXPECT_STREQ(reinterpret_cast<const char*>(first + 21), "Enter a name");
    EXPECT_EQ(first[41] | first[42] << 8, 0xF800);
    EXPECT_EQ(first[43], 3);
    const uint8_t* second = events[1].data;
    EXPECT_EQ(second[1], 0);  // nothing shown
    // A 19-byte title plus its terminator exactly fills the 20-byte field; 20 characters are
    // refused with "longer than 19 bytes".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second + 21), 20), std::string("1234567890123456789\0", 20));
    EXPECT_EQ(second[41] | second[42] << 8, 0x6B4D);
}

// devsim_sync_done_record decodes to exactly one record, and kqlink_is_sync_done recognises it.
TEST_F(ScriptRecordsTest, TheSyncAnswerEndsASynchronisation) {
    const std::vector<kqdev_event> events = decode(devsim_sync_done_record());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(kqlink_is_sync_done(events[0]));
}

// raw bytes are sent as written and are not a record, so they are cut off before decoding. record
// takes a hexadecimal identifier and payload: 10 27 00 00 little-endian is 0x2710 = 10000 for the
// clock.
TEST_F(ScriptRecordsTest, RawRecordsAndFramesGoOutAsWritten) {
    const std::vector<uint8_t> bytes = playBytes("raw 00 F8 7f\nrecord 65 10 27 00 00\nframe 63 00 41\n");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<uint8_t>{0x00, 0xF8, 0x7F}));
    const std::vector<kqdev_event> events = decode(std::vector<uint8_t>(bytes.begin() + 3, bytes.end()));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(kqdev.clock, 10000u);
    // A frame's bytes appear as the record's data from byte 0.
    EXPECT_EQ(events[1].data[0], 0x63);
    EXPECT_EQ(events[1].data[2], 0x41);
}

// A programme line names a slot from 0 to 36 and gives each phase as 36 hexadecimal digits; the
// two phases here fill slot 22's count and phase fields.
TEST_F(ScriptRecordsTest, ProgrammesFillTheDevicesSlotAndScreensCarryTheirArguments) {
    // STIM SYN 45 Hz 220 µs 6/10 s for 1200 s; EMG of 5 trials of 6 + 10 s.
    const std::vector<kqdev_event> events = decode(playBytes(
        "programme 22 04002D00DC00060A0606B004000300000000 010000000000000000005000060A05000000\n"
        "screen 23 0 0 0 0 0 9 args 1 3\n"
        "screen 7 args 1 2 3 1\n"));
    ASSERT_EQ(events.size(), 3u);
    const kqdevice_program& slot = kqdev.programs[22];
    EXPECT_EQ(slot.count, 2);
    EXPECT_EQ(slot.phases[0].type, 4);
    EXPECT_EQ(slot.phases[0].frequency, 45);
    EXPECT_EQ(slot.phases[0].pulseWidth, 220);
    EXPECT_EQ(slot.phases[0].phaseTime, 1200);
    EXPECT_EQ(slot.phases[0].trialRest, 3);
    EXPECT_EQ(slot.phases[1].type, 1);
    EXPECT_EQ(slot.phases[1].phaseTime, 80);
    EXPECT_EQ(slot.phases[1].trials, 5);
    // A programme record leaves the settings alone; language stays at its reset value.
    EXPECT_EQ(kqdev.language, 0);
    // After "args", the arguments go to bytes 2 and 3 and the parameters still to bytes 6 to 11:
    // code 23 in byte 1, arguments 1 and 3, bytes 4-5 left 0, then the parameters 0 0 0 0 0 9.
    EXPECT_EQ(std::vector<uint8_t>(events[1].data + 1, events[1].data + 12),
              (std::vector<uint8_t>{23, 1, 3, 0, 0, 0, 0, 0, 0, 0, 9}));
    // Four arguments with no parameters fill bytes 2 to 5.
    EXPECT_EQ(std::vector<uint8_t>(events[2].data + 1, events[2].data + 6), (std::vector<uint8_t>{7, 1, 2, 3, 1}));
}

TEST(DeviceScript, BadLinesAreRefusedWithTheirLineNumber) {
    // One message is shared by every malformed tail after emgwave's six or seven numbers: a
    // missing or extra value after times or cycles, a repeated cycles, or a stray number.
    const std::string kWaveTakes =
        "line 1: emgwave takes 6 to 7 arguments, then 'times SESSION PHASE', 'cycles LEFT SECONDS', both or nothing";
    // Limits pinned by the table: wait up to 3600000, state up to 2^25 - 1, EMG up to 3276.7,
    // language 0 to 9, beep up to 15, programme slots 0 to 36, fill counts up to 2^30, screen
    // codes 0 to 255, and cycle lengths 1 to 510. A repeat needs a wait earlier in its section. A
    // [screen N] section must itself send screen N.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait", "line 1: wait takes 1 arguments"},
        {"# comment\n\nbogus 1", "line 3: unknown command 'bogus'"},
        {"wait -5", "line 1: '-5' is not a number from 0 to 3600000"},
        {"state 0x2000000", "line 1: '0x2000000' is not a number from 0 to 33554431"},
        {"emg 1 3276.8", "line 1: '3276.8' is not an EMG value from 0 to 3276.7"},
        {"emg x 1", "line 1: 'x' is not an EMG value"},
        {"screen 14 1 2 3 4 5 6 7", "line 1: screen takes 1 to 7 arguments"},
        {"settings 10 Name", "line 1: '10' is not a number from 0 to 9"},
        {"settings 0 Name | 1 2", "line 1: settings takes '| BRIGHTNESS DIMMING BEEP' after the name"},
        {"settings 0 | 1 2 16", "line 1: '16' is not a number from 0 to 15"},
        {"record 1 2 3 4 5 6 7 8 9 10 11", "line 1: record takes 1 to 10 arguments"},
        {"raw 1FF", "line 1: '1FF' is not a hexadecimal byte"},
        {"keyboard 0x6B4D 0 text", "line 1: keyboard takes a colour, flags and 'SHOWN | TITLE'"},
        {"keyboard 0x10000 0 |", "line 1: '0x10000' is not a number from 0 to 65535"},
        {"keyboard 0 0 | 12345678901234567890", "line 1: '12345678901234567890' is longer than 19 bytes"},
        {"fill 10", "line 1: fill takes 2 to 256 arguments"},
        {"fill 0x40000001 00", "line 1: '0x40000001' is not a number from 0 to 1073741824"},
        {"noise", "line 1: noise takes 1 arguments"},
        {"[play]\nemg 1 1\nrepeat", "line 3: repeat in [play] needs a wait before it"},
        {"[sync]\nwait 0\nrepeat", "line 3: repeat in [sync] needs a wait before it"},
        {"[screen 19]\nclock 1\n[play]\nwait 1", "line 1: [screen 19] never sends screen 19"},
        {"[screen 19]\nscreen 18\n", "line 1: [screen 19] never sends screen 19"},
        {"[screen 19]\nscreen 19\n[screen 19]\nscreen 19", "line 3: [screen 19] is given twice"},
        {"[screen 256]\nscreen 1", "line 1: '256' is not a number from 0 to 255"},
        {"[screen 5\nscreen 5", "line 1: a screen section is headed [screen N] or [screen N VARIANT]"},
        {"[screen 24 a b]\nscreen 24", "line 1: a screen section is headed [screen N] or [screen N VARIANT]"},
        {"[screen 24 a_b]\nscreen 24", "line 1: a screen variant is named with letters, digits and '-'"},
        {"[screen 24 ets]\nscreen 24\n[screen 24 ets]\nscreen 24", "line 3: [screen 24 ets] is given twice"},
        {"[screen 24 ets]\nlastused 88\n", "line 1: [screen 24 ets] never sends screen 24"},
        {"[screen 24 ets]\nscreen 24\n[play]\nshow 24/emg", "line 4: no section [screen 24 emg]"},
        {"show 24/", "line 1: '24/' is no screen variant: N/V with letters, digits and '-' in V"},
        {"emgwave 10 10 40 20 30", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 1 times 5", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 times 15300 0", "line 1: '15300' is not a number from 0 to 15299"},
        {"emgwave 10 10 40 20 30 20 1 cycles 5", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 1 cycles 5 10 times", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 1 cycles 5 10 cycles 4 10", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 1 cycles 5 10 1", kWaveTakes},
        {"emgwave 10 10 40 20 30 20 cycles 256 10", "line 1: '256' is not a number from 0 to 255"},
        {"emgwave 10 10 40 20 30 20 cycles 5 0", "line 1: '0' is not a number from 1 to 510"},
        {"emgwave 10 10 40 20 30 20 times 1 1 cycles 5 511", "line 1: '511' is not a number from 1 to 510"},
        {"emgwave 10 10 40 20 30 20 cycles five 10", "line 1: 'five' is not a number"},
        {"lastused 256", "line 1: '256' is not a number from 0 to 255"},
        {"[screen 5]\nshow 4\nscreen 5", "line 2: show cannot stand in a [screen] section"},
        {"[screen 5]\nscreen 5\nwait 10\nrepeat", "line 4: repeat cannot stand in a [screen] section"},
        {"show 300", "line 1: '300' is not a number from 0 to 255"},
        {"show", "line 1: show takes 1 arguments"},
        {"programme 37 040000000000000000000000000000000000", "line 1: '37' is not a number from 0 to 36"},
        {"programme 3 04000000", "line 1: '04000000' is not a phase of 36 hexadecimal digits"},
        {"programme 3 04000000000000000000000000000000000G", "line 1: '04000000000000000000000000000000000G' is not a phase of 36 hexadecimal digits"},
        {"programme 3", "line 1: programme takes 2 to 6 arguments"},
        {"screen 23 args", "line 1: screen takes a code, up to six parameters, and one to four arguments after 'args'"},
        {"screen args 1", "line 1: screen takes a code, up to six parameters, and one to four arguments after 'args'"},
        {"screen 23 args 1 2 3 4 5", "line 1: screen takes a code, up to six parameters, and one to four arguments after 'args'"},
        {"screen 23 1 2 3 4 5 6 7 args 1", "line 1: screen takes a code, up to six parameters, and one to four arguments after 'args'"},
        {"screen 23 args 256", "line 1: '256' is not a number from 0 to 255"},
    };
    // The script must throw a runtime_error whose text matches exactly; a script that parses is
    // itself a failure.
    for (const auto& [text, message] : cases) {
        try {
            devsim_parse_script(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message) << text;
        }
    }
}

// show N plays the [screen N] section when there is one, and otherwise a bare screen N record; it
// can be used in [play] and [sync] alike.
TEST_F(ScriptRecordsTest, ShowPlaysTheScreensSectionOrItsCodeAlone) {
    const char* text =
        "[screen 19]\n"
        "clock 77\n"
        "screen 19 1 2\n"
        "[play]\n"
        "show 19\n"
        "show 8\n"
        "[sync]\n"
        "show 19\n";
    const DeviceScript script = devsim_parse_script(text);
    ASSERT_EQ(script.screens.count(19), 1u);
    // In [sync], show 19 expands into the section's two steps, clock and screen.
    EXPECT_EQ(script.sync.size(), 2u);
    // In [play], show 19 gives two steps and show 8 gives one, three in all.
    ASSERT_EQ(script.play.size(), 3u);
    EXPECT_EQ(script.play[2].line, 6) << "a bare screen record keeps the line of its show";
    // Decoded: the section's clock, its screen 19 with parameters 1 and 2 in bytes 6-7, then the
    // bare screen 8.
    const std::vector<kqdev_event> events = decode(playBytes(text));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(kqdev.clock, 77u);
    EXPECT_EQ(events[1].data[1], 19);
    EXPECT_EQ(events[1].data[6], 1);
    EXPECT_EQ(events[1].data[7], 2);
    EXPECT_EQ(events[2].data[0], 0x76);
    EXPECT_EQ(events[2].data[1], 8);

    // While the simulator runs, a line is one command with the same sections.
    ScriptSettings settings = script.settings;
    // At run time show 19 again expands to the section's two steps. Leading spaces and a trailing
    // "# ..." are ignored, a comment-only line yields no step, and disconnect is a step of its own
    // kind.
    EXPECT_EQ(devsim_parse_control_line(script, "show 19", settings).size(), 2u);
    EXPECT_EQ(devsim_parse_control_line(script, "  show 14 # home", settings).size(), 1u);
    EXPECT_TRUE(devsim_parse_control_line(script, "   # nothing", settings).empty());
    EXPECT_EQ(devsim_parse_control_line(script, "disconnect", settings).front().kind, ScriptStepKind::disconnect);
}

// A screen in several variants: each its own section, shown by name; a section may end in its
// change-screen record written out as a frame (with bytes the `screen` command leaves 0).
TEST_F(ScriptRecordsTest, ScreenVariantsAndTheRecordsTheySend) {
    // The multiphase variant sends no screen command; it ends in a 0x76 frame whose byte 1, 0x18,
    // is 24, which is enough to satisfy the section's check.
    const char* text =
        "[sync]\n"
        "settings 0 Unit 7\n"
        "[screen 24 emgdisplay]\n"
        "lastused 89\n"
        "screen 24\n"
        "emgwave 4 10 40 20.5 30 25 1\n"
        "[screen 24 multiphase]\n"
        "lastused 22\n"
        "frame 76 18 02 03 00 00 00 00 00 00 00 00\n"
        "[play]\n"
        "show 24/multiphase\n";
    const DeviceScript script = devsim_parse_script(text);
    // Variant sections are kept apart from plain [screen N] sections, so screens stays empty.
    EXPECT_EQ(script.screenVariants.size(), 2u);
    EXPECT_TRUE(script.screens.empty());
    // The emgdisplay section is lastused and screen 24, then four samples each followed by a wait:
    // 2 + 4 × 2 = 10 steps.
    EXPECT_EQ(devsim_show_screen(script, 24, "emgdisplay").size(), 2u + 4u * 2u) << "four samples, each with its wait";
    EXPECT_THROW(devsim_show_screen(script, 24, "template"), std::runtime_error);
    // "N/V" splits into the code and the variant name; a bare "N" gives an empty variant; a space
    // in the variant is refused.
    EXPECT_EQ(devsim_parse_screen_name("24/emgdisplay"), (std::pair<int, std::string>{24, "emgdisplay"}));
    EXPECT_EQ(devsim_parse_screen_name("19"), (std::pair<int, std::string>{19, ""}));
    EXPECT_THROW(devsim_parse_screen_name("24/x y"), std::runtime_error);

    std::vector<uint8_t> shown;
    // The run-time show starts from the script's settings, so its lastused record also carries the
    // [sync] name "Unit 7".
    ScriptSettings settings = script.settings;
    for (const ScriptStep& step : devsim_parse_control_line(script, "show 24/emgdisplay", settings)) {
        shown.insert(shown.end(), step.bytes.begin(), step.bytes.end());
    }
    std::vector<kqdev_event> events = decode(shown);
    // Six records: settings, screen 24 and four samples; the waits add none.
    ASSERT_EQ(events.size(), 6u);
    // The settings of the script's last `settings` line, with the last-used item.
    EXPECT_EQ(kqdev.coded_last_used, 89);
    EXPECT_EQ(std::string(kqdev.device_name, strnlen(kqdev.device_name, sizeof kqdev.device_name)), "Unit 7");
    EXPECT_EQ(events[1].data[1], 24);
    // Samples in records 0x01 and 0x07 by turns, with the thresholds of channels 1 and 2.
    EXPECT_EQ(events[2].data[0], 0x01);
    EXPECT_EQ(events[3].data[0], 0x07);
    // The wave's fifth and sixth numbers, 30 and 25, come back as r01_word and r07_word, and
    // status bit 0 is set.
    EXPECT_EQ(kqdev.r01_word, 30);
    EXPECT_EQ(kqdev.r07_word, 25);
    EXPECT_EQ(kqdev.status & 0x01, 1);
    // Sample 3 of the wave: channel A at 40 (1 - cos(2 pi 3 / 64)) / 2 of 400 tenths.
    EXPECT_EQ(kqdev.emg_a_tenths, 9u);

    // Played as a script, [play] show 24/multiphase sends the variant's lastused 22 and its frame
    // as written, with bytes 2 and 3 set to 2 and 3.
    events = decode(playBytes(text));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(kqdev.coded_last_used, 22);
    EXPECT_EQ(events[1].data[0], 0x76);
    EXPECT_EQ(events[1].data[2], 2);
    EXPECT_EQ(events[1].data[3], 3);
}

// With "times" a wave carries the session's and its phase's time left, as the device counts them:
// at its first sample and at every whole second of samples after it, one less each time and never
// below 0. Three of its samples carry them, in one step, so that the phase's minutes never arrive
// without their seconds; the wave and its thresholds go on as without them.
TEST_F(ScriptRecordsTest, AWaveWithTimesCountsThemDownEverySecond) {
    // One non-wait step: the time it is sent, the identifier of each record, and the EMG pair
    // kqdev holds after each record.
    struct Taken {
        uint32_t atMs;
        std::vector<uint8_t> ids;
        std::vector<std::pair<uint32_t, uint32_t>> samples;
    };
    // Adds up the waits to find when each step goes out. Each 12-byte record is decoded on its
    // own, so the sample after every record can be captured, not just the last one.
    const auto take = [](const std::string& line) {
        devsim_test::resetDecoder();
        std::vector<Taken> taken;
        uint32_t atMs = 0;
        for (const ScriptStep& step : devsim_parse_script(line).play) {
            if (step.kind == ScriptStepKind::wait) {
                atMs += step.waitMs;
                continue;
            }
            // Record by record (each a short record of 12 bytes), for the sample each carries.
            Taken t{atMs, {}, {}};
            for (size_t at = 0; at < step.bytes.size(); at += 12) {
                for (const kqdev_event& event : decode({step.bytes.begin() + at, step.bytes.begin() + at + 12})) {
                    t.ids.push_back(event.data[0]);
                    t.samples.emplace_back(kqdev.emg_a_tenths, kqdev.emg_b_tenths);
                }
            }
            // After every step: the times of the second the step goes out in.
            const uint32_t second = atMs / 1000;
            EXPECT_EQ(kqdev.total_time, second < 1 ? 1 - second : 0) << "at " << atMs << " ms";
            EXPECT_EQ(kqdev.segment_time, 60 - second) << "at " << atMs << " ms";
            taken.push_back(t);
        }
        return taken;
    };
    // 350 samples 10 ms apart last 3500 ms, so whole seconds fall at 0, 1000, 2000 and 3000.
    const std::vector<Taken> counted = take("emgwave 350 10 40 25.5 30 20 1 times 1 60\n");
    std::vector<uint32_t> ticks;
    std::vector<std::pair<uint32_t, uint32_t>> samples;
    for (const Taken& t : counted) {
        // Only the steps that carry the times hold more than one record: records 0x03, 0x04 and
        // 0x06 go together in one step.
        if (t.ids.size() > 1) {
            ticks.push_back(t.atMs);
            EXPECT_EQ(t.ids, (std::vector<uint8_t>{0x03, 0x04, 0x06}));
        }
        samples.insert(samples.end(), t.samples.begin(), t.samples.end());
    }
    EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 1000, 2000, 3000}));
    EXPECT_EQ(kqdev.r01_word, 30);
    EXPECT_EQ(kqdev.r07_word, 20);
    EXPECT_EQ(kqdev.status & 0x01, 1);
    // Adding times does not change the thresholds or status bit 0, and lock_active stays 0.
    EXPECT_EQ(kqdev.lock_active, 0);

    // The same wave without times, decoded step by step, to compare sample for sample.
    devsim_test::resetDecoder();
    uint32_t plainMs = 0;
    std::vector<std::pair<uint32_t, uint32_t>> plain;
    for (const ScriptStep& step : devsim_parse_script("emgwave 350 10 40 25.5 30 20 1\n").play) {
        plainMs += step.waitMs;
        for (size_t n = decode(step.bytes).size(); n > 0; --n) {
            plain.emplace_back(kqdev.emg_a_tenths, kqdev.emg_b_tenths);
        }
    }
    EXPECT_EQ(samples, plain) << "the same wave, sample for sample";
    // plainMs also counts the wait after the last sample, which explains the extra 10 ms.
    EXPECT_EQ(counted.back().atMs + 10, plainMs) << "and as long";
}

// With "cycles" the wave's 0x07 records carry the phase's work/rest cycles still to run, as the
// device counts them: all that were given at its first sample, one fewer as each cycle passes,
// never below 0; with "times" as well, in either order, the times count as without it. Without
// it they carry none.
TEST_F(ScriptRecordsTest, AWaveWithCyclesCountsThemDownAsEachPasses) {
    // Collects (ms, cyclesLeft) after each 0x07 record. atMs is raised before decoding, so the
    // recorded time already includes the preceding wait.
    const auto cyclesLeftSeen = [](const std::string& line) {
        devsim_test::resetDecoder();
        // Starting from 99 proves the wave sets cyclesLeft itself and does not just leave an old
        // value in place.
        kqdev.cyclesLeft = 99;  // what an earlier session left
        std::vector<std::pair<uint32_t, int>> seen;  // (ms, cycles left) after each 0x07 record
        uint32_t atMs = 0;
        for (const ScriptStep& step : devsim_parse_script(line).play) {
            atMs += step.waitMs;
            for (const kqdev_event& event : decode(step.bytes)) {
                if (event.data[0] == 0x07) {
                    seen.emplace_back(atMs, kqdev.cyclesLeft);
                }
            }
            if (step.kind != ScriptStepKind::wait) {
                // With times, the phase time counts down from 60 as in the previous test; without
                // times, segment_time stays at its reset value 0.
                EXPECT_EQ(kqdev.segment_time, line.find("times") == std::string::npos ? 0u : 60 - atMs / 1000)
                    << line << " at " << atMs << " ms";
            }
        }
        return seen;
    };
    // cycles 2 1 means two cycles of one second each: 2 left before 1000 ms, 1 before 2000 ms, and
    // 0 from then to the end. The times clause may come before or after cycles.
    for (const std::string line : {"emgwave 350 10 40 25.5 30 20 1 cycles 2 1\n",
                                   "emgwave 350 10 40 25.5 30 20 1 times 1 60 cycles 2 1\n",
                                   "emgwave 350 10 40 25.5 30 20 1 cycles 2 1 times 1 60\n"}) {
        SCOPED_TRACE(line);
        const std::vector<std::pair<uint32_t, int>> seen = cyclesLeftSeen(line);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().second, 2);
        for (const auto& [ms, left] : seen) {
            ASSERT_EQ(left, ms < 1000 ? 2 : ms < 2000 ? 1 : 0) << "at " << ms << " ms";
        }
        // The wave runs to about 3500 ms, so 0x07 records still arrive after 3000 ms, holding 0.
        EXPECT_GE(seen.back().first, 3000u) << "and on to its end, at 0";
    }
    // Without cycles, every 0x07 record brings cyclesLeft back to 0, overwriting the preset 99.
    for (const auto& [ms, left] : cyclesLeftSeen("emgwave 20 10 40 25.5 30 20 1\n")) {
        ASSERT_EQ(left, 0) << "at " << ms << " ms";
    }
}

// At run time, repeat, an unknown command and a wait with no number are refused even by an empty
// script.
TEST(DeviceScript, ControlLinesRefuseWhatTheyCannotPlay) {
    const DeviceScript none = devsim_parse_script("");
    ScriptSettings settings = none.settings;
    for (const char* line : {"repeat", "bogus", "wait x"}) {
        EXPECT_THROW(devsim_parse_control_line(none, line, settings), std::runtime_error) << line;
    }
}

// The screens' records that the gallery and the end-to-end tests share: every later screen adds
// its section, so the file must always parse.
TEST(DeviceScript, TheSharedScreenScriptParses) {
    // MIRROR_SOURCE_DIR is defined at build time, so the shared script is read from the source
    // tree.
    std::ifstream file(std::string(MIRROR_SOURCE_DIR) + "/tests/e2e/screens.devsim");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    DeviceScript script;
    ASSERT_NO_THROW(script = devsim_parse_script(text.str()));
    EXPECT_FALSE(script.sync.empty());
}

// A burst goes out in pieces of the size asked for, made as it goes: the pattern over and over,
// or the same pseudo-random bytes on every run.
TEST(DeviceScript, FillAndNoiseSendTheirCountInPieces) {
    // fill repeats its pattern up to its count, noise sends pseudo-random bytes, and raw sends its
    // bytes as given.
    const DeviceScript script = devsim_parse_script("fill 10001 F8 00 12\nnoise 5000\nraw 01 02 03\n");
    ASSERT_EQ(script.play.size(), 3u);
    auto collect = [](const ScriptStep& step, std::vector<size_t>* pieces) {
        std::vector<uint8_t> bytes;
        // devsim_step_bytes calls back with pieces of at most 4096 bytes: 10001 = 4096 + 4096 +
        // 1809.
        devsim_step_bytes(step, 4096, [&](const uint8_t* b, size_t n) {
            bytes.insert(bytes.end(), b, b + n);
            pieces->push_back(n);
        });
        return bytes;
    };
    std::vector<size_t> pieces;
    const std::vector<uint8_t> fill = collect(script.play[0], &pieces);
    ASSERT_EQ(fill.size(), 10001u);
    EXPECT_EQ(pieces, (std::vector<size_t>{4096, 4096, 1809}));
    for (size_t i = 0; i < fill.size(); ++i) {
        // The pattern F8 00 12 repeats by position i % 3, across piece boundaries too.
        ASSERT_EQ(fill[i], (std::vector<uint8_t>{0xF8, 0x00, 0x12}[i % 3])) << i;
    }
    pieces.clear();
    const std::vector<uint8_t> noise = collect(script.play[1], &pieces);
    EXPECT_EQ(noise.size(), 5000u);
    // A noise step from another script, on another line, gives the same bytes, so the sequence
    // depends only on the count.
    EXPECT_EQ(noise, collect(devsim_parse_script("\nnoise 5000\n").play[0], &pieces));
    // More than 200 distinct values among 5000 bytes shows the bytes are spread out, not a short
    // repeating pattern.
    EXPECT_GT(std::set<uint8_t>(noise.begin(), noise.end()).size(), 200u);
    pieces.clear();
    EXPECT_EQ(collect(script.play[2], &pieces), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(DeviceScript, SectionsAndComments) {
    // Lines before any section header belong to [play], and a "# ..." after a command is dropped,
    // so play holds clock 1 and wait 5.
    const DeviceScript script = devsim_parse_script("clock 1 # first\n[sync]\nclock 2\n[play]\nwait 5\n");
    EXPECT_EQ(script.sync.size(), 1u);
    ASSERT_EQ(script.play.size(), 2u);
    EXPECT_EQ(script.play[1].kind, ScriptStepKind::wait);
    EXPECT_EQ(script.play[1].waitMs, 5u);
}

// Script: 01, wait 100, 02 and 03, wait 50, then repeat from the top.
TEST(ScriptPlayer, StepsComeDueAfterTheirWaitsAndRepeat) {
    using namespace std::chrono_literals;
    ScriptPlayer player(devsim_parse_script("raw 01\nwait 100\nraw 02\nraw 03\nwait 50\nrepeat\n").play);
    // A time point ten seconds after the clock's epoch, used as the start for all the times below.
    const auto t0 = ScriptPlayer::Clock::time_point{} + 10s;
    auto firstBytes = [](const std::vector<const ScriptStep*>& steps) {
        std::vector<int> out;
        for (const ScriptStep* step : steps) {
            out.push_back(step->bytes.at(0));
        }
        return out;
    };
    // Until start, take returns no steps at all.
    EXPECT_TRUE(player.take(t0).empty()) << "nothing before start";
    player.start(t0);
    // At start, the steps before the first wait are due at once; the player then stops at the
    // wait.
    EXPECT_EQ(firstBytes(player.take(t0)), (std::vector<int>{1}));
    EXPECT_EQ(player.nextDue(), t0 + 100ms);
    EXPECT_TRUE(player.take(t0 + 99ms).empty());
    EXPECT_EQ(firstBytes(player.take(t0 + 100ms)), (std::vector<int>{2, 3}));
    // After the 50 ms wait, repeat loops back, so 01 is due at 150 ms and the next 02 and 03 at
    // 150 + 100 = 250 ms.
    EXPECT_EQ(firstBytes(player.take(t0 + 150ms)), (std::vector<int>{1}));
    EXPECT_EQ(firstBytes(player.take(t0 + 250ms)), (std::vector<int>{2, 3}));
    // After a long stall the player goes on from now instead of replaying the missed loops.
    EXPECT_EQ(firstBytes(player.take(t0 + 60s)), (std::vector<int>{1}));
    EXPECT_EQ(player.nextDue(), t0 + 60s + 100ms);
    EXPECT_TRUE(player.playing());
}

}  // namespace

// devsim_sleepMs rounds the remaining time up to whole milliseconds: a time already past gives 0,
// 1 ns gives 1 and 1001 µs gives 2. A time_point::max deadline is clamped to INT_MAX.
TEST(ScriptPlayer, AWaitSleepsUntilTheStepIsDueNeverShortOfIt) {
    using namespace std::chrono_literals;
    const auto now = ScriptPlayer::Clock::time_point{} + 10s;
    const struct {
        ScriptPlayer::Clock::duration until;
        int ms;
    } cases[] = {
        {-5ms, 0}, {0ns, 0}, {1ns, 1}, {999us, 1}, {1ms, 1}, {1001us, 2}, {20ms, 20}, {100ms, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(devsim_sleepMs(now, now + c.until), c.ms) << c.until.count() << " ns";
    }
    EXPECT_EQ(devsim_sleepMs(now, ScriptPlayer::Clock::time_point::max()), INT_MAX);
}
