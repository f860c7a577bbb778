// The application turn: connection state, owed synchronisation, device records, the copy of the
// device state into the model, the framework's turn, and the edges of the connection.

#include <cstring>
#include <string>

#include "app/last_used_device.h"
#include "app/test_ui_application.h"
#include "gfx/clock.h"
#include "link/link.h"
#include "link/link_address.h"
#include "link/link_start_state.h"
#include "link/link_state.h"
#include "model/screen_codes.h"
#include "protocol/device_decoder.h"
#include "protocol/device_state.h"
#include "protocol/gf_variables.h"
#include "widgets/dorna_screen.h"

namespace {

// A lock-mask GF variable (40..43); a variable that does not exist counts as all bits set.
uint32_t lockMask(int id) {
    const void* field = gf_get_variable_from_state(id);
    if (field == nullptr) {
        return 0xFFFFFFFFu;
    }
    uint32_t mask;
    std::memcpy(&mask, field, sizeof mask);
    return mask;
}

// The empty screen shown under the device picker: code 0, nothing but the manager's background.
std::shared_ptr<ecpp::Screen> emptyScreen(TestDornaManager& model) { return ecpp::makeShared<DornaScreen>(model, 0); }

}  // namespace

uint8_t TestUIApplication::devicePresetByte() {
    const void* field = gf_get_variable_from_state(50);
    return field != nullptr ? *static_cast<const uint8_t*>(field) : uint8_t(255);
}

void TestUIApplication::followSync() {
    // The turn never waits for the answer: a device that does not answer must not freeze the
    // window. The answer, with the device's state and screen before it, comes among the records
    // that the turn handles anyway.
    if (!syncWait.waiting()) {
        syncWait = kqlink_sync_wait();
        syncWait.begin();
    } else {
        (void)syncWait.expired();  // given up: the next turn asks again
    }
}

void TestUIApplication::process() {
    // The wait comes first, so that what the device sent meanwhile is shown in this turn.
    waitForTurn();
    // The turn's one look at the link: every decision below is taken on it, and whatever changes
    // after it is met by the next turn, which looks again.
    const LinkLook look = kqlink_look();
    meetLink(look);

    if (!look.connected && model.currentScreenId() != SCREEN_NO_CONNECTION.code) {
        model.switchScreen(SCREEN_NO_CONNECTION.name);
    }

    if (look.connected) {
        if (needSync) {
            followSync();
        }
    } else {
        needSync = true;
        syncWait.abandon();  // a new connection is asked afresh
    }

    // Every complete record queued is handled now, up to the turn's bound on the decoder's work.
    bool emgSeen = false;
    int budget = KQDEV_TURN_BYTES;
    while (kqdev.enabled != 0) {
        kqdev_event record;
        if (!kqdev_poll_event_within(&kqdev, &record, budget)) {
            break;
        }
        if (!look.connected || kqlink_look() != look) {
            // The record is of a link that is gone, or of a connection not met yet: dropped. A
            // connection met by the next turn is synchronised afresh.
            break;
        }
        handleDeviceEvent(record, emgSeen);
        if (syncWait.answeredBy(record)) {
            needSync = false;
        }
    }

    if (look.connected && needSync) {
        if (syncWait.waiting()) {
            wakeBy(syncWait.nextDue());  // the request is repeated or given up on time
        } else {
            noteWork();  // given up: asked again in the next turn
        }
    }

    copyDeviceState();

    // The screens drawing this turn learn from it whether any EMG sample arrived in the turn.
    uint8_t& statsB = kqdev.changed[KQDEV_STATS_FLAGS_B + (KQS_NEW_SAMPLE >> 3)];
    const uint8_t sampleBit = uint8_t(1u << (KQS_NEW_SAMPLE & 7));
    statsB = emgSeen ? uint8_t(statsB | sampleBit) : uint8_t(statsB & ~sampleBit);

    ti_getEvent(&event);
    runTurn();

    handleConnectionState(look.connected);
    kqdev_clean_flags();
}

