#include "voice/VoiceConfigReader.h"

#include "base/Diagnostics.h"
#include "base/PictureFiles.h"
#include "base/TextLookup.h"
#include "records/SpreadSheet.h"
#include "voice/VoicePhraseTable.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace {

// The table holds a few hundred short rows; a file far larger is none.
constexpr qint64 kMaxVoiceConfigBytes = 1024 * 1024;

// One row into the table: the fields it has, and nothing more.
void StoreRow(const std::vector<QString>& f, std::map<std::string, VOICE_CONFIG_ITEM>& items) {
    const auto field = [&](size_t i) { return f[i].toStdString(); };
    const size_t n = f.size();
    VOICE_CONFIG_ITEM& first = items[n >= 3 ? field(2) : std::string()];
    VOICE_CONFIG_ITEM& second = items[n >= 5 ? field(4) : std::string()];
    for (VOICE_CONFIG_ITEM* item : {&first, &second}) {
        if (n >= 1) item->nNumber = f[0].trimmed().toInt();
        if (n >= 2) item->strText = field(1);
    }
    if (n >= 3) first.strPhrase = field(2);
    if (n >= 4) first.strAnswer = field(3);
    if (n >= 5) second.strPhrase = field(4);
    if (n >= 6) second.strAnswer = field(5);
    QDIAG << "[Quenda][VoiceConfig.csv]" << first.nNumber << "; " << QString::fromStdString(first.strText)
          << "; " << QString::fromStdString(first.strPhrase) << "; "
          << QString::fromStdString(first.strAnswer) << "; " << QString::fromStdString(second.strPhrase)
          << "; " << QString::fromStdString(second.strAnswer);
}

// The phrase in field i has no answer beside it although it needs one
// (the Chinese video phrases answer with a text of the program).
bool LacksAnswer(const std::vector<QString>& f, size_t i) {
    if (f.size() > i + 1 && !f[i + 1].trimmed().isEmpty()) return false;
    const VoicePhraseGroup* group = FindVoicePhraseGroup(f[i].toStdString());
    return !group || group->kind != VoiceGroupKind::Given;
}

} // namespace

VoiceConfigRead ReadVoiceConfigFile(const QString& path, const std::atomic<int32_t>* keepReading) {
    VoiceConfigRead read;
    read.found = QFileInfo(path).isFile();
    // A text sheet split at commas; no backup copy is written.
    CSpreadSheet sheet(path, QStringLiteral(","), false, kMaxVoiceConfigBytes);
    read.opened = sheet.IsOpen() && sheet.TotalRows() > 0;
    if (!read.opened) {
        QDIAG << "[Quenda][VoiceConfig.csv]"
              << GetMsgBoxText("54502", QStringLiteral("The file format is incorrect,please check"));
        return read;
    }
    // Every row after the title row, the last ones included.
    for (long r = 2; r <= sheet.TotalRows(); ++r) {
        if (keepReading && !*keepReading) {
            read.stopped = true;
            break;
        }
        QString cell1, cell2;
        sheet.ReadCell(cell1, 1, r);
        sheet.ReadCell(cell2, 2, r);
        const std::vector<QString> fields = SplitLine(cell1 + cell2);
        if (fields.empty()) continue; // a blank line is no row
        ++read.rows;
        const bool firstPhrase = fields.size() >= 3 && !fields[2].isEmpty();
        const bool secondPhrase = fields.size() >= 5 && !fields[4].isEmpty();
        if (!firstPhrase && !secondPhrase)
            read.noPhrase.append(int(r));
        else if ((firstPhrase && LacksAnswer(fields, 2)) || (secondPhrase && LacksAnswer(fields, 4)))
            read.noAnswer.append(int(r));
        StoreRow(fields, read.items);
    }
    return read;
}

QString VoiceConfigPath(const QString& baseDir, const QString& programDir, const QString& dataDir) {
    return FirstFileIn({baseDir, programDir, dataDir}, QString::fromLatin1(kVoiceConfigFileName));
}

QString VoiceConfigProblem(const QString& path, const VoiceConfigRead& read) {
    if (!read.found) return QString();
    const QString head = GetMsgBoxText("59332", QStringLiteral("The voice command table could not be read "
                                                               "completely; spoken commands still run, but "
                                                               "some give no answer:")) +
                         QStringLiteral("\n") + QDir::toNativeSeparators(path);
    if (!read.opened || read.rows == 0)
        return head + QStringLiteral("\n") +
               GetMsgBoxText("54502", QStringLiteral("The file format is incorrect,please check"));
    if (read.noPhrase.isEmpty() && read.noAnswer.isEmpty()) return QString();
    const auto line = [](const QString& title, const QList<int>& numbers) {
        QStringList rows;
        for (int r : numbers)
            rows.append(QString::number(r));
        return QStringLiteral("\n") + title + QStringLiteral(" ") + rows.join(QStringLiteral(", "));
    };
    QString problem = head;
    if (!read.noPhrase.isEmpty())
        problem += line(GetMsgBoxText("59333", QStringLiteral("Rows without a phrase:")), read.noPhrase);
    if (!read.noAnswer.isEmpty())
        problem += line(GetMsgBoxText("59361", QStringLiteral("Rows without an answer:")), read.noAnswer);
    return problem;
}

VoiceConfigRead ReadVoiceConfig_ExcelValue(const QString& path, LockedVoiceMap& map,
                                           const std::atomic<bool>& stop) {
    // The spreadsheet import may hold the flag for a moment: wait for it
    // rather than going without the table for the whole session.
    int32_t idle = 0;
    while (!gInfo.m_bSheetReadBusy.compare_exchange_strong(idle, 1)) {
        if (stop) return {};
        idle = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    gInfo.m_bSheetReadGo = 1;
    VoiceConfigRead read = ReadVoiceConfigFile(path, &gInfo.m_bSheetReadGo);
    map.Merge(read.items);
    gInfo.m_bSheetReadGo = 0;
    gInfo.m_bSheetReadBusy = 0;
    return read;
}
