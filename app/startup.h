#pragma once
// The program's start: the fixed order in which main parses the command line, starts the
// device link, opens the host display, creates the frame buffers and runs the application.

#include "app/options.h"

// Applies the options, starts the device link and waits for the first synchronisation.
// Each transport provides its own; it may throw the option library's exception.
using MirrorLinkStart = void (*)(const MirrorOptions& options);
// Builds the application and runs its main loop; never returns.
using MirrorApplicationStart = void (*)();

// Returns -1 after an option error; otherwise never returns.
int mirror_main(int argc, char** argv, MirrorLinkStart linkStart, MirrorApplicationStart appStart);

// Provided by the per-channel library: the application start.
void mirror_start_application();
