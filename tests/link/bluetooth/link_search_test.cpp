// Choosing the address and searching: the address setting wins over the picked address, health
// devices are queued for the picker (bounded), and inquiries pause once something was queued.

#include <gmock/gmock.h>

#include <cstdlib>

#include "link/bluetooth/bt_link_state.h"
#include "link/link.h"
#include "link/link_address.h"
#include "link/link_state.h"
#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "stdout_capture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SearchTest : public LinkTest {
protected:
    // Drains the picker queue through kqlink_take_found_device, one "address name" string per
    // entry, in queue order.
    static std::vector<std::string> takeFound() {
        std::vector<std::string> found;
        std::string address;
        std::string name;
        while (kqlink_take_found_device(address, name)) {
            found.push_back(address + " " + name);
        }
        return found;
    }
    // Builds an entry with class 0x240904, which the kit test shows to be a health device. The
    // last address byte is i in hex, so i = 10 gives "0A".
    static std::string healthDevice(int i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "00:00:00:00:00:%02X,0x240904,Unit %d", i, i);
        return entry;
    }
};

TEST_F(SearchTest, TheAddressSettingWinsAndNoInquiryRuns) {
    kqlink_set_connect_address("11:11:11:11:11:11");
    ::setenv("KQLINK_ADDRESS", "22:22:22:22:22:22", 1);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        // The HELO and PIN frames are read only to move the handshake on.
        peer.read(9);
        peer.send("PINREQ");
        peer.read(9);
        peer.send("PINACC");
        ASSERT_TRUE(eventually([] { return connected.load(); }));
        EXPECT_EQ(kqlink_connected_address(), "22:22:22:22:22:22");
        EXPECT_EQ(kqlink_connected_address_id(), "2222");
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    const std::string printed = capture.text();
    EXPECT_THAT(printed, HasSubstr("Connecting to 22:22:22:22:22:22\n"));
    EXPECT_THAT(printed, Not(HasSubstr("11:11:11:11:11:11")));
    // Only an inquiry prints "No Bluetooth adapter", so its absence shows that no inquiry ran.
    EXPECT_THAT(printed, Not(HasSubstr("No Bluetooth adapter"))) << "an inquiry ran";
    EXPECT_EQ(kqlink_connect_address(), "11:11:11:11:11:11") << "the setting does not replace the picked address";
}

TEST_F(SearchTest, HealthDevicesAreQueuedBoundedAndInOrder) {
    // The phone (major class 0x0200) and the headset (0x240404) are not health devices and must
    // not be queued.
    std::string list = "00:00:00:00:01:00,0x5a020c,Phone;";
    for (int i = 0; i < 15; ++i) {
        list += healthDevice(i) + ";";
    }
    list += "00:00:00:00:02:00,0x240404,Headset";
    ::setenv("KQLINK_LOOPBACK_DEVICES", list.c_str(), 1);
    BluetoothLinkThread link;
    link.runAttempt();  // the first pass only arms the search
    EXPECT_TRUE(takeFound().empty());
    link.runAttempt();
    std::vector<std::string> expected;
    // With 15 health devices and the bound of 10 checked before each append, the queue ends at 11
    // entries. Unit 0 to Unit 3 are dropped and Unit 4 to Unit 14 remain.
    for (int i = 4; i < 15; ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "00:00:00:00:00:%02X Unit %d", i, i);
        expected.push_back(entry);
    }
    EXPECT_EQ(takeFound(), expected) << "11 entries: the bound of 10 is applied before each append";
}

