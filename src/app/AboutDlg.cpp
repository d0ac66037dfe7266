#include "app/AboutDlg.h"

#include "app/DialogUnits.h"
#include "app/LogoLayout.h"
#include "app/MsgDlg.h"
#include "app/PictureEx.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QLabel* Static(QWidget* parent, const QString& text, int id, const QRect& dlu) {
    auto* label = new QLabel(text, parent);
    if (id) SetControlId(label, id);
    label->setGeometry(DluRect(dlu.x(), dlu.y(), dlu.width(), dlu.height(), 10));
    return label;
}

} // namespace

QString CAboutDlg::VersionText() {
    return QStringLiteral("Quenda V2.17.100.283") + QStringLiteral(" R381");
}

QUrl CAboutDlg::WebLink() {
    return QUrl(QStringLiteral("https://www.vireo-loggers.example/"));
}

QUrl CAboutDlg::MailLink() {
    return QUrl(QStringLiteral("mailto:service@vireo-loggers.example"));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About Quenda"));
    setFont(ShellDlgFont(10));
    m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/quenda.svg")).pixmap(32, 32));
    icon->setGeometry(DluRect(11, 9, 21, 20, 10));
    m_version = Static(this, QString(), 1161, {44, 9, 130, 11});
    Static(this, QStringLiteral("Battery logger manager"), 0, {44, 22, 130, 9});
    (new QGroupBox(this))->setGeometry(DluRect(8, 0, 168, 34, 10));

    auto* contact = new QGroupBox(this);
    SetControlId(contact, 1140);
    contact->setGeometry(DluRect(8, 34, 168, 80, 10));
    m_makerParts << contact << Static(this, QStringLiteral("Vireo Data Loggers"), 1082, {16, 44, 150, 10})
                 << Static(this, QStringLiteral("Tel: "), 1083, {16, 58, 40, 10})
                 << Static(this, QStringLiteral("+00 000 0000 0000"), 1131, {60, 58, 110, 10})
                 << Static(this, QStringLiteral("Fax:"), 1084, {16, 71, 40, 10})
                 << Static(this, QStringLiteral("+00 000 0000 0001"), 1132, {60, 71, 110, 10})
                 << Static(this, QStringLiteral("Email:"), 1085, {16, 84, 40, 10})
                 << Static(this, QStringLiteral("Web Site:"), 1086, {16, 97, 40, 10});
    m_mailLink = Static(this, MailLink().path(), 1081, {60, 84, 110, 10});
    m_webLink = Static(this, WebLink().host(), 1080, {60, 97, 110, 10});
    m_makerParts << m_mailLink << m_webLink;

    auto* qrGroup = new QGroupBox(this);
    SetControlId(qrGroup, 1141);
    qrGroup->setGeometry(DluRect(183, 0, 97, 114, 10));
    QLabel* qrCaption =
        Static(this, QStringLiteral("Scan the QR code below to watch the Vireo promotional video:"), 1087,
               {188, 8, 88, 26});
    qrCaption->setWordWrap(true);
    m_picQr = new CPictureEx(this);
    SetControlId(m_picQr, 1171);
    m_picQr->setGeometry(DluRect(194, 37, 71, 62, 10));
    m_makerParts << qrGroup << qrCaption << m_picQr;

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    ok->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    ok->setGeometry(DluRect(121, 125, 45, 18, 10));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(DluRect(0, 0, 288, 150, 10).size());
}

void CAboutDlg::OnInitDialog() {
    const bool maker = gInfo.m_strCompanyName == kMakerCompany;
    m_rcWebLink = m_rcMailLink = QRect();
    for (QWidget* part : m_makerParts)
        part->setVisible(maker);
    if (maker) {
        m_rcWebLink = m_webLink->geometry();
        m_rcMailLink = m_mailLink->geometry();
        QFont link = font();
        link.setUnderline(true);
        for (QLabel* label : {m_webLink, m_mailLink}) {
            label->setFont(link);
            label->setStyleSheet(QStringLiteral("color: rgb(0, 128, 255)"));
            label->setCursor(Qt::PointingHandCursor);
        }
        if (gInfo.m_strLanguageText == "1") LoadQrPicture();
        m_picQr->setVisible(!m_picQr->Shown().isNull());
    } else {
        setFixedSize(DluRect(0, 0, 184, 62, 10).size());
    }
    m_version->setText(VersionText());
    TranslateDialog(this, "QuendaAboutBoxDlg");
    // The language file never replaces the version.
    m_version->setText(VersionText());
}

void CAboutDlg::LoadQrPicture() {
    const double s = gInfo.m_fScale;
    const QString name = s > 1.25  ? QStringLiteral("pic/vireo_video_QR_code150.bmp")
                         : s > 1.0 ? QStringLiteral("pic/vireo_video_QR_code125.bmp")
                                   : QStringLiteral("pic/vireo_video_QR_code.bmp");
    if (m_picQr->LoadFromFile(gInfo.m_strBaseDir + name)) m_picQr->ShowPicture();
}

int CAboutDlg::DoModal() {
    OnInitDialog();
    return GetPrompts().RunDialog(this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    auto strictlyInside = [&](const QRect& r) {
        return !r.isEmpty() && at.x() > r.left() && at.x() < r.right() && at.y() > r.top() &&
               at.y() < r.bottom();
    };
    if (strictlyInside(m_rcWebLink) && m_openUrl)
        m_openUrl(WebLink());
    else if (strictlyInside(m_rcMailLink) && m_openUrl)
        m_openUrl(MailLink());
    QDialog::mousePressEvent(event);
}
