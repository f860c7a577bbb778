#pragma once
// The device's fixed notice, which the mirror shows for every screen code it has no screen
// for: three lines of large red capitals, untranslated, with no header bar and no handlers. It
// goes when the device shows another screen. UI thread only.

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"

class StimFScreen : public DornaScreen {
public:
    explicit StimFScreen(DornaManager& manager);
};
