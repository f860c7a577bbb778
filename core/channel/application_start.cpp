#include <chrono>
#include <thread>

#include "core/channel/channels.h"
#include "core/startup.h"

void mirror_start_application() {
    // The host screen stays on show until there is an application to draw frames.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}
