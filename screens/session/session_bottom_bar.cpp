// The session's bottom bar and time line, drawn by inline elements: the EMG value boxes while
// the device measures, the current columns of the channels while it stimulates, the cycle
// counter, the session clock and the "Pause" text.

#include "screens/session/session_screen.h"

#include <algorithm>
#include <string>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/format_emg.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "protocol/device_state.h"
#include "protocol/program_record.h"
#include "screens/session/session_device.h"
#include "screens/session/session_layout.h"
#include "screens/session/session_rules.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

// Paints the session's bottom bar and the clock of its header row straight into the back frame
// buffer. Each draw method is called as an inline element with its own x, y and fade alpha, and
// chooses its content from the manager's live mode. In EMG mode it paints µV boxes for channels 1
// and 2. In stimulation mode it paints a coloured mA column per channel at SESSION_CURRENT_LEFT +
// 256 * channel. The cycle counter joins either side while the running phase counts work/rest
// cycles. The one-channel layout uses drawSingleValue in place of the two boxes.
constexpr uint16_t GREYED = 0x8410;
constexpr uint16_t COUNTER = 0xFFDF;

// Draws text inside a box of the back buffer with the given alignment and alpha; the int arguments
// are narrowed to the rect's 16-bit fields.
void textIn(uint16_t colour, uint8_t alpha, const trueFont* font, int x, int y, int w, int h, textAlign_type align,
            const std::string& text) {
    textArea_params params{align, 0, nullptr, 0, nullptr, false};
    gfx_drawTextAreaA(__framebuffer[1], colour, alpha, font, rect{int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)},
                      &params, text.c_str());
}

// "done/total" of the work/rest cycles of the phase; a count of cycles left above the total
// counts as none done.
std::string cycles() {
    // Example: total 10 with 10 left gives "1/10", with 3 left "8/10"; with 12 left the difference
    // is negative and is held at 0.
    const int total = kqdev.cyclesTotal;
    const int done = std::max(total - int(kqdev.cyclesLeft) + 1, 0);
    return format::FormatBuffer<36>::raw("%u/%u", unsigned(done), unsigned(total));
}

}  // namespace

// The mA number of a channel is hidden only in an ETS session or an ETS phase, and only while that
// channel's bit in the device's trip-off flags is set.
bool SessionScreen::currentHidden(int channel) const {
    const bool ets = type == Ets || kqdevice_phase_is_ets(phaseType());
    return ets && ((kqdev.tripOffFlags >> channel) & 1) != 0;
}

void SessionScreen::drawTimeLine(int x, int y, uint8_t alpha) {
    // Outside EMG mode the clock shows only while a session runs; only work/rest, ETS and
    // multi-phase sessions have it, and the hand-switch phase paints its own "--:--" clock
    // instead.
    if (manager.liveMode != LIVE_MODE_EMG && !session_running()) {
        return;
    }
    if ((type != EmgWorkRest && type != Ets && type != MultiPhase) || phaseType() == KQ_PHASE_STIM_SWITCH) {
        return;
    }
    // With the clinician lock on, icon and time both move left by the lock shift so the lock's
    // icon fits.
    const int shift = kqdev.deviceLocked != 0 ? SESSION_CLOCK_LOCK_SHIFT : 0;
    // The icon is placed relative to the element's x, so an element at SESSION_TIME_LINE.x puts it
    // exactly at SESSION_CLOCK_X.
    gfx_blit_masked_alpha(image_icon_clock_new, x - shift + SESSION_CLOCK_X - SESSION_TIME_LINE.x, y, __framebuffer[1],
                          0x8410, alpha);
    const int seconds = manager.sessionSecondsLeft;
    // Minutes and seconds of the session time left, e.g. 125 s gives "02:05".
    textIn(0xD69A, alpha, font_segoe_17, x - shift + 300, y + 16, 120, 128, TEXT_ALIGN_RIGHT,
           format::FormatBuffer<36>::raw("%02d:%02d", seconds / 60, seconds % 60));
}

// The box tells its channel by its colour and place.
void SessionScreen::drawEmgBox(int x, int y, uint16_t colour, const std::string& value, bool show, uint8_t alpha) {
    // A zero box size skips the fill; the size is in units of 4 pixels, so a boxWidth of 60 fills
    // 240 pixels.
    if (boxWidth != 0 && boxHeight != 0) {
        gfx_fillColorA(__framebuffer[1], x, y, x + 4 * boxWidth - 1, y + 4 * boxHeight - 1, colour, alpha);
    }
    // With the trace off, the box keeps its place but shows no value.
    if (show) {
        textIn(WHITE, alpha, font_segoe_28b, x + 12, y + 36, 220, 4 * boxHeight, TEXT_ALIGN_CENTER, value);
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_small, x + 252, y + 80, "µV");
    }
}

