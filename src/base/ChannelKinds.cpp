/*
 * Translates between channel type codes, unit texts and titles, and adjusts display settings in
 * gInfo. SetChannelType stores what ChannelTextsForType finds for a code, while
 * UnitTextToChannelType goes the other way by searching a unit text. The two are not exact
 * inverses: several codes share one unit, and a text without a rule comes back as CHTYPE_USER1.
 * User-defined units are read from gInfo.m_strCsUnit at the time of the call, so they must be
 * filled in before a channel's texts are set.
 */
#include "base/ChannelKinds.h"

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

namespace {

const QString kCelsiusSign = QString(QChar(0x2103));
const QString kFahrenheitSign = QString(QChar(0x2109));

ChannelTexts Same(const QString& text) {
    return {text, text};
}

} // namespace

ChannelTexts ChannelTextsForType(int8_t code) {
    switch (code) {
    case CHTYPE_TEMP_C:
        return {GetMsgBoxText("54000", "oC"), GetMsgBoxText("54001", "Temp(oC)")};
    case CHTYPE_HUMIDITY:
        return {"%RH", GetMsgBoxText("54002", "Humi(%RH)")};
    case CHTYPE_PPM:
    case CHTYPE_PPM_2:
    case CHTYPE_PPM_3:
        return Same("PPM");
    case CHTYPE_MBAR:
        return Same("mBar");
    case CHTYPE_LUX:
        return Same("Lux");
    case CHTYPE_TEMP_F:
        return {"oF", GetMsgBoxText("54008", "Temp(oF)")};
    case CHTYPE_IO:
        return Same("I/O");
    case CHTYPE_DEW_POINT:
        return {"DP", GetMsgBoxText("54007", "Dew Point")};
    case CHTYPE_UV:
        return {"uw/cm2", QString::fromUtf8("紫外(uw/cm2)")};
    case CHTYPE_VOLTAGE:
        return {"mV", GetMsgBoxText("54010", "Voltage(mV)")};
    case CHTYPE_PRESSURE_PA:
        return {"Pa", GetMsgBoxText("54011", "PressureDifference(Pa)")};
    case CHTYPE_PRESSURE_G:
        return {"g", GetMsgBoxText("54012", "PressureDifference(g)")};
    case CHTYPE_PARTICLES:
        return {"ug/m3", GetMsgBoxText("54013", "PressureDifference(ug/m3)")};
    case CHTYPE_CO2:
        return {"CO2", GetMsgBoxText("54003", "CO2(ppm)")};
    case CHTYPE_USER1:
    case CHTYPE_USER2:
    case CHTYPE_USER3:
        // The three user codes are consecutive, so code 17 reads index 0 and code 19 reads index
        // 2, the last entry.
        return Same(gInfo.m_strCsUnit[code - CHTYPE_USER1]);
    case CHTYPE_PH:
        return Same("ph");
    case CHTYPE_CONDUCTIVITY:
        return Same("mS/m");
    case CHTYPE_KLUX:
        return Same("Klux");
    case CHTYPE_ILLUMINATION:
        return {"lx", GetMsgBoxText("54014", "Illumination(lx)")};
    case CHTYPE_VOC:
        return {"PPM", GetMsgBoxText("54015", "VOC(ppm)")};
    case CHTYPE_FORMALDEHYDE:
        return {"PPM", GetMsgBoxText("54016", "Formaldehyde(ppm)")};
    default:
        return Same("Un");
    }
}

void SetChannelType(int channel, char code) {
    if (channel < 0 || channel >= MAX_CHANNELS) return;
    ChannelTexts texts = ChannelTextsForType(int8_t(code));
    gInfo.CHUNIT[channel] = texts.unit;
    gInfo.CHTITLE[channel] = texts.title;
}

uint8_t UnitTextToChannelType(const QString& unit) {
    struct Rule {
        QString text;
        uint8_t code;
    };
    // The first rule found anywhere in the text wins, and case counts: "oF" contains "F" and gives
    // 5, while "Klux" does not contain "Lux" and falls through to 17.
    static const Rule rules[] = {
        {"oC", CHTYPE_TEMP_C},    {kCelsiusSign, CHTYPE_TEMP_C}, {"%RH", CHTYPE_HUMIDITY},
        {"DP", CHTYPE_DEW_POINT}, {"F", CHTYPE_TEMP_F},          {kFahrenheitSign, CHTYPE_TEMP_F},
        {"Lux", CHTYPE_LUX},      {"uw/cm2", CHTYPE_UV},
    };
    for (const Rule& r : rules)
        if (unit.contains(r.text)) return r.code;
    return CHTYPE_USER1;
}

// Flag 1 drops leading blanks and turns a single-character degree sign into "oC" or "oF"; other
// flags copy the text unchanged. A null unit counts as empty text.
void FormatUnitLabel(QString& out, int languageFlag, const char* unit) {
    QString text = QString::fromUtf8(unit ? unit : "");
    if (languageFlag != 1) {
        out = text;
        return;
    }
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    QString trimmed = text.mid(i);
    if (trimmed == kCelsiusSign)
        out = "oC";
    else if (trimmed == kFahrenheitSign)
        out = "oF";
    else
        out = trimmed;
    QDIAG << QString::asprintf("Quenda:LanguageFlag = %d,ConversionQ: %s,UnitConversionH %s \n", languageFlag,
                               trimmed.toUtf8().constData(), out.toUtf8().constData());
}

// One match is enough, either the device type in gInfo or a word anywhere in the serial text, so
// the type must be stored before this call. Without a match the flag keeps its value; it is not
// switched back on here.
void SuspendCombinedTHForModel(const std::string& serialText) {
    static const uint16_t types[] = {21569, 14129, 13, 1, 5, 6};
    static const char* words[] = {"VR29", "K586", "K539", "K617", "K247", "VIREOS"};
    bool suspend = false;
    for (uint16_t t : types)
        suspend = suspend || gInfo.m_deviceType == t;
    for (const char* w : words)
        suspend = suspend || serialText.find(w) != std::string::npos;
    if (suspend) gInfo.m_bShowTHCombined = 0;
}
