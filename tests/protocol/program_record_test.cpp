/*
 * Checks the byte layout of program and phase records and the tables that describe phase types. A
 * program record is 92 bytes: a count at byte 0, then five 18-byte phases from byte 2, with
 * two-byte fields stored low byte first. Some phase fields share bytes under a second name.
 * PhaseTypeParser maps a type to its adjustable parameter ids and each id to a label key and unit.
 * Free functions give the ETS family, display labels, default values per type, device-code mapping
 * and the phase count after editing.
 */
#include "protocol/phase_type_parser.h"
#include "protocol/program_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using PhaseBytes = std::array<uint8_t, 18>;

// bytesOf and phaseOf copy a phase to and from its 18 raw bytes, so tests can build and compare
// phases byte by byte.
PhaseBytes bytesOf(const kqdevice_phase& p) {
    PhaseBytes b;
    std::memcpy(b.data(), &p, b.size());
    return b;
}

kqdevice_phase phaseOf(const PhaseBytes& b) {
    kqdevice_phase p;
    std::memcpy(&p, b.data(), b.size());
    return p;
}

TEST(ProgramRecord, FieldsLandOnTheirLittleEndianBytes) {
    kqdevice_program program{};
    program.count = 2;
    kqdevice_phase& p = program.phases[1];
    p.type = 6;
    p.frequency = 0x11;
    p.pulseWidth = 0x2233;
    p.workTime = 0x44;
    p.restTime = 0x55;
    p.rampUp = 0x66;
    p.rampDown = 0x77;
    p.phaseTime = 0x8899;
    p.frequencyLo = 0xAA;
    p.frequencyHi = 0xBB;
    p.pulseHi = 0xCCDD;
    p.pulseLo = 0xEEFF;
    uint8_t raw[92];
    // raw[20] onward is phases[1], so phases[0] takes bytes 2 to 19.
    std::memcpy(raw, &program, sizeof raw);
    EXPECT_EQ(raw[0], 2);
    const std::vector<uint8_t> phase(raw + 20, raw + 38);
    // Two-byte fields are low byte first: for example, phaseTime 0x8899 becomes 0x99, 0x88 at
    // bytes 10 and 11. Bytes 1 and 3 stay zero.
    EXPECT_EQ(phase, (std::vector<uint8_t>{6, 0, 0x11, 0, 0x33, 0x22, 0x44, 0x55, 0x66, 0x77, 0x99, 0x88, 0xAA, 0xBB,
                                           0xDD, 0xCC, 0xFF, 0xEE}));
    // The trial names share the bytes of the range names.
    EXPECT_EQ(p.trialWork, 0xAA);
    EXPECT_EQ(p.trialRest, 0xBB);
    EXPECT_EQ(p.trials, 0xCCDD);
    // The constant-record helper writes the same bytes.
    EXPECT_EQ(bytesOf(kqdevice_phase_make(6, 0x11, 0x2233, 0x44, 0x55, 0x66, 0x77, 0x8899, 0xAA, 0xBB, 0xCCDD, 0xEEFF)),
              bytesOf(p));
}

TEST(PhaseTypeParser, ParameterListsOfEveryType) {
    // Each list gives, in order, the parameter ids that a type exposes. Every type from -1 to 256
    // that is not in the map must report none.
    const std::map<int, std::vector<int>> lists = {
        {1, {4, 5, 14}},
        {2, {20, 4, 5, 14, 16, 3, 2, 6, 7}},
        {23, {20, 4, 5, 14, 16, 3, 2, 6, 7}},
        {24, {20, 4, 5, 14, 16, 3, 2, 6, 7}},
        {3, {2, 3, 1}},
        {22, {2, 3, 1}},
        {4, {2, 3, 1, 15, 17, 6, 7, 18}},
        {5, {2, 3, 1, 15, 17, 6, 7, 18}},
        {6, {8, 12, 9, 13, 1, 15, 17, 6, 7}},
        {20, {19, 3, 1}},
        {21, {10, 12, 11, 13, 1, 21}},
        {26, {2, 3, 6, 7}},
        {27, {1, 15, 17}},
        {30, {20, 5, 14, 16, 3, 2, 6, 7}},
    };
    for (int type = -1; type <= 256; ++type) {
        auto it = lists.find(type);
        const std::vector<int> expected = it == lists.end() ? std::vector<int>{} : it->second;
        // getNumAdjustable equals the list length. getParamField returns the id at an index, or 0
        // for any index outside the list, including -1 and one past the end.
        ASSERT_EQ(PhaseTypeParser::getNumAdjustable(type), int(expected.size())) << "type " << type;
        for (int i = -1; i <= int(expected.size()) + 1; ++i) {
            const int want = i >= 0 && i < int(expected.size()) ? expected[size_t(i)] : 0;
            EXPECT_EQ(PhaseTypeParser::getParamField(type, i), want) << "type " << type << " i " << i;
        }
    }
}

