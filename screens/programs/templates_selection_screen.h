#pragma once
// The choice of an EMG template: four fixed exercise shapes, each opening a template session,
// and the custom shape, which opens its editor. With the clinician lock on, only the templates
// of the lock set get a tile; the set is taken when the screen is built. The header bar leads
// back to the EMG programme list. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class TemplatesSelectionScreen : public DornaScreen {
public:
    explicit TemplatesSelectionScreen(DornaManager& manager);

    void draw() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // Template k (0..3) pressed: it becomes the current template and its session opens.
    void openTemplate(int k);
    // The custom shape pressed: its editor opens.
    void openCustom();
    // The header bar: back to the EMG programme list, which replaces the stack.
    void goBack();

    std::shared_ptr<HeaderElement> header;
};
