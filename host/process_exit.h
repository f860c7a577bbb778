#pragma once
// Ends the process from any thread without letting static destructors race the threads still
// running: what was printed is handed on first (host/output_pump.h, a bounded wait), then the
// process exits at once.

// Ends the process with `status`.
[[noreturn]] void host_exit(int status);

// Quit (q, the window closed, SIGINT, SIGTERM): sets the exit flag and ends the process with
// status 1.
[[noreturn]] void host_quit();
