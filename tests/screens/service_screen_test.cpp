// The service screen: the filter of channel 1 taken from the device and cycled, the start tile
// between the EMG and the service programme, the remote request and its tile following the
// device, the BLE tile, and the live panel's places and colours in both modes.

#include "screens/system/service_screen.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "protocol/device_state.h"
#include "recorded_screen_fixture.h"
#include "screens/system/service_panel.h"
#include "tests/rgb565_colours.h"

namespace {

constexpr uint16_t kBlue = 0x001F;

uint8_t filterOf(uint8_t settings) { return (settings >> 3) & 3; }

TEST(ServiceFilter, TakenFromTheDeviceAndCycled) {
    // The device's filter (bits 0-1) into bits 3-4; the change bit and the other settings stay.
    EXPECT_EQ(service_filterFromDevice(0x87, 0x01), 0x8F);
    EXPECT_EQ(service_filterFromDevice(0x7F, 0xFE), 0x77);
    EXPECT_EQ(service_filterFromDevice(0x00, 0x02), 0x10);

    struct Step {
        uint8_t before, after;
    };
    const Step steps[] = {
        {0x75, 0xE5},  // off -> narrow, change bit set, bits 0-2 and 5-6 kept
        {0xE5, 0xED},  // narrow -> wide
        {0xED, 0xE5},  // wide -> narrow
        {0x1A, 0x82},  // the fourth value of the two bits counts as off too
    };
    for (const Step& s : steps) {
        EXPECT_EQ(service_nextFilter(s.before), s.after) << int(s.before);
    }
    EXPECT_STREQ(service_filterKey(0x00), "Narrow");
    EXPECT_STREQ(service_filterKey(0x08), "Wide");
    EXPECT_STREQ(service_filterKey(0x10), "Off");
}

class ServiceScreenTest : public RecordedScreenTest<> {
protected:
    void SetUp() override {
        RecordedScreenTest<>::SetUp();
        i18n_loadTranslationData("Wide Wide\nNarrow Narrow\nOff OFF\n");
    }

    std::shared_ptr<ServiceScreen> build() {
        auto screen = ecpp::makeShared<ServiceScreen>(model);
        model.calls.clear();
        return screen;
    }

    // A tap in the middle of the 512 x 256 tile whose top-left corner is at (x, y).
    static void tap(ServiceScreen& screen, int x, int y) {
        press(screen, x + 256, y + 128);
        release(screen);
        release(screen);
        screen.runAllDeferred();
    }

    uint8_t settings() const { return std::bit_cast<uint8_t>(model.emgSettings); }

};

TEST_F(ServiceScreenTest, OpensOnTheDevicesFilterWithoutMarkingAChange) {
    model.emgSettings = std::bit_cast<kqdevice_emg_settings_bitfield>(uint8_t(0x12));  // off
    kqdev.deviceEmgSettings = 0x05;  // channel 1 wide
    auto screen = ecpp::makeShared<ServiceScreen>(model);
    EXPECT_EQ(settings(), 0x0A);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(model.createScreenByName("servicescreen")->name, "servicescreen");
    EXPECT_EQ(screen->screenId, 0);
    EXPECT_EQ(screen->serialize(), "");
}

TEST_F(ServiceScreenTest, FilterPressesFromOff) {
    kqdev.deviceEmgSettings = 0x02;
    auto screen = build();
    for (uint8_t expected : {0, 1, 0, 1}) {
        tap(*screen, 544, 32);
        EXPECT_EQ(filterOf(settings()), expected);
        EXPECT_TRUE(settings() & 0x80);
    }
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setEMGSettings 128", "setEMGSettings 136", "setEMGSettings 128",
                                                     "setEMGSettings 136"}));
}

