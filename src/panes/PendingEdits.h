#pragma once
// Pane edits that must not take effect before Write: a serial typed into a
// pane is kept here, never in m_deviceSN, the address of every request.

#include "base/GlobalInfo.h"

#include <QString>

#include <cstdint>

QString PendingSerial();
void SetPendingSerial(const QString& serial);
void ClearPendingSerial();

// The logger acknowledged the configuration write txFrame: the serial it
// carried becomes m_deviceSN and is no longer pending.
void AdoptAcknowledgedSerial(DEVICE_SETTINGS& s, const uint8_t* txFrame, int txLen);
