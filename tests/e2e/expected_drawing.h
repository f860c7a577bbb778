#pragma once
// A part of the window compared with a frame that the test draws itself with the graphics
// library: for texts and shapes whose every pixel the layout fixes.

#include <functional>

#include "gfx/image.h"
#include "tests/e2e/harness/display.h"

namespace e2e {

// The rectangle (x, y, w, h) of the window equals the same rectangle of a frame that holds only
// what `draw` draws on the background.
bool showsDrawing(const Screenshot& shot, int x, int y, int w, int h, const std::function<void(image*)>& draw);

}  // namespace e2e
