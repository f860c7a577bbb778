#include "tests/e2e/every_screen/screen_expectations.h"

namespace e2e {

std::vector<ScreenExpectation> programmeScreenExpectations() {
    return {};
}

}  // namespace e2e
