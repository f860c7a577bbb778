// The start's check of the data directory: one line names the first file of the build's data
// that the working directory lacks, and says where the mirror reads its data from; a complete
// data directory gives no line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "app/startup.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary directory that is made the working directory. The earlier
// working directory is restored afterwards.
class DataDirectoryCheck : public testing::Test {
protected:
    void SetUp() override {
        char buf[PATH_MAX];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        saved = buf;
        char pattern[] = "/tmp/mirror-data-XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern becomes the new directory's path.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        // The old working directory is restored before the tree is removed, so later tests start
        // where they began.
        ASSERT_EQ(chdir(saved.c_str()), 0);
        fs::remove_all(dir);
    }
    // The build's data directory, each file linked into the working directory.
    void linkTheBuildsData() {
        const fs::path data = std::string(MIRROR_BINARY_DIR) + "/data";
        // The recursive walk reaches a directory before its contents, so each link's parent exists
        // by the time the link is made.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
            const fs::path here = fs::path(dir) / fs::relative(entry.path(), data);
            if (entry.is_directory()) {
                fs::create_directories(here);
            } else {
                fs::create_symlink(entry.path(), here);
            }
        }
    }
    static std::string check() {
        testing::internal::CaptureStderr();
        mirror_check_data_directory();
        return testing::internal::GetCapturedStderr();
    }
    // line(x) is the exact warning for x. line("") gives the tail that is shared by every warning.
    std::string line(const std::string& missing) const {
        return "warning: " + missing + " not found in " + dir +
               ": the mirror reads its data from its working directory (build/release/data); it goes on without "
               "them\n";
    }

    std::string saved;
    std::string dir;
};

TEST_F(DataDirectoryCheck, ACompleteDataDirectoryGivesNoLine) {
    linkTheBuildsData();
    EXPECT_EQ(check(), "");
}

TEST_F(DataDirectoryCheck, TheFirstMissingFileIsNamedWithHowManyMore) {
    // With an empty directory, the first file reported missing is progdata.kqt, followed by a
    // count of the remaining missing files.
    const std::string printed = check();
    const std::string first = "warning: dorna4/i18n/en/progdata.kqt (and ";
    EXPECT_EQ(printed.rfind(first, 0), 0u) << printed;
    const size_t more = printed.find(" more) not found in " + dir + ": ");
    ASSERT_NE(more, std::string::npos) << printed;
    EXPECT_GT(std::stoi(printed.substr(first.size(), more - first.size())), 30) << "the texts and every picture";
    const std::string rest = line("");
    // The text after " more)" must equal the tail of an ordinary warning.
    EXPECT_EQ(printed.substr(more + std::string(" more)").size()), rest.substr(rest.find(" not found in ")));
}

TEST_F(DataDirectoryCheck, APictureThatIsMissingIsNamed) {
    linkTheBuildsData();
    // With one file missing, only its name appears. With a second missing, vantelo is named and
    // e50 becomes the "1 more".
    fs::remove(dir + "/img/e50.kqb");
    EXPECT_EQ(check(), line("img/e50.kqb"));
    fs::remove(dir + "/img/vantelo.kqb");
    EXPECT_EQ(check(), line("img/vantelo.kqb (and 1 more)"));
}

}  // namespace
