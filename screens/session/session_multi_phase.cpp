// The multi-phase programme's own painting: which of graph and picture shows in each phase, the
// panels, the picture of the channels (circles with their ripples while stimulating, the EMG
// ball view while measuring), the phase list, and the end of the programme.

#include "screens/session/session_screen.h"

#include <algorithm>
#include <string>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/circle.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "gfx/text_area.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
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

// Paints the multi-phase session. processMultiPhase runs each frame from processKind: it decides
// from the live mode and the phase type whether the graph or the channel picture shows, and keeps
// the start and stop tiles in step. It then paints the left and bottom panels, the picture or the
// graph's ball mode, and the phase list. drawChannels lays out circleX and circleY, which the
// ripples, the EMG ball view and the circles share. blinkCount, restarted by the device's notice
// bits, times when the warning line replaces the info line.
constexpr uint16_t LEFT_PANEL = 0x4228;
constexpr uint16_t BOTTOM_PANEL = 0x632C;
constexpr uint16_t RELAXED_BALL = 0x0400;
constexpr int CIRCLE_RADIUS = 80;
constexpr int CIRCLE_HOLE = 64;

// Phases whose picture replaces the graph: synchronous and alternating stimulation, and the
// hand-switch phase that ends a programme.
bool showsPicture(int p) {
    // These phases show the channel picture in every live mode; in stimulation mode the graph also
    // shows only in ETS phases.
    return p == KQ_PHASE_STIM_SYN || p == KQ_PHASE_STIM_ALT || p == KQ_PHASE_STIM_SWITCH;
}

void textIn(image* target, uint16_t colour, const trueFont* font, rect area, textAlign_type align,
            const std::string& text) {
    textArea_params params{align, 0, nullptr, 0, nullptr, false};
    gfx_drawTextArea(target, colour, font, area, &params, text.c_str());
}

rect areaAt(int x, int y, int w, int h) {
    return rect{int16_t(x), int16_t(y), uint16_t(w), uint16_t(h)};
}

}  // namespace

void SessionScreen::processMultiPhase() {
    const int p = phaseType();
    const bool ets = kqdevice_phase_is_ets(p);
    // The end-of-phase sound plays on the turn in which the device reports a new phase.
    if (session_phaseChanged()) {
        manager.sessionEndPhaseSound();
    }

    bool graphShown = false;
    bool stopControlled = false;
    if (manager.liveMode != LIVE_MODE_STIM) {
        graphShown = !showsPicture(p);
        // The stop tile is shown here only while EMG is being measured in a running session with
        // the graph up; in every other case it is hidden below.
        if (graphShown && manager.liveMode == LIVE_MODE_EMG && session_running()) {
            stopTile->setHidden(false);
            stopControlled = true;
        }
    } else {
        graphShown = ets && !showsPicture(p);
    }
    graph.setHidden(!graphShown);
    emgSettingsTile->setHidden(!graphShown);

    if (!stopControlled) {
        stopTile->setHidden(true);
        if (!session_running()) {
            // While stopped, a start requested by the device is taken only in ETS or EMG phases,
            // with the settings tile visible and starting not blocked.
            if ((ets || p == KQ_PHASE_EMG) && manager.startRequest != 0 && emgSettingsTile->visible() &&
                manager.startBlocked == 0) {
                startButtonPressed();
            }
            if (session_phaseChanged()) {
                // A phase change while stopped resets the controls, keeping the info line, and
                // hides the settings tile until the next frame decides again.
                stopButtonPressed(true);
                emgSettingsTile->setHidden(true);
            }
        }
    }

    image* target = __framebuffer[1];
    // The left panel covers x 0 to 259, the strip left of the multi-phase graph, which starts at
    // 260.
    gfx_fillColorA(target, 0, 128, 259, SESSION_FRAME_BOTTOM, LEFT_PANEL, 255);
    gfx_fillColorA(target, 260, SESSION_BOTTOM_TOP, 1279, SESSION_FRAME_BOTTOM, BOTTOM_PANEL, 255);

    if (graph.isHidden()) {
        drawChannels(p);
    } else {
        graph.setDoubleBallMode(false);
    }
    drawPhaseList();

    // In the hand-switch phase drawTimeLine paints nothing, so a "--:--" clock stands in its
    // place, shifted left by the lock as well.
    if (p == KQ_PHASE_STIM_SWITCH) {
        const int locked = kqdev.deviceLocked != 0 ? 1 : 0;
        gfx_drawTextFA(target, 0xD69A, opacity, font_segoe_17, 752 - SESSION_CLOCK_LOCK_SHIFT * locked, 36, "--:--");
        gfx_blit_masked_alpha(image_icon_clock_new, session_clockX(locked != 0), 12, target, 0x8410, opacity);
    }
}

