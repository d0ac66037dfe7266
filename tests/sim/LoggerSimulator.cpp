/*
 * Plays a logger on the master end of a pseudo-terminal whose slave path the program opens like a
 * serial port. One reader thread collects bytes until the line falls quiet, checks the request,
 * asks the profile for the answer, applies the configured faults and writes the result. Other
 * threads steer it through the public methods: m_writeMutex guards the master descriptor and the
 * reply settings, m_profileMutex the profile, m_mutex the recorded requests. These locks are taken
 * briefly and one after another, and pauses between writes happen outside them.
 */
#include "LoggerSimulator.h"

#include "Downloads.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr int kRequestGapMs = 20; // the program writes a request in one go
constexpr int kSplitGapMs = 200;

// The descriptor is non-blocking, so a write may take part of the data or none. It then waits up
// to a second for room and gives up if none comes, so a program that stops reading cannot block
// the simulator for good.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// Speed constants are codes, not rates, hence the table; an unlisted speed gives 0.
int SpeedToBaud(unsigned speed) {
    switch (speed) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

LoggerSimulator::LoggerSimulator(SimProfile profile) : m_profile(std::move(profile)) {}

LoggerSimulator::~LoggerSimulator() {
    Stop();
}

// A second call while the thread runs changes nothing. Later failures go through Stop(), which
// closes whatever was already opened.
bool LoggerSimulator::Start() {
    if (m_thread.joinable()) return true;
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return false;
    char name[128];
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || ptsname_r(m_master, name, sizeof name) != 0) {
        Stop();
        return false;
    }
    m_slavePath = name;
    // Holding the slave end open keeps the line alive while the program closes and reopens its own
    // end. LineBaud() also reads the speed through it.
    m_slaveHold = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_slaveHold < 0 || pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        Stop();
        return false;
    }
    termios tio{};
    tcgetattr(m_slaveHold, &tio);
    // Raw mode stops the terminal from echoing, translating line ends or acting on control
    // characters, which would corrupt binary frames.
    cfmakeraw(&tio);
    tcsetattr(m_slaveHold, TCSANOW, &tio);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Started last, since Run() uses the descriptors at once.
    m_thread = std::thread(&LoggerSimulator::Run, this);
    return true;
}

// The thread is joined before the descriptors it uses are closed. Setting them to -1 makes a
// repeated call harmless, as when the destructor follows an explicit stop. It must not be called
// on the reader thread, which cannot join itself.
void LoggerSimulator::Stop() {
    if (m_thread.joinable()) {
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], "S", 1);
        m_thread.join();
    }
    for (int* fd : {&m_master, &m_slaveHold, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

// Also called from the reader thread by Handle() and ReplyBlocks(), so the caller must not hold
// m_writeMutex. Later writes fail because the descriptor is -1.
void LoggerSimulator::HangUp() {
    std::lock_guard<std::mutex> lock(m_writeMutex);
    if (m_master >= 0) ::close(m_master);
    m_master = -1;
    // The reader thread waits on the wake pipe alone from now on.
    [[maybe_unused]] ssize_t n = ::write(m_wake[1], "H", 1);
}

// The lock is held for the whole write, so bytes sent from two threads cannot mix within one call.
bool LoggerSimulator::WriteRaw(const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(m_writeMutex);
    return m_master >= 0 && WriteAll(m_master, bytes.data(), bytes.size());
}

int LoggerSimulator::LineBaud() const {
    termios tio{};
    // The settings belong to the terminal, so the speed the program sets on its own handle is
    // visible here. Before Start() the result is 0.
    if (m_slaveHold < 0 || tcgetattr(m_slaveHold, &tio) != 0) return 0;
    return SpeedToBaud(cfgetospeed(&tio));
}

std::vector<RecordedRequest> LoggerSimulator::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LoggerSimulator::ClearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Returns true at once if enough requests are already recorded and false on timeout. The count
// starts again after ClearRequests().
bool LoggerSimulator::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_requests.size() >= count; });
}

