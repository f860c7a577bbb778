#include "model/lock_secrets.h"

#include <cstdlib>

namespace {

std::string setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string lock_clinicianPassword() { return setting(LOCK_PASSWORD_VARIABLE); }

std::string lock_masterKey() { return setting(LOCK_MASTER_KEY_VARIABLE); }

bool lock_textsEqual(const std::string& typed, const std::string& secret) {
    // Every byte of the typed text is looked at whatever the ones before gave; past the end of
    // the secret a byte is compared with a zero that no typed byte of a matching text can be,
    // since the lengths are compared as well.
    volatile unsigned difference = typed.size() == secret.size() ? 0u : 1u;
    const size_t secretLength = secret.size();
    const char* secretBytes = secret.data();
    for (size_t i = 0; i < typed.size(); ++i) {
        const size_t inside = size_t(i < secretLength);
        const unsigned char s = static_cast<unsigned char>(secretBytes[i * inside]) & static_cast<unsigned char>(-inside);
        difference = difference | (static_cast<unsigned char>(typed[i]) ^ s);
    }
    return difference == 0;
}
