// Finding, checking and resynchronising records in the byte stream.

#include <cstring>
#include <vector>

#include "tests/protocol/decoder_fixture.h"

namespace {

using devenc::Record;
using Bytes = std::vector<uint8_t>;

Bytes sample3() { return Record(0x03).byte(1, 0x02).plus1(6, 4).word(7, 0x1234).shortForm(); }
Bytes clock65(uint32_t seconds) { return Record(0x65, 5).plainLong(1, seconds).framed(); }

TEST_F(DecoderTest, ShortAndFramedRecordsAreAccepted) {
    feed(sample3() + clock65(1700000000u));
    auto first = poll();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->eventClass, 1);
    const Bytes expected = sample3();
    EXPECT_EQ(Bytes(first->data, first->data + 11), Bytes(expected.begin() + 1, expected.end()));
    EXPECT_EQ(h->r03_word, 0x1234);
    auto second = poll();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->eventClass, 8);
    EXPECT_EQ(h->clock, 1700000000u);
    EXPECT_EQ(h->record_count, 2u);
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->ring_count, 0);
}

TEST_F(DecoderTest, BadCheckByteRescansAfterTheIdentifier) {
    // The corrupted record's data bytes hide a valid record that starts right after its
    // identifier: only a rescan from there finds it.
    const Bytes inner = Record(0x65, 5).plainLong(1, 77).shortForm();  // 12 bytes
    const Bytes outer = Bytes{0x00, 0x03} + Bytes(inner.begin(), inner.begin() + 10);  // sum wrong for 0x03
    feed(outer + Bytes(inner.begin() + 10, inner.end()));
    // The rejected record costs its start byte and identifier, not the poll.
    auto event = poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data[0], 0x65);
    EXPECT_EQ(h->clock, 77u);
    EXPECT_EQ(h->record_count, 1u);
}

TEST_F(DecoderTest, BadCheckByteWithAStartByteIdentifierRescansFromIt) {
    // Identifier 0xF8: the bytes from it on are a frame.
    const Bytes frame = clock65(1234);  // F8 05 65 ....
    // Two more bytes fill up the 11 bytes of the would-be short record.
    feed(Bytes{0x00} + frame + Bytes(2, 0x55));
    auto event = poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data[0], 0x65);
    EXPECT_EQ(h->clock, 1234u);
}

TEST_F(DecoderTest, IdleZerosAreConsumedSilently) {
    feed(Bytes(12, 0x00) + sample3());
    EXPECT_EQ(drain(), Bytes{0x03});
    EXPECT_EQ(h->record_count, 1u);
    EXPECT_EQ(h->ring_count, 0);
}

TEST_F(DecoderTest, GarbageBetweenRecordsIsDropped) {
    feed(Bytes{0x11, 0x22, 0xFF, 0x7E} + sample3() + Bytes{0x01, 0x02, 0x03} + clock65(5) + Bytes{0x99});
    EXPECT_EQ(drain(), (Bytes{0x03, 0x65}));
    EXPECT_EQ(h->ring_count, 1);  // too few bytes to be looked at yet
}

TEST_F(DecoderTest, BadCrcRescansFromTheSecondPayloadByte) {
    // A frame whose CRC is broken hides a short record inside its payload, after its first byte.
    const Bytes inner = sample3();
    Bytes broken = devenc::frame(Bytes{0x42} + inner);
    broken.back() ^= 0x01;
    feed(broken);
    EXPECT_EQ(drain(), Bytes{0x03});
}

TEST_F(DecoderTest, BadCrcWithAStartBytePayloadRescansFromThePayload) {
    const Bytes inner = clock65(99);
    Bytes broken = devenc::frame(inner);  // the payload is itself a whole frame
    broken[broken.size() - 2] ^= 0x80;
    feed(broken);
    auto event = poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data[0], 0x65);
    EXPECT_EQ(h->clock, 99u);
}

TEST_F(DecoderTest, IncompleteFramesWaitWithAllTheirBytesInTheRing) {
    Bytes payload(200, 0x5A);
    payload[0] = 0x76;
    const Bytes frame = devenc::frame(payload);
    feed(Bytes(frame.begin(), frame.end() - 5));
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->ring_count, int(frame.size()) - 5);
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->ring_count, int(frame.size()) - 5);
    feed(Bytes(frame.end() - 5, frame.end()));
    auto event = poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->eventClass, 99);
    EXPECT_EQ(Bytes(event->data, event->data + 200), payload);
}

TEST_F(DecoderTest, IncompleteShortRecordWaits) {
    const Bytes record = sample3();
    feed(Bytes(record.begin(), record.end() - 1));
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->ring_count, 11);
    feed(Bytes(record.end() - 1, record.end()));
    EXPECT_TRUE(poll());
}

TEST_F(DecoderTest, ThreeBytesOrFewerAreNotLookedAt) {
    feed({0x11, 0x22, 0x33});
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->ring_count, 3);
}

TEST_F(DecoderTest, ZeroLengthFrameIsRejectedAndItsLengthByteRescanned) {
    // F8 00 and then a short record: the length byte is the short record's start byte.
    const Bytes record = sample3();
    feed(Bytes{0xF8} + record);
    EXPECT_EQ(drain(), Bytes{0x03});
    // A zero-length frame with a zero CRC is not an event either.
    feed({0xF8, 0x00, 0x00, 0x00, 0x11});
    EXPECT_FALSE(poll());
    EXPECT_EQ(h->record_count, 1u);
}

