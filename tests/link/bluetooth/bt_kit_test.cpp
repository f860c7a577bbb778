// The serial-port kit's own behaviour, on the loopback implementation.

#include <gmock/gmock.h>

#include <functional>

#include "link_test_fixture.h"
#include "loopback_peer.h"
#include "platform/bt/bluetooth_exception.h"
#include "platform/bt/bt_address.h"
#include "platform/bt/bt_serial_port_binding.h"
#include "platform/bt/device.h"
#include "platform/bt/loopback/loopback_settings.h"

namespace {

// Each pair is an address and whether bt_address_is_valid must accept it: both letter cases pass,
// while a short last byte, a trailing colon, dashes, a four-digit group, a non-hex digit, the
// empty string and twelve bare digits fail. The last case is 17 characters long and ends in a NUL,
// so a NUL in place of a hex digit must be rejected.
TEST(BtAddress, OnlySixHexBytesSeparatedByColonsAreValid) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"00:11:22:33:AA:BB", true}, {"aa:bb:cc:dd:ee:ff", true}, {"00:11:22:33:AA:B", false},
        {"00:11:22:33:AA:BB:", false}, {"00-11-22-33-AA-BB", false}, {"0011:22:33:AA:BB:", false},
        {"00:11:22:33:AA:BG", false}, {"", false}, {"001122334455", false},
        {std::string("00:11:22:33:AA:B\0", 17), false},
    };
    for (const auto& [address, valid] : cases) {
        // Streaming the address names the failing case in the test output.
        EXPECT_EQ(bt_address_is_valid(address), valid) << address;
    }
}

TEST(BtDevice, ClassOfDeviceSplitsIntoItsThreeFields) {
    device found;
    // The expected fields show the split of 0x240904: deviceClass keeps the low 13 bits (0x0904),
    // and serviceClass is the value shifted right by 13 (0x240904 >> 13 = 0x120).
    found.setClassOfDevice(0x240904);
    EXPECT_EQ(found.deviceClass, 0x0904u);
    EXPECT_EQ(found.majorDeviceClass, BT_MAJOR_CLASS_HEALTH);
    EXPECT_EQ(found.serviceClass, 0x120u);
}

TEST(BtLoopbackSettings, DeviceListSkipsMalformedEntries) {
    // Entries are split at ';' and each one at its first two commas only, so the last name keeps
    // its comma. Five entries are dropped: "bad" with no fields, a five-byte address, the non-hex
    // class "xyz", a class wider than 24 bits, and the empty entry. A class without "0x"
    // ("5a020c") is still read as hex.
    const std::vector<device> devices = btkit_loopback_parse_devices(
        "00:11:22:33:44:55,0x240904,Unit A;bad;00:11:22:33:44,0x240904,Short;"
        "00:11:22:33:44:66,xyz,Bad class;00:11:22:33:44:77,0x1000000,Too wide;;"
        "00:11:22:33:44:88,5a020c,Phone, with comma");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].address, "00:11:22:33:44:55");
    EXPECT_EQ(devices[0].name, "Unit A");
    EXPECT_EQ(devices[0].majorDeviceClass, BT_MAJOR_CLASS_HEALTH);
    EXPECT_EQ(devices[1].name, "Phone, with comma");
    // 0x5a020c gives 0x0200, so the major class stays at its bit position instead of being shifted
    // down.
    EXPECT_EQ(devices[1].majorDeviceClass, 0x0200u);
}

// Returns the message of a BluetoothException thrown by action, or "" when nothing is thrown. Any
// other exception type passes through to the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BluetoothException& error) {
        return error.what();
    }
    return "";
}

TEST(BtSerialPort, ReadsWaitAtMostTheirBoundAndEndOfStreamIsAnError) {
    LoopbackPeer peer;
    auto port = BTSerialPortBinding::Create("00:11:22:33:44:55", 1);
    port->Connect();
    ASSERT_TRUE(peer.accept());
    char buffer[16];
    // With nothing sent, a 20 ms read returns 0 and leaves the port open, so a timeout is not an
    // error.
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 20), 0);
    EXPECT_TRUE(port->IsOpen());

    peer.send("abc");
    // Waiting until the port counts all three bytes keeps the 20 ms read from racing the loopback
    // delivery.
    ASSERT_TRUE(eventually([&] { return port->BytesAvailable() == 3; }));
    EXPECT_EQ(port->Read(buffer, sizeof buffer, 20), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    port->Write("xyz", 3);
    EXPECT_EQ(peer.read(3), "xyz");

    peer.hangUp();
    ASSERT_TRUE(eventually([&] { return !port->IsOpen(); }));
    // Once the peer has hung up, a read throws instead of returning 0, and its message differs
    // from the one given after a local Close.
    EXPECT_EQ(errorOf([&] { port->Read(buffer, sizeof buffer, 20); }), "Connection closed by the device");

    port->Close();
    EXPECT_EQ(errorOf([&] { port->Read(buffer, sizeof buffer, 20); }), "connection has been closed");
    EXPECT_EQ(errorOf([&] { port->Write("x", 1); }), "Attempting to write to a closed connection");
    EXPECT_EQ(port->BytesAvailable(), 0);
}

}  // namespace
