#include "protocol/device_decoder.h"

#include <cstring>

#include "gfx/clock.h"
#include "protocol/device_record_fields.h"
#include "protocol/link_frame.h"
#include "protocol/receive_ring.h"

namespace {

constexpr uint8_t kShortStart = 0x00;
constexpr int kShortLength = 11;  // identifier, nine data bytes, check byte
// A serial line at 115,200 baud carries this many bytes a second (start and stop bits).
constexpr uint32_t kLineBytesPerSecond = 11520;

enum class Found { record, none, incomplete, rejected };

// A short record: the start byte has been taken. `wireBytes` receives the length on the wire
// when the record is not complete yet.
Found takeShort(kqdev_handle* h, uint8_t* data, int* length, int* wireBytes) {
    if (h->ring_count < kShortLength) {
        kqdev_ring_put_back(h, 1);
        *wireBytes = 1 + kShortLength;
        return Found::incomplete;
    }
    kqdev_ring_take(h, data, kShortLength);
    uint8_t sum = 0;
    bool allZero = data[10] == 0;
    for (int i = 0; i < 10; ++i) {
        sum = uint8_t(sum + data[i]);
        allZero = allZero && data[i] == 0;
    }
    if (allZero) {
        return Found::rejected;  // idle fill: consumed without an event
    }
    if (sum != data[10]) {
        // Rescan from the identifier when it could itself start a record, else after it.
        const bool startByte = data[0] == kShortStart || data[0] == KQLINK_FRAME_START;
        kqdev_ring_put_back(h, startByte ? kShortLength : kShortLength - 1);
        return Found::rejected;
    }
    *length = kShortLength;
    return Found::record;
}

// A framed record: the start byte has been taken.
Found takeFramed(kqdev_handle* h, uint8_t* data, int* length, int* wireBytes) {
    if (h->ring_count < 3) {
        kqdev_ring_put_back(h, 1);
        *wireBytes = 1 + 3;
        return Found::incomplete;
    }
    uint8_t payloadLength = 0;
    kqdev_ring_take(h, &payloadLength, 1);
    if (payloadLength == 0) {
        // A record has at least its identifier. The length byte may start the next record.
        kqdev_ring_put_back(h, 1);
        return Found::rejected;
    }
    const int n = payloadLength;
    if (h->ring_count < n + 2) {
        kqdev_ring_put_back(h, 2);
        *wireBytes = n + 4;
        return Found::incomplete;
    }
    kqdev_ring_take(h, data, n);
    uint8_t crcBytes[2];
    kqdev_ring_take(h, crcBytes, 2);
    const uint16_t received = uint16_t(crcBytes[0] | (crcBytes[1] << 8));
    if (crc16(data, size_t(n)) != received) {
        const bool startByte = data[0] == kShortStart || data[0] == KQLINK_FRAME_START;
        kqdev_ring_put_back(h, startByte ? n + 2 : n + 1);
        return Found::rejected;
    }
    *length = n;
    return Found::record;
}

Found findRecord(kqdev_handle* h, uint8_t* data, int* length, int* wireBytes) {
    if (h->ring_count <= 3) {
        return Found::none;
    }
    while (h->ring_count > 0) {
        const uint8_t start = h->ring[h->ring_read];
        h->ring_read = (h->ring_read + 1) % KQDEV_RING_SIZE;
        h->ring_count -= 1;
        if (start == kShortStart) {
            return takeShort(h, data, length, wireBytes);
        }
        if (start == KQLINK_FRAME_START) {
            return takeFramed(h, data, length, wireBytes);
        }
        // Anything else between records is dropped.
    }
    return Found::none;
}

// The highest record byte that an identifier's classification and handling read; 0 for an
// identifier that only its byte 0 matters for. Every row names that byte, so a handler that
// comes to read further must move its row (the decoder tests feed each identifier exactly its
// minimum length and check that nothing past it is read).
int highestByteRead(uint8_t id) {
    switch (id) {
    case 0x01:  // rest time
    case 0x02:  // mode bits
    case 0x04:  // seconds of the segment time
    case 0x05:  // session parameter
    case 0x06:  // bit 6: lock
    case 0x07:  // r07_p9
    case 0x08:  // minutes of the total time
    case 0x09:  // phases
    case 0x0C:  // bit 6: lock
    case 0x1E:  // statistics item 30
    case 0x1F:  // statistics item 32
    case 0x24:  // hours of statistics item 16
    case 0x25:  // hours of statistics item 21
    case 0x2B:  // seconds of the total time
    case 0x2C:  // mode bits
        return 9;
    case 0x03:  // high byte of r03_word
    case 0x0B:  // current of channel 4
    case 0x20: case 0x21: case 0x22: case 0x23:  // high byte of the third word
    case 0x26:  // hours of statistics item 23
    case 0x2D:  // r2d_p8
        return 8;
    case 0x0A: return 6;      // high byte of r0a_word
    case 0x27: return 1;      // the history bit decides the class
    case 0x29: return 7;      // date field 4
    case 0x2A: return 2;      // r2a_p2
    case 0x65: return 4;      // top byte of the clock
    case 0x66: return 6;      // power bits
    case 0x78: return 14;     // high byte of r78_word
    case 0x83: return 0x53;   // high byte of statistics item 11
    case 0x84: return 15;     // high byte of r84_words[5]
    case 0xC5: return 0xB1;   // last character of the device name
    default: return 0;        // 0x1D, 0x82 and the identifiers the application reads itself
    }
}

// A record at the head of the ring is not complete. A device sends a record's bytes back to
// back, so once it has waited longer than its bytes take on the line, plus the grace the
// transports' packets need, it is given up: its start byte is dropped and the scan goes on, so
// that a stray start byte cannot hold the records behind it until enough other bytes arrive.
// The wait counts from the last time the ring grew before the record was found waiting: its
// first byte had arrived by then, and bytes that trickle in later do not prolong it.
// True when the record was given up.
bool giveUpOverdue(kqdev_handle* h, int wireBytes, uint32_t now) {
    if (h->pending == 0 || h->pending_at != h->ring_read) {
        h->pending = 1;
        h->pending_at = h->ring_read;
        h->pending_since = h->ring_grew_at;
    }
    const uint32_t lineMs = (uint32_t(wireBytes) * 1000 + kLineBytesPerSecond - 1) / kLineBytesPerSecond;
    if (now - h->pending_since < lineMs + KQDEV_PENDING_GRACE_MS) {
        return false;
    }
    h->pending = 0;
    h->ring_read = (h->ring_read + 1) % KQDEV_RING_SIZE;
    h->ring_count -= 1;
    return true;
}

}  // namespace

