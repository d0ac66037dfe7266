/*
 * Runs a PulseAudio server as a child process and moves 16-bit mono samples through pipes to and
 * from its command line tools. Start writes the server's script and the client settings into a
 * temporary folder, to which the tools' environment points. The feed's thread takes queued
 * samples, adds noise and writes them to pacat; the recorder's thread collects what parec prints.
 * In both, a mutex guards the samples shared with the test's thread. The rig must outlive its
 * feeds and recorders, as they keep a reference to it.
 */
#include "support/PulseAudioRig.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::string SocketOf(const std::string& dir) {
    return dir + "/native";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= rest.size();) {
        // The last entry has no colon after it, so its end is the string's size; start then
        // becomes size + 1 and the loop ends. Empty entries are passed over.
        const size_t end = std::min(rest.find(':', start), rest.size());
        if (end > start && ::access((rest.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// This process's environment with the given names replaced.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
            // Name and equals sign are compared together, so an override of PULSE_SERVER does not
            // remove a variable whose name merely begins that way.
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// The result points into the given strings, which must outlive it unchanged. The closing null
// marks the end of the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts argv with env; stdin/stdout/stderr from the given descriptors
// (-1: /dev/null). The child's pid, or -1.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> env, int in, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int fds[3] = {in, out, err};
    for (int i = 0; i < 3; ++i) {
        if (fds[i] >= 0)
            posix_spawn_file_actions_adddup2(&actions, fds[i], i);
        else
            posix_spawn_file_actions_addopen(&actions, i, "/dev/null", i == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    auto args = Pointers(argv);
    auto envp = Pointers(env);
    pid_t pid = -1;
    // Looks the program up on PATH and returns the error number itself, 0 for success.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Signals the child and polls for about 3 s (300 times 10 ms) before killing it outright. Reaping
// it leaves no zombie, and the pid of -1 makes a second call do nothing.
void EndChild(pid_t& pid, int signal = SIGTERM) {
    // To kill, 0 or -1 would mean a whole group of processes, so a child that never started must
    // stop here.
    if (pid <= 0) return;
    ::kill(pid, signal);
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// A pipe may take only part of the data, so this continues where the last write ended. It gives up
// silently on an error, such as a reader that has gone.
void WriteAll(int fd, const void* data, size_t bytes) {
    const char* p = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(fd, p, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        bytes -= size_t(n);
    }
}

} // namespace

PulseAudioRig::PulseAudioRig() {
    // A writable array, because mkdtemp fills in the X's in place. On failure m_dir stays empty,
    // which Start reports.
    char name[] = "/tmp/quenda-pulse-XXXXXX";
    if (::mkdtemp(name)) m_dir = name;
}

PulseAudioRig::~PulseAudioRig() {
    StopServer();
    if (!m_dir.empty()) {
        std::vector<std::string> argv = {"rm", "-rf", m_dir};
        // With this variable set a command that does nothing runs instead, and the folder stays
        // with its logs.
        if (std::getenv("QUENDA_KEEP_PULSE")) argv = {"true"};
        // Plain Spawn would name the member that starts the server, hence the :: for the helper.
        pid_t pid = ::Spawn(argv, EnvironmentWith({}), -1, -1, -1);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
}

std::string PulseAudioRig::ServerAddress() const {
    return "unix:" + SocketOf(m_dir);
}

std::vector<std::string> PulseAudioRig::ClientEnvironment() const {
    return {"PULSE_SERVER=" + ServerAddress(), "PULSE_RUNTIME_PATH=" + m_dir + "/runtime",
            "PULSE_CLIENTCONFIG=" + m_dir + "/client.conf", "PULSE_COOKIE=" + m_dir + "/cookie"};
}

// The script and client.conf are written by temporary streams that close at the end of their
// statements, so both are complete before Spawn runs the server that reads them.
bool PulseAudioRig::Start(std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (m_dir.empty()) return fail("no temporary folder");
    if (!OnPath("pulseaudio") || !OnPath("pacat") || !OnPath("pactl"))
        return fail("pulseaudio or pulseaudio-utils is not installed (tools/install-deps)");
    ::mkdir((m_dir + "/runtime").c_str(), 0700);
    // The room and the microphone carry the recogniser's own format, so the
    // samples arrive as they were played, digital silence included.
    std::ofstream(m_dir + "/server.pa")
        << "load-module module-null-sink sink_name=" << kSpeakers << "\n"
        << "load-module module-null-sink sink_name=" << kRoom << " format=s16le rate=" << kRate
        << " channels=1 channel_map=mono\n"
        << "load-module module-remap-source source_name=" << kMicrophone << " master=" << kRoom
        << ".monitor format=s16le rate=" << kRate << " channels=1 channel_map=mono master_channel_map=mono\n"
        << "set-default-sink " << kSpeakers << "\n"
        << "set-default-source " << kMicrophone
        << "\n"
        // Last, so that the socket appears once every device is there.
        << "load-module module-native-protocol-unix socket=" << SocketOf(m_dir) << " auth-anonymous=1\n";
    // A lost server stays lost: no client starts one of its own.
    std::ofstream(m_dir + "/client.conf") << "autospawn = no\n";
    // Split at the first equals sign only, so a value may hold another one.
    for (const std::string& e : ClientEnvironment())
        ::setenv(e.substr(0, e.find('=')).c_str(), e.substr(e.find('=') + 1).c_str(), 1);
    return Spawn(why);
}

// Needs the server.pa that Start wrote. The old socket file goes first, because the wait below
// takes the file's appearance as the sign that the server is up.
bool PulseAudioRig::Spawn(std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        StopServer();
        return false;
    };
    ::unlink(SocketOf(m_dir).c_str());
    const int log = ::open((m_dir + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> env =
        EnvironmentWith({"HOME=" + m_dir, "XDG_RUNTIME_DIR=" + m_dir, "XDG_CONFIG_HOME=" + m_dir + "/config",
                         "PULSE_RUNTIME_PATH=" + m_dir + "/runtime", "PULSE_STATE_PATH=" + m_dir + "/state"});
    // -n: none of the system's default.pa, only our lines; no exit when idle,
    // no client may end it, no pid file shared with another daemon.
    m_pid = ::Spawn({"pulseaudio", "-n", "-F", m_dir + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
                     "--disallow-exit=yes", "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
                     "--log-level=error"},
                    env, -1, log, log);
    if (log >= 0) ::close(log);
    if (m_pid <= 0) return fail("pulseaudio could not be started");
    // Waits about 10 s, 1000 times 10 ms. The waitpid notices a server that has already ended and
    // reaps it, so m_pid is reset before StopServer could signal it.
    for (int i = 0; i < 1000 && !Exists(SocketOf(m_dir)); ++i) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return fail("pulseaudio ended at start; see " + m_dir + "/server.log");
        }
        std::this_thread::sleep_for(10ms);
    }
    if (!Exists(SocketOf(m_dir))) return fail("pulseaudio made no socket in 10 s");
    // A socket file does not prove that the server answers, so a real client asks it.
    if (RunTool({"pactl", "info"}) != 0) return fail("pactl cannot reach the new server");
    return true;
}

void PulseAudioRig::StopServer() {
    // SIGKILL leaves the server no chance to tidy up; its socket file stays until Spawn unlinks
    // it.
    EndChild(m_pid, SIGKILL);
}

bool PulseAudioRig::RestartServer(std::string* why) {
    StopServer();
    return Spawn(why);
}

int PulseAudioRig::RunTool(const std::vector<std::string>& argv, std::string* output) const {
    int fds[2] = {-1, -1};
    if (output && ::pipe(fds) != 0) return -1;
    const pid_t pid = ::Spawn(argv, EnvironmentWith(ClientEnvironment()), -1, output ? fds[1] : -1, -1);
    // This process's write end must be closed first, or the read below would never see the end of
    // the output.
    if (output) {
        ::close(fds[1]);
        output->clear();
        char buffer[4096];
        // Reads everything before waiting for the child: one that prints more than the pipe holds
        // would block, and waiting first would hang.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
            if (n > 0) output->append(buffer, size_t(n));
        ::close(fds[0]);
    }
    if (pid <= 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool ended by a signal gives -1, as does one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// At least 40 ms, so that the pipe's half still has room for one 20 ms block.
MicrophoneFeed::MicrophoneFeed(const PulseAudioRig& rig, double noiseRms, int aheadMs)
    : m_rig(rig), m_noiseRms(noiseRms), m_aheadMs(std::max(40, aheadMs)) {}

MicrophoneFeed::~MicrophoneFeed() {
    Stop();
}

bool MicrophoneFeed::Start() {
    Stop();
    // A player that ends must not end the test with it.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const int log = ::open((m_rig.Folder() + "/feed.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    m_pid = ::Spawn({"pacat", "--playback", std::string("--device=") + PulseAudioRig::kRoom, "--raw",
                     "--format=s16le", "--rate=16000", "--channels=1",
                     "--latency-msec=" + std::to_string(m_aheadMs / 2)},
                    EnvironmentWith(m_rig.ClientEnvironment()), fds[0], -1, log);
    ::close(fds[0]);
    if (log >= 0) ::close(log);
    if (m_pid <= 0) {
        ::close(fds[1]);
        return false;
    }
    m_pipe = fds[1];
    // Set before the thread starts, since Run returns at once while it is false.
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

// The thread is joined before the pipe is closed, because it writes to that descriptor. Speech
// still queued is kept and plays after the next Start.
void MicrophoneFeed::Stop() {
    m_running = false;
    m_cv.notify_all();
    if (m_thread.joinable()) m_thread.join();
    if (m_pipe >= 0) ::close(m_pipe);
    m_pipe = -1;
    EndChild(m_pid);
}

void MicrophoneFeed::SetNoise(double rms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_noiseRms = rms;
}

void MicrophoneFeed::Say(const std::vector<int16_t>& samples) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
}

// Run empties the queue and sets m_lastEnd under one lock, so once this turns true LastEnd already
// holds the matching time.
bool MicrophoneFeed::Done() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.empty();
}

MicrophoneFeed::Clock::time_point MicrophoneFeed::LastEnd() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastEnd;
}

void MicrophoneFeed::Run() {
    // 20 ms blocks, written while the pipe into the player holds less than
    // half the lead; the player's stream holds the other half. Pacing by
    // what the player takes, not by the clock: the room sink starts a new
    // stream up to two seconds late (it sleeps in long blocks while idle),
    // and a clock-paced writer would keep that delay queued in the pipe.
    constexpr size_t kBlock = PulseAudioRig::kRate / 50;
    constexpr auto kPeriod = 20ms;
    constexpr int kBytesPerMs = PulseAudioRig::kRate * 2 / 1000;
    // For 200 ms: 100 ms at 32 bytes per ms is 3200 bytes, five blocks of 640.
    const int pipeLimit = m_aheadMs / 2 * kBytesPerMs;
    // The fixed seed gives the same sequence of random numbers after each Start.
    std::mt19937 random(20);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<int16_t> block(kBlock);
    while (m_running) {
        // Bounded, so that a player that has gone does not spin this loop.
        int blocks = m_aheadMs / 20;
        // The backlog is measured anew before each block, and the value also serves the end time
        // below.
        for (int queued; m_running && blocks-- > 0 && (queued = PipeBacklog()) < pipeLimit;) {
            double rms;
            {
                // The lock covers only the queue, the level and the end time; the write, which may
                // block, happens outside it, so Say and Done do not wait for the player.
                std::lock_guard<std::mutex> lock(m_mutex);
                rms = m_noiseRms;
                // A short rest of speech is filled up with zeros, and an empty queue gives a block
                // of zeros, so the stream has no gaps.
                const size_t n = std::min(kBlock, m_queue.size());
                std::copy(m_queue.begin(), m_queue.begin() + long(n), block.begin());
                std::fill(block.begin() + long(n), block.end(), 0);
                m_queue.erase(m_queue.begin(), m_queue.begin() + long(n));
                // Only the block that empties the queue sets the time. With 1280 bytes queued, 160
                // samples left and a lead of 200 ms: (1280 + 320) / 32 = 50 ms in the pipe plus
                // 100 ms in the stream, so 150 ms from now.
                if (n > 0 && m_queue.empty())
                    m_lastEnd = Clock::now() + std::chrono::milliseconds((queued + int(n) * 2) / kBytesPerMs +
                                                                         m_aheadMs / 2);
            }
            // Clamped, as a sample of 32700 with noise of 200 would otherwise leave the 16-bit
            // range.
            if (rms > 0)
                for (int16_t& s : block)
                    s = int16_t(std::clamp(std::lround(s + rms * gauss(random)), -32768L, 32767L));
            WriteAll(m_pipe, block.data(), block.size() * 2);
        }
        std::this_thread::sleep_for(kPeriod);
    }
}

// Bytes written into the player's pipe that it has not read yet.
int MicrophoneFeed::PipeBacklog() const {
    int bytes = 0;
    return ::ioctl(m_pipe, FIONREAD, &bytes) == 0 ? bytes : 0;
}

SpeakerRecorder::SpeakerRecorder(const PulseAudioRig& rig, std::string source, int latencyMs)
    : m_rig(rig), m_source(std::move(source)), m_latencyMs(latencyMs) {}

SpeakerRecorder::~SpeakerRecorder() {
    Stop();
}

bool SpeakerRecorder::Start() {
    Stop();
    {
        // Cleared after Stop has joined the old reader, so nothing of the last recording gets into
        // the new one.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.clear();
    }
    int fds[2];
    if (::pipe(fds) != 0) return false;
    m_pid = ::Spawn({"parec", "--device=" + m_source, "--raw", "--format=s16le", "--rate=16000",
                     "--channels=1", "--latency-msec=" + std::to_string(m_latencyMs)},
                    EnvironmentWith(m_rig.ClientEnvironment()), -1, fds[1], -1);
    ::close(fds[1]);
    if (m_pid <= 0) {
        ::close(fds[0]);
        return false;
    }
    m_pipe = fds[0];
    m_reader = std::thread([this] {
        std::vector<char> buffer(8192);
        // Keeps a byte whose partner has not arrived yet: 4097 bytes give 2048 samples and leave
        // one byte for the next read.
        std::string odd;
        for (ssize_t n;
             (n = ::read(m_pipe, buffer.data(), buffer.size())) > 0 || (n < 0 && errno == EINTR);) {
            if (n <= 0) continue;
            odd.append(buffer.data(), size_t(n));
            std::lock_guard<std::mutex> lock(m_mutex);
            const size_t whole = odd.size() / 2;
            const size_t at = m_heard.size();
            m_heard.resize(at + whole);
            std::memcpy(m_heard.data() + at, odd.data(), whole * 2);
            odd.erase(0, whole * 2);
            // Runs with the lock held, so a listener must not call Heard. Its pointer holds only
            // during the call, since the buffer may move when it grows.
            if (m_listener) m_listener(m_heard.data() + at, whole);
        }
    });
    return true;
}

std::vector<int16_t> SpeakerRecorder::Heard() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heard;
}

// The tool is ended first: that closes its end of the pipe, the reader's read returns 0 and the
// join can finish. A second call returns the same samples.
std::vector<int16_t> SpeakerRecorder::Stop() {
    EndChild(m_pid);
    if (m_reader.joinable()) m_reader.join();
    if (m_pipe >= 0) ::close(m_pipe);
    m_pipe = -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heard;
}
