/*
 * Tests the helpers that build display names and translation keys. They cover reading fixed
 * 16-byte name fields, cutting UTF-8 text only on whole characters, and building custom programme
 * names from translated default texts. They also cover locked-item names, keys built from mode
 * stems and suffixes, and the sort order of custom names. `loadNameTexts` installs a small English
 * table that the name builders read through i18n, so every test that expects translated text calls
 * it first.
 */
#include "i18n/i18n.h"
#include "i18n/utf8_cut.h"
#include "model/model_names.h"
#include "model/program_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// English texts the names are built from (the table lives for the whole process).
void loadNameTexts() {
    // Each line is a key, one space and the text, so a later lookup of "4TensTile" returns "TENS".
    i18n_loadTranslationData(
        "UserProtShort User Prot\n"
        "4TensTile TENS\n"
        "4NmesTile NMES\n"
        "4FesTile FES\n"
        "HandSwitchCustom Hand Switch Custom\n"
        "WorkSlashRest Work/Rest\n"
        "OpenDisplay Open Display\n"
        "Template_P5 Custom Shape\n"
        "Yacht Yacht\n");
}

struct FieldCase {
    std::string bytes;  // the 16-byte field, padded with NULs
    std::string expected;
};

TEST(ModelNames, StoredNameFieldsAreReadWithinTheirSixteenBytes) {
    const std::vector<FieldCase> cases = {
        {"Knee", "Knee"},
        {"", ""},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},         // full field: no NUL
        {"ñandu ñandu", "ñandu ñandu"},
        {"abcdefghijklmn\xC3\xB1", "abcdefghijklmn\xC3\xB1"},  // 2-byte letter ends the field
        {"abcdefghijklmno\xC3", "abcdefghijklmno"},          // lead byte cut off by the field end
        {"abcdefghijklm\xE2\x82", "abcdefghijklm"},          // 3-byte sign cut after 2 bytes
        {"abcdefghijkl\xF0\x9F\x98", "abcdefghijkl"},        // 4-byte sign cut after 3 bytes
        {"abcdefghijkl\xE2\x82\xAC", "abcdefghijkl\xE2\x82\xAC"},
    };
    for (const FieldCase& c : cases) {
        // The buffer is eight bytes longer than the field, and the bytes past the field are 'X'. A
        // reader that ran past `MODEL_NAME_WIDTH` in the full 16-byte case would pick up those X's
        // and fail.
        char field[MODEL_NAME_WIDTH + 8];
        std::fill(std::begin(field), std::end(field), 'X');  // bytes after the field must not be read
        std::fill(field, field + MODEL_NAME_WIDTH, '\0');
        std::copy(c.bytes.begin(), c.bytes.end(), field);
        // A multi-byte letter whose lead byte sits inside the field but whose remaining bytes
        // would lie past byte 16 is dropped whole. For example, "abcdefghijklmno\xC3" keeps only
        // its 15 ASCII bytes.
        EXPECT_EQ(utf8_fromField(field, MODEL_NAME_WIDTH), c.expected) << c.bytes;
    }
}

TEST(ModelNames, CutsKeepWholeCharacters) {
    // The limit is in bytes. In "añññññññ", 'a' takes one byte and each ñ takes two: 1 + 5×2 = 11,
    // and a sixth ñ would need bytes 12 and 13, so the cut stops at 11 bytes. In "ab€", the €
    // takes three bytes, and 2 + 3 = 5 is over 4.
    EXPECT_EQ(utf8_cut("Quadriceps left", 12), "Quadriceps l");
    EXPECT_EQ(utf8_cut("ñññññññ", 12), "ññññññ");
    EXPECT_EQ(utf8_cut("añññññññ", 12), "añññññ");  // 12th byte would be half an ñ
    EXPECT_EQ(utf8_cut("ab€", 4), "ab");
    EXPECT_EQ(utf8_cut("short", 12), "short");
}

struct CustomNameCase {
    int index;
    std::string stored;
    bool numbered, withNumber, shortName;
    std::string expected;
};

