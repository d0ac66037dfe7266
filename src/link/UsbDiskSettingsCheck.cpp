/*
 * Checks the settings for the USB-disk logger and reports all violations together instead of
 * stopping at the first. Each failed check adds a numbered line, and the heading is put in front
 * only when there is at least one.
 */
#include "link/UsbDiskSettingsCheck.h"

#include "base/TextLookup.h"

#include <QTime>

int CurrentTimeHhmmss() {
    const QTime t = QTime::currentTime();
    // 14:05:09 becomes 140509, so within one day a later time is a larger number.
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

QString ValidateUsbDiskSettings(const UsbDiskSettings& s, int nowHhmmss) {
    QString list;
    int count = 0;
    const auto violation = [&](const char* key, const char* text) {
        // The number counts violations found, not checks made, so the list runs from 1 without
        // gaps.
        list += QStringLiteral("\r\n%1. %2").arg(++count).arg(GetMsgBoxText(key, QString::fromUtf8(text)));
    };
    if (s.sampleInterval < 1 || s.sampleInterval > 240)
        violation("51349", " Sampling interval is invalid, and it must be between 1 and 240.");
    // Checked apart from the range below: sampling 1 with log interval 1 gives both messages.
    if (s.sampleInterval >= s.logInterval)
        violation("51350", " Log interval must be more than Sampling interval.");
    if (s.logInterval < 2 || s.logInterval > 43200)
        violation("51352", " Delay time is invalid, and it must be between 2 and 43200.");
    // Limits are in tenths, so 1580 is 158.0 and -300 is -30.0; equal limits are refused.
    if (!(s.highTenths[0] > s.lowTenths[0] && s.highTenths[0] <= 1580 && s.lowTenths[0] >= -300))
        violation("5139501",
                  "The upper limit of the channel should be greater than the lower limit.And it must be "
                  "between -30 and 158.");
    // A one-channel logger is sent fixed channel 2 limits, so its stale
    // ones are not checked.
    if (s.channelCount != 1 &&
        !(s.highTenths[1] > s.lowTenths[1] && s.highTenths[1] < 1000 && s.lowTenths[1] >= 0))
        violation("5139601",
                  "The upper limit of channel 2 should be greater than the lower limit.And it must be "
                  "between 0 and 99.");
    // Option 2 compares clock times without a date: at 23:00:00 a start at 01:00:00 is refused, as
    // is the current second itself.
    if (s.startOption == 2 && s.startValue <= nowHhmmss)
        violation("5139701", "Timing time should be greater than current time.");
    if (count == 0) return QString();
    return GetMsgBoxText("51341", QStringLiteral("Configuration is invalid.")) + list;
}
