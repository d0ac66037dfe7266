#include "setup/ConfigWriterFields.h"

#include <cstring>

void WriteLabeledFields(const std::vector<LabeledField>& fields, const DEVICE_SETTINGS& s,
                        std::vector<uint8_t>& frame, std::vector<QString>& refused) {
    for (const LabeledField& f : fields) {
        const WireField one[1] = {f.wire};
        for (const WireViolation& bad : WriteWireLayout(one, s, frame.data(), int(frame.size()))) {
            QString caption = WriterText(f.caption);
            if (f.channel >= 0) caption += QStringLiteral(" CH") + QString::number(f.channel + 1);
            refused.push_back(OutOfRangeText(caption, QString::number(bad.value, 'g', 12)));
        }
    }
}

void PutDeviceName(const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame, int at) {
    std::memcpy(frame.data() + at, s.m_deviceName, 24);
}

std::vector<uint8_t> BlockOfFrame(const std::vector<uint8_t>& frame) {
    return std::vector<uint8_t>(frame.begin() + 16, frame.end() - 5);
}

#define QUENDA_OFFSET_BIND(ch) QUENDA_BIND(m_chOffset[ch])

LabeledField OffsetField(int at, int ch) {
    static const FieldBinding kBind[8] = {QUENDA_OFFSET_BIND(0), QUENDA_OFFSET_BIND(1), QUENDA_OFFSET_BIND(2),
                                          QUENDA_OFFSET_BIND(3), QUENDA_OFFSET_BIND(4), QUENDA_OFFSET_BIND(5),
                                          QUENDA_OFFSET_BIND(6), QUENDA_OFFSET_BIND(7)};
    return {{at, WireType::I16, 10, kBind[ch], "m_chOffset"}, {"52064", "D.Offset"}, ch};
}

#undef QUENDA_OFFSET_BIND