TEST(ModelNames, CustomProgrammeNames) {
    loadNameTexts();
    // Indices 0–9 are TENS, 10–19 NMES, 20–29 FES and 30–34 hand switch, so 35 is out of range.
    // The number is the position within the group plus one; for example, 24 is FES number 5.
    // "numbered" puts "N. " in front. "withNumber" appends the number, as two digits in the long
    // form ("03") and plain in the short form ("3"). The short form uses the UserProtShort text.
    const std::vector<CustomNameCase> cases = {
        // Unnamed: the numbered default name.
        {32, "", true, false, false, "3. Hand Switch Custom"},
        {32, "", false, true, true, "User Prot 3"},
        {32, "", false, true, false, "Hand Switch Custom 03"},
        {9, "", false, true, false, "TENS 10"},
        {19, "", false, true, true, "User Prot 10"},
        {0, "", false, false, false, "TENS"},
        {0, "", false, false, true, "User Prot"},
        {15, "", true, false, false, "6. NMES"},
        {24, "", true, false, true, "5. User Prot"},
        // Named by the user: the name as it is, or cut to 12 bytes in the short form.
        {3, "Lower back", true, true, false, "Lower back"},
        {3, "Lower back pain", false, false, true, "Lower back p"},
        {3, "Tratamiento ñ", false, true, true, "Tratamiento "},
        {3, "abÑu ñandú ñoño", false, false, true, "abÑu ñand"},
        // A name equal to the default text counts as unnamed.
        {21, "FES", false, true, false, "FES 02"},
        // Outside the table.
        {35, "", true, false, false, "OutOfRange"},
        {-1, "", false, false, false, "OutOfRange"},
    };
    for (const CustomNameCase& c : cases) {
        EXPECT_EQ(model_customProgramName(c.index, c.stored, c.numbered, c.withNumber, c.shortName), c.expected)
            << c.index << " '" << c.stored << "' " << c.numbered << c.withNumber << c.shortName;
    }
}

TEST(ModelNames, LockedItemNames) {
    loadNameTexts();
    // Items 0, 2, 11 and 13 come from the loaded texts, item 1 gives "ETS", and any item outside
    // 0–13 gives an empty string.
    EXPECT_STREQ(model_lockedItemName(0), "Work/Rest");
    EXPECT_STREQ(model_lockedItemName(1), "ETS");
    EXPECT_STREQ(model_lockedItemName(2), "Open Display");
    EXPECT_STREQ(model_lockedItemName(11), "Custom Shape");
    EXPECT_STREQ(model_lockedItemName(13), "Yacht");
    for (int item : {-1, 14, 255, 100000}) {
        EXPECT_STREQ(model_lockedItemName(item), "") << item;
    }
}

struct TagCase {
    int prog, mode;
    const char* suffix;
    std::string expected;
};

TEST(ModelNames, ProgrammeKeysFromTheModeStems) {
    // The programme number is appended after the stem for modes 0, 2, 3 and 8. Modes 1, 5, 6 and 7
    // use their stem as it is and ignore the number. A null suffix adds nothing. The key is capped
    // at 31 characters: "PelvicFloor_P1" has 14 and is followed by the first 17 characters of the
    // suffix.
    const std::vector<TagCase> cases = {
        {3, 0, "_fullname", "PelvicFloor_P3_fullname"},
        {12, 2, "_mod", "Sports_P12_mod"},
        {7, 3, "_more", "Rehab_P7_more"},
        {3, 5, "_more", "TENScustom_P1_more"},
        {9, 1, "_more", "AnyCustom_Prog_more"},
        {2, 6, "_start", "NMEScustom_P1_start"},
        {4, 7, "_enc", "FEScustom_P1_enc"},
        {2, 8, "_mod", "FESswitch_custom2_mod"},
        {1, 0, nullptr, "PelvicFloor_P1"},
        {1, 0, "_a_suffix_long_enough_to_overflow", "PelvicFloor_P1_a_suffix_long_en"},  // 31 characters
        // No stem: mode 4, the empty entries, and modes outside the table.
        {1, 4, "_mod", "Empty"},
        {1, 9, "_mod", "Empty"},
        {1, 15, "_mod", "Empty"},
        {1, 16, "_mod", "Empty"},
        {1, 100, "_mod", "Empty"},
        {1, -1, "_mod", "Empty"},
        {1, 255, "_mod", "Empty"},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(model_tagSelector(program_tag_preset_programs(4), c.prog, c.mode, c.suffix), c.expected)
            << c.prog << "/" << c.mode;
    }
    // The one-channel table has its own stems: its mode 2 uses "SimplePF_P", and its mode 5 has no
    // stem.
    EXPECT_EQ(model_tagSelector(program_tag_preset_programs(1), 5, 2, "_mod"), "SimplePF_P5_mod");
    EXPECT_EQ(model_tagSelector(program_tag_preset_programs(1), 1, 5, "_mod"), "Empty");
}

