/*
 * Picks the path for an export and reports how the export ended. The voice flag splits both
 * halves: a spoken command gets a generated, unused name without any dialog and an answer through
 * the speaker, while a manual one goes through the save dialog and a message box. An empty path
 * from ChooseExportPath means that nothing is to be written.
 */
#include "display/ExportFiles.h"

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/Prompts.h"
#include "base/DateTimeText.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/DataFileName.h"

#include <QDir>
#include <QFileInfo>

// The format with three places is filled for speech, the one with two for the message box, so
// their places must match the texts in ReportExportResult.
const ExportKind kBmpExport = {".bmp", "Microsoft BMP File(*.bmp)", "Bmp %s%s %s", "Bmp %s%s",
                               "successfully saved!"};
const ExportKind kPdfExport = {".pdf", "pdf(*.pdf)", "PDF %s%s%s!", "PDF %s%s!", "successfully saved!"};
const ExportKind kExcelExport = {".xls", "Excel File(*.xls)", "Excel %s%s%s!", "Excel %s%s!",
                                 "successfully saved"};

namespace {

std::function<void(const QString&)>& Speaker() {
    // A static inside the function is created at first use, so it exists whenever SetExportSpeaker
    // or Say first asks for it.
    static std::function<void(const QString&)> speak;
    return speak;
}

// Fills the "%s" places of one of our own formats, in order; the texts
// themselves are never read as a format.
QString FillFormat(const char* format, std::initializer_list<QString> texts) {
    QString out;
    auto next = texts.begin();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // "Bmp %s%s" with "File " and "successfully saved!" gives "Bmp File successfully
            // saved!". A place without a text left stays empty, and spare texts are ignored.
            if (next != texts.end()) out += *next++;
            ++p;
        } else {
            out += QLatin1Char(*p);
        }
    }
    return out;
}

void Say(const QString& text, bool voice, Prompts::Icon icon) {
    // Without a speaker set, a spoken message falls back to the message box.
    if (voice && Speaker()) {
        Speaker()(text);
        return;
    }
    GetPrompts().Message(FrameWindow(), text, QString(), icon);
}

// "name.bmp" taken: "name_2.bmp", "name_3.bmp", ...
QString FreePath(const QString& path, const QString& extension) {
    if (!QFileInfo::exists(path)) return path;
    // Cuts by length alone, so the path must end with the extension, as MakeExportPath makes sure.
    const QString stem = path.left(path.size() - extension.size());
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral("_%1").arg(n) + extension;
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

} // namespace

QString MakeExportPath(const QString& extension) {
    QString name = gInfo.m_strFileName;
    const qsizetype at = name.indexOf(QStringLiteral(".qnda"));
    // Everything from the first ".qnda" on goes: "run1.qnda" leads to "run1_", the time stamp and
    // the extension. A name without it is kept whole.
    if (at >= 0) name.truncate(at);
    const QString folder = LogfilesFolder(gInfo.m_strBaseDir);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QLatin1Char('_') + GetNowStamp() + extension);
}

QString WithExportExtension(const QString& path, const QString& extension) {
    // Below five characters there is no room for a name before a four-character extension, so
    // ".bmp" becomes ".bmp.bmp". Case counts too: "a.BMP" becomes "a.BMP.bmp".
    if (path.size() < 5 || !path.endsWith(extension, Qt::CaseSensitive)) return path + extension;
    return path;
}

QString ChooseExportPath(QWidget* parent, const ExportKind& kind, bool voice) {
    const QString extension = QString::fromLatin1(kind.extension);
    if (voice) return FreePath(MakeExportPath(extension), extension);
    const QString chosen =
        GetPrompts().SaveFileName(parent, QString(), QString(), QString::fromLatin1(kind.filter));
    if (chosen.isEmpty()) return QString();
    const QString path = WithExportExtension(chosen, extension);
    // The dialog asked about the name it returned, not about the one with
    // the extension added.
    if (path != chosen && QFileInfo::exists(path)) {
        const QString question =
            QDir::toNativeSeparators(path) + QLatin1Char('\n') +
            GetMsgBoxText("59241", "This file already exists. Do you want to replace it?");
        // Refusing to replace the file looks the same to the caller as cancelling the dialog.
        if (!GetPrompts().YesNo(parent, question)) return QString();
    }
    return path;
}

void ReportExportResult(const ExportKind& kind, bool voice) {
    const QString file = GetMsgBoxText("51203", "File ");
    if (voice) {
        // The spoken text also names the folder, as the user did not choose the path.
        Say(FillFormat(kind.spokenFormat,
                       {file, GetMsgBoxText("51202", "successfully saved logs to"),
                        GetMsgBoxText("512021",
                                      "In the Logfiles folder under the software installation directory!")}),
            true, Prompts::Icon::Information);
        return;
    }
    Say(FillFormat(kind.shownFormat, {file, GetMsgBoxText("512022", QString::fromLatin1(kind.savedDefault))}),
        false, Prompts::Icon::Information);
}

void ReportExportFailure(const QString& text, bool voice) {
    Say(text, voice, Prompts::Icon::Error);
}

// Passing an empty function brings spoken messages back to the message box, because Say tests it
// before calling.
void SetExportSpeaker(std::function<void(const QString&)> speak) {
    Speaker() = std::move(speak);
}
