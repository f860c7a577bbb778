// Entry of all six programs; the transport and the channel count come from what is linked.
#include "app/startup.h"
#include "host/gl_check.h"
#include "link/link.h"

int main(int argc, char** argv) {
    if (host_isGlCheckChild()) {
        host_glCheckMain();  // the display's question whether OpenGL is worth using, asked apart
    }
    return mirror_main(argc, argv, kqlink_start, mirror_start_application);
}
