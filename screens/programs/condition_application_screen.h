#pragma once
// One of the two long texts about a programme or fixed EMG item: the condition and treatment
// text, or the application text (how to start, then how to go on), under a yellow heading in a
// scrolled text field whose position follows the device. The texts come from the programme
// translations under the item's tags and are taken when the screen is built. No state text.
// UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class ConditionApplicationScreen : public DornaScreen {
public:
    // `kind` as ProgrammeInfoKind; `prog` and `mode` matter for a programme only;
    // `application` chooses the application text over the condition and treatment text.
    ConditionApplicationScreen(DornaManager& manager, int kind, int prog, int mode, bool application);


    // The text shown in the field.
    static std::string contentText(DornaManager& manager, int kind, int prog, int mode, bool application);

    std::string title;
    std::shared_ptr<HeaderElement> header;
};
