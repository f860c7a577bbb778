/*
 * Hands out the one RelayLink, built on the first call.
 */
#include "transport_zmq/relay_link_instance.h"

#include "transport_zmq/relay_link.h"

RelayLink& relay_link() {
    static RelayLink link;
    return link;
}
