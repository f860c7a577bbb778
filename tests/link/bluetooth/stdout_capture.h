#pragma once
// Captures what the code under test prints on standard output. If a test ends early, what was
// captured is passed on to standard error, so failure messages are not lost.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class StdoutCapture {
public:
    StdoutCapture() { testing::internal::CaptureStdout(); }
    ~StdoutCapture() {
        if (active_) {
            std::fputs(testing::internal::GetCapturedStdout().c_str(), stderr);
        }
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture and returns what was printed.
    std::string text() {
        active_ = false;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool active_ = true;
};
