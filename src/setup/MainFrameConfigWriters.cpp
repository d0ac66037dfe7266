// The configuration writers' part of the frame: ask, check, send and wait.
// What is sent and checked is the writer's (setup/ConfigWriter.h).

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "panes/PendingEdits.h"
#include "setup/ConfigWriter.h"

// Common path of the SyncConfig members. Each check that fails returns before SendRequest, so
// nothing is sent unless the user agreed and the writer found no objection.
void CMainFrame::RunConfigWriter(const ConfigWriter& writer) {
    CMsgDlg dlg(this);
    dlg.SetMsgText(WriterText(writer.question));
    if (dlg.DoModal() != IDOK) return;
    // m_configClock, when set, replaces the system clock. The time is read after the question is
    // answered, so waiting at the prompt doesn't make it stale.
    const QDateTime now = m_configClock ? m_configClock() : QDateTime::currentDateTime();
    const ConfigWrite write = PrepareConfigWrite(writer, {gInfo, now, PendingSerial(), gInfo.CHNUM});
    if (!write.violations.empty()) {
        // List shows all violations together; the other styles show just the first, as wrapped by
        // FirstViolationText or as it stands.
        if (writer.style != ViolationStyle::List) {
            const QString& first = write.violations.front();
            dlg.SetMsgText(writer.style == ViolationStyle::FirstViolation ? FirstViolationText(first)
                                                                          : first);
            dlg.DoModal();
        } else {
            CMsgDlg list(this);
            list.SetMsgText(ViolationListText(writer, write.violations));
            list.DoModal();
        }
        return;
    }
    if (!write.stop.isEmpty()) {
        GetPrompts().Message(this, write.stop, QString(), Prompts::Icon::None);
        return;
    }
    if (!SendRequest(write.op.request, write.op.wait)) return;
    // The optional hook runs only after a successful send.
    if (writer.sent) writer.sent(gInfo);
    QDIAG << writer.name << ":" << FrameHexText(gInfo.m_txFrame, gInfo.m_txLen);
    ShowCommProgress(WriterText(writer.progress));
}

void CMainFrame::SyncConfig_VR536() {
    RunConfigWriter(ConfigWriter_VR536());
}
