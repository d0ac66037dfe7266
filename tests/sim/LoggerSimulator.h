#pragma once
// A logger on a pseudo-terminal. It reads each request the program writes,
// checks it, records it with the baud rate the program set on the line, and
// answers as a logger of its profile would. Fault switches make it silent,
// wrong, slow or gone.

#include "SimFamilies.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

enum class Fault {
    None,
    NoReply,    // requests are recorded but never answered
    WrongCheck, // replies carry a wrong check byte
    SplitReply, // each reply arrives in two halves 200 ms apart
    HangUp,     // the next request closes the line instead of an answer
};

// Faults of one block of a reply of several blocks (a download): the block
// of the given index (from 0) is changed, or the line ends before it.
enum class BlockFault {
    None,
    HangUpBefore, // the line is closed instead of this block
    SilentFrom,   // this block and the rest are never sent
    WrongCheck,   // this block carries a wrong check byte
    WrongCode,    // this block carries another reply code (and a matching check byte)
};

struct RecordedRequest {
    Bytes bytes;
    int baud = 0; // the rate set on the line when it arrived
    uint8_t code = 0;
    std::vector<std::string> problems; // empty when well-formed
    bool answered = false;
    // When the request ended (the pause after its last byte).
    std::chrono::steady_clock::time_point at;
    bool Valid() const { return problems.empty(); }
};

class LoggerSimulator {
  public:
    explicit LoggerSimulator(SimProfile profile);
    ~LoggerSimulator();
    LoggerSimulator(const LoggerSimulator&) = delete;
    LoggerSimulator& operator=(const LoggerSimulator&) = delete;

    // Opens the pseudo-terminal and starts answering. False when no
    // pseudo-terminal can be had.
    bool Start();
    void Stop();
    // The path the program opens, e.g. /dev/pts/7.
    std::string SlavePath() const { return m_slavePath; }

    void SetFault(Fault fault) { m_fault = fault; }
    void SetBlockFault(BlockFault fault, size_t block) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_blockFault = fault;
        m_faultBlock = block;
    }
    // Every reply block is written in pieces cut at these offsets, gapMs
    // apart (none: in one write).
    void SetSplits(std::vector<size_t> cuts, int gapMs) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_splits = std::move(cuts);
        m_splitGapMs = gapMs;
    }
    // The blocks of a reply of several blocks (a download) go out this many
    // to a write, one right after the other, as a logger that does not
    // pause between its packages (1: each alone).
    void SetBlocksPerWrite(int count) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_blocksPerWrite = count < 1 ? 1 : count;
    }
    // The pause between the writes of such a reply (-1: the family's own).
    void SetBlockGapMs(int ms) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_blockGapMs = ms;
    }
    // The next count replies to requests of this code come delayMs after
    // their request; requests meanwhile are answered as usual (a reply that
    // is late, after the program resent its request).
    void SetReplyDelay(uint8_t requestCode, int delayMs, int count = 1) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_delayCode = requestCode;
        m_delayMs = delayMs;
        m_delayCount = count;
    }
    // The next reply of several blocks (a download) carries this frame, a
    // reply to another request that slipped in, as a block of its own after
    // its afterFrames-th frame (0: before the first).
    void SetStrayFrame(Bytes frame, int afterFrames) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_strayFrame = std::move(frame);
        m_strayAfterFrames = afterFrames;
    }
    // A logger that breaks its answer off when the request comes again.
    // The next reply held by SetReplyDelay is not written when it is due
    // but starts just after the same request arrives again, and that
    // request's arrival stops it after cutAt of its bytes (counted as they
    // go out, across its blocks and their pauses); the answer to the resend
    // follows at once, whole, or when !resendAnsweredWhole cut at the same
    // byte, after which the logger answers that request no more. A reply
    // of cutAt bytes or fewer goes out whole. cutAt 0: off (and the logger
    // answers again).
    void SetAnswerBreaksOff(size_t cutAt, bool resendAnsweredWhole = true) {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_breakAt = cutAt;
        m_breakResendWhole = resendAnsweredWhole;
        m_quietCode.reset();
    }
    // Delayed replies not yet written whole.
    int DelayedRepliesLeft() const { return m_delayedLeft; }
    // Answer only while the line runs at this rate (0: at any rate).
    void SetOnlyBaud(int baud) { m_onlyBaud = baud; }
    // Malformed requests are recorded and, while strict (the default), never answered.
    void SetStrict(bool strict) { m_strict = strict; }

    // The logger's state as it is now (records left, samples sent, ...).
    SimProfile Profile() const;
    // Changes the logger's state between requests.
    void UpdateProfile(const std::function<void(SimProfile&)>& change);

    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();
    // Waits until count requests were recorded; false on time-out.
    bool WaitForRequests(size_t count, int timeoutMs) const;

    // The rate the program set on the line, 0 when unknown.
    int LineBaud() const;

    // Writes bytes to the program as they are, in one write.
    bool WriteRaw(const Bytes& bytes);
    // Closes the line: the program sees a hang-up.
    void HangUp();

  private:
    void Run();
    void Handle(const Bytes& request);
    void Reply(const Bytes& reply);
    // Writes the reply's blocks with their pauses, only its first limit
    // bytes when limit is not 0.
    void ReplyBlocks(const SimReply& reply, size_t limit = 0);
    // A reply held for this request code and a break-off armed: writes the
    // held reply broken off, then the resend's; false when not armed.
    bool BreakOff(uint8_t code, const SimReply& resendReply);
    // Writes the delayed replies that are due; the milliseconds until the
    // next one (-1: none waits).
    int WriteDueReplies();

    mutable std::mutex m_profileMutex;
    SimProfile m_profile;
    int m_master = -1;
    int m_slaveHold = -1; // keeps the line alive while the program re-opens it
    int m_wake[2] = {-1, -1};
    std::string m_slavePath;
    std::thread m_thread;
    std::atomic<Fault> m_fault{Fault::None};
    std::atomic<int> m_onlyBaud{0};
    std::atomic<bool> m_strict{true};
    BlockFault m_blockFault = BlockFault::None; // guarded by m_writeMutex, as the splits
    size_t m_faultBlock = 0;
    std::vector<size_t> m_splits;
    int m_splitGapMs = 0;
    int m_blocksPerWrite = 1;
    int m_blockGapMs = -1;
    Bytes m_strayFrame;
    int m_strayAfterFrames = 0;
    uint8_t m_delayCode = 0;
    int m_delayMs = 0;
    int m_delayCount = 0;
    size_t m_breakAt = 0;
    bool m_breakResendWhole = true;
    std::optional<uint8_t> m_quietCode; // a request answered no more
    struct DelayedReply {
        std::chrono::steady_clock::time_point due;
        SimReply reply;
        uint8_t code = 0; // of the request it answers
    };
    std::vector<DelayedReply> m_delayed; // the reader thread's own
    std::atomic<int> m_delayedLeft{0};
    std::mutex m_writeMutex;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::vector<RecordedRequest> m_requests;
};

// The number of a termios speed constant, 0 when unknown.
int SpeedToBaud(unsigned speed);

} // namespace sim
