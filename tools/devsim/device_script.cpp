/*
 * Turns the text of a device script into a DeviceScript and turns its steps into bytes. Each line
 * is cut into words and handed to parseLine, which checks the numbers and builds record bytes
 * through the devsim_* encoders. A header line decides which section receives the following steps.
 * After the whole text is read, each `show` is replaced by its screen section and each `repeat` is
 * checked for an earlier wait. Lines typed while the simulator runs take the same path, on a copy
 * of the settings that is kept only if the line succeeds. devsim_resolve_step and
 * devsim_step_bytes then turn each step into bytes at the moment it is sent.
 */
#include "tools/devsim/device_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "tools/devenc/programme_record_encoder.h"
#include "tools/devenc/record_encoder.h"
#include "tools/devsim/script_records.h"

namespace {

// A fill or a noise step sends at most this many bytes.
constexpr uint32_t kMostBulkBytes = 1u << 30;

[[noreturn]] void fail(int line, const std::string& why) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

// A whole number in [least, limit], decimal or 0x-hexadecimal.
uint32_t number(const std::string& word, uint32_t limit, int line, uint32_t least = 0) {
    // With base 0, stoull reads a "0x" prefix as hexadecimal and a leading 0 as octal, so "010"
    // reads as 8.
    size_t used = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(word, &used, 0);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not a number");
    }
    // The `used` check rejects trailing text such as "12ms". The '-' check is needed because
    // stoull accepts a minus sign and wraps the value.
    if (used != word.size() || word[0] == '-' || value > limit || value < least) {
        fail(line, "'" + word + "' is not a number from " + std::to_string(least) + " to " + std::to_string(limit));
    }
    return uint32_t(value);
}

uint8_t hexByte(const std::string& word, int line) {
    size_t used = 0;
    unsigned long value = 0;
    try {
        // In base 16, stoul also accepts a "0x" prefix, so both "ff" and "0xff" give 255.
        value = std::stoul(word, &used, 16);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not a hexadecimal byte");
    }
    if (used != word.size() || word[0] == '-' || value > 0xFF) {
        fail(line, "'" + word + "' is not a hexadecimal byte");
    }
    return uint8_t(value);
}

// A phase record of a programme: its 18 bytes as 36 hexadecimal digits.
devenc::PhaseBytes phaseBytes(const std::string& word, int line) {
    // 18 bytes take 36 digits. Each pair is checked first, so stoul below cannot throw or accept a
    // sign or a space.
    if (word.size() != 2 * sizeof(devenc::PhaseBytes)) {
        fail(line, "'" + word + "' is not a phase of 36 hexadecimal digits");
    }
    devenc::PhaseBytes phase{};
    for (size_t i = 0; i < phase.size(); ++i) {
        const std::string pair = word.substr(2 * i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            fail(line, "'" + word + "' is not a phase of 36 hexadecimal digits");
        }
        phase[i] = uint8_t(std::stoul(pair, nullptr, 16));
    }
    return phase;
}

// An EMG value in tenths of a unit; `tenths` tells whether it was written with a decimal point.
uint32_t emgTenths(const std::string& word, bool& tenths, int line) {
    size_t used = 0;
    double value = 0;
    try {
        // stod also reads "nan" and "inf". `!(value >= 0)` rejects NaN and negatives, and the
        // 0x7FFF limit caps the value at 3276.7.
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        fail(line, "'" + word + "' is not an EMG value");
    }
    if (used != word.size() || !(value >= 0) || value * 10 > 0x7FFF) {
        fail(line, "'" + word + "' is not an EMG value from 0 to 3276.7");
    }
    // `tenths` is set but never cleared. One call site shares the flag for both channels, so a
    // decimal point in either word makes both go out in tenths.
    if (word.find('.') != std::string::npos) {
        tenths = true;
    }
    // "12" gives 120, and "1.25" gives 12.5, which rounds to 13.
    return uint32_t(std::lround(value * 10));
}

std::string trimmed(const std::string& text) {
    // A blank line gives an empty string. "  ab \r" gives "ab".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A variant's name: letters, digits and '-'.
bool variantName(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
    });
}

