/*
 * Plays another program on one of the relay's ports. The constructor binds a loopback TCP listener
 * and starts a thread running serve, which accepts connections and answers each as answer_ says,
 * until the destructor sets stopping_ and joins it. accepted_ is written by that thread and read
 * by the test thread, hence atomic. Connections kept open are closed only when serve returns.
 */
#include "foreign_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

ForeignListener::ForeignListener(int port, Answer answer) : answer_(answer) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    // SO_REUSEADDR lets it bind a port that a relay or listener closed just before may still hold
    // in TIME_WAIT.
    if (listener_ < 0 || ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(listener_, 16) < 0) {
        // errno is read before close, which could overwrite it.
        const std::string problem = std::strerror(errno);
        if (listener_ >= 0) {
            ::close(listener_);
        }
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + problem);
    }
    // The thread starts only once the listener is bound, so serve never polls a closed descriptor.
    thread_ = std::thread([this] { serve(); });
}

ForeignListener::~ForeignListener() {
    // serve sees the flag within one 20 ms poll, so the join waits at most about that long plus
    // one answer.
    stopping_.store(true);
    thread_.join();
    ::close(listener_);
}

void ForeignListener::serve() {
    static constexpr char kLine[] = "HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
    // Signature, version 3.0, the mechanism's name padded to 20 bytes, "as server", filler.
    uint8_t greeting[64] = {0xFF, 0, 0, 0, 0, 0, 0, 0, 1, 0x7F, 3, 0, 'C', 'U', 'R', 'V', 'E'};
    greeting[32] = 1;
    // The same without encryption, as a client, then the command that names the socket's kind:
    // READY with the property Socket-Type "REP" (a 4-byte length before the value).
    uint8_t replyGreeting[64] = {0xFF, 0, 0, 0, 0, 0, 0, 0, 1, 0x7F, 3, 0, 'N', 'U', 'L', 'L'};
    static constexpr uint8_t kReady[] = {0x04, 25,  5,   'R', 'E', 'A', 'D', 'Y', 11,  'S', 'o', 'c', 'k', 'e',
                                         't',  '-', 'T', 'y', 'p', 'e', 0,   0,   0,   3,   'R', 'E', 'P'};
    std::vector<int> open;
    while (!stopping_.load()) {
        pollfd waiter{listener_, POLLIN, 0};
        // The 20 ms timeout is what lets the loop check stopping_; a timeout or an interrupted
        // poll just loops again.
        if (::poll(&waiter, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        // Counted before answering, so connections that are closed at once count as well; tests
        // wait on this count to know the link tried again.
        accepted_.fetch_add(1);
        if (answer_ == Answer::otherProtocol || answer_ == Answer::closing) {
            if (answer_ == Answer::otherProtocol) {
                (void)!::write(connection, kLine, sizeof kLine - 1);
            }
            ::close(connection);
            continue;
        }
        if (answer_ == Answer::otherZeroMq) {
            (void)!::write(connection, greeting, sizeof greeting);
        } else if (answer_ == Answer::zeroMqOfAnotherKind) {
            (void)!::write(connection, replyGreeting, sizeof replyGreeting);
            (void)!::write(connection, kReady, sizeof kReady);
        }
        // Silent connections get nothing written but stay open, so the peer sees a connection that
        // never answers.
        open.push_back(connection);
    }
    for (int connection : open) {
        ::close(connection);
    }
}

const char* foreign_answer_name(ForeignListener::Answer answer) {
    switch (answer) {
    case ForeignListener::Answer::silence:
        return "silence";
    case ForeignListener::Answer::closing:
        return "closing";
    case ForeignListener::Answer::otherProtocol:
        return "otherProtocol";
    case ForeignListener::Answer::otherZeroMq:
        return "otherZeroMq";
    case ForeignListener::Answer::zeroMqOfAnotherKind:
        return "zeroMqOfAnotherKind";
    }
    // Reached only for a value outside the enum's named ones.
    return "?";
}
