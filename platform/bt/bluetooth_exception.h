#pragma once
// The one error type of the serial-port kit: every failure of a port or an inquiry is reported
// with it, carrying a message that the link thread prints as it stands.

#include <exception>
#include <string>
#include <utility>

class BluetoothException : public std::exception {
public:
    explicit BluetoothException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
