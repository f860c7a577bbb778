// The PC model's settings, identity and device state.

#include <cstring>

#include "i18n/utf8_cut.h"
#include "link/link_address.h"
#include "link/link_state.h"
#include "model/audio_volume.h"
#include "model/builtin_tables.h"
#include "model/model_bt_id.h"
#include "model/model_game_data.h"
#include "model/model_names.h"
#include "model/test_dorna_manager.h"
#include "protocol/device_state.h"
#include "protocol/gf_variables.h"

namespace {

constexpr int GF_DIMMING = 46;
constexpr int GF_BRIGHTNESS = 47;
constexpr int GF_BEEP_VOLUME = 49;
constexpr int GF_PSET = 50;
constexpr int GF_PROTOCOL_SELECTION = 116;  // 116..118
constexpr int GF_PROTOCOL_CATEGORY = 119;   // 119..128
constexpr int GF_DEVICE_NAME = 129;
// Bounds the channel index of the three protocol-selection variables. PROTOCOL_CATEGORIES does the
// same for the ten category variables.
constexpr int PROTOCOL_SELECTIONS = 3;
constexpr int PROTOCOL_CATEGORIES = 10;

// The byte of GF variable `id`, or `otherwise` when the variable does not exist.
int gfByte(int id, int otherwise) {
    // Only the first byte of the variable is read, whatever its real size.
    const auto* value = static_cast<const uint8_t*>(gf_get_variable_from_state(id));
    return value ? *value : otherwise;
}

}  // namespace

Language TestDornaManager::language() const { return language_checked(kqdev.language); }

int TestDornaManager::codedLastUsed() { return kqdev.coded_last_used; }

int TestDornaManager::getClickSound() { return kqdev.click_sound; }

int TestDornaManager::getVersionMajor() { return kqdev.version_major; }

int TestDornaManager::getVersionMinor() { return kqdev.version_minor; }

int TestDornaManager::getVersionPatch() { return kqdev.version_patch; }

int TestDornaManager::volume() const { return _audio_global_volume; }

// These are the defaults when the variable is missing: brightness 50, dimming 2, beep volume 0.
int TestDornaManager::brightness() const { return gfByte(GF_BRIGHTNESS, 50); }

int TestDornaManager::dimming() const { return gfByte(GF_DIMMING, 2); }

int TestDornaManager::beepVolume() { return gfByte(GF_BEEP_VOLUME, 0); }

unsigned char TestDornaManager::getCustomProtocolSelection(int channel) {
    // The channel is cast to uint8_t before the bound check, so -1 becomes 255 and falls back to
    // 255. Channel 2 reads variable 118, and channel 3 returns 255.
    const int k = static_cast<uint8_t>(channel);
    return static_cast<unsigned char>(k < PROTOCOL_SELECTIONS ? gfByte(GF_PROTOCOL_SELECTION + k, 255) : 255);
}

unsigned char TestDornaManager::getCustomProtocolCategory(int channel) {
    // The same cast applies here: channel 9 reads variable 128, and channel 10 or -1 returns the
    // default 3.
    const int k = static_cast<uint8_t>(channel);
    return static_cast<unsigned char>(k < PROTOCOL_CATEGORIES ? gfByte(GF_PROTOCOL_CATEGORY + k, 3) : 3);
}

// The name is kept in the member deviceName, so the returned pointer stays valid until the next
// call.
const char* TestDornaManager::getDeviceName() {
    const auto* field = static_cast<const char*>(gf_get_variable_from_state(GF_DEVICE_NAME));
    deviceName = field ? utf8_fromField(field, MODEL_NAME_WIDTH) : std::string();
    return deviceName.c_str();
}

int TestDornaManager::getBluetoothStatus() { return connected ? 2 : 1; }

bool TestDornaManager::checkMediaCardInsertion() { return game_filesPresent(); }

// The identity is refreshed from the link's address only while connected. Otherwise bt_id_text
// returns whatever it last held.
const char* TestDornaManager::getBtId() {
    if (connected) {
        bt_id_takeAddress(kqlink_connected_address_id().c_str());
    }
    return bt_id_text();
}

unsigned int TestDornaManager::getBtIdUint() { return bt_id_number(getBtId()); }

// Any non-zero byte means muted. A missing variable means not muted.
void TestDornaManager::refreshMute() { muted = gfByte(GF_MUTE, 0) != 0; }

// A missing variable gives 255, which sets all eight preset flags.
void TestDornaManager::refreshPset() { setPset(static_cast<unsigned char>(gfByte(GF_PSET, 255))); }

void TestDornaManager::setPset(unsigned char b) {
    // Bit i goes to presetSets[i]: b = 5 sets flags 0 and 2 and clears the other six.
    for (int i = 0; i < 8; ++i) {
        presetSets[i] = (b >> i) & 1;
    }
}

void TestDornaManager::eraseGameData(int) { game_eraseSavedStates(); }

void TestDornaManager::setLanguage(Language l) {
    // Tables are loaded for l with the current language passed alongside. loadedLanguage then
    // records language() as read afterwards from kqdev, not l itself.
    language_loadTables(l, language(), model_directory, builtin_language_tables);
    loadedLanguage = static_cast<uint8_t>(language());
}
