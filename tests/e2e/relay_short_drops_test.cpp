// The four-channel relay program in a live EMG session, the device streaming about 250 samples a
// second (so that the mirror draws a frame nearly every turn), while the device drops out for 1 to
// 5 ms and comes back, again and again. Every return is a new connection: the mirror asks the
// device for a synchronisation each time, the device answers with its session screen, and the
// window shows the session again.
//
// A drop that lands while the mirror handles records or draws must count as much as one that
// lands while it sleeps. The mirror's turn takes a small part of its frame period, so only a few
// drops in a hundred land there: the test plays many drops, each soon after the one before has
// been synchronised, and looks at the window after every hundredth (a screen switch takes the
// better part of half a second, which after every drop would leave time for too few of them).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/mirror.h"
#include "tests/e2e/harness/ports.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;

// The open-display EMG session: channel 1's colour (0xC8E6) and channel 2's (0x2387) at the
// bottom corners, the EMG settings tile (0x62B7) and the graph's white ground.
const std::vector<Sample> kSession = {{4, 955, 0xC8E6}, {1275, 955, 0x2387}, {468, 880, 0x62B7}, {640, 740, WHITE}};

bool showsSession(const Screenshot& shot) {
    return showsSamples(shot, kSession);
}

// The device is in the open-display EMG session (last-used item 89, screen 24): its answer to
// every synchronisation says so, and it streams samples on both channels, 4 ms apart, for as long
// as it is connected.
constexpr const char* kScript =
    "[sync]\n"
    "lastused 89\n"
    "screen 24\n"
    "[play]\n"
    "emgwave 192 4 40 25 30 20 1\n"
    "repeat\n";

constexpr int kDrops = 300;

// How often `text` stands in `output` from byte `from` on.
int occurrences(const std::string& output, size_t from, const std::string& text) {
    int n = 0;
    for (size_t at = output.find(text, from); at != std::string::npos; at = output.find(text, at + text.size())) {
        ++n;
    }
    return n;
}

TEST(RelayShortDrops, EveryReturnOfTheDeviceIsSynchronisedAndItsSessionShownAgain) {
    XDisplay display;
    const int port = freeRelayPort();
    const std::string script = writeScript(kScript, "short-drops");
    Process sim(programPath("tools/devsim/devsim"),
                {"--relay", "--port", std::to_string(port), "--control", "--script", script}, {}, "", true);
    ASSERT_TRUE(sim.waitForOutput("devsim: relay publishing", 10s)) << sim.output();
    MirrorRun mirror(display, "mirror_vyn_4_zmq", {"--zmq-port", std::to_string(port)});
    Process& run = mirror.process();
    ASSERT_TRUE(run.waitForOutput("Initialized\n", 30s)) << run.output();
    ASSERT_TRUE(mirror.waitForWindow(10s).has_value());
    ASSERT_TRUE(waitForMirrorToFollow(run)) << run.output() << sim.output();
    ASSERT_TRUE(waitForScreen(mirror, showsSession, 20s)) << run.output() << sim.output();

    const size_t mirrorStart = run.output().size();
    std::vector<int> unsynchronised;
    std::string whatTheDeviceSaw;
    for (int drop = 0; drop < kDrops; ++drop) {
        const int awayMs = 1 + drop % 5;
        const size_t mark = sim.output().size();
        const size_t mirrorMark = run.output().size();
        ASSERT_TRUE(sim.send("disconnect\nwait " + std::to_string(awayMs) + "\nconnect\n"));
        ASSERT_TRUE(waitForOutputAfter(sim, mark, "devsim: played connect\n", 5s)) << sim.output().substr(mark);
        const size_t back = sim.output().find("devsim: device connected\n", mark);
        ASSERT_NE(back, std::string::npos) << sim.output().substr(mark);
        // The request goes out as soon as the mirror sees the new connection; a lost one would
        // be repeated after a second.
        if (!waitForOutputAfter(sim, back, "devsim: SYNC answered\n", 1500ms)) {
            unsynchronised.push_back(drop);
            whatTheDeviceSaw += "drop " + std::to_string(drop) + ":\n" + sim.output().substr(mark);
            continue;
        }
        // The mirror has the answer before the device goes again.
        ASSERT_TRUE(waitForOutputAfter(run, mirrorMark, "Initial sync finished (in ", 5s))
            << "drop " << drop << "\n" << run.output().substr(mirrorMark) << sim.output().substr(mark);
        if (drop % 100 == 99) {
            ASSERT_TRUE(waitForScreen(mirror, showsSession, 10s))
                << "drop " << drop << "\n" << run.output().substr(mirrorStart) << sim.output().substr(mark);
        }
        // The next drop starts elsewhere in the mirror's frame period (10 ms): every length of
        // drop at every millisecond of it, over each fifty drops.
        std::this_thread::sleep_for(std::chrono::milliseconds(drop / 5 % 10));
    }

    const std::string told = run.output().substr(mirrorStart);
    EXPECT_TRUE(unsynchronised.empty())
        << unsynchronised.size() << " of " << kDrops << " drops were never synchronised\n"
        << whatTheDeviceSaw << "the mirror told " << occurrences(told, 0, "device away\n") << " drops and "
        << occurrences(told, 0, " connected\n") << " returns, and synchronised "
        << occurrences(told, 0, "Initial sync finished (in ") << " times";
    EXPECT_TRUE(run.running());
    std::remove(script.c_str());
}

}  // namespace
