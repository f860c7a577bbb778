// The relay builds' link options: --bluetooth and --connect are refused; the relay endpoint comes
// from --zmq-target and --zmq-port (ZeroMQ mode), and the sockets are connected to it, so that an
// endpoint ZeroMQ rejects is a bad command line. The link itself starts once the window is open.

#include <cstdio>
#include <string>

#include <cxxopts.hpp>
#include <zmq.hpp>

#include "host/touch_input.h"
#include "link/link.h"
#include "link/link_start_state.h"
#include "link/relay/relay_link.h"
#include "link/relay/relay_link_instance.h"
#include "link/relay/relay_messages.h"

namespace {

// The command port is 1000 above the publishing port, and both must be TCP ports.
constexpr int kHighestRelayPort = 65535 - 1000;

}  // namespace

void kqlink_start(const MirrorOptions& options) {
    if (options.bluetooth || options.connect) {
        throw cxxopts::exceptions::exception("--bluetooth and --connect options disabled in ZeroMQ build");
    }
    const bool zmqMode = options.zmq || options.zmqTargetGiven || options.zmqPortGiven || options.positional.empty();
    std::string endpoint;
    if (zmqMode) {
        if (options.zmqTarget.empty()) {
            throw cxxopts::exceptions::exception("Option 'zmq-target' must not be empty");
        }
        if (options.zmqPort < 1 || options.zmqPort > kHighestRelayPort) {
            throw cxxopts::exceptions::exception("Option 'zmq-port' must be between 1 and " +
                                                 std::to_string(kHighestRelayPort));
        }
        endpoint = relay_endpoint(options.zmqTarget, options.zmqPort);
    } else {
        std::fprintf(stderr,
                     "warning: no relay is used: with an argument that is not an option, the relay needs "
                     "--zmq, --zmq-target or --zmq-port\n");
    }
    try {
        if (zmqMode) {
            kqlink_connect(endpoint.c_str());
            locked = !relay_link().target().empty();
            relay_link().prepare();
        }
        disableMouseInteraction = true;
    } catch (const zmq::error_t& error) {
        throw cxxopts::exceptions::exception("Cannot use the relay at '" + endpoint + "': " + error.what());
    }
}
