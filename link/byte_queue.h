#pragma once
// The bytes the link received and the decoder has not taken yet: a bounded queue, oldest first.
//
// Threads: the link thread (Bluetooth or relay) appends whole reads and messages and restarts
// the queue on a new connection; the UI thread's read hook takes bytes from the front. Every
// member holds the queue's own mutex, for one copy of the bytes at most, so neither side waits
// long for the other.
//
// A device sends at most a serial line's worth, about 11.5 KB a second, and the UI thread takes
// what arrived on every turn; the limit lies far above that. A peer that fills the queue all the
// same is not a device: the oldest bytes make room, and one line says how many went.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ByteQueue {
public:
    static constexpr size_t kDefaultLimit = size_t(256) << 10;

    explicit ByteQueue(size_t limit = kDefaultLimit);
    ByteQueue(const ByteQueue&) = delete;
    ByteQueue& operator=(const ByteQueue&) = delete;

    // Appends `n` bytes in order. Bytes beyond the limit push out the oldest; the count of those
    // is printed, at most once a second so that a flood does not flood the output too.
    void push(const uint8_t* bytes, size_t n);

    // A new connection begins: what an earlier one left is dropped, and the next take tells the
    // reader so that it drops its own unfinished bytes too.
    void restart();

    struct Taken {
        size_t bytes = 0;        // moved to the caller's buffer
        bool restarted = false;  // the queue restarted since the previous take
    };
    // Moves up to `most` of the oldest bytes to `out`.
    Taken take(uint8_t* out, size_t most);

    // Takes everything queued (tests and probes).
    std::vector<uint8_t> takeAll();

    size_t size() const;
    size_t limit() const { return limit_; }

private:
    // Copies `n` bytes into the storage at the logical end; n + count_ <= limit_.
    void append(const uint8_t* bytes, size_t n);
    // Drops the `n` oldest bytes.
    void dropOldest(size_t n);
    // The count of dropped bytes to print now, or 0.
    uint64_t dropReportDue();

    mutable std::mutex mutex_;
    const size_t limit_;
    std::unique_ptr<uint8_t[]> storage_;  // made on the first push
    size_t head_ = 0;
    size_t count_ = 0;
    bool restarted_ = false;
    uint64_t droppedUnreported_ = 0;
    bool reportedOnce_ = false;
    uint32_t lastReportMs_ = 0;
};
