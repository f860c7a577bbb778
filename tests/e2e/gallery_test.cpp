// The screen gallery against the probe build: the first picture is the no-connection screen;
// the registered probe screens each give a picture of their own; a second code of a screen
// already saved, a name the registry lacks, a code the mirror ignores and a screen the
// application does not build yet give none; a run of chosen codes keeps the folder's other
// pictures; the contact sheet lists exactly the pictures in the folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/harness/mirror.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The RGB565 pixel at (x, y) of a PNG, read back through ImageMagick; -1 when it cannot be read.
int pngPixel565(const std::string& path, int x, int y) {
    const std::string ppm = runCommand({"convert", path, "ppm:-"});
    std::istringstream header(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    if (magic != "P6" || maximum != 255 || x >= width || y >= height) {
        return -1;
    }
    const size_t at = size_t(header.tellg()) + 1 + (size_t(y) * size_t(width) + size_t(x)) * 3;
    if (at + 3 > ppm.size()) {
        return -1;
    }
    const auto r = uint8_t(ppm[at]), g = uint8_t(ppm[at + 1]), b = uint8_t(ppm[at + 2]);
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

TEST(Gallery, OnePicturePerBuiltScreenAndAContactSheet) {
    const std::string out = "/tmp/mirror-gallery-test-" + std::to_string(getpid());
    fs::create_directories(out);
    std::ofstream(out + "/99-stale.png") << "left by an earlier run";

    // 8: taken out of the probe's registry; 0: ignored; 35 and 38: both the fixed notice, saved
    // once; 19: the settings page and its variant in US English; 12/one-set: that variant of the
    // lock screen alone.
    Process gallery(programPath("mirror_gallery"),
                    {"--program", "e2e_mirror_probe_zmq", "--out", out, "--codes", "0,8,14,35,19,38,12/one-set"});
    const auto status = gallery.waitForExit(150s);
    ASSERT_TRUE(status.has_value()) << gallery.output();
    ASSERT_EQ(*status, 0) << gallery.output();

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(out)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"12-lockscreen-one-set.png", "14-main.png", "19-settings-us.png",
                                               "19-settings.png", "35-stimfscreen.png", "73-noconnectionscreen.png",
                                               "99-stale.png", "index.html"}))
        << gallery.output();

    EXPECT_EQ(pngPixel565(out + "/73-noconnectionscreen.png", 640, 220), 0xEF7D);
    EXPECT_EQ(pngPixel565(out + "/14-main.png", 640, 480), 0x001F);
    EXPECT_EQ(pngPixel565(out + "/19-settings.png", 640, 480), 0xF800);
    EXPECT_EQ(pngPixel565(out + "/19-settings.png", 5, 5), 0x2104);

    std::ifstream page(out + "/index.html");
    std::stringstream html;
    html << page.rdbuf();
    const std::string text = html.str();
    // In the order shown, and nothing else.
    const size_t first = text.find("src=\"73-noconnectionscreen.png\"");
    const size_t second = text.find("src=\"14-main.png\"");
    const size_t third = text.find("src=\"19-settings.png\"");
    const size_t kept = text.find("src=\"99-stale.png\"");
    EXPECT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, kept);
    EXPECT_NE(kept, std::string::npos);
    EXPECT_EQ(text.find("aboutscreen"), std::string::npos);
    EXPECT_EQ(text.find("emgprogrammes"), std::string::npos);
    EXPECT_NE(gallery.output().find("38: stimfscreen, saved already"), std::string::npos) << gallery.output();
    EXPECT_NE(gallery.output().find("8: aboutscreen, not built yet"), std::string::npos) << gallery.output();
    fs::remove_all(out);
}

TEST(Gallery, RefusesCodesAndSectionsItCannotShow) {
    const std::string out = "/tmp/mirror-gallery-refusals-" + std::to_string(getpid());
    struct Case {
        const char* codes;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"12/nosuch", 1, "12/nosuch: the screen script has no such section"},
        {"24/", 1, "24/: the screen script has no such section"},  // the session has variants only
        {"256", 2, "'256' is no screen code"},
        {"12/One Set", 2, "is no screen code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        Process gallery(programPath("mirror_gallery"), {"--program", "e2e_mirror_probe_zmq", "--out", out, "--codes", c.codes});
        const auto status = gallery.waitForExit(30s);
        ASSERT_TRUE(status.has_value()) << gallery.output();
        EXPECT_EQ(*status, c.status) << gallery.output();
        EXPECT_NE(gallery.output().find(c.says), std::string::npos) << gallery.output();
        EXPECT_FALSE(fs::exists(out + "/index.html"));
    }
    fs::remove_all(out);
}

}  // namespace
