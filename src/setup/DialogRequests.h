#pragma once
// The requests of the network and calibration setup dialogs (GSM alarm,
// GPRS server, GPRS printer, calibration, CO2 calibration, K468 VA analog
// inputs), built from what the user typed. Pure: CMainFrame sends them
// through SendRequest. A value a layout cannot carry is never cut, wrapped
// or dropped: its text goes into `refused` and nothing is sent.

#include "link/Requests.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct DialogRequest {
    std::vector<QString> refused; // one text per value, naming its field
    OperationRequest op;          // meaningful only when nothing was refused
    bool Ok() const { return refused.empty(); }
};

// ---- Values typed into the dialogs ----------------------------------------

// A decimal text ("-12.5", " 3 ") times 10^decimals, rounded to nearest with
// halves away from zero, computed on the digits (no binary rounding);
// nullopt for anything that is not such a number (an empty text included).
std::optional<int64_t> ScaledDecimal(const QString& text, int decimals);
// The other way: 253 with 1 decimal gives "25.3", 10000 with 3 gives "10".
QString ScaledText(int64_t value, int decimals);

// A text in a zero-padded field of width bytes (UTF-8, as the logger keeps
// its texts); a longer one is refused, naming field.
std::vector<uint8_t> FixedTextField(const QString& text, int width, const QString& field,
                                    std::vector<QString>& refused);

// ---- GSM alarm -------------------------------------------------------------

inline constexpr int GSM_MIN_INTERVAL = 60;
// The alarm interval as typed: a whole number of seconds from 60 to 65535,
// else nullopt.
std::optional<uint16_t> ParseGsmInterval(const QString& text);
// Non-empty numbers among the three.
uint8_t GsmPhoneCount(const QString phones[3]);

OperationRequest GsmReadRequest();
// 0x80 0x01: interval, count, three 20-byte numbers.
DialogRequest GsmWriteRequest(uint16_t interval, uint8_t count, const QString phones[3]);

// ---- GPRS server -------------------------------------------------------------

OperationRequest NetReadRequest();
struct GprsSettings {
    QString ip, port, apn;
    int portWidth = 5; // 4 while the "4Bit" box is ticked
    int family = 0;
    bool netLayout85 = false;
};
// 0x8C 0x01: the IP, port and APN fields in the layout of the family and
// of the logger's last property reply.
DialogRequest GprsWriteRequest(const GprsSettings& s);

// ---- GPRS printer ------------------------------------------------------------

// Group 1: read 0x84, write 0x82; group 2: 0x88, 0x86; group 3: 0x94, 0x92.
OperationRequest GprsPrintReadRequest(int group);
// flag: 1 while the dialog's box is clear, 0 while it is ticked.
DialogRequest GprsPrintWrite_82(const QString& text1, const QString& text2, const QString& text3,
                                uint8_t flag);
DialogRequest GprsPrintWrite_86(const QString& text);
DialogRequest GprsPrintWrite_92(const QString& text1, const QString& text2, const QString& text3);

// The seven texts and the box of the printer dialog.
struct GprsPrintFields {
    QString group1[3];
    int group1Check = 0; // 1 ticked: the logger's flag byte is 0
    QString group2;
    QString group3[3];
};
// Takes the fields of the group that reply code 0x85, 0x89 or 0x95 names
// from a reply of n bytes; fields beyond its data read as empty. Another
// code takes nothing.
void TakeGprsPrintReply(const uint8_t* frame, int n, int code, GprsPrintFields& fields);

// ---- Calibration -------------------------------------------------------------

inline constexpr int CALI_MAX_CHANNELS = 4;
inline constexpr int CALI_POINTS = 5;
// Channels a calibration write carries: CHNUM capped at 4, at least 1.
int CaliChannelCount(uint32_t channelCount);

OperationRequest CaliReadRequest();
// The typed STD and Meter texts of channel c, point k at index 5c + k.
struct CaliTexts {
    QString std[CALI_MAX_CHANNELS * CALI_POINTS];
    QString meter[CALI_MAX_CHANNELS * CALI_POINTS];
};
// 0x12 0x01, the channel and point counts, then per channel five STD and
// Meter pairs in tenths (int16). Empty edits are sent as 0.
DialogRequest CaliWriteRequest(int channels, int points, const CaliTexts& texts);

// ---- CO2 calibration ---------------------------------------------------------

OperationRequest Co2ReadRequest();
// 0x12 0x01 with the value (0 to 65535) at 31.
DialogRequest Co2WriteRequest(const QString& valueText);
// The value of a 0x11 reply of n bytes, nullopt when the reply does not
// carry it or the logger says it failed.
std::optional<uint16_t> Co2ReadValue(const uint8_t* frame, int n);

// True for a reply of at least 21 bytes whose status byte (15) is 1.
bool ReplySaysSuccess(const uint8_t* frame, int n);

// ---- K468 VA analog inputs -----------------------------------------------------

inline constexpr int VA_INPUTS = 4;
// Ranges travel in thousandths, as the logger reports them.
inline constexpr int VA_DECIMALS = 3;
struct VaInputTexts {
    int inputType = -1; // list selections, -1 for none
    int thermoType = -1;
    QString measureLow, measureHigh, displayLow, displayHigh, unit;
    QString caption; // the input's name in messages ("1st")
};
// What a write carries, for gInfo once it was sent.
struct VaWritten {
    uint8_t inputType[VA_INPUTS] = {};
    uint8_t thermoType[VA_INPUTS] = {};
    double measureLow[VA_INPUTS] = {};
    double measureHigh[VA_INPUTS] = {};
    double displayLow[VA_INPUTS] = {};
    double displayHigh[VA_INPUTS] = {};
    QString unit[VA_INPUTS];
};
// 0xA4 0x01: four 3-byte unit symbols, then per input type, thermocouple
// type, measuring low/high and display low (int16) and display high
// (int32), in thousandths. Empty number edits are sent as 0.
DialogRequest VaWriteRequest(const VaInputTexts inputs[VA_INPUTS], VaWritten& written);
