#pragma once
// The Bluetooth link thread: it picks the address to connect to, searches for health devices
// while no address is known, connects, performs the handshake, marks the link connected and
// copies every received byte into the byte queue, sending keep-alive packets. Any link error
// drops the connection, is reported, and after a second the thread starts over.
//
// It says what it does once per change: the search, each address it turns to, the connection and
// the device going away. A failure that repeats attempt after attempt (no adapter, a refused
// connection) is printed when it first happens and again only when it changes.
//
// Threads: one link thread runs the attempts. It alone writes `q` (which guards itself),
// `device_queue` (under `device_queue_lock`), `connected`, the connected address and
// `serialPort`; see link/bluetooth/bt_link_state.h for the guards.

#include <cstdint>
#include <string>

class BTSerialPortBinding;

class BluetoothLinkThread {
public:
    // A quiet link counts as lost after this long without a byte.
    static constexpr uint32_t kSilenceLimitMs = 10000;
    static constexpr uint32_t kKeepAliveMs = 200;
    static constexpr uint32_t kHandshakeMs = 200;
    static constexpr uint32_t kReconnectPauseMs = 1000;
    static constexpr uint32_t kSearchBackoffMs = 10000;
    // The picker's queue is trimmed to this many before each append.
    static constexpr size_t kDeviceQueueBound = 10;

    // One attempt with its error recovery; returns to let the caller start the next one.
    void runAttempt();

    // Attempts for ever.
    [[noreturn]] void run();

private:
    void search();
    void connectAndServe(const std::string& address);
    void receive(BTSerialPortBinding& port);
    // Prints a failed attempt's error unless the attempt before failed alike; says the device
    // went away when the attempt had connected.
    void reportFailure(const std::string& message);

    // How far the current attempt got.
    enum class Stage { starting, pinSent, connected };
    Stage stage_ = Stage::starting;
    std::string attemptAddress_;  // "" while searching
    // The outcome of the attempt before, for telling only what changed.
    bool lastAttemptFailed_ = false;
    std::string lastFailedAddress_;
    std::string lastFailure_;
    bool searching_ = false;  // the search was announced and goes on

    bool doSearch_ = false;
    bool searchDelayArmed_ = false;
    uint32_t deviceSearchDelay_ = 0;
};
