/*
 * Checks how StandaloneTextArea turns text into lines and how its settings act on that layout.
 * linesOf flattens the laid-out lines into Line values, joining the pieces with '|' so that a kept
 * space shows as "| |". layout builds an area of a given width and forces reparse before reading
 * the lines. The parameterised cases cover breaking, spaces, newlines, tabs, slashes, wide
 * characters, tags and indent levels. The remaining tests cover tag callbacks that switch colour,
 * font and icons, the line skip, when layout runs, the dimensions, scroll clamping and the
 * defaults of a new area.
 */
#include "gfx/text_area.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// All layouts use this font: letters advance 5, a space 3, and the line skip at 100 percent is 12.
const trueFont* layoutFont() { return areaFont().font(); }

// A laid-out line as text: pieces joined by '|', icons as "[icon]".
struct Line {
    // Width is the summed advance of the pieces, and spaceCount is the number of space pieces kept
    // on the line. endsParagraph is true for lines closed by a newline or by the end of the text
    // and false for wrapped ones. indent is the level in force.
    std::string pieces;
    int width;
    int spaceCount;
    bool endsParagraph;
    int indent = 0;

    // The defaulted comparison covers all five fields, so cases that leave indent out expect level
    // 0.
    bool operator==(const Line&) const = default;
};

// Lets gtest print a mismatching Line in the same brace form the cases are written in.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << "{\"" << line.pieces << "\", " << line.width << ", " << line.spaceCount << ", "
               << line.endsParagraph << ", " << line.indent << "}";
}

std::vector<Line> linesOf(const StandaloneTextArea& area) {
    std::vector<Line> result;
    for (const StandaloneTextArea::LineData& data : area.lines()) {
        std::string pieces;
        for (const StandaloneTextArea::word_data& word : data.words) {
            if (!pieces.empty()) {
                pieces += "|";
            }
            // Icon pieces carry no text, so they are told apart by their icon pointer.
            pieces += word.icon != nullptr ? "[icon]" : word.text;
        }
        result.push_back({pieces, data.width, data.spaceCount, data.endsParagraph, data.indent});
        // Laying out alone is expected to leave every line without a cached rendering.
        EXPECT_EQ(data.cache, nullptr);
    }
    return result;
}

std::vector<Line> layout(const std::string& text, int width) {
    // reparse is called explicitly because the area otherwise lays out only when a query needs the
    // lines, as LayoutHappensWhenAskedOrWhenNeeded shows.
    StandaloneTextArea area({0, 0, uint16_t(width), 100}, layoutFont(), 0xFFFF, text);
    area.reparse();
    return linesOf(area);
}

struct LayoutCase {
    const char* name;
    std::string text;
    int width;
    std::vector<Line> lines;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class TextAreaLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextAreaLayout, Lines) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(layout(c.text, c.width), c.lines);
}

