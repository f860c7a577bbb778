// Threads: every member holds mutex_ (see the header); the drop line is printed after it is
// released.

#include "link/byte_queue.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "gfx/clock.h"
#include "host/ui_wake.h"

namespace {

constexpr uint32_t kDropReportPeriodMs = 1000;

}  // namespace

// A limit of 0 becomes 1, so the modulo in append and dropOldest never divides by zero.
ByteQueue::ByteQueue(size_t limit) : limit_(std::max<size_t>(limit, 1)) {}

void ByteQueue::push(const uint8_t* bytes, size_t n) {
    // An empty push returns before locking and does not wake the UI thread.
    if (n == 0) {
        return;
    }
    uint64_t report = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!storage_) {
            storage_ = std::make_unique_for_overwrite<uint8_t[]>(limit_);
        }
        // Example: with limit 10, a 14-byte message keeps its last 10 bytes and counts 4 as
        // dropped.
        if (n > limit_) {
            // Only the newest limit's worth of the message can stay.
            droppedUnreported_ += n - limit_;
            bytes += n - limit_;
            n = limit_;
        }
        // Example: 8 queued, limit 10, 5 arriving: the 3 oldest go before the append, which keeps
        // append's precondition.
        if (count_ + n > limit_) {
            const size_t excess = count_ + n - limit_;
            dropOldest(excess);
            droppedUnreported_ += excess;
        }
        append(bytes, n);
        report = dropReportDue();
    }
    // Printing outside the lock means the UI thread's take never waits on stdout.
    if (report > 0) {
        std::printf("Receive queue full: %" PRIu64 " of the oldest bytes dropped\n", report);
        std::fflush(stdout);
    }
    host_wakeUi();  // the UI thread decodes what arrived
}

void ByteQueue::restart() {
    std::lock_guard<std::mutex> guard(mutex_);
    head_ = 0;
    count_ = 0;
    restarted_ = true;
}

ByteQueue::Taken ByteQueue::take(uint8_t* out, size_t most) {
    std::lock_guard<std::mutex> guard(mutex_);
    Taken taken;
    taken.restarted = restarted_;
    restarted_ = false;
    taken.bytes = std::min(most, count_);
    // Example: limit 10, head 8, 5 taken: 2 bytes come from the end of storage and 3 from its
    // start.
    const size_t first = std::min(taken.bytes, limit_ - head_);
    if (taken.bytes > 0) {
        std::memcpy(out, storage_.get() + head_, first);
        std::memcpy(out + first, storage_.get(), taken.bytes - first);
    }
    dropOldest(taken.bytes);
    return taken;
}

// size and take lock separately; a push in between stays queued, and the vector is cut to what
// take returned.
std::vector<uint8_t> ByteQueue::takeAll() {
    std::vector<uint8_t> bytes(size());
    bytes.resize(take(bytes.data(), bytes.size()).bytes);
    return bytes;
}

size_t ByteQueue::size() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return count_;
}

void ByteQueue::append(const uint8_t* bytes, size_t n) {
    const size_t tail = (head_ + count_) % limit_;
    const size_t first = std::min(n, limit_ - tail);
    std::memcpy(storage_.get() + tail, bytes, first);
    std::memcpy(storage_.get(), bytes + first, n - first);
    count_ += n;
}

void ByteQueue::dropOldest(size_t n) {
    // An emptied queue puts head back at 0, so the next append starts at the front in one piece.
    head_ = count_ == n ? 0 : (head_ + n) % limit_;
    count_ -= n;
}

uint64_t ByteQueue::dropReportDue() {
    if (droppedUnreported_ == 0) {
        return 0;
    }
    const uint32_t now = get_ticks_count();
    // The first drop prints at once; later drops add up until a second has passed since the last
    // print.
    if (reportedOnce_ && now - lastReportMs_ < kDropReportPeriodMs) {
        return 0;
    }
    reportedOnce_ = true;
    lastReportMs_ = now;
    const uint64_t report = droppedUnreported_;
    droppedUnreported_ = 0;
    return report;
}
