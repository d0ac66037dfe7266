#pragma once
// The K247 channel adjustment: twelve values in tenths, sent as one
// CMD_CALI_WRITE request behind the adjustment password. Pure; the dialog
// (K247adjustDlg.h) and CMainFrame::SendK247Adjust use it.

#include "link/Requests.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kK247AdjustCount = 12;
using K247AdjustValues = std::array<int32_t, kK247AdjustCount>;

// The text a stored value (tenths) is shown as: six significant digits.
QString K247AdjustText(int32_t tenths);

// The typed texts as tenths, rounded half away from zero. A text that is no
// number, or a value 16 bits cannot carry, is refused with a text naming
// its field; out is then left as it was.
std::vector<QString> K247AdjustFromTexts(const QStringList& texts, K247AdjustValues& out);

// The name of value i (0-based) in the dialog and in refusals.
QString K247AdjustCaption(int i);

// The request: 0x01, then the twelve values as int16 little-endian.
OperationRequest K247AdjustRequest(const K247AdjustValues& values);

// The typed password against the stored adjustment password.
bool K247AdjustPasswordMatches(const QString& typed);
