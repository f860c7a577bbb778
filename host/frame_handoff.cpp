// Threads: the UI thread publishes, the display thread presents; `buffer_to_publish` only under
// `mutex` (see the header).

#include "host/frame_handoff.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "gfx/image.h"

image* __framebuffer[2] = {nullptr, nullptr};
image* buffer_to_publish = nullptr;
std::mutex mutex;
std::condition_variable cond;
std::atomic<bool> frameBuffersCreated{false};

namespace {

HostFrameObserver frameObserver = nullptr;

// Made before main, when no thread runs yet.
const int frameSignal = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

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
    if (frameSignal >= 0) {
        const uint64_t one = 1;
        // Only full when a million frames went untaken: the display thread looks anyway.
        [[maybe_unused]] const ssize_t written = write(frameSignal, &one, sizeof one);
    }
}

int host_frameSignal() {
    return frameSignal;
}

void host_takeFrameSignal() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = read(frameSignal, &count, sizeof count);
}

void host_setFrameObserver(HostFrameObserver observer) {
    frameObserver = observer;
}
