/*
 * Loads the values of SysConfig.ini into gInfo and derives from the language number whether
 * lookups use the language file. Numbers go through ParseConfigInt, so blank or non-numeric text
 * counts as 0.
 */
#include "base/SysConfig.h"

#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "base/TextLookup.h"

int LanguageSettingFromText(const QString& text) {
    return ParseConfigInt(text);
}

void ReadSystemConfiguration() {
    QString language = ReadSysConfig("SystemSet", "Language");
    gInfo.m_strLanguageText = language.toStdString();
    // An empty Language text parses to 0 and therefore selects the language file.
    gInfo.m_nLanguage = LanguageSettingFromText(language);
    gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
    gInfo.m_nUIStyle = ParseConfigInt(ReadSysConfig("Quenda", "UIStyle"));
    gInfo.m_nMaxMinDisplayTags = ParseConfigInt(ReadSysConfig("Quenda", "MaxMinDisplayTags"));
    gInfo.m_strCompanyName = ReadSysConfig("Quenda", "CompanyName");
    gInfo.m_n39Controls = ParseConfigInt(ReadSysConfig("Quenda", "0x39Controls"));
    gInfo.m_clrLeftMenuBack = ParseConfigInt(ReadSysConfig("Quenda", "LeftMenuBackColor"));
    gInfo.m_bVoiceTipsBoxShow = ParseConfigInt(ReadSysConfig("Quenda", "VoiceTipsBoxShow"));
    gInfo.m_bOffSpeech = ParseConfigInt(ReadSysConfig("Quenda", "Off_Speech"));
    if (gInfo.m_nLanguage == 0)
        SetLanguageFile();
    else
        ClearLanguageFile();
}

bool DebugConsoleRequested() {
    QString text = ReadSysConfig("SystemSet", "CommDlg");
    // Blank text has to be turned away here, because parsing would make it 0 and compare it as
    // "0".
    if (text.trimmed().isEmpty()) return false;
    // Parsing and printing again normalises the text, so " +042" is compared as "42".
    return Secrets::Matches(Secrets::kDebugConsole, QString::number(ParseConfigInt(text)));
}
