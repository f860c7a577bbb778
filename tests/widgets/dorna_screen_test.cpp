/*
 * Checks the base screen and the header factory against a model and a device record reset around
 * each test. A plain screen of id 0 has no items, serialises to an empty text and refuses any
 * state text. A screen with the one-field state keeps only the model's SD-card flag, as "0" or
 * "1". header_create ties the bar to the model's battery and charging fields, and the screen's
 * draw passes the model's SD-card flag to the bar before the base drawing.
 */
#include "widgets/dorna_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "ecpp/object.h"
#include "frame_fixture.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "protocol/device_state.h"
#include "widgets/header_element.h"
#include "widgets/header_factory.h"
#include "widgets/ui_config.h"

namespace {

// A screen with the one-field state and the usual header bar.
class SdCardScreen : public DornaScreen {
public:
    // Id 4 goes to the base screen; the header is added as an element so it is drawn with the
    // screen's items.
    explicit SdCardScreen(DornaManager& manager) : DornaScreen(manager, 4), header(header_create(manager, "Settings")) {
        addUiElement(header);
    }
    void draw() override {
        // The header is refreshed first so the frame drawn next shows the model's current SD-card
        // flag; the last check of the binding test depends on this order.
        refreshHeader(*header);
        ecpp::Screen::draw();
    }
    std::string serialize() const override { return serializeSdCardState(); }
    bool deserialize(const std::string& text) override { return deserializeSdCardState(text); }

    std::shared_ptr<HeaderElement> header;
};

class Screens : public FrameTest {
protected:
    DornaManager model;
};

TEST_F(Screens, PlainScreenHasNoStateAndIgnoresStateTexts) {
    auto placeholder = ecpp::makeShared<DornaScreen>(model, 0);
    EXPECT_EQ(placeholder->screenId, 0);
    EXPECT_EQ(&placeholder->manager, &model);
    EXPECT_TRUE(placeholder->items.empty());
    EXPECT_EQ(placeholder->serialize(), "");
    model.sdCardPresent = true;
    // A refused text changes nothing: the flag set to true just above stays true.
    EXPECT_FALSE(placeholder->deserialize("0"));
    EXPECT_TRUE(model.sdCardPresent);

    model.switchScreen(placeholder);
    const DornaScreen::Ptr top = model.currentScreen<DornaScreen>();
    ASSERT_EQ(top, placeholder);
    EXPECT_EQ(top->screenId, 0);
}

TEST_F(Screens, OneFieldStateCarriesTheSdCardFlag) {
    struct Case {
        const char* text;
        bool before;
        bool accepted;
        bool after;
    };
    // Any text that is read sets the flag true unless it is "0", as "7" and "-2" show; a refused
    // text keeps the earlier flag, and serialising always gives back "1" or "0".
    const Case cases[] = {
        {"0", true, true, false}, {"1", false, true, true},   {"7", false, true, true},   {"-2", false, true, true},
        {"0x10", false, true, true}, {" 1 5", false, true, true}, {"", true, false, true}, {"yes", false, false, false},
    };
    SdCardScreen screen(model);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        model.sdCardPresent = k.before;
        EXPECT_EQ(screen.deserialize(k.text), k.accepted);
        EXPECT_EQ(model.sdCardPresent, k.after);
        EXPECT_EQ(screen.serialize(), k.after ? "1" : "0");
    }
}

TEST_F(Screens, HeaderFactoryBindsTheBarToTheModelAndTheDeviceLock) {
    // With the device locked and the flag off, the default factory call should show the lock and
    // carry the default font, back arrow and title offset 10.
    kqdev.deviceLocked = 1;
    model.batteryLevel = 0;
    model.sdCardPresent = false;
    SdCardScreen screen(model);
    HeaderElement& bar = *screen.header;
    EXPECT_EQ(&bar.battery, &model.batteryLevel);
    EXPECT_EQ(&bar.charging, &model.charging);
    EXPECT_TRUE(bar.lockVisible);
    EXPECT_EQ(bar.font, config_header_default_font);
    EXPECT_EQ(bar.font, font_segoe_12);
    EXPECT_EQ(bar.iconElement->img, image_icon_arrow_circle_left);
    EXPECT_EQ(bar.titleOffset, 10);
    EXPECT_EQ(bar.title, "Settings");
    EXPECT_EQ(bar.bound.x, 0);
    EXPECT_EQ(bar.bound.h, 128);

    // The SD-card flag reaches the bar from the model when the screen draws.
    model.sdCardPresent = true;
    screen.draw();
    EXPECT_TRUE(bar.getSDCardStatus());
    EXPECT_FALSE(bar.sdCardIcon->isHidden());
    EXPECT_EQ(count(1200, 80, 32, 8, 0xF800), 32 * 8);
}

TEST_F(Screens, HeaderFactoryExceptionsKeepTheModelReferences) {
    // With no icon, the icon element has no parent; a last argument of true shows the lock, and
    // false in the next call hides it.
    auto bar = header_create(model, "  Template Statistics", nullptr, config_header_default_font, 10, true);
    EXPECT_EQ(&bar->battery, &model.batteryLevel);
    EXPECT_EQ(bar->iconElement->parentItem, nullptr);
    EXPECT_EQ(bar->bound.w, 640);
    EXPECT_TRUE(bar->lockVisible);

    auto home = header_create(model, "Home", nullptr, config_main_screen_font_big, 7, false);
    EXPECT_EQ(home->font, font_segoe_17);
    EXPECT_EQ(home->titleOffset, 7);
    EXPECT_FALSE(home->lockVisible);
}

}  // namespace
