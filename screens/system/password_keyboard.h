#pragma once
// The keyboard on which the user types a password, as the lock screens open it: over the model's
// keyboard fields, emptied and on the lower-case layer, with the text shown as asterisks. The
// caller registers its OK handler and shows it. UI thread only.

#include <memory>

#include "model/dorna_manager.h"
#include "screens/system/keyboard_screen.h"

std::shared_ptr<KeyboardScreen> passwordKeyboard_create(DornaManager& model, bool spare);
