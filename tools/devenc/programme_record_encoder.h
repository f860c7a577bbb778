#pragma once
// The device's programme and settings record (identifier 0xC5, framed, 178 bytes): one custom
// programme slot with its name, and the whole settings block.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/devenc/record_encoder.h"

namespace devenc {

using PhaseBytes = std::array<uint8_t, 18>;

struct ProgrammeSettings {
    uint8_t slot = 0;
    uint8_t phaseCount = 1;           // sent as is; at most five phase records fit
    std::vector<PhaseBytes> phases;   // up to five, 18 bytes each
    std::string name;                 // 16 bytes on the wire
    std::string settingsText;         // 16 bytes
    uint8_t language = 0;
    uint8_t codedLastUsed = 0;
    uint8_t pset = 0;
    std::array<uint32_t, 4> lockMasks{};
    std::array<uint8_t, 5> settingsBytes{};
    uint8_t dimming = 0;
    uint8_t brightness = 0;
    uint8_t beepVolume = 0;  // 0..15
    bool clickSound = false;
    bool settingsBit5 = false;
    bool mute = false;
    std::array<uint8_t, 3> version{};
    std::array<uint8_t, 3> protocolSelection{};
    std::array<uint8_t, 10> protocolCategory{};  // 0..3 each
    std::string deviceName;  // 16 bytes
};

constexpr int PROGRAMME_RECORD_LENGTH = 0xB2;

Record programmeSettingsRecord(const ProgrammeSettings& settings);

}  // namespace devenc
