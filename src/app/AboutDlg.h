#pragma once
// The about box: the version text and, for the maker's company text, the
// maker's contact lines with a web and a mail link (opened by the desktop)
// and, for the English user interface, the QR picture. Laid out by Qt's
// layouts, so the box takes the size its texts need and OK stays inside.

#include <QDialog>
#include <QRect>
#include <QUrl>

#include <functional>

class CPictureEx;
class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    int DoModal();

    // The version shown, whatever the language file says.
    static QString VersionText();
    static QUrl WebLink();
    static QUrl MailLink();

    // Where a link click goes; the desktop's browser or mail program unless
    // a test sets its own.
    std::function<void(const QUrl&)> m_openUrl;

    QRect m_rcWebLink; // empty unless the links are shown
    QRect m_rcMailLink;
    CPictureEx* m_picQr = nullptr;
    QLabel* m_version = nullptr;

    QWidget* m_qrGroup = nullptr;
    QLabel* m_qrCaption = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnInitDialog();
    void LoadQrPicture();
    // The links' rectangles in the box, where the layout put them.
    void PlaceLinks();
    bool m_bLinks = false;
    // The pointer over the box hides the popup menus of the left panes.
    void OnMouseMove();
    QList<QWidget*> m_makerParts;
    QLabel* m_webLink = nullptr;
    QLabel* m_mailLink = nullptr;
};
