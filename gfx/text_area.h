#pragma once
// Text areas: a UTF-8 text with inline markup laid out as wrapped lines in a rectangle and
// drawn with one of four alignments, scrolled and optionally clipped to the rectangle.
//
// Markup: "\n" and "\t" (backslash, letter) are a newline and a tab; a backslash followed by
// any other character is a tag, handed to the tag callback, which may switch font and colour
// for the following words or insert an icon; the tags ">" and "<" also raise and lower the
// indentation (10 pixels a level) from the next line on. Words break at white space, and
// ideographs and "/" stand alone so that a line may break around them.
//
// Long-lived areas are StandaloneTextArea objects (widgets hold them through std::unique_ptr
// and the gfx_textArea_* functions); gfx_drawTextArea* lay out, draw and measure in one call.
// UI thread only.

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum textAlign_type : int {
    TEXT_ALIGN_LEFT = 0,
    TEXT_ALIGN_RIGHT = 2,
    TEXT_ALIGN_CENTER = 3,
    TEXT_ALIGN_JUSTIFY = 4,  // left, with the free width spread over the spaces of a line
                             // that does not end a paragraph
};

// Built by the area for each tag and handed to the callback.
struct textArea_dynamicContext {
    int unused;
    const trueFont* font;  // in: the current font; out: the font for the following words
    uint16_t colour;       // in: the current colour; out: the colour for the following words
    const image* icon;     // in: null; out: an image to insert here (borrowed), or null
    void* user;            // the parameters' user pointer
};

struct textArea_params {
    textAlign_type align;
    int lineSkipPercent;  // line pitch in percent of the font's line height; 0: leave as is
    void (*fontForTag)(wchar_t tag, textArea_dynamicContext* ctx);  // null: no callback
    int textHeight;       // out (one-shot calls): line count x line skip
    void* user;           // copied into the context before each callback
    bool clip;            // one-shot calls: draw clipped to the rectangle
};

class StandaloneTextArea {
public:
    // One piece of a line: a word, a single space " ", or an icon (empty text).
    struct word_data {
        std::string text;
        uint16_t colour;
        const trueFont* font;
        const image* icon;
    };

    struct LineData {
        std::vector<word_data> words;
        int indent = 0;       // indentation level: 10 pixels each
        int width = 0;        // sum of the pieces' widths, trailing space removed
        int spaceCount = 0;   // space pieces: the justification divisor
        bool endsParagraph = false;
        image* cache = nullptr;  // the line as an RLEALPHA image when cached rendering is on
    };

    using TagCallback = std::function<void(wchar_t, textArea_dynamicContext*)>;

    StandaloneTextArea(rect area, const trueFont* font, uint16_t colour, const std::string& text);
    ~StandaloneTextArea();
    StandaloneTextArea(const StandaloneTextArea&) = delete;
    StandaloneTextArea& operator=(const StandaloneTextArea&) = delete;
    StandaloneTextArea(StandaloneTextArea&& other) noexcept;
    StandaloneTextArea& operator=(StandaloneTextArea&& other) noexcept;

    // Lays the text out again and drops the line caches.
    void reparse();

    void setText(const char* text);
    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFont(const trueFont* font);  // lays out again when the font changes
    void setFontColor(uint16_t colour);  // always lays out again
    // Applies from the next layout.
    void setFontForTag(TagCallback callback);
    void setAlign(textAlign_type align) { align_ = align; }
    textAlign_type align() const { return align_; }
    void setLineSkipPercent(int percent) { lineSkipPercent_ = percent; }
    int lineSkipPercent() const { return lineSkipPercent_; }
    // max(height, lineHeight) of the base font x lineSkipPercent / 100.
    int lineSkip() const;
    // 0 before the first layout; never lays out.
    int lineCount() const { return int(lines_.size()); }
    const std::vector<LineData>& lines() const { return lines_; }
    void setCachedRendering(bool cached) { cachedRendering_ = cached; }
    bool cachedRendering() const { return cachedRendering_; }
    rect area() const { return area_; }
    void setArea(rect area);  // lays out again when the width changes
    void setPosition(int x, int y);
    // {0, 0, widest line, lineCount x lineSkip}; lays out when there are no lines.
    rect getDimentions();
    int scrollTop() const { return scrollTop_; }
    int maxScrollTop();
    // Clamped to 0..maxScrollTop(); true when the value changed.
    bool setScrollTop(int scrollTop);

