// The relay program under a long random mix of what a device and a bad link can send: records of
// every id with arbitrary contents, change-screen records of every code 0-255 with arbitrary
// parameters, the device's other records, corrupt and cut-off frames, random bytes, bursts of
// bad frames and connection drops. Throughout, the program keeps running and its window keeps
// being painted, its resident memory stays bounded; at the end it still follows two valid
// screen codes in turn.
//
// The mix is made from a fixed seed (printed), so a failure can be replayed. It lasts 75 s;
// MIRROR_SOAK_SECONDS makes it longer and MIRROR_SOAK_SEED picks another mix (run the test
// binary directly for more than about a minute and a half: CTest stops a test after 180 s).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"

namespace {

using namespace e2e;

// The line that ends the generated play: a fill of one byte, a size the mix itself never sends.
const char* const endOfPlay = "devsim: sent 1 bytes of fill\n";

unsigned long environmentNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoul(text, nullptr, 10);
}

struct Mix {
    std::string script;
    int records = 0;
    int screens = 0;
    int corrupt = 0;
    int drops = 0;
};

class MixMaker {
public:
    explicit MixMaker(unsigned long seed) : random_(seed) {}

    Mix make(unsigned long seconds) {
        Mix mix;
        std::ostringstream out;
        out << "[sync]\nsettings 0 VynPlus 3F2A\nclock 1700000000\nstate 0\n[play]\n";
        const uint64_t totalMs = uint64_t(seconds) * 1000;
        uint64_t elapsedMs = 0;
        while (elapsedMs < totalMs) {
            const int pick = between(0, 99);
            if (pick < 40) {
                out << "record " << hex(between(0, 255)) << bytes(9) << "\n";
                ++mix.records;
            } else if (pick < 50) {
                out << "frame " << hex(between(0, 255)) << bytes(between(0, 40)) << "\n";
                ++mix.records;
            } else if (pick < 58) {
                out << deviceRecord() << "\n";
                ++mix.records;
            } else if (pick < 73) {
                out << "screen " << between(0, 255);
                for (int i = between(0, 6); i > 0; --i) {
                    out << " " << between(0, 255);
                }
                out << "\n";
                ++mix.screens;
            } else if (pick < 98) {
                out << corruption() << "\n";
                ++mix.corrupt;
            } else {
                const int awayMs = between(100, 1500);
                out << "disconnect\nwait " << awayMs << "\nconnect\n";
                elapsedMs += uint64_t(awayMs);
                ++mix.drops;
            }
            const int waitMs = between(0, 99) < 80 ? between(0, 5) : between(20, 300);
            out << "wait " << waitMs << "\n";
            elapsedMs += uint64_t(waitMs);
        }
        out << "fill 1 00\n";
        mix.script = out.str();
        return mix;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    static std::string hex(int byte) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
        return text;
    }

    std::string bytes(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += ' ';
            text += hex(between(0, 255));
        }
        return text;
    }

    std::string word() {
        std::string text;
        for (int i = between(0, 19); i > 0; --i) {
            text += char(between('A', 'Z'));
        }
        return text;
    }

    // One of the records the simulator writes from their meaning.
    std::string deviceRecord() {
        switch (between(0, 4)) {
        case 0:
            return "clock " + std::to_string(between(0, 2000000000));
        case 1:
            return "state " + std::to_string(between(0, (1 << 25) - 1)) + " " + std::to_string(between(0, 7));
        case 2:
            return "emg " + std::to_string(between(0, 255)) + " " + std::to_string(between(0, 255)) + " " +
                   std::to_string(between(0, 255));
        case 3:
            return "settings " + std::to_string(between(0, 9)) + " " + word();
        default:
            return "keyboard " + std::to_string(between(0, 65535)) + " " + std::to_string(between(0, 3)) + " " + word() +
                   " | " + word();
        }
    }

    // What a bad link makes of the device's frames.
    std::string corruption() {
        switch (between(0, 4)) {
        case 0:  // a frame whose CRC is wrong
            return "raw F8" + bytes(1) + bytes(between(2, 60));
        case 1: {  // a frame cut off: a length it never reaches
            const int length = between(10, 255);
            return "raw F8 " + hex(length) + bytes(between(0, length - 1));
        }
        case 2:
            return "noise " + std::to_string(between(16, 8192));
        case 3:  // frame starts, over and over
            return "fill " + std::to_string(between(16, 4096)) + " F8";
        default:  // a burst of clock frames with a wrong CRC
            return "fill " + std::to_string(between(16, 32768)) + " F8 05 65 00 00 00 00 8B 3B";
        }
    }

    std::mt19937_64 random_;
};