TEST_F(SearchTest, InquiriesPauseTenSecondsOnceADeviceWasQueued) {
    ::setenv("KQLINK_LOOPBACK_DEVICES", healthDevice(1).c_str(), 1);
    BluetoothLinkThread link;
    link.runAttempt();
    link.runAttempt();
    EXPECT_EQ(takeFound().size(), 1u);
    // Discards the pauses recorded so far, so only the next attempt's pauses are checked.
    takePauses();

    // Inside the backoff an attempt runs no inquiry and records a single 10 ms pause instead of
    // returning at once.
    link.runAttempt();
    EXPECT_TRUE(takeFound().empty());
    EXPECT_EQ(takePauses(), std::vector<uint32_t>{10}) << "waiting out the pause without spinning";
    // One ms short of kSearchBackoffMs no inquiry runs. The extra ms at the next step lets the
    // inquiry run and queue the device again.
    advance(BluetoothLinkThread::kSearchBackoffMs - 1);
    link.runAttempt();
    EXPECT_TRUE(takeFound().empty());
    advance(1);
    link.runAttempt();
    EXPECT_EQ(takeFound().size(), 1u);

    // A picked address ends the pause at once.
    advance(1);
    // Nobody listens on the port set next, so only the "Connecting to" line shows that the picked
    // address ended the pause.
    kqlink_connect("33:33:33:33:33:33");
    ::setenv("KQLINK_LOOPBACK_PORT", std::to_string(LoopbackPeer().port()).c_str(), 1);
    StdoutCapture capture;
    link.runAttempt();
    EXPECT_THAT(capture.text(), HasSubstr("Connecting to 33:33:33:33:33:33\n"));
}

TEST_F(SearchTest, WithoutHealthDevicesInquiriesFollowBackToBack) {
    ::setenv("KQLINK_LOOPBACK_DEVICES", "00:00:00:00:01:00,0x5a020c,Phone", 1);
    BluetoothLinkThread link;
    link.runAttempt();
    for (int i = 0; i < 3; ++i) {
        link.runAttempt();
    }
    EXPECT_TRUE(takeFound().empty());
    // The phone is not queued, so no backoff starts and no pause is recorded.
    EXPECT_TRUE(takePauses().empty());
}

TEST_F(SearchTest, AutoconnectTakesTheFirstHealthDevice) {
    autoconnect.store(true);
    ::setenv("KQLINK_LOOPBACK_DEVICES", ("00:00:00:00:01:00,0x5a020c,Phone;" + healthDevice(7) + ";" + healthDevice(8)).c_str(), 1);
    LoopbackPeer peer;
    BluetoothLinkThread link;
    // The arming pass; the connecting attempt runs on the runner below.
    link.runAttempt();
    StdoutCapture capture;
    {
        AttemptRunner runner(link);
        ASSERT_TRUE(peer.accept());
        EXPECT_EQ(peer.read(9), framedRequest("HELO"));
        peer.hangUp();
        ASSERT_TRUE(eventually([&] { return runner.done(); }));
    }
    EXPECT_THAT(capture.text(), HasSubstr("Connecting to 00:00:00:00:00:07\n"));
    // Autoconnect chose Unit 7, the first health device after the phone, and offered nothing to
    // the picker.
    EXPECT_TRUE(takeFound().empty());
}

// The search is told once; a missing adapter when it first is missed, and again after an
// inquiry that found one.
TEST_F(SearchTest, AMachineWithoutAnAdapterIsReportedOnceAndRetried) {
    BluetoothLinkThread link;
    link.runAttempt();  // the first pass only arms the search
    StdoutCapture capture;
    for (int i = 0; i < 3; ++i) {
        link.runAttempt();
    }
    ::setenv("KQLINK_LOOPBACK_DEVICES", "00:00:00:00:01:00,0x5a020c,Phone", 1);
    link.runAttempt();
    ::unsetenv("KQLINK_LOOPBACK_DEVICES");
    link.runAttempt();
    link.runAttempt();
    EXPECT_EQ(capture.text(),
              "searching for Bluetooth devices\n"
              "Got bluetooth exception No Bluetooth adapter found\n"
              "Got bluetooth exception No Bluetooth adapter found\n");
    // Five 1 s pauses: three from failing inquiries and two from the ones after the inquiry that
    // found a phone. The arming pass and that inquiry add none.
    EXPECT_EQ(takePauses(), std::vector<uint32_t>(5, 1000));
}

}  // namespace
