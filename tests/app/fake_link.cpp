/*
 * Stands in for the link's transport functions and answers from the global fakeLink that the test
 * fills in. A synchronisation request goes through the real kqlink_await_sync or SyncWait with
 * fixed bounds. Their callback, answerRequest, counts each request and stamps it with the clock's
 * ticks. When the device answers, it pushes the answer bytes into the receive queue q. Found
 * devices are handed out oldest first, and connect requests are only recorded.
 */
#include "tests/app/fake_link.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/clock.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/link_sync_wait.h"
#include "tools/devenc/record_encoder.h"

FakeLink fakeLink;

void kqlink_connect(const char* address) { fakeLink.connectRequests.emplace_back(address); }

void kqlink_init() {}

namespace {

// The device's side of a request.
void answerRequest() {
    ++fakeLink.syncRequests;
    fakeLink.syncRequestTimes.push_back(get_ticks_count());
    // A silent device still counts and times the request but puts nothing into q.
    if (!fakeLink.syncAnswers) {
        return;
    }
    // With no answer set, the reply is the bare synchronisation-done record.
    const std::vector<uint8_t> answer = fakeLink.answer.empty()
                                            ? devenc::Record(0x63, 10).text(2, "SYNC", 4).text(6, "DONE", 4).framed()
                                            : fakeLink.answer;
    q.push(answer.data(), answer.size());
}

}  // namespace

constexpr SyncWaitBounds kFakeSync{1000, 2500};

bool kqlink_sync_request() {
    return kqlink_await_sync(kFakeSync, answerRequest);
}

SyncWait kqlink_sync_wait() {
    return SyncWait(kFakeSync, answerRequest);
}

void kqlink_send_frame(const uint8_t*, size_t) {}

bool kqlink_take_found_device(std::string& address, std::string& name) {
    if (fakeLink.found.empty()) {
        return false;
    }
    address = fakeLink.found.front().first;
    name = fakeLink.found.front().second;
    fakeLink.found.pop_front();
    return true;
}
