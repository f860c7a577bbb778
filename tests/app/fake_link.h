#pragma once
// The transport functions the application calls, answered by the test: the synchronisation
// result, the devices the inquiry found, and the addresses the picker asked for.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct FakeLink {
    int syncRequests = 0;
    bool syncAnswers = true;  // what kqlink_sync_request returns when `answer` is empty
    // What the device sends on a request; when not empty, the request runs the real wait on it.
    std::vector<uint8_t> answer;
    std::deque<std::pair<std::string, std::string>> found;  // address, name; oldest first
    std::vector<std::string> connectRequests;
};

extern FakeLink fakeLink;
