/*
 * Lets the user pick two days and two times and passes them to the frame as plain numbers. Each
 * date box opens a calendar in place of its list and keeps the day as text; OnQuery reads all four
 * boxes again, checks the dates and either starts the query or shows an error. The controls are
 * first placed in dialog units, then moved to pixel positions for the older interface style.
 */
#include "display/DatePickerDlg.h"

#include "app/DialogUnits.h"
#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenus.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/PaneResources.h"
#include "display/PopupPlacement.h"
#include "display/Sidebar.h"
#include "display/SidebarRules.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTemplateFont = 10;
// OnQuery wants dates above this, so the 0 that DateBoxNumber gives for text of the wrong length
// is refused.
constexpr int32_t kSmallestDate = 10000000;

// Packs a time as hhmmss: 09:05:30 gives (9 * 100 + 5) * 100 + 30 = 90530. An invalid time takes
// -1 for each part and gives -10101.
int32_t TimeNumber(const QTime& time) {
    const int h = time.isValid() ? time.hour() : -1;
    const int m = time.isValid() ? time.minute() : -1;
    const int s = time.isValid() ? time.second() : -1;
    return (h * 100 + m) * 100 + s;
}

int32_t TimeTextNumber(const QString& text) {
    return text.size() == 6 ? ParseConfigInt(text) : 0;
}

} // namespace

// The default "Please select date" text has 18 characters and so gives 0. Only the length is
// tested here; the digits are left to ParseConfigInt.
int32_t DateBoxNumber(const QString& text) {
    return text.size() == 8 ? ParseConfigInt(text) : 0;
}

