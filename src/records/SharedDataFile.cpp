/*
 * Moves the shared record table to and from data files. Saving views gInfo as a DataFileSource,
 * names the file from the serial and the last record's time, encodes it and writes it atomically.
 * Opening decodes the whole file into a DataFileContent before ApplyDataFile overwrites gInfo, so
 * a refused file leaves the shown data as it was. Channel and record counts taken from gInfo are
 * capped at the array sizes before they are used as limits.
 */
#include "records/SharedRecords.h"

#include "base/AtomicFile.h"
#include "base/BoundedFile.h"
#include "base/ChannelKinds.h"
#include "base/TextLookup.h"
#include "records/ChannelStatistics.h"
#include "records/DataFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// The largest file the reader can accept: 17 channels with the longest
// names and MAX_LOGS records. Anything bigger is refused before reading.
constexpr qint64 kMaxDataFileSize = kDataFileHeadSize + kDataFileMarkerSize + 10 +
                                    MAX_CHANNELS * (7 + kMaxStoredTextBytes + 8 + 4) +
                                    qint64(MAX_LOGS) * (14 + 4 * MAX_CHANNELS);

QString SaveProgressText(bool convertedCopy, const QString& name) {
    const QString saving = GetMsgBoxText("51333", "Save the logs to");
    const QString wait = GetMsgBoxText("51334", "please wait");
    return saving + ' ' + name + (convertedCopy ? QStringLiteral(" ,") : QStringLiteral(", ")) + wait +
           QStringLiteral("...");
}

} // namespace

DataFileSource SharedDataFileSource() {
    DataFileSource s;
    // The explicit lengths copy exactly that many bytes, zeros included, so the head fields keep
    // the fixed widths that ApplyDataFile copies back.
    s.head.deviceName = QByteArray(gInfo.m_deviceName, 24);
    s.head.firmware = QByteArray(gInfo.m_firmware, 5);
    s.head.diagramMode = gInfo.DIAGRAMMODE;
    s.head.deviceType = gInfo.m_deviceType;
    s.head.serial = QByteArray(gInfo.m_deviceSN, 10);
    s.channelCount = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    for (int ch = 0; ch < s.channelCount; ++ch)
        s.channels[ch] = {gInfo.CHTYPES[ch], gInfo.CHNAME[ch], gInfo.CHUNIT[ch], gInfo.CHDECIMAL[ch]};
    // Times and values are borrowed from gInfo, not copied, so the source must be used before the
    // table changes.
    s.times = gInfo.LOGTIME;
    s.values = gInfo.LOGDATA;
    s.recordCount = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    return s;
}

SaveResult SaveSharedRecords(bool convertedCopy) {
    SaveResult result;
    const DataFileSource source = SharedDataFileSource();
    // The name needs the last record; a table without channels has nothing
    // a reader could take back.
    if (source.recordCount == 0 || source.channelCount == 0) return result;
    const QString folder = LogfilesFolder(gInfo.m_strBaseDir);
    if (!convertedCopy) QDir().mkpath(folder);
    const QString stem = DataFileStem(source.head.serial, source.times[source.recordCount - 1]);
    const QString path = UniqueDataFilePath(folder, stem, convertedCopy);
    // The progress line needs the name before the write. m_strFilePath waits for success, so after
    // a failure it still names the earlier file.
    gInfo.m_strFileName = QFileInfo(path).fileName();
    result.progressText = SaveProgressText(convertedCopy, gInfo.m_strFileName);
    if (!WriteFileAtomically(path, EncodeDataFile(source, DataFileLayout::Marked))) {
        result.status = SaveStatus::Failed;
        return result;
    }
    gInfo.m_strFilePath = path;
    // One more than the saved rows, the same mark a load sets: 100 records give 101.
    gInfo.m_nLoadedMark = source.recordCount + 1;
    result.status = SaveStatus::Saved;
    return result;
}

bool SaveSharedRecordsPlain(const QString& path) {
    const int n = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    // This changes gInfo itself, so it must come before SharedDataFileSource reads the channels,
    // and the new units stay even when the write fails.
    for (int ch = 0; ch < n; ++ch)
        SetChannelType(ch, char(gInfo.CHTYPES[ch]));
    return WriteFileAtomically(path, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Plain));
}

std::optional<DataFileContent> ReadDataFile(const QString& path) {
    // Never more than the largest data file is read.
    const BoundedRead file = ReadBoundedFile(path, kMaxDataFileSize);
    if (!file.Ok()) return std::nullopt;
    return DecodeDataFile(file.bytes);
}

void ApplyDataFile(const DataFileContent& c) {
    // The copies take fixed widths without a check: the content must hold at least 24 bytes of
    // device name, 5 of firmware and 10 of serial.
    std::memcpy(gInfo.m_deviceName, c.head.deviceName.constData(), 24);
    gInfo.m_deviceName[24] = 0;
    std::memcpy(gInfo.m_firmware, c.head.firmware.constData(), 5);
    gInfo.m_deviceType = c.head.deviceType;
    std::memcpy(gInfo.m_deviceSN, c.head.serial.constData(), 10);
    gInfo.m_deviceSN[10] = 0;
    gInfo.LOGNUM = c.recordCount;
    gInfo.CHNUM = uint32_t(c.channelCount);
    gInfo.DIAGRAMMODE = c.head.diagramMode;

    for (int ch = 0; ch < c.channelCount; ++ch) {
        const DataFileChannel& d = c.channels[ch];
        // Without stored names the channels keep the names gInfo already has.
        if (c.namesStored) gInfo.CHNAME[ch] = d.name;
        gInfo.CHTYPES[ch] = d.type;
        gInfo.CHUNIT[ch] = d.unit;
        gInfo.CHTITLE[ch] = d.unit;
        // The kind's own unit and title replace the stored unit text.
        SetChannelType(ch, char(d.type));
        // Set after SetChannelType, so that the file's decimals are the ones that remain.
        gInfo.CHDECIMAL[ch] = d.decimals;
    }
    c.CopyRecords(SharedRecordTable());

    gInfo.m_nLoadedMark = c.recordCount + 1;
    // Slots past the file's channels are always hidden; the others are shown, or keep their
    // earlier flag when m_bKeepChannelChoice is set.
    for (int ch = 0; ch < MAX_CHANNELS; ++ch) {
        if (ch >= c.channelCount)
            gInfo.CHSHOW[ch] = 0;
        else if (!gInfo.m_bKeepChannelChoice)
            gInfo.CHSHOW[ch] = 1;
    }
    gInfo.CHSHOWNUM = c.channelCount;
    SuspendCombinedTHForModel(DeviceSerialText());
    // Reads the record count, values, types, names and shown flags from gInfo, so it must follow
    // all the assignments above.
    ComputeChannelStatistics();
    // The conversion is offered only for files that are not converted copies.
    gInfo.m_bFileLoaded = IsConvertedCopyPath(gInfo.m_strFilePath) ? 0 : 1;
    gInfo.m_nFileOpenState = FILE_STATE_LOADED;
}

bool OpenSharedDataFile() {
    return OpenSharedDataFile(gInfo.m_strFilePath);
}

bool OpenSharedDataFile(const QString& path) {
    const std::optional<DataFileContent> content = ReadDataFile(path);
    if (!content) return false;
    // The path must be set before ApplyDataFile, which derives m_bFileLoaded from it. The content
    // is already complete here, so the file can no longer be refused.
    gInfo.m_strFilePath = path;
    gInfo.m_strFileName = QFileInfo(path).fileName();
    ApplyDataFile(*content);
    return true;
}
