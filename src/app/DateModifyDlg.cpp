/*
 * Lays out a dialog in code and applies its input directly to the record table in gInfo. DoModal
 * fills the controls from gInfo before it runs the dialog, and OnModify goes the other way: it
 * reads the controls, remembers them in gInfo, re-times the table, saves it and opens the result.
 * The steps depend on each other in that order, and each failure ends the chain with the later
 * ones left out. OK and Cancel only close the dialog; neither applies nor takes back a
 * modification.
 */
#include "app/DateModifyDlg.h"

#include "app/DateModify.h"
#include "app/DialogUnits.h"
#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/LoggerDoc.h"
#include "records/SharedRecords.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <climits>

namespace {

QDateTime LocalDateTime(CTime t) {
    return QDateTime::fromSecsSinceEpoch(t, Qt::LocalTime);
}

// Turns picker values back into a time stamp. Both directions work in local time, so a stamp shown
// by LocalDateTime and read back here keeps its clock time.
CTime Combine(const QDate& date, const QTime& time) {
    return MakeLocalTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

void Say(QWidget* parent, const char* key, const char* text) {
    GetPrompts().Message(parent, GetMsgBoxText(key, QString::fromUtf8(text)), QString(), Prompts::Icon::None);
}

} // namespace

// The end of the segment starts as the record count at construction. OnInitDialog shows the member
// but does not read the count again.
CDateModifyDlg::CDateModifyDlg(QWidget* parent) : QDialog(parent), m_nTo(int(gInfo.LOGNUM)) {
    setObjectName(QStringLiteral("QuendaDateModifyDlg"));
    setWindowTitle(QStringLiteral("Date Modify"));
    setFont(ShellDlgFont(8));

    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    QLabel* from = label("From:");
    QLabel* to = label("To:");
    QLabel* interval = label("Interval:");
    QLabel* records = label("Records:");
    QLabel* dash = label("-");

    m_ctlDateFrom = new QDateEdit(this);
    m_ctlDateTo = new QDateEdit(this);
    m_ctlTimeFrom = new QTimeEdit(this);
    m_ctlTimeTo = new QTimeEdit(this);
    // Date and time editors share the base class QDateTimeEdit, so one loop can set up all four.
    const struct {
        QDateTimeEdit* edit;
        int id;
        const char* format;
    } pickers[] = {{m_ctlDateFrom, 1092, "yyyy-MM-dd"},
                   {m_ctlTimeFrom, 1096, "HH:mm:ss"},
                   {m_ctlDateTo, 1041, "yyyy-MM-dd"},
                   {m_ctlTimeTo, 1097, "HH:mm:ss"}};
    for (const auto& p : pickers) {
        SetControlId(p.edit, p.id);
        p.edit->setDisplayFormat(QString::fromLatin1(p.format));
        p.edit->setMinimumWidth(DluRect(0, 0, 76, 0, 8).width());
    }
    m_ctlDateFrom->setCalendarPopup(true);
    m_ctlDateTo->setCalendarPopup(true);

    m_ctlInterval = new QComboBox(this);
    SetControlId(m_ctlInterval, 1093);
    // The order must match the list in IntervalMinutes, because only the index is passed on: entry
    // 3, "10 minutes", becomes minutes[3] = 10.
    m_ctlInterval->addItems(
        {"1 minute", "2 minutes", "5 minutes", "10 minutes", "30 minutes", "60 minutes", "120 minutes"});

    m_ctlFrom = new QLineEdit(this);
    m_ctlTo = new QLineEdit(this);
    SetControlId(m_ctlFrom, 1019);
    SetControlId(m_ctlTo, 1020);
    for (QLineEdit* edit : {m_ctlFrom, m_ctlTo}) {
        // The validator only keeps the text a whole number, negative ones included. Whether the
        // range fits the table is decided by RetimeRecords.
        edit->setValidator(new QIntValidator(INT_MIN, INT_MAX, edit));
        edit->setMinimumWidth(DluRect(0, 0, 52, 0, 8).width());
    }

    m_btnModify = new QPushButton(QStringLiteral("Modify"), this);
    SetControlId(m_btnModify, 1000);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    // Enter in a field presses OK, which closes the dialog without re-timing anything.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, IDCANCEL);
    for (QPushButton* b : {m_btnModify, ok, cancel})
        b->setMinimumSize(DluRect(0, 0, 62, 18, 8).size());

    auto* range = new QHBoxLayout;
    range->addWidget(m_ctlFrom);
    range->addWidget(dash);
    range->addWidget(m_ctlTo);
    range->addStretch(1);
    auto* fields = new QGridLayout;
    fields->addWidget(from, 0, 0);
    fields->addWidget(m_ctlDateFrom, 0, 1);
    fields->addWidget(m_ctlTimeFrom, 0, 2);
    fields->addWidget(to, 1, 0);
    fields->addWidget(m_ctlDateTo, 1, 1);
    fields->addWidget(m_ctlTimeTo, 1, 2);
    fields->addWidget(interval, 2, 0);
    fields->addWidget(m_ctlInterval, 2, 1);
    fields->addWidget(records, 3, 0);
    fields->addLayout(range, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnModify);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(fields);
    box->addSpacing(DluRect(0, 0, 0, 8, 8).height());
    box->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so it follows the width of its texts and
    // cannot be resized by hand.
    box->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnModify, &QPushButton::clicked, this, &CDateModifyDlg::OnModify);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each end of the range is one moment in gInfo; it is split here into a date picker and a time
// picker and joined again in ReadControls.
void CDateModifyDlg::OnInitDialog() {
    m_dateFrom = m_timeFrom = gInfo.m_queryFrom;
    m_dateTo = m_timeTo = gInfo.m_queryTo;
    m_nInterval = gInfo.m_nModifyInterval;
    m_ctlDateFrom->setDate(LocalDateTime(m_dateFrom).date());
    m_ctlTimeFrom->setTime(LocalDateTime(m_timeFrom).time());
    m_ctlDateTo->setDate(LocalDateTime(m_dateTo).date());
    m_ctlTimeTo->setTime(LocalDateTime(m_timeTo).time());
    // Every stored choice shows as one of the seven entries.
    m_ctlInterval->setCurrentIndex(m_nInterval >= 0 && m_nInterval < 7 ? m_nInterval : 0);
    m_ctlFrom->setText(QString::number(m_nFrom));
    m_ctlTo->setText(QString::number(m_nTo));
    TranslateDialog(this, "QuendaDateModifyDlg");
}

// The controls are filled on every run, so a dialog object used twice takes up the range and
// interval last stored in gInfo.
int CDateModifyDlg::DoModal() {
    OnInitDialog();
    return GetPrompts().RunDialog(this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The date members get midnight of the chosen day, while the time members get the full moment:
// with 14:30:00 picked, m_dateFrom is 00:00:00 and m_timeFrom is 14:30:00 of the same day.
// OnModify works with the time members only.
void CDateModifyDlg::ReadControls() {
    m_dateFrom = Combine(m_ctlDateFrom->date(), QTime(0, 0));
    m_dateTo = Combine(m_ctlDateTo->date(), QTime(0, 0));
    m_timeFrom = Combine(m_ctlDateFrom->date(), m_ctlTimeFrom->time());
    m_timeTo = Combine(m_ctlDateTo->date(), m_ctlTimeTo->time());
    m_nInterval = m_ctlInterval->currentIndex();
    // An empty field or a lone "-" converts to 0.
    m_nFrom = m_ctlFrom->text().toInt();
    m_nTo = m_ctlTo->text().toInt();
}

// The range and interval are stored in gInfo before they are checked, so a refused range is also
// offered again at the next opening.
void CDateModifyDlg::OnModify() {
    ReadControls();
    // The next dialog opens with the date and time chosen here.
    gInfo.m_queryFrom = m_timeFrom;
    gInfo.m_queryTo = m_timeTo;
    gInfo.m_nModifyInterval = m_nInterval;

    DateModifyRequest request;
    request.start = m_timeFrom;
    request.end = m_timeTo;
    request.interval = m_nInterval;
    request.from = m_nFrom;
    request.to = m_nTo;
    // RetimeRecords changes the count through a reference; it works on a local copy, and gInfo
    // takes the new value only after Done.
    uint32_t count = gInfo.LOGNUM;
    switch (RetimeRecords(request, gInfo.LOGTIME, gInfo.LOGDATA, count, int(gInfo.CHNUM))) {
    case DateModifyResult::NotAfterStart:
        Say(this, "51006", "The start time is greater than the end time");
        return;
    case DateModifyResult::BadSegment:
        Say(this, "51007", "Data segment problem of Screenshot");
        return;
    case DateModifyResult::NothingLeft:
        Say(this, "59021", "The segment or the time range holds no record. Nothing was changed.");
        return;
    case DateModifyResult::Done:
        break;
    }
    // The save below is given no count, so the shared one has to be set first.
    gInfo.LOGNUM = count;

    // A new file: an existing name gets a numbered suffix, never replaced.
    FrameServices* frame = Frame();
    if (SaveSharedRecords(false).status != SaveStatus::Saved) {
        ShowRecordsMessage(
            this, "51332",
            QStringLiteral("\r\n Save Failed. File Path no found, Please configuration download "
                           "path or delete file quenda.ini."));
        // The table in memory is already re-timed at this point and is not rolled back, so the
        // chart is drawn anew even though no file was saved.
        if (frame) frame->RedrawChart();
        return;
    }
    if (frame) {
        frame->ShowFileList();
        // The completion message depends on the reopening: if it returns false, with or without a
        // frame, the method ends before the message.
        if (!frame->OpenDataFile()) return;
    } else if (!OpenSharedDataFile()) {
        return;
    }
    Say(this, "51008", "Modification completed");
}
