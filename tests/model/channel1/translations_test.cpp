/*
 * Checks the translation tables the one-channel model loads from its data directory. Each test
 * switches the working directory there and restores it afterwards. The US English blobs must be
 * byte-identical stubs whose text is an error message, and loading them over English must add no
 * entries. English must translate every base key and every programme text.
 */
#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/model_language.h"
#include "tests/support/translation_checks.h"
#include "tests/support/translation_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Translations1 : public testing::Test {
protected:
    void SetUp() override {
        // The previous directory is kept so TearDown can restore it and the change does not
        // outlast the test.
        previous = fs::current_path();
        fs::current_path(MIRROR_BINARY_DIR "/data");
    }
    void TearDown() override { fs::current_path(previous); }

    static void load(int language) {
        // Loads the tables from model_directory, passing the same language twice.
        language_loadTables(language, language, model_directory, builtin_language_tables);
    }

    fs::path previous;
};

TEST_F(Translations1, UsTablesAreStubsThatAddNothing) {
    EXPECT_STREQ(model_directory, "dorna1");
    // Header: bit 31 and a payload of 26 bytes; the payload: text length 20, then one block.
    const unsigned char expected[] = {26, 0, 0, 0x80, 20, 0, 0, 0, 0xF0, 5, 'E', 'r', 'r', 'o', 'r', ':', ' ',
                                      's', 'e', 't', ' ', 'n', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd'};
    EXPECT_EQ(std::memcmp(_file_base_en_us, expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(_file_progdata_en_us, expected, sizeof expected), 0);

    std::string error;
    EXPECT_EQ(translation_checks::blobText(_file_base_en_us, &error), "Error: set not found");
    EXPECT_EQ(translation_checks::keysOf(translation_checks::blobText(_file_base_en, &error)), translation_keys::base);
    EXPECT_EQ(error, "");

    // English is loaded first. The same entry count after loading US English shows the stub adds
    // nothing, and lookups still give the English texts.
    load(LANGUAGE_EN);
    std::size_t entries = keyMap->size();
    load(LANGUAGE_EN_US);
    EXPECT_EQ(keyMap->size(), entries);
    EXPECT_STREQ(i18n("Lang"), "English");
    EXPECT_STREQ(i18n("WorkTime"), "Work Time");
}

TEST_F(Translations1, EnglishCoversTheOneChannelCatalogue) {
    load(LANGUAGE_EN);
    for (const std::string& key : translation_keys::base) {
        EXPECT_STRNE(i18n(key), "") << key;
    }
    // An empty list means every programme text has a translation.
    EXPECT_EQ(translation_checks::missingProgrammeTexts(), std::vector<std::string>{});
    EXPECT_STRNE(i18n("SimplePF_P22"), "");
    EXPECT_STRNE(i18n("Rehab_P25"), "");
}

}  // namespace
