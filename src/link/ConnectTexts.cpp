/*
 * Builds the messages shown while connecting to a logger. Most functions look up one text by its
 * key, next to its English wording; the others join such texts with port numbers, rates or system
 * errors. PortOpenReasonText yields a single reason, and WithReasonLines puts such reasons under a
 * main message. No function keeps state.
 */
#include "link/ConnectTexts.h"

#include "base/TextLookup.h"

#include <cerrno>

// Joining the pieces keeps a percent sign in a translated text literal.
QString ConnectProgressText(int port, int baudRate) {
    return GetMsgBoxText("51305", "Connect to the logger.") + QStringLiteral(" COM:") +
           QString::number(port) + QStringLiteral(", ") + GetMsgBoxText("51306", "Baud") +
           QStringLiteral(":") + QString::number(baudRate);
}

QString PortsNotOpenedText(const std::vector<int>& scannedPorts) {
    // This return also guards the front() call below, which is undefined on an empty vector.
    if (scannedPorts.empty())
        return GetMsgBoxText("51302",
                             "Connect failed: can not search the logger,please check drive instal or "
                             "logger connect states.");
    QString text = QStringLiteral("\r\n ") + GetMsgBoxText("51303", "\r\n Connect failed: port") +
                   QStringLiteral(" COM") + QString::number(scannedPorts.front());
    // Starts at 1 because the first port already stands behind the prefix: ports 3 and 5 give "
    // COM3" and then ",COM5".
    for (size_t i = 1; i < scannedPorts.size(); ++i)
        text += QStringLiteral(",COM") + QString::number(scannedPorts[i]);
    return text + GetMsgBoxText("51304", " can not be opened");
}

QString PortNotOpenedText(int port) {
    return GetMsgBoxText("51443", "Connect failed") + QStringLiteral(": COM") + QString::number(port) +
           QStringLiteral(" ") + GetMsgBoxText("51444", "can not be opened") + QStringLiteral(".");
}

QString PortOpenReasonText(const QString& path, const SerialOpenError& error) {
    using Kind = SerialOpenError::Kind;
    // Returns before a path is put in front, since here there is no device to name.
    if (error.kind == Kind::NoDevice || path.isEmpty())
        return GetMsgBoxText("59271", "No serial device has this port number.");
    QString reason;
    switch (error.kind) {
    case Kind::InUse:
        reason = GetMsgBoxText("59272", "The port is in use by another program.");
        break;
    case Kind::NotSerial:
        reason = GetMsgBoxText("59273", "The device is no serial line that takes this baud rate.");
        break;
    // The remaining kinds carry a system error number, which Qt turns into its message.
    default:
        reason = qt_error_string(error.code);
        // Only the two permission errors get the advice. EACCES on /dev/ttyUSB0 gives
        // "/dev/ttyUSB0: Permission denied. To use serial ports, ...".
        if (error.code == EACCES || error.code == EPERM)
            reason += QStringLiteral(". ") +
                      GetMsgBoxText("59274", "To use serial ports, join the dialout group "
                                             "(sudo usermod -aG dialout $USER), then log out and in again.");
        break;
    }
    return path + QStringLiteral(": ") + reason;
}

// The text is taken by value and extended, so the caller's string stays as it was. Without reasons
// it comes back unchanged.
QString WithReasonLines(QString text, const std::vector<QString>& reasons) {
    for (const QString& reason : reasons)
        text += QStringLiteral("\r\n") + reason;
    return text;
}

QString NoDeviceText() {
    return GetMsgBoxText(
        "51472", "Did not find any devices connected to a USB port. \r\nPlease check all the connections and "
                 "cables, and try again. \r\nIf a logger is connected, you may have to restart Quenda "
                 "software or your computer for the device to be recognized.");
}

QString UsbConnectedText() {
    return GetMsgBoxText("51301", "Connect USB Success");
}

// Has its own key, apart from the similar text PortsNotOpenedText returns for an empty list; a
// change of wording has to be made in both.
QString LoggerNotFoundText() {
    return GetMsgBoxText("51323", "Connect failed: not search the logger,please check drive instal or logger "
                                  "connect state.");
}

QString BadCheckText() {
    return GetMsgBoxText("51327", "CRC is invalid!");
}

QString ConnectFailedText() {
    return GetMsgBoxText("51328", "Failed to connect to the logger.");
}

QString CableUnpluggedText() {
    return GetMsgBoxText("51329", "The USB cable was unplugged and the connection was broken!");
}

QString UnknownLoggerText() {
    return GetMsgBoxText("51330", "Unknown logger type!");
}

QString NoReplyText() {
    return GetMsgBoxText("59001", "The logger did not reply. Please check the connection and try again.");
}

QString NoLoggerConnectedText() {
    return GetMsgBoxText("59181", "No logger is connected. Connect the logger first.");
}
