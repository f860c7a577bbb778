#include "tools/devsim/device_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>

#include "tools/devenc/record_encoder.h"
#include "tools/devsim/script_records.h"

namespace {

// A fill or a noise step sends at most this many bytes.
constexpr uint32_t kMostBulkBytes = 1u << 30;

[[noreturn]] void fail(int line, const std::string& why) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

// A whole number in [0, limit], decimal or 0x-hexadecimal.
uint32_t number(const std::string& word, uint32_t limit, int line) {
    size_t used = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(word, &used, 0);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not a number");
    }
    if (used != word.size() || word[0] == '-' || value > limit) {
        fail(line, "'" + word + "' is not a number from 0 to " + std::to_string(limit));
    }
    return uint32_t(value);
}

uint8_t hexByte(const std::string& word, int line) {
    size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(word, &used, 16);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not a hexadecimal byte");
    }
    if (used != word.size() || word[0] == '-' || value > 0xFF) {
        fail(line, "'" + word + "' is not a hexadecimal byte");
    }
    return uint8_t(value);
}

// An EMG value in tenths of a unit; `tenths` tells whether it was written with a decimal point.
uint32_t emgTenths(const std::string& word, bool& tenths, int line) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not an EMG value");
    }
    if (used != word.size() || !(value >= 0) || value * 10 > 0x7FFF) {
        fail(line, "'" + word + "' is not an EMG value from 0 to 3276.7");
    }
    if (word.find('.') != std::string::npos) {
        tenths = true;
    }
    return uint32_t(std::lround(value * 10));
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

ScriptStep parseLine(const std::vector<std::string>& words, const std::string& rest, int line) {
    const std::string& command = words[0];
    const size_t argc = words.size() - 1;
    ScriptStep step;
    step.line = line;
    auto needs = [&](size_t least, size_t most) {
        if (argc < least || argc > most) {
            fail(line, command + " takes " + std::to_string(least) + (least == most ? "" : " to " + std::to_string(most)) +
                           " arguments");
        }
    };
    if (command == "wait") {
        needs(1, 1);
        step.kind = ScriptStepKind::wait;
        step.waitMs = number(words[1], 3600000, line);
    } else if (command == "clock") {
        needs(1, 1);
        step.bytes = devsim_clock_record(number(words[1], 0xFFFFFFFF, line));
    } else if (command == "state") {
        needs(1, 2);
        const uint32_t bits = number(words[1], 0x1FFFFFF, line);
        const uint8_t power = argc > 1 ? uint8_t(number(words[2], 7, line)) : 0;
        step.bytes = devsim_state_record(bits, power);
    } else if (command == "emg") {
        needs(2, 3);
        bool tenths = false;
        const uint32_t a = emgTenths(words[1], tenths, line);
        const uint32_t b = emgTenths(words[2], tenths, line);
        if (!tenths && (a / 10 > 0x7FFF || b / 10 > 0x7FFF)) {
            fail(line, "EMG value too large");
        }
        const uint8_t status = argc > 2 ? uint8_t(number(words[3], 0xFF, line)) : 0;
        step.bytes = devsim_emg_record(a, b, tenths, status);
    } else if (command == "screen") {
        needs(1, 7);
        std::array<uint8_t, 6> parameters{};
        for (size_t i = 2; i < words.size(); ++i) {
            parameters[i - 2] = uint8_t(number(words[i], 0xFF, line));
        }
        step.bytes = devsim_screen_record(uint8_t(number(words[1], 0xFF, line)), parameters);
    } else if (command == "settings") {
        if (argc < 1) {
            fail(line, "settings takes a language and an optional device name");
        }
        step.bytes = devsim_settings_record(uint8_t(number(words[1], 9, line)), rest);
    } else if (command == "keyboard") {
        const size_t bar = rest.find('|');
        if (argc < 3 || bar == std::string::npos) {
            fail(line, "keyboard takes a colour, flags and 'SHOWN | TITLE'");
        }
        const uint16_t colour = uint16_t(number(words[1], 0xFFFF, line));
        const uint8_t flags = uint8_t(number(words[2], 0xFF, line));
        // `rest` starts with the flags word; the texts follow it.
        const std::string shown = trimmed(rest.substr(words[2].size(), bar - words[2].size()));
        const std::string title = trimmed(rest.substr(bar + 1));
        for (const std::string* text : {&shown, &title}) {
            if (text->size() > KEYBOARD_TEXT_MAX) {
                fail(line, "'" + *text + "' is longer than " + std::to_string(KEYBOARD_TEXT_MAX) + " bytes");
            }
        }
        step.bytes = devsim_keyboard_record(colour, flags, shown, title);
    } else if (command == "record") {
        needs(1, 10);
        std::vector<uint8_t> bytes;
        for (size_t i = 1; i < words.size(); ++i) {
            bytes.push_back(hexByte(words[i], line));
        }
        step.bytes = devsim_short_record(bytes);
    } else if (command == "frame" || command == "raw") {
        needs(1, 255);
        std::vector<uint8_t> bytes;
        for (size_t i = 1; i < words.size(); ++i) {
            bytes.push_back(hexByte(words[i], line));
        }
        step.bytes = command == "frame" ? devenc::frame(bytes) : bytes;
    } else if (command == "show") {
        needs(1, 1);
        step.kind = ScriptStepKind::show;
        step.screen = int(number(words[1], 0xFF, line));
    } else if (command == "fill") {
        needs(2, 256);
        step.kind = ScriptStepKind::fill;
        step.count = number(words[1], kMostBulkBytes, line);
        for (size_t i = 2; i < words.size(); ++i) {
            step.bytes.push_back(hexByte(words[i], line));
        }
    } else if (command == "noise") {
        needs(1, 1);
        step.kind = ScriptStepKind::noise;
        step.count = number(words[1], kMostBulkBytes, line);
    } else if (command == "connect" || command == "disconnect" || command == "repeat") {
        needs(0, 0);
        step.kind = command == "connect"      ? ScriptStepKind::connect
                    : command == "disconnect" ? ScriptStepKind::disconnect
                                              : ScriptStepKind::repeat;
    } else {
        fail(line, "unknown command '" + command + "'");
    }
    return step;
}

