#pragma once
// The command line shared by all six programs: five options, parsed with cxxopts.
// Which options a build honours is up to its link start; the table is the same everywhere.

#include <optional>
#include <string>
#include <vector>

#include <cxxopts.hpp>

struct MirrorOptions {
    bool bluetooth = false;  // --bluetooth was given (with any value)
    std::optional<std::string> connect;  // set only when --connect was given
    bool zmq = false;  // --zmq was given (with any value)
    bool zmqTargetGiven = false;
    std::string zmqTarget = "127.0.0.1";
    bool zmqPortGiven = false;
    int zmqPort = 2500;
    std::vector<std::string> positional;  // arguments that are not options, left in place
};

// The options object with the five options declared in their fixed order.
cxxopts::Options mirror_makeOptions();

// Parses argv; throws the option library's exception on a bad command line.
MirrorOptions mirror_parseOptions(int argc, const char* const* argv);

// The message of an option error as the program prints it: the library's message with the
// offending name quoted by plain apostrophes.
std::string mirror_optionErrorText(const cxxopts::exceptions::exception& error);

// The usage text printed after an option error.
std::string mirror_usageText();
