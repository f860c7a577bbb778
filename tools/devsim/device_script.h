#pragma once
// A device script: the records the simulated device sends, in sections.
//
//   [sync]        the device's state, sent in answer to every answered SYNC request; then the
//                 settings and the screen the device has now (see ScriptedDevice) and the
//                 "SYNC DONE" record
//   [play]        played once the first SYNC was answered (or at once with --play-at-start)
//   [screen N]    what the device sends to show screen N (0-255): the records that screen
//                 needs, and the change-screen record `screen N ...` (or `frame 76 N ...`)
//                 itself; played where `show N` stands
//   [screen N V]  one of several variants V of screen N (letters, digits and '-'), for a
//                 screen whose look depends on more than its code; played by `show N/V`
//
// One command per line; '#' starts a comment. Numbers are decimal unless written 0x...; the
// bytes of record, frame and raw are hexadecimal.
//
//   wait MS                    pause
//   clock SECONDS              device clock record (0x65)
//   clock now                  the same with the local time at the moment it is sent (the
//                              device counts local time as seconds since 1970)
//   state BITS [POWER]         state bits record (0x66): the 25 state bits as the mirror
//                              stores them (bit set = state on), power bits 0-2
//   emg A B [STATUS]           EMG sample (0x01) of channels A and B in whole units, or in
//                              tenths when written with a decimal point; STATUS is byte 1
//   screen CODE [P0 .. P5] [args A2 [.. A5]]
//                              change-screen record (0x76) with up to six screen parameters
//                              (bytes 6-11) and, after "args", up to four arguments (bytes
//                              2-5: the mode, programme, kind ... of the screens the mirror
//                              builds with arguments)
//   settings LANGUAGE [NAME] [| BRIGHTNESS DIMMING BEEP]
//                              settings record (0xC5, no programme) with the language, the
//                              device name and the display and sound levels (beep 0..15; all
//                              0 when not given)
//   keyboard COLOUR FLAGS SHOWN | TITLE
//                              keyboard record ('u', flag bit 2): the box colour (RGB565),
//                              the layer flags (bit 0 shift, bit 1 digits), the text shown and
//                              the title, each at most 19 bytes and either may be empty
//   lastused CODED             the same settings record, as the last `settings` line gave it,
//                              with the device's last-used item CODED (what screen 24 starts)
//   pset BYTE                  the settings record again, with the programme-set byte
//   locks M0 M1 M2 M3          the settings record again, with the four lock masks (the
//                              programmes left available while the clinician lock is on)
//   emgwave COUNT MS A B TA TB [STATUS] [times SESSION PHASE] [cycles LEFT SECONDS]
//                              COUNT EMG samples MS ms apart, channel A swinging between 0 and A
//                              and channel B between 0 and B (whole units, or tenths when written
//                              with a decimal point), in records 0x01 and 0x07 by turns that
//                              carry the thresholds TA and TB (whole units); STATUS is byte 1.
//                              The device's whole unit is a tenth of a µV. With "times": the
//                              session's and its phase's time left, in seconds (at most 15299),
//                              at the first sample and every whole second of samples after it,
//                              counted down by one a second (not below 0): three samples at a
//                              time carry them, in records 0x03, 0x04 and 0x06 (which also says
//                              that the clinician lock is off). With "cycles": the work/rest
//                              cycles of the phase still to run at the first sample (0-255, the
//                              running one counted), one fewer every SECONDS (1-510, a work and a
//                              rest period) of samples after it, not below 0, in the 0x07
//                              records (without it they carry 0). The phase's number of cycles
//                              goes in record 0x02 (byte 6), with `record`.
//   programme SLOT PHASE [PHASE ..]
//                              programme and settings record (0xC5): custom programme slot
//                              SLOT (0-36) with one to five phases, each its 18 bytes as 36
//                              hexadecimal digits; the settings block is that of `settings 0`
//   record ID [B1 .. B9]       any short record
//   frame B0 [B1 ..]           any framed record (payload bytes)
//   raw B0 [B1 ..]             bytes as they stand
//   fill COUNT B0 [B1 ..]      COUNT bytes: the given bytes over and over (a burst of bad
//                              frames, a flood)
//   noise COUNT                COUNT pseudo-random bytes (the same on every run)
//   connect | disconnect       the device comes and goes (relay: connection state; serial
//                              peer: the connection is closed)
//   repeat                     start the section over (needs a wait in the section; not in a
//                              [screen] section)
//   show N[/V]                 the steps of section [screen N] (or of its variant V), or
//                              `screen N` alone when the script has no such section (not in a
//                              [screen] section)

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/devsim/script_records.h"

