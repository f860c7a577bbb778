#pragma once
// The eight body areas of the electrode placement guide, in the order the placement screen
// shows them; an area's index is also the body-area number of its electrode screen. Constant.

inline constexpr int BODY_AREA_COUNT = 8;

// The translation keys of the areas' names.
inline constexpr const char* BODY_AREA_KEYS[BODY_AREA_COUNT] = {
    "HeadAndNeck", "UpperBodyAndArms", "LowerBackAndTorso", "UpperLegs",
    "LowerArms",   "PelvicFloor",      "KneesJoints",       "LowerLegs",
};

// The pelvic-floor area has one page of its own, about the vaginal probe.
inline constexpr int BODY_AREA_PROBE = 5;
