/*
 * Defines the process-wide exit flag, false until the process ends.
 */
#include "gfx/exit_flag.h"

std::atomic<bool> doExit{false};
