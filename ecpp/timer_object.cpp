/*
 * Cancels the timer in the global loop when its handle is destroyed.
 */
#include "ecpp/timer_object.h"

#include "ecpp/event_loop.h"

namespace ecpp {

TimerObject::~TimerObject() {
    globalLoop.clearTimeout(id);
}

}  // namespace ecpp