TEST_F(DecoderTest, RecordsSplitAcrossReadsArriveWhole) {
    kqdev_read_hook = kqdev_queue_read_hook;
    const Bytes stream = sample3() + clock65(42) + Record(0x2A).byte(2, 7).shortForm() +
                         devenc::frame(Bytes(255, 0x63)) + sample3();
    Bytes ids;
    for (uint8_t b : stream) {
        queue({b});
        for (auto event = poll(); event; event = poll()) {
            ids.push_back(event->data[0]);
        }
    }
    EXPECT_EQ(ids, (Bytes{0x03, 0x65, 0x2A, 0x63, 0x03}));
    EXPECT_EQ(h->clock, 42u);
    EXPECT_EQ(h->r2a_p2, 7);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(DecoderTest, FullRingLeavesBytesInTheQueue) {
    kqdev_read_hook = kqdev_queue_read_hook;
    Bytes stream;
    for (int i = 0; i < 100; ++i) {
        stream = stream + sample3();
    }
    queue(stream);  // 1200 bytes
    auto event = poll();
    ASSERT_TRUE(event);
    EXPECT_EQ(h->ring_count, 512 - 12);
    EXPECT_EQ(queued(), 1200u - 512u);
    int records = 1;
    while (poll()) {
        ++records;
    }
    EXPECT_EQ(records, 100);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(h->ring_count, 0);
}

TEST_F(DecoderTest, DisabledDecoderMovesNothing) {
    kqdev_read_hook = kqdev_queue_read_hook;
    queue(sample3());
    h->enabled = 0;
    EXPECT_FALSE(poll());
    EXPECT_EQ(queued(), 12u);
    EXPECT_EQ(h->ring_count, 0);
    h->enabled = 1;
    EXPECT_TRUE(poll());
}

TEST_F(DecoderTest, NoHookMovesNothing) {
    queue(sample3());
    EXPECT_FALSE(poll());
    EXPECT_EQ(queued(), 12u);
}

TEST_F(DecoderTest, EventBytesPastTheRecordAreZero) {
    kqdev_event event;
    std::memset(&event, 0xEE, sizeof event);
    feed(devenc::frame(Bytes{0x77, 'h', 'i'}));
    ASSERT_TRUE(kqdev_poll_event(h, &event));
    EXPECT_EQ(event.data[0], 0x77);
    for (size_t i = 3; i < sizeof event.data; ++i) {
        ASSERT_EQ(event.data[i], 0) << i;
    }
    EXPECT_EQ(h->last_record, &event);
    std::memset(&event, 0xEE, sizeof event);
    feed(sample3());
    ASSERT_TRUE(kqdev_poll_event(h, &event));
    for (size_t i = 11; i < sizeof event.data; ++i) {
        ASSERT_EQ(event.data[i], 0) << i;
    }
}

// Each identifier carries the bytes its handling reads; a record shorter than that is dropped
// (no event, nothing stored) and the stream goes on behind it.
TEST_F(DecoderTest, RecordsShorterThanTheirIdentifierNeedsAreDropped) {
    struct Case {
        uint8_t id;
        int minLength;
    };
    const std::vector<Case> cases = {
        {0x01, 10}, {0x02, 10}, {0x03, 9},  {0x04, 10}, {0x05, 10}, {0x06, 10}, {0x07, 10},
        {0x08, 10}, {0x09, 10}, {0x0A, 7},  {0x0B, 9},  {0x0C, 10}, {0x1D, 1},  {0x1E, 10},
        {0x1F, 10}, {0x20, 9},  {0x21, 9},  {0x22, 9},  {0x23, 9},  {0x24, 10}, {0x25, 10},
        {0x26, 9},  {0x27, 2},  {0x29, 8},  {0x2A, 3},  {0x2B, 10}, {0x2C, 10}, {0x2D, 9},
        {0x65, 5},  {0x66, 7},  {0x78, 15}, {0x82, 1},  {0x83, 0x54}, {0x84, 16}, {0xC5, 0xB2},
        {0x63, 1},  {0x76, 1},
    };
    // A record of `length` bytes; byte 1 marks the history records of their class 3.
    auto record = [](uint8_t id, int length) {
        Record r(id, size_t(length));
        if (length > 1) {
            r.byte(1, 0x02);
        }
        return r.framed();
    };
    for (const Case& c : cases) {
        kqdev_reset(h);
        if (c.minLength > 1) {
            feed(record(c.id, c.minLength - 1) + clock65(5));
            EXPECT_EQ(drain(), Bytes{0x65}) << std::hex << int(c.id);
            EXPECT_EQ(h->record_count, 1u) << std::hex << int(c.id);
        }
        feed(record(c.id, c.minLength));
        auto event = poll();
        ASSERT_TRUE(event) << std::hex << int(c.id);
        EXPECT_EQ(event->data[0], c.id);
        EXPECT_EQ(kqdev_record_min_length(c.id), c.minLength) << std::hex << int(c.id);
    }
    // Short records are long enough for every identifier that is not framed-only.
    for (uint8_t id : {0x83, 0x84, 0xC5, 0x78}) {
        kqdev_reset(h);
        feed(Record(id).shortForm() + clock65(5));
        EXPECT_EQ(drain(), Bytes{0x65}) << std::hex << int(id);
    }
}

}  // namespace
