#pragma once
// Where the session places its elements: frame pixels, or grid units of 32 pixels for the tiles
// that move. The tiles that stay put take the configured button places of widgets/ui_config.h.
// Constant; any thread.

#include "gfx/image.h"
#include "model/channels.h"

// The graph: right of the phase list in a multi-phase programme, across the frame otherwise.
inline constexpr rect SESSION_GRAPH{0, 128, 1280, 660};
inline constexpr rect SESSION_GRAPH_MULTI_PHASE{260, 128, 1020, 660};

// The EMG settings tile over the graph of a multi-phase programme (grid units): wide while the
// right threshold buttons are hidden, narrow beside them; the one-channel layout keeps it in
// the bottom row.
inline constexpr rect SESSION_EMG_SETTINGS_WIDE{29, 7, 10, 5};
inline constexpr rect SESSION_EMG_SETTINGS_NARROW{29, 7, 5, 5};
inline constexpr rect SESSION_EMG_SETTINGS_ONE_CHANNEL{10, 25, 5, 5};

// The info and warning lines.
inline constexpr rect SESSION_INFO_LINE{120, 160, 1080, 660};
inline constexpr rect SESSION_INFO_LINE_MULTI_PHASE{400, 160, 800, 660};
inline constexpr rect SESSION_WARNING_LINE{120, 160, 280, 660};
inline constexpr rect SESSION_WARNING_LINE_MULTI_PHASE{820, 160, 280, 660};

// The session clock's icon in the header row; it stands this much further left while the
// clinician lock is on (the lock's icon takes its place), and the title is cut where it begins.
inline constexpr int SESSION_CLOCK_X = 652;
inline constexpr int SESSION_CLOCK_LOCK_SHIFT = 76;
inline constexpr int session_clockX(bool locked) { return SESSION_CLOCK_X - (locked ? SESSION_CLOCK_LOCK_SHIFT : 0); }

// The inline elements of the bottom bar (their x and y).
inline constexpr rect SESSION_TIME_LINE{512, 12, 0, 0};
inline constexpr rect SESSION_LEFT_BOX{0, 788, 0, 0};
inline constexpr rect SESSION_CHANNEL_2{300, 816, 0, 0};
inline constexpr rect SESSION_CHANNEL_3{532, 816, 0, 0};
inline constexpr rect SESSION_RIGHT_BOX{952, 788, 0, 0};
inline constexpr rect SESSION_SINGLE_VALUE{800, 816, 0, 0};
inline constexpr rect SESSION_PAUSE_TEXT{608, 704, 0, 0};

// The current columns of the stimulating channels along the bottom, channel k from
// SESSION_CURRENT_LEFT + k * SESSION_CURRENT_PITCH.
inline constexpr int SESSION_CURRENT_LEFT = 260;
inline constexpr int SESSION_CURRENT_PITCH = 256;
inline constexpr int SESSION_BOTTOM_TOP = 788;
inline constexpr int SESSION_FRAME_BOTTOM = 959;

// Centres of the channel circles of the multi-phase picture without the ball view.
inline constexpr int SESSION_CIRCLE_Y = mirror_channels == 1 ? 432 : 500;
// The targets and balls of the EMG ball view.
inline constexpr int SESSION_BALL_TARGET_Y = 552;