void checkRepeat(const std::vector<ScriptStep>& steps, const char* section) {
    bool waits = false;
    for (const ScriptStep& step : steps) {
        waits = waits || (step.kind == ScriptStepKind::wait && step.waitMs > 0);
        if (step.kind == ScriptStepKind::repeat && !waits) {
            fail(step.line, std::string("repeat in [") + section + "] needs a wait before it");
        }
    }
}

// A line split into its words (a comment dropped), and what follows its second word, for the
// device name of `settings`.
struct Words {
    std::vector<std::string> words;
    std::string rest;
};

Words splitLine(const std::string& raw) {
    Words out;
    const std::string content = raw.substr(0, raw.find('#'));
    std::istringstream split(content);
    for (std::string word; split >> word;) {
        out.words.push_back(word);
    }
    if (out.words.size() > 2) {
        const size_t at = content.find(out.words[2], content.find(out.words[1]) + out.words[1].size());
        out.rest = content.substr(at);
        out.rest.erase(out.rest.find_last_not_of(" \t\r") + 1);
    }
    return out;
}

// The screen code of a "[screen N]" header, or -1 when the words are no such header.
int screenHeader(const std::vector<std::string>& words, int line) {
    if (words[0] != "[screen") {
        return -1;
    }
    if (words.size() != 2 || words[1].size() < 2 || words[1].back() != ']') {
        fail(line, "a screen section is headed [screen N]");
    }
    return int(number(words[1].substr(0, words[1].size() - 1), 0xFF, line));
}

// The steps with every `show` replaced by the steps it shows.
std::vector<ScriptStep> expandShows(const std::vector<ScriptStep>& steps, const DeviceScript& script) {
    std::vector<ScriptStep> out;
    for (const ScriptStep& step : steps) {
        if (step.kind != ScriptStepKind::show) {
            out.push_back(step);
            continue;
        }
        for (ScriptStep shown : devsim_show_screen(script, step.screen)) {
            if (shown.line == 0) {
                shown.line = step.line;
            }
            out.push_back(std::move(shown));
        }
    }
    return out;
}

}  // namespace