TEST(ModelNames, TemplateAndCustomItemKeys) {
    // Kind 1 gives "Template_P" followed by index plus one. Kinds 2 and 3 have fixed custom stems
    // that ignore the index. Kind 0 gives "Empty" followed by the suffix, and any other kind gives
    // plain "Empty". Index 255 gives P256, so the number does not wrap at a byte.
    EXPECT_EQ(model_tagSelector2(1, "_start", 2), "Template_P3_start");
    EXPECT_EQ(model_tagSelector2(1, "_fullname", 0), "Template_P1_fullname");
    EXPECT_EQ(model_tagSelector2(0, "_more", 0), "Empty_more");
    EXPECT_EQ(model_tagSelector2(2, "_fullname", 9), "EMGCustom_P1_fullname");
    EXPECT_EQ(model_tagSelector2(3, "_enc", 0), "ETSCustom_P1_enc");
    EXPECT_EQ(model_tagSelector2(4, "_enc", 0), "Empty");
    EXPECT_EQ(model_tagSelector2(-1, "_enc", 0), "Empty");
    EXPECT_EQ(model_tagSelector2(1, "_mod", 255), "Template_P256_mod");
}

TEST(ModelNames, TextTagSuffixes) {
    struct Case {
        int kind;
        bool flag;
        const char* expected;
    };
    // Kinds 0 and 2 choose their suffix by the flag, kind 1 gives "_more" either way, and any
    // other kind gives no suffix.
    const std::vector<Case> cases = {{0, true, "_fullname"}, {0, false, "_mod"}, {1, true, "_more"},
                                     {1, false, "_more"},    {2, true, "_start"},  {2, false, "_enc"},
                                     {3, true, nullptr},     {-1, false, nullptr}};
    for (const Case& c : cases) {
        const char* got = model_textTagSuffix(c.kind, c.flag);
        EXPECT_EQ(got ? std::string(got) : "(none)", c.expected ? std::string(c.expected) : "(none)") << c.kind;
    }
}

TEST(ModelNames, PresetProgrammeKeys) {
    // The preset key is the stem and the number, with "_short" added when the flag is set. A mode
    // with no stem, such as 4, or a mode outside the table, such as 40, gives "Empty".
    EXPECT_EQ(model_presetProgramKey(program_tag_preset_programs(4), 3, 0, false), "PelvicFloor_P3");
    EXPECT_EQ(model_presetProgramKey(program_tag_preset_programs(4), 21, 2, true), "Sports_P21_short");
    EXPECT_EQ(model_presetProgramKey(program_tag_preset_programs(4), 1, 4, true), "Empty");
    EXPECT_EQ(model_presetProgramKey(program_tag_preset_programs(4), 1, 40, false), "Empty");
}

TEST(ModelNames, CustomNamesSortCaseBlindWithEmptyNamesLast) {
    const std::vector<std::string> names = {"ñandu", "", "beta", "Alpha"};
    // The names are sorted first because `next_permutation` reaches every order only when it
    // starts from the sorted one. Every input order must then sort to the same result.
    std::vector<std::string> order = names;
    std::sort(order.begin(), order.end());
    do {
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end(), model_customNameLess);
        EXPECT_EQ(sorted, (std::vector<std::string>{"Alpha", "beta", "ñandu", ""}));
    } while (std::next_permutation(order.begin(), order.end()));
    // Equal upper-case forms are equivalent, and so are two empty names.
    EXPECT_FALSE(model_customNameLess("abc", "ABC"));
    EXPECT_FALSE(model_customNameLess("ABC", "abc"));
    EXPECT_FALSE(model_customNameLess("", ""));
}

}  // namespace
