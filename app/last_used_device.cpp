/*
 * Writes the address in binary mode, so its bytes land unchanged; a failed open only prints a line
 * and returns.
 */
#include "app/last_used_device.h"

#include <cstdio>

void save_last_used_device(std::string address) {
    std::FILE* file = std::fopen("lastbt.conf", "wb");
    if (file == nullptr) {
        std::printf("Saving last BT error\n");
        return;
    }
    std::fwrite(address.data(), 1, address.size(), file);
    std::fclose(file);
}
