// A gallery build of a relay program (scripts/gallery.sh): the real program, which also shows
// the screens that the device's screen codes never bring up on the mirror, each for the code of
// tests/e2e/gallery/gallery_screens.h. Built for each channel count (see tests/e2e/CMakeLists.txt).

#include "app/startup.h"
#include "app/test_ui_application.h"
#include "link/link.h"
#include "tests/e2e/gallery/gallery_screens.h"

namespace {

class GalleryApplication : public TestUIApplication {
protected:
    void dispatchScreen(uint8_t code, const uint8_t* record) override {
        if (const char* name = gallery_extraScreen(code)) {
            model.switchScreen(name);
            return;
        }
        TestUIApplication::dispatchScreen(code, record);
    }
};

void startGalleryApplication() {
    GalleryApplication app;
    app.run();
}

}  // namespace

int main(int argc, char** argv) {
    return mirror_main(argc, argv, kqlink_start, startGalleryApplication);
}
