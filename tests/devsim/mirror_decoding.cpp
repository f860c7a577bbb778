/*
 * Runs simulator bytes through the mirror's own decoder. resetDecoder points the decoder's reads
 * at the receive queue and clears kqdev. decode loads the queue with the given bytes and drains
 * records. recordTexts formats decode's records. Only resetDecoder clears kqdev, so successive
 * decode calls in one test build on the same device state.
 */
#include "tests/devsim/mirror_decoding.h"

#include <cstdio>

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
    // Keeps polling until the decoder reports no further record, so every record the bytes
    // complete is returned in decoding order.
    while (kqdev_poll_event_id(&event)) {
        events.push_back(event);
    }
    return events;
}

std::vector<std::string> recordTexts(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> out;
    for (const kqdev_event& event : decode(bytes)) {
        std::string text;
        for (int i = 0; i < (event.data[0] == 0x76 ? 12 : 1); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", unsigned(event.data[i]));
            text += hex;
        }
        out.push_back(text);
    }
    return out;
}

}  // namespace devsim_test
