#pragma once
// EMG templates: the stored shapes (20 points), the packed settings code of a template run, and
// the 256-sample curve a run follows.

#include <array>
#include <cstdint>

constexpr int TEMPLATE_COUNT = 5;        // templates 0..3 fixed, 4 the user's custom shape
constexpr int TEMPLATE_POINTS = 20;
constexpr int TEMPLATE_CURVE_SAMPLES = 256;
constexpr uint8_t TEMPLATE_DEFAULT_SETTINGS = 54;  // 5 trials of line width 5

// A stored template: the point count (20), the points (curve heights 0..255), a spare byte.
struct TemplateRecord {
    uint8_t count;
    uint8_t points[TEMPLATE_POINTS];
    uint8_t spare;
};
static_assert(sizeof(TemplateRecord) == 22, "a template record is 22 bytes");

// The five stored templates as the model starts with them.
std::array<TemplateRecord, TEMPLATE_COUNT> model_defaultTemplates();

// The settings code of a run: trials (at most 24) × 10 + line width (1..10) − 1.
uint8_t model_templateSettingsEncode(uint8_t trials, uint8_t lineWidth);
// The inverse for codes 0..249: trials = code / 10, line width = code mod 10 + 1.
void model_templateSettingsDecode(uint8_t& trials, uint8_t& lineWidth, uint8_t code);

// The template's 20 points stretched to 256 samples: sample i is point (i × 5) >> 6.
void model_templateCurve(const TemplateRecord& shape, uint8_t (&curve)[TEMPLATE_CURVE_SAMPLES]);
