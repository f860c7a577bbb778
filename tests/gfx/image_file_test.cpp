#include "gfx/image_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/rlealpha_encode.h"
#include "tests/gfx/rlealpha_walk.h"
#include "tools/pictures/kqb_writer.h"

namespace {

std::string tempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + "image_file_test_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<uint8_t> header(uint16_t w, uint16_t h, uint32_t flags) {
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &w, 2);
    std::memcpy(bytes.data() + 2, &h, 2);
    std::memcpy(bytes.data() + 4, &flags, 4);
    return bytes;
}

void append32(std::vector<uint8_t>* bytes, uint32_t v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes->insert(bytes->end(), p, p + 4);
}

// A 5 x 3 picture with opaque, partial and transparent pixels of several colours.
Picture samplePicture() {
    Picture p;
    p.width = 5;
    p.height = 3;
    p.argb = {0xFFFF0000, 0xFFFF0000, 0x80336699, 0x00000000, 0x00000000,
              0xFF00FF00, 0x01FFFFFF, 0xFE0000FF, 0xFF0000FF, 0x00000000,
              0x00000000, 0x00000000, 0xFF123456, 0xFF123456, 0xFF123456};
    return p;
}

const uint8_t* bytesOf(const image* img) { return reinterpret_cast<const uint8_t*>(img); }

uint32_t u32At(const image* img, size_t offset) {
    uint32_t v;
    std::memcpy(&v, bytesOf(img) + offset, 4);
    return v;
}

struct Loaded {
    image* img;
    std::string out;
};

Loaded load(const std::string& path) {
    testing::internal::CaptureStdout();
    image* img = gfx_loadImage(path.c_str());
    return {img, testing::internal::GetCapturedStdout()};
}

TEST(LoadImage, Rgb565FileLoadsAsAPlainImage) {
    const Picture p = samplePicture();
    std::vector<uint8_t> file = kqb_encode(p, 0);
    file[4] |= GFX_FLAG_SWAPXY;  // a stray layout bit is dropped: the result is always plain
    const Loaded r = load(tempFile("raw.kqb", file));
    ASSERT_NE(r.img, nullptr);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.img->width, 5);
    EXPECT_EQ(r.img->height, 3);
    EXPECT_EQ(r.img->flags, 0u);
    const uint16_t* px = gfx_imagePixels(r.img);
    EXPECT_EQ(px[0], 0xF800);
    EXPECT_EQ(px[3], 0x0000);             // transparent over black
    EXPECT_EQ(px[5], 0x07E0);
    EXPECT_EQ(px[14], kqb_rgb565(0xFF123456));
    gfx_destroyImage(r.img);
}

TEST(LoadImage, ColourAndAlphaRunsKeepTheirEncodingAndHeader) {
    const Picture p = samplePicture();
    std::vector<uint8_t> file = kqb_encode(p, 1);
    file[4] |= GFX_FLAG_SWAPXY;
    const Loaded r = load(tempFile("rgb565_rlealpha.kqb", file));
    ASSERT_NE(r.img, nullptr);
    EXPECT_EQ(r.img->flags, uint32_t(GFX_ENC_RGB565_RLEALPHA | GFX_FLAG_SWAPXY));
    const uint16_t* colour = gfx_imagePixels(r.img);
    EXPECT_EQ(colour[2], kqb_rgb565(0x80336699));  // straight colour, not darkened by its alpha
    // Codes: 2 x 255, 128, 2 x 0, 255, 1, 254, 255, 3 x 0, 3 x 255 -> 9 u16 codes.
    const size_t countOffset = 8 + 2 * 15;
    EXPECT_EQ(u32At(r.img, countOffset), 18u);
    const uint16_t expected[] = {0x01FF, 0x0080, 0x0100, 0x00FF, 0x0001, 0x00FE, 0x00FF, 0x0200, 0x02FF};
    ASSERT_EQ(std::memcmp(bytesOf(r.img) + countOffset + 4, expected, sizeof expected), 0);
    gfx_destroyImage(r.img);
}

TEST(LoadImage, AlphaOnlyFileKeepsItsFlagsAndCodes) {
    const Picture p = samplePicture();
    std::vector<uint8_t> file = kqb_encode(p, 6);
    file[4] |= GFX_FLAG_SWAPXY;
    const Loaded r = load(tempFile("rlealpha.kqb", file));
    ASSERT_NE(r.img, nullptr);
    EXPECT_EQ(r.img->flags, uint32_t(GFX_ENC_RLEALPHA | GFX_FLAG_SWAPXY));
    const uint32_t count = u32At(r.img, GFX_RLEALPHA_COUNT_OFFSET);
    ASSERT_EQ(count, file.size() - 12);
    EXPECT_EQ(std::memcmp(bytesOf(r.img) + 12, file.data() + 12, count), 0);
    const RleAlphaWalk walk = walkRleAlpha(bytesOf(r.img) + 12, count, 15);
    EXPECT_EQ(walk.codesUsed, count);
    EXPECT_EQ(walk.alpha, (std::vector<uint8_t>{255, 255, 129, 0, 0, 255, 1, 255, 255, 0, 0, 0, 255, 255, 255}));
    gfx_destroyImage(r.img);
}

