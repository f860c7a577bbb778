#include "screens/programs/programme_info_texts.h"

#include "i18n/i18n.h"
#include "model/program_modes.h"

namespace {

// The fixed templates follow the EMG mode's first index from this distance on.
constexpr int INFO_FIRST_TEMPLATE_ITEM = 8;

}  // namespace

std::string programmeInfo_title(DornaManager& manager, int kind, int programme, int mode) {
    switch (kind) {
    case INFO_KIND_PROGRAMME:
        return manager.getStimProgramName(programme, mode, false);
    case INFO_KIND_TEMPLATE:
        // The EMG item captions count from the work/rest item, the first after the offset.
        return manager.getLockedItems(manager.codedLastUsed() - int(manager.getModeOffset(EMG_MODE)) - 1);
    case INFO_KIND_WORK_REST:
        return i18n("WorkSlashRest");
    case INFO_KIND_ETS:
        return "ETS";
    default:
        return std::string();
    }
}

unsigned char programmeInfo_templateIndex(DornaManager& manager) {
    return static_cast<unsigned char>(manager.codedLastUsed() - INFO_FIRST_TEMPLATE_ITEM - int(manager.getModeOffset(EMG_MODE)));
}
