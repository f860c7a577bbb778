// gfx_drawTextArea*: lay out, draw and measure a text in one call, through a temporary area.

#include "gfx/text_area.h"
#include "gfx/text_format.h"

void gfx_drawTextAreaA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, rect area,
                       textArea_params* params, const char* text) {
    // The area is temporary and is laid out again on every call. Capturing the params pointer in
    // the lambda below stays valid because the area ends with this call.
    StandaloneTextArea textArea(area, font, colour, text != nullptr ? text : "");
    if (params != nullptr) {
        if (params->fontForTag != nullptr) {
            textArea.setFontForTag([params](wchar_t tag, textArea_dynamicContext* context) {
                context->user = params->user;
                params->fontForTag(tag, context);
            });
        }
        if (params->lineSkipPercent != 0) {
            textArea.setLineSkipPercent(params->lineSkipPercent);
        }
        textArea.setAlign(params->align);
    }
    // Only params can turn on clipping; without them the text is drawn unclipped.
    textArea.draw(target, alpha, params != nullptr && params->clip);
    if (params != nullptr) {
        // Set after draw has laid out the lines. Example: 3 lines at a skip of 20 give 60.
        params->textHeight = textArea.lineCount() * textArea.lineSkip();
    }
}

void gfx_drawTextArea(image* target, uint16_t colour, const trueFont* font, rect area, textArea_params* params,
                      const char* text) {
    gfx_drawTextAreaA(target, colour, 255, font, area, params, text);
}

void gfx_drawTextAreaFA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, rect area,
                        textArea_params* params, const char* format, ...) {
    // The formatted text is laid out just as a plain text passed to gfx_drawTextAreaA.
    GFX_FORMAT_TEXT(buffer, format);
    gfx_drawTextAreaA(target, colour, alpha, font, area, params, buffer);
}

void gfx_drawTextAreaF(image* target, uint16_t colour, const trueFont* font, rect area, textArea_params* params,
                       const char* format, ...) {
    GFX_FORMAT_TEXT(buffer, format);
    gfx_drawTextAreaA(target, colour, 255, font, area, params, buffer);
}
