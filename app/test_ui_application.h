#pragma once
// TestUIApplication: the mirror's application. It owns the device model (which is also the
// screen manager), and each turn it follows the device: it keeps the connection state, drains
// every device record the link delivered and reacts to it (switching to the screen the device
// shows, feeding live values and events into the model), copies the device state the screens
// read into the model, runs the framework's turn (touch, deferred events, drawing, publishing,
// timers) and handles the edges of the connection (device picker, the one-off work 3 s after a
// connection).
//
// Threads: UI thread only. `connected` and the connected address are written by the link
// thread and only read here; `kqdev` is touched only on the UI thread (the decoder runs inside
// the turn).

#include <cstdint>
#include <memory>

#include "app/screen_dispatch.h"
#include "ecpp/screen.h"
#include "ecpp/ui_application.h"
#include "link/link_state.h"
#include "link/link_sync_wait.h"
#include "model/battery_gauge.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_event.h"

class TestUIApplication : public ecpp::UIApplication {
public:
    TestUIApplication();
    ~TestUIApplication() override;

    // One turn of the mirror.
    void process() override;

    TestDornaManager model;
    bool lastConnected = false;  // whether the previous turn's look saw the device connected
    bool needSync = true;        // a synchronisation with the device is owed
    uint32_t seenConnections = 0;  // the link's count of connections when the turn last met one

    // The colours of the screen manager's background: while the picker is offered, and otherwise.
    static constexpr uint16_t PICKER_BACKGROUND = 0x247D;
    static constexpr uint16_t DEVICE_BACKGROUND = 0x2104;

    // The reaction to one device record (also used by tests); sets `emgSeen` when the record
    // carried a new EMG sample.
    void handleDeviceEvent(const kqdev_event& record, bool& emgSeen);

protected:
    // The device state the screens read, copied into the model once per turn.
    void copyDeviceState();
    // The lock set of the device's lock masks into the model (part of copyDeviceState).
    void copyLockFlags();
    // Meets what the turn's look at the link shows: a connection not met before owes a
    // synchronisation; one that replaced the connection the last turn saw (a drop and a return
    // between two looks) is met as a drop first.
    void meetLink(const LinkLook& look);
    // The edges of the connection as the turn's look saw it, at the end of the turn.
    void handleConnectionState(bool cur);
    void handleDisconnected(bool edge);
    // Keeps the owed synchronisation going: asks for it when no request is waiting, otherwise
    // repeats the request or gives it up on the transport's times. The turn's event loop looks
    // for the device's answer, which clears the debt.
    void followSync();
    // The device's preset byte (GF variable 50), or 255 when there is none.
    static uint8_t devicePresetByte();
    // Follows the device to screen `code` (see app/screen_dispatch.h). A test build may follow
    // more codes.
    virtual void dispatchScreen(uint8_t code, const uint8_t* record);

private:
    void applyProgramAndKeyboard(const uint8_t* record);
    void changeLanguageAndScreen(const uint8_t* record);
    void applyTemplateAndLocks(const uint8_t* record);
    void applyScreenState(const uint8_t* record);
    void applyLiveData(int32_t eventClass, bool& emgSeen);

    // The screens the application builds itself; empty when the screen's class is not built.
    std::shared_ptr<ecpp::Screen> buildScreen(ScreenBuild build, const uint8_t* record);
    // The end-of-session statistics screen.
    std::shared_ptr<ecpp::Screen> buildSessionStatistics();
    // Starts the session the device reports with code 24.
    void startSession(const uint8_t* record);
    void showScreen(const std::shared_ptr<ecpp::Screen>& screen);

    BatteryGauge batteryGauge;
    SyncWait syncWait;  // the synchronisation request waiting for the device's answer, if any
    std::weak_ptr<ecpp::Screen> pickerScreen;  // the empty screen last put under the picker
};
