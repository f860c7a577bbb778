/*
 * Tests save_last_used_device, each in a fresh working directory that is removed afterwards. The
 * file lastbt.conf holds only the last address given, is cut to its length, has no line end, and
 * nothing is printed. When the file cannot be written, one error line is printed instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/last_used_device.h"
#include "tests/app/fresh_directory.h"

namespace {

// Runs each test in a fresh directory of its own.
class LastUsedDevice : public testing::Test {
protected:
    void SetUp() override {
        fresh.enter("lastbt");
        dir = fresh.path();
    }
    void TearDown() override {
        fresh.leave();
    }
    // Reads the whole file in binary, so an empty file or a missing line end shows exactly.
    static std::string contents() {
        std::ifstream in("lastbt.conf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    testdir::FreshDirectory fresh;
    std::string dir;
};

TEST_F(LastUsedDevice, HoldsExactlyTheLastAddress) {
    testing::internal::CaptureStdout();
    // The longer first address must be gone entirely once the shorter one is saved.
    save_last_used_device("00:11:22:33:44:55-and-more-text");
    save_last_used_device("AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(contents(), "AA:BB:CC:DD:EE:FF");  // truncated, no line end
    save_last_used_device("");
    EXPECT_EQ(contents(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(LastUsedDevice, AFileThatCannotBeWrittenIsReported) {
    if (geteuid() == 0) {
        // Root writes through permissions; a directory in the file's place fails for everyone.
        std::filesystem::create_directory("lastbt.conf");
    } else {
        // Leaves the directory readable and enterable but not writable, so the file cannot be
        // created. leave() restores owner permissions before removing it.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    testing::internal::CaptureStdout();
    save_last_used_device("AA:BB:CC:DD:EE:FF");
    // Flushes stdout so the printed line is in the captured output before it is read.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Saving last BT error\n");
}

}  // namespace
