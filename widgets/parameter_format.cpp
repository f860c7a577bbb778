/*
 * Builds the texts of one editor row from a parameter id and the raw value the device reports. The
 * parameter is looked up in the phase type parser for its label key and unit, and the value's
 * layout is chosen by id before it falls back to the plain number with its unit.
 */
#include "widgets/parameter_format.h"

#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "protocol/phase_type_parser.h"
#include "protocol/program_record.h"

namespace {

// Used as both the name key and the unit for any id the parser does not know.
constexpr const char* NO_PARAMETER = "Empty";
// A stimulation work or rest time of this value stands for half a second.
constexpr int HALF_SECOND = 110;

enum ParameterId : int {
    PARAM_FREQUENCY = 2,
    PARAM_RAMP_UP = 6,
    PARAM_RAMP_DOWN = 7,
    PARAM_STIM_WORK = 15,
    PARAM_STIM_REST = 17,
    PARAM_DELAY = 18,
};

using Text = format::FormatBuffer<64>;

}  // namespace

const char* parameter_etsModeTag(int value) {
    static constexpr const char* tags[] = {"classic", "nets", "iets", "uets"};
    return value >= 0 && value < 4 ? tags[value] : nullptr;
}

const char* parameter_nameKey(int id) {
    const PhaseParam* param = PhaseTypeParser::getParam(id);
    return param != nullptr ? param->labelKey : NO_PARAMETER;
}

std::string parameter_unit(int id) {
    const PhaseParam* param = PhaseTypeParser::getParam(id);
    if (param == nullptr) {
        return NO_PARAMETER;
    }
    return param->unitTranslated ? i18n(param->unit) : param->unit;
}

std::string parameter_valueText(int type, int id, int value, const std::string& unit) {
    // The device's values are shown as the unsigned numbers it keeps.
    const unsigned v = unsigned(value);
    const char* u = unit.c_str();
    switch (id) {
    case PARAM_FREQUENCY:
        // Only phases of this type get this fixed text, whatever the value; the frequency of any
        // other type falls through to the plain number.
        if (type == KQ_PHASE_STIM_CON2) {
            return Text::raw("3 / 5 %s", u);
        }
        break;
    case PARAM_STIM_WORK:
    case PARAM_STIM_REST:
        if (value == HALF_SECOND) {
            return Text::raw("0.5 %s", u);
        }
        break;
    case PARAM_RAMP_UP:
    case PARAM_RAMP_DOWN:
    case PARAM_DELAY:
        // The value is in tenths: 25 gives "2.5" followed by the unit, and 7 gives "0.7".
        return Text::raw("%u.%u %s", v / 10, v % 10, u);
    case PARAM_ETS_MODE: {
        const char* tag = parameter_etsModeTag(value);
        // The mode is shown by its translated name alone, without the unit; a value outside 0..3
        // gives an empty text.
        return tag != nullptr ? i18n(tag) : "";
    }
    default:
        break;
    }
    // This covers every other case, including a work or rest time other than 110: a value of 50
    // with unit "Hz" gives "50 Hz".
    return Text::raw("%u %s", v, u);
}
