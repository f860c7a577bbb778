#include "screens/system/password_keyboard.h"

// Empties the model's keyboard text and resets shift and the number layer. It then builds the
// keyboard over those same model fields, so typing writes into the model.
std::shared_ptr<KeyboardScreen> passwordKeyboard_create(DornaManager& model, bool spare) {
    model.keyboardInput.clear();
    model.keyboardShown.clear();
    model.keyboardShift = false;
    model.keyboardNumbers = false;
    return ecpp::makeShared<KeyboardScreen>(model, model.keyboardTitle, model.keyboardShift, model.keyboardNumbers,
                                            model.keyboardInput, model.keyboardShown, true, spare);
}
