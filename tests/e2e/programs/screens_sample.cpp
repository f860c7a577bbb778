// Two registered screens, "first" (a red panel) and "second" (a blue panel), on a green
// background, switched every second in the real window: the framework's screens, fades, frame
// limit and publishing as the mirror uses them.

#include <cstdio>

#include "ecpp/rounded_rect.h"
#include "ecpp/screen_manager.h"
#include "ecpp/ui_application.h"
#include "gfx/clock.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/host_display.h"

namespace {

class PanelScreen : public ecpp::Screen {
public:
    PanelScreen(ecpp::ScreenManager& manager, uint16_t colour) : Screen(manager) {
        addUiElement(ecpp::makeShared<ecpp::RoundedRect>(rect{240, 180, 800, 600}, colour, 40));
    }
};

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    tft_init();
    host_createFrameBuffers();

    ecpp::UIApplication app;
    ecpp::ScreenManager manager(0x07E0);
    manager.frameRate = 50;
    manager.nextFrameTime = get_ticks_count() + 20;
    manager.registerScreenWith<PanelScreen, ecpp::ScreenManager&, uint16_t>("first", manager, 0xF800);
    manager.registerScreenWith<PanelScreen, ecpp::ScreenManager&, uint16_t>("second", manager, 0x001F);
    app.addChild(manager);
    manager.switchScreen("first");
    bool showingFirst = true;
    auto toggle = manager.setInterval(
        [&] {
            showingFirst = !showingFirst;
            manager.switchScreen(showingFirst ? "first" : "second");
        },
        1000);
    app.run();
}
