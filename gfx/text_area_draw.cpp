// Drawing a text area: alignment and justification of each line, scrolling, clipping, and the
// optional per-line caches.

#include "gfx/text_area.h"

#include "gfx/alpha_optimize.h"
#include "gfx/blit.h"

// Lays out one line starting at x, y. It draws only when target is non-null; with a null target it
// just walks the pieces. Each indentation level is ten pixels. The space left after the
// indentation and the line's measured width sets the shift for right and centre alignment.
void StandaloneTextArea::renderLineDest(const LineData& line, image* target, int x, int y, uint8_t alpha,
                                        bool clip) {
    const int indentation = line.indent * 10;
    x += indentation;
    const int free = int(area_.w) - indentation - line.width;
    int extra = 0;
    int remainder = 0;
    if (align_ == TEXT_ALIGN_RIGHT) {
        x += free;
    } else if (align_ == TEXT_ALIGN_CENTER) {
        x += free / 2;
    } else if (align_ == TEXT_ALIGN_JUSTIFY && line.spaceCount > 0 && !line.endsParagraph) {
        // Negative on a line wider than the area: the spaces then shrink.
        extra = free / line.spaceCount;
        // Example: 7 free pixels over 3 spaces gives each space 2 extra pixels and a remainder of
        // 1, so the spaces widen by 3, 2 and 2. A negative free space leaves a remainder of zero
        // or below, so no space gets the extra pixel.
        remainder = free % line.spaceCount;
    }
    const int space = spaceWidth();
    for (const word_data& piece : line.words) {
        if (piece.icon != nullptr) {
            if (target != nullptr) {
                gfx_blit(piece.icon, x, y, target);
            }
            x += piece.icon->width;
        } else if (piece.text == " ") {
            x += space + extra;
            if (remainder > 0) {
                x += 1;  // the first spaces, as many as the remainder, take one pixel more
                remainder -= 1;
            }
        } else {
            int width = 0;
            // Measured with the piece's own font, which is the font reparse measured it with, so x
            // advances by the width the layout counted.
            gfx_sizeText(piece.font, &width, nullptr, piece.text.c_str());
            if (target != nullptr) {
                if (clip) {
                    gfx_drawTextA_clip(area_, target, piece.colour, alpha, piece.font, x, y, piece.text.c_str());
                } else {
                    gfx_drawTextA(target, piece.colour, alpha, piece.font, x, y, piece.text.c_str());
                }
            }
            x += width;
        }
    }
}

void StandaloneTextArea::renderLine(LineData& line) {
    if (line.cache != nullptr) {
        return;
    }
    // The canvas is the area's width and one font height. The line is drawn into it at full alpha
    // and unclipped; the draw alpha and clip apply later, when the cache is blitted. If allocation
    // fails, the line gets no cache and draw leaves it out.
    image* canvas = gfx_createImageAlpha(area_.w, font_->height);
    if (canvas == nullptr) {
        return;
    }
    renderLineDest(line, canvas, 0, 0, 255, false);
    line.cache = gfx_optimizeAlphaOnly(canvas);
    gfx_destroyImage(canvas);
}

void StandaloneTextArea::draw(image* target, uint8_t alpha, bool clip) {
    // Lines are laid out on first draw. Because the scanner always ends with an end token, reparse
    // leaves at least one line.
    if (lines_.empty()) {
        reparse();
    }
    const int top = area_.y;
    const int bottom = top + int(area_.h);
    const int skip = lineSkip();
    int y = top - scrollTop_;
    for (LineData& line : lines_) {
        // Example: area top 100, scroll 30, line height 18, skip 20. The first line sits at y 70
        // and ends at 88, so it is skipped; the second sits at 90, reaches 108 and is drawn.
        if (y + font_->lineHeight < top) {
            y += skip;
            continue;  // above the area
        }
        if (bottom < y) {
            break;
        }
        if (!cachedRendering_) {
            renderLineDest(line, target, area_.x, y, alpha, clip);
        } else {
            // With a null target, the cached mode still builds the caches of the visible lines.
            renderLine(line);
            if (target != nullptr && line.cache != nullptr) {
                if (clip) {
                    gfx_blit_alpha_clip(area_, line.cache, area_.x, y, target, alpha);
                } else {
                    gfx_blit_alpha(line.cache, area_.x, y, target, alpha);
                }
            }
        }
        y += skip;
    }
}
