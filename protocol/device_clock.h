#pragma once
// The device clock as the model sees it: the device's seconds from `kqdev`, and the model's
// clock object that breaks a time source down into the fields the clock screens show.
// UI thread only, like `kqdev`.

#include <ctime>

// The device clock (seconds since 1970-01-01 00:00 UTC); also stored through `out` when it is
// not null. Same contract as the system's `time`.
time_t timeFromKqdev(time_t* out);

class TimeMachine {
public:
    using TimeSource = time_t (*)(time_t*);

    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int day = 1;     // 1..31
    int month = 0;   // 0..11
    int year = 2016;
    std::tm tm{};    // the broken-down time of the last refresh
    TimeSource timeSource = &::time;
    bool active = true;  // refreshState does nothing while false

    // While active: reads the time source and stores its UTC breakdown in every field.
    void refreshState();
};
