#include "link/SerialPort.h"

#include "base/Diagnostics.h"
#include "link/PortCatalog.h"
#include "link/SerialLine.h"

#include <QMetaObject>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kQuietMs = 130; // the line is quiet this long: the block ends
// A logger takes the bytes up to a pause as one request: two writes closer
// than this would reach it as one invalid frame.
constexpr int kRequestPauseMs = 40;

void Signal(int eventFd) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(eventFd, &one, sizeof one);
}

void Drain(int eventFd) {
    uint64_t count;
    [[maybe_unused]] ssize_t n = ::read(eventFd, &count, sizeof count);
}

// Time the line takes for the bytes: ten bits each.
int TransmitMs(int bytes, int baudRate) {
    return bytes > 0 && baudRate > 0 ? int(int64_t(bytes) * 10 * 1000 / baudRate) + 1 : 0;
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

CSerialPort::CSerialPort(QObject* parent) : QObject(parent) {
    m_frameRestTimer.setSingleShot(true);
    connect(&m_frameRestTimer, &QTimer::timeout, this, [this] { FlushHeldFrame(m_session); });
}

CSerialPort::~CSerialPort() {
    ClosePort();
}

bool CSerialPort::InitPort(int portNumber, int baudRate) {
    StopCommThread();
    CloseHandles();
    const QString path = PortDevicePath(portNumber);
    m_lastOpenFailure = {path, {}};
    int fd = OpenSerialLine(path, baudRate, &m_lastOpenFailure.error);
    if (fd < 0) return false;
    m_hStopEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_hSendEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_hStopEvent < 0 || m_hSendEvent < 0) {
        m_lastOpenFailure.error = {SerialOpenError::Kind::System, errno};
        CloseSerialLine(fd);
        CloseHandles();
        return false;
    }
    m_fd = fd;
    m_nPortNumber = portNumber;
    m_nBaudRate = baudRate;
    m_devicePath = path;
    std::lock_guard<std::mutex> lock(m_csPort);
    m_nSendLength = 0;
    return true;
}

bool CSerialPort::StartCommThread() {
    if (m_fd < 0 || m_pCommThread.joinable()) return false;
    ++m_session;
    // Purged here rather than in the thread, so nothing that arrives after
    // the start can be lost to it.
    tcflush(m_fd, TCIOFLUSH);
    m_bCommThreadRunning = true;
    m_pCommThread = std::thread(&CSerialPort::CommThread, this, m_session, m_fd, m_hStopEvent, m_hSendEvent);
    return true;
}

void CSerialPort::StopCommThread() {
    if (!m_pCommThread.joinable()) return;
    Signal(m_hStopEvent);
    m_pCommThread.join();
    m_bCommThreadRunning = false;
    // Blocks of the ended run that are still queued are dropped, and so is
    // a frame it left open.
    ++m_session;
    m_assembler.Clear();
    m_ready.clear();
    m_frameRestTimer.stop();
    Drain(m_hStopEvent);
}

void CSerialPort::ClosePort() {
    StopCommThread();
    CloseHandles();
}

void CSerialPort::CloseHandles() {
    CloseSerialLine(m_fd);
    m_fd = -1;
    CloseFd(m_hStopEvent);
    CloseFd(m_hSendEvent);
}

bool CSerialPort::Send(const uint8_t* bytes, int length) {
    if (m_fd < 0 || length <= 0 || length > SERIAL_SEND_BUFFER_SIZE) return false;
    {
        std::lock_guard<std::mutex> lock(m_csPort);
        std::memcpy(m_pSendBuffer, bytes, size_t(length));
        m_nSendLength = length;
    }
    Signal(m_hSendEvent);
    if (m_recordSends)
        m_sent.push_back({m_devicePath, m_nBaudRate, QByteArray(reinterpret_cast<const char*>(bytes), length)});
    return true;
}

void CSerialPort::RecordSendsForTest() {
    m_sent.clear();
    m_recordSends = true;
}

std::vector<CSerialPort::SentRequest> CSerialPort::SentForTest() const {
    return m_sent;
}

