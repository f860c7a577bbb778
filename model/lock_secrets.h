#pragma once
// The clinician password and the master (recovery) key that the lock screens compare typed text
// with. Neither is built into the program: both are settings of the mirror, read from the
// environment each time they are asked for (KQ_CLINICIAN_PASSWORD, KQ_MASTER_KEY); unset, they
// are empty, which means "no password stored": the password keyboards are skipped. Their values
// are never printed or logged. Any thread (the environment is only read).

#include <cstdint>
#include <string>

inline constexpr const char* LOCK_PASSWORD_VARIABLE = "KQ_CLINICIAN_PASSWORD";
inline constexpr const char* LOCK_MASTER_KEY_VARIABLE = "KQ_MASTER_KEY";

// Wrong password entries from which on the lock asks for the master key.
inline constexpr uint32_t LOCK_WRONG_ENTRY_LIMIT = 3;

std::string lock_clinicianPassword();
std::string lock_masterKey();

// Whether `typed` has the same length and bytes as `secret`. The time it takes depends on the
// length of `typed` only, so that the secret cannot be found byte by byte from the answer times.
bool lock_textsEqual(const std::string& typed, const std::string& secret);

// Whether `wrongEntries` wrong entries use up the tries: at the limit and beyond, so that a count
// that went past the limit (another screen counting too) still leads to the master key.
inline bool lock_entriesExhausted(uint32_t wrongEntries) { return wrongEntries >= LOCK_WRONG_ENTRY_LIMIT; }