TEST(PhaseTypeParser, ParameterDescriptions) {
    struct Case {
        int id;
        std::string key;
        std::string unit;
        bool translated;
        bool tenths;
    };
    // unitTranslated is true for the minuteShort and secondShort units and false for the literal
    // µS and Hz and for empty units. tenths is set for RampUp and Delay but not for PhaseTime or
    // CycleTime.
    const std::vector<Case> cases = {
        {1, "PhaseTime", "minuteShort", true, false}, {3, "PulseWidth", "µS", false, false},
        {6, "RampUp", "secondShort", true, true},     {14, "Trials", "", false, false},
        {18, "Delay", "secondShort", true, true},     {20, "mode", "", false, false},
        {21, "CycleTime", "secondShort", true, false}, {10, "FrequencyHi", "Hz", false, false},
    };
    for (const Case& c : cases) {
        const PhaseParam* param = PhaseTypeParser::getParam(c.id);
        ASSERT_NE(param, nullptr) << c.id;
        EXPECT_EQ(param->id, c.id);
        EXPECT_EQ(param->labelKey, c.key);
        EXPECT_EQ(param->unit, c.unit);
        EXPECT_EQ(param->unitTranslated, c.translated) << c.id;
        EXPECT_EQ(param->tenths, c.tenths) << c.id;
    }
    // Parameter ids run from 1 to 21 without gaps, and getParam returns null just outside that
    // range.
    for (int id = 1; id <= 21; ++id) {
        EXPECT_EQ(PhaseTypeParser::getParam(id)->id, id);
    }
    EXPECT_EQ(PhaseTypeParser::getParam(0), nullptr);
    EXPECT_EQ(PhaseTypeParser::getParam(22), nullptr);
}

TEST(PhaseTypes, EtsFamilyAndLabels) {
    // Types 25 and 29 are in the ETS family but have no label of their own, so they show as
    // "Empty" like every unlisted type; 0 and 7 show as "---".
    const std::set<int> ets = {2, 23, 24, 25, 29, 30};
    const std::map<int, std::string> labels = {
        {0, "---"},      {1, "EMG"},      {2, "ETS"},      {3, "STIM CON"}, {4, "STIM SYN"},
        {5, "STIM ALT"}, {6, "STIM MOD"}, {7, "---"},      {20, "STIM BST"}, {21, "STIM HAN"},
        {22, "STIM CON"}, {23, "ETS"},    {24, "ETS"},     {26, "STIM SYN"}, {27, "STIM CNS"},
        {30, "ETS"},
    };
    for (int type = -1; type <= 256; ++type) {
        EXPECT_EQ(kqdevice_phase_is_ets(type), ets.count(type) == 1) << type;
        auto it = labels.find(type);
        EXPECT_EQ(kqdevice_phase_type_label(type), it == labels.end() ? std::string("Empty") : it->second) << type;
    }
    // The overload that takes a phase reads its type field.
    kqdevice_phase phase{};
    phase.type = 29;
    EXPECT_TRUE(kqdevice_phase_is_ets(&phase));
    phase.type = 255;
    EXPECT_FALSE(kqdevice_phase_is_ets(&phase));
}

