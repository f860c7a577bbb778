// Rules shared by all records: classes, class tracking, status bits, the EMG sample rules and the
// rules applied after every record.

#include <cstring>
#include <vector>

#include "tests/protocol/decoder_fixture.h"

namespace {

using devenc::Record;
using Bytes = std::vector<uint8_t>;

Record ruleSample(uint8_t id, uint16_t emgA = 0, uint16_t emgB = 0) {
    return Record(id).emgUnits(2, emgA).emgUnits(4, emgB);
}

class RulesTest : public DecoderTest {
protected:
    kqdev_event event{};
    void decode(const Bytes& wire) {
        feed(wire);
        ASSERT_TRUE(kqdev_poll_event(h, &event));
    }
};

TEST_F(RulesTest, RecordClassesByIdentifierAndHistoryBit) {
    struct Range {
        int first, last;
        int32_t bitClear, bitSet;  // class with byte 1 bit 1 clear / set
    };
    const std::vector<Range> table = {
        {0x01, 0x07, 1, 1},  {0x08, 0x0C, 2, 2},   {0x1D, 0x1D, 3, 3}, {0x1E, 0x27, 4, 3},
        {0x29, 0x29, 6, 6},  {0x2A, 0x2A, 7, 7},   {0x2B, 0x2D, 5, 5}, {0x65, 0x65, 8, 8},
        {0x66, 0x66, 9, 9},  {0x78, 0x78, 10, 10}, {0x82, 0x82, 11, 11}, {0x83, 0x83, 4, 3},
        {0x84, 0x84, 4, 4},  {0xC5, 0xC5, 10, 10},
    };
    for (int id = 0; id < 256; ++id) {
        int32_t clear = 99;
        int32_t set = 99;
        for (const Range& r : table) {
            if (id >= r.first && id <= r.last) {
                clear = r.bitClear;
                set = r.bitSet;
            }
        }
        uint8_t record[2] = {uint8_t(id), 0x00};
        EXPECT_EQ(kqdev_record_class(record, 2), clear) << std::hex << id;
        record[1] = 0xFD;  // every bit but bit 1
        EXPECT_EQ(kqdev_record_class(record, 2), clear) << std::hex << id;
        record[1] = 0x02;
        EXPECT_EQ(kqdev_record_class(record, 2), set) << std::hex << id;
    }
}

TEST_F(RulesTest, SessionKindMap) {
    for (int v = 0; v < 256; ++v) {
        uint8_t expected = 3;
        if (v == 11 || v == 12) expected = uint8_t(v);
        const uint8_t from29[9] = {0, 1, 2, 1, 2, 3, 4, 5, 6};
        if (v >= 0x29 && v <= 0x31) expected = from29[v - 0x29];
        EXPECT_EQ(kqdev_session_kind_map(uint8_t(v)), expected) << v;
    }
}

TEST_F(RulesTest, OtherRecordsChangeOnlyTheCountAndTheLastRecord) {
    h->status = 0x3F;
    h->record_class = 1;
    h->r0b_values[1] = 9;
    h->changed[3] = 0x5A;
    for (uint8_t id : {0x76, 0x63, 0x28, 0x3F, 0xCA, 0xFF}) {
        const Bytes wire = Record(id, 40).byte(1, 0xFF).byte(9, 0x40).framed();
        feed(wire);
        kqdev_handle expected = *h;
        ASSERT_TRUE(kqdev_poll_event(h, &event)) << int(id);
        EXPECT_EQ(event.eventClass, 99);
        expected.record_count += 1;
        expected.last_record = &event;
        expected.ring_count = h->ring_count;
        expected.ring_read = h->ring_read;
        expected.ring_write = h->ring_write;
        expected.ring_fresh = h->ring_fresh;
        expected.ring_grew_at = h->ring_grew_at;
        EXPECT_EQ(std::memcmp(&expected, h, sizeof expected), 0) << int(id);
    }
}

TEST_F(RulesTest, ClassChangeMarksR08BitsAndClearsCurrents) {
    h->record_class = 1;
    h->status = 0x01;
    h->r08_bits = 0xCF;
    h->r0b_values[0] = 5;
    decode(Record(0x2A).byte(2, 1).shortForm());
    EXPECT_EQ(h->record_class, 7);
    EXPECT_TRUE(kqdev_flag_test(h, KQF_CLASS_CHANGED));
    EXPECT_EQ(h->r08_bits, 0x2F);    // top three bits 001, the rest kept
    EXPECT_EQ(h->r0b_values[0], 0);  // not a status record: no currents
    EXPECT_EQ(h->status, 0x01);      // the previous class was a sample class

    // An untracked class keeps the class; the flag of this turn still marks r08_bits, and bit 0
    // of the status goes as the previous class is no sample or status class.
    h->r08_bits = 0xEF;
    decode(Record(0x65).plainLong(1, 1).shortForm());
    EXPECT_EQ(h->record_class, 7);
    EXPECT_EQ(h->r08_bits, 0x2F);
    EXPECT_EQ(h->status, 0x00);
    EXPECT_FALSE(kqdev_flag_test(h, KQF_STATUS_0));

    // Without the flag nothing is marked.
    kqdev_clean_flags(h);
    h->r08_bits = 0xEF;
    decode(Record(0x2A).byte(2, 1).shortForm());
    EXPECT_EQ(h->r08_bits, 0xEF);
    EXPECT_FALSE(kqdev_flag_test(h, KQF_CLASS_CHANGED));
}

TEST_F(RulesTest, SampleRecordsTakeStatusBitZeroOnlyWhenTheirIdentifierChanged) {
    h->record_class = 1;
    h->sample_id = 1;
    decode(ruleSample(0x01).byte(1, 0x3F).shortForm());
    EXPECT_EQ(h->status, 0x3E);
    EXPECT_FALSE(kqdev_flag_test(h, KQF_STATUS_0));
    decode(ruleSample(0x02).byte(1, 0x01).shortForm());  // new identifier
    EXPECT_EQ(h->status, 0x01);
    EXPECT_TRUE(kqdev_flag_test(h, KQF_STATUS_0));
    // The identifier flag lasts for the turn: the next record of the same turn takes bit 0 too.
    decode(ruleSample(0x02).byte(1, 0x00).shortForm());
    EXPECT_EQ(h->status, 0x00);
    // Status records always take all six bits.
    kqdev_clean_flags(h);
    decode(Record(0x0B).byte(1, 0xFF).shortForm());
    EXPECT_EQ(h->status, 0x3F);
}

TEST_F(RulesTest, RunningSampleRecordsCountAsStatusRecords) {
    h->record_class = 2;
    h->status = 0x01;
    h->r08_p8 = 110;
    h->r0b_values[2] = 4;
    decode(ruleSample(0x01).byte(1, 0x01).shortForm());
    EXPECT_EQ(h->record_class, 2);
    EXPECT_FALSE(kqdev_flag_test(h, KQF_CLASS_CHANGED));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(kqdev_flag_test(h, KQF_R0B_VALUE_0 + i));
        EXPECT_EQ(h->r0b_values[i], 0);
    }
    EXPECT_EQ(h->r08_bits & 0xE0, 0x20);
    // Another running mode value leaves the sample class.
    kqdev_reset(h);
    h->record_class = 2;
    h->status = 0x01;
    h->r08_p8 = 3;
    decode(ruleSample(0x01).byte(1, 0x01).shortForm());
    EXPECT_EQ(h->record_class, 1);
    EXPECT_TRUE(kqdev_flag_test(h, KQF_CLASS_CHANGED));
}

