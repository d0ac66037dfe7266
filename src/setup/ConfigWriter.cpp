/*
 * Turns a family's ConfigWriter table into a write operation and provides the texts for refusing
 * one. PrepareConfigWrite runs the writer's optional hooks in turn and, when none objects, has
 * WriteConfigRequest wrap the block as a command with its reply timer. AdoptWrittenSerial works
 * from the sent frame and takes its serial into the settings.
 */
#include "setup/ConfigWriter.h"

#include "base/TextLookup.h"
#include "families/FamilyTraits.h"

#include <algorithm>
#include <cstring>

ConfigWrite PrepareConfigWrite(const ConfigWriter& w, const WriterInput& in) {
    ConfigWrite out;
    if (w.validate) out.violations = w.validate(in);
    // The stop check runs only on input that passed validation; a stop text returns at once, with
    // no block built.
    if (out.violations.empty() && w.stop) {
        out.stop = w.stop(in);
        if (!out.stop.isEmpty()) return out;
    }
    std::vector<QString> refused;
    // The block is built even after violations, so the fields it refuses join the same list.
    std::vector<uint8_t> block = w.block ? w.block(in, refused) : std::vector<uint8_t>{};
    out.violations.insert(out.violations.end(), refused.begin(), refused.end());
    // op is filled only when nothing was refused, so callers must look at violations and stop
    // first.
    if (out.violations.empty()) out.op = WriteConfigRequest(w, std::move(block), in.pendingSerial);
    return out;
}

OperationRequest WriteConfigRequest(const ConfigWriter& w, std::vector<uint8_t> block,
                                    const QString& pendingSerial) {
    std::vector<uint8_t> params = {0x01};
    params.insert(params.end(), block.begin(), block.end());
    return {
        {CMD_WRITE_CONFIG, SerialRule::ZeroForK931, std::move(params), pendingSerial.toUtf8().toStdString()},
        {TIMER_REPLY, w.timeoutMs, w.expectedReply, 2}};
}

bool AdoptWrittenSerial(DEVICE_SETTINGS& s, const uint8_t* txFrame, int txLen) {
    // The extra byte is the leading 0x01 parameter that WriteConfigRequest puts before the block.
    if (txLen < FRAME_MIN_SIZE + 1 || txFrame[FRAME_CODE_OFFSET] != CMD_WRITE_CONFIG ||
        txFrame[FRAME_PARAM_OFFSET] != 0x01)
        return false;
    const uint8_t* sent = txFrame + FRAME_SERIAL_OFFSET;
    if (std::all_of(sent, sent + FRAME_SERIAL_SIZE, [](uint8_t b) { return b == 0; })) return false;
    // An unchanged serial also returns false: true means the settings now hold a different one.
    if (std::memcmp(s.m_deviceSN, sent, FRAME_SERIAL_SIZE) == 0) return false;
    std::memcpy(s.m_deviceSN, sent, FRAME_SERIAL_SIZE);
    // The terminator needs one byte in m_deviceSN beyond FRAME_SERIAL_SIZE.
    s.m_deviceSN[FRAME_SERIAL_SIZE] = 0;
    return true;
}

QString WriterText(const TextRef& t) {
    if (!t.key) return QString::fromUtf8(t.defaultText ? t.defaultText : "");
    return GetMsgBoxText(t.key, QString::fromUtf8(t.defaultText));
}

QString FirstViolationText(const QString& violation) {
    return QStringLiteral("1. ") + violation;
}

QString ViolationListText(const ConfigWriter& w, const std::vector<QString>& violations) {
    QString text = WriterText(w.heading);
    const QString dot = w.listSpaced ? QStringLiteral(". ") : QStringLiteral(".");
    for (size_t i = 0; i < violations.size(); ++i)
        text += QStringLiteral("\r\n") + QString::number(i + 1) + dot + violations[i];
    return text;
}

QString OutOfRangeText(const QString& field, const QString& value) {
    // Substituted, never used as a format: the text may come from the language file.
    QString t = GetMsgBoxText("59152", "%1: the value %2 cannot be sent to the logger.");
    return t.replace(QStringLiteral("%1"), field).replace(QStringLiteral("%2"), value);
}

QString TooLongText(const QString& field, int maxBytes) {
    QString t = GetMsgBoxText("59153", "%1: the text is too long, the logger takes at most %2 bytes.");
    return t.replace(QStringLiteral("%1"), field).replace(QStringLiteral("%2"), QString::number(maxBytes));
}

// Takes date and time as the argument holds them, with no zone conversion; milliseconds are
// dropped.
std::array<uint8_t, 7> WriterClockBytes(const QDateTime& localTime) {
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    return ClockBcd(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

const ConfigWriter* ConfigWriterOfFamily(int family) {
    return TraitsOf(family).writer;
}
