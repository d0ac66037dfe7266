#pragma once
// The one serial port of the main frame and its comm thread. The port moves
// blocks of bytes and knows nothing of the logger protocol.
//
// The comm thread waits with poll() on a stop eventfd, the tty and a send
// eventfd, in that priority. A read ends after 130 ms of quiet or at 1452
// bytes; it reaches the owner's thread as a queued call carrying a copy, so
// the comm thread never waits for the owner and stopping it cannot deadlock.
// There the reads become one block per frame (FrameAssembler): frames that
// one read merged are handed on one by one, a frame spread over reads as
// one block. Port errors (hang-up, EIO, ENODEV, a failed write) are a
// signal of their own, after the bytes that came before them. Blocks still
// queued when the thread is stopped are dropped.

#include "link/FrameAssembler.h"
#include "link/FrameCodec.h"
#include "link/SerialLine.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CSerialPort : public QObject {
    Q_OBJECT
  public:
    explicit CSerialPort(QObject* parent = nullptr);
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens port number (1 to 64) at baudRate, 8 data bits, no parity, one
    // stop bit, raw, and purges it. A running comm thread is stopped first,
    // an older handle closed. False, with nothing left open or locked, when
    // the number has no device, the device cannot be opened exclusively, or
    // it is no serial line that takes the rate.
    bool InitPort(int portNumber, int baudRate);

    // Starts the comm thread on the open port; false without one.
    bool StartCommThread();
    // Ends the comm thread and waits for it (it never waits for us).
    void StopCommThread();
    bool IsCommThreadRunning() const { return m_bCommThreadRunning; }

    // Stops the thread and closes the port.
    void ClosePort();
    bool IsOpen() const { return m_fd >= 0; }

    // Copies the frame into the send buffer and wakes the comm thread, which
    // purges the port and writes it. No queue: a second send before the
    // write overwrites the first. False when no port is open or the frame
    // does not fit the 512-byte buffer.
    bool Send(const uint8_t* bytes, int length);

    // Blocks shorter than 2 bytes are dropped unless this says a download
    // stream is being collected. Asked on the owner's thread at delivery.
    void SetStreamCollectionTest(std::function<bool()> test) { m_streamCollecting = std::move(test); }

    // The device and the reason of the last InitPort that failed.
    struct OpenFailure {
        QString path;
        SerialOpenError error;
    };
    const OpenFailure& LastOpenFailure() const { return m_lastOpenFailure; }

    // Tests: the comm thread sleeps this long each time the line wakes it,
    // as a thread the system schedules late does (0: not at all).
    void SetWakeDelayForTest(int ms) { m_wakeDelayMs = ms; }

    // Tests: each request handed to Send, with the line and the rate it was
    // set to then. A logger that reads the rate when it reads the bytes may
    // already see the next rate on a busy machine. Starts afresh.
    struct SentRequest {
        QString path;
        int baudRate = 0;
        QByteArray bytes;
    };
    void RecordSendsForTest();
    std::vector<SentRequest> SentForTest() const;

    // A frame whose rest has not come within this time is handed on as far
    // as it arrived. Generous: a comm thread the system wakes late leaves
    // long pauses between the reads of one frame.
    static constexpr int kFrameRestWaitMs = 1000;

    int PortNumber() const { return m_nPortNumber; }
    QString DevicePath() const { return m_devicePath; }
    int BaudRate() const { return m_nBaudRate; }

  signals:
    // One block as read from the line, in arrival order.
    void BlockReceived(const QByteArray& block);
    // The line failed: hang-up, I/O error, device gone, or a failed write.
    void PortError();

  private:
    enum class ReadResult { Ok, Stopped, LineLost };

    void CommThread(uint64_t session, int fd, int stopFd, int sendFd);
    ReadResult ReceiveChar(uint64_t session, int fd, int stopFd, short revents);
    // The bytes written, 0 when there was nothing to write, -1 on failure.
    int WriteSendBuffer(int fd, int stopFd);
    void PostBlock(uint64_t session, const uint8_t* bytes, int length);
    void PostPortError(uint64_t session);
    void DeliverBlock(uint64_t session, const QByteArray& block);
    void DeliverPortError(uint64_t session);
    // Hands on the assembled blocks in order, one at a time.
    void EmitReady();
    void FlushHeldFrame(uint64_t session);
    void CloseHandles();

    std::thread m_pCommThread;
    std::mutex m_csPort; // guards the send buffer
    std::atomic<bool> m_bCommThreadRunning{false};
    int m_hStopEvent = -1;
    int m_hSendEvent = -1;
    int m_fd = -1;
    int m_nPortNumber = 0;
    int m_nBaudRate = 0;
    QString m_devicePath;
    OpenFailure m_lastOpenFailure;
    uint8_t m_pSendBuffer[SERIAL_SEND_BUFFER_SIZE] = {};
    int m_nSendLength = 0;
    // Counts thread runs; a queued block of an older run is stale.
    uint64_t m_session = 0;
    std::function<bool()> m_streamCollecting;
    std::atomic<int> m_wakeDelayMs{0};
    bool m_recordSends = false;
    std::vector<SentRequest> m_sent;
    // The owner's side of the reads.
    struct ReadyBlock {
        uint64_t session = 0;
        QByteArray block;
        bool stream = false; // read while a download stream was collected
        bool portError = false;
    };
    FrameAssembler m_assembler;
    std::deque<ReadyBlock> m_ready;
    bool m_emitting = false;
    QTimer m_frameRestTimer;
};
