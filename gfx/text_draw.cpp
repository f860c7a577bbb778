/*
 * Draws TrueFont text and single glyphs into images through glyph-decoding blitters. Each text
 * call first reports itself to the draw observer, then chooses a path by target kind. An alpha
 * target is always decoded with the alpha blitter. A plain RGB565 target first asks the text cache
 * to replay a record, and decodes the glyphs only when the cache declines. The clipped variants
 * take their bounds from a ClippedBlitter, so a replayed text and a decoded one write inside the
 * same rectangle.
 */
#include "gfx/blitter_wrappers.h"
#include "gfx/blitters.h"
#include "gfx/draw_observer.h"
#include "gfx/glyph_decoder.h"
#include "gfx/text.h"
#include "gfx/text_cache.h"
#include "gfx/text_format.h"

namespace {

using gfxAlgorithms::TrueFont::Bounds;

// Inclusive bounds: a 320 by 240 image gives 0, 0, 319, 239.
Bounds imageBounds(const image* target) { return Bounds{0, 0, int(target->width) - 1, int(target->height) - 1}; }

void tellText(const rect* clip, image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
              const char* text) {
    // When nothing is observed, no call record is built, so unobserved drawing pays only this
    // check.
    if (!gfx_drawObserved()) {
        return;
    }
    // clip is null for the unclipped calls.
    GfxDrawCall call = gfx_drawCall(GfxDrawKind::TEXT, target, colour, alpha, x, y, clip);
    call.font = font;
    call.text = text;
    gfx_tellDraw(call);
}

template <class B>
Bounds clipBounds(const gfxAlgorithms::ClippedBlitter<B>& blitter) {
    return Bounds{blitter.left, blitter.top, blitter.right, blitter.bottom};
}

}  // namespace

// A plain target blends each pixel towards the colour at the product of the text alpha and the
// glyph level; an alpha target receives the colour and that product, replacing both.
void gfx_drawTextA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
                   const char* text) {
    // Missing inputs draw nothing and are not reported.
    if (font == nullptr || target == nullptr || text == nullptr) {
        return;
    }
    tellText(nullptr, target, colour, alpha, font, x, y, text);
    HwAlphaReset reset;
    // The text cache is tried only on the plain-target path below.
    if (gfx_isAlphaTarget(target)) {
        __hwalpha = 255;
        gfxAlgorithms::RGB565_ALPHA::blitAlpha blitter(target, 0, 0, alpha);
        gfxAlgorithms::TrueFont::decodeText(blitter, imageBounds(target), font, x, y, text, colour);
    } else {
        const Bounds bounds = imageBounds(target);
        // True means the record was replayed inside bounds and the call is done. False, on a first
        // sighting or an invalid record, falls through to decoding.
        if (gfx_textCacheDraw(target, {bounds.left, bounds.top, bounds.right, bounds.bottom}, colour, alpha, font, x,
                              y, text)) {
            return;
        }
        __hwalpha = alpha;
        gfxAlgorithms::RGB565::blitAlpha blitter(target, 0, 0, alpha);
        gfxAlgorithms::TrueFont::decodeText(blitter, bounds, font, x, y, text, colour);
    }
}

void gfx_drawText(image* target, uint16_t colour, const trueFont* font, int x, int y, const char* text) {
    gfx_drawTextA(target, colour, 255, font, x, y, text);
}

void gfx_drawTextFA(image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y,
                    const char* format, ...) {
    GFX_FORMAT_TEXT(buffer, format);
    gfx_drawTextA(target, colour, alpha, font, x, y, buffer);
}

void gfx_drawTextF(image* target, uint16_t colour, const trueFont* font, int x, int y, const char* format, ...) {
    GFX_FORMAT_TEXT(buffer, format);
    gfx_drawTextA(target, colour, 255, font, x, y, buffer);
}

void gfx_drawTextA_clip(rect clip, image* target, uint16_t colour, uint8_t alpha, const trueFont* font, int x,
                        int y, const char* text) {
    // Unlike gfx_drawTextA, a target of zero width or height also draws nothing.
    if (font == nullptr || target == nullptr || text == nullptr || target->width == 0 || target->height == 0) {
        return;
    }
    tellText(&clip, target, colour, alpha, font, x, y, text);
    HwAlphaReset reset;
    if (gfx_isAlphaTarget(target)) {
        __hwalpha = 255;
        gfxAlgorithms::ClippedBlitter<gfxAlgorithms::RGB565_ALPHA::blitAlpha> blitter(clip, target, 0, 0, alpha);
        gfxAlgorithms::TrueFont::decodeText(blitter, clipBounds(blitter), font, x, y, text, colour);
    } else {
        gfxAlgorithms::ClippedBlitter<gfxAlgorithms::RGB565::blitAlpha> blitter(clip, target, 0, 0, alpha);
        // Handing these same bounds to the cache and to the decoder makes both paths clip alike.
        const Bounds bounds = clipBounds(blitter);
        if (gfx_textCacheDraw(target, {bounds.left, bounds.top, bounds.right, bounds.bottom}, colour, alpha, font, x,
                              y, text)) {
            return;
        }
        __hwalpha = alpha;
        gfxAlgorithms::TrueFont::decodeText(blitter, bounds, font, x, y, text, colour);
    }
}

void gfx_drawText_clip(rect clip, image* target, uint16_t colour, const trueFont* font, int x, int y,
                       const char* text) {
    gfx_drawTextA_clip(clip, target, colour, 255, font, x, y, text);
}

// Draws one glyph record. Unlike the text calls, it reports nothing to the observer and never uses
// the text cache.
void gfx_drawGlyphA(image* target, uint16_t colour, uint8_t alpha, int x, int y, const uint8_t* glyph) {
    if (target == nullptr || glyph == nullptr) {
        return;
    }
    HwAlphaReset reset;
    if (gfx_isAlphaTarget(target)) {
        gfxAlgorithms::RGB565_ALPHA::blitAlpha blitter(target, 0, 0, alpha);
        gfxAlgorithms::TrueFont::decodeGlyph(blitter, imageBounds(target), glyph, x, y, colour);
    } else {
        gfxAlgorithms::RGB565::blitAlpha blitter(target, 0, 0, alpha);
        gfxAlgorithms::TrueFont::decodeGlyph(blitter, imageBounds(target), glyph, x, y, colour);
    }
}
