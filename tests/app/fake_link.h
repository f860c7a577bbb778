#pragma once
// The transport functions the application calls, answered by the test: the device's answer to a
// synchronisation request, the devices the inquiry found, and the addresses the picker asked for.
// A request runs the real synchronisation wait; its pauses go by on the test's clock.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct FakeLink {
    int syncRequests = 0;
    // Whether the device answers a request; with `answer` empty it answers with the bare
    // "synchronisation done" record.
    bool syncAnswers = true;
    std::vector<uint8_t> answer;  // what the device sends on a request it answers
    std::deque<std::pair<std::string, std::string>> found;  // address, name; oldest first
    std::vector<std::string> connectRequests;
};

extern FakeLink fakeLink;
