#pragma once
// termios access to one serial line: open it exclusively as 8N1 raw at a
// rate, write a request after purging what the line holds, close it.

#include <QString>

#include <cstdint>

// The termios speed of a baud rate, 0 for a rate the line cannot take.
unsigned BaudRateSpeed(int baudRate);

// Why a line did not open, for the message the user sees.
struct SerialOpenError {
    enum class Kind { None, NoDevice, System, InUse, NotSerial };
    Kind kind = Kind::None;
    int code = 0; // errno for Kind::System
};

// Opens path for reading and writing (no controlling tty, non-blocking,
// exclusive) and configures it. RTS and DTR are raised where the device has
// them. Returns the descriptor, or -1 with everything closed again and the
// reason in *error when given.
int OpenSerialLine(const QString& path, int baudRate, SerialOpenError* error = nullptr);

// Releases the exclusive use and closes the descriptor.
void CloseSerialLine(int fd);

// Discards unread input and unsent output, then writes the bytes within
// 200 ms + 200 ms per byte. A signal on stopFd ends the wait early. False
// when the write failed, timed out or was stopped.
bool PurgeAndWrite(int fd, int stopFd, const uint8_t* bytes, int length);
