#include "app/options.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

cxxopts::Options mirror_makeOptions() {
    cxxopts::Options options("Mirror", "");
    options.add_options()
        ("bluetooth", "Use Bluetooth connection")
        ("connect", "Connect to specific address using Bluetooth", cxxopts::value<std::string>())
        ("zmq", "Use ZeroMQ connection (default)")
        ("t,zmq-target", "Brontel Target", cxxopts::value<std::string>()->default_value("127.0.0.1"))
        ("p,zmq-port", "Brontel Port", cxxopts::value<int>()->default_value("2500"));
    return options;
}

MirrorOptions mirror_parseOptions(int argc, const char* const* argv) {
    cxxopts::Options options = mirror_makeOptions();
    cxxopts::ParseResult result = options.parse(argc, argv);

    MirrorOptions parsed;
    parsed.bluetooth = result.count("bluetooth") > 0;
    if (result.count("connect") > 0) {
        parsed.connect = result["connect"].as<std::string>();
    }
    parsed.zmq = result.count("zmq") > 0;
    parsed.zmqTargetGiven = result.count("zmq-target") > 0;
    parsed.zmqTarget = result["zmq-target"].as<std::string>();
    parsed.zmqPortGiven = result.count("zmq-port") > 0;
    parsed.zmqPort = result["zmq-port"].as<int>();
    parsed.positional = result.unmatched();
    return parsed;
}

std::string mirror_optionErrorText(const cxxopts::exceptions::exception& error) {
    std::string text = error.what();
    replaceAll(text, "\u2018", "'");
    replaceAll(text, "\u2019", "'");
    return text;
}

std::string mirror_usageText() {
    return mirror_makeOptions().help();
}
