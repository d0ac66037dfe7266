/*
 * Turns a plain text into a salted SHA-256 record in hex and checks typed text against such a
 * record. Store writes the record through WriteSysConfig; Matches reads it back, and MatchHash
 * repeats the derivation with the salt found in it. The typed management password stays in one
 * static string, which ManagementGateOpen checks against the stored record at each call.
 */
#include "base/Secrets.h"

#include "base/TextLookup.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// The record does not carry this count, so changing it makes every hash stored before stop
// matching.
constexpr int kRounds = 20000;

QByteArray Derive(const QByteArray& salt, const QString& plain) {
    QByteArray digest = salt + plain.toUtf8();
    for (int i = 0; i < kRounds; ++i) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(digest);
        h.addData(salt);
        digest = h.result();
    }
    return digest;
}

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // The loop has no early exit, so its length does not depend on where the first difference
    // lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uint8_t(a[i]) ^ uint8_t(b[i]);
    return diff == 0;
}

} // namespace

namespace Secrets {

bool IsKnownName(const QString& name) {
    return name == kManagement || name == kCalibration || name == kAdjustment || name == kDebugConsole;
}

QString SettingKey(const QString& name) {
    return name + "PasswordHash";
}

QString MakeHash(const QString& plain) {
    QByteArray salt(16, 0);
    for (auto& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(salt.toHex() + "$" + Derive(salt, plain).toHex());
}

bool MatchHash(const QString& encoded, const QString& plain) {
    if (plain.isEmpty()) return false;
    QStringList parts = encoded.trimmed().split('$');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) return false;
    QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    QByteArray hash = QByteArray::fromHex(parts[1].toLatin1());
    // The length is tested after decoding: 64 hex digits give the 32 bytes of a SHA-256 digest.
    if (salt.isEmpty() || hash.size() != 32) return false;
    return ConstantTimeEqual(Derive(salt, plain), hash);
}

bool Store(const QString& name, const QString& plain) {
    // Clearing writes an empty value, which MatchHash rejects because it does not split into two
    // parts.
    return WriteSysConfig("Quenda", SettingKey(name), plain.isEmpty() ? QString() : MakeHash(plain));
}

bool Matches(const QString& name, const QString& plain) {
    return MatchHash(ReadSysConfig("Quenda", SettingKey(name)), plain);
}

namespace {
QString& TypedManagement() {
    static QString typed;
    return typed;
}
} // namespace

void SetTypedManagementPassword(const QString& plain) {
    TypedManagement() = plain;
}

QString TypedManagementPassword() {
    return TypedManagement();
}

bool ManagementGateOpen() {
    return Matches(kManagement, TypedManagement());
}

} // namespace Secrets
