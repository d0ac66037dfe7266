/*
 * Builds the about box once in the constructor, then fills it and decides what shows each time
 * DoModal runs. OnInitDialog compares the company text in gInfo with the maker's, shows or hides
 * the contact and QR parts, translates the texts and forces the layout. Only then can PlaceLinks
 * measure the two link labels, since their places depend on the final texts. Mouse presses are
 * tested against those stored rectangles, and mouse moves over the box or its children hide the
 * popup menus of other panes.
 */
#include "app/AboutDlg.h"

#include "app/DialogUnits.h"
#include "app/LogoLayout.h"
#include "app/MsgDlg.h"
#include "app/PictureEx.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// An id of 0 leaves the label without a control id, as for the product line under the version.
QLabel* Static(QWidget* parent, const QString& text, int id) {
    auto* label = new QLabel(text, parent);
    if (id) SetControlId(label, id);
    return label;
}

// The template's width of a column in pixels of the dialog's font.
int DluWidth(int dlu) {
    // The 10 matches the size given to ShellDlgFont in the constructor, so the width is measured
    // for the font the box uses.
    return DluRect(0, 0, dlu, 1, 10).width();
}

} // namespace

// OnInitDialog sets this text both before and after the translation.
QString CAboutDlg::VersionText() {
    return QStringLiteral("Quenda V2.17.100.283") + QStringLiteral(" R381");
}

// The label shows only the host part of this URL, while a click opens the whole of it.
QUrl CAboutDlg::WebLink() {
    return QUrl(QStringLiteral("https://www.vireo-loggers.example/"));
}

// The path of a mailto URL is the bare address, which is what the label shows; the scheme stays
// for the click.
QUrl CAboutDlg::MailLink() {
    return QUrl(QStringLiteral("mailto:service@vireo-loggers.example"));
}

// Makes every widget, whatever the company or language, and leaves the version label empty.
// OnInitDialog fills and hides parts later, so it can run again on the same widgets.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About Quenda"));
    setFont(ShellDlgFont(10));
    // Set before the box can be shown; a caller may replace it afterwards. An empty function turns
    // link clicks off, because mousePressEvent tests it first.
    m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // Version: the program icon beside the version and a line under it.
    auto* versionGroup = new QGroupBox(this);
    auto* icon = new QLabel(versionGroup);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/quenda.svg")).pixmap(32, 32));
    m_version = Static(versionGroup, QString(), 1161);
    auto* versionLines = new QVBoxLayout;
    versionLines->addWidget(m_version);
    versionLines->addWidget(Static(versionGroup, QStringLiteral("Battery logger manager"), 0));
    auto* versionRow = new QHBoxLayout(versionGroup);
    versionRow->addWidget(icon, 0, Qt::AlignTop);
    versionRow->addLayout(versionLines, 1);

    // The maker's contact lines, each label beside its value. Labels are
    // made in the order the language file numbers them.
    auto* contact = new QGroupBox(this);
    SetControlId(contact, 1140);
    QLabel* company = Static(contact, QStringLiteral("Vireo Data Loggers"), 1082);
    QLabel* tel = Static(contact, QStringLiteral("Tel: "), 1083);
    QLabel* telValue = Static(contact, QStringLiteral("+00 000 0000 0000"), 1131);
    QLabel* fax = Static(contact, QStringLiteral("Fax:"), 1084);
    QLabel* faxValue = Static(contact, QStringLiteral("+00 000 0000 0001"), 1132);
    QLabel* mail = Static(contact, QStringLiteral("Email:"), 1085);
    QLabel* web = Static(contact, QStringLiteral("Web Site:"), 1086);
    // Both link texts are taken from the URLs, so the text shown and the target opened cannot
    // drift apart.
    m_mailLink = Static(contact, MailLink().path(), 1081);
    m_webLink = Static(contact, WebLink().host(), 1080);
    auto* lines = new QGridLayout(contact);
    lines->addWidget(company, 0, 0, 1, 2);
    const std::pair<QLabel*, QLabel*> rows[] = {
        {tel, telValue}, {fax, faxValue}, {mail, m_mailLink}, {web, m_webLink}};
    // Row 0 holds the company name across both columns, so the four label and value pairs take
    // rows 1 to 4.
    int row = 1;
    for (auto [label, value] : rows) {
        lines->addWidget(label, row, 0);
        lines->addWidget(value, row, 1);
        m_makerParts << label << value;
        ++row;
    }
    lines->setColumnStretch(1, 1);
    // The group box itself belongs to the maker's parts too; otherwise an empty frame would stay
    // when its lines are hidden.
    m_makerParts << contact << company;

    // The QR picture under its caption, which wraps within the template's
    // column and grows downwards as its text needs.
    auto* qrGroup = new QGroupBox(this);
    SetControlId(qrGroup, 1141);
    m_qrCaption =
        Static(qrGroup, QStringLiteral("Scan the QR code below to watch the Vireo promotional video:"), 1087);
    m_qrCaption->setWordWrap(true);
    m_qrCaption->setMinimumWidth(DluWidth(88));
    m_picQr = new CPictureEx(qrGroup);
    SetControlId(m_picQr, 1171);
    auto* qrColumn = new QVBoxLayout(qrGroup);
    qrColumn->addWidget(m_qrCaption);
    qrColumn->addWidget(m_picQr, 0, Qt::AlignHCenter);
    qrColumn->addStretch(1);
    m_qrGroup = qrGroup;

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    ok->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    ok->setMinimumSize(DluRect(0, 0, 45, 18, 10).size());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(versionGroup);
    left->addWidget(contact);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(qrGroup);
    auto* box = new QVBoxLayout(this);
    box->addLayout(columns);
    box->addWidget(ok, 0, Qt::AlignHCenter);
    // The box is always as large as what it shows needs, never smaller.
    box->setSizeConstraint(QLayout::SetFixedSize);
    // A minimum only: a longer translated text can still widen the left column.
    versionGroup->setMinimumWidth(DluWidth(168));

    // Every part passes the pointer's moves to the box.
    setMouseTracking(true);
    // Must come after all widgets are made, since findChildren sees only those that exist now.
    // Without mouse tracking Qt reports moves only while a button is held.
    for (QWidget* part : findChildren<QWidget*>()) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }
}

