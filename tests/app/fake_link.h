#pragma once
// The transport functions the application calls, answered by the test: the synchronisation
// result, the devices the inquiry found, and the addresses the picker asked for.

#include <deque>
#include <string>
#include <utility>
#include <vector>

struct FakeLink {
    int syncRequests = 0;
    bool syncAnswers = true;  // what kqlink_sync_request returns
    std::deque<std::pair<std::string, std::string>> found;  // address, name; oldest first
    std::vector<std::string> connectRequests;
};

extern FakeLink fakeLink;
