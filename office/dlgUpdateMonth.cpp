/*
 * Editor for one schedule entry: its date and time, an optional monthly repeat up to an end date,
 * a subject, content, a result, a shared or personal type and an acknowledgement state.
 * Sp_GetMonth loads an existing entry through sGet_DaysMonth and then runs the dialog modally.
 * save validates the input, asks for a repeat scope when a repeated entry is edited, writes
 * through Sp_SaveMonth and refreshes any open frmMonthDays window. One CalendarPanel serves both
 * date fields, and m_calendarFor records which field it fills. BusyFlag is held during
 * construction and loading, and the handlers do nothing while it is set.
 */
#include "dlgUpdateMonth.h"

#include "AppState.h"
#include "Calendar.h"
#include "CalendarPanel.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "MsgBox.h"
#include "OfficeParts.h"
#include "ScheduleArgs.h"
#include "WindowRegistry.h"
#include "frmMonthDays.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace {
// Date format used for both date fields and for the calendar's result.
const QString kIso = QStringLiteral("yyyy-MM-dd");

// Line breaks are stored as CRLF; the month printout turns them back into LF.
QString plainText(const QPlainTextEdit *e)
{
    return e->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}
} // namespace

dlgUpdateMonth::dlgUpdateMonth(QWidget *parent)
    : EditDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdateMonth"));
    setWindowTitle(QStringLiteral("일정등록"));
    // BusyFlag stays set until the end of the constructor, so handlers fired during setup (such as
    // the scope options, the time combos and Enter) do nothing.
    BusyFlag = -1;
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral(" 기본일정"), this));
    for (auto &l : LblRegDt) {
        l = new QLabel(this);
        // Plain text, so a name read from the database cannot be shown as rich text.
        l->setTextFormat(Qt::PlainText); // names a staff member
        root->addWidget(l);
    }
    auto *form = new QFormLayout;
    // Index 0 is the entry date and index 1 the repeat end; each date has its own calendar button.
    // The two combos are the hour and the minute.
    for (int i = 0; i < 2; ++i) {
        txtDate[size_t(i)] = new QLineEdit(this);
        txtDate[size_t(i)]->setMaxLength(100);
        txtDate[size_t(i)]->setStyleSheet(QStringLiteral("background: #F7F7F7;"));
        BtnRentDt[size_t(i)] = new QPushButton(QStringLiteral("…"), this);
        connect(BtnRentDt[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnRentDt_Click(i); });
        CbTime[size_t(i)] = new QComboBox(this);
    }
    // One pass fills 24 hours and 60 minutes. Each item's index equals its value, so
    // setCurrentIndex(14) picks hour 14 and setCurrentIndex(5) picks minute 5.
    for (int i = 0; i < 60; ++i) {
        if (i < 24)
            CbTime[Time::Hour]->addItem(QStringLiteral("%1시").arg(i, 2, 10, QLatin1Char('0')));
        CbTime[Time::Minute]->addItem(QStringLiteral("%1분").arg(i, 2, 10, QLatin1Char('0')));
    }
    const QTime now = QTime::currentTime();
    CbTime[Time::Hour]->setCurrentIndex(now.hour());
    CbTime[Time::Minute]->setCurrentIndex(now.minute());
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(txtDate[Date::Entry]);
    dateRow->addWidget(BtnRentDt[Date::Entry]);
    dateRow->addWidget(CbTime[Time::Hour]);
    dateRow->addWidget(new QLabel(QStringLiteral(":"), this));
    dateRow->addWidget(CbTime[Time::Minute]);
    form->addRow(QStringLiteral("일    시"), dateRow);

    auto *loopRow = new QHBoxLayout;
    ChkLoop = new QCheckBox(QStringLiteral(" 매월"), this);
    connect(ChkLoop, &QCheckBox::clicked, this, [this] { ChkLoop_Click(); });
    loopRow->addWidget(ChkLoop);
    PlLoop = new QFrame(this);
    auto *plLoop = new QHBoxLayout(PlLoop);
    plLoop->setContentsMargins(0, 0, 0, 0);
    plLoop->addWidget(txtDate[Date::RepeatEnd]);
    plLoop->addWidget(BtnRentDt[Date::RepeatEnd]);
    plLoop->addWidget(new QLabel(QStringLiteral("일까지 반복"), PlLoop));
    // The repeat-end panel stays hidden until ChkLoop is checked.
    PlLoop->hide();
    loopRow->addWidget(PlLoop, 1);
    form->addRow(QStringLiteral("반복설정"), loopRow);

    txtSubject = new QLineEdit(this);
    txtSubject->setMaxLength(100);
    InstallByteLimit(txtSubject, 50);
    PLtxtBack[Frame::Subject] = MakeEntryPanel(txtSubject, this);
    form->addRow(QStringLiteral("제    목"), PLtxtBack[Frame::Subject]);
    const char *labels[] = {"내    용", "결    과"};
    for (int i = 0; i < 2; ++i) {
        txtText[size_t(i)] = new QPlainTextEdit(this);
        InstallByteLimit(txtText[size_t(i)], 255);
        // Frame::Content + i puts text box 0 (content) and text box 1 (result) in their own
        // panels.
        PLtxtBack[size_t(Frame::Content + i)] = MakeEntryPanel(txtText[size_t(i)], this);
        form->addRow(QString::fromUtf8(labels[i]), PLtxtBack[size_t(Frame::Content + i)]);
    }
    auto *typeRow = new QHBoxLayout;
    auto *typeBox = new QWidget(this);
    typeBox->setLayout(typeRow);
    OptType = {new QRadioButton(QStringLiteral(" 전체일정"), typeBox), new QRadioButton(QStringLiteral(" 개인일정"), typeBox)};
    typeRow->addWidget(OptType[Kind::Shared]);
    typeRow->addWidget(OptType[Kind::Personal]);
    // A new entry starts as the first type option and not acknowledged.
    OptType[Kind::Shared]->setChecked(true);
    form->addRow(QStringLiteral("타    입"), typeBox);
    auto *knewRow = new QHBoxLayout;
    auto *knewBox = new QWidget(this);
    knewBox->setLayout(knewRow);
    OptAlType = {new QRadioButton(QStringLiteral(" 확인안됨"), knewBox), new QRadioButton(QStringLiteral(" 일정확인"), knewBox)};
    knewRow->addWidget(OptAlType[Ack::NotAcknowledged]);
    knewRow->addWidget(OptAlType[Ack::Acknowledged]);
    OptAlType[Ack::NotAcknowledged]->setChecked(true);
    form->addRow(QStringLiteral("확    인"), knewBox);
    root->addLayout(form);

    // Panel that asks for the repeat scope; save shows it only when a repeated entry is edited.
    PlLoopQer = new QFrame(this);
    PlLoopQer->setFrameShape(QFrame::Box);
    auto *q = new QVBoxLayout(PlLoopQer);
    auto *qTitle = new QHBoxLayout;
    qTitle->addWidget(new QLabel(QStringLiteral("반복일정 수정확인"), PlLoopQer), 1);
    BtnLoop[LoopButton::Close] = new QPushButton(QStringLiteral("X"), PlLoopQer);
    qTitle->addWidget(BtnLoop[LoopButton::Close]);
    q->addLayout(qTitle);
    const char *loopCaptions[] = {" 선택한 일정만 수정", " 앞으로 반복되는 모든 일정 수정", " 모든 반복 일정 수정"};
    for (int i = 0; i < 3; ++i) {
        OptLoop[size_t(i)] = new QRadioButton(QString::fromUtf8(loopCaptions[i]), PlLoopQer);
        q->addWidget(OptLoop[size_t(i)]);
        // The chosen scope is kept as the option's index in text form: "0", "1" or "2".
        connect(OptLoop[size_t(i)], &QRadioButton::clicked, this, [this, i] { m_loopTag = QString::number(i); });
    }
    BtnLoop[LoopButton::Confirm] = new QPushButton(QStringLiteral("확인"), PlLoopQer);
    q->addWidget(BtnLoop[LoopButton::Confirm]);
    for (int i = 0; i < 2; ++i)
        connect(BtnLoop[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnLoop_Click(i); });
    PlLoopQer->hide();
    root->addWidget(PlLoopQer);

    // The calendar lies over the form, beside the date box it serves.
    PlMonthView = new CalendarPanel(QStringLiteral("취소"), this);
    MonthView = PlMonthView->MonthView;
    btnMonthView = PlMonthView->btnMonthView;
    connect(PlMonthView, &CalendarPanel::picked, this, &dlgUpdateMonth::chooseCalendarDate);
    // Cancelling the calendar clears the date field it was serving and gives that field the focus.
    connect(PlMonthView, &CalendarPanel::closed, this, [this] {
        txtDate[size_t(m_calendarFor)]->clear();
        txtDate[size_t(m_calendarFor)]->setFocus();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnFunc = {new QPushButton(QStringLiteral("저장(F2)"), this), new QPushButton(QStringLiteral("닫기(E)"), this)};
    for (int i = 0; i < 2; ++i) {
        BtnFunc[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    root->addLayout(buttons);

    // A new entry defaults to today; a caller can change this with setEntryDate.
    txtDate[Date::Entry]->setText(QDate::currentDate().toString(kIso));
    wireKeys();
    BusyFlag = 0;
}

void dlgUpdateMonth::wireKeys()
{
    InstallFocusColour(txtSubject, PLtxtBack[Frame::Subject]);
    InstallFocusColour(txtText[Text::Content], PLtxtBack[Frame::Content]);
    InstallFocusColour(txtText[Text::Result], PLtxtBack[Frame::Result]);
    // Enter in a date field opens its calendar; the key itself is dropped.
    for (int i = 0; i < 2; ++i)
        OnKeyPress(txtDate[size_t(i)], [this, i](int &keyAscii) {
            // Other keys pass through to the line edit unchanged.
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            BtnRentDt_Click(i);
        });
    // Typed dates too; installed last so that a typed day is taken before
    // Enter opens the calendar on it.
    for (QLineEdit *date : txtDate)
        AcceptTypedDateText(date);
    OnKeyPress(txtSubject, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        MoveFocusOnEnter(keyAscii, txtText[Text::Content]);
        SelectAllText(txtText[Text::Content]);
    });
    for (QPlainTextEdit *box : txtText)
        OnKeyPress(box, [box](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter && BusyFlag == 0)
                AppendNewLineOnEnter(keyAscii, box);
        });
    // activated fires only on a user's choice, so setting the time from code does not move the
    // focus.
    connect(CbTime[Time::Hour], &QComboBox::activated, this, [this] {
        if (BusyFlag == 0)
            CbTime[Time::Minute]->setFocus();
    });
    connect(CbTime[Time::Minute], &QComboBox::activated, this, [this] {
        if (BusyFlag == 0)
            txtSubject->setFocus();
    });
    // Enter on a type option moves to the acknowledgement options; Enter on an acknowledgement
    // option moves to Save.
    const auto enterMoves = [](QRadioButton *option, QWidget *next) {
        OnKeyPress(option, [next](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter)
                MoveFocusOnEnter(keyAscii, next);
        });
    };
    for (QRadioButton *o : OptType)
        enterMoves(o, OptAlType[Ack::NotAcknowledged]);
    for (QRadioButton *o : OptAlType)
        enterMoves(o, BtnFunc[Func::Save]);
}

