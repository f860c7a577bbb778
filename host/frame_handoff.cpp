// Threads: the UI thread publishes, the display thread presents; `buffer_to_publish` only under
// `mutex` (see the header).

#include "host/frame_handoff.h"

#include "gfx/image.h"

image* __framebuffer[2] = {nullptr, nullptr};
image* buffer_to_publish = nullptr;
std::mutex mutex;
std::condition_variable cond;
std::atomic<bool> frameBuffersCreated{false};

namespace {

HostFrameObserver frameObserver = nullptr;

}  // namespace

bool host_createFrameBuffers() {
    for (image*& slot : __framebuffer) {
        if (slot == nullptr) {
            slot = gfx_createImage(1280, 960);
        }
    }
    if (__framebuffer[0] == nullptr || __framebuffer[1] == nullptr) {
        return false;
    }
    frameBuffersCreated.store(true);
    return true;
}

void host_publishFrame(image* frame) {
    if (frameObserver != nullptr) {
        frameObserver(frame);
    }
    {
        std::lock_guard<std::mutex> guard(mutex);
        buffer_to_publish = frame;
    }
    cond.notify_one();
}

void host_setFrameObserver(HostFrameObserver observer) {
    frameObserver = observer;
}
