#include "screens/system/no_connection_screen.h"

#include <string>

#include "ecpp/rounded_rect.h"
#include "ecpp/text_block.h"
#include "gfx/fonts.h"
#include "i18n/i18n.h"
#include "model/screen_codes.h"

const char* const NO_CONNECTION_FALLBACK_TEXT =
    "The RO Ridadi is currently trying to establish a connection with your device. Please wait.";

NoConnectionScreen::NoConnectionScreen(DornaManager& manager)
    : DornaScreen(manager, SCREEN_NO_CONNECTION.code), model(manager) {
    auto panel = ecpp::makeShared<ecpp::RoundedRect>(rect{180, 208, 940, 380}, 0xEF7D, 40);
    panel->corners = 15;
    panel->opacity = 255;
    panel->z = 0;
    addUiElement(panel);

    // The text is taken once: a language change shows when the screen is next built.
    std::string text = i18n("mirrorWaitingForConnection");
    if (text.empty()) {
        text = NO_CONNECTION_FALLBACK_TEXT;
    }
    // 20 pixels lower than the panel, so the message sits a little below its middle.
    auto message = ecpp::makeShared<ecpp::TextBlock>(rect{180, 228, 940, 380}, text, font_segoe_17, 0x0000,
                                                     ecpp::TextAlignCenter, ecpp::VerticalAlignMiddle);
    message->z = 1;
    addUiElement(message);
}
