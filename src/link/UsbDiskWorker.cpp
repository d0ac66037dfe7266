/*
 * Runs one background thread that polls a USB disk and carries out download requests. Start stores
 * pointers to the caller's two flags, so both must outlive the thread; Stop clears the run flag
 * and joins. The mutex guards the transport pointer only.
 */
#include "link/UsbDiskWorker.h"

#include "base/GlobalInfo.h"

#include <chrono>

void UsbDiskWorker::Start(std::atomic<int32_t>& run, std::atomic<int32_t>& request, Hooks hooks) {
    // A thread that still runs is joined first, because it reads the flags and hooks replaced
    // below.
    Stop();
    m_run = &run;
    m_request = &request;
    m_hooks = std::move(hooks);
    run = 1;
    m_thread = std::thread([this] { UsbDiskDownloadThread(); });
}

void UsbDiskWorker::Stop() {
    if (m_run) *m_run = 0;
    if (m_thread.joinable()) m_thread.join();
}

void UsbDiskWorker::SetTransport(std::shared_ptr<UsbDiskTransport> transport) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transport = std::move(transport);
}

std::shared_ptr<UsbDiskTransport> UsbDiskWorker::Transport() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transport;
}

bool UsbDiskWorker::Wait(int ms) {
    // Short steps, so the program's exit does not wait half a second.
    for (int waited = 0; waited < ms; waited += 20) {
        if (!*m_run) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return *m_run != 0;
}

void UsbDiskWorker::UsbDiskDownloadThread() {
    while (Wait(500)) {
        // The local copy keeps the transport alive for this pass even if SetTransport replaces it
        // meanwhile.
        const std::shared_ptr<UsbDiskTransport> transport = Transport();
        if (!transport) continue;
        if (watchPresence && !transport->Present()) {
            // Cleared before the hook runs, so one removal is reported once until the flag is set
            // again.
            watchPresence = false;
            if (m_hooks.diskGone) m_hooks.diskGone();
        }
        if (!*m_request) continue;
        if (!Wait(300)) break;
        *m_request = 0;
        const UsbDiskDownloadResult result = RunUsbDiskDownload(*transport, m_hooks.progress, MAX_LOGS);
        if (m_hooks.finished) m_hooks.finished(result);
    }
}
