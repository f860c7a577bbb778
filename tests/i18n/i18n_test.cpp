/*
 * Exercises the translation table. Text, LZ4, blob and file loaders parse "KEY text" lines into
 * the global keyMap, and i18n looks a key up, by C string or std::string, returning "" when the
 * key is missing. Loaded texts keep their addresses, so pointers handed out earlier survive later
 * loads. The LZ4 helpers build the inputs the loaders take: a four-byte little-endian length of
 * the plain text followed by an LZ4 block, and, for a blob, one more four-byte header whose top
 * bit marks compression.
 */
#include "i18n/i18n.h"

#include <gtest/gtest.h>

#include <lz4.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The table lives for the whole process, so each test uses keys of its own prefix.

TEST(I18nDeathTest, NothingIsCreatedBeforeTheFirstLoad) {
    // A fresh process: the death-test child runs only this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Looks a key up through both overloads before any load and checks that keyMap is still null,
    // so a lookup alone creates nothing. An empty load then creates an empty table. The exit code
    // carries the result to the parent, which expects 0.
    EXPECT_EXIT(
        {
            bool ok = keyMap == nullptr && std::string(i18n("Lang")) == "" &&
                      std::string(i18n(std::string("Lang"))) == "" && keyMap == nullptr;
            i18n_loadTranslationData("");
            ok = ok && keyMap != nullptr && keyMap->size() == 0;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

struct LineCase {
    const char* text;  // loaded as one translation text
    const char* key;
    const char* expected;
};

// All cases load into the same table, so each uses its own key. Escapes: backslash-n gives a line
// feed, a doubled backslash gives one backslash, any other escaped character stands for itself,
// and a backslash just before the line feed disappears. The key ends at the first blank, and only
// that one blank is dropped.
TEST(I18n, LineFormatAndEscapes) {
    const std::vector<LineCase> cases = {
        {"L1 x\\ny\n", "L1", "x\ny"},
        {"L2 back\\\\slash\n", "L2", "back\\slash"},
        {"L3 \\qdropped\\\n", "L3", "qdropped"},
        {"L4  leading\n", "L4", " leading"},
        {"L5 several words  and blanks \n", "L5", "several words  and blanks "},
        {"L6 \n", "L6", ""},
        {"L7\n", "L7", ""},                       // no blank: ignored
        {"L8 unterminated", "L8", ""},            // after the last line feed: ignored
        {"L9 first\nL9 second\n", "L9", "second"},  // later text wins
        {"L\\10 joined\n", "L10", "joined"},      // escapes resolve before the key is cut
        {"L11\\ x\n", "L11", "x"},                // an escaped blank still separates
        {"L12 a\r\n", "L12", "a\r"},              // only the line feed ends a line
        {"\nL13 after an empty line\n", "L13", "after an empty line"},
        {"l14 lower\n", "L14", ""},  // keys are case-sensitive
        {"L15 UTF-8 µ ñ €\n", "L15", "UTF-8 µ ñ €"},
    };
    for (const LineCase& c : cases) {
        i18n_loadTranslationData(c.text);
        EXPECT_STREQ(i18n(c.key), c.expected) << c.text;
    }
}

// A miss inserts the key once, so a second miss leaves the size as it was. A null key also gives
// "".
TEST(I18n, MissingKeysGiveTheEmptyTextAndAnEntry) {
    i18n_loadTranslationData("M1 one\n");
    std::size_t before = keyMap->size();
    EXPECT_STREQ(i18n("M_missing"), "");
    EXPECT_EQ(keyMap->size(), before + 1);
    EXPECT_STREQ(i18n("M_missing"), "");
    EXPECT_EQ(keyMap->size(), before + 1);
    EXPECT_STREQ(i18n(nullptr), "");
}

// A 49-character key loads and is found through both overloads; a 50-character key is never found,
// even though its line was loaded.
TEST(I18n, KeysOfFiftyCharactersAreNeverLookedUp) {
    const std::string key49 = std::string("K") + std::string(48, 'a');
    const std::string key50 = std::string("K") + std::string(49, 'a');
    i18n_loadTranslationData((key49 + " forty-nine\n" + key50 + " fifty\n").c_str());
    EXPECT_STREQ(i18n(key49), "forty-nine");
    EXPECT_STREQ(i18n(key49.c_str()), "forty-nine");
    EXPECT_STREQ(i18n(key50), "");
    EXPECT_STREQ(i18n(key50.c_str()), "");
}

// A reload only overwrites keys it contains, so S2 keeps both its text and its address. S1 gets
// new storage instead of having its old text overwritten, which is why start still reads "Start".
TEST(I18n, TextsStayValidAcrossReloads) {
    i18n_loadTranslationData("S1 Start\nS2 Stop\n");
    const char* start = i18n("S1");
    const char* stop = i18n("S2");
    // Another language replaces S1 and lacks S2; a widget may still hold the old pointers.
    i18n_loadTranslationData("S1 Anfang\n");
    EXPECT_STREQ(start, "Start");
    EXPECT_STREQ(i18n("S1"), "Anfang");
    EXPECT_STREQ(i18n("S2"), "Stop");
    EXPECT_EQ(i18n("S2"), stop);
    // Loading the first language again gives back the same storage: reloads do not grow memory.
    i18n_loadTranslationData("S1 Start\n");
    EXPECT_EQ(i18n("S1"), start);
}

// Sizes the buffer first to LZ4_compressBound and then trims it to the bytes LZ4_compress_default
// wrote. For a 10-byte text the first four bytes are 0A 00 00 00.
std::vector<unsigned char> lz4Payload(const std::string& text) {
    std::vector<unsigned char> payload(4 + LZ4_compressBound(int(text.size())));
    uint32_t n = uint32_t(text.size());
    for (int i = 0; i < 4; ++i) {
        payload[i] = uint8_t(n >> (8 * i));
    }
    int size = LZ4_compress_default(text.data(), reinterpret_cast<char*>(payload.data() + 4), int(text.size()),
                                    int(payload.size() - 4));
    payload.resize(4 + size_t(size));
    return payload;
}

// A 30-byte payload gives the header 1E 00 00 80.
std::vector<unsigned char> blobOf(const std::vector<unsigned char>& payload) {
    std::vector<unsigned char> blob(4);
    uint32_t header = uint32_t(payload.size()) | 0x80000000u;
    for (int i = 0; i < 4; ++i) {
        blob[i] = uint8_t(header >> (8 * i));
    }
    blob.insert(blob.end(), payload.begin(), payload.end());
    return blob;
}

// Each of the 2000 lines has its own key and an escaped line feed. The first and last keys
// therefore show that the whole decompressed text was parsed and its escapes applied.
TEST(I18nLz4, RoundTrip) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        const std::string number = std::to_string(i);
        text.append("Z").append(number).append(" text number ").append(number).append("\\n(two lines)\n");
    }
    ASSERT_GT(text.size(), 16383u);  // larger than any stack buffer a loader might use
    std::vector<unsigned char> payload = lz4Payload(text);
    EXPECT_EQ(i18n_loadTranslationDataLZ4(payload.data(), unsigned(payload.size())), 1);
    EXPECT_STREQ(i18n("Z0"), "text number 0\n(two lines)");
    EXPECT_STREQ(i18n("Z1999"), "text number 1999\n(two lines)");

    std::vector<unsigned char> blob = blobOf(lz4Payload("ZB compressed blob\n"));
    EXPECT_EQ(i18n_loadTranslationBlob(blob.data()), 1);
    EXPECT_STREQ(i18n("ZB"), "compressed blob");

    // With the header's top bit clear, the bytes after the header are loaded as uncompressed text.
    const unsigned char plain[] = {19, 0, 0, 0, 'Z', 'P', ' ', 'p', 'l', 'a', 'i', 'n', '\n', 0};
    EXPECT_EQ(i18n_loadTranslationBlob(plain), 1);
    EXPECT_STREQ(i18n("ZP"), "plain");
}

// Fewer than four bytes cannot hold the length, and the load fails. A zero length succeeds without
// loading anything, with or without a byte after the header.
TEST(I18nLz4, ShortAndEmptyPayloads) {
    const unsigned char zero[] = {0, 0, 0, 0, 0};
    EXPECT_EQ(i18n_loadTranslationDataLZ4(zero, 3), 0);
    EXPECT_EQ(i18n_loadTranslationDataLZ4(zero, 4), 1);
    EXPECT_EQ(i18n_loadTranslationDataLZ4(zero, 5), 1);
}

TEST(I18nLz4, CorruptedPayloadsLoadNothing) {
    const std::string text = "C1 the quick brown fox jumps over the lazy dog\nC2 the quick brown fox again\n";
    const std::vector<unsigned char> good = lz4Payload(text);
    ASSERT_EQ(i18n_loadTranslationDataLZ4(good.data(), unsigned(good.size())), 1);
    // Overwrites C1 and C2 after a good load, so any failed load below that still wrote text would
    // show as a change.
    i18n_loadTranslationData("C1 unchanged\nC2 unchanged\n");

    struct Corruption {
        const char* what;
        std::vector<unsigned char> payload;
        unsigned length;
    };
    // Copies the good payload with a different length in its header, so the block stays valid but
    // disagrees with the header.
    auto withLength = [&](uint32_t n) {
        std::vector<unsigned char> p = good;
        for (int i = 0; i < 4; ++i) {
            p[i] = uint8_t(n >> (8 * i));
        }
        return p;
    };
    std::vector<unsigned char> badToken = good;
    badToken[4] = 0xFF;  // a literal run far longer than the block
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    const unsigned size = unsigned(good.size());
    // Every mismatch between header, block and given length must return 0 and leave the table
    // untouched. This covers lengths far beyond the text and a block one byte too short or too
    // long.
    const std::vector<Corruption> cases = {
        {"header promises more text", withLength(uint32_t(text.size() + 10)), size},
        {"header promises less text", withLength(uint32_t(text.size() - 10)), size},
        {"header promises 4 GiB", withLength(0xFFFFFFFFu), size},
        {"header promises 2 GiB", withLength(0x7FFFFFFFu), size},
        {"block cut short", good, size - 5},
        {"only the header", good, 4},
        {"bad literal length", badToken, size},
        {"block one byte short", good, size - 1},
        {"block with a byte too many", longer, size + 1},
    };
    for (const Corruption& c : cases) {
        EXPECT_EQ(i18n_loadTranslationDataLZ4(c.payload.data(), c.length), 0) << c.what;
        EXPECT_STREQ(i18n("C1"), "unchanged") << c.what;
        EXPECT_STREQ(i18n("C2"), "unchanged") << c.what;
    }
}

TEST(I18nFile, LoadsLinesAndKeepsTheTableWhenMissing) {
    namespace fs = std::filesystem;
    // The process id keeps this directory apart from other runs.
    fs::path dir = fs::temp_directory_path() / (std::string("i18n_test_") + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "base.kqt";
    {
        std::ofstream out(file, std::ios::binary);
        // The line noblank has no blank separator and is skipped.
        out << "F1 one\nF2 two\\nlines\nnoblank\nF3 " << std::string(9000, 'w') << "\nF4 last, no line feed";
    }
    // Setting F4 first shows that the file's last line, which has no line feed, is ignored.
    i18n_loadTranslationData("F4 before\n");
    EXPECT_EQ(i18n_loadTranslationFile(file.c_str()), 1);
    EXPECT_STREQ(i18n("F1"), "one");
    EXPECT_STREQ(i18n("F2"), "two\nlines");
    EXPECT_STREQ(i18n("F4"), "before");
    // A line longer than the read buffer arrives in pieces; only the piece with the line feed
    // is parsed, and it has no blank here, so F3 is not set.
    EXPECT_STREQ(i18n("F3"), "");

    std::size_t before = keyMap->size();
    // A missing file returns 0 and adds no entries.
    EXPECT_EQ(i18n_loadTranslationFile((dir / "missing.kqt").c_str()), 0);
    EXPECT_EQ(keyMap->size(), before);
    fs::remove_all(dir);
}

}  // namespace