// `screen` given as "N" or "N/V".
std::pair<int, std::string> screenName(const std::string& word, int line) {
    // "5" gives (5, ""), and "5/big" gives (5, "big"). "5/" fails because an empty variant is not
    // a valid name. With no slash, substr takes the whole word.
    const size_t slash = word.find('/');
    const int code = int(number(word.substr(0, slash), 0xFF, line));
    if (slash == std::string::npos) {
        return {code, std::string()};
    }
    const std::string variant = word.substr(slash + 1);
    if (!variantName(variant)) {
        fail(line, "'" + word + "' is no screen variant: N/V with letters, digits and '-' in V");
    }
    return {code, variant};
}

// The longest work/rest cycle: a work and a rest period of at most 255 s each.
constexpr uint32_t kMostCycleSeconds = 2 * 255;

// An EMG sample's steps: COUNT records MS apart, waving between 0 and the given amplitudes; with
// "times SESSION PHASE", the session's and its phase's time left, counted down each whole second
// of the wave from its first sample; with "cycles LEFT SECONDS", the phase's work/rest cycles
// still to run, one fewer each SECONDS of the wave from its first sample.
std::vector<ScriptStep> emgWave(const std::vector<std::string>& words, int line) {
    // argc counts the words before the first "times" or "cycles". In "emgwave 100 20 50 30 10 12
    // times 60 30", argc is 6 and the parts start at word 7.
    const auto firstPart = std::find_if(words.begin() + 1, words.end(),
                                        [](const std::string& word) { return word == "times" || word == "cycles"; });
    const size_t argc = size_t(firstPart - words.begin()) - 1;
    // Each part is its name and two numbers, given once.
    std::map<std::string, std::pair<std::string, std::string>> parts;
    bool partsFit = true;
    // Each part must be a known name followed by two words and must not repeat, since a second
    // emplace returns false. Any stray word after the parts makes partsFit false.
    for (size_t at = argc + 1; partsFit && at < words.size(); at += 3) {
        partsFit = (words[at] == "times" || words[at] == "cycles") && words.size() - at >= 3 &&
                   parts.emplace(words[at], std::make_pair(words[at + 1], words[at + 2])).second;
    }
    if (argc < 6 || argc > 7 || !partsFit) {
        fail(line,
             "emgwave takes 6 to 7 arguments, then 'times SESSION PHASE', 'cycles LEFT SECONDS', both or nothing");
    }
    const uint32_t count = number(words[1], 100000, line);
    const uint32_t waitMs = number(words[2], 60000, line);
    bool tenths = false;
    const uint32_t a = emgTenths(words[3], tenths, line);
    const uint32_t b = emgTenths(words[4], tenths, line);
    const uint16_t thresholdA = uint16_t(number(words[5], 0xFFFF, line));
    const uint16_t thresholdB = uint16_t(number(words[6], 0xFFFF, line));
    const uint8_t status = argc > 6 ? uint8_t(number(words[7], 0xFF, line)) : 0;
    const auto times = parts.find("times");
    const bool counting = times != parts.end();
    const uint32_t sessionLeft = counting ? number(times->second.first, DEVSIM_MOST_SESSION_SECONDS, line) : 0;
    const uint32_t phaseLeft = counting ? number(times->second.second, DEVSIM_MOST_SESSION_SECONDS, line) : 0;
    const auto cycles = parts.find("cycles");
    const bool cycling = cycles != parts.end();
    const uint32_t cyclesLeft = cycling ? number(cycles->second.first, 0xFF, line) : 0;
    // The least of 1 second keeps cycleMs at 1000 or more while cycling.
    const uint32_t cycleMs = cycling ? number(cycles->second.second, kMostCycleSeconds, line, 1) * 1000 : 0;
    // The cycles left at `atMs` of the wave: one fewer for each whole cycle since its first sample.
    const auto cyclesLeftAt = [&](uint64_t atMs) {
        // With 5 cycles left, cycles of 20 s and atMs 45000, two whole cycles have passed, so 3
        // are left.
        const uint64_t passed = cycleMs > 0 ? atMs / cycleMs : 0;
        return uint8_t(cyclesLeft > passed ? cyclesLeft - passed : 0);
    };
    // Periods of 64 and 96 samples: a window of the graph shows a few swings of each.
    constexpr double pi = 3.14159265358979323846;
    const auto sample = [&](uint32_t i) {
        const auto wave = [&](uint32_t amplitude, double period) {
            // (1 - cos)/2 runs from 0 at sample 0 up to the full amplitude at half a period.
            // Channel A peaks at sample 32, and channel B at sample 48.
            return uint32_t(std::lround(amplitude * (1 - std::cos(2 * pi * i / period)) / 2));
        };
        return EmgSample{wave(a, 64), wave(b, 96)};
    };
    std::vector<ScriptStep> steps;
    uint64_t nextSecondMs = 0;  // when the wave's next whole second begins
    for (uint32_t i = 0; i < count;) {
        ScriptStep step;
        step.line = line;
        uint32_t taken = 1;
        const uint64_t atMs = uint64_t(i) * waitMs;
        // A triple is sent only when times are counted, a new whole second of the wave has begun,
        // and three samples remain. With samples 100 ms apart, samples 0-2 carry the times at
        // second 0, samples 3-9 go singly, and samples 10-12 carry them at second 1, one lower.
        if (counting && atMs >= nextSecondMs && count - i >= 3) {
            // Three samples carry the times; the wave goes on through them.
            const uint32_t elapsed = uint32_t(atMs / 1000);
            const EmgSample samples[3] = {sample(i), sample(i + 1), sample(i + 2)};
            step.bytes = devsim_time_samples(samples, tenths, status,
                                             uint16_t(sessionLeft > elapsed ? sessionLeft - elapsed : 0),
                                             uint16_t(phaseLeft > elapsed ? phaseLeft - elapsed : 0));
            taken = 3;
            // The next boundary follows the second just reported, so samples spaced more than a
            // second apart still carry the times at every triple.
            nextSecondMs = (uint64_t(elapsed) + 1) * 1000;
        } else {
            const EmgSample s = sample(i);
            // Even samples go out as 0x01 with threshold A and odd ones as 0x07 with threshold B.
            // Both are given the cycles left at that moment.
            step.bytes = devsim_sample_record(i % 2 == 0 ? 0x01 : 0x07, s.a, s.b, tenths, status,
                                              i % 2 == 0 ? thresholdA : thresholdB, cyclesLeftAt(atMs));
        }
        steps.push_back(std::move(step));
        // With MS 0 there are no pauses, and every sample goes out back to back.
        if (waitMs > 0) {
            ScriptStep pause;
            pause.line = line;
            pause.kind = ScriptStepKind::wait;
            // A triple stands for three samples, so its pause is three intervals long and the wave
            // keeps its timing.
            pause.waitMs = waitMs * taken;
            steps.push_back(std::move(pause));
        }
        i += taken;
    }
    return steps;
}

