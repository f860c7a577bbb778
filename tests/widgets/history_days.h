#pragma once
// A kept day of the history with its date only, for the history tests.

#include "widgets/history_store.h"

inline daily_entry dayOf(int year, int month, int day) {
    daily_entry d{};
    d.year = uint8_t(year - 2000);
    d.month = uint8_t(month);
    d.day = uint8_t(day);
    return d;
}
