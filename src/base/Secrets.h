#pragma once
// Passwords and access codes (management, calibration, adjustment, the debug
// console code). They are settings in SysConfig.ini [Quenda], stored only as
// salted hashes; an unset or empty one never matches anything.

#include <QString>

namespace Secrets {

// Names of the stored secrets.
inline constexpr const char* kManagement = "Management";
inline constexpr const char* kCalibration = "Calibration";
inline constexpr const char* kAdjustment = "Adjustment";
inline constexpr const char* kDebugConsole = "DebugConsole";

// True for one of the names above.
bool IsKnownName(const QString& name);

// The SysConfig.ini key that holds the hash of name.
QString SettingKey(const QString& name);

// Encodes "salt$hash" for the plain text with a fresh random salt.
QString MakeHash(const QString& plain);

// True when plain matches the encoded "salt$hash"; false for an empty plain
// text or a malformed or empty record.
bool MatchHash(const QString& encoded, const QString& plain);

// Stores the hash of plain under name; an empty plain text clears it.
bool Store(const QString& name, const QString& plain);

// True when plain matches the stored secret of name.
bool Matches(const QString& name, const QString& plain);

// The management password the user typed for this run (options dialog);
// never stored or logged. Gates open only while it matches the stored one.
void SetTypedManagementPassword(const QString& plain);
QString TypedManagementPassword();
bool ManagementGateOpen();

} // namespace Secrets
