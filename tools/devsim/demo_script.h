#pragma once
// What the simulator plays when it is given no script: the shared screen script, and with it the
// demonstration, about two minutes of the mirror's story that start over: the home screen of a
// device with today's clock, a charged battery, every programme set and a last-used programme;
// the EMG programmes; a live EMG session whose graph keeps moving across its thresholds; a
// work/rest session; the statistics of a session; the history with a few days and its summary;
// a multi-phase stimulation session with its currents; the settings; and home again.
//
// The still screens come from their sections of the shared screen script, so that what a screen
// needs is written in one place. The sessions are started by the demonstration itself, as the
// device starts them: from home, with the session's values sent before its screen, and then
// its live data every second, its clocks counting down. Every scene sends the values it shows,
// so that every round looks the same.

#include <string>
#include <vector>

// The names of the demonstration's scenes, in the order they play.
std::vector<std::string> devsim_demo_scenes();

// The demonstration's own lines: the device's state, added to the synchronisation answer, and
// the play section with its scenes one after the other, from scene `firstScene` (a name of
// devsim_demo_scenes(); empty: the first) round to the one before it. Parsed after the shared
// screen script, whose sections its `show` lines name. Throws std::invalid_argument for a
// scene it does not have.
std::string devsim_demo_script(const std::string& firstScene = std::string());

// The script played when none is given: the shared screen script, followed by the
// demonstration from `firstScene` when `demonstration` is set (without it, the script's sections
// wait for --show or for lines typed with --control).
std::string devsim_builtin_script(bool demonstration, const std::string& firstScene = std::string());
