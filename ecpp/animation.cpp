/*
 * Drives an animation from the clock: each processing turns the time since start into progress
 * 0..1000, eases it, and calls step only when the eased value changes. On reaching 1000 it calls
 * done and, with autoRemove set and a parent, schedules its own removal from that parent. An
 * animation whose start is 0 does nothing.
 */
#include "ecpp/animation.h"

#include "gfx/clock.h"

namespace ecpp {

Animation::Animation(unsigned duration, const std::function<int(int)>& easing, const std::function<void(int)>& step,
                     const std::function<void()>& done)
    : step(step), done(done), easing(easing), duration(duration) {}

bool Animation::processEvents() {
    if (start != 0) {
        const uint32_t elapsed = get_ticks_count() - start;
        // A zero duration is over at once.
        uint64_t progress = duration == 0 ? 1000 : uint64_t(elapsed) * 1000 / duration;
        if (progress > 1000) {
            progress = 1000;
        }
        const int eased = easing(int(progress));
        if (eased != last) {
            step(eased);
            if (eased == 1000) {
                if (autoRemove && parent != nullptr) {
                    // Removal waits for a zero-delay timeout rather than happening during the
                    // animation's own processing; the weak pointer makes it do nothing if the
                    // animation is already gone.
                    std::weak_ptr<Animation> self = weak_from_this();
                    Object* owner = parent;
                    owner->setTimeout(
                        [self, owner] {
                            if (auto animation = self.lock()) {
                                owner->removeChild(animation.get());
                            }
                        },
                        0);
                }
                if (done) {
                    done();
                }
            }
        }
        // Later turns at 1000 match last, so step and done run only once at the end.
        last = eased;
    }
    return processChildren();
}

}  // namespace ecpp
