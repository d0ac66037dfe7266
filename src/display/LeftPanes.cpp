// The main frame's left panes: the Menu List, data list and query pane
// windows, made when each pane is first shown, and the hooks through which
// the pane commands refill them.

#include "app/MainFrame.h"
#include "display/DataListPane.h"
#include "display/DatePickerDlg.h"
#include "display/FileListPane.h"

void CMainFrame::RegisterLeftPanes() {
    m_paneManager.SetFactory(IDP_MENU_LIST, [this](QWidget* parent) {
        auto* pane = new CFileListPane(parent);
        m_wndFileList = pane;
        return pane;
    });
    m_paneManager.SetFactory(IDP_DATA_LIST, [this](QWidget* parent) {
        auto* pane = new CDataListPane(parent);
        m_wndDataList = pane;
        return pane;
    });
    m_paneManager.SetFactory(IDP_QUERY, [this](QWidget* parent) {
        auto* pane = new CDatePickerDlg(parent);
        m_wndQuery = pane;
        return pane;
    });
    m_fillFileList = [this] {
        if (m_wndFileList) m_wndFileList->FillFileList();
    };
    m_fillRecordList = [this] {
        if (m_wndDataList) m_wndDataList->FillRecordList();
    };
}