// A 5 x 3 DXT1 file needs two blocks; the loader decodes them into a plain image and keeps only
// the pixels inside the picture.
TEST(LoadImage, Dxt1FileLoadsAsAPlainImage) {
    std::vector<uint8_t> file = header(5, 3, GFX_ENC_DXT1 | GFX_FLAG_SWAPXY);
    // Block 1: c0 red, c1 blue; rows of indices 0 1 2 3, 3 2 1 0, 1 1 1 1 (row 3 lies outside).
    file.insert(file.end(), {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x1B, 0x55, 0xFF});
    // Block 2: c0 = c1 green, three-colour palette; column 0 takes index 3 (black), 2 or 0.
    file.insert(file.end(), {0xE0, 0x07, 0xE0, 0x07, 0x03, 0x02, 0x00, 0x00});
    const Loaded r = load(tempFile("dxt1.kqb", file));
    ASSERT_NE(r.img, nullptr);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.img->flags, 0u);
    ASSERT_EQ(r.img->width, 5);
    ASSERT_EQ(r.img->height, 3);
    const std::vector<uint16_t> expected = {
        0xF800, 0x001F, 0xA00A, 0x5014, 0x0000,
        0x5014, 0xA00A, 0x001F, 0xF800, 0x07E0,
        0x001F, 0x001F, 0x001F, 0x001F, 0x07E0,
    };
    const uint16_t* px = gfx_imagePixels(r.img);
    EXPECT_EQ(std::vector<uint16_t>(px, px + 15), expected);
    gfx_destroyImage(r.img);
}

// The writer's DXT1 of a picture with two colours per block decodes to the same colours.
TEST(LoadImage, Dxt1RoundTripsThroughTheWriter) {
    Picture p;
    p.width = 10;
    p.height = 7;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            p.argb.push_back((x + y) % 3 == 0 ? 0xFF2040F0u : x < 4 ? 0xFFFFFFFFu : 0xFF000000u);
        }
    }
    const Loaded r = load(tempFile("dxt1_round_trip.kqb", kqb_encode(p, 4)));
    ASSERT_NE(r.img, nullptr);
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(gfx_imagePixels(r.img)[i], kqb_rgb565(p.argb[size_t(i)])) << i;
    }
    gfx_destroyImage(r.img);
}

// Codes counted in 4-byte words, padded with zeros, load as well; the count is kept as stored.
TEST(LoadImage, CodeCountInWordsLoads) {
    std::vector<uint8_t> file = header(8, 1, GFX_ENC_RLEALPHA);
    append32(&file, 2);
    file.insert(file.end(), {0x0F, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});  // 4 x 255, 4 x 0
    const Loaded r = load(tempFile("words.kqb", file));
    ASSERT_NE(r.img, nullptr);
    EXPECT_EQ(u32At(r.img, 8), 2u);
    const RleAlphaWalk walk = walkRleAlpha(bytesOf(r.img) + 12, 8, 8);
    EXPECT_EQ(walk.alpha, (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 0}));
    gfx_destroyImage(r.img);
}

