#pragma once
// What the programme information screen and the condition and application text screen share:
// the kinds of item they describe, the header title of an item and the index of the last-used
// template, from which the model builds a template's text tags. UI thread only.

#include <string>

#include "model/dorna_manager.h"

enum ProgrammeInfoKind : int {
    INFO_KIND_PROGRAMME = 0,  // a programme of a mode
    INFO_KIND_TEMPLATE = 1,   // a fixed EMG template, the last-used one
    INFO_KIND_WORK_REST = 2,  // the EMG work/rest item
    INFO_KIND_ETS = 3,        // the ETS item
};

// The header title of an item: the programme's name, the template's caption, "Work / Rest",
// "ETS" (untranslated); empty for any other kind.
std::string programmeInfo_title(DornaManager& manager, int kind, int programme, int mode);

// The last-used template's index (0 for the first fixed template), modulo 256; meaningful only
// while the last-used item is a template.
unsigned char programmeInfo_templateIndex(DornaManager& manager);
