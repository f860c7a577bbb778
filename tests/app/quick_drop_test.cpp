// A device that drops and comes back within a few milliseconds, wherever the turn is at that
// moment: waiting for its turn, reading the device's records, drawing, or past the drawing; the
// return in the same instant or before the next turn. Every such return is a new connection: a
// new synchronisation, a screen built afresh and the connection's own work 3 s after it. Both
// transports tell the link's state the same way; each is driven as its link thread drives it.

#include <functional>
#include <string>

#include "link/relay/relay_messages.h"
#include "protocol/receive_ring.h"
#include "tests/app/app_fixture.h"

namespace {

enum class Transport { relay, bluetooth };
enum class Place { waiting, readingRecords, drawing, afterDrawing };
enum class Return { atOnce, beforeNextTurn };

// What is to happen at the chosen place of the next turn; run once.
std::function<void()> atPlace;
bool ranAtPlace = false;

void runAtPlace() {
    if (atPlace) {
        const std::function<void()> now = std::move(atPlace);
        atPlace = nullptr;
        now();
        ranAtPlace = true;
    }
}

// The decoder asks for the device's bytes while the turn reads its records.
void readingRecords(kqdev_handle* h) {
    runAtPlace();
    kqdev_queue_read_hook(h);
}

// The application with its wait for the turn's grid point made visible.
class WaitingApplication : public TestUIApplication {
protected:
    void sleepFor(uint32_t ms) override {
        apptest::now += ms;
        runAtPlace();
    }
    void waitForWork(uint32_t ms) override {
        apptest::now += ms;
        runAtPlace();
    }
};

// The device's drop and return as each transport's link thread tells them.
class DeviceLink {
public:
    explicit DeviceLink(Transport transport) : transport_(transport) {}

    void drop() {
        if (transport_ == Transport::relay) {
            relay_handle_message("device/connected", "false", reports_);
        } else {
            kqlink_set_connected(false);
        }
    }
    void comeBack() {
        if (transport_ == Transport::relay) {
            relay_handle_message("device/connected", "true", reports_);
            relay_handle_message("device/address", "001122334455", reports_);
        } else {
            q.restart();
            kqlink_set_connected(true);
        }
    }

private:
    Transport transport_;
    RelayReports reports_;
};

struct QuickDrop {
    Transport transport;
    Place place;
    Return back;
};

std::string caseName(const QuickDrop& c) {
    static const char* const transports[] = {"relay", "bluetooth"};
    static const char* const places[] = {"waiting", "reading records", "drawing", "after drawing"};
    static const char* const returns[] = {"back at once", "back before the next turn"};
    return std::string(transports[int(c.transport)]) + ", drop while " + places[int(c.place)] + ", " +
           returns[int(c.back)];
}

class QuickDropTest : public AppTest {
protected:
    void TearDown() override {
        atPlace = nullptr;
        kqdev_read_hook = kqdev_queue_read_hook;
        AppTest::TearDown();
    }

    // One turn with `what` run at `place` in it.
    void turnWith(Place place, std::function<void()> what) {
        atPlace = std::move(what);
        ranAtPlace = false;
        switch (place) {
            case Place::waiting:
                app->nextFrame = apptest::now;  // the turn starts with a wait for its grid point
                break;
            case Place::readingRecords:
                kqdev_read_hook = readingRecords;
                break;
            case Place::drawing:
                apptest::ProbeScreen::onDraw = runAtPlace;
                break;
            case Place::afterDrawing:
                app->setTimeout(runAtPlace, 0);  // timers run after the screens have drawn
                break;
        }
        app->process();
        app->nextFrame = 0;
        kqdev_read_hook = kqdev_queue_read_hook;
        apptest::ProbeScreen::onDraw = nullptr;
        advance(10);
    }

    void check(const QuickDrop& c) {
        SCOPED_TRACE(caseName(c));
        makeApp<WaitingApplication>();
        DeviceLink link(c.transport);
        connectAnswering([&] { link.comeBack(); });
        if (HasFatalFailure()) {
            return;
        }
        const auto before = app->model.currentScreen();

        // The device goes on sending (its clock), so that the turn has records to read and a frame
        // to draw; then drops at the place, and is back at once or before the next turn.
        for (uint32_t s = 1; s <= 3; ++s) {
            send(devenc::Record(0x65).plainLong(1, 5000 + s).shortForm());
        }
        turnWith(c.place, [&] {
            link.drop();
            if (c.back == Return::atOnce) {
                link.comeBack();
            }
        });
        ASSERT_TRUE(ranAtPlace) << "the turn never came to the place";
        if (c.back == Return::beforeNextTurn) {
            link.comeBack();
        }

        turn();
        EXPECT_EQ(fakeLink.syncRequests, 2) << "the return was not synchronised";
        runFor(300);
        EXPECT_FALSE(app->needSync) << "the answer pays the debt";
        EXPECT_EQ(topName(), "settings");
        EXPECT_NE(app->model.currentScreen().get(), before.get()) << "the screen of the connection before is kept";

        runFor(3000);
        EXPECT_TRUE(std::filesystem::exists("lastbt.conf")) << "the connection's own work was not done";
        runFor(3000);
        EXPECT_EQ(fakeLink.syncRequests, 2) << "a connection that goes on is asked again";
    }
};

TEST_F(QuickDropTest, EveryReturnIsSynchronisedWhereverTheDropLandsInTheTurn) {
    for (Transport transport : {Transport::relay, Transport::bluetooth}) {
        for (Place place : {Place::waiting, Place::readingRecords, Place::drawing, Place::afterDrawing}) {
            for (Return back : {Return::atOnce, Return::beforeNextTurn}) {
                check({transport, place, back});
                TearDown();
                SetUp();
            }
        }
    }
}

// A device that is back within the turn that reads its records sends first what it shows now.
// That record belongs to a connection the turn has not met: the window must not show it before
// the no-connection screen and the new connection's synchronisation, whose answer repeats it.
TEST_F(QuickDropTest, ARecordOfTheNewConnectionIsNotShownBeforeItsSynchronisation) {
    for (Transport transport : {Transport::relay, Transport::bluetooth}) {
        SCOPED_TRACE(transport == Transport::relay ? "relay" : "bluetooth");
        makeApp<WaitingApplication>();
        DeviceLink link(transport);
        connectAnswering([&] { link.comeBack(); });
        if (HasFatalFailure()) {
            return;
        }
        // From now on the device shows the date screen, and its answers say so.
        std::vector<uint8_t> answer = screenRecord(SCREEN_DATE.code).framed();
        const std::vector<uint8_t> done = devenc::Record(0x63, 10).text(2, "SYNC", 4).text(6, "DONE", 4).framed();
        answer.insert(answer.end(), done.begin(), done.end());
        fakeLink.answer = answer;

        send(devenc::Record(0x65).plainLong(1, 5000).shortForm());
        turnWith(Place::readingRecords, [&] {
            link.drop();
            link.comeBack();
            send(screenRecord(SCREEN_DATE.code));
        });
        ASSERT_TRUE(ranAtPlace) << "the turn never came to the place";
        EXPECT_NE(app->model.currentScreenId(), SCREEN_DATE.code)
            << "a record of the new connection was handled before the turn met the connection";

        turn();
        EXPECT_EQ(fakeLink.syncRequests, 2) << "the return was not synchronised";
        runFor(300);
        EXPECT_EQ(topName(), SCREEN_DATE.name) << "the answer does not bring the device's screen";
        TearDown();
        SetUp();
    }
}

}  // namespace