void dlgUpdateMonth::setEntryDate(const QString &date)
{
    txtDate[Date::Entry]->setText(date);
}

void dlgUpdateMonth::Sp_GetMonth(const QString &nMonthCd)
{
    // Does nothing while busy or for a blank key, and the dialog is not shown.
    if (BusyFlag || nMonthCd.trimmed().isEmpty())
        return;
    BusyFlag = -1;
    if (!DbOpenWithRetry()) {
        BusyFlag = 0;
        return;
    }
    const bool ok = DbOpenProc(QStringLiteral("sGet_DaysMonth"), {nMonthCd.trimmed()});
    const Recordset r = DbRecordset;
    DbClose();
    // On a failed query or no matching row, BusyFlag is cleared and the dialog is not shown; only
    // the empty result gets a not-found message.
    if (!ok || r.RecordCount() == 0) {
        BusyFlag = 0;
        if (ok)
            DbShowError(DbError{DbErr::ItemNotFound, QStringLiteral("해당 일정 정보가 없습니다."), {}});
        return;
    }
    const auto t = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    m_monthId = t("MonthID");
    txtDate[Date::Entry]->setText(t("MonthDt"));
    // setChecked does not emit clicked, so ChkLoop_Click does not run and the end date stays as
    // loaded.
    ChkLoop->setChecked(t("MLoop") == QLatin1String("1"));
    txtSubject->setText(t("SubJect"));
    txtText[Text::Content]->setPlainText(t("MContent"));
    txtText[Text::Result]->setPlainText(t("MResult"));
    txtDate[Date::RepeatEnd]->setText(t("EMonthDt"));
    // The series id is kept so the save applies to the right series of repeated entries.
    m_seriesId = t("MstMonthID");
    // "1" picks the second button of each pair; any other value picks the first.
    OptType[t("MonthType") == QLatin1String("1") ? 1 : 0]->setChecked(true);
    OptAlType[t("KnewType") == QLatin1String("1") ? 1 : 0]->setChecked(true);
    // Expects the hour in the first two characters and the minutes in the last two. For example,
    // "09:30" gives indices 9 and 30.
    const QString time = t("MonthTime");
    CbTime[Time::Hour]->setCurrentIndex(time.left(2).toInt());
    CbTime[Time::Minute]->setCurrentIndex(time.right(2).toInt());
    LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + t("RegDt") + QStringLiteral(", 등록자 : ")
                                         + t("AdminNm"));
    // The change stamp is filled only when the row has an update date; otherwise that label stays
    // empty.
    if (!r.IsNull(QStringLiteral("UpdateDt")))
        LblRegDt[Stamp::Changed]->setText(QStringLiteral("수정일시 : ") + t("UpdateDt") + QStringLiteral(", 수정자 : ")
                                          + t("UptAdminNm"));
    PlLoop->setVisible(ChkLoop->isChecked());
    BusyFlag = 0;
    // Loading ends by running the dialog modally, so an edit calls Sp_GetMonth instead of exec;
    // the call returns when the dialog closes.
    exec();
}

