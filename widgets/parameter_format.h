#pragma once
// The texts of one row of the custom programme editor: a parameter's name, its unit and its
// value as the device reports it (tenths for the ramps and the delay, 110 for half a second of
// a stimulation work or rest time, the ETS mode by name). UI thread only (translations).

#include <string>

// The parameter id of the ETS mode, whose value is shown by name.
constexpr int PARAM_ETS_MODE = 20;

// The translation key of an ETS mode 0..3 ("classic", "nets", "iets", "uets"); null for any other
// value.
const char* parameter_etsModeTag(int value);

// The translation key of parameter `id`'s name; "Empty" for an id that is no parameter.
const char* parameter_nameKey(int id);

// The unit of parameter `id`: minutes and seconds in the current language, "Hz", "µS" or nothing
// as they are; "Empty" for an id that is no parameter.
std::string parameter_unit(int id);

// The value `value` of parameter `id` of a phase of type `type`, with its unit.
std::string parameter_valueText(int type, int id, int value, const std::string& unit);
