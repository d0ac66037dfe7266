#pragma once
// What the reply handlers of the paged-download families (gas 19, K931 20,
// K375 21, DMP V5 24) make of their own replies: the answer to a paged
// download, their acknowledgements, and the settings the setup dialogs'
// replies carry. Pure: the frame's handlers carry the decisions out.

#include "replies/ReplyDecisions.h"

#include <QString>

#include <cstdint>

// The logger's network settings are its WIFI connection (not GPRS).
bool NetworkIsWifi(int family, int deviceType);

// The write, delete, manual-delete, clock and setup-dialog
// acknowledgements of the four families. 'Z' is taken as a delete
// acknowledgement: the handler asks only while a delete is pending.
AckDecision PagedFamilyAck(const AckInput& in);

// The answer ('Z') to a paged download request.
enum class PagedAnswer {
    NextPackage, // records follow: ask for them
    NoLogs,      // the logger holds none
    Failed,
};
PagedAnswer ClassifyPagedAnswer(int n, uint8_t status);

// The GSM settings reply (0x8B).
struct GsmReply {
    uint16_t alarmInterval = 0; // seconds
    QString phone[3];
};
GsmReply ParseGsmReply(const uint8_t* frame, int n);

// The GPRS network settings reply (0x8F), by its length.
struct NetReply {
    bool layout85 = false;
    QString ip;
    QString port;
    QString apn;
};
NetReply ParseNetReply(const uint8_t* frame, int n);

// The K375 counter/rate channel setup reply ('j').
struct ChannelSetupReply {
    int32_t currentLow[2] = {};
    int32_t currentHigh[2] = {};
    int16_t displayLow[2] = {};
    int16_t displayHigh[2] = {};
    uint8_t workMode = 0;
    QString unit[3];
    float multiplier = 0.0f;
};
ChannelSetupReply ParseChannelSetupReply(const uint8_t* frame, int n);

// The value of the CO2 calibration read (0x11).
uint16_t CaliReadValue(const uint8_t* frame, int n);