void dlgUpdateMonth::ChkLoop_Click()
{
    if (BusyFlag)
        return;
    PlLoop->setVisible(ChkLoop->isChecked());
    if (ChkLoop->isChecked()) {
        // When the entry date is valid, the end date is set to the same day one year later; an
        // unparsable date leaves the end date as it was.
        const QDate day = QDate::fromString(txtDate[Date::Entry]->text().trimmed(), kIso);
        if (day.isValid())
            txtDate[Date::RepeatEnd]->setText(day.addYears(1).toString(kIso));
        txtDate[Date::RepeatEnd]->setFocus();
    }
}

void dlgUpdateMonth::BtnRentDt_Click(int index)
{
    if (BusyFlag)
        return;
    // Prepare may refuse; in that case the calendar is not shown and m_calendarFor keeps its
    // previous value.
    if (!PlMonthView->Prepare(index, QDate::fromString(txtDate[size_t(index)]->text().trimmed(), kIso)))
        return;
    // Set before the calendar is shown, so its picked and closed signals reach this field.
    m_calendarFor = index;
    PlMonthView->ShowBeside(txtDate[size_t(index)]);
}

void dlgUpdateMonth::chooseCalendarDate(const QDate &date)
{
    txtDate[size_t(m_calendarFor)]->setText(date.toString(kIso));
    // After picking the entry date the focus goes to the hour; after picking the end date it goes
    // to the subject.
    if (m_calendarFor == Date::Entry)
        CbTime[Time::Hour]->setFocus();
    else
        txtSubject->setFocus();
}

