#pragma once
// Pane edits that must not take effect before Write: a serial typed into a
// pane is kept here, never in m_deviceSN, the address of every request.

#include <QString>

QString PendingSerial();
void SetPendingSerial(const QString& serial);
void ClearPendingSerial();
