#pragma once
// The device's short Bluetooth id as the about and settings screens show it: the last four
// characters of its name, which follow the connected device's address.
//
// Thread: UI thread only.

// The device's Bluetooth name: a family prefix, "-", four characters of id (17 characters).
constexpr int BT_ID_LENGTH = 17;
extern char _bt_id[BT_ID_LENGTH + 1];

// Takes the first four characters of `addressId` (the connected address's last four hexadecimal
// digits) as the name's last four; a shorter id replaces only as many as it has.
void bt_id_takeAddress(const char* addressId);

// The text after the first "-" of the name ("----" until a device was connected); "----" for an
// empty name.
const char* bt_id_text();

// The leading hexadecimal digits of `id` as a number, kept to 16 bits; 0 when there are none.
unsigned int bt_id_number(const char* id);
