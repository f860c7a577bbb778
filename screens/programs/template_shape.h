#pragma once
// The custom template shape as the user draws it: which byte of the stored record a touch sets
// and to what, and the red step curve that shows the record's points. The record may come from
// the device, so its point count and any column are kept inside the 22 bytes before use.
// UI thread only (the painter writes the frame it is given).

#include <cstdint>

#include "gfx/image.h"
#include "model/model_templates.h"

constexpr uint16_t TEMPLATE_SHAPE_COLOUR = 0xF800;
// The band of frame rows in which a touch sets a point, both ends included.
constexpr int TEMPLATE_SHAPE_TOP = 140;
constexpr int TEMPLATE_SHAPE_BOTTOM = 800;
// The record's last byte: the spare one after the 20 points.
constexpr int TEMPLATE_SHAPE_LAST_BYTE = 21;

// Byte i (0 the point count, 1-20 the points, 21 the spare byte) of a stored template; any other
// i reaches the spare byte.
uint8_t& templateShape_byte(TemplateRecord& shape, int i);

// What a touch at frame position (x, y) writes: the record byte `column` (1..21) and its new
// `value`. False for a touch outside the drawing band, which changes nothing.
bool templateShape_pointAt(int x, int y, int& column, uint8_t& value);

// One run of the curve from (x0, y0) to (x1, y1), given in units of 4 frame pixels, in the
// shape's colour: a horizontal run is 16 rows thick with a faint row below, a vertical one 16
// columns with a faint column right of it. Pixels outside `target` are skipped.
void templateShape_line(image* target, int x0, int y0, int x1, int y1);

// The shape's points as a step curve across the frame, rising from the baseline; nothing for a
// point count of 0, and at most 20 points whatever the count says.
void templateShape_draw(image* target, const TemplateRecord& shape);