void dlgUpdateMonth::BtnLoop_Click(int index)
{
    if (BusyFlag)
        return;
    // Confirm saves again with the chosen scope. Close clears the scope and hides the panel, so
    // the next save asks again.
    if (index == LoopButton::Confirm) {
        save();
        return;
    }
    m_loopTag.clear();
    PlLoopQer->hide();
}

void dlgUpdateMonth::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Save)
        save();
    else
        close();
}

void dlgUpdateMonth::save()
{
    // Subject and content are required; the result is not.
    if (!CheckRequiredText(txtSubject, QStringLiteral("제목"))
        || !CheckRequiredText(txtText[Text::Content], QStringLiteral("내용")))
        return;
    // Only new repeated entries are checked for too long a repeat; edits are not checked.
    if (pboolAdd && ChkLoop->isChecked()
        && RepeatTooLong(QDate::fromString(txtDate[Date::Entry]->text().trimmed(), kIso),
                         QDate::fromString(txtDate[Date::RepeatEnd]->text().trimmed(), kIso))) {
        MsgBox(kRepeatTooLongText, MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("반복설정"));
        txtDate[Date::RepeatEnd]->setFocus();
        return;
    }
    // Editing a repeated entry with no scope chosen presets the whole series, shows the scope
    // panel and stops. Confirm calls save again, which then passes this test because m_loopTag is
    // set.
    if (!pboolAdd && ChkLoop->isChecked() && m_loopTag.isEmpty()) {
        // The preset scope shows as the checked option.
        m_loopTag = QString::number(Scope::All);
        OptLoop[Scope::All]->setChecked(true);
        PlLoopQer->show();
        return;
    }
    if (!DbOpenWithRetry())
        return;
    const bool saved = Sp_SaveMonth();
    DbClose();
    if (!saved)
        return;
    // When the month window is open, its days are rebuilt and its data reloaded for the month it
    // shows, using a connection of its own.
    if (auto *month = qobject_cast<frmMonthDays *>(WindowRegistry::instance().find(QStringLiteral("frmMonthDays")))) {
        month->SetDays();
        if (DbOpenWithRetry()) {
            month->SetMonthData(month->monthTag(), QStringLiteral("0"));
            DbClose();
        }
    }
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 ") + txtDate[Date::Entry]->text() + QStringLiteral("에 대한 일정을 ") + verb
               + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("일정 ") + verb + QStringLiteral("완료"));
    // The dialog closes only after a successful save; on failure it stays open with its input.
    close();
}