    // Draws the visible lines; a null target only lays out (and, cached, fills the caches).
    void draw(image* target, uint8_t alpha, bool clip);
    void cache() { draw(nullptr, 255, false); }
    void runCache();
    // Draws one line with its left edge at x (before indentation and alignment) and top at y.
    void renderLineDest(const LineData& line, image* target, int x, int y, uint8_t alpha, bool clip);
    // Renders the line into its cache unless it has one.
    void renderLine(LineData& line);

private:
    int spaceWidth() const;
    void dropLines();

    std::string text_;
    rect area_;
    const trueFont* font_;
    uint16_t colour_;
    int scrollTop_ = 0;
    bool cachedRendering_ = false;
    std::vector<LineData> lines_;
    TagCallback fontForTag_;
    int lineSkipPercent_ = 100;
    textAlign_type align_ = TEXT_ALIGN_JUSTIFY;
};

// Functions on a handle; the area dies with its std::unique_ptr.
using textArea_handle = std::unique_ptr<StandaloneTextArea>;

textArea_handle gfx_textArea_create(rect area, const trueFont* font, uint16_t colour, const char* text);
void gfx_textArea_destroy(textArea_handle& handle);
void gfx_textArea_setText(textArea_handle& handle, const char* text);
void gfx_textArea_setFont(textArea_handle& handle, const trueFont* font);
void gfx_textArea_setArea(textArea_handle& handle, rect area);
rect gfx_textArea_area(textArea_handle& handle);
// Installs the callback (when given), the line skip (when not 0) and the alignment; no layout.
void gfx_textArea_setParams(textArea_handle& handle, textArea_params params);
void gfx_textArea_setFontForTag(textArea_handle& handle, void (*fn)(wchar_t, textArea_dynamicContext*, void*),
                                void* user);
int gfx_textArea_lineCount(textArea_handle& handle);
int gfx_textArea_lineSkip(textArea_handle& handle);
int gfx_textArea_scroll(textArea_handle& handle);
int gfx_textArea_maxScroll(textArea_handle& handle);
bool gfx_textArea_setScroll(textArea_handle& handle, int scrollTop);
bool gfx_textArea_scrollBy(textArea_handle& handle, int delta);
void gfx_textArea_setCachedRendering(textArea_handle& handle, bool cached);
void gfx_textArea_runCache(textArea_handle& handle);
void gfx_textArea_draw(textArea_handle& handle, image* target);
void gfx_textArea_drawClipped(textArea_handle& handle, image* target);
void gfx_textArea_drawAt(textArea_handle& handle, image* target, int x, int y, uint8_t alpha);

// One-shot: lays the text out in `area`, draws it (nothing with a null target) and, with
// params, reports the text height in params->textHeight. Null params: no callback, line skip
// 100 %, justified, not clipped.
void gfx_drawTextAreaA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, rect area,
                       textArea_params* params, const char* text);
void gfx_drawTextArea(image* target, uint16_t colour, const trueFont* font, rect area, textArea_params* params,
                      const char* text);
void gfx_drawTextAreaFA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, rect area,
                        textArea_params* params, const char* format, ...) GFX_PRINTF_FORMAT(7, 8);
void gfx_drawTextAreaF(image* target, uint16_t colour, const trueFont* font, rect area, textArea_params* params,
                       const char* format, ...) GFX_PRINTF_FORMAT(6, 7);
