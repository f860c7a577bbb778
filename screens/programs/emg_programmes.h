#pragma once
// The EMG programme list: four tiles under the header, Open display, Work/rest, Templates and
// Games, each shown only when the clinician lock allows its items. It builds no session itself:
// whoever builds it hands it three prepared session screens (open display, work/rest, ETS) with
// processEvents, and a tile press pushes the matching one. A list without them (built by its
// registry name) only makes the model calls of the tiles.
//
// Without a games card the Games tile blinks its card hint six times, 500 ms apart, when it is
// pressed. The list appends its return code to the model's history the first time it comes in,
// not again each time a session it opened returns to it. UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ecpp/event_emitter.h"
#include "ecpp/object.h"
#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

namespace EMGProgrammesEvents {
ECPP_EVENT(EmgDisplay)
ECPP_EVENT(EmgWorkRest)
ECPP_EVENT(Ets)
}  // namespace EMGProgrammesEvents

constexpr uint8_t EMG_GAMES_BLINKS = 6;
constexpr uint32_t EMG_GAMES_BLINK_MS = 500;
constexpr unsigned EMG_GAMES_BLINK_TICK_MS = 100;

class EMGProgrammes : public DornaScreen,
                      public EMGProgrammesEvents::EmgDisplayDeferredEventEmitterTpl<>,
                      public EMGProgrammesEvents::EmgWorkRestDeferredEventEmitterTpl<>,
                      public EMGProgrammesEvents::EtsDeferredEventEmitterTpl<> {
public:
    explicit EMGProgrammes(DornaManager& manager);
    ~EMGProgrammes() override;

    using DornaScreen::processEvents;
    // The three sessions the tiles open; the list keeps them as long as it lives.
    void processEvents(DornaScreen::Ptr display, DornaScreen::Ptr workRest, DornaScreen::Ptr ets);

    void draw() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The tiles' handlers and the screen's, callable on their own.
    void openDisplayPressed();
    void workRestPressed();
    void templatesPressed();
    void gamesPressed();
    void comeIn();
    void goBack();
    // One tick of the Games tile's blinking at `now`.
    void gamesBlinkTick(uint32_t now);

    std::array<const image*, 2> gamesTileImages;
    uint8_t gamesBlinkCount = 0;
    uint8_t gamesBlinkAlternate = 0;
    uint32_t gamesNextBlinkTime;
    std::shared_ptr<HeaderElement> header;
    // The tiles that the lock allows, in the order top left, top right, bottom left, bottom
    // right; the Games tile exists (for its handler) even when it is not shown.
    std::shared_ptr<CustomTile> openDisplayTile;
    std::shared_ptr<CustomTile> workRestTile;
    std::shared_ptr<CustomTile> templatesTile;
    std::shared_ptr<CustomTile> gamesTile;
    bool gamesShown = false;
    bool cameIn = false;

private:
    // Appends the list's code to the history and pushes `name`; a screen that cannot be built leaves the
    // history as it was.
    void pushWithHistory(const char* name);
    ecpp::Object::Ptr blinkTimer;
};
