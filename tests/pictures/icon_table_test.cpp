// The icon table's clear rows: read from the table, and kept empty when the icon is drawn, with the
// drawing as large as the rest of the image allows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pictures/icon_table.h"
#include "tools/pictures/picture.h"

namespace {

// Reads a table of the given lines from a file of its own.
bool readLines(const std::string& lines, std::vector<IconEntry>* entries, std::string* error) {
    const std::string path = "/tmp/icon-table-test-" + std::to_string(getpid()) + ".table";
    std::ofstream(path) << lines;
    const bool read = icon_readTable(path, entries, error);
    std::remove(path.c_str());
    return read;
}

TEST(IconTable, ClearRowsAreReadOrTheLineIsRefused) {
    struct Case {
        const char* line;
        bool read;
        int top, bottom;
    };
    const Case cases[] = {
        {"image_x 160 184 own:tens 8\n", true, 0, 0},
        {"image_x 160 184 own:tens 8 clear:0,48\n", true, 0, 48},
        {"image_x 256 272 own:emg_badge 8 clear:52,60\n", true, 52, 60},
        {"image_x 160 184 own:tens 8 clear:48\n", false, 0, 0},
        {"image_x 160 184 own:tens 8 clear:a,b\n", false, 0, 0},
        {"image_x 160 184 own:tens 8 clear:-1,4\n", false, 0, 0},
        {"image_x 160 184 own:tens 8 clear:0,48 more\n", false, 0, 0},
        {"image_x 160 184 own:tens 8 room:0,48\n", false, 0, 0},
        {"image_x 160 184 own:tens 8 clear:100,68\n", false, 0, 0},  // nothing left to draw in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<IconEntry> entries;
        std::string error;
        ASSERT_EQ(readLines(c.line, &entries, &error), c.read) << error;
        if (c.read) {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].clearTop, c.top);
            EXPECT_EQ(entries[0].clearBottom, c.bottom);
        } else {
            EXPECT_NE(error.find(":1:"), std::string::npos) << error;
        }
    }
}

TEST(IconTable, ClearRowsStayEmptyAndTheDrawingFillsTheRest) {
    // A filled square: it fills the narrower side of the area it is fitted into.
    const std::string square =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
        "<rect width=\"10\" height=\"10\"/></svg>";
    IconEntry entry;
    entry.width = 160;
    entry.height = 184;
    entry.margin = 8;
    entry.clearTop = 20;
    entry.clearBottom = 48;
    const PictureArea area = icon_drawingArea(entry);
    EXPECT_EQ(area.y, 28);
    EXPECT_EQ(area.h, 184 - 16 - 20 - 48);
    Picture picture;
    std::string error;
    ASSERT_TRUE(picture_renderSvgIn(square, entry.width, entry.height, area, &picture, &error)) << error;

    int top = picture.height, bottom = -1, left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.alphaAt(x, y) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Rows 28 to 127 hold the drawing, a square of that height centred across the image.
    EXPECT_EQ(top, 28);
    EXPECT_EQ(bottom, 127);
    EXPECT_EQ(right - left + 1, 100);
    EXPECT_EQ(left, (160 - 100) / 2);
}

}  // namespace
