#pragma once
// A serial-port connection to one device: a stream socket to the device's serial channel.
//
// Threads: the link thread creates, connects, reads and destroys a port; other threads may
// Write through it, but only while the owner guarantees the port is not being destroyed (the
// link keeps the port behind a mutex for that). Read and Write may run at the same time.

#include <memory>
#include <string>

class BTSerialPortBinding {
public:
    // A port for `address` and `channel`, not connected yet. Throws BluetoothException
    // ("Address length is invalid") for an address longer than 39 characters.
    static std::unique_ptr<BTSerialPortBinding> Create(std::string address, int channel);

    struct Key {};  // only Create makes ports
    BTSerialPortBinding(Key, std::string address, int channel);
    ~BTSerialPortBinding();
    BTSerialPortBinding(const BTSerialPortBinding&) = delete;
    BTSerialPortBinding& operator=(const BTSerialPortBinding&) = delete;

    // Opens the connection (blocking), then switches the socket to non-blocking mode.
    // Throws "Cannot connect: " and the reason.
    void Connect();

    // Waits until bytes arrive, at most `timeoutMs` (negative: no bound), and reads up to
    // `length` of them. Returns the number read, 0 when the wait ended with nothing.
    // Throws "connection has been closed" on a closed port, "Connection closed by the device"
    // at the end of the stream, "Error reading from connection" on a socket error.
    int Read(char* buffer, int length, int timeoutMs = -1);

    // Sends the whole buffer in one send. Throws "Attempting to write to a closed connection"
    // on a closed port and "Writing attempt was unsuccessful" when not all bytes went out.
    void Write(const char* data, int length);

    // Closes the socket; later calls do nothing.
    void Close();

    // False once the port is closed or the device has ended the stream.
    bool IsOpen() const;

    // Bytes received and not read yet (0 on a closed port).
    int BytesAvailable() const;

    const std::string& address() const { return address_; }

private:
    std::string address_;
    int channel_;
    int socket_ = -1;
};
