#pragma once
// A timed object that drives a value from 0 to 1000 through an easing function; items use it
// for their fades, the paged container for its slide. It runs while it is a child of an
// object that the main loop processes. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "ecpp/object.h"

namespace ecpp {

class Animation : public Object, public std::enable_shared_from_this<Animation> {
public:
    Animation(unsigned duration, const std::function<int(int)>& easing, const std::function<void(int)>& step,
              const std::function<void()>& done);

    bool processEvents() override;

    // Progress 0..1000 -> value 0..1000.
    static int EaseIn(int t) { return t * t / 1000; }
    static int EaseOut(int t) { return t * (2000 - t) / 1000; }

    std::function<void(int)> step;
    std::function<void()> done;
    std::function<int(int)> easing;
    uint32_t start = 0;  // clock time; 0 while not started
    uint32_t duration;
    int last = -1;
    bool autoRemove = true;
};

}  // namespace ecpp
