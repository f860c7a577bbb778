/*
 * Empties the model's keyboard text, shown text and shift and layer flags, then builds a keyboard
 * screen bound by reference to those same fields.
 */
#include "screens/system/fresh_keyboard.h"

std::shared_ptr<KeyboardScreen> freshKeyboard(DornaManager& model, bool password, bool spare) {
    model.keyboardInput.clear();
    model.keyboardShown.clear();
    model.keyboardShift = false;
    model.keyboardNumbers = false;
    return ecpp::makeShared<KeyboardScreen>(model, model.keyboardTitle, model.keyboardShift, model.keyboardNumbers,
                                            model.keyboardInput, model.keyboardShown, password, spare);
}
