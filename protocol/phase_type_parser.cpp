/*
 * Holds static tables for the phase editor. listOf maps a phase type to an ordered list of
 * parameter ids, getParamField picks the i-th id from that list, and getParam turns an id into its
 * entry in kParams. Nothing is computed at run time beyond these lookups.
 */
#include "protocol/phase_type_parser.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

constexpr const char* kMinutes = "minuteShort";
constexpr const char* kSeconds = "secondShort";

// getParam finds id n at index n - 1, so entries must stay in id order with no gaps. Ids 8 and 10,
// and 9 and 11, share a label but are separate parameters.
constexpr std::array<PhaseParam, 21> kParams = {{
    {1, "PhaseTime", kMinutes, true, false},
    {2, "Frequency", "Hz", false, false},
    {3, "PulseWidth", "µS", false, false},
    {4, "WorkTime", kSeconds, true, false},
    {5, "RestTime", kSeconds, true, false},
    {6, "RampUp", kSeconds, true, true},
    {7, "RampDown", kSeconds, true, true},
    {8, "FrequencyHi", "Hz", false, false},
    {9, "FrequencyLo", "Hz", false, false},
    {10, "FrequencyHi", "Hz", false, false},
    {11, "FrequencyLo", "Hz", false, false},
    {12, "PulseLo", "µS", false, false},
    {13, "PulseHi", "µS", false, false},
    {14, "Trials", "", false, false},
    {15, "WorkTime", kSeconds, true, false},
    {16, "EtsStimTime", kSeconds, true, false},
    {17, "RestTime", kSeconds, true, false},
    {18, "Delay", kSeconds, true, true},
    {19, "Frequency", "Hz", false, false},
    {20, "mode", "", false, false},
    {21, "CycleTime", kSeconds, true, false},
}};

struct ParamList {
    int count;
    // Nine slots fit the longest lists; slots past count stay zero and are never read, because
    // getParamField checks count.
    std::array<int, 9> ids;
};

constexpr ParamList kNone = {0, {}};
constexpr ParamList kEmg = {3, {4, 5, 14}};
constexpr ParamList kEts = {9, {20, 4, 5, 14, 16, 3, 2, 6, 7}};
constexpr ParamList kContinuous = {3, {2, 3, 1}};
constexpr ParamList kWorkRest = {8, {2, 3, 1, 15, 17, 6, 7, 18}};
constexpr ParamList kModulated = {9, {8, 12, 9, 13, 1, 15, 17, 6, 7}};
constexpr ParamList kBurst = {3, {19, 3, 1}};
constexpr ParamList kTwoFrequencies = {6, {10, 12, 11, 13, 1, 21}};
constexpr ParamList kHandSwitch = {4, {2, 3, 6, 7}};
constexpr ParamList kCns = {3, {1, 15, 17}};
constexpr ParamList kEts30 = {8, {20, 5, 14, 16, 3, 2, 6, 7}};

// Several types share one list, for example 2, 23 and 24 all use kEts. Any unlisted type gets
// kNone, so it offers zero parameters.
const ParamList& listOf(int type) {
    switch (type) {
    case 1: return kEmg;
    case 2:
    case 23:
    case 24: return kEts;
    case 3:
    case 22: return kContinuous;
    case 4:
    case 5: return kWorkRest;
    case 6: return kModulated;
    case 20: return kBurst;
    case 21: return kTwoFrequencies;
    case 26: return kHandSwitch;
    case 27: return kCns;
    case 30: return kEts30;
    default: return kNone;
    }
}

}  // namespace

int PhaseTypeParser::getNumAdjustable(int type) { return listOf(type).count; }

int PhaseTypeParser::getParamField(int type, int i) {
    const ParamList& list = listOf(type);
    // For example, type 3 with i = 2 gives id 1 (PhaseTime), and i = 3 gives 0.
    return i >= 0 && i < list.count ? list.ids[std::size_t(i)] : 0;
}

const PhaseParam* PhaseTypeParser::getParam(int id) {
    // Id 21 returns kParams[20]; ids 0 and 22 return nullptr.
    return id >= 1 && id <= int(kParams.size()) ? &kParams[std::size_t(id - 1)] : nullptr;
}
