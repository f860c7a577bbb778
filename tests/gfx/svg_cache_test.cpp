/*
 * Exercises svgLazyRender, which turns an EMBEDDED_SVGZ image record into an svgrender_image and
 * remembers the result in image2render under the record's address. svgRecord builds such records
 * by hand. The tests check four things: a second call returns the stored image, a stored null is
 * rendered again, nothing renders once doExit is set, and malformed records give null without a
 * message. The cache is shared by all tests, so each test makes fresh records, and TearDown clears
 * doExit so later tests can render again.
 */
#include "gfx/svg_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "gfx/exit_flag.h"
#include "tests/gfx/fixture_file.h"

namespace {

// An EMBEDDED_SVGZ record of the given height around the SVG data. The cache is keyed by the
// record's address, so records live as long as the process, like the built-in ones.
image* svgRecord(const std::string& svg, uint16_t width, uint16_t height, uint16_t designHeight) {
    // A std::list never moves its elements, and the vectors inside keep their buffers, so every
    // record handed out earlier keeps its address as more are added.
    static std::list<std::vector<uint32_t>> records;
    // Holds 16 bytes ahead of the SVG data, rounded up to whole 32-bit words so the header is
    // word-aligned: a 77-byte SVG gets (16 + 77 + 3) / 4 = 24 words.
    std::vector<uint32_t>& block = records.emplace_back((16 + svg.size() + 3) / 4);
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    image header{width, height, GFX_ENC_EMBEDDED_SVGZ};
    std::memcpy(bytes, &header, sizeof header);
    const uint32_t length = uint32_t(svg.size());
    std::memcpy(bytes + GFX_SVGZ_LENGTH_OFFSET, &length, 4);
    std::memcpy(bytes + GFX_SVGZ_DESIGN_HEIGHT_OFFSET, &designHeight, 2);
    std::memcpy(bytes + GFX_SVGZ_DATA_OFFSET, svg.data(), svg.size());
    return reinterpret_cast<image*>(bytes);
}

class SvgCache : public testing::Test {
protected:
    void TearDown() override { doExit = false; }
};

TEST_F(SvgCache, RendersOnceAtTheRecordsHeightInFormatZero) {
    svgrender_set_format(SVGRENDER_FORMAT_RGBA);  // the cache selects its own format
    // The record asks for 8 x 4 pixels from an SVG of design height 2, so the picture is drawn at
    // twice its size.
    const auto record = svgRecord(readFixture("notched_4x2.svgz"), 8, 4, 2);
    svgrender_image* first = svgLazyRender(record);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 8);
    EXPECT_EQ(first->height, 4);
    // The alpha mask shows the format-zero layout even though RGBA was selected above.
    EXPECT_EQ(first->amask, 0xFF000000u);
    const uint8_t blue[4] = {0xFF, 0x00, 0x00, 0xFF};
    // Byte 16 is pixel (4, 0) of the 8-pixel row, stored blue, green, red, alpha, so this is
    // opaque blue.
    EXPECT_EQ(std::memcmp(first->data + 4 * 4, blue, 4), 0);
    EXPECT_EQ(svgLazyRender(record), first);
    EXPECT_EQ(image2render.at(record), first);
}

TEST_F(SvgCache, AFailedRenderIsTriedAgain) {
    std::string svg = readFixture("red_100x50.svg");
    svg[0] = 'x';  // no longer XML
    auto record = svgRecord(svg, 20, 10, 50);
    testing::internal::CaptureStderr();
    // The failure is silent and still leaves an entry in the map, holding null.
    EXPECT_EQ(svgLazyRender(record), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(image2render.at(record), nullptr);
    // Restores the first byte of the SVG inside the record, so a retry can only succeed if a
    // stored null is not treated as final.
    reinterpret_cast<uint8_t*>(record)[GFX_SVGZ_DATA_OFFSET] = '<';
    svgrender_image* img = svgLazyRender(record);
    ASSERT_NE(img, nullptr);
    // Record height 10 over design height 50 scales the 100 x 50 fixture by 0.2.
    EXPECT_EQ(img->width, 20);
    EXPECT_EQ(img->height, 10);
}

TEST_F(SvgCache, RendersNothingOnceTheProgramIsExiting) {
    const auto cached = svgRecord(readFixture("red_100x50.svg"), 10, 5, 50);
    const auto fresh = svgRecord(readFixture("red_100x50.svg"), 4, 2, 50);
    ASSERT_NE(svgLazyRender(cached), nullptr);
    doExit = true;
    // Even an image that is already cached is withheld once exiting.
    EXPECT_EQ(svgLazyRender(cached), nullptr);
    EXPECT_EQ(svgLazyRender(fresh), nullptr);
    // A record first seen while exiting gets no map entry at all.
    EXPECT_EQ(image2render.count(fresh), 0u);
}

TEST_F(SvgCache, BadRecordsGiveNull) {
    // A design height of 0 leaves no scale to derive, and the call gives null without printing
    // anything.
    const auto noDesignHeight = svgRecord(readFixture("red_100x50.svg"), 10, 5, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(svgLazyRender(noDesignHeight), nullptr);
    EXPECT_EQ(svgLazyRender(nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