std::vector<uint8_t> settingsRecord(const ScriptSettings& s) {
    // The record is always built from every field, so a command that changes one field still sends
    // what earlier lines set in the others.
    return devsim_settings_record(s.language, s.deviceName, s.levels, s.codedLastUsed, s.pset, s.lockMasks);
}

// Returns one step for every command except emgwave, which returns many. The settings commands
// update `settings` in place. `rest` is the line's text from its third word on.
std::vector<ScriptStep> parseLine(const std::vector<std::string>& words, const std::string& rest, int line,
                                  ScriptSettings& settings) {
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
        // A wait is at most an hour.
        step.waitMs = number(words[1], 3600000, line);
    } else if (command == "clock") {
        needs(1, 1);
        // "now" is kept as a clockNow step, so the time is read when the step is sent rather than
        // when the script is parsed.
        if (words[1] == "now") {
            step.kind = ScriptStepKind::clockNow;
        } else {
            step.bytes = devsim_clock_record(number(words[1], 0xFFFFFFFF, line));
        }
    } else if (command == "state") {
        needs(1, 2);
        // 0x1FFFFFF allows 25 state bits, and the power value takes three bits (0-7).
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
        // The parameters, then after "args" the arguments of the screens the mirror builds.
        const auto args = std::find(words.begin() + 1, words.end(), "args");
        if (args == words.end()) {
            needs(1, 7);
        } else if (args - words.begin() < 2 || args - words.begin() > 8 || words.end() - args < 2 ||
                   words.end() - args > 5) {
            fail(line, "screen takes a code, up to six parameters, and one to four arguments after 'args'");
        }
        const size_t parameterCount = size_t(args - words.begin()) - 2;
        const size_t argumentCount = args == words.end() ? 0 : size_t(words.end() - args) - 1;
        std::array<uint8_t, 6> parameters{};
        for (size_t i = 0; i < parameterCount; ++i) {
            parameters[i] = uint8_t(number(words[2 + i], 0xFF, line));
        }
        std::array<uint8_t, 4> arguments{};
        for (size_t i = 0; i < argumentCount; ++i) {
            arguments[i] = uint8_t(number(*(args + 1 + std::ptrdiff_t(i)), 0xFF, line));
        }
        step.bytes = devsim_screen_record(uint8_t(number(words[1], 0xFF, line)), parameters, arguments);
        step.changesScreen = true;
    } else if (command == "settings") {
        if (argc < 1) {
            fail(line, "settings takes a language and an optional device name");
        }
        // `rest` is empty or starts with the name; the levels follow a bar.
        const size_t bar = rest.find('|');
        DeviceLevels levels;
        // Without a bar, the levels go back to a default DeviceLevels rather than keeping earlier
        // ones. The last-used item, the programme set and the lock masks keep their values.
        if (bar != std::string::npos) {
            std::istringstream split(rest.substr(bar + 1));
            std::vector<std::string> values;
            for (std::string value; split >> value;) {
                values.push_back(value);
            }
            if (values.size() != 3) {
                fail(line, "settings takes '| BRIGHTNESS DIMMING BEEP' after the name");
            }
            levels.brightness = uint8_t(number(values[0], 0xFF, line));
            levels.dimming = uint8_t(number(values[1], 0xFF, line));
            levels.beepVolume = uint8_t(number(values[2], 15, line));
        }
        // The language is read before any field is assigned, so a bad language leaves `settings`
        // untouched.
        settings.language = uint8_t(number(words[1], 9, line));
        settings.deviceName = trimmed(rest.substr(0, bar));
        settings.levels = levels;
        step.bytes = settingsRecord(settings);
    } else if (command == "lastused") {
        needs(1, 1);
        settings.codedLastUsed = uint8_t(number(words[1], 0xFF, line));
        step.bytes = settingsRecord(settings);
    } else if (command == "pset") {
        needs(1, 1);
        settings.pset = uint8_t(number(words[1], 0xFF, line));
        step.bytes = settingsRecord(settings);
    } else if (command == "locks") {
        needs(4, 4);
        for (size_t k = 0; k < 4; ++k) {
            settings.lockMasks[k] = number(words[k + 1], 0xFFFFFFFF, line);
        }
        step.bytes = settingsRecord(settings);
    } else if (command == "emgwave") {
        return emgWave(words, line);
    } else if (command == "keyboard") {
        const size_t bar = rest.find('|');
        // The bar counts as a word, so "keyboard 0 0 |" is accepted and both of its texts are
        // empty.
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
    } else if (command == "programme") {
        // The slot comes first, followed by one to five phases.
        needs(2, 6);
        std::vector<devenc::PhaseBytes> phases;
        for (size_t i = 2; i < words.size(); ++i) {
            phases.push_back(phaseBytes(words[i], line));
        }
        step.bytes = devsim_programme_record(uint8_t(number(words[1], DEVSIM_PROGRAMME_SLOTS - 1, line)), phases);
    } else if (command == "record") {
        // An ID followed by up to nine bytes.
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
        // The change-screen record written out, with its code; bytes sent raw are not looked into.
        step.changesScreen = command == "frame" && bytes.size() > 1 && bytes[0] == 0x76;
    } else if (command == "show") {
        needs(1, 1);
        step.kind = ScriptStepKind::show;
        std::tie(step.screen, step.variant) = screenName(words[1], line);
    } else if (command == "fill") {
        // The count comes first, followed by 1 to 255 pattern bytes. The pattern is never empty,
        // which the modulo in devsim_step_bytes relies on.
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
    // Only the settings commands and programme are marked. All of them send a 0xC5 record.
    step.setsSettings = command == "settings" || command == "lastused" || command == "pset" || command == "locks" ||
                        command == "programme";
    return {step};
}

