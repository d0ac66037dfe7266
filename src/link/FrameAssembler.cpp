#include "link/FrameAssembler.h"

#include "link/FrameCodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMarkSize = 4;

bool MarkAt(const QByteArray& bytes, int at, const uint8_t (&mark)[kMarkSize]) {
    return at >= 0 && at + kMarkSize <= bytes.size() &&
           std::memcmp(bytes.constData() + at, mark, kMarkSize) == 0;
}

// The bytes from at on are the start of a frame head (all of it, or as much
// of it as has arrived).
bool HeadStartsAt(const QByteArray& bytes, int at) {
    const int n = std::min<int>(kMarkSize, int(bytes.size()) - at);
    return n > 0 && std::memcmp(bytes.constData() + at, FRAME_HEAD, size_t(n)) == 0;
}

int NextHead(const QByteArray& bytes, int from) {
    for (int i = from; i + kMarkSize <= bytes.size(); ++i)
        if (MarkAt(bytes, i, FRAME_HEAD)) return i;
    return -1;
}

} // namespace

int CompleteFrameLength(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int tail = FRAME_MIN_SIZE - kMarkSize; tail + kMarkSize <= bytes.size(); ++tail) {
        if (!MarkAt(bytes, tail, FRAME_TAIL)) continue;
        const int n = tail + kMarkSize;
        if (FrameCheckByte(data, n) == data[n - 5]) return n;
        // A frame cut off (a logger that broke its answer off and began
        // again): the whole frame this tail closes starts at a head inside.
        for (int head = NextHead(bytes, 1); head > 0 && n - head >= FRAME_MIN_SIZE;
             head = NextHead(bytes, head + 1))
            if (FrameCheckByte(data + head, n - head) == data[n - 5]) return head;
        if (HeadStartsAt(bytes, n)) return n;
    }
    return 0;
}

std::vector<QByteArray> FrameAssembler::Push(const QByteArray& bytes, bool passThrough) {
    std::vector<QByteArray> out;
    if (passThrough) {
        if (Holding()) out.push_back(Flush());
        if (!bytes.isEmpty()) out.push_back(bytes);
        return out;
    }
    // An open frame that another head interrupts was cut off: it goes on
    // alone, and the new frame starts afresh.
    if (Holding() && MarkAt(bytes, 0, FRAME_HEAD)) out.push_back(Flush());
    m_held += bytes;
    while (!m_held.isEmpty()) {
        if (!HeadStartsAt(m_held, 0)) {
            const int next = NextHead(m_held, 1);
            const int take = std::min(next < 0 ? int(m_held.size()) : next, kMaxHeld);
            out.push_back(m_held.left(take));
            m_held.remove(0, take);
            continue;
        }
        int n = CompleteFrameLength(m_held);
        if (n == 0 || n > kMaxHeld) {
            if (m_held.size() < kMaxHeld) break; // the rest is still to come
            n = kMaxHeld;
        }
        out.push_back(m_held.left(n));
        m_held.remove(0, n);
    }
    return out;
}

std::vector<QByteArray> FrameAssembler::FlushFrames() {
    std::vector<QByteArray> out;
    const QByteArray held = Flush();
    int from = 0;
    for (int head = NextHead(held, 1); head > 0; head = NextHead(held, head + 1)) {
        out.push_back(held.mid(from, head - from));
        from = head;
    }
    if (from < held.size()) out.push_back(held.mid(from));
    return out;
}

QByteArray FrameAssembler::Flush() {
    QByteArray held;
    held.swap(m_held);
    return held;
}
