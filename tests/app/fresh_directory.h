#pragma once
// A fresh working directory for one test: made under /tmp and entered in the test's set-up, left
// and removed (whatever permissions the test gave it) in its tear-down, so that files the code
// under test writes into its working directory never reach the tree the tests run from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

namespace testdir {

class FreshDirectory {
public:
    // Makes "/tmp/PREFIX-XXXXXX" and makes it the working directory.
    void enter(const std::string& prefix) {
        char buf[PATH_MAX];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        saved = buf;
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    // Goes back to the working directory of before and removes the fresh one.
    void leave() {
        ASSERT_EQ(chdir(saved.c_str()), 0);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    const std::string& path() const { return dir; }

private:
    std::string saved;
    std::string dir;
};

}  // namespace testdir
