#pragma once
// The USB-disk logger's records and the device settings of gInfo.

#include "link/UsbDiskRecords.h"

// Stores an information answer: identity, intervals, start settings,
// limits and offsets (whole degrees in m_chHigh/m_chLow, the exact tenths in
// m_chHighF/m_chLowF), the channel set and family 23.
void StoreUsbDiskInfo(const UsbDiskInfo& info);

// The settings to write, from gInfo. A limit whose whole degrees still
// match its exact value is sent with its tenths, so writing unedited
// settings keeps 25.5 as 25.5; an edited whole-degree limit is sent as set.
UsbDiskSettings UsbDiskSettingsFromDevice();
