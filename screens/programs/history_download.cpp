/*
 * HistoryDownload moves through End from running to one final state. take is fed each decoded
 * record: each day header closes the staged day, whose statistics are copied from the device
 * state, and then stages the new date. check, called once a turn, ends the download on transfer
 * end, lost link or silence. watchLock sets a deadline after which headers are ignored.
 */
#include "screens/programs/history_download.h"

#include <algorithm>
#include <iterator>

#include "gfx/clock.h"

namespace {

constexpr uint8_t RECORD_DAY_HEADER = 0x1E;

// Copies exactly N elements, N being the destination array's size, so the source must hold at
// least N.
template <class T, size_t N, class S>
void copy(T (&to)[N], const S* from) {
    std::copy(from, from + N, to);
}

}  // namespace

HistoryDownload::HistoryDownload(HistoryStore& store, const kqdev_handle& device, uint32_t now)
    : store(store), lastHistoryRecord(now) {
    store.reset();
    if (device.transferEnd != 0) {
        end_ = End::transferEnd;
    }
}

bool HistoryDownload::take(const kqdev_event& record, const kqdev_handle& device, uint32_t now) {
    if (!running()) {
        return false;
    }
    watchLock(device, now);
    // Only history records are the download's, day headers among them. A 0x1E record without
    // the history bit is the end-of-session statistics: it stays the application's, and taken
    // as a day header it would close a day under a date made of statistics bytes.
    if (record.eventClass != KQ_CLASS_HISTORY) {
        return false;
    }
    lastHistoryRecord = now;
    if (device.transferEnd != 0) {
        end_ = End::transferEnd;
        return true;
    }
    // Headers are taken while no deadline is set or before the deadline is reached.
    const bool takingHeaders = headersUntil == 0 || !ticks_reached(now, headersUntil);
    if (record.data[0] == RECORD_DAY_HEADER && takingHeaders) {
        // The first header also closes the zero-initialised staged day, which is stored only if
        // history_dateValid accepts its date.
        closeDay(device);
        staging.year = record.data[2];
        staging.month = record.data[3];
        staging.day = record.data[4];
        // Checked after the day is stored, so the day that finishes the store is kept before the
        // download completes.
        if (store.finishedReceiving) {
            end_ = End::completed;
        }
    }
    return true;
}

void HistoryDownload::check(const kqdev_handle& device, bool linkUp, uint32_t now) {
    if (!running()) {
        return;
    }
    if (device.transferEnd != 0) {
        end_ = End::transferEnd;
    } else if (!linkUp) {
        end_ = End::linkLost;
    } else if (ticks_reached(now, lastHistoryRecord + HISTORY_SILENCE_MS)) {
        end_ = End::silence;
    } else {
        watchLock(device, now);
    }
}

void HistoryDownload::watchLock(const kqdev_handle& device, uint32_t now) {
    // The deadline is set only once, and only while the latest classified record is not a history
    // record.
    if (device.recordClass == KQ_CLASS_HISTORY || headersUntil != 0) {
        return;
    }
    if (kqdev_flag_test(&device, KQF_LOCK_ACTIVE)) {
        // The max keeps 0 reserved for no limit when now + 3000 wraps to 0.
        headersUntil = std::max<uint32_t>(now + HISTORY_LOCK_HEADER_MS, 1);
    }
}

void HistoryDownload::closeDay(const kqdev_handle& device) {
    daily_entry& s = staging;
    copy(s.emgWorkAvg, device.statsEmg + 0);
    copy(s.emgRestAvg, device.statsEmg + 2);
    copy(s.emgWorkDev, device.statsEmg + 4);
    copy(s.emgRestDev, device.statsEmg + 6);
    copy(s.emgPeak, device.statsEmg + 8);
    copy(s.emgMin, device.emgMinimum);
    copy(s.etsThreshold, device.statsEtsThreshold);
    copy(s.stimCurrent, device.statsStimCurrent);
    // The time totals are cut to 16 bits when stored.
    s.stimTime = uint16_t(device.statsStimTime);
    copy(s.etsCurrent, device.statsEtsCurrent);
    s.etsStimTime = uint16_t(device.statsEtsStimTime);
    s.etsTime = uint16_t(device.statsEtsTime);
    s.emgTime = uint16_t(device.statsEmgTime);
    copy(s.onsetAvg, device.statsOnsetRelease + 0);
    copy(s.releaseAvg, device.statsOnsetRelease + 2);
    copy(s.validOnsets, device.statsOnsetRelease + 4);
    copy(s.validReleases, device.statsOnsetRelease + 6);
    s.etsScore = device.statsEtsScore;
    if (history_dateValid(s)) {
        store.storeDay(s);
    }
}
