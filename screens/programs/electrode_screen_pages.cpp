// The electrode placement pages of the eight body areas: per page the placement picture, the
// electrode-size picture, the muscle's translation key and the suggested pulse width (shown
// untranslated).

#include <iterator>

#include "screens/programs/body_areas.h"
#include "screens/programs/electrode_screen.h"

namespace {

// A row of the page table: placement picture, size picture, muscle translation key and the pulse
// width text.
struct ElectrodePage {
    const char* placement;
    const char* size;
    const char* muscle;
    const char* pulse;
};

// This is the value every lookup outside the table returns, matching what the header promises.
constexpr const char* EMPTY = "Empty";

// Rows appear in page order, so the first row is page 0 of its area.
constexpr ElectrodePage area0[] = {
    {"img/e9.kqb", "img/e50_30.kqb", "Neck", "220-250µs"},
};
constexpr ElectrodePage area1[] = {
    {"img/e8.kqb", "img/e50.kqb", "Deltoids", "220-250µs"},
    {"img/e16.kqb", "img/e50.kqb", "Elbows", "220-250µs"},
    {"img/e17.kqb", "img/e50.kqb", "Triceps", "220-250µs"},
    {"img/e18.kqb", "img/e50.kqb", "Biceps", "220-250µs"},
};
constexpr ElectrodePage area2[] = {
    {"img/e5.kqb", "img/e50.kqb", "WaistLineShaping", "220-250µs"},
    {"img/e14.kqb", "img/e50.kqb", "LowerBack", "220-250µs"},
    {"img/e15.kqb", "img/e50.kqb", "ErectorSpinalis", "220-250µs"},
    {"img/e24.kqb", "img/e50.kqb", "BackAndLegs", "220-300µs"},
    {"img/e25.kqb", "img/e50.kqb", "Gluteus", "220-300µs"},
};
constexpr ElectrodePage area3[] = {
    {"img/e26.kqb", "img/e50.kqb", "Adductors", "250-300µs"},
    {"img/e27.kqb", "img/e50_100.kqb", "InnerThigh", "250-300µs"},
    {"img/e28.kqb", "img/e50_100.kqb", "OutsideThigh", "250-300µs"},
    {"img/e29.kqb", "img/e50_100.kqb", "FemoralBiceps", "220-250µs"},
    {"img/e30.kqb", "img/e50.kqb", "Hamstrings", "250-300µs"},
    {"img/e31.kqb", "img/e50_100.kqb", "Quadriceps", "250-300µs"},
};
constexpr ElectrodePage area4[] = {
    {"img/e19.kqb", "img/e50.kqb", "ExtensorOfTheWrist", "220µs"},
    {"img/e20.kqb", "img/e50.kqb", "FlexorOfTheWrist", "220µs"},
    {"img/e21.kqb", "img/e50_30.kqb", "Wrist", "220µs"},
    {"img/e22.kqb", "img/e50_30.kqb", "HandRegeneration", "200µs"},
    {"img/e23.kqb", "img/e50_30.kqb", "HandStimulation", "200µs"},
};
// The probe page has no size picture: "Empty" names no file.
constexpr ElectrodePage area5[] = {
    {"img/probe.kqb", EMPTY, EMPTY, EMPTY},
};
constexpr ElectrodePage area6[] = {
    {"img/e32.kqb", "img/e50_100.kqb", "FluidTension", "220-275µs"},
    {"img/e33.kqb", "img/e50.kqb", "InnerKnee", "250-300µs"},
    {"img/e37.kqb", "img/e50.kqb", "Knee", "220-250µs"},
    {"img/e38.kqb", "img/e50.kqb", "AnkleMalaise", "220-250µs"},
};
constexpr ElectrodePage area7[] = {
    {"img/e34.kqb", "img/e50.kqb", "Calves", "220-275µs"},
    {"img/e35.kqb", "img/e50.kqb", "TibialisAnterior", "220-250µs"},
    {"img/e36.kqb", "img/e50.kqb", "Peroneus", "220-275µs"},
    {"img/e39.kqb", "img/e50.kqb", "Ankles", "220µs"},
    {"img/e40.kqb", "img/e50.kqb", "Metatarsus", "220-250µs"},
    {"img/e41.kqb", "img/e50.kqb", "FeetRegeneration", "220µs"},
    {"img/e42.kqb", "img/e50.kqb", "FeetStimulation", "220µs"},
    {"img/e43.kqb", "img/e50.kqb", "SoleOfFoot", "220µs"},
    {"img/e44.kqb", "img/e50_30.kqb", "Heel", "220µs"},
};

// An area's pages and their count, which lets pageOf bound-check without knowing each array's
// length.
struct AreaPages {
    const ElectrodePage* pages;
    int count;
};

// The count is taken from the array's length, so adding a row updates it: area7 has 9 rows, giving
// count 9 and lastPage 8.
template <size_t N>
constexpr AreaPages pagesOf(const ElectrodePage (&pages)[N]) {
    return AreaPages{pages, int(N)};
}

// The order must follow BODY_AREA_KEYS, and index 5 must stay the probe area, because
// ElectrodeScreen compares against BODY_AREA_PROBE.
constexpr AreaPages areas[BODY_AREA_COUNT] = {
    pagesOf(area0), pagesOf(area1), pagesOf(area2), pagesOf(area3),
    pagesOf(area4), pagesOf(area5), pagesOf(area6), pagesOf(area7),
};

// The fallback row for any lookup outside the table: all four fields are "Empty".
constexpr ElectrodePage NO_PAGE{EMPTY, EMPTY, EMPTY, EMPTY};

// Both the area and the page are checked. For example, (1, 4) is outside because area1 has pages
// 0..3, so NO_PAGE is returned.
const ElectrodePage& pageOf(int bodyPart, int page) {
    if (bodyPart < 0 || bodyPart >= BODY_AREA_COUNT || page < 0 || page >= areas[bodyPart].count) {
        return NO_PAGE;
    }
    return areas[bodyPart].pages[page];
}

}  // namespace

// Each of the four lookups returns one field of the same row, so they always agree on whether the
// pair is in the table.
const char* ElectrodeScreen::imagePlacement(int bodyPart, int page) { return pageOf(bodyPart, page).placement; }

const char* ElectrodeScreen::imageSize(int bodyPart, int page) { return pageOf(bodyPart, page).size; }

const char* ElectrodeScreen::getBodyArea(int bodyPart, int page) { return pageOf(bodyPart, page).muscle; }

const char* ElectrodeScreen::getPulse(int bodyPart, int page) { return pageOf(bodyPart, page).pulse; }

// Every area has at least one row, so the result is never negative. An area outside the table
// gives 0, which the screen treats as a single page with inert chevrons.
int ElectrodeScreen::lastPageOf(int bodyPart) {
    if (bodyPart < 0 || bodyPart >= BODY_AREA_COUNT) {
        return 0;
    }
    return areas[bodyPart].count - 1;
}
