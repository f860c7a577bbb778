// Resynchronising at line speed: whatever precedes a valid record costs only its own bytes, an
// unfinished record is given up once overdue, and one turn's worth of polling drains a flood.

#include <random>
#include <vector>

#include "tests/protocol/decoder_fixture.h"

namespace {

using devenc::Record;
using Bytes = std::vector<uint8_t>;

// The device changes to screen 19: F8 0C 76 13, ten zero bytes, CRC 49 A2.
const Bytes kScreen19 = {0xF8, 0x0C, 0x76, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x49, 0xA2};

Bytes repeated(const Bytes& pattern, size_t times) {
    Bytes out;
    for (size_t i = 0; i < times; ++i) {
        out.insert(out.end(), pattern.begin(), pattern.end());
    }
    return out;
}

Bytes randomBytes(size_t n) {
    std::mt19937 generator(7);
    Bytes out(n);
    for (uint8_t& b : out) {
        b = uint8_t(generator());
    }
    return out;
}

Bytes badCrcFrame() {
    Bytes frame = Record(0x65, 5).plainLong(1, 99).framed();
    frame.back() ^= 0x5A;
    return frame;
}

class ResyncTest : public DecoderTest {
protected:
    void SetUp() override {
        DecoderTest::SetUp();
        kqdev_read_hook = kqdev_queue_read_hook;
    }

