// Threads: runs on the relay receive thread; writes `q` (which guards itself), the atomic
// `connected` and the connected address behind its own mutex.

#include "link/relay/relay_messages.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "link/link_address.h"
#include "link/link_lines.h"
#include "link/link_state.h"

std::optional<std::string> relay_request_target(const std::string& target) {
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string portText = target.substr(colon + 1);
    // With at most nine digits, the value and the added 1000 both fit in a long.
    if (portText.empty() || portText.size() > 9) {
        return std::nullopt;
    }
    for (char c : portText) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return std::nullopt;
        }
    }
    const long port = std::strtol(portText.c_str(), nullptr, 10);
    return target.substr(0, colon) + ":" + std::to_string(port + 1000);
}

std::string relay_endpoint(const std::string& host, int port) {
    const bool ipv6 = host.find(':') != std::string::npos && host.rfind('[', 0) != 0;
    return "tcp://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string relay_endpoint_host(const std::string& target) {
    static const std::string scheme = "tcp://";
    const size_t colon = target.rfind(':');
    if (target.rfind(scheme, 0) != 0 || colon == std::string::npos || colon < scheme.size()) {
        return "";
    }
    std::string host = target.substr(scheme.size(), colon - scheme.size());
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return host;
}

// Only the bracketed form counts, which is the form relay_endpoint writes.
bool relay_endpoint_is_ipv6(const std::string& target) {
    return target.rfind("tcp://[", 0) == 0;
}

// A 17-character payload is kept as it is. A 12-character one is split into pairs, so
// "AABBCCDDEEFF" gives "AA:BB:CC:DD:EE:FF". The characters themselves are not checked, and any
// other length gives a fixed all-zero address.
std::string relay_normalise_address(const std::string& payload) {
    if (payload.size() == 17) {
        return payload;
    }
    if (payload.size() == 12) {
        std::string address;
        for (size_t i = 0; i < 12; i += 2) {
            if (i > 0) {
                address += ':';
            }
            address += payload.substr(i, 2);
        }
        return address;
    }
    return "00:00:00:00:00:00";
}

namespace {

// Marks the connection as told before announcing it with whatever address was last published.
void tellConnected(RelayReports& reports) {
    reports.connectionUntold = false;
    reports.told = RelayReports::Told::connected;
    kqlink_say_device_connected(kqlink_connected_address());
}

// Prints nothing; deviceAway sets the flag so that a later "true" restarts the byte queue.
void markAway(RelayReports& reports) {
    reports.deviceAway = true;
    reports.connectionUntold = false;
    kqlink_set_connected(false);
}

// A run of away reports prints only once, until something else is told.
void deviceAway(RelayReports& reports) {
    markAway(reports);
    if (reports.told != RelayReports::Told::away) {
        reports.told = RelayReports::Told::away;
        kqlink_say_device_away();
    }
}

}  // namespace

void relay_handle_message(const std::string& topic, std::string_view payload, RelayReports& reports) {
    // After a loss, messages are dropped until relay_reached runs again, since they were sent
    // before the loss.
    if (reports.relay == RelayReports::Relay::lost) {
        return;
    }
    if (topic == "device/address") {
        // The address is published before any pending announcement, so the announcement carries
        // it.
        kqlink_publish_connected_address(relay_normalise_address(std::string(payload)));
        if (reports.connectionUntold) {
            tellConnected(reports);
        }
        return;
    }
    if (topic == "device/connected") {
        std::string state(payload);
        for (char& c : state) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        // The check ignores case, so "TRUE" counts; anything else, empty included, means the
        // device is away.
        if (state != "true") {
            deviceAway(reports);
            return;
        }
        // The queue restarts only after an away report, not on a repeated "true".
        if (reports.deviceAway) {
            // A new connection: nothing of an earlier one may be read as this device's.
            q.restart();
        }
        reports.deviceAway = false;
        kqlink_set_connected(true);
        if (reports.told != RelayReports::Told::connected) {
            // Told with the address, which the relay sends next; a relay that sends none has it
            // told with the address known when its next message comes.
            if (reports.connectionUntold) {
                tellConnected(reports);
            } else {
                reports.connectionUntold = true;
            }
        }
        return;
    }
    // Any other topic completes a pending announcement with the address known so far.
    if (reports.connectionUntold) {
        tellConnected(reports);
    }
    // Only "raw" payloads reach the decoder's queue; other topics are ignored.
    if (topic == "raw") {
        q.push(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    }
}

void relay_reached(RelayReports& reports, const std::string& endpoint) {
    // A new handshake while the relay is already reached prints nothing again.
    if (reports.relay == RelayReports::Relay::reached) {
        return;
    }
    reports.relay = RelayReports::Relay::reached;
    // Clears the once-only warnings, so a later failure is told again.
    reports.notARelayTold = false;
    reports.silenceTold = false;
    std::printf("relay reached at %s\n", endpoint.c_str());
}

void relay_lost(RelayReports& reports, const std::string& endpoint) {
    // Acts only on a relay that was reached. Being lost then blocks messages until the relay is
    // reached again.
    if (reports.relay != RelayReports::Relay::reached) {
        return;
    }
    reports.relay = RelayReports::Relay::lost;
    markAway(reports);
    if (reports.told == RelayReports::Told::connected) {
        kqlink_say_device_away();
    }
    // Whatever the relay says once it is back is news.
    reports.told = RelayReports::Told::nothing;
    relay_say_waiting(endpoint);
}

void relay_commands_reached(RelayReports& reports) {
    // This flag is never cleared, so later silence on the command port is told as a stopped relay.
    reports.commandsReachedOnce = true;
    reports.notTheCommandPortTold = false;
    reports.silenceTold = false;
}

void relay_handshake_failed(RelayReports& reports, RelayPort port, bool silent, const std::string& publishing,
                            const std::string& commands) {
    // A publishing port that was lost counts as reached before, because lost is not unknown.
    const bool reachedHereBefore = port == RelayPort::publishing ? reports.relay != RelayReports::Relay::unknown
                                                                 : reports.commandsReachedOnce;
    // Silence after an earlier success means a stopped relay. Any other failure means something
    // other than the relay holds the port, and each case is printed once until that port is
    // reached again.
    if (silent && reachedHereBefore) {
        if (!reports.silenceTold) {
            reports.silenceTold = true;
            std::printf("the relay at %s does not answer (is it stopped?)\n", publishing.c_str());
        }
        return;
    }
    if (port == RelayPort::publishing) {
        if (!reports.notARelayTold) {
            reports.notARelayTold = true;
            std::printf("%s answers, but not as a relay: is another program using the port? (--zmq-port chooses "
                        "another)\n",
                        publishing.c_str());
        }
        return;
    }
    if (!reports.notTheCommandPortTold) {
        reports.notTheCommandPortTold = true;
        std::printf("%s answers, but not as the relay's command port: is another program using it? (--zmq-port "
                    "chooses other ports)\n",
                    commands.c_str());
    }
}

void relay_say_waiting(const std::string& endpoint) {
    std::printf("waiting for the relay at %s\n", endpoint.c_str());
}
