#pragma once
// The electrode placement pages of one body area: per page a placement picture, the muscle's
// name, a picture of the suggested electrode size and the suggested pulse width. Two chevron
// tiles on the left turn the pages, wrapping round at both ends, with a page indicator between
// them; a turn needs 200 ms since the previous chevron touch. The pelvic-floor area has a single
// page about the vaginal probe and no chevrons. The pictures are read from the data directory
// for each page shown; a missing one leaves its place empty. The state text is the page and the
// SD-card flag; a page from the device is kept within the area's pages. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/text_area.h"
#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/picture_file.h"
#include "widgets/tile.h"

// Where the page element stands; everything on the page moves with it.
constexpr int ELECTRODE_PAGE_X = 280;
constexpr int ELECTRODE_PAGE_Y = 200;
constexpr uint32_t ELECTRODE_TURN_GAP_MS = 200;

class ElectrodeScreen : public DornaScreen {
public:
    // `bodyPart` 0..7 as on the placement screen; `screenId` 64 + bodyPart.
    ElectrodeScreen(DornaManager& manager, int bodyPart, unsigned char screenId);

    void draw() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The page table. Any area or page outside it reads "Empty", the lookups' starting value.
    static const char* imagePlacement(int bodyPart, int page);
    static const char* imageSize(int bodyPart, int page);
    static const char* getBodyArea(int bodyPart, int page);
    static const char* getPulse(int bodyPart, int page);
    // The index of the area's last page; 0 for an area outside the table.
    static int lastPageOf(int bodyPart);

    // Loads the pictures and texts of the current page.
    void refresh(int bodyPart);
    // A chevron touch at tick `now`: turns one page back or forward when the previous touch lies
    // 200 ms or more behind, and in any case holds off the next turn for 200 ms.
    void turnPage(bool forward, uint32_t now);
    // Shows `newPage` (kept within the area's pages).
    void showPage(int newPage);
    // The page, for the page element at (x, y).
    void drawPage(int x, int y) const;
    void drawProbePage(int x, int y) const;

    int lastPage;
    int bodyPart;
    int page = 0;
    uint32_t nextTurnTime;
    textArea_params probeTextParams{};
    PicturePtr placementImage;
    PicturePtr sizeImage;
    std::string bodyArea;
    std::string pulse;
    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<Tile> previousChevron;  // empty on the probe page
    std::shared_ptr<Tile> nextChevron;
};
