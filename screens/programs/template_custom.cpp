/*
 * Edits stored template 4 in the model. The constructor loads its 22 bytes from the device's
 * custom pattern. A touch sets one point through `templateShape_pointAt`, and Wipe zeroes bytes
 * 1..21. Use copies the record into the current pattern and back to the device, rebuilds the
 * curve, decodes trials and line width from template 4's settings code, and pushes a template
 * session. `draw` paints the step curve into the back frame on every frame.
 */
#include "screens/programs/template_custom.h"

#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/programs/template_shape.h"
#include "screens/session/session_screen.h"
#include "widgets/header_factory.h"
#include "widgets/tile.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int CUSTOM_TEMPLATE = 4;
constexpr uint8_t EMG_PROGRAMMES_CODE = SCREEN_EMG_PROGRAMMES.code;

}  // namespace

TemplateCustom::TemplateCustom(DornaManager& manager) : DornaScreen(manager, SCREEN_TEMPLATE_CUSTOM.code) {
    // A reference into the model, so every edit outlives the screen.
    TemplateRecord& shape = manager.templates[CUSTOM_TEMPLATE];
    // Bytes 0..21: the point count, the 20 points and the spare byte.
    for (int i = 0; i <= TEMPLATE_SHAPE_LAST_BYTE; ++i) {
        templateShape_byte(shape, i) = manager.getTemplateCustomPattern(static_cast<unsigned char>(i));
    }

    auto useTile = ecpp::makeShared<Tile>(rect{16, 24, 23, 6}, config_main_screen_font_small, 4, config_colors_TYPE02,
                                          i18n("UseTemplate"), Tile::IN_TILE_CENTRE, nullptr, true,
                                          config_main_screen_font_big, TEXT_ALIGN_CENTER);
    useTile->onPressed([this] { use(); });
    addUiElement(useTile);

    auto wipeTile = ecpp::makeShared<Tile>(rect{1, 24, 8, 6}, config_main_screen_font_small, 4, config_colors_TYPE02,
                                           "", Tile::IN_TILE_CENTRE, image_wipe, true, font_segoe, TEXT_ALIGN_LEFT);
    wipeTile->onPressed([this] { clear(); });
    addUiElement(wipeTile);

    header = header_create(manager, i18n("CustomShape"));
    header->onTouchReleased([this](int, int) { this->manager.popScreen(); });
    addUiElement(header);

    // Under the lock no touch handler is registered, so touches leave the shape alone.
    if (!manager.lockActive) {
        onTouch([this](int x, int y, ti_eventType) { drawAt(x, y); });
    }
}

void TemplateCustom::drawAt(int x, int y) {
    int column = 0;
    uint8_t value = 0;
    // A touch outside rows 140..800 writes nothing. Otherwise the column is kept within 1..21, so
    // the count byte is never touched. Example: (100, 400) gives column 140/60 = 2 and value
    // (200-100)*255/4/45 = 141.
    if (templateShape_pointAt(x, y, column, value)) {
        templateShape_byte(manager.templates[CUSTOM_TEMPLATE], column) = value;
    }
}

void TemplateCustom::clear() {
    TemplateRecord& shape = manager.templates[CUSTOM_TEMPLATE];
    // Starts at 1, so the point count in byte 0 is kept.
    for (int i = 1; i <= TEMPLATE_SHAPE_LAST_BYTE; ++i) {
        templateShape_byte(shape, i) = 0;
    }
}

void TemplateCustom::use() {
    TemplateRecord& shape = manager.templates[CUSTOM_TEMPLATE];
    for (int i = 0; i <= TEMPLATE_SHAPE_LAST_BYTE; ++i) {
        const uint8_t byte = templateShape_byte(shape, i);
        templateShape_byte(manager.templatePattern, i) = byte;
        // Each byte goes to both the current pattern and the device's stored custom pattern.
        manager.setTemplateCustomPattern(static_cast<unsigned char>(i), byte);
    }
    // The curve is derived from the pattern just filled, so it must come after the loop.
    model_templateCurve(manager.templatePattern, manager.templateCurve);
    unsigned char trials = 0;
    unsigned char lineWidth = 0;
    // Trials and line width come from template 4's stored settings code, not from the settings
    // screen's current values.
    manager.templateSettingsDecode(trials, lineWidth, manager.getTemplateSettings(CUSTOM_TEMPLATE));
    manager.templateTrials = trials;
    manager.templateLineWidth = lineWidth;
    // The template session of the custom shape, titled with its EMG item's name.
    manager.pushScreen(SessionScreen::createTemplate(manager, CUSTOM_TEMPLATE));
    manager.appendScreenCode(EMG_PROGRAMMES_CODE);
}

void TemplateCustom::line(int x0, int y0, int x1, int y1) {
    templateShape_line(__framebuffer[1], x0, y0, x1, y1);
}

void TemplateCustom::draw() {
    refreshHeader(*header);
    // The curve is painted into the back frame before `DornaScreen::draw` runs.
    templateShape_draw(__framebuffer[1], manager.templates[CUSTOM_TEMPLATE]);
    DornaScreen::draw();
}

std::string TemplateCustom::serialize() const {
    return serializeSdCardState();
}

bool TemplateCustom::deserialize(const std::string& text) {
    return deserializeSdCardState(text);
}
