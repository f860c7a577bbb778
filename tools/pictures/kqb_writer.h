#pragma once
// Encodes pictures into the image file format the program loads (".kqb"): the 8-byte image
// header, then the body of encoding 0 (RGB565), 1 (RGB565 colour plane and u16 alpha runs),
// 4 (DXT1 blocks) or 6 (one-byte alpha codes). Colours of encodings 0 and 4, which carry no
// alpha, are the picture's colours over black.

#include <cstdint>
#include <vector>

#include "tools/pictures/picture.h"

uint16_t kqb_rgb565(uint32_t argb);

// The whole file; empty for an encoding it does not write or a picture wider or taller than
// 65535 pixels.
std::vector<uint8_t> kqb_encode(const Picture& picture, int encoding);

// The alpha-only code bytes of encoding 6 for a picture's alpha plane (without header or count).
std::vector<uint8_t> kqb_alphaCodes(const Picture& picture);

// One DXT1 block (8 bytes) for 16 RGB565 colours, four rows of four.
void kqb_dxt1Block(const uint16_t colours[16], uint8_t out[8]);
