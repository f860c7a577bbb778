#pragma once
// The device's control-board notice: the board's version, the least version it needs and how
// to update it, white on the dark grey background. The versions are in tenths ("4.5") and are
// the ones given when the screen is built. No header bar and no touches. UI thread only.

#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

class DeviceInfoScreen : public DornaScreen {
public:
    // The version that the registry passes as the least the device needs.
    static constexpr int REQUIRED_VERSION = 50;

    // Puts the screen manager's background to the dark grey, without a picture, for this
    // screen and those that follow.
    DeviceInfoScreen(DornaManager& manager, int boardVersion, int requiredVersion);

    // "<label> <version / 10>.<version % 10>".
    static std::string versionLine(const char* label, int version);

    int boardVersion;
    int requiredVersion;
};