TEST(Soak, RelayProgramThroughARandomMixOfRecordsCorruptionAndDrops) {
    const unsigned long seconds = environmentNumber("MIRROR_SOAK_SECONDS", 75);
    const unsigned long seed = environmentNumber("MIRROR_SOAK_SEED", 35);
    const Mix mix = MixMaker(seed).make(seconds);
    std::printf("soak: seed %lu, %lu s: %d records, %d change-screen records, %d corruptions, %d drops\n", seed,
                seconds, mix.records, mix.screens, mix.corrupt, mix.drops);
    std::fflush(stdout);
    const std::string script = writeScript(mix.script, "soak");

    XDisplay display;
    Process sim(programPath("tools/devsim/devsim"),
                {"--relay", "--port", "0", "--state-period", "100", "--control", "--script", script}, {}, "", true);
    const std::string banner = "devsim: relay publishing on tcp://127.0.0.1:";
    ASSERT_TRUE(sim.waitForOutput(banner, 10s)) << sim.output();
    const std::string out = sim.output();
    const std::string port = std::to_string(std::stoi(out.substr(out.find(banner) + banner.size())));

    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", port});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    // The memory to compare with is taken once the start-up is over and the mirror follows the
    // device, so that the start-up's own allocations do not count as growth however soon after
    // the window's mapping the harness sees it.
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    const long before = residentKib(run.pid());

    // While the mix plays: the program runs, its window shows a picture, and the pictures change.
    // Halfway through, the memory is taken again: by then the mix has shown most screens, and the
    // program's bounded caches (the records of drawn texts and template bands, pictures) have
    // filled, so what the second half adds is growth that would go on.
    std::set<size_t> pictures;
    long highest = before;
    long halfway = 0;
    const auto half = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) / 2;
    int shots = 0;
    const auto deadline = std::chrono::steady_clock::now() + scaled(std::chrono::seconds(seconds * 2 + 30));
    while (sim.output().find(endOfPlay) == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the mix did not end\n" << run.output();
        ASSERT_TRUE(run.running()) << run.output();
        const Screenshot shot = mirror.screenshot();
        ASSERT_FALSE(shot.empty());
        pictures.insert(std::hash<std::string>{}(std::string(shot.rgb.begin(), shot.rgb.end())));
        const long now = residentKib(run.pid());
        highest = std::max(highest, now);
        if (halfway == 0 && std::chrono::steady_clock::now() >= half) {
            halfway = now;
        }
        ++shots;
        std::this_thread::sleep_for(1s);
    }
    EXPECT_GE(pictures.size(), 3u) << shots << " screenshots";

    // The device is back and shows the factory reset confirmation, then the battery door.
    ASSERT_TRUE(sim.send("connect\n"));
    ASSERT_TRUE(sim.send("screen 33 17\n"));
    ASSERT_TRUE(waitForScreen(
        mirror, [](const Screenshot& s) { return s.rgb565At(70, 720) == 0xCA0A && s.rgb565At(49, 800) == 0xEB0E; },
        20s))
        << run.output();
    ASSERT_TRUE(sim.send("screen 34\n"));
    ASSERT_TRUE(waitForScreen(
        mirror,
        [](const Screenshot& s) { return s.rgb565At(150, 420) == WHITE && s.rgb565At(50, 480) == BACKGROUND; }, 10s))
        << run.output();
    ASSERT_TRUE(run.running());

    const long after = residentKib(run.pid());
    if (halfway == 0) {
        halfway = after;
    }
    std::printf("soak: resident memory %ld KiB after the synchronisation, %ld KiB halfway, %ld KiB at most, "
                "%ld KiB at the end; %zu different pictures in %d screenshots\n",
                before, halfway, highest, after, pictures.size(), shots);
    // Bounded: on top of the start-up, the caches at their fullest and what the mix's bursts hold
    // at once. Under the sanitizers' allocator what the caches let go of stays resident.
    EXPECT_LT(highest - before, 64 * 1024);
    // Not growing: with the caches filled, the second half of the mix adds little.
    EXPECT_LT(after - halfway, 16 * 1024);

    // Closed like any window, it ends as it always does (status 1) with nothing reported on the
    // way out: a build with the sanitizers reports leaks and memory faults there.
    const auto window = mirror.waitForWindow(5s);
    ASSERT_TRUE(window.has_value());
    display.closeWindow(window->id);
    const auto status = run.waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << run.output();
    EXPECT_EQ(*status, 1) << run.output();
    for (const char* report : {"Sanitizer", "runtime error:"}) {
        EXPECT_EQ(run.output().find(report), std::string::npos) << run.output();
    }
    std::remove(script.c_str());
}

}  // namespace
