// The page commands of the paged chart, run by the view.

#include "app/MainFrame.h"
#include "display/LoggerView.h"

void CMainFrame::RegisterPageCommands() {
    auto view = [this] { return qobject_cast<CLoggerView*>(centralWidget()); };
    auto enabled = [view] {
        CLoggerView* v = view();
        return v && v->OnUpdatePage();
    };
    m_commands.Add(
        ID_PAGE_BACK, QStringLiteral("ID_PAGE_BACK"),
        [view] {
            if (CLoggerView* v = view()) v->OnPageBack();
        },
        enabled);
    m_commands.Add(
        ID_PAGE_NEXT, QStringLiteral("ID_PAGE_NEXT"),
        [view] {
            if (CLoggerView* v = view()) v->OnPageNext();
        },
        enabled);
}
