/*
 * Shared helpers of the screen base, each working on the model held by reference: the SD-card flag
 * to and from state text, the header bar's SD-card and charging flags, and the back action that
 * drops a screen code before popping.
 */
#include "widgets/dorna_screen.h"

#include <cstdio>

#include "i18n/format_buffer.h"
#include "widgets/header_element.h"

DornaScreen::DornaScreen(DornaManager& manager, unsigned char screenId)
    : ecpp::Screen(manager), manager(manager), screenId(screenId) {}

std::string DornaScreen::serializeSdCardState() const {
    return format::FormatBuffer<1024>::string(manager.sdCardPresent);
}

bool DornaScreen::deserializeSdCardState(const std::string& text) {
    int value = 0;
    // "%i" also reads hex and octal, so "0x10" reads as 16 and counts as present.
    if (std::sscanf(text.c_str(), "%i", &value) != 1) {
        return false;
    }
    manager.sdCardPresent = value != 0;
    return true;
}

void DornaScreen::refreshHeader(HeaderElement& header) {
    header.setSDCardStatus(manager.sdCardPresent);
    // Any non-zero charging value shows as charging.
    header.setChargeStatus(manager.charging != 0);
}

void DornaScreen::dropLastScreenCode() {
    manager.takeLastScreenCode();
}

void DornaScreen::popScreenWithHistory() {
    dropLastScreenCode();
    manager.popScreen();
}
