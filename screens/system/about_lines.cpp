/*
 * Builds the About screen's text lines with a 1024-byte FormatBuffer from the model's versions and
 * translated labels, and parses the screen's state text.
 */
#include "screens/system/about_lines.h"

#include <cctype>
#include <cstdio>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "i18n/utf8_case.h"
#include "i18n/utf8_cut.h"

namespace {

using Format = format::FormatBuffer<1024>;

// The display board's name as the device shows it.
constexpr const char* BOARD_NAME = "WQ";
// The wireless type shown after the device id.
constexpr unsigned char WIRELESS_TYPE = 1;

}  // namespace

std::string about_displayBoardLine(DornaManager& model, uint8_t hardwareId) {
    return Format::raw("%s %s %i.%i.%i (HW:%s/%s/%X)", i18n("DisplayBoard"), BOARD_NAME, model.getVersionMajor(),
                       model.getVersionMinor(), model.getVersionPatch(), model.getFlashShortName(),
                       model.getMcuShortCode(), unsigned(hardwareId));
}

std::string about_controlBoardLine(uint8_t version, uint32_t time) {
    if (version != 0) {
        // The version's three decimal digits become major, minor and patch: 123 gives "1.2-3" and
        // 45 gives "0.4-5".
        return Format::raw("%s %i.%i-%i", i18n("ControlBoard"), version / 100, version / 10 % 10, version % 10);
    }
    // Version 0 shows the time instead, as local date and time. If converting or formatting fails,
    // the stamp stays empty and the line is the label and a space. The 20-byte buffer fits the
    // format's 19 characters and the terminator.
    const std::time_t seconds = std::time_t(time);
    std::tm local{};
    char stamp[20] = "";
    if (localtime_r(&seconds, &local) == nullptr ||
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        stamp[0] = '\0';
    }
    return Format::raw("%s %s", i18n("ControlBoard"), stamp);
}

std::string about_databaseLine() {
    return Format::raw("%s %s.%s", i18n("DatabaseVersionText"), i18n("DatabaseVersion_base"),
                       i18n("DatabaseVersion_progdata"));
}

std::string about_gamesLine(const std::string& gamesVersion) {
    return Format::raw("%s %s", i18n("GamesVersionText"), gamesVersion.c_str());
}

std::string about_deviceIdLine(DornaManager& model) {
    // The id is upper-cased first, then wrapped with the wireless type's name and a fixed "n/a".
    const std::string id = Format::raw("%s: %s", i18n("DeviceId"), utf8_toUpper(model.getBtId()).c_str());
    return Format::raw("%s (%s:%s)", id.c_str(), model.wirelessTypeGetString(WIRELESS_TYPE), "n/a");
}

void about_readState(const std::string& text, std::string& gamesVersion, bool& flag) {
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    if (end == start) {
        return;
    }
    gamesVersion = utf8_cut(text.substr(start, end - start), ABOUT_GAMES_VERSION_MAX);
    int number = 0;
    if (std::sscanf(text.c_str() + end, "%i", &number) == 1) {
        flag = number != 0;
    }
}
