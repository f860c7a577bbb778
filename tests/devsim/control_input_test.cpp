// The simulator's control input: whole lines in the order they came, however the driver's writes
// cut them, and a signal for the role's loop that is up exactly while a line waits to be taken
// (a signal that stayed down would leave a line waiting until the loop wakes on its own; one
// that stayed up would keep the loop from sleeping).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "tools/devsim/control_input.h"

namespace {

class ControlInputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe2(ends_, O_CLOEXEC), 0);
        input_ = std::make_unique<ControlInput>(ends_[0]);
        ASSERT_GE(input_->signal(), 0);
    }

    // The reader thread keeps its end; closing ours ends it.
    void TearDown() override { ::close(ends_[1]); }

    void type(const std::string& text) { ASSERT_EQ(::write(ends_[1], text.data(), text.size()), ssize_t(text.size())); }

    // Whether the signal is up within `ms` milliseconds.
    bool signalled(int ms) {
        pollfd waiter{input_->signal(), POLLIN, 0};
        return ::poll(&waiter, 1, ms) == 1;
    }

    int ends_[2] = {-1, -1};
    std::unique_ptr<ControlInput> input_;
};

TEST_F(ControlInputTest, TheSignalIsUpExactlyWhileALineWaits) {
    EXPECT_FALSE(signalled(0));
    type("disconnect\n");
    ASSERT_TRUE(signalled(5000));
    EXPECT_EQ(input_->next(), "disconnect");
    EXPECT_FALSE(signalled(0));
    EXPECT_EQ(input_->next(), std::nullopt);

    // Half a line is no line yet.
    type("wait");
    EXPECT_FALSE(signalled(50));
    type(" 3\r\nconnect\n");
    ASSERT_TRUE(signalled(5000));
    EXPECT_EQ(input_->next(), "wait 3");
    // The second line came in the same write; it may still be on its way to the queue.
    ASSERT_TRUE(signalled(5000));
    EXPECT_EQ(input_->next(), "connect");
    EXPECT_FALSE(signalled(0));
    EXPECT_EQ(input_->next(), std::nullopt);
}

TEST_F(ControlInputTest, ManyLinesInOneWriteComeOutWholeAndInOrder) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "screen " + std::to_string(i % 256) + "\n";
    }
    type(text);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(signalled(5000)) << "line " << i;
        EXPECT_EQ(input_->next(), "screen " + std::to_string(i % 256));
    }
    EXPECT_FALSE(signalled(0));
}

}  // namespace
