#pragma once
// A configuration writer turns the settings a property pane left in
// DEVICE_SETTINGS into one CMD_WRITE_CONFIG request: the question, the checks
// in one of two message shapes, the family's block and the wait that follows
// the send. Pure: CMainFrame::RunConfigWriter asks, shows and sends.

#include "base/GlobalInfo.h"
#include "link/Requests.h"
#include "replies/WireLayout.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What a writer reads: the settings as the pane left them, the serial the
// user typed but has not written yet (empty: none), the local time of
// sending and the channel count.
struct WriterInput {
    const DEVICE_SETTINGS& settings;
    QDateTime now;
    QString pendingSerial;
    uint32_t chnum = 0; // the channel count, CHNUM
};

// How the violations are told.
enum class ViolationStyle {
    FirstViolation, // the question's dialog shows "1. <first violation>"
    List,           // a new dialog: the heading, then "\r\n<n>. <violation>" for each
    FirstAsIs,      // the question's dialog shows the first text as validate shaped it
};

struct ConfigWriter {
    const char* name; // the CMainFrame member that runs it, for traces
    TextRef question;
    ViolationStyle style = ViolationStyle::FirstViolation;
    TextRef heading = {nullptr, nullptr}; // list style
    bool listSpaced = true;               // "\r\n%d. %s"; false: "\r\n%d.%s"
    int timeoutMs = 2600;
    std::optional<uint8_t> expectedReply; // nullopt: left as it is
    // The progress window's text; a null key shows the default as it is.
    TextRef progress = {nullptr, nullptr};
    // Every check in order; the texts of those that fail.
    std::vector<QString> (*validate)(const WriterInput&) = nullptr;
    // The block after 'U' 0x01. Values the block cannot carry are not cut:
    // their texts are added to refused and nothing is sent.
    std::vector<uint8_t> (*block)(const WriterInput&, std::vector<QString>& refused) = nullptr;
    // A check that, once the listed ones passed, stops the write with its
    // own message box; an empty text lets the write go on.
    QString (*stop)(const WriterInput&) = nullptr;
    // What sending the block changes in the settings; nullptr: nothing.
    void (*sent)(DEVICE_SETTINGS&) = nullptr;
};

struct ConfigWrite {
    std::vector<QString> violations; // checks first, then refused values
    QString stop;                    // the writer's stop check said this: nothing is sent
    OperationRequest op;             // meaningful only without violations
};

// Runs the checks and builds the request of writer w.
ConfigWrite PrepareConfigWrite(const ConfigWriter& w, const WriterInput& in);

// CMD_WRITE_CONFIG around a block: 'U', 0x01, the block; the serial field
// carries the edited serial when there is one (else the logger's), zeros
// for the K931 family.
OperationRequest WriteConfigRequest(const ConfigWriter& w, std::vector<uint8_t> block,
                                    const QString& pendingSerial = QString());

// Once the logger acknowledged a configuration write (txFrame, the last
// request sent), the serial it carried is the logger's. True when
// m_deviceSN changed; a write without a serial changes nothing.
bool AdoptWrittenSerial(DEVICE_SETTINGS& s, const uint8_t* txFrame, int txLen);

// The two message shapes.
QString FirstViolationText(const QString& violation);
QString ViolationListText(const ConfigWriter& w, const std::vector<QString>& violations);

// Texts of a value a pane or a block cannot carry, naming its field.
QString OutOfRangeText(const QString& field, const QString& value);
QString TooLongText(const QString& field, int maxBytes);

// The text of a TextRef; a null key gives the default unchanged.
QString WriterText(const TextRef& t);

// The seven clock bytes of a block: second, minute, hour, day, month (BCD),
// the century byte, the year of the century (BCD).
std::array<uint8_t, 7> WriterClockBytes(const QDateTime& localTime);

// The writer of the VR536 and K617 panes (families 1, 9, 10, 12, 13).
extern const ConfigWriter kConfigWriter_VR536;
inline const ConfigWriter& ConfigWriter_VR536() {
    return kConfigWriter_VR536;
}
// The numeric fields its block carries.
extern const WireField kConfigLayout_VR536[10];

// The writer of the VR295 pane (families 2, 3) and of the USB-disk pane on
// the serial link.
extern const ConfigWriter kConfigWriter_VR295;
inline const ConfigWriter& ConfigWriter_VR295() {
    return kConfigWriter_VR295;
}
extern const WireField kConfigLayout_VR295[11];
// The writer of the K468T2 pane (family 16).
extern const ConfigWriter kConfigWriter_K468T2;
inline const ConfigWriter& ConfigWriter_K468T2() {
    return kConfigWriter_K468T2;
}
extern const WireField kConfigLayout_K468T2[12];
// Writers of the K247, K468T8, VR263 and VR6291 panes.
extern const ConfigWriter kConfigWriter_K247_10;
extern const ConfigWriter kConfigWriter_K247_20;
extern const ConfigWriter kConfigWriter_K247_40;
extern const ConfigWriter kConfigWriter_K247_50;
extern const ConfigWriter kConfigWriter_K247;
// The K247 writer for the sub-code the last property reply set.
const ConfigWriter& ConfigWriter_K247ForSubCode(int subCode);
extern const ConfigWriter kConfigWriter_K468T8;
extern const ConfigWriter kConfigWriter_K468T8_Dev81;
extern const ConfigWriter kConfigWriter_K468T8_Dev80;
// The K468T8 writer for a device type code.
const ConfigWriter& ConfigWriter_K468T8ForCode(int deviceType);
extern const ConfigWriter kConfigWriter_VR263;
extern const ConfigWriter kConfigWriter_VR6291;
// The writers of the K375 (family 21) and K931 (family 20) panes.
extern const ConfigWriter kConfigWriter_K375;
extern const ConfigWriter kConfigWriter_K931;

// The writer a family's pane runs on Write (its family descriptor's);
// nullptr for a family without one.
const ConfigWriter* ConfigWriterOfFamily(int family);