void SessionScreen::drawChannels(int p) {
    image* target = __framebuffer[1];
    const rect g = graph.bound;
    for (int k = 0; k < 4; ++k) {
        if (mirror_channels == 4) {
            // Four channels take the centres of eighths: with x 260 and width 1020, channel 1 is
            // at 387 and channel 2 at 642. Two channels use quarters, and channels 3 and 4 share
            // the places of 1 and 2.
            circleX[k] = g.x + g.w * (2 * k + 1) / 8;
        } else if (mirror_channels == 2) {
            circleX[k] = g.x + g.w * (2 * (k % 2) + 1) / 4;
        } else {
            circleX[k] = g.x + g.w / 2;
        }
        // In ball mode the y of each ball comes from drawEmgDoubleBallGame, so only the
        // stimulation picture uses the fixed circle row.
        if (!graph.doubleBallMode()) {
            circleY[k] = SESSION_CIRCLE_Y;
        }
    }
    int currents[4];
    for (int k = 0; k < 4; ++k) {
        currents[k] = manager.liveCurrent(k);
    }
    ripple->configureRipples(circleX, circleY, channelColours, currents, manager.liveFrequency,
                             manager.livePulseWidth, manager.liveMode == LIVE_MODE_STIM);
    // The upper ripples appear only once blinkCount has passed 5.
    if (blinkCount > 5) {
        ripple->enableUpperRipples();
    } else {
        ripple->disableUpperRipples();
    }

    if (manager.liveMode != LIVE_MODE_EMG) {
        graph.setDoubleBallMode(false);
        channelColours[0] = config_color_channel_1;
        channelColours[1] = config_color_channel_2;
    } else {
        // The ball game recolours the balls, so the stimulation branch restores the channel
        // colours when it takes over.
        drawEmgDoubleBallGame();
    }
    if (ripple->stimActive) {
        ripple->drawRipples(opacity);
    }
    // Four channels: the two balls move in from the outer places towards the middle. With two,
    // they stay at their channels' places.
    if (graph.doubleBallMode() && mirror_channels == 4) {
        circleX[0] += graph.thresholdXOffset();
        circleX[1] = circleX[3] - graph.thresholdXOffset();
    }
    drawChannelCircles();

    // Only notice bits 1 and 2 count, and only when they changed and are set in this turn; either
    // restarts the blink count.
    if ((session_noticeChanged() & session_noticeBits() & 0x06) != 0) {
        blinkCount = 0;
    }

    if (manager.liveMode == LIVE_MODE_STIM) {
        if (session_running()) {
            const uint32_t now = get_ticks_count();
            if (ticks_reached(now, refreshTimer)) {
                // While stimulating, the lines change once a second: for the first six ticks the
                // info line shows, then the warning line; the info line stays only in the
                // hand-switch phase.
                refreshTimer = now + 1000;
                if (blinkCount < 6) {
                    infoLine->setHidden(false);
                    warningLine->setHidden(true);
                } else {
                    infoLine->setHidden(p != KQ_PHASE_STIM_SWITCH);
                    warningLine->setHidden(false);
                }
                // The count stops at 32766 so it never overflows its range.
                if (blinkCount <= 32765) {
                    ++blinkCount;
                }
            }
        } else {
            infoLine->setHidden(false);
        }
        textIn(target, BLACK, font_segoe_18b, areaAt(-52, 680, 1080, 144), TEXT_ALIGN_RIGHT,
               format::FormatBuffer<36>::raw("%i Hz   %i µS", int(manager.liveFrequency), int(manager.livePulseWidth)));
        // In the hand-switch phase, with status bit 0x08 set, the texts are cleared; the info text
        // only after the first six ticks.
        if (p == KQ_PHASE_STIM_SWITCH && (kqdev.deviceStatus & 0x08) != 0) {
            if (blinkCount > 5) {
                infoLine->text.clear();
            }
            warningLine->text.clear();
        }
    } else if (manager.liveMode == LIVE_MODE_EMG) {
        if (p == KQ_PHASE_STIM_SWITCH && (kqdev.deviceStatus & 0x08) != 0) {
            infoLine->text.clear();
            warningLine->text.clear();
        }
        stopTile->setHidden(false);
        textIn(target, BLACK, config_main_screen_font_big, areaAt(244, 700, 1036, 144), TEXT_ALIGN_CENTER,
               i18n("Relax"));
        // The EMG picture has no ripples, so those left from stimulation are dropped.
        resetRipples();
    }
}

