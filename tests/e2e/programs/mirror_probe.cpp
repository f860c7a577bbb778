// A test build of the mirror: the real program, with probe panels in the model's registry under
// "settings" (a red panel) and "main" (a blue panel) and with "aboutscreen" taken out of it, so
// that the end-to-end tests can watch the mirror follow the device whatever screens the build
// has. Each panel prints "probe CODE drawn in full" on the first frame that shows it in full.
// Built for both transports (see tests/e2e/CMakeLists.txt).

#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "app/test_ui_application.h"
#include "ecpp/rounded_rect.h"
#include "link/link.h"
#include "widgets/dorna_screen.h"

namespace {

class ProbePanel : public DornaScreen {
public:
    ProbePanel(DornaManager& model, unsigned char code, uint16_t colour) : DornaScreen(model, code) {
        panel = ecpp::makeShared<ecpp::RoundedRect>(rect{240, 180, 800, 600}, colour, 40);
        addUiElement(panel);
    }

    // Says once when a frame shows the panel in full (its fade-in over), so that a test can time
    // the mirror's following without the cost of reading the window back.
    void draw() override {
        DornaScreen::draw();
        if (!announced && panel->fadingIn && panel->fadeDuration == 0 && panel->opacity == 255) {
            announced = true;
            std::printf("probe %d drawn in full\n", int(screenId));
        }
    }

private:
    std::shared_ptr<ecpp::RoundedRect> panel;
    bool announced = false;
};

void startProbeApplication() {
    TestUIApplication app;
    app.model.registerScreenWith<ProbePanel, DornaManager&, unsigned char, uint16_t>("settings", app.model, 19, 0xF800);
    app.model.registerScreenWith<ProbePanel, DornaManager&, unsigned char, uint16_t>("main", app.model, 14, 0x001F);
    app.model.registry.erase("aboutscreen");
    app.run();
}

}  // namespace

int main(int argc, char** argv) {
    return mirror_main(argc, argv, kqlink_start, startProbeApplication);
}
