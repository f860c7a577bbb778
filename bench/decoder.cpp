// Decoder throughput on a realistic mix of device records, from the link's byte queue through the
// read hook to the folded device state, as a ratio to what a 115,200-baud serial line can carry.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "protocol/device_decoder.h"
#include "protocol/link_frame.h"
#include "protocol/receive_ring.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 8 data bits, start and stop bit

void appendShort(Bytes& out, uint8_t id, const uint8_t (&data)[9]) {
    out.push_back(0x00);
    out.push_back(id);
    uint8_t sum = id;
    for (uint8_t b : data) {
        out.push_back(b);
        sum = uint8_t(sum + b);
    }
    out.push_back(sum);
}

void appendFramed(Bytes& out, const Bytes& payload) {
    const Bytes frame = kqlink_frame(payload.data(), payload.size());
    out.insert(out.end(), frame.begin(), frame.end());
}

// One hundred records as a device sends them during a stimulation session with EMG: mostly
// samples, the status records, now and then a session, clock, state, device and screen record.
Bytes realisticMix(int* records) {
    Bytes out;
    *records = 0;
    for (int i = 0; i < 80; ++i) {
        const uint8_t emg = uint8_t(40 + (i * 37) % 200);
        const uint8_t data[9] = {0x02, emg, 0x81, uint8_t(emg / 2), 0x81, 5, 6, 7, 8};
        appendShort(out, uint8_t(1 + i % 7), data);
        ++*records;
    }
    for (int i = 0; i < 12; ++i) {
        const uint8_t data[9] = {0x03, 0x21, 0x13, 2, 9, 30, 0xFF, 110, 2};
        appendShort(out, uint8_t(0x08 + i % 5), data);
        ++*records;
    }
    const uint8_t session[9] = {0x2A, 3, 0x12, 4, 3, 0x26, 10, 1, 5};
    appendShort(out, 0x2B, session);
    const uint8_t settings[9] = {1, 2, 3, 4, 5, 0xE7, 0x01, 0, 0x05};
    appendShort(out, 0x2C, settings);
    appendFramed(out, {0x65, 0x00, 0xF1, 0x53, 0x65});
    appendFramed(out, {0x66, 0, 0xFF, 0xFD, 0xFF, 0xFE, 0x02});
    appendFramed(out, {0x78, 0, 3, 1, 2, 3, 4, 5, 2, 0, 0xA1, 7, 88, 0x34, 0x12});
    appendFramed(out, {0x76, 24, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    appendFramed(out, {0x76, 24, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    Bytes text(60, 'x');
    text[0] = 0x77;
    appendFramed(out, text);
    *records += 8;
    return out;
}

void BM_DecoderRealisticMix(benchmark::State& state) {
    int recordsPerMix = 0;
    const Bytes mix = realisticMix(&recordsPerMix);
    Bytes stream;
    for (int i = 0; i < 10; ++i) {
        stream.insert(stream.end(), mix.begin(), mix.end());
    }
    const int recordsPerStream = recordsPerMix * 10;

    kqdev_reset(&kqdev);
    kqdev_read_hook = kqdev_queue_read_hook;
    kqdev_event event{};
    int64_t decoded = 0;
    for (auto _ : state) {
        q.push(stream.data(), stream.size());
        for (int n = 0; n < recordsPerStream; ++n) {
            if (!kqdev_poll_event_id(&event)) {
                state.SkipWithError("a record of the mix was not decoded");
                return;
            }
        }
        kqdev_clean_flags();
        decoded += recordsPerStream;
    }
    const double bytesPerRecord = double(mix.size()) / recordsPerMix;
    const double lineRecordsPerSecond = kLineBytesPerSecond / bytesPerRecord;
    state.counters["records_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    state.counters["x_line_rate"] =
        benchmark::Counter(double(decoded) / lineRecordsPerSecond, benchmark::Counter::kIsRate);
    state.counters["bytes_per_record"] = bytesPerRecord;
    kqdev_read_hook = nullptr;
}
BENCHMARK(BM_DecoderRealisticMix);

}  // namespace

BENCHMARK_MAIN();
