#pragma once
// The small modeless box that tells the user the program waits for the
// logger: one line of text above an endless bar. It never takes input; the
// request senders set its text and show it, replies and time-outs hide it.

#include <QDialog>
#include <QString>
#include <QTimer>

class QLineEdit;
class QProgressBar;

// The bar moves every 500 ms through 1, 3, 5, ..., 31 and wraps to 1.
int NextProgressPosition(int pos);

class CCommProgressDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int TIMER_PROGRESS_STEP = 2;
    static constexpr int kStepMs = 500;

    // title: the caption, looked up when the frame is built.
    explicit CCommProgressDlg(const QString& title, QWidget* parent = nullptr);

    // Sets the text line (what senders do before they show the box).
    void SetText(const QString& text);
    QString Text() const;

    int Position() const { return m_nPos; }
    // One tick of the bar's timer.
    void Step();

    QProgressBar* m_progress = nullptr;
    QLineEdit* m_editText = nullptr;

  private:
    int m_nPos = 0;
    QString m_strTitle;
    QTimer m_timer;
};
