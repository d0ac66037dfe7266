#pragma once
// The status bar of the main frame: twenty text panes of at least their
// widths, wider when a text needs it, the channel panes in the channel
// colours, the message pane and the brand text.

#include <QColor>
#include <QStatusBar>
#include <QString>

#include <vector>

class QLabel;

class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    struct PaneSpec {
        int id;
        int width;
        bool stretch;
    };
    // The twenty panes in order, with their string ids and widths.
    static const std::vector<PaneSpec>& Panes();

    explicit CFrameStatusBar(QWidget* parent = nullptr);

    void SetPaneText(int index, const QString& text);
    QString PaneText(int index) const;
    // Text colour of a pane (black except the channel panes).
    QColor PaneTextColor(int index) const;
    int PaneWidth(int index) const;
    int PaneCount() const { return int(m_labels.size()); }
    QLabel* Pane(int index) const;

  private:
    // Pixels a pane needs to show the text whole.
    static int TextWidth(const QLabel* pane, const QString& text);

    std::vector<QLabel*> m_labels;
    QWidget* m_clip = nullptr;
};

// The maker's company line: the configured company text, or by language
// (1 English text of key 30001, 0 Chinese, other values upper-case English).
QString BrandText(const QString& companyName, int language);

// "Ready" in English, "准备就绪" otherwise.
QString ReadyText(int language);
