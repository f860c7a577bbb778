#pragma once
// Drawing one image into another: a whole image at a position, a rectangle of an image, an
// image through a clip rectangle, each with or without a global alpha, and an image in a mask
// colour. The request is clipped against the source and the target, the decoder of the
// source's encoding is chosen and the blit mode that matches the operation and the target.
// Targets are plain RGB565 images or alpha targets; other targets are left alone. Every
// function leaves `__hwalpha` at 255. UI thread only.

#include "gfx/image.h"

#include <cstdint>

// The whole source with its top-left pixel at (x, y). On an alpha target colour and alpha are
// replaced where the image lies wholly inside it.
void gfx_blit(const image* src, int x, int y, image* dst);
// The same with a global alpha combined with each pixel's alpha.
void gfx_blit_alpha(const image* src, int x, int y, image* dst, uint8_t alpha);
// The whole source in colour (each pixel's colour AND `colour`) with a global alpha; an alpha
// target's alpha plane is left as it is.
void gfx_blit_masked_alpha(const image* src, int x, int y, image* dst, uint16_t colour, uint8_t alpha);

// The inclusive source rectangle sx1..sx2 x sy1..sy2 (corners in any order) with its top-left
// corner at (x, y).
void gfx_blitSource(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                    uint16_t sy2);
void gfx_blitSource_alpha(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1, uint16_t sx2,
                          uint16_t sy2, uint8_t alpha);
void gfx_blitSource_masked_alpha(const image* src, int x, int y, image* dst, uint16_t sx1, uint16_t sy1,
                                 uint16_t sx2, uint16_t sy2, uint16_t colour, uint8_t alpha);

// The part of the source placed at (x, y) that lies inside `clip`, with a global alpha.
void gfx_blit_alpha_clip(rect clip, const image* src, int x, int y, image* dst, uint8_t alpha);

// Clips a source-rectangle request in place to the exact intersection of the rectangle, placed
// at (x, y), with the target; false when nothing is left to draw.
bool fixBlitCoordinates(const image* src, int* x, int* y, image* dst, uint16_t* sx1, uint16_t* sy1, uint16_t* sx2,
                        uint16_t* sy2);
