#pragma once
// The relay's message vocabulary as the mirror understands it: how its endpoint for commands
// follows from its publishing endpoint, and what each received message changes.
//
// Threads: relay_handle_message runs on the relay link thread; it writes `q` (which guards
// itself), `connected` and the connected address (behind that module's mutex).

#include <optional>
#include <string>
#include <string_view>

// The command endpoint for a publishing endpoint "...:port": the same text up to its last ':',
// then ':' and port + 1000. Nothing when there is no ':' or the text after it is not a number.
std::optional<std::string> relay_request_target(const std::string& target);

// The address as the mirror stores it: a 17-character payload unchanged, a 12-character one with
// ':' after every second character, anything else "00:00:00:00:00:00".
std::string relay_normalise_address(const std::string& payload);

// What the relay has said of the device so far. The relay repeats the device's state now and
// then, so bytes can come before its first report: they belong to the connection it then
// reports. A connection is new only when the relay reported the device away before it.
struct RelayReports {
    bool deviceAway = false;
};

// Applies one received message: "raw" bytes to the byte queue in order, "device/connected" to
// the connection flag (a new connection starts the byte queue afresh), "device/address" to the
// connected address; other topics are ignored.
void relay_handle_message(const std::string& topic, std::string_view payload, RelayReports& reports);
