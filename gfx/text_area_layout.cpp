// Second stage of text-area layout: words, spaces, newlines and tags into lines that fit the
// area's width.

#include "gfx/text_area.h"
#include "gfx/text_area_scan.h"

#include <utility>

void StandaloneTextArea::reparse() {
    dropLines();
    const int areaWidth = area_.w;
    const int space = spaceWidth();

    const trueFont* font = font_;
    uint16_t colour = colour_;
    int indentLevel = 0;
    LineData line;

    // A line ends without its trailing space (one); the next starts at the indentation level
    // reached so far, so a level change applies from the line after the one it occurs in.
    auto finishLine = [&](bool endsParagraph) {
        if (!line.words.empty() && line.words.back().icon == nullptr && line.words.back().text == " ") {
            line.words.pop_back();
            line.width -= space;
            line.spaceCount -= 1;
        }
        line.endsParagraph = endsParagraph;
        lines_.push_back(std::move(line));
        line = LineData{};
        line.indent = indentLevel;
    };

    textArea_scan(text_, [&](const scan_data& token) {
        switch (token.kind) {
        case scan_data::wordToken: {
            std::string word(token.text);
            int width = 0;
            gfx_sizeText(font, &width, nullptr, word.c_str());
            // A word wider than the area stays alone on its line; words are never split.
            if (line.width + width > areaWidth && line.width > 0) {
                finishLine(false);
            }
            line.width += width;
            line.words.push_back({std::move(word), colour, font, nullptr});
            break;
        }
        case scan_data::characterToken:
            if (token.character == ' ') {
                line.spaceCount += 1;
                line.width += space;
                line.words.push_back({" ", colour, font, nullptr});
            } else if (token.character == '\n') {
                finishLine(true);
            }
            break;
        case scan_data::tagToken: {
            if (token.character == '<') {
                indentLevel -= 1;
            } else if (token.character == '>') {
                indentLevel += 1;
            }
            textArea_dynamicContext context{0, font, colour, nullptr, nullptr};
            if (fontForTag_) {
                fontForTag_(token.character, &context);
            }
            if (context.icon != nullptr) {
                line.width += context.icon->width;
                line.words.push_back({"", colour, font, context.icon});
            }
            if (context.font != nullptr) {
                font = context.font;
            }
            colour = context.colour;
            break;
        }
        case scan_data::endToken:
            finishLine(true);
            break;
        }
    });
}
