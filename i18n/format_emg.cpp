#include "i18n/format_emg.h"

#include "i18n/format_buffer.h"

namespace {

std::string formatMagnitude(int value, bool coarse) {
    using Buffer = format::FormatBuffer<1024>;
    int whole = value / 100;
    int hundredths = value % 100;
    if (value > 10000 || (coarse && value > 1000)) {
        return Buffer::string(whole);
    }
    if (coarse || value > 1000) {
        return Buffer::string(whole, ".", hundredths / 10);
    }
    return Buffer::raw("%i.%02i", whole, hundredths);
}

}  // namespace

std::string formatEmg(int value, bool coarse, bool) {
    if (value < 0) {
        // Amplitudes are never negative; should one arrive, show its sign in front of the
        // magnitude rather than a sign on each part. The magnitude of INT_MIN does not fit an
        // int, so it is first brought one step closer to zero.
        int magnitude = value == -2147483647 - 1 ? 2147483647 : -value;
        std::string text = "-";
        text += formatMagnitude(magnitude, coarse);
        return text;
    }
    return formatMagnitude(value, coarse);
}
