/*
 * Builds the command line with cxxopts and turns a parse result into MirrorOptions, and makes the
 * help, the usage text and the error message. Each function takes a fresh options object from
 * mirror_makeOptions, so parsing, usage and help all describe the same table. The help text
 * appends the window keys and the environment variables to the library's own listing.
 */
#include "app/options.h"

#include "model/lock_secrets.h"

namespace {

// The search resumes just past the inserted text, so a replacement is never scanned again; when a
// curly quote (three UTF-8 bytes) becomes an apostrophe, the next search starts one byte after it.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

cxxopts::Options mirror_makeOptions() {
    cxxopts::Options options("Mirror", "");
    // The options are declared in the order the help lists them; a name such as "t,zmq-target"
    // gives both the short and the long flag.
    options.add_options()
        ("bluetooth", "Use Bluetooth connection")
        ("connect", "Connect to specific address using Bluetooth", cxxopts::value<std::string>())
        ("zmq", "Use ZeroMQ connection (default)")
        ("t,zmq-target", "Brontel Target", cxxopts::value<std::string>()->default_value("127.0.0.1"))
        ("p,zmq-port", "Brontel Port", cxxopts::value<int>()->default_value("2500"))
        ("h,help", "Show this help: the options, the keys and the environment variables");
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
    // This is always readable because the option has a default; only zmqTargetGiven tells a typed
    // value from that default.
    parsed.zmqTarget = result["zmq-target"].as<std::string>();
    parsed.zmqPortGiven = result.count("zmq-port") > 0;
    parsed.zmqPort = result["zmq-port"].as<int>();
    // These are the arguments that no option took.
    parsed.positional = result.unmatched();
    parsed.help = result.count("help") > 0;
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

std::string mirror_helpText() {
    std::string text = mirror_usageText();
    text += "\nKeys in the window:\n"
            "  q                        end the program (so does closing the window)\n"
            "  f                        full screen on and off\n"
            "\nEnvironment:\n"
            "  KQ_RENDER_MODE           software: SDL's software renderer; otherwise OpenGL where a\n"
            "                           GPU draws it\n"
            "  KQLINK_PIN               Bluetooth programs: the device's four-digit link PIN\n"
            "                           (never printed)\n"
            "  KQLINK_ADDRESS           Bluetooth programs: the device every connection attempt goes\n"
            "                           to, ahead of --connect and the picker\n";
    // The lock variables' names come from model/lock_secrets.h; the help shows only their names.
    text += std::string("  ") + LOCK_PASSWORD_VARIABLE +
            "    the clinician password of the device's lock (never printed)\n"
            "  " +
            LOCK_MASTER_KEY_VARIABLE + "            the master key of the device's lock (never printed)\n";
    text += "  DISPLAY                  the X display the window opens on\n"
            "  SDL_VIDEODRIVER          an SDL video driver to use on purpose (dummy, offscreen, ...)\n"
            "\nThe mirror reads its pictures and texts from its working directory\n"
            "(build/release/data); scripts/run.sh starts it there.\n";
    return text;
}
