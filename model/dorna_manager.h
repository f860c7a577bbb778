#pragma once
// DornaManager: the device model. Every screen and widget asks it for device state and asks the
// device to act through it; it is at the same time the screen manager of the UI (the root item,
// owner of the screen registry and stack) and holds the model's state record, whose fields the
// screens read and write directly.
//
// The operations below are the base answers; the PC model (TestDornaManager) overrides those
// that mirror the device. Every command towards the device has an empty body: the mirror never
// sends a command through the model, but the screens call them freely.
//
// UI thread only.

#include <ctime>
#include <string>

#include "ecpp/event_emitter.h"
#include "ecpp/screen_manager.h"
#include "model/channels.h"
#include "model/dorna_state.h"
#include "model/model_language.h"
#include "model/model_types.h"
#include "protocol/program_record.h"

namespace DornaManagerEvents {
ECPP_EVENT(Emg)       // the two newest EMG values of channels 1 and 2
ECPP_EVENT(Work)      // a work period begins
ECPP_EVENT(Rest)      // a rest period begins
ECPP_EVENT(StimWork)  // a stimulation work period begins
}  // namespace DornaManagerEvents

class DornaManager : public ecpp::ScreenManager,
                     public DornaManagerEvents::EmgEventEmitterTpl<unsigned int, unsigned int>,
                     public DornaManagerEvents::WorkEventEmitterTpl<>,
                     public DornaManagerEvents::RestEventEmitterTpl<>,
                     public DornaManagerEvents::StimWorkEventEmitterTpl<>,
                     public DornaState {
public:
    // The background the model's screens stand on.
    static constexpr uint16_t BACKGROUND = 0x2104;

    DornaManager();
    ~DornaManager() override;

    // Shows the first screen: "main" when the device link reports status 0, else the
    // no-connection screen.
    void onAdded() override;

    virtual bool isConnectedToPC() { return false; }
    virtual void sendTextSync() {}
    virtual bool isConnectedToPC() const { return false; }
    // Makes stored template t (0..4) the current one: its curve, trials and line width.
    virtual void setTemplate(int t);
    // The device screen code of the screen on top of the stack.
    virtual unsigned char currentScreenId() { return 1; }
    virtual bool homeButtonBlocked() { return false; }
    virtual void sendFullMirrorSync() {}
    virtual void setDimmingFactory() {}
    virtual void saveSession(const std::string&, SessionStatistics&) {}
    virtual void sendActionPacket(kqdev_action, unsigned int) {}
    virtual void setChannelsActive(bool, bool, bool, bool) {}
    virtual void defaultCustoms() {}
    virtual void syncStateFromGF() {}
    virtual void showStats() {}
    virtual void hideStats() {}
    virtual void activateAllChannels() {}
    virtual void deactivateAllChannels() {}
    virtual void start() {}
    // A running template run (templateState not 0) becomes "paused with statistics" (2).
    virtual void pauseTemplateWithStats();
    virtual void pause() {}
    virtual void unpause() {}
    virtual void initialMaToggleWorkRest(bool) {}
    virtual void stop() {}
    virtual void stop_block_timer() {}
    virtual Language language() const { return LANGUAGE_EN; }
    virtual int languageListQty() { return LANGUAGE_LIST_COUNT; }
    virtual Language languageListGetItem(int position) { return language_listItem(position); }
    virtual int languageListGetId(Language l) { return language_listId(l); }
    virtual int brightness() const { return 100; }
    virtual void setBrightness(int) {}
    virtual int dimming() const { return 2; }
    virtual void setDimming(bool) {}
    virtual void setDimmingTimer(dim_timer_variable) {}
    virtual void autoOffFeed() {}
    virtual void allowStim() {}
    virtual int volume() const { return 100; }
    virtual void setVolume(int) {}
    virtual int beepVolume() { return 3; }
    virtual void setBeepVolume(unsigned char, bool) {}
    virtual void setEMGSettings(kqdevice_emg_settings_bitfield) {}
    virtual void setMaLimit(unsigned char) {}
    virtual int getLockSetElements(int) { return 0; }
    virtual int getLockProgram(int) { return 0; }
    virtual void setLockPrograms(bool*) {}
    virtual void sendTime(tm) {}
    virtual void setLastUsed(unsigned char) {}
    virtual void refreshPset() {}
    virtual void refreshMute() {}
    virtual void setPset(bool*) {}
    virtual void setPset(unsigned char) {}
    virtual void setCustomProgramName(int, std::string) {}
    virtual void setLockPassword(std::string) {}
    virtual std::string getCustomProgramName(int, bool, bool, bool) { return std::string(); }
    virtual void setTemplateSettings(unsigned char, unsigned char) {}
    virtual unsigned char getTemplateSettings(unsigned char) { return TEMPLATE_DEFAULT_SETTINGS; }
    virtual void setTemplateCustomPattern(unsigned char, unsigned char) {}
    // The point count (20) for point 0, else 0.
    virtual unsigned char getTemplateCustomPattern(unsigned char point) { return point == 0 ? TEMPLATE_POINTS : 0; }
    virtual unsigned char templateSettingsEncode(unsigned char trials, unsigned char lineWidth);
    virtual void templateSettingsDecode(unsigned char& trials, unsigned char& lineWidth, unsigned char code);
    virtual void mbacklightFeed() {}
    virtual void setLanguage(Language) {}
    virtual void selectPhase(int) {}
    virtual int codedLastUsed() { return 0; }
    virtual int getLastUsedMode(int) { return 0; }
    virtual int getLastUsedProg(int) { return 0; }
    virtual void setThresholds(unsigned int, unsigned int) {}
    virtual void setPhase(int) {}
    virtual void soundPromptsInit() {}
    virtual void promptSound(bool) {}
    virtual void lockSoundInit() {}
    virtual void lockSound(bool) {}
    virtual void sessionInterruptSoundInit() {}
    virtual void sessionInterruptSound() {}
    virtual void sessionEndSoundInit() {}
    virtual void sessionEndSound() {}
    virtual void beep06SoundInit() {}
    virtual void beep06SoundPlay() {}
    virtual void sessionEndPhaseSoundInit() {}
    virtual void sessionEndPhaseSound() {}
    virtual int getClickSound() { return 0; }
    virtual void clickSoundToggle(bool) {}
    virtual bool checkMediaCardInsertion() { return false; }
    virtual std::string getMediaCardVersion() { return "n/a"; }
    virtual void eraseGameData(int) {}
    virtual int getBluetoothStatus() { return 0; }
    virtual void bluetoothToggle() {}
    virtual const char* getBtId() { return "----"; }
    virtual unsigned int getBtIdUint() { return 0; }
    virtual const char* getFlashShortName() { return "---"; }
    virtual const char* getMcuShortCode() { return "-"; }
    virtual void setLastUsedItems(int) {}
    virtual void setEmgWorkRest() {}
    virtual void setEmgOpenDisplay() {}
    virtual void setEmg() {}
    virtual void setEts() {}
    virtual unsigned short getModeOffset(int) { return 0; }
    virtual unsigned short getModeElements(int) { return 0; }
    virtual unsigned char getModeType(int) { return 0; }
    virtual void getCustomProgram(kqdevice_program*, int, int) {}
    virtual bool isModeCustom(int) { return false; }
    // Takes a const record: the screens store catalogue records, which are constant.
    virtual void setCustomProgram(const kqdevice_program*, int, int) {}
    virtual void setStimRemoteProgram() {}
    virtual void setStimProgram(int, int, bool) {}
    virtual void setMultiProgram(int) {}
    virtual void startFluiScript(const char*, int) {}  // there is no game engine in the mirror
    virtual bool progIsGame(int) { return false; }
    virtual void sendProgramSync() {}
    virtual void sendSettingsSync(kqdevice_emg_settings_bitfield, unsigned char, bool) {}
    virtual void sendChangeScreen(unsigned char, unsigned char*) {}
    virtual void sendCustomTemplate(unsigned char*, unsigned int, unsigned int, unsigned int, unsigned int) {}
    virtual void sendGFVariables(int) {}
    virtual const char* getDeviceName() { return " "; }
    virtual unsigned char getCustomProtocolCategory(int) { return 0; }
    virtual unsigned char getCustomProtocolSelection(int) { return 0; }
    virtual int getVersionMajor() { return 0; }
    virtual int getVersionMinor() { return 0; }
    virtual int getVersionPatch() { return 0; }
    // Wireless type 1 "C", 2 "L", any other "N".
    virtual const char* wirelessTypeGetString(unsigned char type);
    virtual void showDeviceList() {}
    virtual void hideDeviceList() {}
    virtual void updateDeviceList() {}
    virtual void setDeviceName(std::string) {}
    virtual int getDeviceId() { return 255; }
    virtual std::string tagSelector(int, int, const char*) { return std::string(); }
    virtual std::string tagSelector2(int, const char*, unsigned char) { return std::string(); }
    virtual std::string getStimProgramName(int, int, bool) { return std::string(); }
    virtual std::string getTextTag(int, int, bool, int, int, unsigned char) { return std::string(); }
    virtual const char* getLockedItems(int) { return ""; }

private:
    // Registers the factory of every named screen (app/screen_registry.cpp).
    void registerScreens();
};
