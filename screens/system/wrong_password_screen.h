#pragma once
// The notice of a wrong entry on the lock's recovery path (code 37): kind 0 says that a new
// password and its confirmation differ, any other kind that the recovery key was wrong (and
// makes the master-key screen the place to go back to). Pressing the message restarts the entry
// and goes back. UI thread only.

#include "ecpp/event_emitter.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

namespace WrongPasswordScreenEvents {
ECPP_EVENT(WrongPasswordMessageClick)
ECPP_EVENT(RestartPasswordEntry)
}  // namespace WrongPasswordScreenEvents

class WrongPasswordScreen : public DornaScreen,
                            public WrongPasswordScreenEvents::WrongPasswordMessageClickDeferredEventEmitterTpl<>,
                            public WrongPasswordScreenEvents::RestartPasswordEntryDeferredEventEmitterTpl<> {
public:
    static constexpr unsigned char KIND_MISMATCH = 0;
    static constexpr unsigned char KIND_RECOVERY_KEY = 1;
    static constexpr unsigned char KIND_RECOVERY_KEY_NEW_PASSWORD = 2;

    WrongPasswordScreen(DornaManager& model, unsigned char kind);
    ~WrongPasswordScreen() override;

    const image* icon;
    const char* message;
};
