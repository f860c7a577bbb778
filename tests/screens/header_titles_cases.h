#pragma once
// Every title the screens give their header bar, in this build's English texts (and US English
// where the build carries it), measured in the bar's own font: the bar cuts a title at 548
// pixels, so a title that wide shows cut. A session's title also has the session clock beside
// it: its clock icon stands at x 652, so a session title must end before it. (While the clinician
// lock is on the clock stands 76 pixels further left, and the session cuts its title there.)
// Included by one test file of each channel build, since the fonts and the catalogue differ by
// build.
//
// The titles are taken from the screens themselves: every screen of the registry, the lists of
// every programme mode, and a session of every programme of the catalogue and of each EMG item.
// The information and condition screens show the same programme names as the sessions, under
// the wider limit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "i18n/i18n.h"
#include "model/builtin_tables.h"
#include "model/channels.h"
#include "model/program_tags.h"
#include "screens/programs/stim_custom_settings.h"
#include "screens/programs/stim_programmes.h"
#include "screens/session/session_screen.h"
#include "screens/session/template_stats_screen.h"
#include "tests/screens/recorded_screen_fixture.h"
#include "widgets/header_element.h"
#include "widgets/ui_config.h"

namespace headertitles {

constexpr int HEADER_TRIM = 548;       // the bar shows a title only while it is narrower than this
constexpr int TITLE_GAP = 12;          // between the bar's icon and its title
constexpr int SESSION_CLOCK_X = 652;   // the session clock's icon, 512 + 140

// The header bar among a screen's items, or nullptr.
inline const HeaderElement* headerOf(const ecpp::Item& item) {
    for (const auto& child : item.items) {
        if (const auto* header = dynamic_cast<const HeaderElement*>(child.get())) {
            return header;
        }
        if (const HeaderElement* found = headerOf(*child)) {
            return found;
        }
    }
    return nullptr;
}

struct Title {
    std::string where;
    std::string text;
    const trueFont* font;
    int limit;  // the title must be narrower than this
};

class HeaderTitles : public RecordedScreenTest<> {
protected:
    static void loadEnglish() {
        ASSERT_EQ(i18n_loadTranslationBlob(_file_base_en), 1);
        const char* progdata = mirror_channels == 1 ? MIRROR_SOURCE_DIR "/assets/i18n/en/progdata-one-channel.kqt"
                                                    : MIRROR_SOURCE_DIR "/assets/i18n/en/progdata.kqt";
        ASSERT_EQ(i18n_loadTranslationFile(progdata), 1);
    }

    void add(const std::string& where, const std::shared_ptr<ecpp::Screen>& screen, bool session = false) {
        ASSERT_NE(screen, nullptr) << where;
        const HeaderElement* header = headerOf(*screen);
        if (header == nullptr) {
            return;
        }
        const int titleX = header->iconElement->img != nullptr ? header->iconElement->img->width + TITLE_GAP : TITLE_GAP;
        const int clockLimit = SESSION_CLOCK_X - titleX;
        titles.push_back({where, header->title, header->font, session ? clockLimit : HEADER_TRIM});
    }

    // Every title the screens of this build give their header bar.
    void collect() {
        titles.clear();
        for (const auto& [name, factory] : model.registry) {
            add(name, model.createScreenByName(name));
        }
        for (int mode = 0; mode < PROGRAM_TAG_COUNT; ++mode) {
            if (config_tag_mode[mode] != nullptr) {
                add("programme list of mode " + std::to_string(mode),
                    ecpp::makeShared<STIMProgrammes>(model, mode, false));
            }
        }
        add("custom programme editor", ecpp::makeShared<STIMCustomSettings>(model, 1, 1, false, 0));
        add("template statistics", ecpp::makeShared<TemplateStatsScreen>(model, 10, 50, 10));
        add("open display session", SessionScreen::createEmgDisplay(model), true);
        add("work/rest session", SessionScreen::createEmgWorkRest(model), true);
        add("ETS session", SessionScreen::createEts(model), true);
        for (unsigned char n = 0; n < 5; ++n) {
            add("template session " + std::to_string(n), SessionScreen::createTemplate(model, n), true);
        }
        for (int mode = 0; mode < PROGRAM_TAG_COUNT; ++mode) {
            if (mode == EMG_ITEMS_MODE) {
                continue;
            }
            for (int programme = 1; programme <= model.getModeElements(mode); ++programme) {
                add("session of programme " + std::to_string(programme) + " of mode " + std::to_string(mode),
                    SessionScreen::createMultiPhase(model, programme, mode), true);
            }
        }
    }

    // The titles that do not fit, one line each.
    std::string tooWide() const {
        std::string lines;
        for (const Title& title : titles) {
            int width = 0;
            gfx_sizeText(title.font, &width, nullptr, title.text.c_str());
            if (width >= title.limit) {
                lines += title.where + ": \"" + title.text + "\" is " + std::to_string(width) + " pixels, the place " +
                         std::to_string(title.limit) + "\n";
            }
        }
        return lines;
    }

    static constexpr int EMG_ITEMS_MODE = 4;
    std::vector<Title> titles;
};

TEST_F(HeaderTitles, EveryTitleFitsItsPlaceInEnglish) {
    loadEnglish();
    collect();
    // Far more than the registry alone: the sessions of the catalogue are there.
    EXPECT_GT(titles.size(), size_t(60));
    EXPECT_EQ(tooWide(), "");
}

// Only the four-channel builds carry the US tables.
#if MIRROR_CHANNELS == 4
TEST_F(HeaderTitles, EveryTitleFitsItsPlaceInUsEnglish) {
    loadEnglish();
    ASSERT_EQ(i18n_loadTranslationBlob(_file_base_en_us), 1);
    ASSERT_EQ(i18n_loadTranslationBlob(_file_progdata_en_us), 1);
    collect();
    EXPECT_EQ(tooWide(), "");
}
#endif

}  // namespace headertitles
