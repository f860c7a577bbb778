// The EMG template run: an initial stage of 10 s, then the template's trials of 10 s each, all
// timed from the start of the run on the UI clock; the trials' scores make the run's score,
// and the run's end opens its result screen. Also the run's clock in the header row.

#include "screens/session/session_screen.h"

#include <algorithm>
#include <cstring>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "model/model_templates.h"
#include "protocol/device_state.h"
#include "screens/session/session_layout.h"
#include "screens/session/session_rules.h"
#include "screens/session/session_targets.h"

namespace {

constexpr int EMG_ITEM_FIRST_TEMPLATE = 8;
constexpr uint16_t CLOCK_TEXT = 0xD69A;
constexpr uint16_t CLOCK_ICON = 0x8410;

}  // namespace

int SessionScreen::lastUsedTemplate() {
    const int t = manager.codedLastUsed() - manager.getModeOffset(4) - EMG_ITEM_FIRST_TEMPLATE;
    return t >= 0 && t < TEMPLATE_COUNT ? t : -1;
}

void SessionScreen::loadLastUsedTemplate() {
    const int t = lastUsedTemplate();
    if (t >= 0) {
        std::memcpy(&manager.templatePattern, &manager.templates[t], sizeof(TemplateRecord));
        model_templateCurve(manager.templatePattern, manager.templateCurve);
    }
}

void SessionScreen::restoreTemplate() {
    loadLastUsedTemplate();
    graph.scrollCount = 0;
    manager.templateState = TEMPLATE_IDLE;
    manager.templateTrial = 1;
}

void SessionScreen::beginTemplateRun() {
    const int lineWidth = std::clamp(manager.templateLineWidth, TEMPLATE_LINE_WIDTH_MIN, TEMPLATE_LINE_WIDTH_MAX);
    graph.window = SESSION_GRAPH_WINDOW - lineWidth;
    loadLastUsedTemplate();
    graph.scrollCount = 0;
    graph.runScore = 0;
    manager.templateState = TEMPLATE_INITIAL_STAGE;
    stageStart = get_ticks_count();
    manager.templateTrial = 0;
}

int SessionScreen::templateTrialScore() const {
    // The samples of a trial score 100 where the EMG follows the curve, less the further off.
    return graph.trialSamples > 0 ? std::clamp(graph.trialScoreSum / graph.trialSamples, 0, 100) : 0;
}

void SessionScreen::endTemplateRun() {
    graph.runScore += templateTrialScore();
    const int trials = manager.templateTrials;
    const int score = trials > 0 ? graph.runScore / trials : 0;
    manager.templateState = TEMPLATE_IDLE;
    manager.infoKind = uint8_t(trials);
    manager.templateTrial = 1;
    manager.currentProgramme = uint8_t(score);
    manager.currentMode = uint8_t(trials);
    manager.appendScreenCode(SCREEN_MAIN.code);
    // The time is given in units of 10 s: one per trial.
    if (DornaScreen::Ptr result = session_templateStatsScreen(manager, trials, score, trials)) {
        pushScreen(std::shared_ptr<ecpp::Screen>(result));
    }
    stageStart = 0;
}

void SessionScreen::processTemplateMode() {
    const int32_t elapsed = int32_t(get_ticks_count() - stageStart);
    if (manager.templateState == TEMPLATE_INITIAL_STAGE) {
        infoLine->text = i18n("templateInitialStage");
        if (elapsed > TEMPLATE_STAGE_MS) {
            graph.markTemplateStart();
            graph.runScore = 0;
            graph.trialScoreSum = 0;
            graph.trialSamples = 0;
            manager.templateState = TEMPLATE_TRIALS;
            manager.templateTrial += 1;
        }
    } else if (manager.templateState == TEMPLATE_TRIALS) {
        manager.allowStim();
        manager.stop();
        const int trial = session_templateTrialAt(elapsed);
        if (trial <= manager.templateTrial) {
            return;  // the trial under way (or a clock that went back)
        }
        if (trial <= manager.templateTrials) {
            graph.runScore += templateTrialScore();
            manager.templateTrial += 1;
            graph.unleashTheTrial();
            graph.trialScoreSum = 0;
            graph.trialSamples = 0;
        } else {
            endTemplateRun();
        }
    }
}

void SessionScreen::drawTemplateClock(uint8_t alpha) {
    const int locked = kqdev.deviceLocked != 0 ? 1 : 0;
    const int seconds = session_templateSecondsLeft(manager.templateTrials, manager.templateState,
                                                    int32_t(get_ticks_count() - stageStart));
    gfx_drawTextFA(__framebuffer[1], CLOCK_TEXT, alpha, font_segoe_17, 772 - SESSION_CLOCK_LOCK_SHIFT * locked, 16, "%i:%02i",
                   seconds / 60, seconds % 60);
    gfx_blit_masked_alpha(image_icon_clock_new, session_clockX(locked != 0), 12, __framebuffer[1], CLOCK_ICON, alpha);
}
