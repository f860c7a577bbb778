#pragma once
// The clinician's choice, for one programme mode, of the programmes that stay available while
// the lock is on: the lock list under a bare title bar with a lock icon, and a "Done" tile that
// hands the list's choice to the model and goes on to the lock screen. One registered screen
// per mode, each with its own device screen code.
//
// The device's state text changes nothing here: the list follows the device on every frame.
// UI thread only.

#include <memory>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/inte_list.h"
#include "widgets/tile.h"

class ProgramSelectScreen : public DornaScreen {
public:
    ProgramSelectScreen(DornaManager& model, int mode, unsigned char code);
    ~ProgramSelectScreen() override;

    // The "Done" tile's work: the list's choice to the model, then the lock screen.
    void done();

    std::shared_ptr<HeaderElement> header;
    std::weak_ptr<InteList> list;
    std::weak_ptr<Tile> doneTile;
};
