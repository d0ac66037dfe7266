// The checks of the USB-disk logger's settings and their texts.

#include "link/UsbDiskSettingsCheck.h"

#include <gtest/gtest.h>

namespace {

// Settings that just pass: the limits of both channels sit on the ends of their ranges, -30.0 to
// 158.0 and 0.0 to 99.0, and the start time is one above the 143000 used as the current time. One
// step further in a case is enough to break a rule.
UsbDiskSettings Valid() {
    UsbDiskSettings s;
    s.sampleInterval = 10;
    s.logInterval = 60;
    s.highTenths = {1580, 990};
    s.lowTenths = {-300, 0};
    s.startOption = 2;
    s.startValue = 143001;
    return s;
}

// A change to the valid settings and the whole text it must give. An empty text means the settings
// are accepted.
struct CheckCase {
    const char* name;
    void (*edit)(UsbDiskSettings&);
    const char* expected;
};

TEST(UsbDiskSettingsCheck, EachViolationHasItsLine) {
    const CheckCase cases[] = {
        {"valid", [](UsbDiskSettings&) {}, ""},
        {"sampling 0", [](UsbDiskSettings& s) { s.sampleInterval = 0; },
         "Configuration is invalid.\r\n1.  Sampling interval is invalid, and it must be between 1 and 240."},
        {"sampling equals logging", [](UsbDiskSettings& s) { s.logInterval = 10; },
         "Configuration is invalid.\r\n1.  Log interval must be more than Sampling interval."},
        {"logging above 43200", [](UsbDiskSettings& s) { s.logInterval = 43201; },
         "Configuration is invalid.\r\n1.  Delay time is invalid, and it must be between 2 and 43200."},
        {"CH1 high 158.1", [](UsbDiskSettings& s) { s.highTenths[0] = 1581; },
         "Configuration is invalid.\r\n1. The upper limit of the channel should be greater than the lower "
         "limit.And it must be between -30 and 158."},
        {"CH1 low equals high", [](UsbDiskSettings& s) { s.lowTenths[0] = s.highTenths[0]; },
         "Configuration is invalid.\r\n1. The upper limit of the channel should be greater than the lower "
         "limit.And it must be between -30 and 158."},
        {"CH2 high 100", [](UsbDiskSettings& s) { s.highTenths[1] = 1000; },
         "Configuration is invalid.\r\n1. The upper limit of channel 2 should be greater than the lower "
         "limit.And it must be between 0 and 99."},
        {"one channel ignores CH2",
         [](UsbDiskSettings& s) {
             // The channel 2 limit of -5.0 lies outside 0 to 99, but with a single channel it must
             // not be looked at.
             s.channelCount = 1;
             s.lowTenths[1] = -50;
         },
         ""},
        {"start time now", [](UsbDiskSettings& s) { s.startValue = 143000; },
         "Configuration is invalid.\r\n1. Timing time should be greater than current time."},
        {"start time ignored for delay", [](UsbDiskSettings& s) { s.startOption = 1, s.startValue = 0; }, ""},
        {"two violations numbered",
         [](UsbDiskSettings& s) {
             s.sampleInterval = 241;
             // Raised along with the sampling interval so that 300 stays above 241. Otherwise the
             // rule about the two intervals would add a third line.
             s.logInterval = 300;
             s.lowTenths[0] = -301;
         },
         "Configuration is invalid.\r\n1.  Sampling interval is invalid, and it must be between 1 and "
         "240.\r\n2. "
         "The upper limit of the channel should be greater than the lower limit.And it must be between -30 "
         "and "
         "158."},
    };
    for (const CheckCase& c : cases) {
        // A fresh copy for each case, so that the edits don't add up.
        UsbDiskSettings s = Valid();
        c.edit(s);
        // The current time is passed in, which lets the cases test its edge: a start at 143000 is
        // refused as not later, while 143001 passes.
        EXPECT_EQ(ValidateUsbDiskSettings(s, 143000), QString::fromUtf8(c.expected)) << c.name;
    }
}

} // namespace
