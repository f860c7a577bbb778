#pragma once
// Frame hand-off between the UI thread (publisher) and the display thread (presenter).
//
// Threads: `__framebuffer` belongs to the UI thread: slot 1 is the frame being drawn; the
// display thread never reads it. `buffer_to_publish` is written by the
// UI thread and read and cleared by the display thread, both only while holding `mutex`; the
// publisher signals `cond` after setting it. After publishing a buffer the UI thread draws
// into the other one, so the presenter never reads a buffer that is being drawn. The display
// thread reads a published image only while it holds `mutex`, copying what changed, and presents
// after releasing it, so a publish never waits for a present.

#include <atomic>
#include <condition_variable>
#include <mutex>

struct image;

extern image* __framebuffer[2];
extern image* buffer_to_publish;
extern std::mutex mutex;
extern std::condition_variable cond;
// Set by the start-up once both frame buffers exist; from then on the display thread shows only
// published frames. A flag of its own, because the UI thread swaps the slots without a lock.
extern std::atomic<bool> frameBuffersCreated;

// Creates the two 1280x960 frame buffers where a slot is still empty, then marks them created.
// False when an allocation failed. UI thread, once at start.
bool host_createFrameBuffers();

// Publishes `frame` (a raw RGB565 image of 1280x960) to the display thread.
void host_publishFrame(image* frame);

// A descriptor that becomes readable when a frame is published (besides `cond`), so that the
// display thread can wait for a frame and the window's events at once; -1 where there is none.
// The display thread empties it with host_takeFrameSignal.
int host_frameSignal();
void host_takeFrameSignal();

// Called on the UI thread with every frame just before it is published; tests and benchmarks
// watch the frames this way. Null (the start) watches nothing. Set it while no frame is being
// published.
using HostFrameObserver = void (*)(const image* frame);
void host_setFrameObserver(HostFrameObserver observer);
