/*
 * Builds a screen that shows one long programme text, either the condition and treatment text or
 * the application text, below a heading and a page header. The static contentText joins the
 * translated tags that the manager gives for the item; the constructor calls it once, so the field
 * keeps the text from when the screen was built. The header title also comes from the programme
 * info, and a release on the header leaves the screen through the history.
 */
#include "screens/programs/condition_application_screen.h"

#include "ecpp/text_element.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"
#include "screens/programs/programme_info_texts.h"
#include "widgets/header_factory.h"
#include "widgets/scrollable_text_field.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t HEADING_COLOUR = 0xFFE0;
constexpr int CONDITION_WRAPPED = 60;  // any width: the element is laid out as a wrapped text
constexpr rect HEADING_RECT{60, 160, 1160, 120};
constexpr rect FIELD_RECT{0, 240, 1280, 720};

// The model's text types.
constexpr int TEXT_MORE = 1;
constexpr int TEXT_APPLICATION = 2;

}  // namespace

// The template index is read once and passed to every tag lookup. The condition text is the single
// tag with the false flag. The application text is two tags, the true-flag one first, joined by
// one newline.
std::string ConditionApplicationScreen::contentText(DornaManager& manager, int kind, int prog, int mode,
                                                    bool application) {
    const unsigned char t = programmeInfo_templateIndex(manager);
    if (!application) {
        return i18n(manager.getTextTag(kind, TEXT_MORE, false, prog, mode, t));
    }
    std::string text = i18n(manager.getTextTag(kind, TEXT_APPLICATION, true, prog, mode, t));
    text += "\n";
    text += i18n(manager.getTextTag(kind, TEXT_APPLICATION, false, prog, mode, t));
    return text;
}

// The title is set in the initialiser list because header_create in the body needs it.
ConditionApplicationScreen::ConditionApplicationScreen(DornaManager& manager, int kind, int prog, int mode,
                                                       bool application)
    : DornaScreen(manager, SCREEN_CODE_CONDITION_APPLICATION), title(programmeInfo_title(manager, kind, prog, mode)) {
    header = header_create(manager, title);
    header->onTouchReleased([this](int, int) { popScreenWithHistory(); });
    addUiElement(header);

    auto heading = ecpp::makeShared<ecpp::TextElement>(i18n(application ? "Application" : "ConditionAndTreatment"),
                                                       config_main_screen_font_small, HEADING_COLOUR,
                                                       ecpp::TextAlignLeft, CONDITION_WRAPPED);
    heading->bound = heading->base = HEADING_RECT;
    addUiElement(heading);

    // The temporary string lives until the end of this full expression, which covers the field's
    // construction.
    addUiElement(ecpp::makeShared<ScrollableTextField>(
        manager, contentText(manager, kind, prog, mode, application).c_str(), FIELD_RECT));
}

