#include "tests/e2e/every_screen/screen_expectations.h"

namespace e2e {

std::vector<ScreenExpectation> systemScreenExpectations() {
    return {
        // The open battery door: the unit's white frame left of the picture's middle.
        {34, "", EVERY_BUILD, {{150, 420, 0xFFFF}, {50, 480, 0x2104}}},
    };
}

}  // namespace e2e
