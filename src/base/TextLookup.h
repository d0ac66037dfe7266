#pragma once
// Every user-visible text is fetched by a numeric key with an English
// default. With the language file in use, texts come from it and missing
// keys are written back with a marker so a translator can fill them.

#include <QString>
#include <string>

// Appended to a default text whose key the language file lacks.
inline constexpr const char* kMissingTextMarker = " *************";

// The text for key from section "QuendaMSGBOX", or the default.
QString GetMsgBoxText(const std::string& key, const QString& defaultText);

// The same lookup in section "QuendaMainFrm" (menu bar captions).
QString GetMainFrmText(const std::string& key, const QString& defaultText);

// Looks key up in section; a missing or empty value is written back as
// "<default> *************" and that text is returned. Without a language
// file the default is returned unchanged.
QString LookupLanguageText(const QString& section, const QString& key, const QString& defaultText,
                           int bufferSize);

// Writes a key the language file lacks back into it (inside a batch, when
// the batch ends) and returns the text written: the shipped translation when
// there is one, else the default with the marker.
QString WriteBackMissingText(const QString& section, const QString& key, const QString& defaultText);

// While one is alive (nested ones count as one), the keys that lookups find
// missing are written back together in one atomic rewrite of the language
// file when the outermost one ends; lookups meanwhile see the pending texts.
class LanguageWriteBatch {
  public:
    LanguageWriteBatch();
    ~LanguageWriteBatch();
    LanguageWriteBatch(const LanguageWriteBatch&) = delete;
    LanguageWriteBatch& operator=(const LanguageWriteBatch&) = delete;
};

// Turns the language file of the program folder on; also resets the base
// folder to the program folder.
void SetLanguageFile();

// Writes a key the language file lacks back into it (inside a batch, when
// the batch ends) and returns the text written: the shipped translation when
// there is one, else the default with the marker.
QString WriteBackMissingText(const QString& section, const QString& key, const QString& defaultText);

// Turns the language file off (tests and the built-in English setting).
void ClearLanguageFile();

// The path of the language file in use, empty when none is.
std::string LanguageFilePath();

// INI access on the language file; both do nothing without one.
// ReadLangString copies at most size-1 bytes (UTF-8) and returns that length.
int ReadLangString(const QString& section, const QString& key, const QString& defaultValue, QString& out,
                   int size);
bool WriteLangString(const QString& section, const QString& key, const QString& value);

// Reads a value from a file of the program folder (empty default).
QString ReadIniString(const QString& section, const QString& key, const QString& fileName);

// SysConfig.ini of the program folder.
QString ReadSysConfig(const QString& section, const QString& key);
bool WriteSysConfig(const QString& section, const QString& key, const QString& value);

// Plain decimal conversion as the system configuration values use it:
// leading blanks and sign, digits up to the first other character, 0 when none.
int ParseConfigInt(const QString& text);
