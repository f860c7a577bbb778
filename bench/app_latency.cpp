// The mirror following the device, measured.
//
// BM_ChangeScreenLatency: in one process with the real application, decoder and screen manager
// (the display thread on SDL's dummy driver), a feeder thread puts a change-screen record into
// the link's byte queue at a random moment; the time until the frame showing the new screen is
// published is taken over many switches, median and 99th percentile. The switch delay of 200 ms
// is excluded by letting each switch complete at once.
//
// BM_MirrorCpuWhileStreamingEmg: the relay build of the mirror against the device simulator
// streaming EMG samples (100 a second, the device's highest rate, and 16 a second, its rate at
// start), both as separate processes; the CPU time (user + system) the mirror spends per second
// of wall time.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/test_ui_application.h"
#include "ecpp/rounded_rect.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/host_display.h"
#include "link/link_start_state.h"
#include "link/link_state.h"
#include "link/queue_read_hook.h"
#include "protocol/device_state.h"
#include "protocol/receive_ring.h"
#include "widgets/dorna_screen.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class PanelScreen : public DornaScreen {
public:
    PanelScreen(DornaManager& model, unsigned char code, uint16_t colour) : DornaScreen(model, code) {
        addUiElement(ecpp::makeShared<ecpp::RoundedRect>(rect{240, 180, 800, 600}, colour, 40));
    }
};

std::vector<uint8_t> framed(const std::vector<uint8_t>& payload) {
    uint16_t crc = 0;
    for (uint8_t b : payload) {
        crc ^= uint16_t(b << 8);
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(payload.size() + 4);
    bytes.push_back(0xF8);
    bytes.push_back(uint8_t(payload.size()));
    for (uint8_t b : payload) {
        bytes.push_back(b);
    }
    bytes.push_back(uint8_t(crc & 0xFF));
    bytes.push_back(uint8_t(crc >> 8));
    return bytes;
}

void queueBytes(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> guard(lock);
    q.insert(q.end(), bytes.begin(), bytes.end());
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// The build tree: this program lives in <build>/bench.
std::string buildDirectory() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return ".";
    }
    std::string exe(path, size_t(n));
    exe = exe.substr(0, exe.rfind('/'));
    return exe.substr(0, exe.rfind('/'));
}

void BM_ChangeScreenLatency(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("KQ_RENDER_MODE", "software", 0);
    // The translation files are read on every change-screen record, from the data directory.
    (void)chdir((buildDirectory() + "/data").c_str());
    tft_init();
    host_createFrameBuffers();
    kqdev_reset(&kqdev);
    kqdev_read_hook = kqdev_queue_read_hook;
    locked = true;
    connected = true;
    // The device answers the synchronisation of the first turn at once.
    queueBytes(framed({0x63, 0, 'S', 'Y', 'N', 'C', 'D', 'O', 'N', 'E'}));

    const int switches = int(state.range(0));
    for (auto _ : state) {
        TestUIApplication app;
        app.model.registerScreenWith<PanelScreen, DornaManager&, unsigned char, uint16_t>("settings", app.model, 19, 0xF800);
        app.model.registerScreenWith<PanelScreen, DornaManager&, unsigned char, uint16_t>("main", app.model, 14, 0x001F);
        const auto settle = Clock::now() + std::chrono::milliseconds(500);
        while (Clock::now() < settle) {
            app.process();
        }

        std::atomic<bool> wanted{false};       // the UI thread waits for a record
        std::atomic<int64_t> queuedAt{0};      // ns since the clock's epoch
        std::atomic<bool> stop{false};
        std::thread feeder([&] {
            std::mt19937 random(12345);
            std::uniform_int_distribution<int> gap(20, 60);
            int code = 19;
            while (!stop.load()) {
                if (!wanted.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
                wanted.store(false);
                queuedAt.store(Clock::now().time_since_epoch().count());
                queueBytes(framed({'v', uint8_t(code), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
                code = code == 19 ? 14 : 19;
            }
        });

        std::vector<double> latencies;
        const char* expected = "settings";
        image* front = __framebuffer[0];
        app.model.switchWithoutDelay = true;
        wanted.store(true);
        while (int(latencies.size()) < switches) {
            app.process();
            if (__framebuffer[0] == front) {
                continue;
            }
            front = __framebuffer[0];  // a frame was published in this turn
            if (app.model.current && app.model.current->name == expected && queuedAt.load() != 0) {
                const double ms = double(Clock::now().time_since_epoch().count() - queuedAt.load()) / 1e6;
                latencies.push_back(ms);
                queuedAt.store(0);
                expected = std::string(expected) == "settings" ? "main" : "settings";
                app.model.switchWithoutDelay = true;
                wanted.store(true);
            }
        }
        stop.store(true);
        feeder.join();
        state.counters["median_ms"] = percentile(latencies, 0.5);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
        state.counters["max_ms"] = percentile(latencies, 1.0);
    }
}
BENCHMARK(BM_ChangeScreenLatency)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

pid_t spawn(const std::vector<std::string>& argv, const std::string& dir) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string previous = std::filesystem::current_path();
    pid_t pid = -1;
    if (chdir(dir.c_str()) == 0) {
        posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        (void)chdir(previous.c_str());
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// User + system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

void BM_MirrorCpuWhileStreamingEmg(benchmark::State& state) {
    const int rate = int(state.range(0));
    const std::string build = buildDirectory();
    const std::string script = "/tmp/mirror-bench-emg-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(script);
        out << "[play]\nscreen 19\n";
        // One second of samples, then again.
        for (int i = 0; i < rate; ++i) {
            out << "emg " << (i * 37) % 400 << " " << (i * 53) % 400 << "\nwait " << 1000 / rate << "\n";
        }
        out << "repeat\n";
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("KQ_RENDER_MODE", "software", 1);
    const std::string port = std::to_string(26000 + getpid() % 2000);
    for (auto _ : state) {
        const pid_t sim = spawn({build + "/tools/devsim/devsim", "--relay", "--port", port, "--script", script}, build);
        const pid_t mirror = spawn({build + "/mirror_vyn_4_zmq", "--zmq-port", port}, build + "/data");
        std::this_thread::sleep_for(std::chrono::seconds(4));  // start-up and synchronisation
        const double before = cpuSeconds(mirror);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = cpuSeconds(mirror) - before;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        kill(mirror, SIGKILL);
        kill(sim, SIGTERM);
        waitpid(mirror, nullptr, 0);
        waitpid(sim, nullptr, 0);
        state.counters["cpu_ms_per_s"] = used * 1000.0 / wall;
    }
    std::remove(script.c_str());
}
BENCHMARK(BM_MirrorCpuWhileStreamingEmg)->Arg(100)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
