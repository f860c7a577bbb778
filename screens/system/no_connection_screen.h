#pragma once
// The waiting page shown while no device is connected: a light-grey rounded panel in the middle
// of the frame with a centred message. Display only: no header bar, no handlers, no timers.
// The application switches to it by name whenever the link is down. UI thread only.

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

class NoConnectionScreen : public DornaScreen {
public:
    explicit NoConnectionScreen(DornaManager& manager);

    DornaManager& model;
};

// The message when no translation of it is loaded.
extern const char* const NO_CONNECTION_FALLBACK_TEXT;
