#pragma once
// The texts of connecting, identifying and losing a logger, each looked up
// by its key. Texts from the language file are joined, never used as a
// format.

#include "link/SerialLine.h"

#include <QString>

#include <vector>

// "Connect to the logger. COM:3, Baud:19200"
QString ConnectProgressText(int port, int baudRate);
// No scanned port opened: "\r\n \r\n Connect failed: port COM3,COM5 can not
// be opened", or without scanned ports the text of a logger not found.
QString PortsNotOpenedText(const std::vector<int>& scannedPorts);
// The same port at the next rate did not open: "Connect failed: COM3 can not be opened."
QString PortNotOpenedText(int port);
// Why a port did not open, for the line under the messages above: the
// device path and the system's reason; for a permission error the advice to
// join the dialout group.
QString PortOpenReasonText(const QString& path, const SerialOpenError& error);
// The text followed by each reason on a line of its own.
QString WithReasonLines(QString text, const std::vector<QString>& reasons);
// No port at all.
QString NoDeviceText();
QString UsbConnectedText();
// No logger answered on any port and rate.
QString LoggerNotFoundText();

QString BadCheckText();
QString ConnectFailedText();
QString CableUnpluggedText();
QString UnknownLoggerText();
// A request left unanswered while connected.
QString NoReplyText();
// A request asked for while no logger is connected.
QString NoLoggerConnectedText();
