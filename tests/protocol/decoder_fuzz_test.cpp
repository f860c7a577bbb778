// Random bytes, alone and mixed with valid records, for a fixed time: the decoder must neither
// fault (the sanitizer builds watch every access) nor leave its record in an impossible state,
// and it must find valid records again once the noise stops.

#include <chrono>
#include <random>
#include <vector>

#include "tests/protocol/decoder_fixture.h"
#include "tools/devenc/programme_record_encoder.h"

namespace {

using devenc::Record;
using Bytes = std::vector<uint8_t>;

void expectSaneState(const kqdev_handle* h) {
    ASSERT_GE(h->ring_count, 0);
    ASSERT_LE(h->ring_count, KQDEV_RING_SIZE);
    ASSERT_GE(h->ring_read, 0);
    ASSERT_LT(h->ring_read, KQDEV_RING_SIZE);
    ASSERT_LE(h->phase_hi, 5);
    ASSERT_LE(h->phase_lo, 5);
    ASSERT_LE(h->r78_percent, 100);
    ASSERT_LE(h->r2c_word, 999);
    ASSERT_LE(h->option_bits, 0x3F);
    ASSERT_LE(h->beep_volume, 15);
    for (const kqdevice_program& p : h->programs) {
        ASSERT_LE(p.count, 5);
    }
    for (uint8_t category : h->protocol_category) {
        ASSERT_LE(category, 3);
    }
    ASSERT_EQ(h->state_bits[3] & 0xFE, 0);
}

// A record worth mixing into the noise: valid, of a random identifier, sometimes framed,
// sometimes with a flipped bit.
Bytes someRecord(std::mt19937& rng) {
    static const uint8_t ids[] = {0x01, 0x02, 0x04, 0x05, 0x08, 0x0B, 0x1E, 0x20, 0x24, 0x29, 0x2B,
                                  0x2C, 0x65, 0x66, 0x78, 0x83, 0x84, 0xC5, 0x76, 0x63};
    const uint8_t id = ids[rng() % sizeof ids];
    Record r(id, size_t(kqdev_record_min_length(id) < 10 ? 10 : kqdev_record_min_length(id)));
    for (size_t i = 1; i < r.payload().size(); ++i) {
        r.byte(int(i), uint8_t(rng()));
    }
    Bytes wire = r.payload().size() <= 10 && rng() % 2 ? r.shortForm() : r.framed();
    if (rng() % 8 == 0) {
        wire[rng() % wire.size()] ^= uint8_t(1u << (rng() % 8));
    }
    return wire;
}

// Polls until every queued byte has been looked at: stops when a poll found nothing, moved nothing
// and consumed nothing (the rest is an incomplete record waiting for its bytes). Returns the
// identifiers of the accepted records.
Bytes pump(DecoderTest& t, kqdev_handle* h, kqdev_event* event) {
    Bytes ids;
    for (;;) {
        const int before = h->ring_count;
        const size_t waiting = t.queuedBytes();
        if (kqdev_poll_event(h, event)) {
            EXPECT_GE(event->eventClass, 1);
            ids.push_back(event->data[0]);
        } else if (waiting == 0 && h->ring_count == before) {
            return ids;
        }
    }
}

TEST_F(DecoderTest, RandomBytesForAFixedTime) {
    kqdev_read_hook = kqdev_queue_read_hook;
    std::mt19937 rng(20240611);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    uint64_t bytes = 0;
    uint32_t lastCount = 0;
    kqdev_event event{};
    while (std::chrono::steady_clock::now() < end) {
        Bytes chunk;
        const int parts = 1 + int(rng() % 4);
        for (int p = 0; p < parts; ++p) {
            if (rng() % 3 == 0) {
                chunk = chunk + someRecord(rng);
            } else {
                const size_t n = rng() % 300;
                for (size_t i = 0; i < n; ++i) {
                    // Plenty of start bytes, so that the scanner meets many false starts.
                    const uint32_t x = rng();
                    chunk.push_back(x % 5 == 0 ? 0x00 : x % 5 == 1 ? 0xF8 : uint8_t(x >> 8));
                }
            }
        }
        queue(chunk);
        bytes += chunk.size();
        pump(*this, h, &event);
        expectSaneState(h);
        ASSERT_GE(h->record_count, lastCount);
        lastCount = h->record_count;
        if (rng() % 16 == 0) {
            kqdev_clean_flags(h);
        }
    }
    // Whatever the noise left half-done, a quiet stretch followed by a valid record is found.
    queue(Bytes(300, 0x01));
    queue(Record(0x65).plainLong(1, 0xA5A5A5A5).shortForm());
    const Bytes ids = pump(*this, h, &event);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 0x65);
    EXPECT_EQ(h->clock, 0xA5A5A5A5u);
    EXPECT_GT(bytes, 10000u);
    EXPECT_GT(h->record_count, 0u);
}

}  // namespace
