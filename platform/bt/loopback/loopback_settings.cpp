/*
 * Reads the loopback kit's environment settings. Bad input yields nothing instead of an error.
 */
#include "platform/bt/loopback/loopback_settings.h"

#include <cstdlib>

#include "platform/bt/bt_address.h"

std::optional<int> btkit_loopback_port() {
    const char* text = std::getenv("KQLINK_LOOPBACK_PORT");
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    // The whole text must be a decimal number from 1 to 65535. "8080x", "0" and "70000" all give
    // nothing.
    const long port = std::strtol(text, &end, 10);
    if (*end != '\0' || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return int(port);
}

std::vector<device> btkit_loopback_parse_devices(const std::string& text) {
    std::vector<device> devices;
    size_t start = 0;
    // The loop runs through start == size, so a last entry without a trailing ';' is still read.
    // Empty entries have no commas and are skipped.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string entry = text.substr(start, end - start);
        start = end + 1;

        const size_t firstComma = entry.find(',');
        const size_t secondComma = firstComma == std::string::npos ? std::string::npos : entry.find(',', firstComma + 1);
        if (secondComma == std::string::npos) {
            continue;
        }
        device found;
        found.address = entry.substr(0, firstComma);
        const std::string classText = entry.substr(firstComma + 1, secondComma - firstComma - 1);
        // The name is everything after the second comma, so it may itself contain commas.
        found.name = entry.substr(secondComma + 1);
        char* classEnd = nullptr;
        // Base 16 also accepts a "0x" prefix. The class text must be non-empty, fully parsed and
        // at most 24 bits wide.
        const unsigned long classOfDevice = std::strtoul(classText.c_str(), &classEnd, 16);
        if (!bt_address_is_valid(found.address) || classText.empty() || *classEnd != '\0' ||
            classOfDevice > 0xFFFFFF) {
            continue;
        }
        found.setClassOfDevice(uint32_t(classOfDevice));
        devices.push_back(std::move(found));
    }
    return devices;
}
