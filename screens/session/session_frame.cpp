// The session's frame: before its elements draw, the screen is brought into line with the model
// (info text, the device's start and stop requests, the template clock, which elements show,
// whether the session must leave), then the elements draw, then the trip-off icons. Also the
// background around the graph.

#include "model/program_modes.h"
#include "screens/session/session_screen.h"

#include <algorithm>
#include <string>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/rounded_rect.h"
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
#include "screens/session/session_targets.h"
#include "widgets/ui_config.h"

namespace {

// Builds each session frame in a fixed order. draw() first brings the screen's elements into line
// with the model: the prompt, the device's stop and start requests, the per-type element state and
// whether to leave. Then it lets ecpp::Screen draw the elements, and paints the trip-off marks on
// top in stimulation mode. The multi-phase and template parts are delegated to processMultiPhase
// and processTemplateMode. drawBackground paints only the bands above and below the graph and
// fills the graph itself. TRIP_OFF_BLINK_MS is the half-period of the trip-off blink: shown for
// one period, hidden for the next.
constexpr uint32_t TRIP_OFF_BLINK_MS = mirror_channels == 1 ? 750 : 1000;

}  // namespace

void SessionScreen::drawBackground() {
    image* target = __framebuffer[1];
    if (target == nullptr) {
        return;
    }
    const rect g = graph.absBound();
    // Example: a graph at y 128 with height 660 gives bands 0 to 127 and 788 to the frame's last
    // row; the strips beside the graph are left to the elements.
    const int top = std::clamp<int>(g.y, 0, target->height);
    const int bottom = std::clamp<int>(g.y + g.h, 0, target->height);
    auto band = [&](int y1, int y2) {
        if (y1 > y2) {
            return;
        }
        // A background image is copied row for row; without one, the plain colour is used unless
        // the manager asks for no fill.
        if (manager.backgroundImage != nullptr) {
            gfx_blitSource(manager.backgroundImage, 0, y1, target, 0, uint16_t(y1), uint16_t(target->width - 1),
                           uint16_t(y2));
        } else if (!manager.noFill) {
            gfx_fillColorA(target, 0, y1, target->width - 1, y2, manager.background, 255);
        }
    };
    band(0, top - 1);
    band(bottom, target->height - 1);
    gfx_fillColorA(target, g.x, g.y, g.x + g.w - 1, g.y + g.h - 1, 0xFFFF, 255);
}

std::string SessionScreen::phaseTimeRemaining() const {
    // e.g. 75 seconds gives "remainingPhaseTime: 01:15" with the translated label.
    const int seconds = manager.phaseSecondsLeft;
    return std::string(i18n("remainingPhaseTime")) + ": " +
           format::FormatBuffer<36>::raw("%02d:%02d", seconds / 60, seconds % 60);
}

void SessionScreen::processMainPrompt() {
    const int p = phaseType();
    // The open-EMG phase has no prompt at all.
    if (p == KQ_PHASE_OPEN_EMG) {
        infoLine->text.clear();
    } else if (session_running() && kqdevice_phase_is_ets(p)) {
        // The running ETS phase walks through the prompts as etsIntroCount rises: 0 gives the
        // begin text, 1 the ETS explanation, and 2 the phase time left.
        infoLine->text = etsIntroCount == 0   ? std::string(i18n(beginKey))
                         : etsIntroCount == 1 ? std::string(i18n(etsInfoKey))
                                              : phaseTimeRemaining();
    } else if (session_running() || p == KQ_PHASE_EMG) {
        infoLine->text = phaseTimeRemaining();
    } else {
        infoLine->text = i18n(beginKey);
    }
}

void SessionScreen::processKind() {
    const bool emgRunning = manager.liveMode == LIVE_MODE_EMG && session_running();
    switch (type) {
    // A template session always shows its graph with only the first trace and keeps settings and
    // info hidden while in its trials; the stop tile shows only while EMG is measured.
    case Template:
        processTemplateMode();
        drawTemplateClock(opacity);
        graph.setHidden(false);
        graph.traceOn[1] = false;
        emgSettingsTile->setHidden(false);
        stopTile->setHidden(!emgRunning);
        if (manager.templateState == TEMPLATE_TRIALS) {
            settingsTile->setHidden(true);
            infoTile->setHidden(true);
        }
        break;
    case MultiPhase:
        processMultiPhase();
        break;
    case EmgWorkRest:
    case Ets:
        graph.setHidden(false);
        emgSettingsTile->setHidden(false);
        stopTile->setHidden(!emgRunning);
        break;
    case EmgDisplay:
        // The plain EMG display never shows a stop tile.
        stopTile->setHidden(true);
        break;
    }
}

void SessionScreen::leaveTo(const std::shared_ptr<ecpp::Screen>& screen) {
    // The switch takes a moment, during which this screen still draws: it is asked for once.
    leaving = true;
    if (screen) {
        switchScreen(screen);
    }
}

