#include "tests/devsim/mirror_decoding.h"

#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "protocol/device_decoder.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"

namespace devsim_test {

void resetDecoder() {
    kqdev_read_hook = kqdev_queue_read_hook;
    kqdev_reset(&kqdev);
}

std::vector<kqdev_event> decode(const std::vector<uint8_t>& bytes) {
    q.restart();
    q.push(bytes.data(), bytes.size());
    std::vector<kqdev_event> events;
    kqdev_event event;
    while (kqdev_poll_event_id(&event)) {
        events.push_back(event);
    }
    return events;
}

}  // namespace devsim_test
