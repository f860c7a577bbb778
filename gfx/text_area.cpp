/*
 * Ownership, settings and measurement of a StandaloneTextArea. Each line may own a cached image,
 * so destruction and move assignment free those images through dropLines, and a move empties the
 * source's line list so that only one object ever frees them. Setters that affect wrapping or
 * colour call reparse; measuring lays the text out on demand when there are no lines yet.
 */
#include "gfx/text_area.h"

#include <algorithm>
#include <utility>

StandaloneTextArea::StandaloneTextArea(rect area, const trueFont* font, uint16_t colour, const std::string& text)
    : text_(text), area_(area), font_(font), colour_(colour) {}

StandaloneTextArea::~StandaloneTextArea() { dropLines(); }

// std::exchange leaves the source with no lines, so its destructor cannot free the caches this
// object now holds.
StandaloneTextArea::StandaloneTextArea(StandaloneTextArea&& other) noexcept
    : text_(std::move(other.text_)),
      area_(other.area_),
      font_(other.font_),
      colour_(other.colour_),
      scrollTop_(other.scrollTop_),
      cachedRendering_(other.cachedRendering_),
      lines_(std::exchange(other.lines_, {})),
      fontForTag_(std::move(other.fontForTag_)),
      lineSkipPercent_(other.lineSkipPercent_),
      align_(other.align_) {}

StandaloneTextArea& StandaloneTextArea::operator=(StandaloneTextArea&& other) noexcept {
    if (this != &other) {
        // This object's own line images are freed before it takes over the source's lines;
        // overwriting lines_ alone would leak them.
        dropLines();
        text_ = std::move(other.text_);
        area_ = other.area_;
        font_ = other.font_;
        colour_ = other.colour_;
        scrollTop_ = other.scrollTop_;
        cachedRendering_ = other.cachedRendering_;
        lines_ = std::exchange(other.lines_, {});
        fontForTag_ = std::move(other.fontForTag_);
        lineSkipPercent_ = other.lineSkipPercent_;
        align_ = other.align_;
    }
    return *this;
}

void StandaloneTextArea::dropLines() {
    for (LineData& line : lines_) {
        gfx_destroyImage(line.cache);
    }
    lines_.clear();
}

// A null text becomes an empty one.
void StandaloneTextArea::setText(const char* text) { setText(std::string(text != nullptr ? text : "")); }

void StandaloneTextArea::setText(std::string text) {
    text_ = std::move(text);
    reparse();
}

void StandaloneTextArea::setFont(const trueFont* font) {
    if (font != font_) {
        font_ = font;
        reparse();
    }
}

void StandaloneTextArea::setFontColor(uint16_t colour) {
    colour_ = colour;
    reparse();
}

void StandaloneTextArea::setFontForTag(TagCallback callback) { fontForTag_ = std::move(callback); }

int StandaloneTextArea::lineSkip() const {
    return std::max<int>(font_->height, font_->lineHeight) * lineSkipPercent_ / 100;
}

int StandaloneTextArea::spaceWidth() const {
    int width = 0;
    gfx_sizeTextF(font_, &width, nullptr, " ");
    return width;
}

// Only the width changes where lines wrap; moving the area or changing its height keeps the
// layout.
void StandaloneTextArea::setArea(rect area) {
    const bool widthChanged = area.w != area_.w;
    area_ = area;
    if (widthChanged) {
        reparse();
    }
}

void StandaloneTextArea::setPosition(int x, int y) {
    area_.x = int16_t(x);
    area_.y = int16_t(y);
}

rect StandaloneTextArea::getDimentions() {
    if (lines_.empty()) {
        reparse();
    }
    int widest = 0;
    for (const LineData& line : lines_) {
        widest = std::max(widest, line.width);
    }
    // For example, 3 lines at a skip of 18 give a height of 54.
    const int height = std::max(0, lineCount() * lineSkip());
    return rect{0, 0, uint16_t(std::clamp(widest, 0, 0xFFFF)), uint16_t(std::min(height, 0xFFFF))};
}

int StandaloneTextArea::maxScrollTop() {
    if (lines_.empty()) {
        reparse();
    }
    // For example, 10 lines at a skip of 18 in an area 100 high give 80; text shorter than the
    // area gives 0.
    return std::max(0, lineCount() * lineSkip() - int(area_.h));
}

bool StandaloneTextArea::setScrollTop(int scrollTop) {
    const int clamped = std::clamp(scrollTop, 0, maxScrollTop());
    const bool changed = clamped != scrollTop_;
    scrollTop_ = clamped;
    return changed;
}

void StandaloneTextArea::runCache() {
    // Drawing to a null target only lays out, and with caching on it also fills each line's cache.
    cachedRendering_ = true;
    draw(nullptr, 255, false);
}
