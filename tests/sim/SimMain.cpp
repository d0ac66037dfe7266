// quenda-logger-sim: a simulated logger on a pseudo-terminal. Prints the
// line's path, then one line per request received, until interrupted.
//
//   quenda-logger-sim [--family N] [--code C] [--length L] [--serial S]
//                     [--property-length N] [--sysconfig FILE]
//                     [--only-baud B] [--fault none|no-reply|wrong-check|split|hang-up]
//                     [--lenient]
//
// Point the program at it with QUENDA_EXTRA_PORTS=<path> (port 49). The
// delete confirmation value comes from FILE, else $QUENDA_HOME/SysConfig.ini.
#include "Acknowledgements.h"
#include "LoggerSimulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The handler does nothing but set this flag, since a signal handler may write a volatile
// sig_atomic_t but may not call printf or take locks. The request loop in main reads it once a
// round.
std::sig_atomic_t volatile g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

// Returns 2 so that main can end with "return Usage()". A failed Start returns 1 instead, which
// lets a script tell bad arguments from a missing terminal.
int Usage() {
    std::fprintf(stderr,
                 "usage: quenda-logger-sim [--family N] [--code C] [--length L] [--serial S]\n"
                 "       [--property-length N] [--sysconfig FILE]\n"
                 "       [--only-baud B] [--fault none|no-reply|wrong-check|split|hang-up] [--lenient]\n"
                 "families:");
    for (const sim::FamilyBehaviour* f : sim::Families())
        std::fprintf(stderr, " %d (%s)", f->family, f->name);
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // -1 means "not given", so that 0 can still be passed as a code or a length. propertyLength
    // needs no such mark: it goes into the profile as it is, and 0 leaves the length to the
    // simulator.
    int family = 19, code = -1, length = -1, onlyBaud = 0, propertyLength = 0;
    std::string serial, sysconfig;
    if (const char* home = std::getenv("QUENDA_HOME")) sysconfig = std::string(home) + "/SysConfig.ini";
    sim::Fault fault = sim::Fault::None;
    bool strict = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes i by reference, so fetching a value also steps the loop past it. An option at the
        // very end yields an empty string, which atoi turns into 0 and --fault answers with the
        // usage text.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--family")
            family = std::atoi(value().c_str());
        else if (arg == "--code")
            code = std::atoi(value().c_str());
        else if (arg == "--length")
            length = std::atoi(value().c_str());
        else if (arg == "--serial")
            serial = value();
        else if (arg == "--property-length")
            propertyLength = std::atoi(value().c_str());
        else if (arg == "--sysconfig")
            sysconfig = value();
        else if (arg == "--only-baud")
            onlyBaud = std::atoi(value().c_str());
        else if (arg == "--lenient")
            strict = false;
        else if (arg == "--fault") {
            std::string f = value();
            if (f == "none")
                fault = sim::Fault::None;
            else if (f == "no-reply")
                fault = sim::Fault::NoReply;
            else if (f == "wrong-check")
                fault = sim::Fault::WrongCheck;
            else if (f == "split")
                fault = sim::Fault::SplitReply;
            else if (f == "hang-up")
                fault = sim::Fault::HangUp;
            else
                return Usage();
        } else
            return Usage();
    }
    if (!sim::FindFamily(family)) return Usage();
    sim::SimProfile profile = sim::DefaultProfile(family);
    if (code >= 0) profile.deviceCode = code;
    if (length >= 0) profile.identifyLength = length;
    if (!serial.empty()) profile.serial = serial;
    profile.propertyLength = propertyLength;
    // The result can be dropped: a file that is absent or holds no valid value leaves
    // deleteConfirm as DefaultProfile set it.
    if (!sysconfig.empty()) sim::ReadDeleteConfirmSetting(sysconfig, profile.deleteConfirm);

    sim::LoggerSimulator logger(profile);
    logger.SetFault(fault);
    logger.SetOnlyBaud(onlyBaud);
    logger.SetStrict(strict);
    if (!logger.Start()) {
        std::fprintf(stderr, "quenda-logger-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%s\n", logger.SlavePath().c_str());
    // Flushed at once because stdout is fully buffered on a pipe, and a script waiting there for
    // the path would see nothing.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    size_t shown = 0;
    while (!g_stop) {
        // shown is both the count of printed requests and the index of the next one. With 3
        // printed this waits for a fourth, but with a time limit, so that g_stop is looked at
        // again on a quiet line.
        logger.WaitForRequests(shown + 1, 100);
        auto requests = logger.Requests();
        for (; shown < requests.size(); ++shown) {
            const sim::RecordedRequest& r = requests[shown];
            std::string problems;
            for (const std::string& p : r.problems)
                problems += (problems.empty() ? "" : "; ") + p;
            std::printf("%d baud: %s [%s]%s\n", r.baud, sim::Hex(r.bytes).c_str(),
                        problems.empty() ? "ok" : problems.c_str(), r.answered ? " answered" : "");
        }
        std::fflush(stdout);
    }
    return 0;
}
