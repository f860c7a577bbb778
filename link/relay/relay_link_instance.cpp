/*
 * Gives the program's single RelayLink, built on the first call.
 */
#include "link/relay/relay_link_instance.h"

#include "link/relay/relay_link.h"

RelayLink& relay_link() {
    // If the constructor throws, the object stays unbuilt and the next call tries again.
    static RelayLink link;
    return link;
}
