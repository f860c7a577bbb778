#include "host/process_exit.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/exit_flag.h"

void host_quit() {
    doExit.exchange(true);
    std::fflush(nullptr);
    std::_Exit(1);
}