// `show` steps exist only while a script is parsed: they are replaced by what they show.
// `clockNow` steps become the clock record of the moment they are sent (devsim_resolve_step).
enum class ScriptStepKind { bytes, fill, noise, wait, connect, disconnect, repeat, show, clockNow };

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::bytes;
    std::vector<uint8_t> bytes;  // kind bytes; kind fill: the pattern
    uint64_t count = 0;          // kinds fill and noise: how many bytes
    uint32_t waitMs = 0;         // kind wait
    int screen = 0;              // kind show
    std::string variant;         // kind show: empty for the plain section
    bool changesScreen = false;  // kind bytes: a change-screen record (0x76), the screen the device shows from now
    bool setsSettings = false;   // kind bytes: a programme and settings record (0xC5), its slot's from now
    int line = 0;
};

// The bytes of a bytes, fill or noise step, handed to `send` in pieces of at most `piece` bytes
// (a flood is made as it goes out, not held whole).
void devsim_step_bytes(const ScriptStep& step, size_t piece,
                       const std::function<void(const uint8_t* bytes, size_t n)>& send);

// The step as it goes out at this moment: a `clock now` step becomes a bytes step with the clock
// record of the local time; any other step is returned as it is.
ScriptStep devsim_resolve_step(const ScriptStep& step);

// The local time as the device counts it: seconds since 1970 of the wall clock read in the local
// time zone.
uint32_t devsim_local_clock();

// After a fill or noise step has gone out: "devsim: sent N bytes of fill" (or noise).
void devsim_report_bulk(const ScriptStep& step);

// What the settings record carries; each of its commands changes its own fields and sends the
// whole record, so that the others keep what the script set before.
struct ScriptSettings {
    uint8_t language = 0;
    std::string deviceName;
    DeviceLevels levels;
    uint8_t codedLastUsed = 0;
    uint8_t pset = 0;
    std::array<uint32_t, 4> lockMasks{};
};

struct DeviceScript {
    std::vector<ScriptStep> sync;
    std::vector<ScriptStep> play;
    std::map<int, std::vector<ScriptStep>> screens;  // the [screen N] sections by N
    std::map<std::pair<int, std::string>, std::vector<ScriptStep>> screenVariants;  // [screen N V] by N, V
    ScriptSettings settings;
    // Played after every synchronisation answer (--show): what the mirror takes while it is
    // synchronising does not reach its screens.
    std::vector<ScriptStep> afterSync;
};

// Parses a script; throws std::runtime_error "line N: ..." for a line it cannot use, and for a
// [screen N] section that never sends `screen N`.
DeviceScript devsim_parse_script(const std::string& text);

// The steps that show screen `code`: its section of the script, or the change-screen record
// alone; with a variant, the steps of that variant's section (std::runtime_error when the
// script has none).
std::vector<ScriptStep> devsim_show_screen(const DeviceScript& script, int code, const std::string& variant = "");

// A screen as `show` and --show name it: "N" or "N/V". Throws std::runtime_error for anything
// else.
std::pair<int, std::string> devsim_parse_screen_name(const std::string& word);

// One command given while the simulator runs (a comment or a blank line gives no step); `show`
// takes the script's [screen] sections. `settings` is what the settings record carries so far
// (the script's at first): the line's settings commands change it, so that a later line keeps
// what an earlier one set. Throws std::runtime_error like devsim_parse_script.
std::vector<ScriptStep> devsim_parse_control_line(const DeviceScript& script, const std::string& line,
                                                  ScriptSettings& settings);

// The device's answer to a SYNC request: framed 0x63 record with "SYNC" and "DONE".
std::vector<uint8_t> devsim_sync_done_record();