void LoggerSimulator::Run() {
    Bytes pending;
    for (;;) {
        int master;
        {
            // Fetched anew each round: after a hang-up it is -1, which poll() ignores.
            std::lock_guard<std::mutex> lock(m_writeMutex);
            master = m_master;
        }
        pollfd fds[2] = {{m_wake[0], POLLIN, 0}, {master, POLLIN, 0}};
        // While bytes are pending, a quiet gap ends the request.
        int wait = pending.empty() ? -1 : kRequestGapMs;
        // Overdue replies are written before waiting. On an idle line with the next reply due in
        // 150 ms, poll() waits 150 ms instead of forever.
        const int due = WriteDueReplies();
        if (due >= 0 && (wait < 0 || due < wait)) wait = due;
        int r = poll(fds, 2, wait);
        if (r < 0 && errno != EINTR) return;
        // The wake pipe is looked at before the line, so a stop is not held up by incoming bytes.
        // 'S' ends the thread; a hang-up drops the half-collected request.
        if (fds[0].revents) {
            char c = 0;
            [[maybe_unused]] ssize_t n = ::read(m_wake[0], &c, 1);
            if (c == 'S') return;
            pending.clear(); // hung up
            continue;
        }
        if (r == 0) {
            if (pending.empty()) continue; // a delayed reply is due
            Handle(pending);
            pending.clear();
            continue;
        }
        if (fds[1].revents) {
            uint8_t buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                pending.insert(pending.end(), buf, buf + n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                usleep(10000); // no program on the line yet
        }
    }
}

// Runs on the reader thread, so pauses while replying also put off reading the next request.
void LoggerSimulator::Handle(const Bytes& request) {
    CheckedRequest checked = CheckRequest(request, m_profile.family, m_profile.serial);
    RecordedRequest rec;
    rec.at = std::chrono::steady_clock::now();
    rec.bytes = request;
    rec.baud = LineBaud();
    rec.code = checked.code;
    rec.problems = checked.problems;

    // Strict mode answers flawless requests alone; otherwise flawed ones pass too if they have at
    // least 20 bytes.
    bool answer = rec.Valid() || (!m_strict && request.size() >= 20);
    if (m_onlyBaud != 0 && rec.baud != m_onlyBaud) answer = false;
    const Fault fault = m_fault;
    if (fault == Fault::NoReply) answer = false;
    if (answer && fault == Fault::HangUp) {
        answer = false;
        HangUp();
    }
    SimReply reply;
    if (answer) {
        // Respond() works on the live profile, which a test may read or change at the same moment.
        std::lock_guard<std::mutex> lock(m_profileMutex);
        reply = Respond(m_profile, request);
    }
    if (fault == Fault::WrongCheck)
        for (Bytes& block : reply.blocks)
            block[block.size() - 5] ^= 0xFF;
    rec.answered = !reply.blocks.empty();
    bool delay = false;
    int delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        // Requests that get no answer do not use up the count: with a count of 2, the next two
        // answered requests of this code are delayed.
        if (rec.answered && m_delayCount > 0 && rec.code == m_delayCode) {
            delay = true;
            delayMs = m_delayMs;
            --m_delayCount;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        // Set by BreakOff() and not cleared here, so further requests of that code stay unanswered
        // too.
        if (rec.answered && m_quietCode == rec.code) {
            rec.answered = false;
            reply = {};
        }
    }
    if (delay) {
        ++m_delayedLeft;
        // The delay counts from the arrival of the request, not from this point.
        m_delayed.push_back({rec.at + std::chrono::milliseconds(delayMs), reply, rec.code});
    } else if (rec.answered && !BreakOff(rec.code, reply))
        ReplyBlocks(reply);
    // Recorded after any immediate reply is written, so a test woken by WaitForRequests() finds it
    // already sent; a delayed reply may still be pending.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(rec));
    m_recorded.notify_all();
}

// Returns the milliseconds to the next timed reply, or -1 for none. m_delayed is used without a
// lock and must stay on the reader thread.
int LoggerSimulator::WriteDueReplies() {
    using namespace std::chrono;
    int next = -1;
    for (size_t i = 0; i < m_delayed.size();) {
        const auto left = duration_cast<milliseconds>(m_delayed[i].due - steady_clock::now()).count();
        bool held = false;
        {
            std::lock_guard<std::mutex> lock(m_writeMutex);
            held = m_breakAt > 0;
        }
        if (held) { // waits for its request to come again, not for a time
            ++i;
            continue;
        }
        if (left <= 0) {
            // Copied because erase() destroys the entry. The next one moves into its place, so i
            // stays.
            const SimReply reply = m_delayed[i].reply;
            m_delayed.erase(m_delayed.begin() + long(i));
            ReplyBlocks(reply);
            // Lowered after the write, so a count of zero means that no delayed reply is still to
            // come.
            --m_delayedLeft;
            continue;
        }
        if (next < 0 || left < next) next = int(left);
        ++i;
    }
    return next;
}

// Pairs a repeated request with the reply still held for the first one. False means no break is
// set or nothing with this code is held, and the caller then replies normally.
bool LoggerSimulator::BreakOff(uint8_t code, const SimReply& resendReply) {
    size_t cutAt;
    bool resendWhole;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        cutAt = m_breakAt;
        resendWhole = m_breakResendWhole;
    }
    if (cutAt == 0) return false;
    auto held = std::find_if(m_delayed.begin(), m_delayed.end(),
                             [&](const DelayedReply& d) { return d.code == code; });
    if (held == m_delayed.end()) return false;
    const SimReply first = held->reply;
    m_delayed.erase(held);
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        // Cleared so that the break happens once; this also returns other held replies to their
        // timers.
        m_breakAt = 0;
        if (!resendWhole) m_quietCode = code;
    }
    // The held answer starts as the resend goes out and stops where the
    // resend reaches the logger; the answer to the resend begins at once.
    ReplyBlocks(first, cutAt);
    // A limit of 0 sends the second answer whole; otherwise it stops after the same number of
    // bytes as the first.
    ReplyBlocks(resendReply, resendWhole ? 0 : cutAt);
    --m_delayedLeft;
    return true;
}