// A file whose code area cannot come from its size is refused before anything is allocated for
// what its header claims: fewer code bytes than it counts, or codes that do not reach its last
// pixel (drawing would read past them). 13 bytes claiming 65535 x 65535 pixels would otherwise
// take 4 GiB and seconds for each blit near its bottom.
TEST(LoadImage, CodesThatCannotCoverThePictureAreRefused) {
    std::vector<uint8_t> onePixelShort(18, 0xFF);
    onePixelShort.push_back((46 << 2) | 3);
    struct Case {
        const char* what;
        uint16_t width, height;
        uint32_t encoding;
        uint32_t count;
        std::vector<uint8_t> codes;
    };
    const std::vector<Case> cases = {
        {"13 bytes claiming 65535 x 65535", 0xFFFF, 0xFFFF, GFX_ENC_RLEALPHA, 0xFFFFFFFFu, {0xFF}},
        {"count beyond the file", 8, 1, GFX_ENC_RLEALPHA, 3, {0x0F, 0x0D}},
        // 18 runs of 64 and one of 47: 1199 of 1200 pixels.
        {"one pixel short", 40, 30, GFX_ENC_RLEALPHA, 19, onePixelShort},
        // Four runs of 256 and one of 175.
        {"two-byte codes one pixel short", 40, 30, GFX_ENC_RGB565_RLEALPHA, 10,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAE}},
        {"an odd byte is no code", 2, 1, GFX_ENC_RGB565_RLEALPHA, 1, {0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = header(c.width, c.height, c.encoding);
        if (c.encoding == GFX_ENC_RGB565_RLEALPHA) {
            file.resize(file.size() + 2 * size_t(c.width) * c.height, 0x11);
        }
        append32(&file, c.count);
        file.insert(file.end(), c.codes.begin(), c.codes.end());
        const std::string path = tempFile("refused.kqb", file);
        const Loaded r = load(path);
        EXPECT_EQ(r.img, nullptr);
        EXPECT_EQ(r.out, "Content read fail: " + path + "\n");
        gfx_destroyImage(r.img);
    }
    // The same pictures with their last pixel covered load.
    std::vector<uint8_t> file = header(40, 30, GFX_ENC_RLEALPHA);
    append32(&file, 19);
    file.resize(file.size() + 19, 0xFF);
    const Loaded covered = load(tempFile("covered.kqb", file));
    ASSERT_NE(covered.img, nullptr);
    gfx_destroyImage(covered.img);
}

TEST(LoadImage, FailuresAndTheirMessages) {
    const std::vector<uint8_t> rleAlpha = kqb_encode(samplePicture(), 6);
    const std::vector<uint8_t> raw = kqb_encode(samplePicture(), 0);
    const std::vector<uint8_t> dxt1 = kqb_encode(samplePicture(), 4);
    std::vector<uint8_t> countZero = header(4, 4, GFX_ENC_RLEALPHA);
    append32(&countZero, 0);
    countZero.insert(countZero.end(), {0xFF, 0xFF});
    std::vector<uint8_t> huge = header(0xFFFF, 0xFFFF, GFX_ENC_RGB565);
    huge.resize(64, 0xAB);
    const std::string missing = testing::TempDir() + "no_such_picture.kqb";
    struct Case {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing file", missing, "Couldn't find image " + missing + "\n"},
        {"empty file", tempFile("empty.kqb", {}), "Header read fail: @\n"},
        {"short header", tempFile("short_header.kqb", {5, 0, 3, 0, 6, 0, 0}), "Header read fail: @\n"},
        {"encoding 3", tempFile("enc3.kqb", header(2, 2, 3)), ""},
        {"encoding 7", tempFile("enc7.kqb", header(2, 2, 7)), ""},
        {"encoding 15", tempFile("enc15.kqb", header(2, 2, 15)), ""},
        {"count 0", tempFile("count0.kqb", countZero), ""},
        {"ends after its count", tempFile("ends_after_count.kqb", {rleAlpha.begin(), rleAlpha.begin() + 12}), ""},
        {"ends inside its count", tempFile("ends_in_count.kqb", {rleAlpha.begin(), rleAlpha.begin() + 10}), ""},
        {"raw without pixels", tempFile("raw_empty.kqb", header(5, 3, 0)), "Content read fail: @\n"},
        {"raw cut short", tempFile("raw_short.kqb", {raw.begin(), raw.end() - 1}), "Content read fail: @\n"},
        {"raw claiming 65535 x 65535", tempFile("raw_huge.kqb", huge), "Content read fail: @\n"},
        {"dxt1 one byte short", tempFile("dxt1_short.kqb", {dxt1.begin(), dxt1.end() - 1}), "Content read fail: @\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded r = load(c.path);
        EXPECT_EQ(r.img, nullptr);
        // "@" stands for the file's path: a file that cannot be read is named.
        std::string message = c.message;
        if (const size_t at = message.find('@'); at != std::string::npos) {
            message.replace(at, 1, c.path);
        }
        EXPECT_EQ(r.out, message);
        gfx_destroyImage(r.img);
    }
}

// Every prefix of a valid file either fails or loads an image whose codes cover all its pixels
// inside the block (the sanitizers catch a read past it).
TEST(LoadImage, TruncatedFilesNeverReadPastTheirBlock) {
    for (int encoding : {0, 1, 4, 6}) {
        const std::vector<uint8_t> file = kqb_encode(samplePicture(), encoding);
        for (size_t cut = 0; cut < file.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", " << cut << " bytes");
            const Loaded r = load(tempFile("cut.kqb", {file.begin(), file.begin() + ptrdiff_t(cut)}));
            if (r.img == nullptr) {
                continue;
            }
            if (encoding == 6) {
                const RleAlphaWalk walk = walkRleAlpha(bytesOf(r.img) + 12, 15, 15);
                EXPECT_EQ(walk.alpha.size(), 15u);
            } else if (encoding == 1) {
                const uint8_t* codes = bytesOf(r.img) + 8 + 2 * 15 + 4;
                size_t pixels = 0;
                for (size_t i = 0; pixels < 15; ++i) {
                    uint16_t code;
                    std::memcpy(&code, codes + 2 * i, 2);
                    pixels += (code >> 8) + 1u;
                }
            }
            gfx_destroyImage(r.img);
        }
    }
}

}  // namespace
