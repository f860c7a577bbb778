#pragma once
// A device script: the records the simulated device sends, in sections.
//
//   [sync]        sent in answer to every answered SYNC request, before the "SYNC DONE" record
//   [play]        played once the first SYNC was answered (or at once with --play-at-start)
//   [screen N]    what the device sends to show screen N (0-255): the records that screen
//                 needs, and the change-screen record `screen N ...` itself; played where
//                 `show N` stands
//
// One command per line; '#' starts a comment. Numbers are decimal unless written 0x...; the
// bytes of record, frame and raw are hexadecimal.
//
//   wait MS                    pause
//   clock SECONDS              device clock record (0x65)
//   state BITS [POWER]         state bits record (0x66): the 25 state bits as the mirror
//                              stores them (bit set = state on), power bits 0-2
//   emg A B [STATUS]           EMG sample (0x01) of channels A and B in whole units, or in
//                              tenths when written with a decimal point; STATUS is byte 1
//   screen CODE [P0 .. P5]     change-screen record (0x76) with up to six screen parameters
//   settings LANGUAGE [NAME]   settings record (0xC5, no programme) with the language and the
//                              device name
//   keyboard COLOUR FLAGS SHOWN | TITLE
//                              keyboard record ('u', flag bit 2): the box colour (RGB565),
//                              the layer flags (bit 0 shift, bit 1 digits), the text shown and
//                              the title, each at most 19 bytes and either may be empty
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
//   show N                     the steps of section [screen N], or `screen N` alone when the
//                              script has no such section (not in a [screen] section)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// `show` steps exist only while a script is parsed: they are replaced by what they show.
enum class ScriptStepKind { bytes, fill, noise, wait, connect, disconnect, repeat, show };

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::bytes;
    std::vector<uint8_t> bytes;  // kind bytes; kind fill: the pattern
    uint64_t count = 0;          // kinds fill and noise: how many bytes
    uint32_t waitMs = 0;         // kind wait
    int screen = 0;              // kind show
    int line = 0;
};

// The bytes of a bytes, fill or noise step, handed to `send` in pieces of at most `piece` bytes
// (a flood is made as it goes out, not held whole).
void devsim_step_bytes(const ScriptStep& step, size_t piece,
                       const std::function<void(const uint8_t* bytes, size_t n)>& send);

// After a fill or noise step has gone out: "devsim: sent N bytes of fill" (or noise).
void devsim_report_bulk(const ScriptStep& step);

struct DeviceScript {
    std::vector<ScriptStep> sync;
    std::vector<ScriptStep> play;
    std::map<int, std::vector<ScriptStep>> screens;  // the [screen N] sections by N
    // Played after every synchronisation answer (--show): what the mirror takes while it is
    // synchronising does not reach its screens.
    std::vector<ScriptStep> afterSync;
};

// Parses a script; throws std::runtime_error "line N: ..." for a line it cannot use, and for a
// [screen N] section that never sends `screen N`.
DeviceScript devsim_parse_script(const std::string& text);

// The steps that show screen `code`: its section of the script, or the change-screen record
// alone.
std::vector<ScriptStep> devsim_show_screen(const DeviceScript& script, int code);

// One command given while the simulator runs (a comment or a blank line gives no step); `show`
// takes the script's [screen] sections. Throws std::runtime_error like devsim_parse_script.
std::vector<ScriptStep> devsim_parse_control_line(const DeviceScript& script, const std::string& line);

// The device's answer to a SYNC request: framed 0x63 record with "SYNC" and "DONE".
std::vector<uint8_t> devsim_sync_done_record();
