// The device model in the real window with no device and no translations loaded: the model
// starts on its no-connection screen, built from the registry, as the mirror shows it.

#include <cstdio>

#include "core/channel/test_dorna_manager.h"
#include "core/host/frame_handoff.h"
#include "core/host/host_display.h"
#include "ecpp/ui_application.h"
#include "gfx/clock.h"
#include "gfx/image.h"

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    tft_init();
    __framebuffer[0] = gfx_createImage(1280, 960);
    __framebuffer[1] = gfx_createImage(1280, 960);
    frameBuffersCreated.store(true);

    ecpp::UIApplication app;
    TestDornaManager model;
    model.frameRate = 50;
    model.nextFrameTime = get_ticks_count() + 20;
    app.addChild(model);
    app.run();
}
