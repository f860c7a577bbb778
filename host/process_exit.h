#pragma once
// Ends the process with status 1 from any thread: sets the exit flag, flushes standard output
// and exits at once, so that static destructors cannot race the threads still running.
[[noreturn]] void host_quit();
