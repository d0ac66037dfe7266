// The K247 writers by sub-code and the channel adjustment: the frame's part.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "setup/ConfigWriter.h"
#include "setup/K247adjustDlg.h"

// The five K247 members differ only in the writer they pass; RunConfigWriter does the rest.
void CMainFrame::SyncConfig_K247_10() {
    RunConfigWriter(kConfigWriter_K247_10);
}
void CMainFrame::SyncConfig_K247_20() {
    RunConfigWriter(kConfigWriter_K247_20);
}
void CMainFrame::SyncConfig_K247_40() {
    RunConfigWriter(kConfigWriter_K247_40);
}
void CMainFrame::SyncConfig_K247_50() {
    RunConfigWriter(kConfigWriter_K247_50);
}
void CMainFrame::SyncConfig_K247() {
    RunConfigWriter(kConfigWriter_K247);
}

// The dialog works on a copy, so filling it leaves gInfo unchanged.
void CMainFrame::OnK247Adjust() {
    CK247adjustDlg dlg(this);
    K247AdjustValues values{};
    // std::copy doesn't check its target: K247AdjustValues needs at least as many elements as
    // m_k247Adjust.
    std::copy(std::begin(gInfo.m_k247Adjust), std::end(gInfo.m_k247Adjust), values.begin());
    dlg.Fill(values);
    GetPrompts().RunDialog(&dlg);
}

void CMainFrame::RegisterK247Commands() {
    m_commands.Add(ID_K247_ADJUST, QStringLiteral("ID_K247_ADJUST"), [this] { OnK247Adjust(); });
}