void SessionScreen::drawEmgDoubleBallGame() {
    image* target = __framebuffer[1];
    // A one-channel unit has one ball; the others have two, for channels 1 and 2.
    const int balls = mirror_channels == 1 ? 1 : 2;
    const uint32_t now = get_ticks_count();
    for (int k = 0; k < balls; ++k) {
        const int32_t emg = manager.liveEmg(k);
        const uint32_t threshold = manager.liveThreshold[k];
        // A negative EMG reading counts as 0; e.g. with a threshold of 50, a reading of 30 is
        // under it.
        if (uint32_t(std::max<int32_t>(emg, 0)) < threshold) {
            // One timer serves both balls: a channel over its threshold holds both balls in their
            // channel colour for a second before either turns to the relaxed colour.
            if (relaxTimer == 0 || ticks_reached(now, relaxTimer)) {
                channelColours[k] = RELAXED_BALL;
            }
        } else {
            relaxTimer = now + 1000;
            channelColours[k] = config_color_channel[k];
        }
        circleY[k] = session_ballY(emg, threshold);
    }

    const int x0 = background.absBound().x;
    const int outer = mirror_channels == 1 ? 96 : 144;
    const int inner = mirror_channels == 1 ? 56 : 92;
    const int offset = mirror_channels == 4 ? graph.thresholdXOffset() : 0;
    auto targetAt = [&](int x) {
        gfx_drawAAFilledCircleA(target, x0 + x, SESSION_BALL_TARGET_Y, outer, 0xC618, 255);
        gfx_drawAAFilledCircleA(target, x0 + x, SESSION_BALL_TARGET_Y, inner, WHITE, 255);
    };
    // The targets follow the balls: on four channels they move by the threshold offset from the
    // outer places, on two they stand at channels 1 and 2, and with one displayed channel only the
    // first is drawn.
    targetAt(circleX[0] + offset);
    if (mirror_channels > 1 && !session_singleChannelDisplay()) {
        targetAt(mirror_channels == 4 ? circleX[3] - offset : circleX[1]);
    }
    graph.setDoubleBallMode(true);
    // The graph's thresholds are drawn at the targets' height, so the line lies across the target
    // rings.
    graph.setThresholdY(SESSION_BALL_TARGET_Y);
    // The threshold texts stand where a drawn graph would put them.
    graph.plotLeft = int16_t(graph.absBound().x + 120);
    graph.drawThresholds();
    if (mirror_channels == 1) {
        graph.setThresholdXOffset(0);
    }
}

void SessionScreen::drawChannelCircles() {
    image* target = __framebuffer[1];
    // Stimulation shows up to four circles; EMG shows two, or one with the single-channel display,
    // never more than the unit has.
    int shown = manager.liveMode == LIVE_MODE_STIM ? 4 : session_singleChannelDisplay() ? 1 : 2;
    shown = std::min(shown, mirror_channels);
    const int x0 = background.absBound().x;
    const trueFont* font = config_main_screen_font_small;
    for (int k = 0; k < shown; ++k) {
        const int x = x0 + circleX[k];
        const int y = circleY[k];
        const std::string label = "CH." + std::to_string(k + 1);
        gfx_drawAAFilledCircleA(target, x, y, CIRCLE_RADIUS, channelColours[k], 255);
        textIn(target, WHITE, font, areaAt(x - 52, y - 24, 160, 144), TEXT_ALIGN_LEFT, label);
        // A channel with no current gets a white hole; its label is redrawn in black unless the
        // channel is tripped off, in which case only the white label remains.
        if (manager.liveCurrent(k) == 0) {
            gfx_drawAAFilledCircleA(target, x, y, CIRCLE_HOLE, WHITE, 255);
            if (((kqdev.tripOffFlags >> k) & 1) == 0) {
                textIn(target, BLACK, font, areaAt(x - 52, y - 24, 160, 144), TEXT_ALIGN_LEFT, label);
            }
        }
    }
}

void SessionScreen::drawPhaseList() {
    image* target = __framebuffer[1];
    // The list shows no more phases than there are boxes; each row is 164 pixels lower, so phases
    // 1 to 3 start at y 160, 324 and 488.
    const int phases = std::min<int>(manager.liveProgram.count, int(phaseBoxes.size()));
    const int x0 = background.absBound().x;
    for (int i = 0; i < phases; ++i) {
        const int y = 160 + 164 * i;
        // The touch area of each phase is refreshed every frame to the row drawn.
        phaseBoxes[size_t(i)] = rect{0, int16_t(y), 260, 120};
        gfx_drawRoundedRectWithOutline(target, 0x8410, 0xAD55, 4, rect{4, int16_t(y - 12), 240, 140}, 32,
                                       GFX_CORNERS_ALL, 255);
        const int type = manager.liveProgram.phases[i].type;
        // livePhase counts from 1, so the running phase's icon gets the highlight colour.
        const uint16_t colour = manager.livePhase == i + 1 ? 0xFFE0 : WHITE;
        if (const image* icon = session_phaseIcon(type)) {
            gfx_blit_masked_alpha(icon, x0 + 40, y, target, colour, opacity);
        }
        // The BST phase gets a "BST" label over its box.
        if (type == KQ_PHASE_STIM_BST) {
            textIn(target, colour, config_main_screen_font_big, areaAt(4, y + 8, 240, 140), TEXT_ALIGN_CENTER, "BST");
        }
    }
}

void SessionScreen::resetRipples() {
    ripple->ripples.clear();
}
