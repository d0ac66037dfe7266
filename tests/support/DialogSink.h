#pragma once
// Stands in for an open setup dialog: keeps every reply message the frame
// sends it, as (message, wParam, lParam).

#include <QObject>

#include <vector>

class DialogSink : public QObject {
    Q_OBJECT
  public:
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam) {
        received.push_back({message, wParam, lParam});
    }
    std::vector<std::vector<int>> received;
};
