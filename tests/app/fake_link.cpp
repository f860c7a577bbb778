#include "tests/app/fake_link.h"

#include <cstddef>
#include <cstdint>

#include "link/link.h"
#include "link/link_state.h"
#include "link/link_sync_wait.h"

FakeLink fakeLink;

void kqlink_connect(const char* address) { fakeLink.connectRequests.emplace_back(address); }

void kqlink_init() {}

namespace {

void queueAnswer() { q.push(fakeLink.answer.data(), fakeLink.answer.size()); }

}  // namespace

bool kqlink_sync_request(const kqlink_record_sink& onRecord) {
    ++fakeLink.syncRequests;
    if (!fakeLink.answer.empty()) {
        return kqlink_await_sync(SyncWaitBounds{1000, 2500}, queueAnswer, onRecord);
    }
    return fakeLink.syncAnswers;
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