// Runs before the box is shown. The order matters: visibility and texts first, then the layout,
// then the link rectangles.
void CAboutDlg::OnInitDialog() {
    const bool maker = gInfo.m_strCompanyName == kMakerCompany;
    m_rcWebLink = m_rcMailLink = QRect();
    for (QWidget* part : m_makerParts)
        part->setVisible(maker);
    // Hidden until a picture is known to be there; only the maker branch below can show it again.
    m_qrGroup->setVisible(false);
    if (maker) {
        QFont link = font();
        link.setUnderline(true);
        for (QLabel* label : {m_webLink, m_mailLink}) {
            label->setFont(link);
            label->setStyleSheet(QStringLiteral("color: rgb(0, 128, 255)"));
            label->setCursor(Qt::PointingHandCursor);
        }
        // For another language, or when the file can't be loaded, no picture is set here and the
        // group below stays hidden.
        if (gInfo.m_strLanguageText == "1") LoadQrPicture();
        // The caption only with the picture it speaks of.
        const bool qr = !m_picQr->Shown().isNull();
        m_picQr->setVisible(qr);
        m_qrGroup->setVisible(qr);
    }
    m_version->setText(VersionText());
    TranslateDialog(this, "QuendaAboutBoxDlg");
    // The language file never replaces the version.
    m_version->setText(VersionText());
    // Sizes follow the (translated) texts; the links are clickable where
    // they now lie. A hidden box lays out its groups only when asked.
    layout()->invalidate();
    // activate() applies the layout at once instead of waiting for an event. The box goes first,
    // because it gives the groups the sizes within which their own layouts then place the labels.
    layout()->activate();
    for (QWidget* part : findChildren<QWidget*>())
        if (part->layout()) {
            part->layout()->invalidate();
            part->layout()->activate();
        }
    // Must be set before PlaceLinks, which leaves both rectangles empty while it is false.
    m_bLinks = maker;
    PlaceLinks();
}

// The labels lie inside a group box, so their origin is mapped to the dialog's coordinates, the
// ones mousePressEvent compares with.
void CAboutDlg::PlaceLinks() {
    m_rcWebLink = m_rcMailLink = QRect();
    if (!m_bLinks) return;
    m_rcWebLink = QRect(m_webLink->mapTo(this, QPoint(0, 0)), m_webLink->size());
    m_rcMailLink = QRect(m_mailLink->mapTo(this, QPoint(0, 0)), m_mailLink->size());
}

// Showing the box can still move the labels, so the rectangles are measured again.
void CAboutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceLinks();
}

void CAboutDlg::LoadQrPicture() {
    const double s = gInfo.m_fScale;
    const QString name = s > 1.25  ? QStringLiteral("pic/vireo_video_QR_code150.bmp")
                         : s > 1.0 ? QStringLiteral("pic/vireo_video_QR_code125.bmp")
                                   : QStringLiteral("pic/vireo_video_QR_code.bmp");
    if (!m_picQr->LoadFromFile(gInfo.m_strBaseDir + name)) return;
    m_picQr->ShowPicture();
    m_picQr->setFixedSize(m_picQr->PictureSize());
}

// Prepares the box anew on each call, so changes in gInfo show the next time. Any result other
// than Accepted counts as IDCANCEL.
int CAboutDlg::DoModal() {
    OnInitDialog();
    return GetPrompts().RunDialog(this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The border pixels don't count. QRect's right() is left + width - 1, so a link at x 10 with
    // width 100 reacts from 11 to 108. Empty rectangles, as when the links are hidden, never
    // match.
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

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove();
    QDialog::mouseMoveEvent(event);
}

// Sees the children's moves, which the box's own mouseMoveEvent might not get. It returns the base
// result, so the event still reaches the child.
bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) OnMouseMove();
    return QDialog::eventFilter(watched, event);
}

void CAboutDlg::OnMouseMove() {
    HideOptionsPopups();
    HideRecordPopups();
}
