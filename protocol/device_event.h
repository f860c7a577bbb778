#pragma once
// The event record the decoder fills in its caller's buffer: the record class, then the record.

#include <cstdint>

// Record classes.
enum kqdev_record_class : int32_t {
    KQ_CLASS_NONE = 0,
    KQ_CLASS_SAMPLE = 1,       // 0x01-0x07, EMG samples
    KQ_CLASS_STATUS = 2,       // 0x08-0x0C
    KQ_CLASS_HISTORY = 3,      // 0x1D; 0x1E-0x27 and 0x83 with byte 1 bit 1 set
    KQ_CLASS_STATISTICS = 4,   // 0x1E-0x27 and 0x83 with byte 1 bit 1 clear; 0x84
    KQ_CLASS_SESSION = 5,      // 0x2B-0x2D
    KQ_CLASS_DATE = 6,         // 0x29
    KQ_CLASS_2A = 7,           // 0x2A
    KQ_CLASS_CLOCK = 8,        // 0x65
    KQ_CLASS_STATE_BITS = 9,   // 0x66
    KQ_CLASS_SETTINGS = 10,    // 0x78, 0xC5
    KQ_CLASS_82 = 11,          // 0x82
    KQ_CLASS_OTHER = 99,       // every other identifier
};

struct kqdev_event {
    int32_t eventClass;
    // A framed record: its payload. A short record: identifier, nine data bytes, check byte.
    // Byte 0 is the record identifier.
    uint8_t data[256];
};
static_assert(sizeof(kqdev_event) == 260, "the event record is 260 bytes");