void CSerialPort::CommThread(uint64_t session, int fd, int stopFd, int sendFd) {
    bool lineAlive = true;
    std::chrono::steady_clock::time_point nextWrite{};
    for (;;) {
        // The order is the priority: stop, then the line, then a send.
        pollfd fds[3] = {{stopFd, POLLIN, 0}, {lineAlive ? fd : -1, POLLIN, 0}, {sendFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            PostPortError(session);
            break;
        }
        if (fds[0].revents) break;
        if (fds[1].revents) {
            if (const int delay = m_wakeDelayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            ReadResult r = ReceiveChar(session, fd, stopFd, fds[1].revents);
            if (r == ReadResult::Stopped) break;
            if (r == ReadResult::LineLost) {
                // Reported once; the line stays out of the wait until re-opened.
                lineAlive = false;
                PostPortError(session);
            }
            continue;
        }
        if (fds[2].revents) {
            Drain(sendFd);
            // One request on the line at a time: the previous one has left
            // and the logger has seen the pause that ends it.
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(nextWrite - std::chrono::steady_clock::now());
            if (wait.count() > 0 && poll(fds, 1, int(wait.count())) > 0) break; // stopped meanwhile
            const int written = WriteSendBuffer(fd, stopFd);
            nextWrite = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(kRequestPauseMs + TransmitMs(written, m_nBaudRate));
            if (written < 0) {
                if (poll(fds, 1, 0) > 0) break; // stopped while writing
                PostPortError(session);
            }
        }
    }
    m_bCommThreadRunning = false;
}

CSerialPort::ReadResult CSerialPort::ReceiveChar(uint64_t session, int fd, int stopFd, short revents) {
    uint8_t block[RX_BLOCK_SIZE];
    int length = 0;
    bool hungUp = (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    for (;;) {
        ssize_t n = ::read(fd, block + length, size_t(RX_BLOCK_SIZE - length));
        if (n > 0) {
            length += int(n);
            if (length == RX_BLOCK_SIZE) break;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR) || hungUp) {
            // End of file on a tty is a hang-up; EIO and ENODEV a lost device.
            PostBlock(session, block, length);
            return ReadResult::LineLost;
        } else if (length == 0) {
            return ReadResult::Ok; // woken without data
        }
        pollfd fds[2] = {{stopFd, POLLIN, 0}, {fd, POLLIN, 0}};
        int r = poll(fds, 2, kQuietMs);
        if (r < 0 && errno != EINTR) return ReadResult::LineLost;
        if (fds[0].revents) return ReadResult::Stopped;
        if (r == 0) break; // quiet: the block is complete
        hungUp = (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !(fds[1].revents & POLLIN);
    }
    PostBlock(session, block, length);
    return ReadResult::Ok;
}

int CSerialPort::WriteSendBuffer(int fd, int stopFd) {
    uint8_t frame[SERIAL_SEND_BUFFER_SIZE];
    int length;
    {
        std::lock_guard<std::mutex> lock(m_csPort);
        length = m_nSendLength;
        std::memcpy(frame, m_pSendBuffer, size_t(length));
    }
    if (length <= 0) return 0;
    return PurgeAndWrite(fd, stopFd, frame, length) ? length : -1;
}

void CSerialPort::PostBlock(uint64_t session, const uint8_t* bytes, int length) {
    if (length <= 0) return;
    QByteArray block(reinterpret_cast<const char*>(bytes), length);
    QMetaObject::invokeMethod(
        this, [this, session, block] { DeliverBlock(session, block); }, Qt::QueuedConnection);
}

void CSerialPort::PostPortError(uint64_t session) {
    QMetaObject::invokeMethod(
        this, [this, session] { DeliverPortError(session); }, Qt::QueuedConnection);
}

void CSerialPort::DeliverBlock(uint64_t session, const QByteArray& block) {
    if (session != m_session) return;
    const bool stream = m_streamCollecting && m_streamCollecting();
    for (QByteArray& b : m_assembler.Push(block, stream))
        m_ready.push_back({session, std::move(b), stream});
    if (m_assembler.Holding())
        m_frameRestTimer.start(kFrameRestWaitMs);
    else
        m_frameRestTimer.stop();
    EmitReady();
}

void CSerialPort::EmitReady() {
    // A handler may open a modal loop that delivers the next read: its
    // blocks wait behind the ones of this read.
    if (m_emitting) return;
    m_emitting = true;
    while (!m_ready.empty()) {
        const ReadyBlock next = std::move(m_ready.front());
        m_ready.pop_front();
        if (next.session != m_session) continue; // the thread was stopped meanwhile
        if (next.portError) {
            QDIAG << "serial: port error on" << m_devicePath;
            emit PortError();
        } else if (next.block.size() >= 2 || next.stream) {
            // A lone byte is line noise, except inside a download stream.
            emit BlockReceived(next.block);
        }
    }
    m_emitting = false;
}

void CSerialPort::FlushHeldFrame(uint64_t session) {
    if (session != m_session || !m_assembler.Holding()) return;
    m_frameRestTimer.stop();
    const bool stream = m_streamCollecting && m_streamCollecting();
    for (QByteArray& block :
         stream ? std::vector<QByteArray>{m_assembler.Flush()} : m_assembler.FlushFrames())
        m_ready.push_back({session, std::move(block), stream});
    EmitReady();
}

void CSerialPort::DeliverPortError(uint64_t session) {
    if (session != m_session) return;
    // What arrived of a frame before the line failed still counts.
    if (m_assembler.Holding()) {
        m_frameRestTimer.stop();
        const bool stream = m_streamCollecting && m_streamCollecting();
        for (QByteArray& block :
             stream ? std::vector<QByteArray>{m_assembler.Flush()} : m_assembler.FlushFrames())
            m_ready.push_back({session, std::move(block), stream});
    }
    m_ready.push_back({session, QByteArray(), false, true});
    EmitReady();
}
