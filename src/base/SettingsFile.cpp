/*
 * Converts the settings between the global state, a SettingsRecord and a binary file image.
 * Reading goes from the file through DecodeSettingsFile to ApplySettingsToGlobal; writing goes
 * from SettingsFromGlobal through EncodeSettingsFile to an atomic write. The data folder has a
 * variable length and sits in the middle of the image, so the fields after it are found relative
 * to the marker byte that ends it. Encoder and decoder must agree on these offsets.
 */
#include "base/SettingsFile.h"

#include "base/AtomicFile.h"
#include "base/BoundedFile.h"
#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/TextCodec.h"

#include <QFile>

#include <cmath>

namespace {

void PutLe32(QByteArray& b, int offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// Bytes beyond the end count as zero, so a cut-off image still decodes.
uint32_t GetLe32(const QByteArray& b, int offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int at = offset + i;
        uint8_t byte = (at >= 0 && at < b.size()) ? uint8_t(b[at]) : 0;
        v |= uint32_t(byte) << (8 * i);
    }
    return v;
}

uint8_t ByteAt(const QByteArray& b, int offset) {
    return (offset >= 0 && offset < b.size()) ? uint8_t(b[offset]) : 0;
}

// Limit x 10, truncated toward zero; in float arithmetic so 2.3 stores as 23.
int32_t ScaledLimit(float limit) {
    float scaled = limit * 10.0f;
    if (!std::isfinite(scaled)) return 0;
    // As a float this constant is 2147483648, so every value too large for int32_t is caught
    // before the cast, which would be undefined for it.
    if (scaled >= 2147483647.0f) return INT32_MAX;
    if (scaled <= -2147483648.0f) return INT32_MIN;
    return int32_t(std::trunc(scaled));
}

} // namespace

QByteArray EncodeSettingsFile(const SettingsRecord& s) {
    QByteArray path = s.baseDir.toUtf8();
    // The limit counts UTF-8 bytes, not characters: "é" takes two.
    if (path.size() > SETTINGS_MAX_WRITE_PATH) return QByteArray();
    QByteArray b(SETTINGS_FILE_SIZE, '\0');
    b[0] = char(s.comPort & 0xFF);
    // For example, 115200 is 0x01C200 and is stored as 00 C2 01 00.
    PutLe32(b, 1, s.baudRate & 0x00FFFFFFu); // the fourth byte is always 0
    b[5] = char(s.reservedByte5);
    b[6] = char(s.showDewPoint);
    b[7] = char(s.showTHCombined);
    b[8] = char(s.showHighLowLines);
    b[9] = char(s.showDeleteDialog);
    b[10] = char(s.excelComma);
    b[11] = 1;
    const int n = int(path.size());
    for (int i = 0; i < n; ++i)
        b[12 + i] = path[i];
    // Ends the path. With the 5-byte path "/data" this marker is at 17, the axis flag at 18, the
    // upper limit at 19 to 22 and the lower one at 23 to 26.
    b[12 + n] = 1;
    b[13 + n] = char(s.yAxisFixed == 1 ? 1 : 0);
    PutLe32(b, 14 + n, uint32_t(ScaledLimit(s.yUpper)));
    PutLe32(b, 18 + n, uint32_t(ScaledLimit(s.yLower)));
    return b;
}

