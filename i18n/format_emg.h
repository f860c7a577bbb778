#pragma once
// The display text of an EMG amplitude.

#include <string>

// `value` is in units of 0.01 µV. Fine form: two decimals up to 10.00, one decimal up to 100.0,
// whole numbers above; the coarse form drops one decimal in each range (none above 10.00).
// The third argument is accepted for the callers' sake and not used.
std::string formatEmg(int value, bool coarse, bool);
