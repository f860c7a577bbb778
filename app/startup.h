#pragma once
// The program's start: the fixed order in which main parses the command line and applies the
// link's options, opens the host display, starts the device link, waits for the first
// synchronisation, creates the frame buffers and runs the application.

#include "app/options.h"

// Applies the options of the device link without starting it. Each transport provides its own;
// it may throw the option library's exception.
using MirrorLinkStart = void (*)(const MirrorOptions& options);
// Builds the application and runs its main loop; never returns.
using MirrorApplicationStart = void (*)();

// Returns 0 after the help, -1 after an option error; otherwise never returns.
int mirror_main(int argc, char** argv, MirrorLinkStart linkStart, MirrorApplicationStart appStart);

// Provided by the per-channel library: the application start.
void mirror_start_application();

// Provided by the per-channel library: checks that the working directory holds the data files
// of the build and, when it does not, says in one line which file is missing.
void mirror_check_data_directory();
