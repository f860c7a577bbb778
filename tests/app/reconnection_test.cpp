// A device that drops and comes back between two turns, as the relay reports it: the turn meets
// a new connection all the same, with its synchronisation and a screen built afresh.

#include "link/relay/relay_messages.h"
#include "tests/app/app_fixture.h"

namespace {

TEST_F(AppTest, ADropAndAReturnBetweenTwoTurnsAreMetAsANewConnection) {
    makeApp();
    RelayReports reports;
    // What the relay's messages print is taken apart from what the test prints.
    const auto relaySays = [&](const char* topic, const char* payload) {
        testing::internal::CaptureStdout();
        relay_handle_message(topic, payload, reports);
        return testing::internal::GetCapturedStdout();
    };
    connectAnswering([&] {
        relaySays("device/connected", "true");
        relaySays("device/address", "001122334455");
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto before = app->model.currentScreen();

    // Gone and back, both before the next turn; the flag is up again as it was.
    EXPECT_EQ(relaySays("device/connected", "false"), "device away\n");
    relaySays("device/connected", "true");
    relaySays("device/address", "001122334455");
    turn();
    EXPECT_EQ(fakeLink.syncRequests, 2);
    EXPECT_FALSE(app->needSync) << "the answer pays the debt";
    runFor(300);
    EXPECT_EQ(topName(), "settings");
    EXPECT_NE(app->model.currentScreen().get(), before.get()) << "the screen of the connection before is kept";

    // The connection's own work 3 s after it, as after any connection.
    runFor(3000);
    EXPECT_TRUE(std::filesystem::exists("lastbt.conf"));

    // Nothing more is asked of a connection that goes on.
    runFor(3000);
    EXPECT_EQ(fakeLink.syncRequests, 2);
}

}  // namespace
