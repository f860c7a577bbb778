#pragma once
// The parameters the phase editor offers for each phase type, in page order (three per page),
// and what each parameter id is called and measured in.

// A parameter id's label (a translation key), its unit text and how its value is shown.
struct PhaseParam {
    int id;
    const char* labelKey;
    const char* unit;     // "" for none
    bool unitTranslated;  // "minuteShort" and "secondShort" are keys; "Hz" and "µS" are not
    bool tenths;          // shown with one decimal
};

class PhaseTypeParser {
public:
    // How many parameters the editor offers for `type`; 0 for types without parameters.
    static int getNumAdjustable(int type);
    // The i-th parameter id of `type`'s list; 0 past the list's end or for a type without one.
    static int getParamField(int type, int i);
    // The description of parameter `id` (1..21), or nullptr.
    static const PhaseParam* getParam(int id);
};
