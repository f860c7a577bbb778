#pragma once
// Another program on the relay's port, for tests: a plain TCP listener on 127.0.0.1 that answers
// every connection in one way of its own, none of them ZeroMQ's.

#include <atomic>
#include <string>
#include <thread>

class ForeignListener {
public:
    enum class Answer {
        // Says nothing and keeps the connection open, as a server that waits for a request.
        silence,
        // Writes a line of another protocol and closes the connection.
        otherProtocol,
        // Greets as a ZeroMQ peer that wants its connections encrypted, which the link's are not:
        // another ZeroMQ program, of a kind the link cannot talk to. ZeroMQ breaks such a
        // connection off and does not try again by itself.
        otherZeroMq,
    };

    // Listens on `port`; throws std::runtime_error when it cannot.
    ForeignListener(int port, Answer answer);
    ~ForeignListener();  // closes the listener and every connection
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    // How many connections it has accepted so far.
    int accepted() const { return accepted_.load(); }

private:
    void serve();

    Answer answer_;
    int listener_ = -1;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

const char* foreign_answer_name(ForeignListener::Answer answer);
