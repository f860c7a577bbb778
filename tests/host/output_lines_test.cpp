// The output pump's lines: bytes in as the program wrote them, whole lines out, never a piece of
// one; lines past the room are dropped whole and a line says how many where they were dropped;
// a line longer than a pipe's buffer comes out whole; a last line without its line end comes
// out when the stream ends.

#include "host/output_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> takeAll(OutputLines& lines) {
    std::vector<std::string> taken;
    for (std::string line; lines.take(line);) {
        taken.push_back(line);
    }
    return taken;
}

TEST(OutputLines, OnlyWholeLinesComeOutHoweverTheBytesWereWritten) {
    const std::string text = "Initialized\nrelay reached at tcp://127.0.0.1:2500\n\ndevice away\nlast";
    const std::vector<std::string> expected = {"Initialized\n", "relay reached at tcp://127.0.0.1:2500\n", "\n",
                                               "device away\n"};
    // The sizes of the writes, repeated until the text is used up.
    const std::vector<std::vector<size_t>> writes = {{text.size()}, {1}, {5, 13, 2}, {12}, {40, 1}};
    for (const std::vector<size_t>& sizes : writes) {
        SCOPED_TRACE(testing::PrintToString(sizes));
        OutputLines lines(1024);
        std::vector<std::string> taken;
        size_t at = 0;
        for (size_t i = 0; at < text.size(); ++i) {
            const size_t size = std::min(sizes[i % sizes.size()], text.size() - at);
            lines.add(text.data() + at, size);
            at += size;
            for (const std::string& line : takeAll(lines)) {
                ASSERT_EQ(line.back(), '\n') << line;
                taken.push_back(line);
            }
            // Every line whose end has been written is out, and nothing after it.
            const size_t lastEnd = text.rfind('\n', at - 1);
            std::string out;
            for (const std::string& line : taken) {
                out += line;
            }
            EXPECT_EQ(out, lastEnd == std::string::npos ? "" : text.substr(0, lastEnd + 1));
        }
        EXPECT_EQ(taken, expected);
    }
}

TEST(OutputLines, LinesPastTheRoomAreDroppedWholeAndCountedWhereTheyWereDropped) {
    OutputLines lines(30);
    for (const char* line : {"line one.\n", "line two.\n", "line six.\n"}) {
        lines.add(line, 10);
    }
    // Full: four lines have no room; a short one would fit a piece of itself, but not whole.
    for (const char* line : {"dropped 1\n", "dropped 2\n", "dropped 3\n", "x\n"}) {
        lines.add(line, std::string(line).size());
    }
    std::string first;
    ASSERT_TRUE(lines.take(first));
    EXPECT_EQ(first, "line one.\n");
    // Room for one line again: it comes after the place of the drops.
    lines.add("line ten.\n", 10);
    lines.add("dropped 4\n", 10);
    EXPECT_EQ(takeAll(lines),
              (std::vector<std::string>{"line two.\n", "line six.\n",
                                        "4 lines of output were dropped while nobody read them\n", "line ten.\n",
                                        "1 line of output was dropped while nobody read it\n"}));
    // Said once: with room again, lines come out as they were written.
    lines.add("line 11\n", 8);
    EXPECT_EQ(takeAll(lines), (std::vector<std::string>{"line 11\n"}));
}

TEST(OutputLines, ALineLongerThanAPipeBufferComesOutWholeAndOneLongerThanTheRoomNotAtAll) {
    const std::string longLine = std::string(100'000, 'L') + "\n";  // a pipe holds 64 KiB
    const std::string tooLong = std::string(300'000, 'T') + "\n";
    OutputLines lines(256 * 1024);
    const std::string text = "before\n" + longLine + tooLong + "after\n";
    for (size_t at = 0; at < text.size(); at += 4096) {
        lines.add(text.data() + at, std::min<size_t>(4096, text.size() - at));
    }
    // Named rather than shown, when the test fails.
    std::vector<std::string> taken = takeAll(lines);
    for (std::string& line : taken) {
        line = line == longLine ? "<the long line>" : line.size() > 100 ? "<a piece of a long line>" : line;
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"before\n", "<the long line>",
                                               "1 line of output was dropped while nobody read it\n", "after\n"}));
}

TEST(OutputLines, TheLastLineWithoutItsLineEndComesOutWhenTheStreamEnds) {
    OutputLines lines(1024);
    lines.add("done\nthe last wor", 17);
    lines.add("ds", 2);
    EXPECT_EQ(takeAll(lines), (std::vector<std::string>{"done\n"}));
    lines.end();
    EXPECT_EQ(takeAll(lines), (std::vector<std::string>{"the last words"}));
    lines.end();  // nothing more to end
    EXPECT_TRUE(lines.empty());
}

}  // namespace
