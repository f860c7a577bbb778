#pragma once
// The relay's message vocabulary as the mirror understands it: how its endpoint for commands
// follows from its publishing endpoint, and what each received message changes.
//
// Threads: relay_handle_message runs on the relay link thread; it writes `q` (which guards
// itself), `connected` and the connected address (behind that module's mutex).

#include <optional>
#include <string>
#include <string_view>

// The command endpoint for a publishing endpoint "...:port": the same text up to its last ':',
// then ':' and port + 1000. Nothing when there is no ':' or the text after it is not a number.
std::optional<std::string> relay_request_target(const std::string& target);

// The relay's publishing endpoint for a host and port: "tcp://HOST:PORT", an IPv6 address in
// brackets ("tcp://[::1]:2500").
std::string relay_endpoint(const std::string& host, int port);

// The host of an endpoint "tcp://HOST:PORT", without the brackets of an IPv6 address; empty when
// the text has no such form.
std::string relay_endpoint_host(const std::string& target);

// Whether the endpoint's host is an IPv6 address in brackets, for which ZeroMQ must have IPv6 on.
bool relay_endpoint_is_ipv6(const std::string& target);

// The address as the mirror stores it: a 17-character payload unchanged, a 12-character one with
// ':' after every second character, anything else "00:00:00:00:00:00".
std::string relay_normalise_address(const std::string& payload);

// What the relay has said of the device so far, and what the mirror has told of it.
struct RelayReports {
    // The relay repeats the device's state now and then, so bytes can come before its first
    // report: they belong to the connection it then reports. A connection is new only when the
    // relay reported the device away before it.
    bool deviceAway = false;

    // The link to the relay itself: not known yet (what arrives counts), reached (its connection
    // is up), or lost (what still arrives was sent before the loss and counts no more, until the
    // relay is reached again).
    enum class Relay { unknown, reached, lost };
    Relay relay = Relay::unknown;
    // Something that is not the relay answered at the relay's address, and that was told; it is
    // told again only once the relay was reached in between.
    bool notARelayTold = false;
    // The same for the command port: the relay answered there earlier in this run, and something
    // else answering there was told since it was last reached.
    bool commandsReachedOnce = false;
    bool notTheCommandPortTold = false;
    // The relay, reached earlier, says nothing at its address, and that was told; told again only
    // once it was reached in between (at either port: a stopped relay is silent at both).
    bool silenceTold = false;

    // The device's state as last told in a line, so that each change is told once.
    enum class Told { nothing, away, connected };
    Told told = Told::nothing;
    // The device connected; its line waits for the address, which relays send right after.
    bool connectionUntold = false;
};

// Applies one received message: "raw" bytes to the byte queue in order, "device/connected" to
// the connection flag (a new connection starts the byte queue afresh), "device/address" to the
// connected address; other topics are ignored, and so is everything while the relay is lost.
// Says "device ADDRESS connected" and "device away" when the device's state changes.
void relay_handle_message(const std::string& topic, std::string_view payload, RelayReports& reports);

// The relay's connection is up: says "relay reached at ENDPOINT" unless it was already.
void relay_reached(RelayReports& reports, const std::string& endpoint);

// The relay's connection was lost (closed, or the relay stopped answering the heartbeats): the
// device counts as away exactly as when the relay reports it away, and the mirror waits for the
// relay again. Says "device away" when the device was connected, then "waiting for the relay
// at ENDPOINT". Nothing happens unless the relay had been reached.
void relay_lost(RelayReports& reports, const std::string& endpoint);

// The relay's command port took the link's connection: nothing is said (the relay's line is
// "relay reached"), but what is told of that port is news again.
void relay_commands_reached(RelayReports& reports);

// The relay's two ports.
enum class RelayPort { publishing, commands };

// A connection to one of the relay's ports ended before ZeroMQ's handshake was done. `silent`:
// the peer said nothing until the handshake's time ran out; otherwise it closed the connection or
// spoke another protocol. A silent peer at a port where the relay was reached earlier in this run
// is the relay that stopped answering (a stopped process still takes connections): "the relay at
// PUBLISHING does not answer (is it stopped?)". Anything else is another program that holds the
// port: "PUBLISHING answers, but not as a relay: is another program using the port? (--zmq-port
// chooses another)", or "COMMANDS answers, but not as the relay's command port: is another program
// using it? (--zmq-port chooses other ports)". Each is told once, and again only after the relay
// was reached in between.
void relay_handshake_failed(RelayReports& reports, RelayPort port, bool silent, const std::string& publishing,
                            const std::string& commands);

// "waiting for the relay at ENDPOINT"
void relay_say_waiting(const std::string& endpoint);
