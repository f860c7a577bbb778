/*
 * Starts touch input and the display at construction; each turn reads a touch event before the
 * base processing.
 */
#include "ecpp/ui_application.h"

#include "host/host_display.h"

namespace ecpp {

UIApplication::UIApplication() {
    ti_init();
    tft_init();
}

void UIApplication::process() {
    ti_getEvent(&event);
    Application::process();
}

}  // namespace ecpp
