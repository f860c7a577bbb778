/*
 * Tests the packing of a template's trials and width into one settings byte, the five default
 * template shapes, and how `model_templateCurve` stretches 20 points over `TEMPLATE_CURVE_SAMPLES`
 * samples.
 */
#include "model/model_templates.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ModelTemplates, SettingsCodesRoundTripAndClamp) {
    for (int trials = 0; trials <= 24; ++trials) {
        for (int width = 1; width <= 10; ++width) {
            // The code is trials × 10 + width − 1. For example, trials 5 and width 5 give 54.
            uint8_t code = model_templateSettingsEncode(uint8_t(trials), uint8_t(width));
            EXPECT_EQ(code, trials * 10 + width - 1);
            uint8_t t = 0, w = 0;
            model_templateSettingsDecode(t, w, code);
            EXPECT_EQ(t, trials);
            EXPECT_EQ(w, width);
        }
    }
    struct Case {
        uint8_t trials, width, code;
    };
    // When encoding, trials are capped at 24 and width is clamped to 1–10. So {30, 0} gives 24 ×
    // 10 + 0 = 240, {3, 12} gives 30 + 9 = 39, and {255, 255} gives 249.
    const std::vector<Case> clamped = {{30, 0, 240}, {3, 12, 39}, {255, 255, 249}, {0, 0, 0}, {5, 5, 54}};
    for (const Case& c : clamped) {
        EXPECT_EQ(model_templateSettingsEncode(c.trials, c.width), c.code) << int(c.trials) << "/" << int(c.width);
    }
    uint8_t t = 0, w = 0;
    model_templateSettingsDecode(t, w, TEMPLATE_DEFAULT_SETTINGS);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(w, 5);
    // Decoding does not cap trials: 255 / 10 gives 25 trials, and the remainder 5 gives width 6.
    model_templateSettingsDecode(t, w, 255);  // past the encodable codes: still a width 1..10
    EXPECT_EQ(t, 25);
    EXPECT_EQ(w, 6);
}

TEST(ModelTemplates, DefaultShapes) {
    auto t = model_defaultTemplates();
    auto points = [&](int k) { return std::vector<int>(t[k].points, t[k].points + TEMPLATE_POINTS); };
    EXPECT_EQ(points(0), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 150, 150, 150, 150, 150, 150, 150, 0}));
    EXPECT_EQ(points(1), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 150, 0, 0, 150, 150, 0, 0, 150, 150, 0}));
    EXPECT_EQ(points(2), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 130, 130, 130, 130, 130, 130, 130, 130, 130, 130, 0}));
    EXPECT_EQ(points(3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 130, 130, 130, 180, 130, 180, 130, 180, 130, 0}));
    EXPECT_EQ(points(4), std::vector<int>(TEMPLATE_POINTS, 0));
    for (const TemplateRecord& r : t) {
        EXPECT_EQ(r.count, 20);
        EXPECT_EQ(r.spare, 0);
    }
}

TEST(ModelTemplates, CurveStretchesTwentyPointsOverTwoHundredFiftySixSamples) {
    TemplateRecord shape{};
    shape.count = 20;
    for (int p = 0; p < TEMPLATE_POINTS; ++p) {
        // Each point is given a distinct value, 10p + 1, so that every sample can be traced back
        // to the point it came from.
        shape.points[p] = uint8_t(p * 10 + 1);
    }
    uint8_t curve[TEMPLATE_CURVE_SAMPLES];
    model_templateCurve(shape, curve);
    int samplesOf[TEMPLATE_POINTS] = {};
    for (int i = 0; i < TEMPLATE_CURVE_SAMPLES; ++i) {
        // Sample i takes point (i × 20) / 256, which is (i × 5) >> 6. Point 0 therefore covers
        // samples 0–12, sample 13 gives 65 >> 6 = 1, and sample 255 gives 19, whose value is 191.
        // Every point gets 12 or 13 samples.
        ASSERT_EQ((curve[i] - 1) % 10, 0);
        ++samplesOf[(curve[i] - 1) / 10];
        if (i > 0) {
            EXPECT_GE(curve[i], curve[i - 1]);
        }
    }
    EXPECT_EQ(curve[0], 1);
    EXPECT_EQ(curve[12], 1);
    EXPECT_EQ(curve[13], 11);
    EXPECT_EQ(curve[255], 191);
    for (int p = 0; p < TEMPLATE_POINTS; ++p) {
        EXPECT_TRUE(samplesOf[p] == 12 || samplesOf[p] == 13) << p;
    }

    // The default first template: zero until sample 141, 150 from there to sample 243.
    model_templateCurve(model_defaultTemplates()[0], curve);
    for (int i = 0; i < TEMPLATE_CURVE_SAMPLES; ++i) {
        // The same mapping is used here: points 11–18 hold 150, and i × 5 ≥ 704 first holds at i =
        // 141.
        int point = (i * 5) >> 6;
        EXPECT_EQ(curve[i], point >= 11 && point <= 18 ? 150 : 0) << i;
    }
}

}  // namespace