TEST(PhaseTypes, CustomDefaultsByType) {
    // Every phase starts from the same non-zero bytes, so bytes the defaults must leave alone show.
    const PhaseBytes start = {0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9,
                              0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1};
    struct Case {
        int type;
        PhaseBytes expected;
    };
    // Byte 0 of each expected record is the type after the call: 23 and 24 are rewritten to 2 and
    // get its defaults. Because of low-first order, 0x2C, 1 is a phaseTime of 300 and 0x58, 2 is
    // 600. Bytes 1 and 3 are never touched. Types 1 to 5 write fewer trailing bytes than 6 and 21,
    // which set all of bytes 12 to 17. Type 28 keeps its type and only has its phaseTime cleared.
    const std::vector<Case> cases = {
        {1, {1, 0xA1, 10, 0xA3, 200, 0, 5, 6, 8, 8, 80, 0, 6, 10, 5, 0, 0xB0, 0xB1}},
        {2, {2, 0xA1, 40, 0xA3, 220, 0, 5, 5, 5, 5, 0x2C, 1, 10, 5, 20, 0, 0xB0, 0xB1}},
        {23, {2, 0xA1, 40, 0xA3, 220, 0, 5, 5, 5, 5, 0x2C, 1, 10, 5, 20, 0, 0xB0, 0xB1}},
        {24, {2, 0xA1, 40, 0xA3, 220, 0, 5, 5, 5, 5, 0x2C, 1, 10, 5, 20, 0, 0xB0, 0xB1}},
        {3, {3, 0xA1, 10, 0xA3, 200, 0, 0, 0, 0, 0, 0x58, 2, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1}},
        {4, {4, 0xA1, 10, 0xA3, 200, 0, 5, 6, 8, 8, 0x58, 2, 0, 3, 0xAE, 0xAF, 0xB0, 0xB1}},
        {5, {5, 0xA1, 10, 0xA3, 200, 0, 5, 6, 8, 8, 0x58, 2, 0, 3, 0xAE, 0xAF, 0xB0, 0xB1}},
        {6, {6, 0xA1, 0, 0xA3, 0, 0, 5, 6, 8, 8, 0x58, 2, 2, 10, 250, 0, 200, 0}},
        {21, {21, 0xA1, 0, 0xA3, 0, 0, 5, 5, 6, 0, 0x58, 2, 2, 70, 0x2C, 1, 220, 0}},
        {28, {28, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0, 0, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1}},
    };
    for (const Case& c : cases) {
        PhaseBytes in = start;
        in[0] = uint8_t(c.type);
        kqdevice_phase phase = phaseOf(in);
        // The function returns the pointer it was given.
        EXPECT_EQ(kqdevice_custom_phase_defaults_set(&phase), &phase);
        EXPECT_EQ(bytesOf(phase), c.expected) << "type " << c.type;
    }
    // Types without defaults become "no phase" with no time; everything else stays.
    for (int type : {0, 7, 8, 19, 20, 22, 25, 26, 27, 29, 30, 31, 255}) {
        PhaseBytes in = start;
        in[0] = uint8_t(type);
        kqdevice_phase phase = phaseOf(in);
        kqdevice_custom_phase_defaults_set(&phase);
        PhaseBytes expected = start;
        expected[0] = 7;
        // Only the type byte and phaseTime (bytes 10 and 11) change.
        expected[10] = expected[11] = 0;
        EXPECT_EQ(bytesOf(phase), expected) << "type " << type;
    }
}

TEST(PhaseTypes, DefaultsOfOnePhaseOfAProgramme) {
    kqdevice_program program{};
    program.count = 3;
    program.phases[2].type = 24;
    program.phases[1].type = 20;
    program.phases[1].phaseTime = 99;
    // The index form applies the single-phase defaults to phases[2] only, so type 24 becomes 2
    // with the ETS values.
    kqdevice_custom_phase_defaults_set(&program, 2);
    EXPECT_EQ(program.phases[2].type, 2);
    EXPECT_EQ(program.phases[2].trials, 20);
    EXPECT_EQ(program.phases[2].trialWork, 10);
    EXPECT_EQ(program.phases[2].trialRest, 5);
    EXPECT_EQ(program.phases[2].phaseTime, 300);
    EXPECT_EQ(program.phases[1].phaseTime, 99);  // other phases untouched
    const kqdevice_program before = program;
    // Indexes 5 and -1 leave the whole program unchanged.
    kqdevice_custom_phase_defaults_set(&program, 5);
    kqdevice_custom_phase_defaults_set(&program, -1);
    EXPECT_EQ(std::memcmp(&before, &program, sizeof program), 0);
}

TEST(PhaseTypes, DeviceCodeToSessionKind) {
    // Only these codes map to a session kind. Every other code gives 0, including values past 255
    // and the largest unsigned value.
    const std::map<unsigned, int> map = {{3, 4},   {20, 6},   {21, 7},   {22, 8},   {23, 9},
                                         {24, 10}, {25, 11},  {26, 13},  {28, 14},  {30, 12},
                                         {243, 3}, {249, 5},  {250, 2},  {251, 1}};
    for (unsigned code = 0; code < 512; ++code) {
        auto it = map.find(code);
        EXPECT_EQ(fix_phase_type(code), it == map.end() ? 0 : it->second) << code;
    }
    EXPECT_EQ(fix_phase_type(0xFFFFFFFFu), 0);
}

TEST(ProgramRecord, PhaseCountAfterEditing) {
    struct Case {
        std::array<uint8_t, 5> types;
        int count;
    };
    // The first phase always counts; from the second on, the run ends at a type 0 or 7.
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, 5}, {{4, 0, 4, 4, 4}, 1}, {{4, 5, 7, 4, 4}, 2},
        {{0, 4, 4, 0, 4}, 3}, {{7, 0, 0, 0, 0}, 1}, {{4, 4, 4, 4, 7}, 4},
    };
    // Take {0, 4, 4, 0, 4}: the first phase counts despite its type 0, the next two follow, and
    // the type 0 in fourth place ends the run at 3.
    for (const Case& c : cases) {
        kqdevice_program program{};
        // count starts at 9 to show that the result comes from the phase types alone, not from the
        // stored count.
        program.count = 9;
        for (size_t i = 0; i < 5; ++i) {
            program.phases[i].type = c.types[i];
        }
        EXPECT_EQ(kqdevice_program_count_phases(&program), c.count)
            << int(c.types[0]) << int(c.types[1]) << int(c.types[2]) << int(c.types[3]) << int(c.types[4]);
    }
}

}  // namespace
