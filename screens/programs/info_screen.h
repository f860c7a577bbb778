#pragma once
// The information page of a programme or fixed EMG item, opened from the running session: the
// item's full name and its modality text, and three tiles that open the condition and
// treatment text, the application text and the electrode placement guide. Back hands the item
// back to the model and returns to the session screen that opened the page. No state text.
// UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class InfoScreen : public DornaScreen {
public:
    // `kind` as ProgrammeInfoKind; `programme` (1-based) and `mode` matter for a programme only.
    InfoScreen(DornaManager& manager, int kind, int programme, int mode);

    // The screen that back returns to.
    void setSessionScreen(DornaScreen::Ptr screen) { sessionScreen = std::move(screen); }

    // The tiles' actions: the condition and treatment text, the application text and the
    // placement guide.
    void openCondition();
    void openApplication();
    void openPlacement();
    // Back: the last-used item becomes the model's current one again, then the session screen
    // shows. Without a session screen to return to, back does nothing.
    void goBack();

    // The full name and the modality text.
    std::string fullName;
    std::string modality;

    std::string title;
    int mode;
    int kind;
    int programme;
    std::shared_ptr<HeaderElement> header;
    DornaScreen::Ptr sessionScreen;

private:
    void openText(bool application);
    // Makes the last-used item the model's current programme again.
    void restoreLastUsed();
};
