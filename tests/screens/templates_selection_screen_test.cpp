// The template selection screen: which tiles the lock set leaves, what a fixed template's press
// makes current, the custom shape's editor, the way back to the EMG list and the state text.

#include "screens/programs/templates_selection_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

#include "gfx/builtin_images.h"
#include "i18n/i18n.h"
#include "screens/programs/emg_programmes.h"
#include "screens/programs/template_custom.h"
#include "screens/session/session_screen.h"
#include "template_screens_fixture.h"
#include "widgets/custom_tile.h"

namespace {

using namespace template_screens;

// Fixture for the selection screen, finding tiles by their grid places and setting each template's
// lock entry.
class TemplatesSelection : public TemplateScreenTest {
protected:
    // The lock index of template k (0..4).
    int lockIndex(int k) { return model.getModeOffset(4) + 7 + k; }

    // The grid positions of the screen's tiles, in the order added.
    static std::vector<std::pair<int, int>> tilePlaces(const ecpp::Item& screen) {
        // Gathers the grid x and y of every item that is a Tile and skips items of other types.
        std::vector<std::pair<int, int>> places;
        for (const auto& item : screen.items) {
            if (auto tile = std::dynamic_pointer_cast<Tile>(item)) {
                places.emplace_back(tile->getTileRect().x, tile->getTileRect().y);
            }
        }
        // Sorting by x and then y makes the result independent of the order tiles were added, so
        // each expected list must also be in sorted order.
        std::sort(places.begin(), places.end());
        return places;
    }
};

TEST_F(TemplatesSelection, TilesFollowTheLockSet) {
    using Places = std::vector<std::pair<int, int>>;
    // Going by the cases, template 0 sits at (0, 6), template 2 at (0, 14), template 3 at (20, 14)
    // and the custom shape at (9, 22).
    const Places all = {{0, 6}, {0, 14}, {9, 22}, {20, 6}, {20, 14}};
    struct Case {
        const char* name;
        bool locked;
        std::vector<int> allowed;  // templates in the lock set
        Places places;
    };
    // While the lock is off the set is ignored and all five tiles show. With the lock on, only
    // templates in the set get a tile, and an empty set leaves none.
    const Case cases[] = {
        {"lock off, empty set", false, {}, all},
        {"lock off, one template", false, {2}, all},
        {"lock on, template 2", true, {2}, {{0, 14}}},
        {"lock on, the custom shape", true, {4}, {{9, 22}}},
        {"lock on, templates 0 and 3", true, {0, 3}, {{0, 6}, {20, 14}}},
        {"lock on, empty set", true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case clears the whole lockPrograms array, so allowed entries from earlier cases
        // cannot carry over.
        std::fill(std::begin(model.lockPrograms), std::end(model.lockPrograms), false);
        for (int k : c.allowed) {
            // The entry is getModeOffset(4) + 7 + k.
            model.lockPrograms[lockIndex(k)] = true;
        }
        model.lockActive = c.locked;
        auto screen = ecpp::makeShared<TemplatesSelectionScreen>(model);
        EXPECT_EQ(tilePlaces(*screen), c.places);
    }
}

TEST_F(TemplatesSelection, EachFixedTileShowsItsShapeInItsColours) {
    auto screen = ecpp::makeShared<TemplatesSelectionScreen>(model);
    struct Case {
        int x, y;
        const image* picture;
        uint16_t fill;
    };
    // The second and third tiles show the third and the second picture.
    const Case cases[] = {{0, 6, image_customtpl1, 0xCA72},
                          {20, 6, image_customtpl3, 0x8CB3},
                          {0, 14, image_customtpl2, 0xDB79},
                          {20, 14, image_customtpl4, 0x8A57}};
    for (const Case& c : cases) {
        auto tile = tileAt<CustomTile>(*screen, c.x, c.y);
        ASSERT_TRUE(tile) << c.x << "," << c.y;
        EXPECT_EQ(tile->icon, c.picture) << c.x << "," << c.y;
        EXPECT_EQ(tile->getTileDepressedColor(), c.fill) << c.x << "," << c.y;
    }
    // The custom shape's tile is a Tile but not a CustomTile, with the fill 0x247D.
    auto custom = tileAt(*screen, 9, 22);
    ASSERT_TRUE(custom);
    EXPECT_EQ(std::dynamic_pointer_cast<CustomTile>(custom), nullptr);
    EXPECT_EQ(custom->getTileDepressedColor(), 0x247D);
}

TEST_F(TemplatesSelection, AFixedTemplateBecomesTheCurrentOne) {
    // The point 77 belongs only to template 3, so finding it in templatePattern proves the pattern
    // was copied from that template.
    model.templates[3].points[5] = 77;  // a shape of its own, so that the copy shows
    auto screen = open(ecpp::makeShared<TemplatesSelectionScreen>(model));
    model.screenCodeHistory = {14, 3};
    // The tile at (20, 14) is template 3, and its session title is Template_P4.
    tileAt(*screen, 20, 14)->triggerPressed();
    settle();

    EXPECT_EQ(model.templatePattern.points[5], 77);
    EXPECT_TRUE(std::equal(model.templatePattern.points, model.templatePattern.points + 20, model.templates[3].points));
    // Point 5 covers samples 64..76.
    EXPECT_EQ(model.templateCurve[63], model.templates[3].points[4]);
    EXPECT_EQ(model.templateCurve[64], 77);
    EXPECT_EQ(model.templateCurve[76], 77);
    EXPECT_EQ(model.templateTrials, 5);
    EXPECT_EQ(model.templateLineWidth, 5);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 3, 25}));
    // Template 3 reports item 10 and the custom shape reports 11, in line with 7 + k. Only a fixed
    // template also sends the GF variables.
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLastUsedItems 10", "sendGFVariables 0"}));
    auto session = model.currentScreen<SessionScreen>();
    ASSERT_TRUE(session);
    // The session title is the locked item's name, so getLockedItems(10) and Template_P4 must be
    // the same text.
    EXPECT_EQ(session->title, model.getLockedItems(10));
    EXPECT_EQ(session->title, i18n("Template_P4"));
}

