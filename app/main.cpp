// Entry of all six programs; the transport and the channel count come from what is linked.
#include "app/startup.h"
#include "link/link.h"

int main(int argc, char** argv) {
    return mirror_main(argc, argv, kqlink_start, mirror_start_application);
}
