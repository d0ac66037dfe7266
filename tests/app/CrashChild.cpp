// A small program that installs the crash handler and then crashes the way
// its argument says.
#include "base/CrashHandler.h"

#include <csignal>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
    InstallCrashHandler();
    const char* how = argc > 1 ? argv[1] : "segv";
    if (std::strcmp(how, "throw") == 0) throw std::runtime_error("records table corrupted");
    if (std::strcmp(how, "abort") == 0) std::abort();
    if (std::strcmp(how, "fine") == 0) return 0;
    std::raise(SIGSEGV);
    return 0;
}
