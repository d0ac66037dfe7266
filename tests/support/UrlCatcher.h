#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

// Stands in for the desktop's browser: QDesktopServices::setUrlHandler(scheme,
// &catcher, "Open") keeps every address the program asks to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public slots:
    void Open(const QUrl& url) { urls.push_back(url); }

  public:
    std::vector<QUrl> urls;
};
