/*
 * Tests how language values map to list positions and how `language_loadTables` picks the base and
 * programme text tables. The fixture writes a scratch i18n tree in which de has both files while
 * en and fr have only the programme file. It also builds three in-memory tables for
 * `LanguageBuiltinTables`. Each case resets both texts to "none" and then checks which source
 * supplied LgBase and LgProg. A last test checks that the built file paths are bounded.
 */
#include "i18n/i18n.h"
#include "model/model_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(ModelLanguage, ListPositionsAndOutOfRangeValues) {
    // There are nine list positions, each mapping to the language of the same number.
    // `LANGUAGE_EN_US` is valid for `language_checked` but has no list position of its own, so its
    // list id is 0. Any other value out of range falls back to `LANGUAGE_EN`.
    EXPECT_EQ(LANGUAGE_LIST_COUNT, 9);
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(language_listItem(p), p);
        EXPECT_EQ(language_listId(Language(p)), p);
    }
    EXPECT_EQ(language_listId(LANGUAGE_EN_US), 0);
    for (int bad : {-1, 9, 10, 255, 1 << 30}) {
        EXPECT_EQ(language_listItem(bad), LANGUAGE_EN) << bad;
    }
    for (int bad : {-1, 10, 11, 200, 255}) {
        EXPECT_EQ(language_checked(bad), LANGUAGE_EN) << bad;
        EXPECT_EQ(language_listId(Language(bad)), 0) << bad;
    }
    EXPECT_EQ(language_checked(9), LANGUAGE_EN_US);
    EXPECT_STREQ(language_codes[LANGUAGE_EN_US], "en-us");
    EXPECT_STREQ(language_names[LANGUAGE_SL], "Slovenščina");
}

// A plain (uncompressed) built-in table.
std::vector<unsigned char> blobOf(const std::string& text) {
    // The text starts after four leading bytes that stay zero, and its terminating NUL is copied
    // with it.
    std::vector<unsigned char> blob(4 + text.size() + 1, 0);
    std::memcpy(blob.data() + 4, text.c_str(), text.size() + 1);
    return blob;
}

class LanguageLoading : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) / ("model_lang_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        write("de", "base.kqt", "LgBase de-base\n");
        write("de", "progdata.kqt", "LgProg de-prog\n");
        write("en", "progdata.kqt", "LgProg en-prog\n");
        write("fr", "progdata.kqt", "LgProg fr-prog\n");
        baseEn = blobOf("LgBase en-builtin\n");
        baseEnUs = blobOf("LgBase us-builtin\n");
        progEnUs = blobOf("LgProg us-prog-builtin\n");
        // `tables` holds raw pointers into the three vectors, so the vectors must not be resized
        // or freed while the tables are in use.
        tables = {baseEn.data(), baseEnUs.data(), progEnUs.data()};
        // Start each case from known texts.
        i18n_loadTranslationData("LgBase none\nLgProg none\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const char* code, const char* file, const char* text) {
        std::filesystem::create_directories(dir / "i18n" / code);
        std::ofstream(dir / "i18n" / code / file) << text;
    }

    std::filesystem::path dir;
    std::vector<unsigned char> baseEn, baseEnUs, progEnUs;
    LanguageBuiltinTables tables{};
};

TEST_F(LanguageLoading, TablesComeFromTheRequestedKindAndTheDevicesDirectory) {
    struct Case {
        int requested, device;
        const char* base;
        const char* prog;
    };
    // Read with the rows: the base table is built in when English is requested, and otherwise
    // comes from the device's folder. The programme table always comes from the device's folder.
    // For example, a request for FR on a DE device gives de-base and de-prog. When a file is
    // missing, the English tables are loaded.
    const std::vector<Case> cases = {
        {LANGUAGE_EN_US, LANGUAGE_DE, "us-builtin", "us-prog-builtin"},  // built-in tables only
        {LANGUAGE_EN, LANGUAGE_EN, "en-builtin", "en-prog"},
        {LANGUAGE_EN, LANGUAGE_FR, "en-builtin", "fr-prog"},  // the directory is the device's language
        {LANGUAGE_DE, LANGUAGE_DE, "de-base", "de-prog"},
        {LANGUAGE_FR, LANGUAGE_DE, "de-base", "de-prog"},
        {LANGUAGE_IT, LANGUAGE_IT, "en-builtin", "en-prog"},  // no files: English, not the texts before
        {LANGUAGE_EN, LANGUAGE_IT, "en-builtin", "en-prog"},  // no programme texts: the English ones
        {42, LANGUAGE_FR, "en-builtin", "fr-prog"},  // an unknown language loads as English
        {LANGUAGE_DE, 200, "en-builtin", "en-prog"},  // an unknown device language reads "en"
    };
    for (const Case& c : cases) {
        // Resetting before each call means a case that loaded nothing would show "none". The IT
        // row shows English instead, so a missing file does not leave the previous texts in place.
        i18n_loadTranslationData("LgBase none\nLgProg none\n");
        language_loadTables(c.requested, c.device, dir.c_str(), tables);
        EXPECT_STREQ(i18n("LgBase"), c.base) << c.requested << "/" << c.device;
        EXPECT_STREQ(i18n("LgProg"), c.prog) << c.requested << "/" << c.device;
    }
}

TEST(ModelLanguage, FilePathsAreBoundedLikeTheirBuffer) {
    // The path joins the folder, "i18n", the language code and the file name with slashes. A
    // 200-character folder name cuts the whole path to 127 characters.
    EXPECT_EQ(language_filePath("dorna4", "de", "base.kqt"), "dorna4/i18n/de/base.kqt");
    std::string longDir(200, 'd');
    EXPECT_EQ(language_filePath(longDir.c_str(), "de", "base.kqt").size(), 127u);
}

}  // namespace
