/*
 * Adapts the shared pane for three tables: two replace what Write does, the third renames its
 * channel rows. Both changes rely on the base constructor having made the buttons, model items and
 * grid rows. PDFDATA gets the Write choice by passing its table through the protected constructor.
 */
#include "panes/PropertiesPane_VR295.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "panes/PaneBasicLayout.h"
#include "panes/PaneTables.h"
#include "panes/PropertyGridView.h"
#include "setup/ConfigWriter.h"

#include <QToolButton>
#include <QTreeWidgetItem>

CPropertiesPane_VR295::CPropertiesPane_VR295(QWidget* parent)
    : CPropertiesPane_VR295(kPaneTable_VR295, parent) {}

CPropertiesPane_VR295::CPropertiesPane_VR295(const PaneTable& table, QWidget* parent)
    : CPropertiesPane(table, parent) {
    // Without this, one click would run both handlers, and the base one could start a serial write
    // with a USB disk present.
    disconnect(WriteButton(), &QToolButton::clicked, this, &CPropertiesPane::OnWriteSetup);
    connect(WriteButton(), &QToolButton::clicked, this, &CPropertiesPane_VR295::OnWriteSettings);
}

// A USB-disk logger present takes the settings on the disk, which clears
// its data: asked first. Else the serial write.
void CPropertiesPane_VR295::OnWriteSettings() {
    FrameServices* frame = Frame();
    if (gInfo.m_bRealtime || !frame) return;
    if (gInfo.m_bUsbDiskPresent != 1) {
        frame->RunConfigWriter(ConfigWriter_VR295());
        return;
    }
    CMsgDlg dlg(frame->Window());
    dlg.SetMsgText(
        WriterText({"51339", "Are you sure to set new configuration to the logger,will delete data?"}));
    // Any answer but IDOK ends here with nothing written.
    if (dlg.DoModal() == IDOK) frame->WriteUsbDiskSettings();
}

CPropertiesPane_PDFDATA::CPropertiesPane_PDFDATA(QWidget* parent)
    : CPropertiesPane_VR295(kPaneTable_PDFDATA, parent) {}

CPropertiesPane_K468T2::CPropertiesPane_K468T2(QWidget* parent) : CPropertiesPane(kPaneTable_K468T2, parent) {
    const int ids[2] = {BasicLayout::ID_NAME1, BasicLayout::ID_NAME2};
    for (int ch = 0; ch < 2; ++ch) {
        const QString caption = K468T2ChannelNameCaption(ch + 1);
        // Both copies are changed: the help panel reads the caption from the item, while Sync
        // rewrites only column 1 and leaves the row's caption alone.
        if (PropertyModel::Item* item = Model().Find(ids[ch])) item->caption = caption;
        if (QTreeWidgetItem* row = Grid()->Row(ids[ch])) row->setText(0, caption);
    }
}