void SessionScreen::processLeaving() {
    if (leaving) {
        return;
    }
    const int p = phaseType();
    const bool over = !session_running() || session_finishFlag();
    // Without a hand switch, the session goes home only when the hand-switch phase is over; once
    // that happens, leaving stops any further check.
    if (session_rbsState() <= 1) {
        if (p == KQ_PHASE_STIM_SWITCH && over) {
            leaving = true;
            switchScreen(SCREEN_MAIN.name);
        }
    } else if (type == MultiPhase && p != KQ_PHASE_STIM_SWITCH && over) {
        // With a hand switch, a multi-phase programme that ends outside the hand-switch phase
        // records the main screen in the history before opening the stimulation list in
        // hand-switch mode.
        manager.appendScreenCode(SCREEN_MAIN.code);
        leaveTo(session_stimProgrammesScreen(manager, HAND_SWITCH_MODE, false));
    }
}

void SessionScreen::processStartButton() {
    // A start requested by the device is taken only while nothing runs, for work/rest, ETS or
    // template sessions, with the EMG settings tile visible and starting not blocked.
    if (!session_running() && (type == EmgWorkRest || type == Ets || type == Template) && manager.startRequest != 0 &&
        emgSettingsTile->visible() && manager.startBlocked == 0) {
        startButtonPressed();
    }
    // The request is cleared every frame, so one that could not be taken is dropped, not kept for
    // later.
    manager.startRequest = 0;
}

void SessionScreen::draw() {
    refreshHeader(*header);
    // The title ends before the session clock, wherever the lock puts it.
    header->cutTitleBefore(session_clockX(kqdev.deviceLocked != 0));
    processMainPrompt();
    // The device's stop request is handled before processKind, so the per-type state of this frame
    // already sees the stopped session.
    if (manager.stopRequest != 0) {
        stopButtonPressed(false);
        manager.stopRequest = 0;
    }
    // The graph takes the thresholds the device last reported each frame, so a stepped threshold
    // shows once the device confirms it.
    graph.thresholds[0] = manager.liveThreshold[0];
    graph.thresholds[1] = manager.liveThreshold[1];
    processKind();
    processLeaving();

    if (graph.isHidden()) {
        manager.graphActive = false;
        graph.setOnScreen(false);
    } else if (active) {
        manager.graphActive = false;
        graph.setOnScreen(true);
    }

    processStartButton();
    // Template sessions manage these two tiles in processKind; the others hide them exactly while
    // a session runs.
    if (type != Template) {
        settingsTile->setHidden(session_running());
        infoTile->setHidden(session_running());
    }
    if (type == EmgDisplay) {
        // Every frame of the plain EMG display asks the manager to allow stimulation and to stop.
        manager.allowStim();
        manager.stop();
    }
    // The right threshold buttons never show with one displayed channel or with the second trace
    // off, whatever the touches did.
    if (session_singleChannelDisplay() || !graph.traceOn[1]) {
        rightUp->setHidden(true);
        rightDown->setHidden(true);
    }

    ecpp::Screen::draw();

    // The trip-off marks come after the elements so they lie on top of them.
    if (manager.liveMode == LIVE_MODE_STIM) {
        tripOffCheck();
    }
}

void SessionScreen::tripOffCheck() {
    image* target = __framebuffer[1];
    // One bit per channel the unit has: four channels give the mask 0x0F, and flags outside it are
    // ignored.
    const uint8_t channelBits = uint8_t((1u << mirror_channels) - 1u);
    const uint8_t off = kqdev.tripOffFlags & channelBits;
    const uint32_t now = get_ticks_count();
    const bool due = ticks_reached(now, blinkTimer);
    if (off == 0) {
        // With no channel tripped, the blink is switched off only when its timer is due, and the
        // timer is not re-armed.
        if (due) {
            blinkOn = false;
        }
        return;
    }
    if (due) {
        // Each due tick re-arms the timer and flips the blink, so the marks show for one period
        // and vanish for the next.
        blinkTimer = now + TRIP_OFF_BLINK_MS;
        blinkOn = !blinkOn;
    }
    if (!blinkOn) {
        return;
    }
    const bool ets = type == Ets || (type == MultiPhase && kqdevice_phase_is_ets(phaseType()));
    // A one-channel unit shows a text panel in place of the icon; in an ETS session the panel
    // moves 80 pixels left.
    if (mirror_channels == 1) {
        const int x = background.absBound().x;
        const int d = type == Ets ? 80 : 0;
        gfx_drawRoundedRect(target, 0xD69A, rect{int16_t(x + 280 - d), 148, 960, 360}, 16, GFX_CORNERS_ALL, 255);
        textArea_params params{TEXT_ALIGN_CENTER, 0, nullptr, 0, nullptr, false};
        gfx_drawTextArea(target, 0x0000, config_main_screen_font_big, rect{int16_t(x + 320 - d), 188, 880, 184},
                         &params, i18n("TripOffText"));
        return;
    }
    for (int k = 0; k < mirror_channels; ++k) {
        if ((off >> k) & 1) {
            if (ets) {
                // Icons follow the 256-pixel channel pitch; the ETS layout puts them in the bottom
                // bar, the others over the picture.
                gfx_blit_masked_alpha(image_noconn, 332 + 256 * k, 832, target, 0xFFFF, 255);
            } else {
                gfx_blit_masked_alpha(image_noconn, 328 + 256 * k, 460, target, 0x0000, 255);
            }
        }
    }
}
