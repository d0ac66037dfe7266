#pragma once
// The chart view's export and print messages. The left panes' sidebars and
// the voice commands post them to the frame's active view; the view handles
// a CViewMessageEvent in its event().

#include <QEvent>

inline constexpr int WM_VIEW_PRINT = 0x4CB;
inline constexpr int WM_VIEW_PRINT_PREVIEW = 0x4CC;
inline constexpr int WM_VIEW_EXPORT_EXCEL = 0x4DD;
inline constexpr int WM_VIEW_EXPORT_BMP = 0x4DE;
inline constexpr int WM_VIEW_EXPORT_PDF = 0x4DF;

class CViewMessageEvent : public QEvent {
  public:
    CViewMessageEvent(int message, int wParam, int lParam);
    static QEvent::Type EventType();

    int message;
    int wParam;
    int lParam;
};

// Posts the message to the main frame's chart view; false (nothing posted)
// when the frame has no chart view.
bool PostViewMessage(int message, int wParam = 0, int lParam = 0);
