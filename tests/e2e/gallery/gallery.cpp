#include "tests/e2e/gallery/gallery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "app/screen_dispatch.h"
#include "model/screen_codes.h"
#include "tests/e2e/gallery/gallery_page.h"
#include "tests/e2e/gallery/gallery_screens.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

// What the screens that the application builds itself are called in the gallery.
const char* buildName(ScreenBuild build) {
    switch (build) {
    case SCREEN_BUILD_EMG_PROGRAMMES: return SCREEN_EMG_PROGRAMMES.name;
    case SCREEN_BUILD_CONDITION_APPLICATION: return "conditionapplication";
    case SCREEN_BUILD_INFO: return "programmeinformation";
    case SCREEN_BUILD_SESSION_STATISTICS: return "sessionstatistics";
    case SCREEN_BUILD_KEYBOARD: return "keyboard";
    case SCREEN_BUILD_STIM_PROGRAMMES: return "stimulationprogrammes";
    case SCREEN_BUILD_STIM_CUSTOM_SETTINGS: return "customprogrammeeditor";
    case SCREEN_BUILD_SESSION_START: return "session";
    case SCREEN_BUILD_TEMPLATE_STATISTICS: return "templatestatistics";
    case SCREEN_BUILD_WRONG_PASSWORD: return SCREEN_WRONG_PASSWORD.name;
    case SCREEN_BUILD_NONE: break;
    }
    return "";
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool sameFrame(const Screenshot& a, const Screenshot& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

class Gallery {
public:
    explicit Gallery(const GalleryOptions& options) : options_(options) {}

    void run() {
        // Every section asked for exists before anything starts.
        std::vector<std::pair<int, std::string>> plan;
        for (const GalleryCode& code : options_.codes) {
            if (code.code == SCREEN_NO_CONNECTION.code) {
                continue;
            }
            for (const std::string& variant : sectionsOf(code)) {
                plan.emplace_back(code.code, variant);
            }
        }
        if (options_.everyCode) {
            gallery_clearFolder(options_.outDir);
        } else {
            std::filesystem::create_directories(options_.outDir);
        }
        start();
        reference_ = settle(1500ms);
        // The screen shown while no device names one: the first picture of every gallery.
        save(SCREEN_NO_CONNECTION.code, SCREEN_NO_CONNECTION.name, reference_);
        onReference_ = true;
        for (const auto& [code, variant] : plan) {
            show(code, variant);
        }
        const std::vector<GalleryEntry> sheet =
            options_.everyCode ? entries_ : gallery_withKeptPictures(options_.outDir, entries_, SCREEN_NO_CONNECTION.code);
        if (!gallery_writeIndex(options_.outDir, options_.program, sheet)) {
            throw Failure("cannot write " + options_.outDir + "/index.html");
        }
        std::printf("gallery: %zu pictures written; %s/index.html shows %zu\n", entries_.size(),
                    options_.outDir.c_str(), sheet.size());
    }

private:
    // The sections of the screen script to show for `code` ("" for the code's own).
    std::vector<std::string> sectionsOf(const GalleryCode& code) const {
        const bool oneChannel = options_.program.rfind("mirror_vyn_zmq", 0) == 0;
        std::vector<std::string> variants = screenVariants(code.code, oneChannel);
        if (variants.empty()) {
            variants.push_back("");
        }
        if (!code.oneVariant) {
            return variants;
        }
        if (std::find(variants.begin(), variants.end(), code.variant) == variants.end()) {
            throw Failure(std::to_string(code.code) + "/" + code.variant + ": the screen script has no such section for " +
                          options_.program);
        }
        return {code.variant};
    }

    // What the program does for `code`: the mirror's own dispatch, and in a gallery build also the
    // screens the device's codes never bring up.
    ScreenDispatch dispatchOf(int code) const {
        if (gallery_isGalleryBuild(options_.program)) {
            if (const char* name = gallery_extraScreen(code)) {
                return ScreenDispatch{name, SCREEN_BUILD_NONE};
            }
        }
        return screen_dispatchOf(uint8_t(code));
    }

    void start() {
        try {
            run_ = std::make_unique<DeviceRun>(display_, options_.program, std::vector<std::string>{}, true);
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
        devsim_ = &run_->device();
        mirror_ = &run_->mirror();
        // Three seconds after connecting the mirror settles its background and the device's
        // programme set; nothing shows the latter, so the gallery waits that long.
        std::this_thread::sleep_for(scaled(3500ms));
        if (!mirror_->waitForScreen(showsNoConnection, 15s)) {
            throw Failure("the mirror does not show the no-connection screen:\n" + mirror_->process().output());
        }
    }

    // A screenshot once the window has stopped changing (switch delay and fades), at least
    // `minimum` after now; an animated screen is taken as it is after a few seconds.
    Screenshot settle(std::chrono::milliseconds minimum) {
        std::this_thread::sleep_for(scaled(minimum));
        Screenshot previous = mirror_->screenshot();
        waitUntil(
            [&] {
                std::this_thread::sleep_for(150ms);
                Screenshot current = mirror_->screenshot();
                const bool same = sameFrame(previous, current);
                previous = std::move(current);
                return same;
            },
            5s, 0ms);
        return previous;
    }

    // Whether the window shows anything but the reference picture within `timeout`.
    bool leavesReference(std::chrono::milliseconds timeout) {
        return mirror_->waitForScreen([&](const Screenshot& shot) { return !sameFrame(shot, reference_); }, timeout)
            .has_value();
    }

    // Plays one control line and waits until the simulator has sent it.
    void command(const std::string& line) {
        if (!run_->play(line)) {
            throw Failure("the device simulator did not play '" + line + "':\n" + devsim_->output());
        }
    }

    // A still screen as the reference picture: the battery cover. (The no-connection screen
    // cannot be gone back to: a device that goes and comes back names its screen again.)
    void showReference() {
        const size_t from = mirror_->process().output().size();
        command("show " + std::to_string(SCREEN_BATTERY_COVER.code));
        reference_ = settle(1200ms);
        if (waitForOutputAfter(mirror_->process(), from, "missing screen: ", 0ms)) {
            throw Failure("the mirror does not build the battery cover, the reference picture");
        }
        onReference_ = true;
    }

    // Shows screen `code`, or its variant `variant` of the shared script when that is not empty.
    void show(int code, const std::string& variant) {
        const ScreenDispatch dispatch = dispatchOf(code);
        if (dispatch.name == nullptr && dispatch.build == SCREEN_BUILD_NONE) {
            std::printf("gallery: %d: the mirror keeps the screen it shows\n", code);
            return;
        }
        const std::string baseName = dispatch.name != nullptr ? dispatch.name : buildName(dispatch.build);
        const std::string name = variant.empty() ? baseName : baseName + "-" + variant;
        if (saved_.count(name) != 0) {
            std::printf("gallery: %d: %s, saved already\n", code, name.c_str());
            return;
        }
        if (missing_.count(name) != 0) {
            std::printf("gallery: %d: %s, not built yet\n", code, name.c_str());
            return;
        }
        // A screen the application builds leaves no trace when it is not built yet: it is told
        // by the picture, which must then differ from a reference picture shown before it.
        if (dispatch.name == nullptr && !onReference_) {
            showReference();
        }
        const size_t from = mirror_->process().output().size();
        command("show " + std::to_string(code) + (variant.empty() ? "" : "/" + variant));
        const std::string missing = "missing screen: " + baseName + "\n";
        const bool named = dispatch.name != nullptr;
        if (named && waitForOutputAfter(mirror_->process(), from, missing, 500ms)) {
            notBuilt(code, name);
            return;
        }
        // A screen the application builds shows by leaving the reference picture; on a busy
        // machine that may take a while.
        if (!named && !leavesReference(3s)) {
            notBuilt(code, name);
            return;
        }
        const Screenshot shot = settle(1200ms);
        if ((named && waitForOutputAfter(mirror_->process(), from, missing, 0ms)) ||
            (!named && sameFrame(shot, reference_))) {
            notBuilt(code, name);
            return;
        }
        save(code, name, shot);
        onReference_ = false;
    }

    void notBuilt(int code, const std::string& name) {
        std::printf("gallery: %d: %s, not built yet\n", code, name.c_str());
        missing_.insert(name);
    }

    void save(int code, const std::string& name, const Screenshot& shot) {
        if (shot.empty()) {
            throw Failure("no picture of the window");
        }
        const std::string file = gallery_fileName(code, name);
        if (!shot.writePng(options_.outDir + "/" + file)) {
            throw Failure("cannot write " + options_.outDir + "/" + file + " (is ImageMagick's convert installed?)");
        }
        entries_.push_back({code, name, file});
        saved_.insert(name);
        std::printf("gallery: %d: %s -> %s\n", code, name.c_str(), file.c_str());
    }

    const GalleryOptions& options_;
    XDisplay display_;
    std::unique_ptr<DeviceRun> run_;
    Process* devsim_ = nullptr;
    MirrorRun* mirror_ = nullptr;
    Screenshot reference_;  // what a screen the application builds must leave: the screen before it
    bool onReference_ = false;
    std::set<std::string> saved_;
    std::set<std::string> missing_;  // screens the program does not build
    std::vector<GalleryEntry> entries_;
};

}  // namespace

bool gallery_parseCode(const std::string& text, GalleryCode* code) {
    const size_t slash = text.find('/');
    const std::string number = text.substr(0, slash);
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int value = std::stoi(number);
    if (value > 255) {
        return false;
    }
    GalleryCode parsed{value, slash != std::string::npos, ""};
    if (parsed.oneVariant) {
        parsed.variant = text.substr(slash + 1);
        if (parsed.variant.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") != std::string::npos) {
            return false;
        }
    }
    *code = parsed;
    return true;
}

int gallery_run(const GalleryOptions& options) {
    try {
        Gallery(options).run();
        return 0;
    } catch (const std::exception& error) {
        std::printf("gallery: %s\n", error.what());
        return 1;
    }
}
