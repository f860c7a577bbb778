#include "model/dorna_manager.h"

#include <algorithm>

#include "model/model_templates.h"
#include "model/screen_codes.h"

DornaManager::DornaManager() : ecpp::ScreenManager(0xF800) {
    background = BACKGROUND;
    backgroundImage = nullptr;
    registerScreens();
}

DornaManager::~DornaManager() {
    // Screens send the device their last settings from their destructors. Once the screen
    // manager's own destruction has begun these calls would reach an object that is no longer a
    // model, so the screens go here, while the model's part of the object is still whole. A
    // model derived from this one is already gone by now; its overrides are not called.
    releaseScreens();
}

void DornaManager::onAdded() {
    ecpp::ScreenManager::onAdded();
    switchScreen(getBluetoothStatus() == 0 ? SCREEN_MAIN.name : SCREEN_NO_CONNECTION.name);
}

void DornaManager::setTemplate(int t) {
    if (t < 0 || t >= TEMPLATE_COUNT) {
        return;
    }
    currentTemplate = templates[t];
    model_templateCurve(currentTemplate, templateCurve);
    unsigned char trials = 0;
    unsigned char lineWidth = 0;
    templateSettingsDecode(trials, lineWidth, getTemplateSettings(static_cast<unsigned char>(t)));
    templateTrials = trials;
    templateLineWidth = lineWidth;
    setLastUsedItems(t + 7);
}

void DornaManager::pauseTemplateWithStats() {
    if (templateState != 0) {
        templateState = 2;
    }
}

unsigned char DornaManager::templateSettingsEncode(unsigned char trials, unsigned char lineWidth) {
    return model_templateSettingsEncode(trials, lineWidth);
}

void DornaManager::templateSettingsDecode(unsigned char& trials, unsigned char& lineWidth, unsigned char code) {
    model_templateSettingsDecode(trials, lineWidth, code);
}

const char* DornaManager::wirelessTypeGetString(unsigned char type) {
    switch (type) {
    case 1:
        return "C";
    case 2:
        return "L";
    default:
        return "N";
    }
}
