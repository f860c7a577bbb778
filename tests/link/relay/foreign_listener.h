#pragma once
// Another program on one of the relay's ports, for tests: a plain TCP listener on 127.0.0.1 that
// answers every connection in one way of its own, none of them a relay's.

#include <atomic>
#include <string>
#include <thread>

class ForeignListener {
public:
    enum class Answer {
        // Says nothing and keeps the connection open, as a server that waits for a request (or a
        // stopped process, whose connections the system still takes).
        silence,
        // Closes the connection at once, without a word.
        closing,
        // Writes a line of another protocol and closes the connection.
        otherProtocol,
        // Greets as a ZeroMQ peer that wants its connections encrypted, which the link's are not:
        // another ZeroMQ program, of a kind the link cannot talk to. ZeroMQ breaks such a
        // connection off and does not try again by itself.
        otherZeroMq,
        // Greets as a ZeroMQ reply socket, a kind that neither of the link's sockets talks to;
        // ZeroMQ does not try again after it either.
        zeroMqOfAnotherKind,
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
