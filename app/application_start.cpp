/*
 * Creates the application on the stack and runs it until run returns.
 */
#include "app/startup.h"
#include "app/test_ui_application.h"
#include "model/channels.h"

void mirror_start_application() {
    TestUIApplication app;
    app.run();
}