SettingsRecord DecodeSettingsFile(const QByteArray& image) {
    SettingsRecord s;
    // The fixed part, up to the path marker at byte 11, takes 12 bytes; a shorter image gives the
    // default record.
    if (image.size() < 12) return s;
    QByteArray b = image.left(SETTINGS_FILE_SIZE);
    s.comPort = ByteAt(b, 0);
    s.baudRate = GetLe32(b, 1);
    s.reservedByte5 = ByteAt(b, 5);
    s.showDewPoint = ByteAt(b, 6);
    s.showTHCombined = ByteAt(b, 7);
    s.showHighLowLines = ByteAt(b, 8);
    s.showDeleteDialog = ByteAt(b, 9);
    s.excelComma = ByteAt(b, 10);
    // Without a path marker the later fields are read where an empty path would put them: flag at
    // 13, limits at 14 and 18.
    int marker = 12;
    if (ByteAt(b, 11) == 1) {
        int end = int(b.indexOf('\x01', 12));
        if (end < 0) end = int(b.size()); // no marker: the path ends with the data
        QByteArray path = b.mid(12, end - 12);
        // A longer path than the reader can hold is ignored: the program
        // folder stays the data folder.
        if (!path.isEmpty() && path.size() <= SETTINGS_MAX_READ_PATH)
            s.baseDir = WithTrailingSlash(DecodeFileText(path));
        // Set even when the path was ignored, so the fields behind it are still found. If no end
        // marker was found, they lie past the data and read as zero.
        marker = end;
    }
    s.yAxisFixed = ByteAt(b, marker + 1) == 1 ? 1 : 0;
    // The cast to int32_t restores the sign of a negative limit before the scaling is undone: a
    // stored -55 reads as -5.5.
    s.yUpper = float(int32_t(GetLe32(b, marker + 2))) / 10.0f;
    s.yLower = float(int32_t(GetLe32(b, marker + 6))) / 10.0f;
    return s;
}

namespace {

// Each record field beside the global that keeps it, one list for both
// directions; the baud rate and the data folder go over on their own.
template <typename Record, typename Visit> void PairSettingsFields(Record& s, Visit visit) {
    visit(gInfo.m_comPort, s.comPort);
    visit(gInfo.m_nSettingsByte5, s.reservedByte5);
    visit(gInfo.m_bShowDewPoint, s.showDewPoint);
    visit(gInfo.m_bShowTHCombined, s.showTHCombined);
    visit(gInfo.m_bShowHighLowLines, s.showHighLowLines);
    visit(gInfo.m_bShowDeleteDialog, s.showDeleteDialog);
    visit(gInfo.m_bExcelComma, s.excelComma);
    visit(gInfo.m_bYAxisFixed, s.yAxisFixed);
    visit(gInfo.m_fYUpper, s.yUpper);
    visit(gInfo.m_fYLower, s.yLower);
}

} // namespace

SettingsRecord SettingsFromGlobal() {
    SettingsRecord s;
    // The const parameter fixes the direction of the copy; ApplySettingsToGlobal passes the
    // mirrored lambda over the same list.
    PairSettingsFields(s, [](const auto& global, auto& field) { field = global; });
    s.baudRate = uint32_t(gInfo.m_baudRate);
    s.baseDir = gInfo.m_strBaseDir;
    return s;
}

void ApplySettingsToGlobal(const SettingsRecord& s) {
    PairSettingsFields(s, [](auto& global, const auto& field) { global = field; });
    gInfo.m_baudRate = int32_t(s.baudRate);
    // A record without a folder leaves the current data folder in place.
    if (!s.baseDir.isEmpty()) gInfo.m_strBaseDir = s.baseDir;
}

bool ReadSettingsFile(const QString& folder) {
    QFile file;
    if (gInfo.m_strSettingsFile.isEmpty() ||
        OpenBoundedFile(WithTrailingSlash(folder) + gInfo.m_strSettingsFile, 64 * 1024, file) !=
            BoundedOpen::Opened) {
        // A failed read resets the paired globals and the baud rate to the record's defaults
        // instead of keeping earlier values.
        ApplySettingsToGlobal(SettingsRecord());
        return false;
    }
    ApplySettingsToGlobal(DecodeSettingsFile(file.read(SETTINGS_FILE_SIZE)));
    return true;
}

SettingsWriteResult WriteSettingsFile(const QString& folder) {
    QByteArray image = EncodeSettingsFile(SettingsFromGlobal());
    // A successful encoding has SETTINGS_FILE_SIZE bytes, so an empty image can only mean a path
    // over the limit; an existing file is left untouched then.
    if (image.isEmpty()) return SettingsWriteResult::PathTooLong;
    QString name = gInfo.m_strSettingsFile.isEmpty() ? QStringLiteral("quenda.ini") : gInfo.m_strSettingsFile;
    return WriteFileAtomically(WithTrailingSlash(folder) + name, image) ? SettingsWriteResult::Ok
                                                                        : SettingsWriteResult::CannotWrite;
}
