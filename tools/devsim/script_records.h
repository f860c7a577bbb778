#pragma once
// The bytes of the script's record commands, built with the device record encoder.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/devenc/programme_record_encoder.h"

std::vector<uint8_t> devsim_clock_record(uint32_t seconds);
// `stateBits`: the 25 bits as the mirror stores them; the device sends them inverted and with
// bit 19 and bits 20-24 in other places.
std::vector<uint8_t> devsim_state_record(uint32_t stateBits, uint8_t powerBits);
// Values in tenths of a unit; `tenths` false sends whole units (value / 10).
std::vector<uint8_t> devsim_emg_record(uint32_t channelA, uint32_t channelB, bool tenths, uint8_t status);
// One EMG sample in record `id` (0x01 to 0x07) whose bytes 6-7 carry `word` (the threshold of
// channel 1 in 0x01, of channel 2 in 0x07); record 0x07 also carries the work/rest cycles of
// the phase still to run, the running one counted (byte 9).
std::vector<uint8_t> devsim_sample_record(uint8_t id, uint32_t channelA, uint32_t channelB, bool tenths, uint8_t status,
                                          uint16_t word, uint8_t cyclesLeft = 0);
// One EMG sample of channels A and B, in tenths of a unit.
struct EmgSample {
    uint32_t a = 0;
    uint32_t b = 0;
};
// A session's time left and its running phase's, in seconds, as the EMG stream carries them: in
// records 0x03 and 0x04 (the phase's minutes and seconds) and 0x06 (the session's), which carry
// `samples` in turn. The three go out as one burst, so that the phase's minutes never arrive
// without their seconds. Record 0x06 also carries the clinician lock, here off. At most
// DEVSIM_MOST_SESSION_SECONDS each.
constexpr uint32_t DEVSIM_MOST_SESSION_SECONDS = 254 * 60 + 59;  // the minutes go as a byte + 1
std::vector<uint8_t> devsim_time_samples(const EmgSample (&samples)[3], bool tenths, uint8_t status,
                                         uint16_t sessionSeconds, uint16_t phaseSeconds);
// `parameters` are record bytes 6-11, `arguments` bytes 2-5 (what the screens the mirror builds
// itself take: mode, programme, kind ...).
std::vector<uint8_t> devsim_screen_record(uint8_t code, const std::array<uint8_t, 6>& parameters,
                                          const std::array<uint8_t, 4>& arguments = {});
// The device's display and sound levels in its settings record.
struct DeviceLevels {
    uint8_t brightness = 0;
    uint8_t dimming = 0;
    uint8_t beepVolume = 0;  // 0..15: four bits on the wire
};
std::vector<uint8_t> devsim_settings_record(uint8_t language, const std::string& deviceName,
                                            const DeviceLevels& levels = {}, uint8_t codedLastUsed = 0,
                                            uint8_t pset = 0, const std::array<uint32_t, 4>& lockMasks = {});
// The keyboard texts sit in fields of 20 bytes, each ending in a NUL.
constexpr size_t KEYBOARD_TEXT_MAX = 19;
std::vector<uint8_t> devsim_keyboard_record(uint16_t colour, uint8_t flags, const std::string& shown,
                                            const std::string& title);
// The device's custom programme slots (GF variables 0..36).
constexpr uint32_t DEVSIM_PROGRAMME_SLOTS = 37;
// The programme and settings record (0xC5) with programme slot `slot` holding `phases` (their
// number is the phase count); its settings block is that of `settings 0` without a name.
std::vector<uint8_t> devsim_programme_record(uint8_t slot, const std::vector<devenc::PhaseBytes>& phases);
std::vector<uint8_t> devsim_short_record(const std::vector<uint8_t>& idAndData);
