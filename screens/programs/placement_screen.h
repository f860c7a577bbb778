#pragma once
// The first step of the electrode placement guide: a body outline in the middle of the frame,
// four body-area tiles on each side and a grey line from each tile to a dot on the body.
// Touching a tile opens the electrode pages of that area. The body picture is read from the
// data directory when the screen is built; without it the lines and dots are drawn alone.
// Its state text is the SD-card flag. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/picture_file.h"

// Where the body element stands; its picture, lines and dots move with it.
constexpr int PLACEMENT_BODY_X = 420;
constexpr int PLACEMENT_BODY_Y = 120;
constexpr const char* PLACEMENT_BODY_PICTURE = "img/vantelo.kqb";

class PlacementScreen : public DornaScreen {
public:
    explicit PlacementScreen(DornaManager& manager);

    void draw() override;
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The body picture, the lines and the dots, for the body element at (x, y).
    void drawBody(int x, int y) const;
    // The tile of body area `area` (0..7) was pressed.
    void openArea(int area);

    PicturePtr bodyImage;
    std::shared_ptr<HeaderElement> header;
};
