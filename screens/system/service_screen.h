#pragma once
// The technician's page: switch the device between an EMG measurement and its service
// stimulation programme, cycle the EMG filter of channel 1, ask the device to enable or disable
// its remote trigger, and a live panel with channel 1's value. Its texts are fixed English texts
// (only the filter names are translated). No header bar and no back action: the application
// leaves it for the next screen the device shows. The About screen opens it. UI thread only.

#include <memory>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/tile.h"

class ServiceScreen : public DornaScreen {
public:
    // Starts on the EMG side whatever the device is doing, with the device's filter of
    // channel 1 copied into the model (nothing is sent).
    explicit ServiceScreen(DornaManager& model);

    // The remote tile follows the device's remote trigger state, then the screen draws.
    void draw() override;

    // The tiles' actions.
    void toggleStart();
    void cycleFilter();
    void requestRemote();
    void pressBle();

    // The device's remote trigger state (0: none).
    static int remoteState();

    bool emgMode = true;
    std::shared_ptr<Tile> remoteTile;
    std::shared_ptr<Tile> bleTile;
    std::weak_ptr<Tile> startTile;
    std::weak_ptr<Tile> filterTile;
};
