// The minimum record length of every identifier is one more than the highest byte its handling
// reads: nothing past it is read (the bytes there change nothing, and under AddressSanitizer they
// are poisoned), and its last byte is read (changing it changes the device record).

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <cstring>
#include <memory>

#include "protocol/device_decoder.h"
#include "protocol/device_record_fields.h"

namespace {

// A record of identifier `id` and `length` bytes, all but the identifier `fill`, in an event
// buffer whose bytes past the record are `tail`.
std::unique_ptr<kqdev_event> makeRecord(uint8_t id, int length, uint8_t fill, uint8_t tail) {
    auto event = std::make_unique<kqdev_event>();
    std::memset(event->data, tail, sizeof event->data);
    std::memset(event->data, fill, size_t(length));
    event->data[0] = id;
    event->eventClass = kqdev_record_class(event->data, length);
    return event;
}

// A fresh device record after the record of `length` bytes in `event`. The pointer to the event
// is cleared so that two results compare byte for byte.
std::unique_ptr<kqdev_handle> applied(kqdev_event& event, int length) {
    auto h = std::make_unique<kqdev_handle>();
    kqdev_reset(h.get());
    uint8_t* past = event.data + length;
    const size_t pastSize = sizeof event.data - size_t(length);
    ASAN_POISON_MEMORY_REGION(past, pastSize);
    kqdev_apply_record(h.get(), &event);
    ASAN_UNPOISON_MEMORY_REGION(past, pastSize);
    h->last_record = nullptr;
    return h;
}

bool same(const kqdev_handle& a, const kqdev_handle& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two fills, so that byte 1 both sets and clears the history bit that picks the class of the
// statistics records, and every bit of a byte is seen both ways.
constexpr uint8_t kFills[] = {0x41, 0xBE};

TEST(DecoderRecordLength, NoIdentifierReadsPastItsMinimumLength) {
    for (int id = 0; id < 256; ++id) {
        const int length = kqdev_record_min_length(uint8_t(id));
        ASSERT_GE(length, 1);
        ASSERT_LE(length, int(sizeof kqdev_event::data));
        for (uint8_t fill : kFills) {
            SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << id << " fill 0x" << int(fill));
            auto zeros = makeRecord(uint8_t(id), length, fill, 0x00);
            auto ones = makeRecord(uint8_t(id), length, fill, 0xFF);
            EXPECT_TRUE(same(*applied(*zeros, length), *applied(*ones, length)));
        }
    }
}

TEST(DecoderRecordLength, EveryIdentifierReadsItsLastByte) {
    for (int id = 0; id < 256; ++id) {
        const int length = kqdev_record_min_length(uint8_t(id));
        if (length == 1) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << id);
        auto a = makeRecord(uint8_t(id), length, kFills[0], 0x00);
        auto b = makeRecord(uint8_t(id), length, kFills[0], 0x00);
        b->data[length - 1] = uint8_t(~b->data[length - 1]);
        b->eventClass = kqdev_record_class(b->data, length);
        EXPECT_FALSE(same(*applied(*a, length), *applied(*b, length)));
    }
}

}  // namespace
