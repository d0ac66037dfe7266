// The K468T8, VR263 and VR6291 writers: the frame's members that run them.

#include "app/MainFrame.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "setup/ConfigWriter.h"

// Like the other members here, this one holds no writing steps of its own; the constant alone
// selects the writer.
void CMainFrame::SyncConfig_K468T8() {
    RunConfigWriter(kConfigWriter_K468T8);
}
void CMainFrame::SyncConfig_K468T8_Dev81() {
    // The cast prints the unit as a plain number whatever type the field has.
    QDIAG << "LOGGER_TYPE=" << gInfo.m_deviceType << ";unit=" << int(gInfo.m_tempUnit);
    RunConfigWriter(kConfigWriter_K468T8_Dev81);
}
void CMainFrame::SyncConfig_K468T8_Dev80() {
    RunConfigWriter(kConfigWriter_K468T8_Dev80);
}
void CMainFrame::SyncConfig_VR263() {
    RunConfigWriter(kConfigWriter_VR263);
}
void CMainFrame::SetNewConfig_VR6291() {
    RunConfigWriter(kConfigWriter_VR6291);
}
