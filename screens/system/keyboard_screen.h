#pragma once
// The device's text entry: a text box at the top and 32 keys in five rows below it, with a
// lower-case, an upper-case and a digits-and-symbols layer, a shift that acts on one character,
// a password mode that shows asterisks, and a limit of 15 characters. Screens that need a text
// build it over the model's keyboard fields, push it and take the text from its OK event; the
// application builds it for the device's keyboard, where everything it shows comes from the
// device's keyboard record.
//
// The texts and flags it edits belong to the model and outlive it. A red box colour (the wrong
// entry of a password) is held on the screen for 500 ms as a timed state of the screen, so the
// UI thread keeps turning meanwhile; a second red re-arms it. UI thread only.

#include <array>
#include <cstdint>
#include <string>

#include "ecpp/event_emitter.h"
#include "model/dorna_manager.h"
#include "screens/system/keyboard_keys.h"
#include "widgets/dorna_screen.h"

namespace KeyboardEvents {
ECPP_EVENT(OK)
ECPP_EVENT(DrawEvent)
}  // namespace KeyboardEvents

constexpr uint16_t KEYBOARD_BOX_COLOUR = 0x6B4D;
constexpr uint16_t KEYBOARD_FLASH_COLOUR = 0xF800;
constexpr uint32_t KEYBOARD_FLASH_MS = 500;

class KeyboardScreen : public DornaScreen,
                       public KeyboardEvents::OKDeferredEventEmitterTpl<std::string>,
                       public KeyboardEvents::DrawEventDeferredEventEmitterTpl<> {
public:
    static constexpr unsigned char SCREEN_CODE = 21;

    // The strings and flags are the model's keyboard fields (title, shift, numbers, input,
    // shown); `spare` is kept and not used.
    KeyboardScreen(DornaManager& model, std::string& title, bool& shift, bool& numbers, std::string& input,
                   std::string& shown, bool password, bool spare);

    void draw() override;

    // Replaces the model's keyboard title.
    void setKeyboardString(std::string text);
    void setPassConfirmMode(bool on) { confirmMode = on; }
    bool getPassConfirmMode() const { return confirmMode; }
    void setPasswordMode(bool on) { password = on; }
    bool passwordMode() const { return password; }
    void setMaxStringLength(unsigned char length) { maxLength = length; }
    unsigned char maxStringLength() const { return maxLength; }
    void setInputString(std::string text) { input = std::move(text); }
    std::string getInputString() const { return input; }

    // The steps of a press and of a frame.
    // A press at (x, y) relative to the screen: acts on the key under it, edges included.
    void parser(int x, int y);
    void switchEntry(int key);
    void addToString(int key);
    void backspace();
    void clear();
    void ok();
    // The label of `key` in the current layer.
    std::string getKeyChar(int key) const;
    uint16_t getKeyColor(int key) const;
    uint16_t getKeyColorOut(int key) const;
    // The text the box shows: never a password in clear.
    std::string drawnText() const;
    // The box colour of the frame drawn at `now`; takes the model's colour (a red one starts
    // or re-arms the flash) and leaves the grey in its place.
    uint16_t takeBoxColour(uint32_t now);
    bool flashing(uint32_t now) const;

    std::array<rect, KEYBOARD_KEY_COUNT> keyRects;
    rect textBox;
    DornaManager* model;
    std::string& title;
    bool& shift;
    bool& numbers;
    std::string& input;
    std::string& shown;
    bool confirmMode = false;
    uint32_t flashUntil = 0;  // the tick at which a running red flash ends; 0 for none
    unsigned char maxLength = 15;
    bool password;
    bool spare;

private:
    void drawKeys(image* target, uint8_t alpha);
    void drawText(image* target, uint8_t alpha);
};