CDatePickerCombo::CDatePickerCombo(QWidget* parent) : QComboBox(parent) {
    // The box must be editable for setEditText to show the chosen day; NoInsert keeps typed text
    // from becoming a list item.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

// Qt calls this to open the list. The base version is not called, which is what puts the calendar
// in its place.
void CDatePickerCombo::showPopup() {
    OnDropDown();
}

void CDatePickerCombo::OnDropDown() {
    // The dialog lives on the stack and owns the calendar, button and layout, so the selected date
    // must be read before this method returns.
    QDialog dlg(this, Qt::Popup);
    dlg.setObjectName(QStringLiteral("DatePickerCalendar"));
    auto* calendar = new QCalendarWidget(&dlg);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(true);
    auto* today = new QPushButton(GetMsgBoxText("59113", "Today"), &dlg);
    auto* layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar);
    layout->addWidget(today);
    // A single click on a day already accepts; activated adds the Enter key.
    QObject::connect(calendar, &QCalendarWidget::clicked, &dlg, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    QObject::connect(today, &QPushButton::clicked, &dlg, [&] {
        // The day is selected before accepting because the result is read from the calendar, not
        // from the button.
        calendar->setSelectedDate(QDate::currentDate());
        dlg.accept();
    });
    // Directly under the box, right edges aligned, but whole on the box's
    // screen: a box near the left edge would hide the first column and the
    // previous-month arrow.
    const QSize size = dlg.sizeHint() + QSize(4, 4);
    // Popup position in screen coordinates: with the box's right edge at 500 and a popup 300 wide,
    // the left edge is 200 before KeepOnOwnerScreen adjusts it.
    const QPoint boxBottomRight = mapToGlobal(QPoint(width(), height()));
    dlg.setGeometry(KeepOnOwnerScreen(
        QRect(boxBottomRight.x() - size.width(), boxBottomRight.y(), size.width(), size.height()), this));

    QString text;
    if (GetPrompts().RunDialog(&dlg) == QDialog::Accepted && calendar->selectedDate().isValid()) {
        const QDate d = calendar->selectedDate();
        // The zero padding gives the eight characters DateBoxNumber asks for: 5 March 987 becomes
        // 09870305.
        text = QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
    } else {
        // Dismissing the calendar also replaces a date that was already in the box.
        text = GetMsgBoxText("51009", "Please select date");
    }
    setEditText(text);
    if (lineEdit()) lineEdit()->selectAll();
}

CDatePickerDlg::CDatePickerDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CDatePickerDlg"));
    setFont(ShellDlgFont(kTemplateFont));
    m_lblFrom = new QLabel(QStringLiteral("From:"), this);
    m_cbFrom = new CDatePickerCombo(this);
    SetControlId(m_cbFrom, 1009);
    m_dtFromTime = new QTimeEdit(this);
    SetControlId(m_dtFromTime, 1040);
    m_lblTo = new QLabel(QStringLiteral("To:"), this);
    m_cbTo = new CDatePickerCombo(this);
    SetControlId(m_cbTo, 1010);
    m_dtToTime = new QTimeEdit(this);
    SetControlId(m_dtToTime, 1041);
    m_btnQuery = new QPushButton(QStringLiteral("Query"), this);
    SetControlId(m_btnQuery, 1011);
    m_btnQuery->setDefault(true);

    m_lblFrom->setGeometry(DluRect(6, 223, 20, 8, kTemplateFont));
    m_cbFrom->setGeometry(DluRect(28, 221, 86, 12, kTemplateFont));
    m_dtFromTime->setGeometry(DluRect(115, 221, 54, 12, kTemplateFont));
    m_lblTo->setGeometry(DluRect(6, 241, 18, 8, kTemplateFont));
    m_cbTo->setGeometry(DluRect(28, 240, 86, 12, kTemplateFont));
    m_dtToTime->setGeometry(DluRect(115, 240, 54, 12, kTemplateFont));
    m_btnQuery->setGeometry(DluRect(58, 260, 54, 17, kTemplateFont));
    for (QTimeEdit* t : {m_dtFromTime, m_dtToTime}) {
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    connect(m_cbFrom, &QComboBox::currentIndexChanged, this,
            [this] { m_nFromDate = DateBoxNumber(m_cbFrom->currentText()); });
    connect(m_cbTo, &QComboBox::currentIndexChanged, this,
            [this] { m_nToDate = DateBoxNumber(m_cbTo->currentText()); });
    connect(m_dtFromTime, &QTimeEdit::timeChanged, this,
            [this] { m_nFromTime = TimeTextNumber(m_dtFromTime->text()); });
    connect(m_dtToTime, &QTimeEdit::timeChanged, this,
            [this] { m_nToTime = TimeTextNumber(m_dtToTime->text()); });
    connect(m_btnQuery, &QPushButton::clicked, this, &CDatePickerDlg::OnQuery);
    // Comes last, since it sets the icon, translates and moves controls that must exist by then.
    OnInitDialog();
}

void CDatePickerDlg::OnInitDialog() {
    m_btnQuery->setIcon(PaneIcon("query"));
    m_btnQuery->setIconSize(QSize(24, 24));
    TranslateDialog(this, "QuendaDatepickerDlg");
    // Styles below 1 use these pixel positions; the others keep the dialog unit positions from the
    // constructor.
    if (gInfo.m_nUIStyle < 1) {
        m_lblFrom->setGeometry(12, 23, 30, 30);
        m_lblTo->setGeometry(12, 55, 30, 30);
        m_cbFrom->setGeometry(42, 20, 150, 30);
        m_cbTo->setGeometry(42, 50, 150, 30);
        m_dtFromTime->setGeometry(197, 20, 90, 25);
        m_dtToTime->setGeometry(197, 50, 90, 25);
        m_btnQuery->setGeometry(100, 100, 120, 30);
    }
    m_sidebar = new CNavigationSidebar(this, PANE_QUERY);
    m_sidebar->Build();
}

void CDatePickerDlg::OnQuery() {
    if (PopupMenus* popups = Popups(); popups && popups->Options(PANE_FILE_LIST))
        popups->Options(PANE_FILE_LIST)->hide();
    gInfo.m_bSkipNextSheetRead = 1;
    // Read again here because setEditText and typing do not change the combo's current index, so
    // the index handlers may not have seen the date shown.
    m_nFromDate = DateBoxNumber(m_cbFrom->currentText());
    m_nToDate = DateBoxNumber(m_cbTo->currentText());
    m_nFromTime = TimeNumber(m_dtFromTime->time());
    m_nToTime = TimeNumber(m_dtToTime->time());
    // Dates written as yyyymmdd sort like numbers, so a plain comparison finds a reversed range.
    // The same day in both boxes is allowed, and the times are passed on uncompared.
    if (m_nFromDate > kSmallestDate && m_nToDate > kSmallestDate && m_nFromDate <= m_nToDate) {
        if (FrameServices* frame = Frame())
            frame->QueryLogsByDate(m_nFromDate, m_nFromTime, m_nToDate, m_nToTime);
        return;
    }
    GetPrompts().Error(this, GetMsgBoxText("51010", "Please select date and time first."));
}

void CDatePickerDlg::EnableSidebar(bool enable) {
    m_sidebar->EnableSidebar(enable);
}
