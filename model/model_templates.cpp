/*
 * Builds the default template shapes, and packs and unpacks a run's trials and line width into one
 * byte. Also stretches a shape's 20 points into a 256-sample curve.
 */
#include "model/model_templates.h"

#include <algorithm>

namespace {

// Points `first`..`last` (1-based, inclusive) of `t` get `value`.
void fill(TemplateRecord& t, int first, int last, uint8_t value) {
    std::fill(t.points + first - 1, t.points + last, value);
}

}  // namespace

std::array<TemplateRecord, TEMPLATE_COUNT> model_defaultTemplates() {
    // Value-initialising leaves every point not filled below, and each spare byte, at 0.
    std::array<TemplateRecord, TEMPLATE_COUNT> t{};
    for (TemplateRecord& r : t) {
        r.count = TEMPLATE_POINTS;
    }
    fill(t[0], 12, 19, 150);
    fill(t[1], 10, 11, 150);
    fill(t[1], 14, 15, 150);
    fill(t[1], 18, 19, 150);
    fill(t[2], 10, 19, 130);
    fill(t[3], 11, 19, 130);
    for (int point : {14, 16, 18}) {
        fill(t[3], point, point, 180);
    }
    return t;
}

uint8_t model_templateSettingsEncode(uint8_t trials, uint8_t lineWidth) {
    uint8_t width = std::clamp<uint8_t>(lineWidth, 1, 10);
    // Trials 5 and width 5 give 5 × 10 + 4 = 54. Capping trials at 24 keeps the code at 249 or
    // below.
    return uint8_t(std::min<uint8_t>(trials, 24) * 10 + width - 1);
}

void model_templateSettingsDecode(uint8_t& trials, uint8_t& lineWidth, uint8_t code) {
    trials = code / 10;
    lineWidth = code % 10 + 1;
}

void model_templateCurve(const TemplateRecord& shape, uint8_t (&curve)[TEMPLATE_CURVE_SAMPLES]) {
    for (int i = 0; i < TEMPLATE_CURVE_SAMPLES; ++i) {
        // Each point covers 12 or 13 samples: samples 0..12 use point 0, and sample 255 uses point
        // 19.
        curve[i] = shape.points[(i * 5) >> 6];
    }
}