// A repeat must come after some wait of more than 0 ms in the same section. This runs after `show`
// is expanded, so waits inside a shown screen also count.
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
    // Everything from the first '#' is dropped, so a device name or keyboard text cannot contain
    // '#'.
    const std::string content = raw.substr(0, raw.find('#'));
    std::istringstream split(content);
    for (std::string word; split >> word;) {
        out.words.push_back(word);
    }
    if (out.words.size() > 2) {
        // The third word is searched for after the second one. `rest` then keeps the inner spacing
        // of a name such as "My  Mirror" and loses only its trailing blanks.
        const size_t at = content.find(out.words[2], content.find(out.words[1]) + out.words[1].size());
        out.rest = content.substr(at);
        out.rest.erase(out.rest.find_last_not_of(" \t\r") + 1);
    }
    return out;
}

// The screen code and variant of a "[screen N]" or "[screen N V]" header; code -1 when the
// words are no such header.
std::pair<int, std::string> screenHeader(const std::vector<std::string>& words, int line) {
    // "[screen 5]" splits into two words and "[screen 5 big]" into three. "[screen5]" is not a
    // header and later fails as an unknown command.
    if (words[0] != "[screen") {
        return {-1, std::string()};
    }
    if (words.size() < 2 || words.size() > 3 || words.back().size() < 2 || words.back().back() != ']') {
        fail(line, "a screen section is headed [screen N] or [screen N VARIANT]");
    }
    const std::string last = words.back().substr(0, words.back().size() - 1);
    if (words.size() == 2) {
        return {int(number(last, 0xFF, line)), std::string()};
    }
    if (!variantName(last)) {
        fail(line, "a screen variant is named with letters, digits and '-'");
    }
    return {int(number(words[1], 0xFF, line)), last};
}

