#pragma once
// The custom template editor: the user draws the shape of stored template 4 with the finger, a
// red step curve over the frame, wipes it, and starts a template session with it. The shape
// lives in the model: it is reset when the screen is built, survives the screen, and becomes
// the current pattern only by Use. With the clinician lock on, the shape cannot be drawn.
// UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class TemplateCustom : public DornaScreen {
public:
    explicit TemplateCustom(DornaManager& manager);

    void draw() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // One run of the shape, in units of 4 frame pixels, onto the back frame.
    void line(int x0, int y0, int x1, int y1);

    // A touch of the screen at frame position (x, y): sets the point under it.
    void drawAt(int x, int y);
    // Wipe: every point (and the spare byte) back to 0; the point count stays.
    void clear();
    // Use: the shape becomes the current pattern and a template session starts with it.
    void use();

    std::shared_ptr<HeaderElement> header;
};
