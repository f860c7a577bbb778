// The four-channel build's texts against their neighbours in every state of the gallery
// (tests/app/texts_clear_cases.h), with the overlaps the device's own layout draws.

#include "tests/app/texts_clear_multichannel_overlaps.h"

const std::vector<textsclear::Known> textsclear::knownOverlaps = textsclear::multiChannelOverlaps;
