/*
 * Output is handed on before _Exit, which skips atexit handlers and static destructors.
 */
#include "host/process_exit.h"

#include <cstdlib>

#include "gfx/exit_flag.h"
#include "host/output_pump.h"

void host_exit(int status) {
    host_finishOutput();
    std::_Exit(status);
}

void host_quit() {
    doExit.exchange(true);
    host_exit(1);
}
