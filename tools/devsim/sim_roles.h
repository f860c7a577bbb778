#pragma once
// The two parts the simulator can play. Each runs until `stop` is set, printing one line per
// event of interest on standard output ("devsim: ..."); the PIN is never printed.

#include <atomic>
#include <cstdint>
#include <string>

#include "tools/devsim/device_script.h"

struct SimOptions {
    int port = 0;                    // 0: any free port (printed)
    std::string address = "00:11:22:33:AA:BB";
    bool startConnected = true;      // relay: the device is connected at start
    uint32_t statePeriodMs = 500;    // relay: how often the connection state is published
    int syncAnswerAfter = 1;         // the n-th SYNC request is answered (0: never)
    bool playAtStart = false;        // play without waiting for the first answered SYNC
    bool verbose = false;            // also report every keep-alive
    bool control = false;            // play the script lines given on standard input
    int controlInput = 0;            // where those lines come from: standard input (a test gives a pipe)
    std::string pin;                 // serial peer: the PIN the device accepts
};

// Binds the relay's two ports on 127.0.0.1 (publishing on `port`, commands on port + 1000).
int devsim_run_relay(const SimOptions& options, const DeviceScript& script, const std::atomic<bool>& stop);

// Listens on 127.0.0.1:`port` for the loopback kit and acts as the device's serial peer.
int devsim_run_serial_peer(const SimOptions& options, const DeviceScript& script, const std::atomic<bool>& stop);