TEST_F(ServiceScreenTest, StartTileBetweenTheServiceProgrammeAndEmg) {
    auto screen = build();
    auto start = screen->startTile.lock();
    auto filter = screen->filterTile.lock();
    ASSERT_TRUE(start && filter);
    EXPECT_EQ(start->getText(), "Start STIM");

    tap(*screen, 32, 32);
    EXPECT_FALSE(screen->emgMode);
    EXPECT_EQ(start->getText(), "Start EMG");
    EXPECT_EQ(start->colours[1], 0xCA0A);
    EXPECT_TRUE(filter->isHidden());

    tap(*screen, 32, 32);
    EXPECT_TRUE(screen->emgMode);
    EXPECT_EQ(start->getText(), "Start STIM");
    EXPECT_EQ(start->colours[1], 0x247D);
    EXPECT_FALSE(filter->isHidden());
    EXPECT_EQ(model.calls, (std::vector<std::string>{"pause", "setStimProgram 1 100 1", "pause", "setEmg"}));
}

TEST_F(ServiceScreenTest, RemoteRequestFollowsTheDevicesTriggerState) {
    kqdev.statusBits = 0x08;  // charging, no remote trigger
    auto screen = build();
    EXPECT_EQ(screen->remoteTile->getText(), "ENABLE REMOTE");
    tap(*screen, 32, 544);
    kqdev.statusBits = 0x03;
    EXPECT_EQ(screen->remoteTile->getText(), "ENABLE REMOTE");  // until the next frame
    screen->draw();
    EXPECT_EQ(screen->remoteTile->getText(), "DISABLE REMOTE");
    tap(*screen, 32, 544);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"sendActionPacket 19 1", "sendActionPacket 19 0"}));
}

TEST_F(ServiceScreenTest, BleTileReadsRn42UntilPressed) {
    auto screen = build();
    EXPECT_EQ(screen->bleTile->getText(), "RN42 MODE");
    tap(*screen, 544, 544);
    EXPECT_EQ(screen->bleTile->getText(), "BLE MODE");
    tap(*screen, 544, 544);
    EXPECT_EQ(screen->bleTile->getText(), "BLE MODE");
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ServiceScreenTest, PanelWhileMeasuringEmg) {
    model.channels[0] = {1, 1234, 0, 0};
    model.emgSettings = std::bit_cast<kqdevice_emg_settings_bitfield>(uint8_t(0x08));
    kqdev.tripOffFlags = 1;  // not shown while measuring
    auto screen = build();
    screen->draw();
    // The value right-aligned in 340 pixels from (40, 320), its unit at (384, 360), in blue.
    const rect value = inkBox(40, 320, 343, 144, kBg);
    EXPECT_GT(count(40, 320, 340, 144, kBlue), 100);
    EXPECT_GE(value.x + value.w, 370);
    EXPECT_LE(value.x + value.w, 380);
    EXPECT_GT(count(384, 360, 60, 50, kBlue), 20);
    // The filter line right-aligned at x 1200 from y 320.
    const rect filter = inkBox(600, 320, 680, 100, kBg);
    EXPECT_GT(count(600, 320, 600, 100, kWhite), 50);
    EXPECT_LE(filter.x + filter.w, 1200);
    EXPECT_GE(filter.x + filter.w, 1190);
    // No trip-off warning; the footer at (40, 800).
    EXPECT_EQ(count(40, 480, 560, 60, kRed), 0);
    EXPECT_GT(count(40, 800, 400, 60, kWhite), 50);
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ServiceScreenTest, PanelWhileStimulating) {
    model.channels[0] = {2, 42, 0, 0};
    auto screen = build();
    screen->draw();
    EXPECT_GT(count(40, 320, 308, 144, kRed), 100);
    EXPECT_GT(count(344, 360, 60, 50, kRed), 20);  // "mA"
    EXPECT_EQ(count(100, 480, 400, 60, kRed), 0);
    EXPECT_GT(count(600, 320, 600, 100, kWhite), 50);  // the output

    kqdev.tripOffFlags = 1;
    clear();
    screen->draw();
    EXPECT_GT(count(100, 480, 400, 60, kRed), 50);  // "TRIP OFF" at (100, 480)
    EXPECT_EQ(std::string(SERVICE_OUTPUT_TEXT), "Output: 100Hz, 450\u00b5S");
}

}  // namespace
