#pragma once
// The texts of the About screen: its version lines, and the games version that the device's
// state text carries. The lines are made afresh for every frame, so they follow the device and
// the language. UI thread only.

#include <cstdint>
#include <ctime>
#include <string>

#include "model/dorna_manager.h"

// The games version holds at most this many bytes; a longer word from the device is cut to it.
constexpr std::size_t ABOUT_GAMES_VERSION_MAX = 9;

// "Display board: WQ 1.2.3 (HW:PC/PC/1F)": the display board's version and hardware id.
std::string about_displayBoardLine(DornaManager& model, uint8_t hardwareId);
// "Control board: 1.2-3" from the version's three decimal digits; with version 0, the control
// board's time stamp as a local date and time instead.
std::string about_controlBoardLine(uint8_t version, uint32_t time);
// "Database version: 142.9": the versions the two translation tables carry.
std::string about_databaseLine();
std::string about_gamesLine(const std::string& gamesVersion);
// "Device ID: 3F2A (C:n/a)".
std::string about_deviceIdLine(DornaManager& model);

// The screen's state text "WORD NUMBER": the word into `gamesVersion` (cut to whole characters
// within ABOUT_GAMES_VERSION_MAX bytes) and the number, when there is one, into `flag` (not 0:
// set). A text without a word changes nothing.
void about_readState(const std::string& text, std::string& gamesVersion, bool& flag);
