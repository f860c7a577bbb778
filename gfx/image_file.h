#pragma once
// Image files (".kqb"): an 8-byte image header (u16 width, u16 height, u32 flags, little-endian)
// followed by a body that depends on the encoding in the flags' low four bits:
//   0 RGB565           width x height u16 pixels
//   1 RGB565_RLEALPHA  width x height u16 colour pixels, u32 count, u16 alpha-run codes
//   4 DXT1             ceil(width/4) x ceil(height/4) 8-byte blocks
//   6 RLEALPHA         u32 count, one-byte alpha codes
// UI thread.

#include "gfx/image.h"

// Loads an image file. Encodings 0 and 4 come back as plain RGB565 images (flags 0); 1 and 6
// keep their own encoding and the file's whole header. NULL on failure (with a message naming the
// file on standard output for a missing file, a short header, or a body shorter than its header
// says: a colour plane or DXT1 blocks cut short, fewer code bytes than counted, or codes that do
// not cover every pixel).
image* gfx_loadImage(const char* path);
