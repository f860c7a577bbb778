#pragma once
// TestDornaManager: the PC device model. It answers the screens' questions from the mirrored
// device state (`kqdev` and its GF variables), the link's connection state and the model's own
// state; its only changes are to the mirror's own copies (the current programme, the custom
// programme buffer, the last-used GF variable, the preset and mute flags, the translations) and
// to the games' saved states on the local disk.
//
// Where one answer needs another, it asks the virtual operation, so a further derived model
// changes them all at once. Every device value used as an index is checked against its table.
//
// UI thread only.

#include <memory>
#include <string>

#include "ecpp/device_list.h"
#include "model/dorna_manager.h"

class TestDornaManager : public DornaManager {
public:
    TestDornaManager() = default;

    // Modes, programmes and names.
    unsigned char getModeType(int mode) override;
    unsigned short getModeOffset(int mode) override;
    unsigned short getModeElements(int mode) override;
    int getLockProgram(int index) override;
    int getLockSetElements(int mode) override;
    bool progIsGame(int coded) override;
    int getLastUsedMode(int coded) override;
    int getLastUsedProg(int coded) override;
    const char* getLockedItems(int item) override;
    std::string tagSelector(int prog, int mode, const char* suffix) override;
    std::string tagSelector2(int item, const char* suffix, unsigned char templateIndex) override;
    std::string getTextTag(int item, int kind, bool flag, int prog, int mode, unsigned char templateIndex) override;
    std::string getCustomProgramName(int index, bool numbered, bool withNumber, bool shortName) override;
    std::string getStimProgramName(int prog, int mode, bool shortName) override;

    // Settings and device state.
    Language language() const override;
    int codedLastUsed() override;
    int getClickSound() override;
    int getVersionMajor() override;
    int getVersionMinor() override;
    int getVersionPatch() override;
    int volume() const override;
    int brightness() const override;
    int dimming() const override;
    int beepVolume() override;
    unsigned char getCustomProtocolSelection(int channel) override;
    unsigned char getCustomProtocolCategory(int channel) override;
    const char* getDeviceName() override;
    int getBluetoothStatus() override;
    void bluetoothToggle() override {}
    const char* getFlashShortName() override { return "PC"; }
    const char* getMcuShortCode() override { return "PC"; }
    bool checkMediaCardInsertion() override;
    // The connected device's id: the last four hexadecimal digits of its address, "----" until
    // a device was connected.
    const char* getBtId() override;
    unsigned int getBtIdUint() override;
    // The device screen code of the screen on top of the stack; 0 when there is none.
    unsigned char currentScreenId() override;

    void refreshMute() override;
    void refreshPset() override;
    void setPset(unsigned char b) override;
    using DornaManager::setPset;
    void eraseGameData(int) override;
    void setLanguage(Language l) override;

    // Programme selection.
    void getCustomProgram(kqdevice_program* out, int prog, int mode) override;
    void setCustomProgram(const kqdevice_program* in, int prog, int mode) override;
    void setStimProgram(int prog, int mode, bool flag) override;
    void setEmg() override;
    void setEts() override;
    void setEmgWorkRest() override;
    void setEmgOpenDisplay() override;
    void setStimRemoteProgram() override;

    // The device picker (app/test_dorna_manager_picker.cpp).
    void showDeviceList() override;
    void hideDeviceList() override;
    void updateDeviceList() override;

    // The language whose translations were loaded last.
    uint8_t loadedLanguage = 0;
    // The picker while it is shown; empty otherwise.
    std::shared_ptr<ecpp::DeviceList> deviceList;

protected:
    // The first GF variable of a custom mode's programmes (0 for a mode without any).
    int customProgramBase(int mode);
    // Copies a device programme slot or, when there is none, the catalogue default into the
    // current programme (through the custom programme buffer for a slot).
    void selectSlotProgram(int slot, const kqdevice_program& fallback);

private:
    std::string deviceName;  // the device name text, kept so that its pointer stays valid
};