TEST_F(TemplatesSelection, TheCustomShapeOpensItsEditor) {
    auto screen = open(ecpp::makeShared<TemplatesSelectionScreen>(model));
    model.screenCodeHistory = {3};
    tileAt(*screen, 9, 22)->triggerPressed();
    settle();

    EXPECT_TRUE(model.currentScreen<TemplateCustom>());
    // The editor is pushed on top of the selection screen rather than replacing it, and 25 is
    // appended to the code history here too.
    EXPECT_EQ(model.stack.size(), 3u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{3, 25}));
    EXPECT_EQ(model.calls, (std::vector<std::string>{"setLastUsedItems 11"}));
}

TEST_F(TemplatesSelection, BackShowsTheEmgList) {
    auto screen = open(ecpp::makeShared<TemplatesSelectionScreen>(model));
    // Back takes the last code away; the new list then appends its own 14 as it comes in.
    for (const auto& [before, after] : {std::pair{std::list<unsigned char>{14, 3, 25}, std::list<unsigned char>{14, 3, 14}},
                                        std::pair{std::list<unsigned char>{}, std::list<unsigned char>{14}}}) {
        model.screenCodeHistory = before;
        // goBack removes the last code, and the EMG list then adds 14. With an empty history there
        // is nothing to remove, which leaves just {14}.
        screen->goBack();
        settle();
        EXPECT_EQ(model.screenCodeHistory, after);
    }
    ASSERT_EQ(model.stack.size(), 1u);
    EXPECT_TRUE(model.currentScreen<EMGProgrammes>());
}

TEST_F(TemplatesSelection, StateTextIsTheSdCardFlag) {
    auto screen = ecpp::makeShared<TemplatesSelectionScreen>(model);
    for (const auto& [text, flag] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"7", true}}) {
        // Any nonzero text turns the flag on, as "7" does here, and serialize writes it back as
        // "1" or "0".
        EXPECT_TRUE(screen->deserialize(text));
        EXPECT_EQ(model.sdCardPresent, flag) << text;
        EXPECT_EQ(screen->serialize(), flag ? "1" : "0");
    }
}

}  // namespace
