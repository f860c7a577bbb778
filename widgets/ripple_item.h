#pragma once
// The ripple animation that the multi-phase stimulation view draws round each channel's figure:
// bands that spawn at the stimulation's pace, travel away from the figure (vertically in the
// four- and two-channel layouts, horizontally in the one-channel layout), widen and fade.
// The session screen configures it every frame and calls drawRipples; the item draws nothing
// by itself. UI thread only.

#include <cstdint>
#include <list>
#include <vector>

#include "ecpp/item.h"
#include "gfx/image.h"

enum RippleDrawDirection : int { RIPPLE_HORIZONTAL = 0, RIPPLE_VERTICAL = 1 };

class RippleItem : public ecpp::Item {
public:
    struct ripple {
        uint8_t width;                  // band width, 4-pixel units
        std::vector<uint8_t> strength;  // per channel; 0 for the channels it does not belong to
        uint16_t radius;                // grows with time
        uint8_t opacity = 255;
    };

    // At most this many live ripples; the oldest go first.
    static constexpr size_t MAX_RIPPLES = 64;
    // Spawns are never closer than this (ms), however high the frequency.
    static constexpr uint32_t MIN_SPAWN_INTERVAL = 25;

    RippleItem(int channels, RippleDrawDirection direction);

    // Per channel: the centre of its figure, its colour and its current (mA); the frequency
    // (Hz) and pulse width (µs) of the stimulation, and whether it runs.
    void configureRipples(const std::vector<int>& xs, const std::vector<int>& ys, const std::vector<uint16_t>& colourList,
                          const std::vector<int>& currentList, uint16_t hz, uint16_t us, bool active);
    void configureRipples(const int* xs, const int* ys, const uint16_t* colourList, const int* currentList,
                          uint16_t hz, uint16_t us, bool active);

    void enableLowerRipples() { lowerRipples = true; }
    void disableLowerRipples() { lowerRipples = false; }
    void enableUpperRipples() { upperRipples = true; }
    void disableUpperRipples() { upperRipples = false; }

    // Grows the ripples by the time since the last step, drops the ones that travelled their
    // range, and spawns a ripple per channel when one is due.
    void step(uint32_t now);
    // Draws the live ripples into `target` with the screen's opacity `alpha`.
    void paint(image* target, uint8_t alpha) const;
    // One frame: a step at the clock's time, then the ripples into the back frame.
    void drawRipples(uint8_t alpha);

    bool lowerRipples = true;
    bool upperRipples = true;
    std::vector<int> centreX;
    std::vector<int> centreY;
    int channels;
    std::vector<uint16_t> colours;
    bool vertical;
    std::vector<int> currents;
    uint32_t lastTick = 0;
    bool stimActive = true;
    uint16_t frequency = 0;
    uint16_t pulseWidth = 0;
    int verticalRange = 165;
    int horizontalRange = 255;
    std::list<ripple> ripples;  // newest first
    uint32_t nextSpawn = 0;     // 0: at once

private:
    int range() const { return vertical ? verticalRange : horizontalRange; }
    void spawn(uint32_t now);
    bool stepped = false;
};