void TestUIApplication::meetLink(const LinkLook& look) {
    if (look.connected != lastConnected) {
        noteChange();  // the connection's edge: the indicators and screens follow it
    }
    if (!look.connected || (lastConnected && look.connections == seenConnections)) {
        return;  // no device, or the connection the turns already follow
    }
    if (lastConnected) {
        // The device went away and came back since the last look. Its state and screen before
        // the drop are not this connection's: the turn does what a turn without the device does,
        // and then meets the new connection like any other.
        model.switchScreen(SCREEN_NO_CONNECTION.name);
        handleDisconnected(true);
        lastConnected = false;
        noteChange();
    }
    // Every connection owes its own synchronisation: a request or an answer that belonged to the
    // connection before counts for nothing.
    seenConnections = look.connections;
    needSync = true;
    syncWait.abandon();
}

void TestUIApplication::copyLockFlags() {
    for (int k = 0; k < 4; ++k) {
        const uint32_t mask = lockMask(40 + k);
        for (int i = 0; i < 32; ++i) {
            model.lockFlags[32 * k + i] = (mask >> i) & 1u;
        }
    }
}

void TestUIApplication::copyDeviceState() {
    copyLockFlags();
    model.startBlocked = (kqdev.status >> 4) & 1u;
    model.thresholdMode = (kqdev.status >> 5) & 1u;
    model.deviceValues[2] = kqdev.r08_p5;
    model.deviceValues[3] = kqdev.r03_word;
    model.deviceValues[0] = kqdev.r08_p7;
    model.deviceValues[1] = kqdev.r08_p8;
    model.sessionTime = kqdev.segment_time;
    model.remainingSeconds = kqdev.total_time;
    model.thresholds[0] = uint32_t(kqdev.r01_word) * 10;
    model.extendedStatus = kqdev.r0c_p4 != 0 || kqdev.r0c_p5 != 0;
    model.thresholds[1] = uint32_t(kqdev.r07_word) * 10;
    model.currentPhase = kqdev.phase_hi;
    model.auxStatus = kqdev.level_raw;
    const uint8_t level =
        batteryGauge.update(model.batteryLevel, kqdev.r78_percent, (kqdev.power_bits >> 3) & 1u, get_ticks_count());
    if (level != model.batteryLevel) {
        noteChange();  // the gauge moves in time, with no record of its own
    }
    model.batteryLevel = level;
    if (const uint32_t due = batteryGauge.nextStep(level, kqdev.r78_percent)) {
        wakeBy(due);
    }
    model.charging = (kqdev.power_bits >> 3) & 1u;
    model.deviceLocked = kqdev.lock_active;
}

void TestUIApplication::handleConnectionState(bool cur) {
    if (cur != lastConnected) {
        lastConnected = cur;
        if (cur) {
            model.hideDeviceList();
            if (model.currentScreen() != nullptr && model.currentScreen() == pickerScreen.lock()) {
                // The empty screen belonged under the picker: until the device names its screen,
                // the no-connection screen shows, as after a connection without the picker.
                model.switchScreen(SCREEN_NO_CONNECTION.name);
            }
            setTimeout(
                [this] {
                    model.setPset(devicePresetByte());
                    save_last_used_device(kqlink_connected_address());
                    model.backgroundImage = nullptr;
                    model.background = DEVICE_BACKGROUND;
                },
                3000);
            process();  // one more turn at once, on the new connection
            return;
        }
        handleDisconnected(true);
        return;
    }
    if (cur) {
        model.hideDeviceList();
    } else {
        handleDisconnected(false);
    }
}

void TestUIApplication::handleDisconnected(bool edge) {
    model.backgroundImage = nullptr;
    if (locked) {
        model.background = DEVICE_BACKGROUND;
        return;
    }
    model.background = PICKER_BACKGROUND;
    pickerScreen = model.switchScreen(emptyScreen(model));
    model.showDeviceList();
    model.updateDeviceList();
    if (edge) {
        model.backgroundImage = nullptr;
        model.background = DEVICE_BACKGROUND;
        pickerScreen = model.switchScreen(emptyScreen(model));
    }
}
