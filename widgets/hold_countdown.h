#pragma once
// The countdown of a hold-to-confirm button (the unlock and the factory reset): a count of
// tenths of a second, taken down by one on each tick while the button is held, complete at the
// tick that finds it at 1; and the element that shows the count as seconds, large and white, at
// the screens' one place for it. UI thread only.

#include <memory>
#include <string>

#include "ecpp/inline_ui_element.h"

constexpr int HOLD_COUNTDOWN_START = 30;

// One tick of the hold: the count goes down while above 1; true once the hold is complete.
bool hold_countdownTick(int& tenths);

// "1.7 s" for 17 tenths.
std::string hold_countdownText(int tenths);

// The element showing the count read through `tenths` (which outlives it) at (880, 720), the
// text centred 80 pixels right of that point.
std::shared_ptr<ecpp::InlineUIElement> hold_countdownElement(const int& tenths);
