/*
 * Lays out the 0xC5 programme and settings record field by field at fixed offsets through Record's
 * setters, each of which throws if a field would run past the 178-byte record.
 */
#include "tools/devenc/programme_record_encoder.h"

#include <algorithm>

namespace devenc {

Record programmeSettingsRecord(const ProgrammeSettings& s) {
    Record r(0xC5, PROGRAMME_RECORD_LENGTH);
    r.byte(2, s.slot).byte(3, s.phaseCount);
    // Phases beyond the fifth are dropped, so phase data fills offsets 4..93; phaseCount is
    // written as given, whatever the vector holds.
    const size_t phases = std::min<size_t>(s.phases.size(), 5);
    for (size_t k = 0; k < phases; ++k) {
        r.bytes(4 + int(18 * k), s.phases[k].data(), 18);
    }
    r.text(0x5E, s.name, 16);
    r.text(0x6E, s.settingsText, 16);
    r.byte(0x7E, s.language).byte(0x7F, s.codedLastUsed).byte(0x80, s.pset);
    for (int i = 0; i < 4; ++i) {
        r.plainLong(0x81 + 4 * i, s.lockMasks[size_t(i)]);
    }
    r.bytes(0x91, s.settingsBytes.data(), s.settingsBytes.size());
    r.byte(0x96, s.dimming).byte(0x97, s.brightness);
    r.byte(0x98, uint8_t((s.beepVolume & 0x0F) | (s.clickSound ? 0x10 : 0) | (s.settingsBit5 ? 0x20 : 0) |
                         (s.mute ? 0x40 : 0)));
    r.bytes(0x99, s.version.data(), 3);
    r.bytes(0x9C, s.protocolSelection.data(), 3);
    uint8_t categories[3] = {0, 0, 0};
    // The ten 2-bit categories are packed four to a byte, lowest bits first. For example, category
    // 5 lands in byte 1, bits 2-3.
    for (int i = 0; i < 10; ++i) {
        categories[i / 4] = uint8_t(categories[i / 4] | ((s.protocolCategory[size_t(i)] & 3) << (2 * (i % 4))));
    }
    r.bytes(0x9F, categories, 3);
    r.text(0xA2, s.deviceName, 16);
    return r;
}

}  // namespace devenc
