// The relay builds' link start: --bluetooth and --connect are refused; the relay endpoint comes
// from --zmq-target and --zmq-port (ZeroMQ mode), then the link starts and the first
// synchronisation is awaited (up to 2.5 s).

#include <string>

#include <cxxopts.hpp>
#include <zmq.hpp>

#include "host/touch_input.h"
#include "link/link.h"
#include "link/link_start_state.h"
#include "link/relay/relay_link.h"
#include "link/relay/relay_link_instance.h"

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
        endpoint = "tcp://" + options.zmqTarget + ":" + std::to_string(options.zmqPort);
    }
    try {
        if (zmqMode) {
            kqlink_connect(endpoint.c_str());
            locked = !relay_link().target().empty();
        }
        disableMouseInteraction = true;
        kqlink_init();
    } catch (const zmq::error_t& error) {
        throw cxxopts::exceptions::exception("Cannot use the relay at '" + endpoint + "': " + error.what());
    }
    (void)kqlink_sync_request();
}
