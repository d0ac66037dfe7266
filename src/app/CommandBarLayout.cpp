/*
 * Maps a language number and a UI style to the resources the frame builds from, and a toolbar
 * resource to its buttons and their size. The functions keep no state; the toolbar id from
 * ToolbarResourceFor is the input of the other two toolbar functions.
 */
#include "app/CommandBarLayout.h"

#include "app/ResourceIds.h"

// Language 1 is English and any other number takes the other set. A style other than 1 or 2 falls
// back to the classic toolbar.
int ToolbarResourceFor(int language, int uiStyle) {
    const bool english = language == 1;
    switch (uiStyle) {
    case 1:
        return english ? IDR_TOOLBAR_NEW_EN : IDR_TOOLBAR_NEW_CN;
    case 2:
        return english ? IDR_TOOLBAR_NEW_EN_PREVIEW : IDR_TOOLBAR_NEW_CN_PREVIEW;
    default:
        return english ? IDR_MAINFRAME : IDR_MAINFRAME_CN;
    }
}

int MenuResourceFor(int language, int uiStyle) {
    if (uiStyle >= 1) return 0;
    return language == 1 ? IDR_MAINFRAME : IDR_MENU_CN;
}

std::vector<int> ToolbarCommands(int toolbarId) {
    // Print Preview, where present, comes right after Print, so it is added before the common
    // rest.
    std::vector<int> ids = {ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_PRINT};
    if (toolbarId == IDR_TOOLBAR_NEW_CN_PREVIEW || toolbarId == IDR_TOOLBAR_NEW_EN_PREVIEW)
        ids.push_back(ID_FILE_PRINT_PREVIEW);
    // The leading 0 separates the file buttons from the logger's. The result has 23 entries, or 24
    // with Print Preview, separators included.
    const int rest[] = {0,
                        ID_LOG_CONNECT,
                        ID_LOG_DISCONNECT,
                        ID_COMM_PROPERTY,
                        ID_LOG_DOWN_AUTO,
                        ID_LOG_DEL_AUTO,
                        ID_COMM_REALTIME,
                        ID_COMM_STOPREAL,
                        0,
                        ID_LOG_FILELIST,
                        ID_LOG_DATALIST,
                        ID_VIEW_QUERY,
                        0,
                        ID_VIEW_ACTUALSIZE,
                        0,
                        ID_EXPORT_EXCEL,
                        ID_EXPORT_BMP,
                        ID_EXPORT_TEXT,
                        0,
                        ID_APP_ABOUT};
    ids.insert(ids.end(), std::begin(rest), std::end(rest));
    return ids;
}

ButtonSize ToolbarButtonSize(int toolbarId) {
    // Any id but the two classic ones gets the larger size.
    if (toolbarId == IDR_MAINFRAME || toolbarId == IDR_MAINFRAME_CN) return {32, 32};
    return {43, 39};
}

const std::vector<Accelerator>& Accelerators() {
    // Ctrl+N (a new, empty document) is left out: one keystroke would throw
    // away records that are not saved yet. The edit and pane-cycling keys
    // of the table reach no handler in this program and are left out too.
    static const std::vector<Accelerator> table = {
        {ID_FILE_OPEN, "Ctrl+O"},      {ID_FILE_PRINT, "Ctrl+P"}, {ID_HELP_TOOLBAR, "F1"},
        {ID_HELP_TOOLBAR, "Shift+F1"}, {ID_OTHERS_CF, "Ctrl+F"},
    };
    return table;
}
