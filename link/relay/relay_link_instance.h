#pragma once
// The program's one relay link, made on first use.

class RelayLink;

// Throws zmq::error_t on the first call when ZeroMQ cannot make its context or sockets.
RelayLink& relay_link();

// Publishes "command" / `command` to the relay. UI thread.
void kqlink_send_command(const char* command);
