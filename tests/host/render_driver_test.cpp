/*
 * Checks that host_renderDriverFor picks "software" for the modes "software" and "software-gl",
 * and "opengl" for unset, empty, "soft", "opengl" and "Software", so the match is case-sensitive.
 */
#include "host/host_display.h"

#include <gtest/gtest.h>

#include <string>

TEST(HostDisplay, RenderModeSelectsTheDriver) {
    const struct {
        const char* mode;
        const char* driver;
    } cases[] = {
        {nullptr, "opengl"},     {"", "opengl"},          {"soft", "opengl"},         {"opengl", "opengl"},
        {"Software", "opengl"},  {"software", "software"}, {"software-gl", "software"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(host_renderDriverFor(c.mode)), c.driver) << (c.mode ? c.mode : "(unset)");
    }
}