// Letters are 5 wide, a space 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAreaLayout,
    testing::Values(
        LayoutCase{"Empty", "", 40, {{"", 0, 0, true}}},
        LayoutCase{"OneLine", "ab cd", 40, {{"ab| |cd", 23, 1, true}}},
        LayoutCase{"FitsExactly", "aaa bb cc", 41, {{"aaa| |bb| |cc", 41, 2, true}}},
        LayoutCase{"OnePixelShort", "aaa bb cc", 40, {{"aaa| |bb", 28, 1, false}, {"cc", 10, 0, true}}},
        LayoutCase{"WrapDropsTheSpaceBeforeTheWord",
                   "aaa bb cc dd",
                   41,
                   {{"aaa| |bb| |cc", 41, 2, false}, {"dd", 10, 0, true}}},
        LayoutCase{"OfTwoSpacesOneStays",
                   "aaa bb cc  dd",
                   41,
                   {{"aaa| |bb| |cc| ", 44, 3, false}, {"dd", 10, 0, true}}},
        LayoutCase{"EscapedNewline", "ab\\ncd", 40, {{"ab", 10, 0, true}, {"cd", 10, 0, true}}},
        LayoutCase{"RealNewline", "ab\ncd", 40, {{"ab", 10, 0, true}, {"cd", 10, 0, true}}},
        LayoutCase{"NewlineAfterASpace", "ab \ncd", 40, {{"ab", 10, 0, true}, {"cd", 10, 0, true}}},
        LayoutCase{"TrailingNewlineGivesAnEmptyLine", "ab\n", 40, {{"ab", 10, 0, true}, {"", 0, 0, true}}},
        LayoutCase{"TabsOnlySeparate", "ab\tcd\\tef", 40, {{"ab|cd|ef", 30, 0, true}}},
        LayoutCase{"OtherWhiteSpaceIsDropped", "ab\rcd\v\fe", 40, {{"ab|cd|e", 25, 0, true}}},
        LayoutCase{"LeadingSpaceStays", " ab", 40, {{" |ab", 13, 1, true}}},
        LayoutCase{"LongWordStaysAlone", "abcdefghij", 20, {{"abcdefghij", 50, 0, true}}},
        LayoutCase{"LongWordMovesToItsOwnLine",
                   "ab abcdefghij cd",
                   20,
                   {{"ab", 10, 0, false}, {"abcdefghij", 50, 0, false}, {"cd", 10, 0, true}}},
        LayoutCase{"SlashStandsAlone", "x/y", 40, {{"x|/|y", 12, 0, true}}},
        LayoutCase{"SlashAllowsABreak", "xxx/yyy", 20, {{"xxx|/", 17, 0, false}, {"yyy", 15, 0, true}}},
        LayoutCase{"IdeographsBreakAnywhere",
                   "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x80",
                   20,
                   {{"\xE4\xB8\x80|\xE4\xBA\x8C", 16, 0, false}, {"\xE4\xB8\x80", 8, 0, true}}},
        LayoutCase{"ControlCharactersStayInsideWords", "a\x01" "b \x02" "c", 40,
                   {{"a\x01" "b| |c", 16 + 3 + 5, 1, true}}},
        LayoutCase{"BackslashEndingTheTextIsACharacter", "ab\\", 40, {{"ab\\", 16, 0, true}}},
        LayoutCase{"TagsSplitWordsWithoutASpace", "ab\\xcd", 40, {{"ab|cd", 20, 0, true}}},
        LayoutCase{"IndentFromTheNextLine",
                   "\\>ab\ncd\\>\nef\\<\\<\\<\ngh",
                   40,
                   {{"ab", 10, 0, true, 0}, {"cd", 10, 0, true, 1}, {"ef", 10, 0, true, 2}, {"gh", 10, 0, true, -1}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct TagFixture {
    // The static header gives every call the same address, so the tests can compare icon pointers.
    static const image* icon() {
        static const image header{7, 3, 0x12};  // only the width is read while laying out
        return &header;
    }
    static void tag(wchar_t tag, textArea_dynamicContext* context) {
        if (tag == 'r') {
            context->colour = 0xF800;
        } else if (tag == 'f') {
            context->font = sampleFont().font();
        } else if (tag == 'i') {
            context->icon = icon();
        } else if (tag == 'u') {
            *static_cast<int*>(context->user) += 1;
        }
    }
};

// The callback is set before reparse, so this layout sees the tags. The widths add up as a 5, b 5,
// space 3, c 5, then in the sample font A 4, the 7-wide icon and 6 for d, 35 in all. Each tag also
// splits the word it stands in, so "a" and "b" become separate pieces.
TEST(TextAreaTags, CallbackSwitchesColourAndFontAndInsertsIcons) {
    StandaloneTextArea area({0, 0, 200, 100}, layoutFont(), 0x001F, "a\\rb c\\fA\\id");
    area.setFontForTag(&TagFixture::tag);
    area.reparse();
    // after the font switch "A" is 4 wide and "d", which that font lacks, a 6-wide square
    const std::vector<Line> expected = {{"a|b| |c|A|[icon]|d", 5 + 5 + 3 + 5 + 4 + 7 + 6, 1, true}};
    EXPECT_EQ(linesOf(area), expected);
    const auto& words = area.lines()[0].words;
    EXPECT_EQ(words[0].colour, 0x001F);
    EXPECT_EQ(words[0].font, layoutFont());
    EXPECT_EQ(words[1].colour, 0xF800);
    EXPECT_EQ(words[2].colour, 0xF800);  // the space takes the current colour
    EXPECT_EQ(words[4].font, sampleFont().font());
    EXPECT_EQ(words[4].colour, 0xF800);
    EXPECT_EQ(words[5].icon, TagFixture::icon());
}

// Setting a callback leaves the existing lines as they were; the red colour appears only once
// reparse lays the text out again.
TEST(TextAreaTags, ACallbackTakesEffectAtTheNextLayout) {
    StandaloneTextArea area({0, 0, 200, 100}, layoutFont(), 0x001F, "a\\rb");
    area.reparse();
    area.setFontForTag(&TagFixture::tag);
    EXPECT_EQ(area.lines()[0].words[1].colour, 0x001F);
    area.reparse();
    EXPECT_EQ(area.lines()[0].words[1].colour, 0xF800);
}

TEST(TextAreaTags, HandleFunctionsPassTheUserPointer) {
    int calls = 0;
    textArea_handle area = gfx_textArea_create({0, 0, 200, 100}, layoutFont(), 0xFFFF, "a\\ub\\uc");
    textArea_params params{TEXT_ALIGN_LEFT, 0, &TagFixture::tag, 0, &calls, false};
    gfx_textArea_setParams(area, params);
    area->reparse();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(area->align(), TEXT_ALIGN_LEFT);
    EXPECT_EQ(area->lineSkipPercent(), 100);  // 0 leaves it

    int other = 0;
    // This three-argument callback receives its own user pointer as a parameter while
    // context->user stays null. Right after setText, with no reparse, the new counter holds 3 and
    // the old one stays at 2, so the earlier callback is no longer called.
    gfx_textArea_setFontForTag(
        area, [](wchar_t tag, textArea_dynamicContext* context, void* user) {
            EXPECT_EQ(context->user, nullptr);
            *static_cast<int*>(user) += tag == 'u';
        },
        &other);
    gfx_textArea_setText(area, "\\u\\u\\u");
    EXPECT_EQ(other, 3);
    EXPECT_EQ(calls, 2);
}

// The skip is 12 × percent / 100 with the fraction cut off: 90 gives 10.8, so 10; 70 gives 8.4, so
// 8; 150 gives 18.
TEST(TextArea, LineSkipComesFromTheBaseFontAndThePercentage) {
    StandaloneTextArea area({0, 0, 100, 100}, layoutFont(), 0xFFFF, "a");
    const std::pair<int, int> cases[] = {{100, 12}, {90, 10}, {70, 8}, {150, 18}};
    for (auto [percent, skip] : cases) {
        area.setLineSkipPercent(percent);
        EXPECT_EQ(area.lineSkip(), skip) << percent;
    }
}

// lineCount and lineSkip answer without laying out, but maxScrollTop needs the lines. At width 20
// every two-letter word gets its own line, because "aa bb" is 23 wide, so the result is 5 × 12 −
// 30 = 30. Widening to 40 fits "aa bb cc" (36) but not "aa bb cc dd" (49).
TEST(TextArea, LayoutHappensWhenAskedOrWhenNeeded) {
    StandaloneTextArea area({0, 0, 20, 30}, layoutFont(), 0xFFFF, "aa bb cc dd ee");
    EXPECT_EQ(area.lineCount(), 0);
    EXPECT_EQ(area.lineSkip(), 12);
    EXPECT_EQ(area.lineCount(), 0);  // neither lays out
    EXPECT_EQ(area.maxScrollTop(), 5 * 12 - 30);
    EXPECT_EQ(area.lineCount(), 5);

    area.setArea({5, 5, 20, 10});  // same width: the layout stays
    EXPECT_EQ(area.lineCount(), 5);
    area.setArea({5, 5, 40, 10});  // "aa bb cc" and "dd ee"
    EXPECT_EQ(area.lineCount(), 2);
    area.setText("aa");
    EXPECT_EQ(area.lineCount(), 1);
    EXPECT_EQ(area.text(), "aa");
}

// The width is that of the widest line, "abc" at 15, and the height is three lines of 12; the
// area's 10-row height does not limit it.
TEST(TextArea, DimensionsAreTheWidestLineAndTheLineHeights) {
    StandaloneTextArea area({0, 0, 40, 10}, layoutFont(), 0xFFFF, "a\nabc\nab");
    const rect size = area.getDimentions();
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
    EXPECT_EQ(size.w, 15);
    EXPECT_EQ(size.h, 36);
}

// The maximum is 5 × 12 − 30 = 30. Setting or scrolling past either end clamps the offset, and a
// call returns true only when the offset actually moved, so repeating 1000000 or scrolling by 0
// reports false.
TEST(TextArea, ScrollIsClampedAndReportsChanges) {
    textArea_handle area = gfx_textArea_create({0, 0, 40, 30}, layoutFont(), 0xFFFF, "a\nb\nc\nd\ne");
    EXPECT_EQ(gfx_textArea_maxScroll(area), 5 * 12 - 30);
    struct Step {
        bool byDelta;
        int value;
        int scroll;
        bool changed;
    };
    const Step steps[] = {{false, -5, 0, false}, {false, 1000000, 30, true}, {false, 1000000, 30, false},
                          {true, -7, 23, true},  {true, 0, 23, false},       {true, -100, 0, true},
                          {false, 12, 12, true}};
    for (const Step& step : steps) {
        const bool changed =
            step.byDelta ? gfx_textArea_scrollBy(area, step.value) : gfx_textArea_setScroll(area, step.value);
        EXPECT_EQ(changed, step.changed) << step.value;
        EXPECT_EQ(gfx_textArea_scroll(area), step.scroll);
    }
    // A new layout keeps the scroll offset.
    gfx_textArea_setText(area, "a");
    // Replacing the text drops the maximum to 0 but leaves the offset at 12.
    EXPECT_EQ(gfx_textArea_scroll(area), 12);
    EXPECT_EQ(gfx_textArea_maxScroll(area), 0);
}

// A new area justifies its text, uses the full line skip, starts unscrolled and has no cached
// rendering. setPosition moves only x and y and keeps the size.
TEST(TextArea, NewAreaDefaults) {
    textArea_handle area = gfx_textArea_create({1, 2, 3, 4}, layoutFont(), 0xFFFF, "x");
    EXPECT_EQ(area->align(), TEXT_ALIGN_JUSTIFY);
    EXPECT_EQ(area->lineSkipPercent(), 100);
    EXPECT_EQ(area->scrollTop(), 0);
    EXPECT_FALSE(area->cachedRendering());
    const rect r = gfx_textArea_area(area);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.h, 4);
    area->setPosition(-7, 9);
    EXPECT_EQ(area->area().x, -7);
    EXPECT_EQ(area->area().w, 3);
}

}  // namespace
