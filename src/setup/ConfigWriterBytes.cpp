#include "setup/ConfigWriterBytes.h"

#include <cstring>

namespace {

QString Shown(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

void PutWireFields(WireLayout layout, std::span<const TextRef> labels, const DEVICE_SETTINGS& s,
                   uint8_t* frame, int frameSize, std::vector<QString>& refused) {
    for (const WireViolation& bad : WriteWireLayout(layout, s, frame, frameSize))
        refused.push_back(
            OutOfRangeText(WriterText(labels[size_t(bad.field - layout.data())]), Shown(bad.value)));
}

void PutTextField(const QByteArray& text, const TextRef& label, uint8_t* at, int n,
                  std::vector<QString>& refused) {
    if (text.size() > n) {
        refused.push_back(TooLongText(WriterText(label), n));
        return;
    }
    std::memset(at, 0, size_t(n));
    std::memcpy(at, text.constData(), size_t(text.size()));
}