void SessionScreen::drawChannelCurrent(int channel, uint8_t alpha) {
    if (manager.liveMode == LIVE_MODE_EMG || !session_running()) {
        return;
    }
    // Each stimulation draw stops the manager's block timer and clears the screen's repeat timer
    // before painting.
    manager.stop_block_timer();
    clearTimeout(repeatTimer);
    const int left = SESSION_CURRENT_LEFT + SESSION_CURRENT_PITCH * channel;
    // The column spans the full pitch of 256 pixels from the bar's top to the frame's bottom;
    // channel 1 starts at 260 + 256 = 516.
    gfx_fillColorA(__framebuffer[1], left, SESSION_BOTTOM_TOP, left + SESSION_CURRENT_PITCH - 1, SESSION_FRAME_BOTTOM,
                   config_color_channel[channel], alpha);
    if (!currentHidden(channel)) {
        // The number ends just left of its "mA", inside its own column.
        textIn(WHITE, alpha, font_segoe_28b, left - 160, 840, 308, 144, TEXT_ALIGN_RIGHT,
               format::FormatBuffer<36>::raw("%i", int(manager.liveCurrent(channel))));
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_small, left + 156, 888, "mA");
    }
}

void SessionScreen::drawLeftBox(int x, int y, uint8_t alpha) {
    if (manager.liveMode == LIVE_MODE_EMG) {
        // A channel whose trace is off gets the GREYED box with no value.
        drawEmgBox(x, y, graph.traceOn[0] ? config_color_channel_1 : GREYED, formatEmg(manager.liveEmg(0), true, false),
                   graph.traceOn[0], alpha);
    } else {
        drawChannelCurrent(0, alpha);
    }
}

void SessionScreen::drawRightBox(int x, int y, uint8_t alpha) {
    // With the device showing only channel 1, the right side stays empty in both modes.
    if (session_singleChannelDisplay()) {
        return;
    }
    const int p = phaseType();
    if (manager.liveMode == LIVE_MODE_EMG) {
        // A template session measures one channel only, so it gets no second box; the cycle
        // counter below may still show.
        if (type != Template) {
            drawEmgBox(x, y, graph.traceOn[1] ? config_color_channel_2 : GREYED,
                       formatEmg(manager.liveEmg(1), true, false), graph.traceOn[1], alpha);
        }
        // The counter is left out in the stimulation and hand-switch phases and in the open-EMG
        // phase, none of which counts work/rest cycles.
        if (session_running() && p != KQ_PHASE_STIM_SYN && p != KQ_PHASE_STIM_ALT && p != KQ_PHASE_STIM_SWITCH &&
            p != KQ_PHASE_OPEN_EMG) {
            drawCycleCounter();
        }
    } else if (session_running()) {
        // In stimulation mode the right side holds the fourth channel's column; units with fewer
        // channels draw only their columns from drawLeftBox and the other channel elements.
        if (mirror_channels == 4) {
            drawChannelCurrent(3, alpha);
        }
        if (p == KQ_PHASE_EMG) {
            drawCycleCounter();
        }
    }
}

void SessionScreen::drawCycleCounter() {
    // The info button's place is in 32-pixel grid units; the counter stands one unit to its right,
    // with its text above the icon.
    const int x = (config_button_info_coords.x + 1) * 32;
    const int y = config_button_info_coords.y * 32;
    // The counter is always drawn at full opacity, whatever alpha the calling element has.
    gfx_blit_masked_alpha(image_icon_trials, x, y + 48, __framebuffer[1], COUNTER, 255);
    gfx_drawTextA(__framebuffer[1], COUNTER, 255, config_main_screen_font_small, x, y + 8, cycles().c_str());
}

void SessionScreen::drawSingleValue(int x, int y, uint8_t alpha) {
    if (manager.liveMode == LIVE_MODE_EMG) {
        textIn(WHITE, alpha, font_segoe_33b, x, y, 340, 144, TEXT_ALIGN_RIGHT, formatEmg(manager.liveEmg(0), true, false));
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_big, x + 344, y + 40, "µV");
    } else {
        // As in drawChannelCurrent, the block and repeat timers are stopped before the current is
        // painted.
        manager.stop_block_timer();
        clearTimeout(repeatTimer);
        textIn(WHITE, alpha, font_segoe_33b, x, y, 308, 144, TEXT_ALIGN_RIGHT,
               format::FormatBuffer<36>::raw("%i", int(manager.liveCurrent(0))));
        gfx_drawTextA(__framebuffer[1], WHITE, alpha, config_main_screen_font_big, x + 304, y + 40, "mA");
    }
    const int p = phaseType();
    // In the one-channel layout the counter stands left of the value, and only in ETS or EMG
    // phases of a running session.
    if (session_running() && (kqdevice_phase_is_ets(p) || p == KQ_PHASE_EMG)) {
        gfx_blit_masked_alpha(image_icon_trials, x - 272, y + 8, __framebuffer[1], COUNTER, alpha);
        gfx_drawTextA(__framebuffer[1], COUNTER, alpha, config_main_screen_font_small, x - 168, y + 36,
                      cycles().c_str());
    }
}

void SessionScreen::drawPauseText(int x, int y, uint8_t alpha) {
    // pause() sets the selector to 1 and resume() to 2, so the text shows only between a pause and
    // the next resume.
    if (pauseSelector == 1) {
        gfx_drawTextA(__framebuffer[1], 0x0000, alpha, font_segoe_17, x, y, i18n("Pause"));
    }
}
