/*
 * Checks translation loading for the model's data directory. The built-in English and US English
 * tables must decode and list their keys in file order. Loading English must give every base key a
 * text, and loading US English must replace some of the wording. A language with incomplete files
 * must fall back to English one text at a time. The fixture runs each test inside the data
 * directory and restores the previous working directory afterwards.
 */
#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/model_language.h"
#include "tests/support/translation_checks.h"
#include "tests/support/translation_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs in the data directory, as the programs do.
class Translations4 : public testing::Test {
protected:
    // Paths such as dorna4/i18n/en are relative, so they resolve against the current path. The
    // path is changed for each test and put back in TearDown.
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(MIRROR_BINARY_DIR "/data");
    }
    void TearDown() override { fs::current_path(previous); }

    // Loads the model directory's tables for a chosen interface language and device language, with
    // the built-in tables passed to the loader.
    static void load(int language, int deviceLanguage) {
        language_loadTables(language, deviceLanguage, model_directory, builtin_language_tables);
    }

    fs::path previous;
};

TEST_F(Translations4, BuiltInTablesHoldTheirKeysInFileOrder) {
    struct Table {
        const char* name;
        const unsigned char* blob;
        const std::vector<std::string>& keys;
    };
    const std::vector<Table> tables = {
        {"base en", _file_base_en, translation_keys::base},
        {"base en-us", _file_base_en_us, translation_keys::base},
        {"progdata en-us", _file_progdata_en_us, translation_keys::progdataUs},
    };
    // blobText reports any decoding problem in error. The error must stay empty before the keys
    // are compared in order.
    for (const Table& t : tables) {
        std::string error;
        std::string text = translation_checks::blobText(t.blob, &error);
        EXPECT_EQ(error, "") << t.name;
        EXPECT_EQ(translation_checks::keysOf(text), t.keys) << t.name;
    }
    EXPECT_STREQ(model_directory, "dorna4");
}

TEST_F(Translations4, EnglishHasATextForEveryKey) {
    load(LANGUAGE_EN, LANGUAGE_EN);
    for (const std::string& key : translation_keys::base) {
        EXPECT_STRNE(i18n(key), "") << key;
    }
    struct Row {
        const char* key;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"Lang", "English"},
        {"LangId", "en"},
        {"DatabaseVersion_base", "142"},
        {"StimProgrammes", "STIM \nProgrammes"},
        {"ElectrodesPlacement", "Electrode \nPlacement"},
        {"mirrorWaitingForConnection",
         "The RO Ridadi is currently trying to establish a connection with your device. Please wait."},
        {"OpenDisplay", "Open Display"},
        {"PresetNum", "List of %d preset programmes"},
        {"DatabaseVersion_progdata", "9"},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(i18n(r.key), r.text) << r.key;
    }
    EXPECT_EQ(translation_checks::missingProgrammeTexts(), std::vector<std::string>{});
}

// Loading English again must bring back the English wording, so a later load replaces texts rather
// than only adding new ones.
TEST_F(Translations4, UsEnglishReplacesTheWording) {
    load(LANGUAGE_EN, LANGUAGE_EN);
    load(LANGUAGE_EN_US, LANGUAGE_EN_US);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"Lang", "English (United States)"}, {"LangId", "en-US"},       {"WorkTime", "ON Time"},
        {"PhaseType", "Delivery Mode"},      {"UserProtShort", "User Prot"}, {"DatabaseVersion_progdata", "9"},
        {"HandSwitchCustom", "Hand Switch Custom"},                     {"StimProgrammes", "STIM \nPrograms"},
    };
    for (const auto& [key, text] : rows) {
        EXPECT_STREQ(i18n(key), text) << key;
    }
    for (const std::string& key : translation_keys::base) {
        EXPECT_STRNE(i18n(key), "") << key;
    }
    load(LANGUAGE_EN, LANGUAGE_EN);
    EXPECT_STREQ(i18n("WorkTime"), "Work Time");
}

TEST_F(Translations4, ALanguageWithoutFilesShowsEnglish) {
    // A copy of the data directory with a French base table and nothing for Italian.
    const fs::path root = fs::path(testing::TempDir()) / ("i18n_fallback_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "dorna4/i18n/fr");
    fs::copy(fs::path(MIRROR_BINARY_DIR "/data/dorna4/i18n/en"), root / "dorna4/i18n/en");
    std::ofstream(root / "dorna4/i18n/fr/base.kqt") << "Start Démarrer\n";
    fs::current_path(root);

    load(LANGUAGE_EN, LANGUAGE_EN);
    const char* englishName = i18n("PelvicFloor_P3");
    load(LANGUAGE_FR, LANGUAGE_FR);
    EXPECT_STREQ(i18n("Start"), "Démarrer");
    EXPECT_STREQ(i18n("PelvicFloor_P3"), englishName);  // no French programme texts
    // Italian has no directory at all, so even the base texts come from English.
    load(LANGUAGE_IT, LANGUAGE_IT);
    EXPECT_STREQ(i18n("Start"), "Start");
    // The previous directory is restored before root is deleted, so the process is not left inside
    // a removed directory.
    fs::current_path(previous);
    fs::remove_all(root);
}

// i18n_loadTranslationFile returns 1 for each file that loads, here for both model directories.
TEST_F(Translations4, DataDirectoryFilesLoad) {
    for (const char* file : {"dorna4/i18n/en/base.kqt", "dorna4/i18n/en/progdata.kqt", "dorna2/i18n/en/base.kqt",
                             "dorna2/i18n/en/progdata.kqt"}) {
        EXPECT_EQ(i18n_loadTranslationFile(file), 1) << file;
    }
}

}  // namespace
