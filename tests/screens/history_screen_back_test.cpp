// The history screen's back: the header bar leads home and leaves the screen-code history as it
// was.

#include "screens/programs/history_screen.h"

#include <gtest/gtest.h>

#include <list>

#include "ecpp/object.h"
#include "protocol/device_state.h"
#include "tests/screens/recorded_screen_fixture.h"
#include "widgets/dorna_screen.h"

namespace {

using HistoryScreenBack = RecordedScreenTest<>;

TEST_F(HistoryScreenBack, TheHeaderBarLeadsHomeAndKeepsTheHistory) {
    model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>("main", model, 14);
    kqdev.transferEnd = 1;  // no days to wait for
    model.switchScreen(ecpp::makeShared<DornaScreen>(model, 19));
    auto history = ecpp::makeShared<HistoryScreen>(model);
    model.pushScreen(history);
    model.screenCodeHistory = {14, 19};
    dispatchTap(*history, 50, 64);  // on the bar's arrow
    history->runAllDeferred();
    // Home alone: not back to the screen below.
    EXPECT_EQ(model.currentScreen()->name, "main");
    EXPECT_EQ(model.stack.size(), 1u);
    EXPECT_EQ(model.screenCodeHistory, (std::list<unsigned char>{14, 19}));
}

}  // namespace