uint8_t kqdev_session_kind_map(uint8_t value) {
    static constexpr uint8_t kFrom29[9] = {0, 1, 2, 1, 2, 3, 4, 5, 6};
    if (value == 11 || value == 12) {
        return value;
    }
    if (value >= 0x29 && value <= 0x31) {
        return kFrom29[value - 0x29];
    }
    return 3;
}

int32_t kqdev_record_class(const uint8_t* data, int length) {
    const uint8_t id = data[0];
    const bool historyBit = length > 1 && (data[1] & 0x02) != 0;
    if (id >= 0x01 && id <= 0x07) return KQ_CLASS_SAMPLE;
    if (id >= 0x08 && id <= 0x0C) return KQ_CLASS_STATUS;
    if (id == 0x1D) return KQ_CLASS_HISTORY;
    if ((id >= 0x1E && id <= 0x27) || id == 0x83) return historyBit ? KQ_CLASS_HISTORY : KQ_CLASS_STATISTICS;
    if (id == 0x84) return KQ_CLASS_STATISTICS;
    if (id >= 0x2B && id <= 0x2D) return KQ_CLASS_SESSION;
    if (id == 0x29) return KQ_CLASS_DATE;
    if (id == 0x2A) return KQ_CLASS_2A;
    if (id == 0x65) return KQ_CLASS_CLOCK;
    if (id == 0x66) return KQ_CLASS_STATE_BITS;
    if (id == 0x78 || id == 0xC5) return KQ_CLASS_SETTINGS;
    if (id == 0x82) return KQ_CLASS_82;
    return KQ_CLASS_OTHER;
}

int kqdev_record_min_length(uint8_t id) { return highestByteRead(id) + 1; }

bool kqdev_poll_event_within(kqdev_handle* h, kqdev_event* event, int& budget) {
    if (h->enabled == 0) {
        return false;
    }
    for (bool first = true; budget > 0; first = false) {
        // Once per call, so that a supply that started over is noticed at once; after that the
        // ring is refilled when the scan runs short of bytes.
        if (kqdev_read_hook != nullptr && first) {
            kqdev_read_hook(h);
        }
        const uint32_t now = get_ticks_count();
        if (h->ring_fresh != 0) {
            h->ring_fresh = 0;
            h->ring_grew_at = now;
        }
        const int before = h->ring_count;
        int length = 0;
        int wireBytes = 0;
        const Found found = findRecord(h, event->data, &length, &wireBytes);
        budget -= before - h->ring_count;
        if (found == Found::none || found == Found::incomplete) {
            // Scanning may have emptied the ring, or left only the start of a record whose rest
            // is queued.
            const int had = h->ring_count;
            if (kqdev_read_hook != nullptr) {
                kqdev_read_hook(h);
            }
            if (h->ring_count != had) {
                continue;  // more bytes, or a supply that started over
            }
        }
        if (found == Found::incomplete) {
            if (!giveUpOverdue(h, wireBytes, now)) {
                return false;
            }
            budget -= 1;
            continue;
        }
        h->pending = 0;
        if (found == Found::none) {
            return false;
        }
        if (found == Found::rejected || length < kqdev_record_min_length(event->data[0])) {
            continue;  // rejected, or too short for what its identifier carries: dropped
        }
        std::memset(event->data + length, 0, sizeof event->data - size_t(length));
        event->eventClass = kqdev_record_class(event->data, length);
        kqdev_apply_record(h, event);
        return true;
    }
    return false;
}

bool kqdev_poll_event(kqdev_handle* h, kqdev_event* event) {
    int budget = KQDEV_TURN_BYTES;
    return kqdev_poll_event_within(h, event, budget);
}

bool kqdev_poll_event_id(kqdev_event* event) { return kqdev_poll_event(&kqdev, event); }
