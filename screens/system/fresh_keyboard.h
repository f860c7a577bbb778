#pragma once
// The keyboard as the screens open it for an entry of their own (a password, a name): over the
// model's keyboard fields, emptied and on the lower-case layer; with `password` the text is
// shown as asterisks. The caller registers its OK handler and shows it. UI thread only.

#include <memory>

#include "model/dorna_manager.h"
#include "screens/system/keyboard_screen.h"

std::shared_ptr<KeyboardScreen> freshKeyboard(DornaManager& model, bool password, bool spare = false);
