#pragma once
// What the command line asks of the link. The program parses it (app/options.h); each
// transport's start decides which of it applies to its build.

#include <optional>
#include <string>
#include <vector>

struct MirrorOptions {
    bool bluetooth = false;  // --bluetooth was given (with any value)
    std::optional<std::string> connect;  // set only when --connect was given
    bool zmq = false;  // --zmq was given (with any value)
    bool zmqTargetGiven = false;
    std::string zmqTarget = "127.0.0.1";
    bool zmqPortGiven = false;
    int zmqPort = 2500;
    std::vector<std::string> positional;  // arguments that are not options, left in place
    bool help = false;  // --help or -h: the program prints its help and ends, starting nothing
};