DeviceScript devsim_parse_script(const std::string& text) {
    DeviceScript script;
    std::vector<ScriptStep>* section = &script.play;
    int screen = -1;           // the [screen] section being read, or -1
    int screenLine = 0;        // its header's line
    bool screenShown = false;  // it sent its own change-screen record
    auto closeScreen = [&] {
        if (screen >= 0 && !screenShown) {
            fail(screenLine, "[screen " + std::to_string(screen) + "] never sends screen " + std::to_string(screen));
        }
        screen = -1;
    };
    std::istringstream lines(text);
    std::string raw;
    int line = 0;
    while (std::getline(lines, raw)) {
        ++line;
        const Words split = splitLine(raw);
        const std::vector<std::string>& words = split.words;
        if (words.empty()) {
            continue;
        }
        if (words[0] == "[sync]" || words[0] == "[play]") {
            closeScreen();
            section = words[0] == "[sync]" ? &script.sync : &script.play;
            continue;
        }
        if (const int code = screenHeader(words, line); code >= 0) {
            closeScreen();
            if (script.screens.count(code) != 0) {
                fail(line, "[screen " + std::to_string(code) + "] is given twice");
            }
            section = &script.screens[code];
            screen = code;
            screenLine = line;
            screenShown = false;
            continue;
        }
        ScriptStep step = parseLine(words, split.rest, line);
        if (screen >= 0) {
            if (step.kind == ScriptStepKind::show || step.kind == ScriptStepKind::repeat) {
                fail(line, words[0] + " cannot stand in a [screen] section");
            }
            screenShown = screenShown || (words[0] == "screen" && number(words[1], 0xFF, line) == uint32_t(screen));
        }
        section->push_back(std::move(step));
    }
    closeScreen();
    script.sync = expandShows(script.sync, script);
    script.play = expandShows(script.play, script);
    checkRepeat(script.sync, "sync");
    checkRepeat(script.play, "play");
    return script;
}

std::vector<ScriptStep> devsim_show_screen(const DeviceScript& script, int code) {
    const auto section = script.screens.find(code);
    if (section != script.screens.end()) {
        return section->second;
    }
    ScriptStep step;
    step.bytes = devsim_screen_record(uint8_t(code), {});
    return {step};
}

std::vector<ScriptStep> devsim_parse_control_line(const DeviceScript& script, const std::string& line) {
    const Words split = splitLine(line);
    if (split.words.empty()) {
        return {};
    }
    const ScriptStep step = parseLine(split.words, split.rest, 1);
    if (step.kind == ScriptStepKind::repeat) {
        fail(1, "repeat cannot be given while the simulator runs");
    }
    return expandShows({step}, script);
}

void devsim_step_bytes(const ScriptStep& step, size_t piece,
                       const std::function<void(const uint8_t* bytes, size_t n)>& send) {
    if (step.kind == ScriptStepKind::bytes) {
        for (size_t at = 0; at < step.bytes.size(); at += piece) {
            send(step.bytes.data() + at, std::min(piece, step.bytes.size() - at));
        }
        return;
    }
    std::mt19937 noise(uint32_t(step.line));
    std::vector<uint8_t> buffer(piece);
    for (uint64_t sent = 0; sent < step.count;) {
        const size_t n = size_t(std::min<uint64_t>(piece, step.count - sent));
        for (size_t i = 0; i < n; ++i) {
            buffer[i] = step.kind == ScriptStepKind::fill ? step.bytes[(sent + i) % step.bytes.size()]
                                                          : uint8_t(noise());
        }
        send(buffer.data(), n);
        sent += n;
    }
}

void devsim_report_bulk(const ScriptStep& step) {
    if (step.kind == ScriptStepKind::fill || step.kind == ScriptStepKind::noise) {
        std::printf("devsim: sent %llu bytes of %s\n", static_cast<unsigned long long>(step.count),
                    step.kind == ScriptStepKind::fill ? "fill" : "noise");
    }
}

std::vector<uint8_t> devsim_sync_done_record() {
    return devenc::Record(0x63, 10).text(2, "SYNC", 4).text(6, "DONE", 4).framed();
}
