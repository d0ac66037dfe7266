#pragma once
// Whether a function stays within a number of bytes of heap: counted on
// every allocation and release of the process under the address
// sanitizer, bounded by the address-space limit of a child process
// elsewhere. Memory is measured, not time: the bound holds however busy
// the machine is.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own interface (GCC ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#else
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace heap_peak {

inline std::atomic<int64_t> g_inUse{0};
inline std::atomic<int64_t> g_peak{0};

inline void Count(int64_t bytes) {
    const int64_t now = g_inUse.fetch_add(bytes) + bytes;
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

#if defined(__SANITIZE_ADDRESS__)
inline void OnMalloc(const volatile void*, size_t size) {
    Count(int64_t(size));
}
inline void OnFree(const volatile void* ptr) {
    if (ptr) Count(-int64_t(__sanitizer_get_allocated_size(ptr)));
}
#endif

// True when run() never holds more than `bytes` of heap above what was in
// use before it. Under the address sanitizer every allocation is counted
// (peak: the most held at once); elsewhere run() first runs in a child
// process whose address space may grow by `bytes` only (peak: -1), then
// here.
inline bool StaysWithin(int64_t bytes, const std::function<void()>& run, int64_t* peak = nullptr) {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)installed;
    const int64_t before = g_inUse.load();
    g_peak = before;
    run();
    const int64_t most = g_peak.load() - before;
    if (peak) *peak = most;
    return most <= bytes;
#else
    if (peak) *peak = -1;
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(bytes);
        const struct rlimit r = {limit, limit};
        if (pages <= 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(2);
        run(); // std::bad_alloc past the limit ends the child abnormally
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    run();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

} // namespace heap_peak
