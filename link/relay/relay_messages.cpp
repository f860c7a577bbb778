// Threads: runs on the relay receive thread; writes `q` (which guards itself), the atomic
// `connected` and the connected address behind its own mutex.

#include "link/relay/relay_messages.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "link/link_address.h"
#include "link/link_state.h"

std::optional<std::string> relay_request_target(const std::string& target) {
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string portText = target.substr(colon + 1);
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

void relay_handle_message(const std::string& topic, std::string_view payload, RelayReports& reports) {
    if (topic == "raw") {
        q.push(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    } else if (topic == "device/connected") {
        std::string state(payload);
        for (char& c : state) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        const bool now = state == "true";
        if (now && reports.deviceAway) {
            // A new connection: nothing of an earlier one may be read as this device's.
            q.restart();
        }
        reports.deviceAway = !now;
        connected.store(now);
    } else if (topic == "device/address") {
        kqlink_publish_connected_address(relay_normalise_address(std::string(payload)));
    }
}