// Whether a section's line sends the change-screen record of screen `code`: `screen N ...`, or
// the record written out as `frame 76 N ...` (with the bytes the `screen` command leaves 0).
bool showsScreen(const std::vector<std::string>& words, int code, int line) {
    // The line has already passed parseLine, so these words hold valid numbers.
    if (words[0] == "screen") {
        return number(words[1], 0xFF, line) == uint32_t(code);
    }
    return words[0] == "frame" && words.size() > 2 && hexByte(words[1], line) == 0x76 &&
           hexByte(words[2], line) == code;
}

// The steps with every `show` replaced by the steps it shows.
std::vector<ScriptStep> expandShows(const std::vector<ScriptStep>& steps, const DeviceScript& script) {
    std::vector<ScriptStep> out;
    for (const ScriptStep& step : steps) {
        if (step.kind != ScriptStepKind::show) {
            out.push_back(step);
            continue;
        }
        std::vector<ScriptStep> steps;
        try {
            // A missing variant is reported on the line of its `show`.
            steps = devsim_show_screen(script, step.screen, step.variant);
        } catch (const std::runtime_error& error) {
            fail(step.line, error.what());
        }
        for (ScriptStep shown : steps) {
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
    // Lines before any header belong to [play]. A second [sync] or [play] header adds to that
    // section.
    std::vector<ScriptStep>* section = &script.play;
    int screen = -1;           // the [screen] section being read, or -1
    std::string variant;       // its variant
    int screenLine = 0;        // its header's line
    bool screenShown = false;  // it sent its own change-screen record
    auto sectionName = [&] {
        return "[screen " + std::to_string(screen) + (variant.empty() ? "" : " " + variant) + "]";
    };
    auto closeScreen = [&] {
        // Runs at every header and at the end of the text, so each [screen] section is checked for
        // a step that sends its own screen.
        if (screen >= 0 && !screenShown) {
            fail(screenLine, sectionName() + " never sends screen " + std::to_string(screen));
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
        if (const auto [code, name] = screenHeader(words, line); code >= 0) {
            closeScreen();
            screen = code;
            variant = name;
            const bool given = variant.empty() ? script.screens.count(code) != 0
                                               : script.screenVariants.count({code, variant}) != 0;
            if (given) {
                fail(line, sectionName() + " is given twice");
            }
            // std::map does not move its elements when others are inserted, so this pointer stays
            // valid while later sections are added.
            section = variant.empty() ? &script.screens[code] : &script.screenVariants[{code, variant}];
            screenLine = line;
            screenShown = false;
            continue;
        }
        // The settings accumulate in file order across all sections. A record is built when its
        // line is parsed, so it carries the fields set by the lines above it, wherever it is later
        // played.
        std::vector<ScriptStep> steps = parseLine(words, split.rest, line, script.settings);
        if (screen >= 0) {
            if (words[0] == "show" || words[0] == "repeat") {
                fail(line, words[0] + " cannot stand in a [screen] section");
            }
            screenShown = screenShown || showsScreen(words, screen, line);
        }
        section->insert(section->end(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    }
    closeScreen();
    // Expansion waits until every section is read, so a `show` may name a screen section that
    // appears later in the file.
    script.sync = expandShows(script.sync, script);
    script.play = expandShows(script.play, script);
    checkRepeat(script.sync, "sync");
    checkRepeat(script.play, "play");
    return script;
}

std::vector<ScriptStep> devsim_show_screen(const DeviceScript& script, int code, const std::string& variant) {
    if (!variant.empty()) {
        const auto found = script.screenVariants.find({code, variant});
        if (found == script.screenVariants.end()) {
            throw std::runtime_error("no section [screen " + std::to_string(code) + " " + variant + "]");
        }
        return found->second;
    }
    const auto section = script.screens.find(code);
    if (section != script.screens.end()) {
        return section->second;
    }
    ScriptStep step;
    step.bytes = devsim_screen_record(uint8_t(code), {});
    step.changesScreen = true;
    return {step};
}

std::pair<int, std::string> devsim_parse_screen_name(const std::string& word) {
    try {
        return screenName(word, 0);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("'" + word + "' is no screen: N (0 to 255) or N/VARIANT");
    }
}

std::vector<ScriptStep> devsim_parse_control_line(const DeviceScript& script, const std::string& line,
                                                  ScriptSettings& settings) {
    const Words split = splitLine(line);
    if (split.words.empty()) {
        return {};
    }
    // A line that is refused leaves the settings as they were.
    ScriptSettings changed = settings;
    // The line is parsed against a copy. `settings` takes the copy only after the refusal of
    // `repeat` and the expansion have both succeeded.
    const std::vector<ScriptStep> steps = parseLine(split.words, split.rest, 1, changed);
    if (split.words[0] == "repeat") {
        fail(1, "repeat cannot be given while the simulator runs");
    }
    std::vector<ScriptStep> expanded = expandShows(steps, script);
    settings = changed;
    return expanded;
}

void devsim_step_bytes(const ScriptStep& step, size_t piece,
                       const std::function<void(const uint8_t* bytes, size_t n)>& send) {
    if (step.kind == ScriptStepKind::bytes) {
        // Ten bytes with a piece of 4 go out as 4, 4 and 2.
        for (size_t at = 0; at < step.bytes.size(); at += piece) {
            send(step.bytes.data() + at, std::min(piece, step.bytes.size() - at));
        }
        return;
    }
    // Noise is seeded with the step's line, so the same line sends the same bytes on every run and
    // every round. Other kinds have a count of 0 and send nothing.
    std::mt19937 noise(uint32_t(step.line));
    std::vector<uint8_t> buffer(piece);
    for (uint64_t sent = 0; sent < step.count;) {
        const size_t n = size_t(std::min<uint64_t>(piece, step.count - sent));
        for (size_t i = 0; i < n; ++i) {
            // The pattern index continues across pieces. AA BB with a piece of 3 gives AA BB AA,
            // then BB AA BB.
            buffer[i] = step.kind == ScriptStepKind::fill ? step.bytes[(sent + i) % step.bytes.size()]
                                                          : uint8_t(noise());
        }
        send(buffer.data(), n);
        sent += n;
    }
}

ScriptStep devsim_resolve_step(const ScriptStep& step) {
    if (step.kind != ScriptStepKind::clockNow) {
        return step;
    }
    // A copy is returned, so the script keeps its clockNow step for later rounds.
    ScriptStep resolved = step;
    resolved.kind = ScriptStepKind::bytes;
    resolved.bytes = devsim_clock_record(devsim_local_clock());
    return resolved;
}

uint32_t devsim_local_clock() {
    const time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the zone's offset east of UTC, so at UTC+2 this adds 7200 seconds.
    return uint32_t(int64_t(now) + local.tm_gmtoff);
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
