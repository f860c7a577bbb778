/*
 * Runs the test application's endless loop on the calling thread; it never returns.
 */
#include "core/channel/channels.h"
#include "core/channel/test_ui_application.h"
#include "core/startup.h"

void mirror_start_application() {
    TestUIApplication app;
    app.run();
}
