#pragma once
// The blocks the settings panes' tables are assembled from: the item ids
// the rules name, and the items of the standard categories with what
// varies between the families as parameters.

#include "panes/PropertyModel.h"

namespace PaneBlocks {

enum : int {
    ID_NAME = 106,
    ID_TYPE = 107,
    ID_MODEL = 108,
    ID_SN = 109,
    ID_FIRMWARE = 110,
    ID_WORK_MODE = 111,
    ID_BATTERY = 112,
    ID_SAMPLE = 113,
    ID_LOG = 114,
    ID_DOWN_MODE = 115,
    ID_START_MODE = 118,
    ID_STOP_MODE = 119,
    ID_DELAY = 120,
    ID_LOGS = 121,
    ID_TOTAL = 122,
    ID_SOUND = 123,
    ID_DISPLAY = 124,
    ID_POWER = 125,
    ID_CH1_HIGH = 126,
    ID_CH1_LOW = 127,
    ID_CH2_HIGH = 129,
    ID_CH2_LOW = 130,
    ID_CH3_LOW = 147,
    ID_CH3_HIGH = 148,
    ID_CH4_HIGH = 149,
    ID_CH4_LOW = 150,
    ID_OFF1 = 151,
    ID_OFF2 = 152,
    ID_OFF3 = 153,
    ID_OFF4 = 154,
    ID_MANU = 155,
    ID_UNIT = 165,
    ID_OFF5 = 169,
    ID_OFF6 = 170,
    ID_OFF7 = 171,
    ID_OFF8 = 172,
    ID_NAME1 = 176,
    ID_NAME2 = 177,
    ID_START_TIME = 263,
    ID_START_TEMP = 264,
    ID_START_RANGE = 266,
    ID_WORK_STATE = 267,
    ID_LOG_MODE = 268,
    ID_LCD = 270,
    ID_UPLOAD = 272,
    ID_LOG_LONG = 32912,
};

// High and low limit ids by channel.
constexpr int kLimitIds[4][2] = {{ID_CH1_HIGH, ID_CH1_LOW},
                                 {ID_CH2_HIGH, ID_CH2_LOW},
                                 {ID_CH3_HIGH, ID_CH3_LOW},
                                 {ID_CH4_HIGH, ID_CH4_LOW}};

// Offset ids by channel.
constexpr int kOffsetIds[8] = {ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4, ID_OFF5, ID_OFF6, ID_OFF7, ID_OFF8};

using Decimals = int (*)(const DEVICE_SETTINGS&);
using TextOf = QString (*)(const DEVICE_SETTINGS&);

// The Type texts: "Data Logger" and "data logger".
QString DataLoggerType(const DEVICE_SETTINGS&);
QString LowerDataLoggerType(const DEVICE_SETTINGS&);
// The serial as the logger sent it, shown only.
PropertyBinding FixedSerial();

// Name, Type, Model, SN and Firmware (Name, SN, Type, Model... where the
// serial comes second).
struct SystemParts {
    TextOf type = DataLoggerType;
    PropertyBinding name = PaneBindings::DeviceName();
    PropertyBinding model = PaneBindings::ModelText(6);
    PropertyBinding serial = PaneBindings::PendingSerialNumber();
    bool serialSecond = false;
    bool serialReadOnly = true; // before the rules run (the gate)
    bool firmware = true;
    bool modelReadOnly = true;
};
std::vector<PropertyItemSpec> SystemItems(const SystemParts& parts);
// "A.System" with the items of parts, then more.
PropertyCategorySpec SystemCategory(const SystemParts& parts, std::vector<PropertyItemSpec> more = {});

// "Temperature Type", the literal options "F" (0) and "C" (1).
PropertyItemSpec UnitItem(PropertyBinding bind = PaneBindings::TempUnitFC(), bool hidden = false);

// "Sampling Interval(s)" (help " 1-240") and "Logging Interval(s)".
PropertyItemSpec SampleItem(TextRef caption = {"54310", "Sampling Interval(s)"});
PropertyItemSpec LogItem(const char* help = "", int id = ID_LOG);
// "Uploading Interval(s)".
PropertyItemSpec UploadItem(const char* help = "");
// "B.Sampling": the two intervals.
PropertyCategorySpec SamplingCategory();

// The record counts, shown only.
PropertyItemSpec LogsItem();
PropertyItemSpec TotalItem();
// "C.Storage": Logs and Total, then more.
PropertyCategorySpec StorageCategory(std::vector<PropertyItemSpec> more = {});

// The item hidden and read-only: a row no write carries.
PropertyItemSpec HiddenReadOnly(PropertyItemSpec item);

// A list item.
PropertyItemSpec ListItem(int id, TextRef caption, PropertyBinding bind, std::vector<PropertyOption> options);

// The start mode options the panes name by these keys.
inline constexpr TextRef kNoDelay = {"52105", "No delay"};
inline constexpr TextRef kDelayToStart = {"52104", "Delay to Start"};
inline constexpr TextRef kTimingToStart = {"52106", "Timing to Start"};

// "Start Mode": m_startOption unless bound otherwise.
PropertyItemSpec StartModeItem(std::vector<PropertyOption> options);
PropertyItemSpec StartModeItem(PropertyBinding bind, std::vector<PropertyOption> options);
// "Delay Time(s)": the start value, or the delay time under caption.
PropertyItemSpec DelayItem();
PropertyItemSpec DelayTimeItem(TextRef caption = {"54315", "Delay Time(s)"});
// "Stop Mode" (FIFO, Stop when full), "Down Mode" (Save always, Delete
// after downloading), "Sound Alarm" (On 1, Off 0), "Display Mode" (On 0,
// Off 1) and "Power Mode" (Normal, Power saving).
PropertyItemSpec StopModeItem();
PropertyItemSpec DownModeItem();
PropertyItemSpec SoundAlarmItem();
PropertyItemSpec DisplayModeItem();
PropertyItemSpec PowerModeItem();
// "Work Mode": the logger's operating state, and "Battery State" as text
// says, both shown only.
PropertyItemSpec WorkModeItem();
PropertyItemSpec BatteryItem(TextOf text);

// "CHn High" or "CHn Low" of channel ch (0 to 3), bound to bind.
PropertyItemSpec LimitItem(int ch, bool high, PropertyBinding bind, PropertyKind kind = PropertyKind::Number);
// High and Low of the first channels, bound to m_chHigh and m_chLow.
std::vector<PropertyItemSpec> LimitItems(int channels);
// "D.Alarm": the sound, display and power modes, and four channels' limits.
PropertyCategorySpec AlarmCategory();

// Values shown with one decimal.
int OneDecimal(const DEVICE_SETTINGS&);

// "CHn", the offset of channel ch (0 to 7), bound to bind.
PropertyItemSpec OffsetItem(int ch, PropertyBinding bind);
// m_chOffset[ch] shown with decimals.
PropertyBinding OffsetField(int ch, Decimals decimals);
// The offsets of the first channels: m_chOffset shown with decimals, or
// kept in tenths and shown in units with one decimal (stored in whole
// tenths, as the writers send them).
std::vector<PropertyItemSpec> OffsetItems(int channels, Decimals decimals);
std::vector<PropertyItemSpec> TenthsOffsetItems(int channels);

} // namespace PaneBlocks
