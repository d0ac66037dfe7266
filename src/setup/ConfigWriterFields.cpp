/*
 * Builds frames whose fields sit at absolute offsets, and turns values that do not fit into
 * refusal texts. WriteLabeledFields splits its records into wire fields and captions and hands
 * both to PutCaptionedFields, where WriteWireLayout writes and reports violations. A writer fills
 * the head and the fields first and cuts the block out last with BlockOfFrame.
 */
#include "setup/ConfigWriterFields.h"

#include <cstring>

void PutCaptionedFields(WireLayout layout, const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame,
                        const std::function<QString(size_t)>& captionOf, std::vector<QString>& refused) {
    // A violation points at its field inside layout, so the pointer difference is the index
    // captionOf needs.
    for (const WireViolation& bad : WriteWireLayout(layout, s, frame.data(), int(frame.size())))
        refused.push_back(RefusedValueText(captionOf(size_t(bad.field - layout.data())), bad.value));
}

void PutCaptionedFields(WireLayout layout, std::span<const TextRef> captions, const DEVICE_SETTINGS& s,
                        std::vector<uint8_t>& frame, std::vector<QString>& refused) {
    // The index is not checked, so captions needs an entry for each field of the layout.
    PutCaptionedFields(
        layout, s, frame, [captions](size_t i) { return WriterText(captions[i]); }, refused);
}

void WriteLabeledFields(const std::vector<LabeledField>& fields, const DEVICE_SETTINGS& s,
                        std::vector<uint8_t>& frame, std::vector<QString>& refused) {
    // wires keeps the order of fields, so one index finds both a wire field and its caption.
    std::vector<WireField> wires;
    wires.reserve(fields.size());
    for (const LabeledField& f : fields)
        wires.push_back(f.wire);
    const auto caption = [&fields](size_t i) {
        QString text = WriterText(fields[i].caption);
        // Channels count from 0: channel 2 reads " CH3".
        if (fields[i].channel >= 0) text += QStringLiteral(" CH") + QString::number(fields[i].channel + 1);
        return text;
    };
    PutCaptionedFields(wires, s, frame, caption, refused);
}

QString FirstNumbered(const TextRef& t, const QString& dot) {
    return QStringLiteral("1") + dot + WriterText(t);
}

QString RefusedValueText(const QString& caption, double value) {
    return OutOfRangeText(caption, QString::number(value, 'g', 12));
}

void PutDeviceName(const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame, int at) {
    std::memcpy(frame.data() + at, s.m_deviceName, 24);
}

void PutWriterClock(const QDateTime& now, std::vector<uint8_t>& frame, int at) {
    const std::array<uint8_t, 7> clock = WriterClockBytes(now);
    std::copy(clock.begin(), clock.end(), frame.begin() + at);
}

// n must be at least 48, since byte 47 is written.
std::vector<uint8_t> ClockNameCodeFrame(const WriterInput& in, int n) {
    std::vector<uint8_t> frame(size_t(n), 0);
    PutWriterClock(in.now, frame, 16);
    PutDeviceName(in.settings, frame, 23);
    frame[47] = uint8_t(in.settings.m_deviceType);
    return frame;
}

std::vector<uint8_t> BlockOfFrame(const std::vector<uint8_t>& frame) {
    // Drops 16 bytes in front and 5 behind: a 32-byte frame gives an 11-byte block.
    return std::vector<uint8_t>(frame.begin() + 16, frame.end() - 5);
}

#define QUENDA_OFFSET_BIND(ch) QUENDA_BIND(m_chOffset[ch])

FieldBinding OffsetBinding(int ch) {
    static const FieldBinding kBind[8] = {QUENDA_OFFSET_BIND(0), QUENDA_OFFSET_BIND(1), QUENDA_OFFSET_BIND(2),
                                          QUENDA_OFFSET_BIND(3), QUENDA_OFFSET_BIND(4), QUENDA_OFFSET_BIND(5),
                                          QUENDA_OFFSET_BIND(6), QUENDA_OFFSET_BIND(7)};
    // ch is not checked and must be 0 to 7.
    return kBind[ch];
}

LabeledField OffsetField(int at, int ch) {
    // An offset of 2.5 goes out as 25.
    return {{at, WireType::I16, 10, OffsetBinding(ch), "m_chOffset"}, {"52064", "D.Offset"}, ch};
}

#undef QUENDA_OFFSET_BIND
