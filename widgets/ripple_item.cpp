/*
 * Animates ripples as bands. configureRipples stores per-channel centres, colours and currents
 * together with the stimulation's frequency and pulse width. step grows the live bands, drops
 * those past the range and spawns new ones, and paint draws them on both sides of each channel's
 * centre. drawRipples runs step, which reads the clock itself, and then paint once per frame.
 * Ripples are kept newest first, so the one at the back is never smaller than any other.
 */
#include "widgets/ripple_item.h"

#include <algorithm>

#include "gfx/circle.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "host/frame_handoff.h"

namespace {

constexpr int ONE_CHANNEL_BAND_Y = 432;
constexpr int ONE_CHANNEL_DISC_RADIUS = 40;

// `values` as exactly `count` entries, missing ones 0.
template <class T>
std::vector<T> sized(const std::vector<T>& values, int count) {
    // Truncates or pads with T{}: three values for four channels give those three and a 0; five
    // give the first four.
    std::vector<T> out(values.begin(), values.begin() + std::min<ptrdiff_t>(ptrdiff_t(values.size()), count));
    out.resize(size_t(count), T{});
    return out;
}

}  // namespace

// A negative channel count becomes 0, and every per-channel vector is sized to the same count.
RippleItem::RippleItem(int channels, RippleDrawDirection direction)
    : centreX(size_t(std::max(channels, 0)), 0),
      centreY(size_t(std::max(channels, 0)), 0),
      channels(std::max(channels, 0)),
      colours(size_t(std::max(channels, 0)), 0),
      vertical(direction == RIPPLE_VERTICAL),
      currents(size_t(std::max(channels, 0)), 0) {}

void RippleItem::configureRipples(const std::vector<int>& xs, const std::vector<int>& ys,
                                  const std::vector<uint16_t>& colourList, const std::vector<int>& currentList,
                                  uint16_t hz, uint16_t us, bool active) {
    centreX = sized(xs, channels);
    centreY = sized(ys, channels);
    colours = sized(colourList, channels);
    currents = sized(currentList, channels);
    frequency = hz;
    pulseWidth = us;
    stimActive = active;
}

void RippleItem::configureRipples(const int* xs, const int* ys, const uint16_t* colourList, const int* currentList,
                                  uint16_t hz, uint16_t us, bool active) {
    // Reads exactly `channels` entries from each pointer, so each array must hold at least that
    // many.
    const size_t n = size_t(channels);
    configureRipples(std::vector<int>(xs, xs + n), std::vector<int>(ys, ys + n),
                     std::vector<uint16_t>(colourList, colourList + n), std::vector<int>(currentList, currentList + n),
                     hz, us, active);
}

void RippleItem::spawn(uint32_t now) {
    // With more channels, currents map to strength more gently: 50 mA gives 10 alone and 5 with
    // several, and paint widens the band by 4 pixels per unit.
    const int divider = channels == 1 ? 5 : 10;
    for (int c = 0; c < channels; ++c) {
        ripple r{};
        // Half the pulse width in 25 µs units: 300 µs gives 6, which is a 24-pixel band in paint.
        r.width = uint8_t(std::min(pulseWidth / 2 / 25, 255));
        r.strength.assign(size_t(channels), 0);
        r.strength[size_t(c)] = uint8_t(std::clamp(currents[size_t(c)] / divider, 0, 255));
        r.radius = 0;
        ripples.push_front(std::move(r));
    }
    while (ripples.size() > MAX_RIPPLES) {
        ripples.pop_back();
    }
    // High frequencies would make the interval negative: it never drops below a frame.
    const int interval = std::max(525 - 4 * int(frequency), int(MIN_SPAWN_INTERVAL));
    nextSpawn = now + uint32_t(interval);
    if (nextSpawn == 0) {
        nextSpawn = 1;  // 0 means "at once"
    }
}

void RippleItem::step(uint32_t now) {
    // The first step grows nothing, since there is no earlier tick to measure from.
    const uint32_t elapsed = stepped ? now - lastTick : 0;
    lastTick = now;
    stepped = true;
    // The clock is taken before this return, so after a pause ripples do not jump by the whole
    // paused time.
    if (!stimActive) {
        return;
    }
    // At 20 Hz a 20 ms frame adds 20 * 40 / 40 = 20 to each radius.
    const uint64_t growth = uint64_t(elapsed) * (uint64_t(frequency) + 20) / 40;
    for (ripple& r : ripples) {
        r.radius = uint16_t(std::min<uint64_t>(r.radius + growth, UINT16_MAX));
    }
    // The vertical range of 165 gives a limit of 673.
    const int limit = range() * 408 / 100;
    while (!ripples.empty() && ripples.back().radius > limit) {
        ripples.pop_back();
    }
    if (nextSpawn == 0 || ticks_reached(now, nextSpawn)) {
        spawn(now);
    }
}

void RippleItem::paint(image* target, uint8_t alpha) const {
    if (!stimActive) {
        return;
    }
    const int L = range();
    if (L > 0) {
        for (const ripple& r : ripples) {
            const int R = r.radius;
            // Widest at R = 1024, where it adds 40 pixels per side, and never negative past R =
            // 2048.
            const int spread = std::max(0, (2048 - R) * R / 1024 * 40 / 1024);
            const int fade = L - 8 * (R / 10);
            for (int c = 0; c < channels; ++c) {
                if (currents[size_t(c)] == 0) {
                    continue;
                }
                const int s = 4 * r.strength[size_t(c)];
                const int cx = centreX[size_t(c)];
                for (const int k : {-1, 1}) {
                    const bool on = k < 0 ? lowerRipples : upperRipples;
                    // Vertical at R = 100: fade 85, alpha 255 and L 165 give 255 * 85 / 495 = 43;
                    // a disabled side gets 0 and is skipped.
                    const int level = vertical ? (on ? alpha : 0) * fade / (3 * L) : (2 * alpha - (on ? 0 : 1)) * fade / (3 * L);
                    if (level <= 0) {
                        continue;
                    }
                    const uint8_t opacity = uint8_t(std::min(level, 255));
                    const int t = 4 * k * (R / 10);
                    if (vertical) {
                        const int cy = centreY[size_t(c)];
                        gfx_fillColorA(target, cx - s - spread, cy - t, cx + s + spread, cy - t - 4 * r.width,
                                       colours[size_t(c)], opacity);
                    } else {
                        gfx_fillColorA(target, cx - t, ONE_CHANNEL_BAND_Y - s - spread, cx - t - 4 * k * r.width,
                                       ONE_CHANNEL_BAND_Y + s + spread, colours[size_t(c)], opacity);
                    }
                }
            }
        }
    }
    // The one-channel disc is drawn whatever the range.
    if (channels == 1) {
        gfx_drawAAFilledCircleA(target, centreX[0], centreY[0], ONE_CHANNEL_DISC_RADIUS, colours[0], alpha);
    }
}

void RippleItem::drawRipples(uint8_t alpha) {
    step(get_ticks_count());
    paint(__framebuffer[1], alpha);
}
