#pragma once
// Channel type codes and the unit and title texts that go with them.

#include <QString>
#include <cstdint>
#include <string>

enum ChannelType : uint8_t {
    CHTYPE_TEMP_C = 0,
    CHTYPE_HUMIDITY = 1,
    CHTYPE_PPM = 2,
    CHTYPE_MBAR = 3,
    CHTYPE_LUX = 4,
    CHTYPE_TEMP_F = 5,
    CHTYPE_IO = 6,
    CHTYPE_DEW_POINT = 7,
    CHTYPE_UNDEFINED = 8,
    CHTYPE_UV = 9,
    CHTYPE_VOLTAGE = 10,
    CHTYPE_PRESSURE_PA = 11,
    CHTYPE_PRESSURE_G = 12,
    CHTYPE_PARTICLES = 13,
    CHTYPE_CO2 = 14,
    CHTYPE_PPM_2 = 15,
    CHTYPE_PPM_3 = 16,
    CHTYPE_USER1 = 17,
    CHTYPE_USER2 = 18,
    CHTYPE_USER3 = 19,
    CHTYPE_PH = 20,
    CHTYPE_CONDUCTIVITY = 21,
    CHTYPE_KLUX = 22,
    CHTYPE_ILLUMINATION = 55,
    CHTYPE_VOC = 65,
    CHTYPE_FORMALDEHYDE = 66,
};

struct ChannelTexts {
    QString unit;
    QString title;
};

// Unit and title of a type code (taken as a signed byte; unknown codes "Un").
ChannelTexts ChannelTextsForType(int8_t code);

// Sets CHUNIT and CHTITLE of the channel from its code; an index outside
// 0 to 16 changes nothing.
void SetChannelType(int channel, char code);

// The type code a unit text stands for (substring tests in a fixed order).
uint8_t UnitTextToChannelType(const QString& unit);

// The unit label of the paged chart.
void FormatUnitLabel(QString& out, int languageFlag, const char* unit);

// Switches the combined temperature/humidity display off for loggers that
// cannot use it.
void SuspendCombinedTHForModel(const std::string& serialText);