    // Polls as one application turn does: until false, with the turn's budget. The identifiers.
    Bytes turn() {
        Bytes ids;
        int budget = KQDEV_TURN_BYTES;
        kqdev_event event{};
        while (kqdev_poll_event_within(h, &event, budget)) {
            ids.push_back(event.data[0]);
        }
        return ids;
    }
};

TEST_F(ResyncTest, TheRecordAfterAnyGarbageIsDecodedInTheSameTurn) {
    ASSERT_EQ(kScreen19, Record(0x76, 12).byte(1, 19).framed());
    struct Case {
        const char* what;
        Bytes garbage;
        bool atOnce = true;  // false: random bytes may end in a start byte whose record the
                             // screen record cannot complete; then it waits out its deadline
    };
    const std::vector<Case> cases = {
        {"stray start byte 00", {0x00}},
        {"stray F8 before a short record", Bytes{0xF8} + Record(0x03).shortForm()},
        {"F8 00 runs", repeated({0xF8, 0x00}, 5000)},
        {"bad-CRC frames", repeated(badCrcFrame(), 2000)},
        {"bad check bytes", repeated(Bytes{0x00, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x77}, 2000)},
        {"random bytes", randomBytes(20000), false},
        {"zero fill", Bytes(30001, 0x00)},
        {"records too short for their identifier", repeated(Record(0xC5, 20).framed(), 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kqdev_reset(h);
        clearQueue();
        queue(c.garbage + kScreen19);
        Bytes ids = turn();
        if (!c.atOnce && ids.empty()) {
            advance(23 + KQDEV_PENDING_GRACE_MS);
            ids = turn();
        }
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), 0x76);
        EXPECT_EQ(queued(), 0u);
        EXPECT_EQ(h->ring_count, 0);
    }
}

// A start byte whose record cannot be complete holds what follows only while the record could
// still be arriving: its bytes' time on the line and the grace for the transports.
TEST_F(ResyncTest, AnUnfinishedRecordIsGivenUpOnceOverdue) {
    const Bytes clock = Record(0x65, 5).plainLong(1, 5).framed();  // 9 bytes
    struct Case {
        const char* what;
        Bytes stream;
        uint8_t id;          // the record behind
        uint32_t overdueMs;  // line time of the record the start byte announces, plus grace
    };
    const std::vector<Case> cases = {
        {"F8 FF", Bytes{0xF8, 0xFF} + kScreen19, 0x76, 23 + KQDEV_PENDING_GRACE_MS},
        // The record's own F8 reads as a length.
        {"F8", Bytes{0xF8} + kScreen19, 0x76, 22 + KQDEV_PENDING_GRACE_MS},
        {"twenty stray F8", Bytes(20, 0xF8) + kScreen19, 0x76, 22 + KQDEV_PENDING_GRACE_MS},
        {"00 before a frame shorter than a short record", Bytes{0x00} + clock, 0x65, 2 + KQDEV_PENDING_GRACE_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kqdev_reset(h);
        clearQueue();
        queue(c.stream);
        EXPECT_TRUE(turn().empty());
        advance(c.overdueMs - 1);
        EXPECT_TRUE(turn().empty()) << "given up too early";
        advance(1);
        EXPECT_EQ(turn(), Bytes{c.id});
        EXPECT_EQ(h->ring_count, 0);
    }
}

TEST_F(ResyncTest, ARecordStillArrivingIsNotGivenUp) {
    Bytes payload(255, 0x11);
    payload[0] = 0x77;
    const Bytes frame = devenc::frame(payload);
    queue(Bytes(frame.begin(), frame.begin() + 100));
    EXPECT_TRUE(turn().empty());
    advance(22 + KQDEV_PENDING_GRACE_MS);
    EXPECT_TRUE(turn().empty());
    queue(Bytes(frame.begin() + 100, frame.end()));
    EXPECT_EQ(turn(), Bytes{0x77});
}

TEST_F(ResyncTest, BytesTricklingInDoNotProlongTheWait) {
    queue(Bytes{0xF8, 0xFF} + kScreen19);
    Bytes ids;
    for (int t = 0; t < 8 && ids.empty(); ++t) {
        ids = turn();
        queue({0x55});
        advance(10);
    }
    EXPECT_EQ(ids, Bytes{0x76});
}

TEST_F(ResyncTest, ATurnDrainsEveryRecordQueuedButBoundsItsWork) {
    // Records between garbage all come out in one turn.
    Bytes stream;
    for (int i = 0; i < 50; ++i) {
        stream = stream + randomBytes(100) + Bytes(12, 0x00) + Record(0x65, 5).plainLong(1, uint32_t(i)).framed();
    }
    queue(stream);
    EXPECT_EQ(turn(), Bytes(50, 0x65));
    EXPECT_EQ(h->clock, 49u);

    // A flood larger than the bound takes a few turns, and each turn stops near its bound.
    clearQueue();
    queue(Bytes(3 * KQDEV_TURN_BYTES + 1200, 0x00) + kScreen19);
    int turns = 0;
    Bytes ids;
    while (ids.empty() && turns < 10) {
        const size_t before = queued() + size_t(h->ring_count);
        ids = turn();
        const size_t consumed = before - queued() - size_t(h->ring_count);
        if (ids.empty()) {
            EXPECT_GE(consumed, size_t(KQDEV_TURN_BYTES));
            EXPECT_LE(consumed, size_t(KQDEV_TURN_BYTES) + 259);
        }
        ++turns;
    }
    EXPECT_EQ(ids, Bytes{0x76});
    EXPECT_EQ(turns, 4);
}

// What an earlier connection left, queued or half a record in the ring, is not read as the new
// device's.
TEST_F(ResyncTest, ANewConnectionStartsFromNothing) {
    const Bytes frame = Record(0x65, 5).plainLong(1, 1111).framed();
    queue(Bytes{0xF8, 0xFF} + Bytes(frame.begin(), frame.begin() + 4));
    EXPECT_TRUE(turn().empty());
    EXPECT_GT(h->ring_count, 0);
    clearQueue();  // the link restarts the queue for the new connection
    queue(Record(0x65, 5).plainLong(1, 2222).framed());
    EXPECT_EQ(turn(), Bytes{0x65});
    EXPECT_EQ(h->clock, 2222u);
    EXPECT_EQ(h->ring_count, 0);
}

}  // namespace