TEST_F(RulesTest, SmoothingAndMinimaFollowTheSamples) {
    h->record_class = 1;
    // Minima start at 0 and stay there until a new session resets them.
    decode(ruleSample(0x01, 500, 600).shortForm());
    EXPECT_EQ(h->emg_min_a, 0);
    decode(ruleSample(0x05, 500, 600).byte(7, 0x2A).shortForm());  // session kind changes
    EXPECT_EQ(h->emg_min_a, 19999);
    EXPECT_EQ(h->emg_min_b, 19999);
    kqdev_clean_flags(h);
    const uint16_t a[] = {500, 300, 0, 400};
    const uint16_t b[] = {0, 0, 700, 900};
    uint32_t acc = h->emg_acc_a;
    for (int i = 0; i < 4; ++i) {
        decode(ruleSample(0x01, a[i], b[i]).shortForm());
        acc = (uint32_t(a[i]) * 10 * 128 + acc * 5) / 6;
        EXPECT_EQ(h->emg_acc_a, acc);
        EXPECT_EQ(h->emg_avg_a_tenths, (acc + 64) >> 7);
        EXPECT_EQ(h->emg_avg_a, ((acc + 64) >> 7) / 10);
    }
    EXPECT_EQ(h->emg_min_a, 300);
    EXPECT_EQ(h->emg_min_b, 700);
}

