/*
 * Opens, configures and releases a tty, and writes requests to it under a deadline. OpenSerialLine
 * checks its arguments, locks the device, sets it up and purges it, in that order; each failure
 * closes what was opened and leaves a reason. The descriptor it returns belongs to the caller, who
 * hands it to PurgeAndWrite for each request and finally to CloseSerialLine. No state is kept here
 * between calls.
 */
#include "link/SerialLine.h"

#include "base/Diagnostics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The B constants are codes, not the rates themselves. Zero is free to mean failure because it
// equals B0, the hang-up code, which is no usable rate.
unsigned BaudRateSpeed(int baudRate) {
    switch (baudRate) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return 0;
    }
}

static bool ConfigureLine(int fd, speed_t speed) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    // cfmakeraw leaves stop bits and hardware flow control as the last user set them, so they are
    // cleared here.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at zero a read returns at once with what is there; waiting is left to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

int OpenSerialLine(const QString& path, int baudRate, SerialOpenError* error) {
    SerialOpenError ignored;
    SerialOpenError& why = error ? *error : ignored;
    why = {};
    const speed_t speed = BaudRateSpeed(baudRate);
    if (path.isEmpty()) {
        why.kind = SerialOpenError::Kind::NoDevice;
        return -1;
    }
    if (speed == 0) {
        why.kind = SerialOpenError::Kind::NotSerial;
        return -1;
    }
    int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before the logging, which may change it.
        why = {SerialOpenError::Kind::System, errno};
        QDIAG << "serial: cannot open" << path << std::strerror(why.code);
        return -1;
    }
    // Two programs on one line would steal each other's replies.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why.kind = SerialOpenError::Kind::InUse;
        QDIAG << "serial:" << path << "is in use";
        ::close(fd);
        return -1;
    }
    // Checked after the lock, so the settings of a line another program has locked stay untouched.
    if (!isatty(fd) || !ConfigureLine(fd, speed)) {
        why.kind = SerialOpenError::Kind::NotSerial;
        QDIAG << "serial:" << path << "is no serial line for" << baudRate << "baud";
        ::close(fd);
        return -1;
    }
    // The lock stops programs that also use flock; this flag makes later opens fail for ordinary
    // users too.
    ioctl(fd, TIOCEXCL);
    // Pseudo-terminals and some adapters have no modem lines; that is fine.
    int lines = TIOCM_RTS | TIOCM_DTR;
    ioctl(fd, TIOCMBIS, &lines);
    // Drops bytes received before the new settings applied.
    tcflush(fd, TCIOFLUSH);
    return fd;
}

void CloseSerialLine(int fd) {
    if (fd < 0) return;
    // The flag outlives our descriptor while another one keeps the tty open.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool PurgeAndWrite(int fd, int stopFd, const uint8_t* bytes, int length) {
    using Clock = std::chrono::steady_clock;
    tcflush(fd, TCIOFLUSH);
    // Ten bytes get 200 + 2000 = 2200 ms for the whole write, not for each wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(200 + 200 * int64_t(length));
    int done = 0;
    while (done < length) {
        ssize_t n = ::write(fd, bytes + done, size_t(length - done));
        if (n > 0) {
            done += int(n);
            continue;
        }
        // A full output buffer or an interrupting signal leads to the wait below; other errors end
        // the write.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{stopFd, POLLIN, 0}, {fd, POLLOUT, 0}};
        int r = poll(fds, 2, int(left));
        if (r < 0 && errno != EINTR) return false;
        // The stop signal is left unread, so the comm thread can still see it and tell a stop from
        // a failure.
        if (fds[0].revents) return false;
        if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    }
    // The kernel has taken the bytes, though they may still be on their way out.
    return true;
}
