#pragma once
// The command line shared by all six programs: five options and the help, parsed with cxxopts.
// Which options a build honours is up to its link start; the table is the same everywhere.

#include <string>

#include <cxxopts.hpp>

#include "link/link_options.h"

// The options object with the five options declared in their fixed order, then the help.
cxxopts::Options mirror_makeOptions();

// Parses argv; throws the option library's exception on a bad command line.
MirrorOptions mirror_parseOptions(int argc, const char* const* argv);

// The message of an option error as the program prints it: the library's message with the
// offending name quoted by plain apostrophes.
std::string mirror_optionErrorText(const cxxopts::exceptions::exception& error);

// The usage text printed after an option error.
std::string mirror_usageText();

// What --help prints: the usage text, the keys of the window and the environment variables.
std::string mirror_helpText();
