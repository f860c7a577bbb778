#pragma once
// The named screens of the device model's registry and the device screen code each carries.
// The application switches to a screen by the name of the code the device reports; the model
// registers one factory per name (app/screen_registry.cpp).

#include <cstdint>

struct ScreenName {
    const char* name;
    uint8_t code;
};

constexpr int SCREEN_NAME_COUNT = 45;

// In registration order.
extern const ScreenName screen_names[SCREEN_NAME_COUNT];

// The registry name of the screen carrying `code`, or nullptr when no named screen does.
const char* screen_nameOfCode(int code);

// The code of the named screen, or -1 for a name that is not registered.
int screen_codeOfName(const char* name);

// Codes of screens the application and the model refer to.
constexpr uint8_t SCREEN_CODE_NO_CONNECTION = 73;