// Writes the blocks in groups of perWrite with a pause between groups; limit counts bytes over the
// whole reply, and 0 means no limit.
void LoggerSimulator::ReplyBlocks(const SimReply& reply, size_t limit) {
    BlockFault fault;
    size_t faultBlock;
    int perWrite;
    int gapMs;
    std::vector<Bytes> blocks = reply.blocks;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        // Block faults and grouping leave single-block replies alone, so a plain acknowledgement
        // passes unharmed.
        fault = reply.blocks.size() > 1 ? m_blockFault : BlockFault::None;
        faultBlock = m_faultBlock;
        perWrite = reply.blocks.size() > 1 ? m_blocksPerWrite : 1;
        gapMs = m_blockGapMs >= 0 ? m_blockGapMs : reply.gapMs;
        if (reply.blocks.size() > 1 && !m_strayFrame.empty()) {
            // Inserted once, then forgotten. The fault index counts blocks after this insertion:
            // with the stray frame first, index 1 is the former block 0.
            blocks = WithFrameBetween(blocks, m_strayFrame, m_strayAfterFrames);
            m_strayFrame.clear();
        }
    }
    Bytes write;
    int inWrite = 0;
    bool first = true;
    // Sends the gathered group, if there is one. The pause comes before every group but the first,
    // so a reply starts without delay.
    auto send = [&] {
        if (inWrite == 0) return;
        if (!first) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        first = false;
        Reply(write);
        write.clear();
        inWrite = 0;
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        Bytes block = blocks[i];
        if (i == faultBlock || (fault == BlockFault::SilentFrom && i > faultBlock)) {
            switch (fault) {
            case BlockFault::HangUpBefore:
                send();
                // The line ends where this block would have come.
                if (!first) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                HangUp();
                return;
            case BlockFault::SilentFrom:
                send();
                return;
            case BlockFault::WrongCheck:
                block[block.size() - 5] ^= 0xFF;
                break;
            case BlockFault::WrongCode:
                // The check byte covers the code: it is kept matching.
                block[block.size() - 5] ^= uint8_t(block[14] ^ 'Q');
                // Must follow the check byte's update, which needs the old code.
                block[14] = 'Q';
                break;
            case BlockFault::None:
                break;
            }
        }
        // With a limit of 100 and blocks of 64, the first goes out whole and the second stops
        // after 36 bytes. Blocks that reach the limit return here, so the subtraction below cannot
        // bring it to 0, which would mean no limit.
        if (limit > 0 && block.size() >= limit) {
            write.insert(write.end(), block.begin(), block.begin() + long(limit));
            ++inWrite;
            send();
            return;
        }
        if (limit > 0) limit -= block.size();
        write.insert(write.end(), block.begin(), block.end());
        if (++inWrite == perWrite) send();
    }
    // Sends the last group when it holds fewer blocks than perWrite.
    send();
}

SimProfile LoggerSimulator::Profile() const {
    std::lock_guard<std::mutex> lock(m_profileMutex);
    return m_profile;
}

// The callback runs under the lock, so it must not call Profile() or UpdateProfile() itself.
void LoggerSimulator::UpdateProfile(const std::function<void(SimProfile&)>& change) {
    std::lock_guard<std::mutex> lock(m_profileMutex);
    change(m_profile);
}

void LoggerSimulator::Reply(const Bytes& reply) {
    std::vector<size_t> cuts;
    int gapMs;
    {
        // Copied out first, because WriteRaw() takes the same mutex.
        std::lock_guard<std::mutex> lock(m_writeMutex);
        cuts = m_splits;
        gapMs = m_splitGapMs;
    }
    if (!cuts.empty()) {
        size_t at = 0;
        for (size_t cut : cuts) {
            // Cuts must ascend; those that would give an empty piece are skipped. For 10 bytes,
            // cuts 4, 4 and 12 give pieces of 4 and 6.
            if (cut <= at || cut >= reply.size()) continue;
            WriteRaw(Bytes(reply.begin() + long(at), reply.begin() + long(cut)));
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            at = cut;
        }
        WriteRaw(Bytes(reply.begin() + long(at), reply.end()));
        return;
    }
    if (m_fault != Fault::SplitReply) {
        WriteRaw(reply);
        return;
    }
    // A 21-byte reply goes out as 10 and 11 bytes. Explicit cuts, when set, take precedence over
    // this fault.
    const size_t half = reply.size() / 2;
    WriteRaw(Bytes(reply.begin(), reply.begin() + long(half)));
    std::this_thread::sleep_for(std::chrono::milliseconds(kSplitGapMs));
    WriteRaw(Bytes(reply.begin() + long(half), reply.end()));
}

} // namespace sim
