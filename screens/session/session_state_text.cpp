// The session's state text: the thirteen fields through which the device mirrors the screen's
// controls (threshold buttons, stop request, traces, SD card, template settings, bar graph,
// run and pause). A text that holds fewer fields changes only those it holds.

#include "screens/session/session_screen.h"

#include <algorithm>

#include "gfx/builtin_images.h"
#include "i18n/format_buffer.h"
#include "screens/session/session_rules.h"

namespace {

// The device's start or stop of a run follows its state text after this delay.
constexpr unsigned RUN_CHANGE_DELAY_MS = 50;

}  // namespace

// The arguments follow the field order that deserialize's switch reads back, so moving one shifts
// every field after it; booleans go out as 0 or 1, the trial count, line width and pause selector
// as they are.
std::string SessionScreen::serialize() const {
    return format::FormatBuffer<1024>::raw("%d %d %d %d %d %d %d %d %d %d %d %d %d", int(leftUp->isHidden()),
                                           int(rightUp->isHidden()), int(leftDown->isHidden()),
                                           int(rightDown->isHidden()), int(manager.stopRequest != 0),
                                           int(graph.traceOn[0]), int(graph.traceOn[1]), int(manager.sdCardPresent),
                                           manager.templateTrials, int(graph.barGraph), manager.templateLineWidth,
                                           int(stopped), pauseSelector);
}

bool SessionScreen::deserialize(const std::string& text) {
    // Zeroed so that slots past the parsed count hold 0, though the loop below never reads them.
    int f[SESSION_STATE_FIELDS] = {};
    const int count = session_parseStateText(text, f);
    // A text with no field changes no control and reports failure.
    if (count == 0) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int v = f[i];
        // Field numbers are 1-based, so a text of four fields stops after rightDown and leaves
        // fields 5 to 13 as they are.
        switch (i + 1) {
        case 1:
            leftUp->setHidden(v != 0);
            break;
        case 2:
            rightUp->setHidden(v != 0);
            // Only a value of exactly 1 moves the tile; any other nonzero value hides the button
            // and passes false.
            moveEmgSettingsTile(v == 1);
            break;
        case 3:
            leftDown->setHidden(v != 0);
            break;
        case 4:
            rightDown->setHidden(v != 0);
            break;
        case 5:
            manager.stopRequest = v != 0;
            break;
        case 6:
            graph.traceOn[0] = v != 0;
            break;
        case 7:
            graph.traceOn[1] = v != 0;
            break;
        case 8:
            manager.sdCardPresent = v != 0;
            break;
        case 9:
            // An out-of-range count is pulled back into range: a negative one becomes 0.
            manager.templateTrials = std::clamp(v, 0, TEMPLATE_MOST_TRIALS);
            break;
        case 10:
            graph.setBarGraphStatus(v != 0);
            // Only the EMG display screen carries the bar-graph toggle icon.
            if (type == EmgDisplay) {
                barGraphTile->setTileIcon(v != 0 ? image_icon_toggletoemggraph : image_icon_toggletobargraph);
            }
            break;
        case 11:
            manager.templateLineWidth = std::clamp(v, TEMPLATE_LINE_WIDTH_MIN, TEMPLATE_LINE_WIDTH_MAX);
            break;
        case 12:
            // Acts only on a change, so repeating the current run state schedules nothing.
            if ((v != 0) != stopped) {
                const bool stop = v != 0;
                setTimeout([this, stop] { stop ? stopButtonPressed(false) : startButtonPressed(); },
                           RUN_CHANGE_DELAY_MS);
                // Set now rather than in the delayed call, so a second identical text within the
                // 50 ms sees the new state and schedules no second start or stop.
                stopped = stop;
            }
            break;
        case 13:
            // Only 1 (pause) and 2 (resume) act; 0 or any other value leaves pauseSelector as it
            // is.
            if ((v == 1 || v == 2) && v != pauseSelector) {
                v == 1 ? pause(true) : resume(true);
                pauseSelector = v;
            }
            break;
        default:
            break;
        }
    }
    return true;
}
