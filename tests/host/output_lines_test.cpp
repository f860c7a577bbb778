// The output pump's lines: bytes in as the program wrote them, whole lines out, never a piece of
// one; lines past the room are dropped whole, with every later one until half the room is free
// again, and one line says how many where they were dropped; a line longer than a pipe's buffer
// comes out whole; a last line without its line end comes out when the stream ends.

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

// Lines of mixed lengths: a long one that finds no room opens a gap, and the short ones after it
// that would fit go too, until the writer has taken the lines waiting down to half the room. A
// reader sees the lines before the gap, one count of it, then the lines after it.
TEST(OutputLines, OnceALineIsDroppedEveryLaterOneGoesTooUntilHalfTheRoomIsFreeAgain) {
    OutputLines lines(100);
    const auto add = [&lines](const std::string& line) { lines.add(line.data(), line.size()); };
    std::vector<std::string> taken;
    const auto take = [&lines, &taken](int count) {
        for (std::string line; count > 0 && lines.take(line); --count) {
            taken.push_back(line);
        }
    };
    std::vector<std::string> before;
    for (int i = 0; i < 9; ++i) {
        before.push_back("line " + std::to_string(i) + "...\n");  // 10 bytes each: 90 wait
        add(before.back());
    }
    add(std::string(19, 'L') + "\n");  // no room for 20 bytes: the gap begins
    add("s\n");                        // would fit
    take(3);                           // 60 bytes wait: more than half
    add("t\n");                        // would fit
    take(1);                           // 50 bytes wait: half the room is free
    add(std::string(59, 'M') + "\n");  // 60 bytes find no room: still the same gap
    add("after\n");
    add("and on\n");
    take(100);
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), {"4 lines of output were dropped while nobody read them\n", "after\n", "and on\n"});
    EXPECT_EQ(taken, expected);

    // Out of the gap: a line with no room opens a new one, counted where it was dropped.
    taken.clear();
    for (const std::string& line : before) {
        add(line);
    }
    add("x, 12 bytes\n");
    add("y\n");
    take(100);
    expected = before;
    expected.insert(expected.end(), {"2 lines of output were dropped while nobody read them\n"});
    EXPECT_EQ(taken, expected);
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
