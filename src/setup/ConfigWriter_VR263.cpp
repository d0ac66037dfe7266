// The VR263 writer (family 18): name, logging interval and three channel
// offsets; the unit byte is always Celsius, and so is the unit kept once
// the block is sent. Nothing is checked: the block carries every interval.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

namespace {

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame(56, 0);
    PutDeviceName(in.settings, frame, 16);
    std::vector<LabeledField> fields = {{{40, WireType::I32, 1, QUENDA_BIND(m_logInterval)}, kLogCaption}};
    for (int ch = 0; ch < 3; ++ch)
        fields.push_back(OffsetField(44 + 2 * ch, ch));
    WriteLabeledFields(fields, in.settings, frame, refused);
    frame[50] = 1;
    return BlockOfFrame(frame);
}

void CelsiusSent(DEVICE_SETTINGS& s) {
    s.m_tempUnit = 1;
}

} // namespace

constinit const ConfigWriter kConfigWriter_VR263 = [] {
    ConfigWriter w = SyncWriter("SyncConfig_VR263", nullptr, Block);
    w.sent = CelsiusSent;
    return w;
}();
