/*
 * Builds the bytes of the device records that the script's record commands send. Each builder
 * fills a devenc::Record (or, for the settings and programme records, devenc::ProgrammeSettings)
 * at fixed byte offsets. It then closes the record with shortForm() for the clock, state, EMG and
 * raw short records, or with framed() for the screen, settings, keyboard and programme records.
 * sampleRecord lays out the status and two EMG channels that the EMG, sample and time records
 * share, so those three differ only in the bytes from 6 on.
 */
#include "tools/devsim/script_records.h"

#include "tools/devenc/programme_record_encoder.h"
#include "tools/devenc/record_encoder.h"

std::vector<uint8_t> devsim_clock_record(uint32_t seconds) {
    return devenc::Record(0x65).plainLong(1, seconds).shortForm();
}

std::vector<uint8_t> devsim_state_record(uint32_t stateBits, uint8_t powerBits) {
    // Bits 0-18 keep their places, bit 19 moves to wire bit 24, and bits 20-24 each move down one
    // to wire bits 19-23. For example, stateBits 1<<19 gives wire 1<<24 and stateBits 1<<20 gives
    // wire 1<<19; the result is then inverted when sent.
    uint32_t wire = 0;
    for (int d = 0; d <= 18; ++d) {
        wire |= ((stateBits >> d) & 1u) << d;
    }
    wire |= ((stateBits >> 19) & 1u) << 24;
    for (int d = 20; d <= 24; ++d) {
        wire |= ((stateBits >> d) & 1u) << (d - 1);
    }
    // Unused wire bits are sent set, like the inverted bits of states that are off.
    return devenc::Record(0x66).plainLong(2, ~wire).byte(6, uint8_t(powerBits & 0x07)).shortForm();
}

namespace {

// Byte 1 holds the status and bytes 2 and 4 hold channels A and B. Without `tenths` the values are
// divided by 10 and the remainder is dropped, so 157 goes out as 15.
devenc::Record sampleRecord(uint8_t id, uint32_t channelA, uint32_t channelB, bool tenths, uint8_t status) {
    devenc::Record record(id);
    record.byte(1, status);
    if (tenths) {
        record.emgTenths(2, uint16_t(channelA)).emgTenths(4, uint16_t(channelB));
    } else {
        record.emgUnits(2, uint16_t(channelA / 10)).emgUnits(4, uint16_t(channelB / 10));
    }
    return record;
}

}  // namespace

std::vector<uint8_t> devsim_emg_record(uint32_t channelA, uint32_t channelB, bool tenths, uint8_t status) {
    return sampleRecord(0x01, channelA, channelB, tenths, status).shortForm();
}

std::vector<uint8_t> devsim_sample_record(uint8_t id, uint32_t channelA, uint32_t channelB, bool tenths, uint8_t status,
                                          uint16_t word, uint8_t cyclesLeft) {
    devenc::Record record = sampleRecord(id, channelA, channelB, tenths, status);
    // Channel 1's threshold goes as a plain word, channel 2's in the word encoding.
    if (id == 0x01) {
        record.plainWord(6, word);
    } else {
        record.word(6, word);
    }
    // Byte 9 with the cycles left is written only in record 0x07; any other id leaves it as the
    // record's default.
    if (id == 0x07) {
        record.byte(9, cyclesLeft);
    }
    return record.shortForm();
}

