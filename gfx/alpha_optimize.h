#pragma once
// Re-encodes the alpha plane of an alpha canvas as a compact alpha-only RLEALPHA image: text
// areas keep their rendered lines this way. UI thread.

#include "gfx/image.h"

// A new RLEALPHA image of the source's size holding its alpha plane, owned by the caller
// (gfx_destroyImage); the source stays the caller's. NULL when the source is not an alpha
// target or the allocation fails.
image* gfx_optimizeAlphaOnly(const image* src);
