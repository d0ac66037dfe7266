#pragma once
// The USB-disk logger's worker thread: every 500 ms it checks that a
// present disk is still attached, and it runs a requested download. What it
// finds reaches the user-interface thread only through the hooks.

#include "link/UsbDiskDownload.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class UsbDiskWorker {
  public:
    struct Hooks {
        std::function<void()> diskGone;                             // the watched disk went away
        std::function<void(const QString&)> progress;               // a running text
        std::function<void(const UsbDiskDownloadResult&)> finished; // the download's end and table
    };

    UsbDiskWorker() = default;
    ~UsbDiskWorker() { Stop(); }
    UsbDiskWorker(const UsbDiskWorker&) = delete;
    UsbDiskWorker& operator=(const UsbDiskWorker&) = delete;

    // Runs UsbDiskDownloadThread until run is cleared or Stop is called;
    // request is the download request flag the thread takes and clears.
    void Start(std::atomic<int32_t>& run, std::atomic<int32_t>& request, Hooks hooks);
    // Clears the run flag and waits for the thread.
    void Stop();

    void SetTransport(std::shared_ptr<UsbDiskTransport> transport);
    std::shared_ptr<UsbDiskTransport> Transport() const;

    // Watch the disk for removal (set once the logger answered).
    std::atomic<bool> watchPresence{false};

  private:
    void UsbDiskDownloadThread();
    // False when the run flag was cleared during the wait.
    bool Wait(int ms);

    std::atomic<int32_t>* m_run = nullptr;
    std::atomic<int32_t>* m_request = nullptr;
    Hooks m_hooks;
    mutable std::mutex m_mutex;
    std::shared_ptr<UsbDiskTransport> m_transport;
    std::thread m_thread;
};