std::vector<uint8_t> devsim_time_samples(const EmgSample (&samples)[3], bool tenths, uint8_t status,
                                         uint16_t sessionSeconds, uint16_t phaseSeconds) {
    // Example: phaseSeconds 125 and sessionSeconds 3600. Record 0x03 gets 2 via plus1 at byte 6,
    // 0x04 gets 5 at byte 9, and 0x06 gets 60 and 0 via plus1 at bytes 7 and 8. The records are
    // appended in the order 0x03, 0x04, 0x06.
    devenc::Record phaseMinutes = sampleRecord(0x03, samples[0].a, samples[0].b, tenths, status);
    phaseMinutes.plus1(6, phaseSeconds / 60).word(7, 0);
    devenc::Record phaseSecondsRecord = sampleRecord(0x04, samples[1].a, samples[1].b, tenths, status);
    phaseSecondsRecord.byte(9, uint8_t(phaseSeconds % 60));
    devenc::Record session = sampleRecord(0x06, samples[2].a, samples[2].b, tenths, status);
    session.plus1(7, sessionSeconds / 60).plus1(8, sessionSeconds % 60);
    std::vector<uint8_t> bytes = phaseMinutes.shortForm();
    for (const devenc::Record* record : {&phaseSecondsRecord, &session}) {
        const std::vector<uint8_t> more = record->shortForm();
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    return bytes;
}

std::vector<uint8_t> devsim_screen_record(uint8_t code, const std::array<uint8_t, 6>& parameters,
                                          const std::array<uint8_t, 4>& arguments) {
    // The screen record is id 0x76 with 12 bytes: the code in byte 1, arguments in bytes 2-5 and
    // parameters in bytes 6-11.
    devenc::Record record(0x76, 12);
    record.byte(1, code);
    for (int i = 0; i < 4; ++i) {
        record.byte(2 + i, arguments[size_t(i)]);
    }
    for (int i = 0; i < 6; ++i) {
        record.byte(6 + i, parameters[size_t(i)]);
    }
    return record.framed();
}

std::vector<uint8_t> devsim_settings_record(uint8_t language, const std::string& deviceName,
                                            const DeviceLevels& levels, uint8_t codedLastUsed, uint8_t pset,
                                            const std::array<uint32_t, 4>& lockMasks) {
    // One empty phase with phaseCount 1 goes with the settings, so the programme part of the
    // record is filled even though no slot uses it.
    devenc::ProgrammeSettings settings;
    settings.slot = DEVSIM_PROGRAMME_SLOTS;  // no programme slot: only the settings block applies
    settings.phaseCount = 1;
    settings.phases.push_back({});
    settings.language = language;
    settings.deviceName = deviceName;
    settings.codedLastUsed = codedLastUsed;
    settings.brightness = levels.brightness;
    settings.dimming = levels.dimming;
    settings.beepVolume = levels.beepVolume;
    settings.pset = pset;
    settings.lockMasks = lockMasks;
    return devenc::programmeSettingsRecord(settings).framed();
}

std::vector<uint8_t> devsim_keyboard_record(uint16_t colour, uint8_t flags, const std::string& shown,
                                            const std::string& title) {
    // Record 'u' of 94 bytes holds the shown text at byte 1 and the title at byte 21, each in a
    // 20-byte field, then the colour word at 41 and the flags at 43.
    devenc::Record record('u', 94);
    record.text(1, shown, 20).text(21, title, 20).plainWord(41, colour).byte(43, flags);
    record.byte(93, 0x04);  // only the keyboard part of the record applies
    return record.framed();
}

std::vector<uint8_t> devsim_programme_record(uint8_t slot, const std::vector<devenc::PhaseBytes>& phases) {
    devenc::ProgrammeSettings settings;
    settings.slot = slot;
    settings.phaseCount = uint8_t(phases.size());
    settings.phases = phases;
    return devenc::programmeSettingsRecord(settings).framed();
}

std::vector<uint8_t> devsim_short_record(const std::vector<uint8_t>& idAndData) {
    // An empty input gives a record with id 0 and no data. Input bytes past index 9 are dropped,
    // so at most nine data bytes, 1-9, follow the id.
    devenc::Record record(idAndData.empty() ? 0 : idAndData[0]);
    for (size_t i = 1; i < idAndData.size() && i < 10; ++i) {
        record.byte(int(i), idAndData[i]);
    }
    return record.shortForm();
}
