#pragma once
// The device link's operations. Each transport library (Bluetooth, relay) defines all of them;
// they run on the UI thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "link/link_options.h"
#include "protocol/device_event.h"

// Receives the records a synchronisation decodes while it waits, in the order they came.
using kqlink_record_sink = std::function<void(const kqdev_event&)>;

class SyncWait;  // link/link_sync_wait.h

// Sets where the link connects: a device address in the Bluetooth builds, the relay's endpoint
// "tcp://host:port" in the relay builds. Null changes nothing.
void kqlink_connect(const char* address);

// Prepares the device record and its read hook from the byte queue, then starts the link thread.
void kqlink_init();

// Asks the device for its whole state and waits until it reports the synchronisation done
// (true) or the transport's time limit passes (false). Blocks; the records decoded meanwhile are
// folded into the device record as usual.
bool kqlink_sync_request();

// The same synchronisation, not yet begun, for a caller that follows it turn by turn instead of
// waiting for it: the transport's request, its repetition period and its time limit.
SyncWait kqlink_sync_wait();

// Writes a complete, already framed request to the device when the link is connected; a failed
// write prints "Cannot write!". The relay builds have no write path and send nothing.
void kqlink_send_frame(const uint8_t* frame, size_t length);

// Takes the oldest device that the link's inquiry found and queued for the device picker.
// False when there is none (always in the relay builds, which have no inquiry).
bool kqlink_take_found_device(std::string& address, std::string& name);

// The transport's options: applies them and turns pointer input off; it starts nothing and
// prints nothing (the program starts the link with kqlink_init once its window is open). It may
// throw the option library's exception.
void kqlink_start(const MirrorOptions& options);
