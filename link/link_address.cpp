// Threads: the link thread writes the connected address and its id, the UI thread reads copies;
// both under addressLock.

#include "link/link_address.h"

#include <mutex>

namespace {

std::mutex addressLock;
std::string connectedAddress = "00:00:00:00:00:00";
std::string connectedAddressID = "0000";

}  // namespace

std::string kqlink_connected_address() {
    std::lock_guard<std::mutex> guard(addressLock);
    return connectedAddress;
}

std::string kqlink_connected_address_id() {
    std::lock_guard<std::mutex> guard(addressLock);
    return connectedAddressID;
}

void kqlink_publish_connected_address(const std::string& address) {
    std::lock_guard<std::mutex> guard(addressLock);
    connectedAddress = address;
    if (address.size() >= 17) {
        connectedAddressID = {address[12], address[13], address[15], address[16]};
    }
}

void kqlink_clear_connected_address() {
    std::lock_guard<std::mutex> guard(addressLock);
    connectedAddress.clear();
}
