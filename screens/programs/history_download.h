#pragma once
// The download of the device's kept days into the history store, one record at a time as the
// application's turns deliver them, so the window keeps being drawn while it runs.
//
// The device sends each kept day as a header record (0x1E, with the day's date in bytes 2-4:
// year after 2000, month, day) followed by the records that fill the statistics fields of the
// device state record; the next header closes the day, whose statistics are then taken from the
// device state record. It sends its days over and over, oldest first.
//
// The download ends:
//   - completed, when a closed day repeats the first kept day's date or 600 days are kept: the
//     summary is computed and the history can be shown;
//   - at the transfer's end (the device state record's end mark, also when it is already set as
//     the download starts), when the link is lost, or after HISTORY_SILENCE_MS without a history
//     record: what was kept is counted, but neither the summary nor a day is shown.
// A change of the device's lock (seen while the latest classified record is not a history record)
// stops the taking of day headers three seconds later; the download then waits for its end.
//
// UI thread only; every time is a tick count of the caller's clock (gfx/clock.h).

#include <cstdint>

#include "protocol/device_event.h"
#include "protocol/device_state.h"
#include "widgets/history_store.h"

// How long the download waits for the next history record before it gives up.
constexpr uint32_t HISTORY_SILENCE_MS = 5000;
// After a change of the device's lock, day headers are taken this long.
constexpr uint32_t HISTORY_LOCK_HEADER_MS = 3000;

class HistoryDownload {
public:
    enum class End { running, completed, transferEnd, linkLost, silence };

    // Resets `store` and starts; ends at once when `device` already marks the transfer's end.
    HistoryDownload(HistoryStore& store, const kqdev_handle& device, uint32_t now);

    // A record the decoder has just folded into `device`. True when the download takes it (a
    // history record while it runs); every other record is the application's.
    bool take(const kqdev_event& record, const kqdev_handle& device, uint32_t now);

    // Once a turn: ends the download when the transfer has ended, the link is down or the device
    // has been silent too long.
    void check(const kqdev_handle& device, bool linkUp, uint32_t now);

    bool running() const { return end_ == End::running; }
    End end() const { return end_; }

private:
    // Day closing: the statistics of the device state record complete the staged day, which is
    // kept when its date is valid.
    void closeDay(const kqdev_handle& device);
    void watchLock(const kqdev_handle& device, uint32_t now);

    HistoryStore& store;
    daily_entry staging{};
    uint32_t headersUntil = 0;  // 0: no limit; else the tick from which headers are ignored
    uint32_t lastHistoryRecord;
    End end_ = End::running;
};