bool dlgUpdateMonth::Sp_SaveMonth()
{
    ScheduleEntry e;
    // A new entry sends an empty id.
    e.monthId = pboolAdd ? QString() : m_monthId;
    e.day = txtDate[Date::Entry]->text();
    // Time sent as HH:MM from the two-digit number at the start of each combo item, for example
    // "09" and "05" give "09:05".
    e.time = CbTime[Time::Hour]->currentText().left(2) + u':' + CbTime[Time::Minute]->currentText().left(2);
    e.repeated = ChkLoop->isChecked();
    e.endDay = txtDate[Date::RepeatEnd]->text();
    e.seriesId = m_seriesId;
    e.subject = txtSubject->text();
    e.content = plainText(txtText[Text::Content]);
    e.result = plainText(txtText[Text::Result]);
    e.personal = OptType[Kind::Personal]->isChecked();
    e.acknowledged = OptAlType[Ack::Acknowledged]->isChecked();
    e.adminId = CurrentAdminId;
    // The scope stays empty for new entries and for entries that do not repeat.
    e.scope = m_loopTag;
    FillScheduleCommand(DbCommand, e);
    return DbCommand.Execute();
}

void dlgUpdateMonth::keyPressEvent(QKeyEvent *event)
{
    // While busy, every key is accepted and dropped.
    if (BusyFlag) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        BtnFunc_Click(Func::Save);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        BtnFunc_Click(Func::Close);
        return;
    }
    // Other keys go to EditDialog's handling.
    EditDialog::keyPressEvent(event);
}
