// Threads: the UI thread publishes, the display thread presents; `buffer_to_publish` only under
// `mutex` (see the header).

#include "core/host/frame_handoff.h"

image* __framebuffer[2] = {nullptr, nullptr};
image* buffer_to_publish = nullptr;
std::mutex mutex;
std::condition_variable cond;
std::atomic<bool> frameBuffersCreated{false};

void host_publishFrame(image* frame) {
    {
        std::lock_guard<std::mutex> guard(mutex);
        buffer_to_publish = frame;
    }
    cond.notify_one();
}
