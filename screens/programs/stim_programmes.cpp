/*
 * Builds the programme list of one mode: a paged container holding the play list, an optional
 * preset/custom switch, and a header whose release goes home. The list's `custom` flag is the view
 * state. `flipView` toggles it and reloads the list, and `showView` copies it to the title and the
 * switch. A press (`customSwitch`) also writes it to the model's `customView`, and a 200 ms timer
 * (`customFollow`) flips the list back whenever the model's `customView` disagrees. The list's
 * current step is saved to the model on screen-out and restored on screen-in.
 */
#include "screens/programs/stim_programmes.h"

#include <cstdio>

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "model/channels.h"
#include "model/program_modes.h"
#include "model/program_tags.h"
#include "model/screen_codes.h"
#include "widgets/header_factory.h"

namespace {

constexpr rect STIM_LIST_RECT{0, 200, 1280, 760};
constexpr rect SWITCH_RECT{960, 40, 280, 160};
constexpr unsigned FOLLOW_MS = 200;

// The name of a mode: empty for a mode without one (the games, or any number the device sends
// that is not a mode).
std::string modeTitle(int mode) {
    // A negative mode, one at or past the tag count, or a mode whose tag entry is null all give an
    // empty title instead of indexing outside the table.
    if (mode < 0 || mode >= PROGRAM_TAG_COUNT || config_tag_mode[mode] == nullptr) {
        return std::string();
    }
    return i18n(config_tag_mode[mode]);
}

}  // namespace

STIMProgrammes::STIMProgrammes(DornaManager& model, int mode, bool startCustom)
    : DornaScreen(model, SCREEN_CODE_STIM_PROGRAMMES),
      pages(ecpp::makeShared<ecpp::PagedContainer>(1, true)),
      startCustom(startCustom) {
    // `goBack` takes this code off again with `takeLastScreenCode` before switching home.
    model.appendScreenCode(SCREEN_MAIN.code);

    list = ecpp::makeShared<PlayList>(model, mode, STIM_LIST_RECT);
    list->switchMode(mode, false, false);
    pages->addUiElement(list);
    addUiElement(pages);

    // The switch is offered only outside the home custom mode, and under the clinician lock only
    // while the lock leaves at least one home custom element set.
    if (mode != HOME_CUSTOM_MODE && (!model.lockActive || model.getLockSetElements(HOME_CUSTOM_MODE) > 0)) {
        button = ecpp::makeShared<PresetCustomButton>(model, SWITCH_RECT);
        button->onStartedPressing([this] { customSwitch(); });
        // The handle is kept in `followTimer` so the destructor can drop it; the callback uses
        // `this`.
        followTimer = setInterval([this] { customFollow(); }, FOLLOW_MS);
        if (mirror_channels == 1) {
            // A list rebuilt after a session in the custom view comes back in it.
            if (startCustom) {
                flipView();
                button->custom = list->custom;
            }
            // With 0 saved, the screen-in handler starts the list at its first step.
            model.savedListStep = 0;
        }
        addUiElement(button);
    }

    // The title is taken after any start-up flip, so the header names the view actually shown.
    title = viewTitle();
    header = header_create(model, title);
    header->onTouchReleased([this](int, int) { goBack(); });
    addUiElement(header);

    onScreenIn([this] {
        manager.setEmg();
        list->setCurrentStep(manager.savedListStep);
    });
    // Saved here and read back by the screen-in handler above, so a screen pushed on top does not
    // lose the list's position.
    onScreenOut([this] { manager.savedListStep = list->currentStep; });
}

STIMProgrammes::~STIMProgrammes() {
    // The interval's handle goes first, before the members its callback reads are destroyed.
    followTimer.reset();
}

std::string STIMProgrammes::viewTitle() const {
    return list->custom ? i18n("HomeCustom") : modeTitle(list->mode);
}

void STIMProgrammes::flipView() {
    list->custom = !list->custom;
    list->switchMode(list->custom ? HOME_CUSTOM_MODE : list->mode, true, false);
}

void STIMProgrammes::showView() {
    title = viewTitle();
    if (button) {
        button->custom = list->custom;
    }
}

void STIMProgrammes::customSwitch() {
    // Step 0 comes before the flip, so the other view opens at its top.
    list->setCurrentStep(0);
    if (list->mode != HOME_CUSTOM_MODE) {
        flipView();
    }
    manager.customViewOnReturn = list->custom ? 1 : 0;
    showView();
    // Written last, so the next `customFollow` tick finds the list and the model agreeing and
    // returns at once.
    manager.customView = list->custom ? 1 : 0;
}

void STIMProgrammes::customFollow() {
    // Example: the list is in custom view and `customView` is 0; they differ, so the list flips to
    // the mode's own programmes.
    if (list->custom == (manager.customView != 0)) {
        return;
    }
    if (list->mode != HOME_CUSTOM_MODE) {
        flipView();
    }
    showView();
}

void STIMProgrammes::goBack() {
    manager.takeLastScreenCode();
    manager.switchScreen(SCREEN_MAIN.name);
}

void STIMProgrammes::draw() {
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string STIMProgrammes::serialize() const {
    return format::FormatBuffer<1024>::string(manager.sdCardPresent, ' ', list->holdRestart, ' ', list->holdActive,
                                              ' ', list->heldRowMark, ' ', list->currentStep);
}

bool STIMProgrammes::deserialize(const std::string& text) {
    int values[5] = {};
    // `sscanf` counts only the leading numbers it converted (`%i` also takes 0x and leading-0
    // forms). "1 0" gives 2, so only the SD flag and `holdRestart` change. Empty text gives EOF,
    // which changes nothing, and true is returned in every case.
    const int read = std::sscanf(text.c_str(), "%i %i %i %i %i", &values[0], &values[1], &values[2], &values[3],
                                 &values[4]);
    if (read >= 1) {
        manager.sdCardPresent = values[0] != 0;
    }
    if (read >= 2) {
        list->holdRestart = values[1] != 0;
    }
    if (read >= 3) {
        list->holdActive = values[2] != 0;
    }
    if (read >= 4) {
        list->setHeldRowMark(values[3]);
    }
    if (read >= 5) {
        list->setCurrentStep(values[4]);
    }
    return true;
}
