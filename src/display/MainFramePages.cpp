// The page commands of the paged chart, run by the view, offered only where
// they turn a page.

#include "app/MainFrame.h"
#include "display/LoggerView.h"
#include "display/PagedChartPages.h"

void CMainFrame::RegisterPageCommands() {
    auto view = [this] { return qobject_cast<CLoggerView*>(centralWidget()); };
    m_commands.Add(
        ID_PAGE_BACK, QStringLiteral("ID_PAGE_BACK"),
        [view] {
            if (CLoggerView* v = view()) v->OnPageBack();
        },
        [view] { return view() && PageBackOffered(CurrentPageTurnState()); });
    m_commands.Add(
        ID_PAGE_NEXT, QStringLiteral("ID_PAGE_NEXT"),
        [view] {
            if (CLoggerView* v = view()) v->OnPageNext();
        },
        [view] { return view() && PageNextOffered(CurrentPageTurnState()); });
}
