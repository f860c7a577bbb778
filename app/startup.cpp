#include "app/startup.h"

#include <cstdio>

#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/host_display.h"
#include "host/output_pump.h"
#include "host/process_exit.h"
#include "link/link.h"

namespace {

void fillHostScreenWhite() {
    // The display thread presents `screen` under `mutex` until the frame buffers exist.
    std::lock_guard<std::mutex> guard(mutex);
    uint16_t* pixels = gfx_imagePixels(screen);
    const size_t stride = screen->width;
    for (size_t y = 0; y < 960; ++y) {
        for (size_t x = 0; x < 1280; ++x) {
            pixels[y * stride + x] = 0xFFFF;
        }
    }
}

}  // namespace

int mirror_main(int argc, char** argv, MirrorLinkStart linkStart, MirrorApplicationStart appStart) {
    // Before anything prints: no output may hold the program, whether anybody reads it or not.
    host_startOutputPump();
    // Progress lines are read by whoever watches the program (people and tests): one line at a time.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const MirrorOptions options = mirror_parseOptions(argc, argv);
        if (options.help) {
            std::printf("%s", mirror_helpText().c_str());
            std::fflush(stdout);
            return 0;
        }
        for (const std::string& argument : options.positional) {
            std::fprintf(stderr, "warning: the argument '%s' is not an option and is ignored\n", argument.c_str());
        }
        linkStart(options);
    } catch (const cxxopts::exceptions::exception& error) {
        std::fprintf(stderr, "%s\n%s\n", mirror_optionErrorText(error).c_str(), mirror_usageText().c_str());
        return -1;
    }
    mirror_check_data_directory();

    // The window opens (or the program ends with the reason it cannot) before the link starts:
    // a machine without a display hears of that first, not of the device it would wait for.
    tft_init();
    kqlink_init();
    if (screen == nullptr) {
        std::printf("Cannot allocate the host screen\n");
        host_quit();
    }
    fillHostScreenWhite();
    // Hand the white screen over as a frame of its own: once the frame buffers exist the display
    // shows only published frames, and it may not have woken since the fill.
    host_publishFrame(screen);
    (void)kqlink_sync_request();
    if (!host_createFrameBuffers()) {
        std::printf("Cannot allocate the frame buffers\n");
        host_quit();
    }
    appStart();
    return 0;
}
