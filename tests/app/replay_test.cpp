// The mirror replaying a recorded device session (tests/app/replay/session.devsim) on the test's
// clock, with its real screens: the device's records reach the link's byte queue at the times the
// session gives, while the application turns as its main loop does (its waits move the test's
// clock), and every frame it publishes is digested. Every wait of a second in the session ends
// with a checkpoint: the picture on the window then, and since when it has been there, are
// compared with a recording made from an earlier build (session.frames): the same pictures in the
// same order, each on the window no later than it was then. The pictures in between (fades, a
// graph filling) depend on when frames are drawn and are not compared.
//
// MIRROR_REPLAY_RECORD=<file> writes the recording of this build to <file> instead; record again
// only when what the mirror shows is meant to change.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/app_fixture.h"
#include "tools/devsim/device_script.h"
#include "tools/devsim/script_timeline.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSessionStart = 102000;  // the test's clock when the session begins
constexpr uint32_t kQuietMs = 1000;         // a wait this long ends with a checkpoint

// 64-bit FNV-1a over the pixels, eight bytes at a time.
uint64_t frameDigest(const image* frame) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(gfx_imagePixels(frame));
    const size_t size = size_t(frame->width) * frame->height * sizeof(uint16_t);
    uint64_t digest = 0xCBF29CE484222325ull;
    for (size_t at = 0; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        digest = (digest ^ word) * 0x100000001B3ull;
    }
    return digest;
}

struct PublishedFrame {
    uint32_t time;
    uint64_t digest;
};

std::vector<PublishedFrame>* publishedFrames = nullptr;

void watchFrame(const image* frame) {
    publishedFrames->push_back({apptest::now, frameDigest(frame)});
}

struct Checkpoint {
    uint32_t at;          // session time
    uint32_t shownSince;  // session time since which the picture has been on the window
    uint64_t digest;
};

// The application as the main loop runs it, waiting on the test's clock.
class ReplayApplication : public TestUIApplication {
public:
    std::function<void(uint32_t)> passTime;   // moves the clock to a tick, delivering what arrives
    std::function<void(uint32_t)> awaitWork;  // the same, ending early when the device sends

protected:
    void sleepFor(uint32_t ms) override { passTime(apptest::now + ms); }
    void waitForWork(uint32_t ms) override { awaitWork(apptest::now + ms); }
};

class ReplayTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The screens read their pictures and texts from the data directory.
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(MIRROR_BINARY_DIR) / "data")) {
            fs::create_symlink(entry.path(), entry.path().filename());
        }
        publishedFrames = &frames;
        host_setFrameObserver(watchFrame);
    }
    void TearDown() override {
        host_setFrameObserver(nullptr);
        publishedFrames = nullptr;
        AppTest::TearDown();
    }

    void load(const std::string& file) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        script = devsim_parse_script(text.str());
        timeline = devsim_timeline(script.play, kQuietMs);
    }

    // The clock moves to `tick`; what the device sent until then is in the byte queue.
    void passTime(uint32_t tick) {
        while (nextEvent < timeline.steps.size() && kSessionStart + timeline.steps[nextEvent].at <= tick) {
            const TimedStep& event = timeline.steps[nextEvent++];
            apptest::now = std::max(apptest::now, kSessionStart + event.at);
            switch (event.step->kind) {
            case ScriptStepKind::connect:
                connected = true;
                break;
            case ScriptStepKind::disconnect:
                connected = false;
                break;
            default:
                devsim_step_bytes(*event.step, 4096, [](const uint8_t* bytes, size_t n) { q.push(bytes, n); });
                break;
            }
        }
        apptest::now = std::max(apptest::now, tick);
    }

    // The UI thread waits for work until `tick`; the link wakes it when the device sends.
    void awaitWork(uint32_t tick) {
        if (nextEvent < timeline.steps.size()) {
            tick = std::min(tick, kSessionStart + timeline.steps[nextEvent].at);
        }
        passTime(std::max(tick, apptest::now));
    }

    void runUntil(uint32_t tick) {
        while (int32_t(apptest::now - tick) < 0) {
            const uint32_t before = apptest::now;
            app->process();
            if (apptest::now == before) {
                passTime(before + 1);  // the turn's own work takes time too
            }
        }
    }

    // The picture on the window at each checkpoint, and since when it has been there.
    std::vector<Checkpoint> checkpoints() const {
        std::vector<Checkpoint> result;
        size_t next = 0;
        PublishedFrame shown{0, 0};
        uint32_t since = 0;
        bool any = false;
        for (uint32_t at : timeline.waitEnds) {
            const uint32_t tick = kSessionStart + at;
            for (; next < frames.size() && int32_t(frames[next].time - tick) < 0; ++next) {
                if (!any || frames[next].digest != shown.digest) {
                    since = frames[next].time;
                }
                shown = frames[next];
                any = true;
            }
            result.push_back({at, since - kSessionStart, shown.digest});
        }
        return result;
    }

    static std::string sessionFile(const char* name) {
        return std::string(MIRROR_SOURCE_DIR) + "/tests/app/replay/" + name;
    }

    DeviceScript script;
    ScriptTimeline timeline;  // the session; its waits of a second are the checkpoints
    size_t nextEvent = 0;
    std::vector<PublishedFrame> frames;
};

std::vector<Checkpoint> readRecording(const std::string& file) {
    std::vector<Checkpoint> result;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Checkpoint c{};
        std::istringstream fields(line);
        std::string digest;
        fields >> c.at >> c.shownSince >> digest;
        c.digest = std::stoull(digest, nullptr, 16);
        result.push_back(c);
    }
    return result;
}

void writeRecording(const std::string& file, const std::vector<Checkpoint>& checkpoints) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr) << file;
    std::fprintf(out, "# checkpoint (ms of the session), on the window since (ms), digest of the picture\n");
    for (const Checkpoint& c : checkpoints) {
        std::fprintf(out, "%" PRIu32 " %" PRIu32 " %016" PRIx64 "\n", c.at, c.shownSince, c.digest);
    }
    std::fclose(out);
}

TEST_F(ReplayTest, RecordedSessionShowsTheSamePicturesNoLater) {
    load(sessionFile("session.devsim"));
    app = std::make_unique<ReplayApplication>();
    auto& replay = static_cast<ReplayApplication&>(*app);
    replay.passTime = [this](uint32_t tick) { passTime(tick); };
    replay.awaitWork = [this](uint32_t tick) { awaitWork(tick); };

    // Connected and synchronised before the session starts; the session then sends everything.
    runUntil(apptest::now + 100);
    connected = true;
    runUntil(kSessionStart);
    runUntil(kSessionStart + timeline.end);

    const std::vector<Checkpoint> seen = checkpoints();
    if (const char* record = std::getenv("MIRROR_REPLAY_RECORD")) {
        writeRecording(record, seen);
        std::printf("recorded %zu checkpoints to %s\n", seen.size(), record);
        return;
    }
    const std::vector<Checkpoint> recorded = readRecording(sessionFile("session.frames"));
    ASSERT_EQ(seen.size(), recorded.size()) << "checkpoints of the session";
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("checkpoint at " + std::to_string(recorded[i].at) + " ms");
        EXPECT_EQ(seen[i].digest, recorded[i].digest) << "another picture on the window";
        EXPECT_LE(seen[i].shownSince, recorded[i].shownSince) << "the picture came later";
    }
}

}  // namespace
