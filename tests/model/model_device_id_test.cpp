/*
 * Checks the helpers for the device id and for stored game data. The id tests write straight into
 * the shared `_bt_id` buffer, so each test puts back the starting text before it returns. The
 * game-data test builds a scratch folder of games and runs the erase twice. It compares the
 * printed failure lines with the four folders that the erase walks in index order: bunny, plane,
 * rose and rose_r. It also checks that `game_filesPresent` follows the file on disk.
 */
#include "model/model_bt_id.h"
#include "model/model_game_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(ModelBtId, IdFollowsTheConnectedAddress) {
    // The id is the last four characters after the dash, so a buffer ending in dashes reads as
    // "----", and text with no hexadecimal digits gives the number 0.
    std::strcpy(_bt_id, "VynPlusProWQ-----");
    EXPECT_STREQ(bt_id_text(), "----");
    EXPECT_EQ(bt_id_number(bt_id_text()), 0u);

    // The address overwrites the four characters after the dash, so "A1B2" reads back as the text
    // "A1B2" and as the number 0xA1B2.
    bt_id_takeAddress("A1B2");
    EXPECT_STREQ(_bt_id, "VynPlusProWQ-A1B2");
    EXPECT_STREQ(bt_id_text(), "A1B2");
    EXPECT_EQ(bt_id_number(bt_id_text()), 0xA1B2u);

    bt_id_takeAddress("c3d4e5");  // only the first four are taken
    EXPECT_STREQ(bt_id_text(), "c3d4");
    bt_id_takeAddress("");  // nothing known yet: the id stays
    EXPECT_STREQ(bt_id_text(), "c3d4");
    // "9Z" overwrites only the first two characters of "c3d4", which leaves "9Zd4". Parsing then
    // stops at the "Z", so only the leading "9" counts.
    bt_id_takeAddress("9Z");  // a short id replaces only what it has
    EXPECT_STREQ(bt_id_text(), "9Zd4");
    EXPECT_EQ(bt_id_number(bt_id_text()), 9u);  // leading hexadecimal digits only

    // An empty buffer still gives the dashes. The next line restores the starting text so that
    // later tests find it unchanged.
    _bt_id[0] = '\0';
    EXPECT_STREQ(bt_id_text(), "----");
    std::strcpy(_bt_id, "VynPlusProWQ-----");
}

// Only the low 16 bits are kept: "12345" parses as 0x12345 and comes back as 0x2345. A leading
// sign, a "0x" prefix or empty text gives 0.
TEST(ModelBtId, NumbersKeepSixteenBits) {
    EXPECT_EQ(bt_id_number("FFFF"), 0xFFFFu);
    EXPECT_EQ(bt_id_number("12345"), 0x2345u);
    EXPECT_EQ(bt_id_number("-12"), 0u);
    EXPECT_EQ(bt_id_number("0x12"), 0u);
    EXPECT_EQ(bt_id_number(""), 0u);
}

TEST(ModelGameData, SavedStatesAreRemovedAndFailuresReportedInOrder) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("model_games_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (const char* game : {"bunny", "rose"}) {
        std::filesystem::create_directories(dir / game);
        std::ofstream(dir / game / "storage.lon") << "progress";
    }
    // A second file in a game folder shows that only storage.lon is removed.
    std::ofstream(dir / "rose" / "keep.lon") << "other";
    const std::string root = dir.string() + "/";

    testing::internal::CaptureStdout();
    // On the first run, bunny and rose have saved states, so deleting them prints nothing. Folders
    // 1 (plane) and 3 (rose_r) were never created, so each of them prints a failure line with its
    // index.
    game_eraseSavedStates(root.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "failed to delete (1): " + root + "plane/storage.lon\n" + "failed to delete (3): " + root +
                       "rose_r/storage.lon\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "bunny" / "storage.lon"));
    EXPECT_FALSE(std::filesystem::exists(dir / "rose" / "storage.lon"));
    EXPECT_TRUE(std::filesystem::exists(dir / "rose" / "keep.lon"));

    testing::internal::CaptureStdout();
    // All four states are gone by now, so every folder prints a failure line, still in index
    // order.
    game_eraseSavedStates(root.c_str());
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "failed to delete (0): " + root + "bunny/storage.lon\n" + "failed to delete (1): " + root +
                       "plane/storage.lon\n" + "failed to delete (2): " + root + "rose/storage.lon\n" +
                       "failed to delete (3): " + root + "rose_r/storage.lon\n");

    // `game_filesPresent` is false until the file exists, and an empty file counts as present.
    EXPECT_FALSE(game_filesPresent((root + "bunny/app.lua").c_str()));
    std::ofstream(dir / "bunny" / "app.lua") << "";
    EXPECT_TRUE(game_filesPresent((root + "bunny/app.lua").c_str()));
    std::filesystem::remove_all(dir);
}

}  // namespace