TEST_F(RulesTest, SampleReadyFlagsFollowTheDivider) {
    struct Case {
        uint8_t variant;
        uint8_t byte6;
        int every;
    };
    const std::vector<Case> cases = {{2, 0x00, 4}, {2, 0x01, 6}, {3, 0x02, 10}, {2, 0x03, 25}, {1, 0x03, 4}};
    for (const Case& c : cases) {
        kqdev_reset(h);
        h->record_class = 1;
        h->device_variant = c.variant;
        decode(ruleSample(0x04, 100, 100).byte(6, c.byte6).byte(7, 0).shortForm());
        std::vector<uint32_t> ready;
        for (int i = 0; i < 60; ++i) {
            kqdev_clean_flags(h);
            decode(ruleSample(0x01, 100, 100).shortForm());
            EXPECT_EQ(kqdev_flag_test(h, KQF_SAMPLE_READY_1), kqdev_flag_test(h, KQF_SAMPLE_READY_2));
            if (kqdev_flag_test(h, KQF_SAMPLE_READY_1)) {
                ready.push_back(h->record_count);
            }
        }
        std::vector<uint32_t> expected;
        for (uint32_t n = 2; n <= 61; ++n) {
            if (n % uint32_t(c.every) == 0) {
                expected.push_back(n);
            }
        }
        EXPECT_EQ(ready, expected) << "every " << c.every;
    }
    // Silence on both channels raises them on every sample.
    kqdev_reset(h);
    h->record_class = 1;
    for (int i = 0; i < 3; ++i) {
        kqdev_clean_flags(h);
        decode(ruleSample(0x01).shortForm());
        EXPECT_TRUE(kqdev_flag_test(h, KQF_SAMPLE_READY_1));
    }
}

TEST_F(RulesTest, TailRules) {
    // Total time from work, rest and repetitions once one of them changed and all are set.
    h->record_class = 1;
    h->repetitions = 3;
    h->rest_time = 4;
    decode(ruleSample(0x01).byte(8, 6).byte(9, 4).shortForm());
    EXPECT_EQ(h->total_time, 30);
    EXPECT_TRUE(kqdev_flag_test(h, KQF_TOTAL_TIME));
    kqdev_clean_flags(h);
    h->rest_time = 0;
    decode(ruleSample(0x01).byte(8, 7).byte(9, 0).shortForm());
    EXPECT_EQ(h->total_time, 30);  // rest time 0: left alone

    // Channel floors: raised, never lowered; unknown variants only after eight records.
    struct Floor {
        uint32_t variant;
        uint32_t recordsBefore;
        uint8_t channelsBefore;
        uint8_t channelsAfter;
    };
    const std::vector<Floor> floors = {{1, 0, 0, 4}, {2, 0, 0, 1}, {3, 0, 3, 3}, {0, 7, 0, 0},
                                       {0, 8, 0, 2}, {9, 8, 1, 2}, {1, 0, 2, 4}, {2, 20, 4, 4}};
    for (const Floor& f : floors) {
        kqdev_reset(h);
        h->record_class = 7;
        h->device_variant = f.variant;
        h->record_count = f.recordsBefore;
        h->channel_count = f.channelsBefore;
        decode(Record(0x2A).shortForm());
        EXPECT_EQ(h->channel_count, f.channelsAfter) << f.variant << " " << f.recordsBefore;
    }
}

TEST_F(RulesTest, GlobalRecordAndItsPollingEntry) {
    kqdev_reset(&kqdev);
    kqdev_read_hook = kqdev_queue_read_hook;
    queue(Record(0x65).plainLong(1, 123).shortForm());
    kqdev_event e{};
    ASSERT_TRUE(kqdev_poll_event_id(&e));
    EXPECT_EQ(kqdev.clock, 123u);
    EXPECT_EQ(kqdev.last_record, &e);
    EXPECT_EQ(kqdev.lastEvent, &e);
    EXPECT_EQ(kqdev.recordCounter, 1);
    EXPECT_FALSE(kqdev_poll_event_id(&e));
    kqdev_reset(&kqdev);
}

}  // namespace
