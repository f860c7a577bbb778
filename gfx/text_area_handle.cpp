// The gfx_textArea_* functions: a text area behind a std::unique_ptr handle.

#include "gfx/text_area.h"

#include <algorithm>

// A null text becomes an empty one, and the handle owns the new area.
textArea_handle gfx_textArea_create(rect area, const trueFont* font, uint16_t colour, const char* text) {
    return std::make_unique<StandaloneTextArea>(area, font, colour, text != nullptr ? text : "");
}

// Leaves the handle unchanged; the area goes when the std::unique_ptr is reset or destroyed.
void gfx_textArea_destroy(textArea_handle&) {}

void gfx_textArea_setText(textArea_handle& handle, const char* text) { handle->setText(text); }

void gfx_textArea_setFont(textArea_handle& handle, const trueFont* font) { handle->setFont(font); }

void gfx_textArea_setArea(textArea_handle& handle, rect area) { handle->setArea(area); }

rect gfx_textArea_area(textArea_handle& handle) { return handle->area(); }

void gfx_textArea_setParams(textArea_handle& handle, textArea_params params) {
    // A null fontForTag keeps whatever callback was set before.
    if (params.fontForTag != nullptr) {
        // The lambda holds its own copy of params, so the caller's struct may go away. user is
        // placed into the context before each call.
        handle->setFontForTag([params](wchar_t tag, textArea_dynamicContext* context) {
            context->user = params.user;
            params.fontForTag(tag, context);
        });
    }
    // Zero keeps the current line skip. align is applied whatever its value.
    if (params.lineSkipPercent != 0) {
        handle->setLineSkipPercent(params.lineSkipPercent);
    }
    handle->setAlign(params.align);
}

void gfx_textArea_setFontForTag(textArea_handle& handle, void (*fn)(wchar_t, textArea_dynamicContext*, void*),
                                void* user) {
    if (fn == nullptr) {
        // An empty std::function makes reparse skip the tag callback, so a tag keeps the current
        // font and colour and adds no icon.
        handle->setFontForTag({});
        return;
    }
    handle->setFontForTag([fn, user](wchar_t tag, textArea_dynamicContext* context) { fn(tag, context, user); });
}

int gfx_textArea_lineCount(textArea_handle& handle) { return handle->lineCount(); }

int gfx_textArea_lineSkip(textArea_handle& handle) { return handle->lineSkip(); }

int gfx_textArea_scroll(textArea_handle& handle) { return handle->scrollTop(); }

int gfx_textArea_maxScroll(textArea_handle& handle) { return handle->maxScrollTop(); }

bool gfx_textArea_setScroll(textArea_handle& handle, int scrollTop) { return handle->setScrollTop(scrollTop); }

bool gfx_textArea_scrollBy(textArea_handle& handle, int delta) {
    // Adds delta to the current scroll and passes the sum to setScrollTop, returning its result.
    return handle->setScrollTop(handle->scrollTop() + delta);
}

void gfx_textArea_setCachedRendering(textArea_handle& handle, bool cached) { handle->setCachedRendering(cached); }

void gfx_textArea_runCache(textArea_handle& handle) { handle->runCache(); }

void gfx_textArea_draw(textArea_handle& handle, image* target) { handle->draw(target, 255, false); }

void gfx_textArea_drawClipped(textArea_handle& handle, image* target) { handle->draw(target, 255, true); }

void gfx_textArea_drawAt(textArea_handle& handle, image* target, int x, int y, uint8_t alpha) {
    // Moves the area to x, y, then draws it unclipped at alpha.
    handle->setPosition(x, y);
    handle->draw(target, alpha, false);
}
