#pragma once
// An item that fades and slides when it is shown or hidden: a fade-in starts from opacity 0
// and slides in from the right, a fade-out fades from its current opacity and slides left.
// UI thread only.

#include <cstdint>

#include "ecpp/item.h"

namespace ecpp {

class UIElement : public Item {
public:
    using Ptr = std::shared_ptr<UIElement>;
    using WeakPtr = std::weak_ptr<UIElement>;

    explicit UIElement(const rect& r);

    bool processEvents() override;
    void onAdded() override;
    void fade(bool in, unsigned short ms) override;

    bool fadingIn = false;
    rect base;                  // resting rectangle; x and y taken from bound when added
    uint32_t fadeStart = 0;     // clock time
    uint16_t fadeDuration = 0;  // 0 while no fade runs
    int slide = 0;              // horizontal slide distance of the running fade
    uint8_t fadeFrom = 0;
    uint8_t fullOpacity = 255;

protected:
    // Advances a running fade; part of processEvents.
    void stepFade();
};

}  // namespace ecpp
