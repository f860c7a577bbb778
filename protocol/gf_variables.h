#pragma once
// GF variables: the small integer ids through which the model and the screens reach the device's
// settings, custom programmes and programme names in `kqdev`. UI thread only, like `kqdev`.
//
//   0..36    programs[id]             kqdevice_program   get, set
//   37, 38   language, coded_last_used u8                get, set
//   39       click_sound              u8                 get, set
//   40..43   lock_masks[id - 40]      u32                get, set
//   46, 47   dimming, brightness      u8                 get, set
//   49, 50   beep_volume, pset        u8                 get, set
//   51       settings_text            char[16]           get
//   57..91   program_names[id - 57]   char[16]           get
//   114      mute                     u8                 get
//   116..118 protocol_selection[...]  u8                 get
//   119..128 protocol_category[...]   u8                 get
//   129      device_name              char[16]           get
//   130      recovery_number          u16                get, set

#include <string>

// The prompts' mute flag. The volume screen and the factory reset hand their new value to
// gf_update_variable_in_state, which ignores this id: the flag in `kqdev` changes only when the
// device reports it.
constexpr int GF_MUTE = 114;

// The field of GF variable `id`, or nullptr for an id that names none. The caller knows the
// width from the id. No side effects.
void* gf_get_variable_from_state(int id);

// Stores the value at `value` into GF variable `id`: 92 bytes for a programme, 4 for a lock
// mask, 2 for the recovery number, 1 for the other settable ids. Ids that cannot be set are ignored. Sets no change flag
// and sends nothing.
void gf_update_variable_in_state(int id, const void* value);

// A 16-byte text variable (51, 57..91, 129) as a string, up to its first zero and never past
// its 16 bytes; empty for any other id.
std::string gf_variable_text(int id);
