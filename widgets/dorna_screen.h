#pragma once
// The base of every application screen: binds the screen to the device model, which is also
// the screen manager that owns the stack, and carries the one-byte device screen code that the
// application compares with the code the device reports. It adds no element and no drawing.
//
// It also holds what many screens share: the one-field state text (the SD-card flag) and the
// refresh of the header bar before a frame. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/screen.h"
#include "model/dorna_manager.h"
#include "protocol/device_event.h"

class HeaderElement;

class DornaScreen : public ecpp::Screen {
public:
    using Ptr = std::shared_ptr<DornaScreen>;

    // Code 0 marks a placeholder page, which any code the device reports replaces.
    DornaScreen(DornaManager& manager, unsigned char screenId);

    // The application offers every device record to the screen on top before it handles the
    // record itself; a screen that takes records of its own (the history screen while it
    // downloads) returns true for each record it took, and the application then leaves it.
    virtual bool takeDeviceRecord(const kqdev_event&) { return false; }

    DornaManager& manager;
    uint8_t screenId;

    // The usual back action of a sub-screen: forgets the code that the screen below left in the
    // model's screen-code history (if it holds one) and returns to that screen.
    void popScreenWithHistory();

protected:
    // The one-field state text of the simplest screens: the model's SD-card flag, "0" or "1".
    std::string serializeSdCardState() const;
    // Reads one integer with "%i" into the SD-card flag (non-zero: present) and returns true;
    // a text that does not start with a number leaves the flag alone and returns false.
    bool deserializeSdCardState(const std::string& text);

    // Before a screen with a header bar draws: the model's SD-card and charging flags into it.
    void refreshHeader(HeaderElement& header);

    // A back action removes the code it returns by from the model's screen-code history; an
    // empty history stays empty.
    void dropLastScreenCode();
};
