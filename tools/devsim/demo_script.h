#pragma once
// What the simulator plays when it is given no script: the shared screen script, and with it the
// demonstration, about two minutes of the mirror's story that start over: the home screen of a
// device with today's clock, a charged battery, every programme set and a last-used programme;
// the EMG programmes; a live EMG session whose graph keeps moving across its thresholds; a
// work/rest session; the statistics of a session; the history with a few days and its summary;
// a multi-phase stimulation session with its currents; the settings; and home again. Each screen
// comes from its section of the shared screen script, so that what a screen needs is written in
// one place.

#include <string>

// The demonstration's own lines: the device's state, added to the synchronisation answer, and
// the play section that shows the shared script's sections one after the other. Parsed after the
// shared screen script, whose sections its `show` lines name.
std::string devsim_demo_script();

// The script played when none is given: the shared screen script, followed by the
// demonstration when `demonstration` is set (without it, the script's sections wait for --show
// or for lines typed with --control).
std::string devsim_builtin_script(bool demonstration);
