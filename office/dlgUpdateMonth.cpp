#include "dlgUpdateMonth.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "MsgBox.h"
#include "OfficeParts.h"
#include "ScheduleArgs.h"
#include "WindowRegistry.h"
#include "frmMonthDays.h"

#include <QCalendarWidget>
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
const QString kIso = QStringLiteral("yyyy-MM-dd");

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
    BusyFlag = -1;
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral(" 기본일정"), this));
    for (auto &l : LblRegDt) {
        l = new QLabel(this);
        l->setTextFormat(Qt::PlainText); // names a staff member
        root->addWidget(l);
    }
    auto *form = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        txtDate[size_t(i)] = new QLineEdit(this);
        txtDate[size_t(i)]->setReadOnly(true);
        txtDate[size_t(i)]->setStyleSheet(QStringLiteral("background: #F7F7F7;"));
        BtnRentDt[size_t(i)] = new QPushButton(QStringLiteral("…"), this);
        connect(BtnRentDt[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnRentDt_Click(i); });
        CbTime[size_t(i)] = new QComboBox(this);
    }
    for (int i = 0; i < 60; ++i) {
        if (i < 24)
            CbTime[0]->addItem(QStringLiteral("%1시").arg(i, 2, 10, QLatin1Char('0')));
        CbTime[1]->addItem(QStringLiteral("%1분").arg(i, 2, 10, QLatin1Char('0')));
    }
    const QTime now = QTime::currentTime();
    CbTime[0]->setCurrentIndex(now.hour());
    CbTime[1]->setCurrentIndex(now.minute());
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(txtDate[0]);
    dateRow->addWidget(BtnRentDt[0]);
    dateRow->addWidget(CbTime[0]);
    dateRow->addWidget(new QLabel(QStringLiteral(":"), this));
    dateRow->addWidget(CbTime[1]);
    form->addRow(QStringLiteral("일    시"), dateRow);

    auto *loopRow = new QHBoxLayout;
    ChkLoop = new QCheckBox(QStringLiteral(" 매월"), this);
    connect(ChkLoop, &QCheckBox::clicked, this, [this] { ChkLoop_Click(); });
    loopRow->addWidget(ChkLoop);
    PlLoop = new QFrame(this);
    auto *plLoop = new QHBoxLayout(PlLoop);
    plLoop->setContentsMargins(0, 0, 0, 0);
    plLoop->addWidget(txtDate[1]);
    plLoop->addWidget(BtnRentDt[1]);
    plLoop->addWidget(new QLabel(QStringLiteral("일까지 반복"), PlLoop));
    PlLoop->hide();
    loopRow->addWidget(PlLoop, 1);
    form->addRow(QStringLiteral("반복설정"), loopRow);

    txtSubject = new QLineEdit(this);
    txtSubject->setMaxLength(100);
    InstallByteLimit(txtSubject, 50);
    PLtxtBack[1] = MakeEntryPanel(txtSubject, this);
    form->addRow(QStringLiteral("제    목"), PLtxtBack[1]);
    const char *labels[] = {"내    용", "결    과"};
    for (int i = 0; i < 2; ++i) {
        txtText[size_t(i)] = new QPlainTextEdit(this);
        InstallByteLimit(txtText[size_t(i)], 255);
        PLtxtBack[size_t(i) + 2] = MakeEntryPanel(txtText[size_t(i)], this);
        form->addRow(QString::fromUtf8(labels[i]), PLtxtBack[size_t(i) + 2]);
    }
    auto *typeRow = new QHBoxLayout;
    auto *typeBox = new QWidget(this);
    typeBox->setLayout(typeRow);
    OptType = {new QRadioButton(QStringLiteral(" 전체일정"), typeBox), new QRadioButton(QStringLiteral(" 개인일정"), typeBox)};
    typeRow->addWidget(OptType[0]);
    typeRow->addWidget(OptType[1]);
    OptType[0]->setChecked(true);
    form->addRow(QStringLiteral("타    입"), typeBox);
    auto *knewRow = new QHBoxLayout;
    auto *knewBox = new QWidget(this);
    knewBox->setLayout(knewRow);
    OptAlType = {new QRadioButton(QStringLiteral(" 확인안됨"), knewBox), new QRadioButton(QStringLiteral(" 일정확인"), knewBox)};
    knewRow->addWidget(OptAlType[0]);
    knewRow->addWidget(OptAlType[1]);
    OptAlType[0]->setChecked(true);
    form->addRow(QStringLiteral("확    인"), knewBox);
    root->addLayout(form);

    PlLoopQer = new QFrame(this);
    PlLoopQer->setFrameShape(QFrame::Box);
    auto *q = new QVBoxLayout(PlLoopQer);
    auto *qTitle = new QHBoxLayout;
    qTitle->addWidget(new QLabel(QStringLiteral("반복일정 수정확인"), PlLoopQer), 1);
    BtnLoop[0] = new QPushButton(QStringLiteral("X"), PlLoopQer);
    qTitle->addWidget(BtnLoop[0]);
    q->addLayout(qTitle);
    const char *loopCaptions[] = {" 선택한 일정만 수정", " 앞으로 반복되는 모든 일정 수정", " 모든 반복 일정 수정"};
    for (int i = 0; i < 3; ++i) {
        OptLoop[size_t(i)] = new QRadioButton(QString::fromUtf8(loopCaptions[i]), PlLoopQer);
        q->addWidget(OptLoop[size_t(i)]);
        connect(OptLoop[size_t(i)], &QRadioButton::clicked, this, [this, i] { m_loopTag = QString::number(i); });
    }
    BtnLoop[1] = new QPushButton(QStringLiteral("확인"), PlLoopQer);
    q->addWidget(BtnLoop[1]);
    for (int i = 0; i < 2; ++i)
        connect(BtnLoop[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnLoop_Click(i); });
    PlLoopQer->hide();
    root->addWidget(PlLoopQer);

    PlMonthView = new QFrame(this);
    auto *cal = new QVBoxLayout(PlMonthView);
    MonthView = new QCalendarWidget(PlMonthView);
    cal->addWidget(MonthView);
    auto *calButtons = new QHBoxLayout;
    btnMonthView = {new QPushButton(QStringLiteral("오늘로"), PlMonthView), new QPushButton(QStringLiteral("취소"), PlMonthView)};
    calButtons->addWidget(btnMonthView[0]);
    calButtons->addWidget(btnMonthView[1]);
    cal->addLayout(calButtons);
    PlMonthView->hide();
    root->addWidget(PlMonthView);
    connect(MonthView, &QCalendarWidget::activated, this, &dlgUpdateMonth::chooseCalendarDate);
    connect(MonthView, &QCalendarWidget::clicked, this, &dlgUpdateMonth::chooseCalendarDate);
    connect(btnMonthView[0], &QPushButton::clicked, this, [this] { chooseCalendarDate(QDate::currentDate()); });
    connect(btnMonthView[1], &QPushButton::clicked, this, [this] {
        txtDate[size_t(m_calendarFor)]->clear();
        txtDate[size_t(m_calendarFor)]->setFocus();
        PlMonthView->hide();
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

    txtDate[0]->setText(QDate::currentDate().toString(kIso));
    wireKeys();
    BusyFlag = 0;
}

void dlgUpdateMonth::wireKeys()
{
    InstallFocusColour(txtSubject, PLtxtBack[1]);
    InstallFocusColour(txtText[0], PLtxtBack[2]);
    InstallFocusColour(txtText[1], PLtxtBack[3]);
    // Enter in a date field opens its calendar; the key itself is dropped.
    for (int i = 0; i < 2; ++i)
        OnKeyPress(txtDate[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            keyAscii = 0;
            BtnRentDt_Click(i);
        });
    OnKeyPress(txtSubject, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        MoveFocusOnEnter(keyAscii, txtText[0]);
        SelectAllText(txtText[0]);
    });
    for (QPlainTextEdit *box : txtText)
        OnKeyPress(box, [box](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter && BusyFlag == 0)
                AppendNewLineOnEnter(keyAscii, box);
        });
    connect(CbTime[0], &QComboBox::activated, this, [this] {
        if (BusyFlag == 0)
            CbTime[1]->setFocus();
    });
    connect(CbTime[1], &QComboBox::activated, this, [this] {
        if (BusyFlag == 0)
            txtSubject->setFocus();
    });
    const auto enterMoves = [](QRadioButton *option, QWidget *next) {
        OnKeyPress(option, [next](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter)
                MoveFocusOnEnter(keyAscii, next);
        });
    };
    for (QRadioButton *o : OptType)
        enterMoves(o, OptAlType[0]);
    for (QRadioButton *o : OptAlType)
        enterMoves(o, BtnFunc[0]);
}

void dlgUpdateMonth::setEntryDate(const QString &date)
{
    txtDate[0]->setText(date);
}

void dlgUpdateMonth::Sp_GetMonth(const QString &nMonthCd)
{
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
    if (!ok || r.RecordCount() == 0) {
        BusyFlag = 0;
        if (ok)
            DbShowError(DbError{DbErr::ItemNotFound, QStringLiteral("해당 일정 정보가 없습니다."), {}});
        return;
    }
    const auto t = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    m_monthId = t("MonthID");
    txtDate[0]->setText(t("MonthDt"));
    ChkLoop->setChecked(t("MLoop") == QLatin1String("1"));
    txtSubject->setText(t("SubJect"));
    txtText[0]->setPlainText(t("MContent"));
    txtText[1]->setPlainText(t("MResult"));
    txtDate[1]->setText(t("EMonthDt"));
    m_seriesId = t("MstMonthID");
    OptType[t("MonthType") == QLatin1String("1") ? 1 : 0]->setChecked(true);
    OptAlType[t("KnewType") == QLatin1String("1") ? 1 : 0]->setChecked(true);
    const QString time = t("MonthTime");
    CbTime[0]->setCurrentIndex(time.left(2).toInt());
    CbTime[1]->setCurrentIndex(time.right(2).toInt());
    LblRegDt[0]->setText(QStringLiteral("등록일시 : ") + t("RegDt") + QStringLiteral(", 등록자 : ") + t("AdminNm"));
    if (!r.IsNull(QStringLiteral("UpdateDt")))
        LblRegDt[1]->setText(QStringLiteral("수정일시 : ") + t("UpdateDt") + QStringLiteral(", 수정자 : ") + t("UptAdminNm"));
    PlLoop->setVisible(ChkLoop->isChecked());
    BusyFlag = 0;
    exec();
}

void dlgUpdateMonth::ChkLoop_Click()
{
    if (BusyFlag)
        return;
    PlLoop->setVisible(ChkLoop->isChecked());
    if (ChkLoop->isChecked()) {
        const QDate day = QDate::fromString(txtDate[0]->text().trimmed(), kIso);
        if (day.isValid())
            txtDate[1]->setText(day.addYears(1).toString(kIso));
        txtDate[1]->setFocus();
    }
}

void dlgUpdateMonth::BtnRentDt_Click(int index)
{
    if (BusyFlag)
        return;
    if (PlMonthView->isVisible()) {
        PlMonthView->hide();
        return;
    }
    m_calendarFor = index;
    const QDate day = QDate::fromString(txtDate[size_t(index)]->text().trimmed(), kIso);
    MonthView->setSelectedDate(day.isValid() ? day : QDate::currentDate());
    PlMonthView->show();
    MonthView->setFocus();
}

void dlgUpdateMonth::chooseCalendarDate(const QDate &date)
{
    txtDate[size_t(m_calendarFor)]->setText(date.toString(kIso));
    PlMonthView->hide();
    if (m_calendarFor == 0)
        CbTime[0]->setFocus();
    else
        txtSubject->setFocus();
}

void dlgUpdateMonth::BtnLoop_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == 1) {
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
    if (index == 0)
        save();
    else
        close();
}

void dlgUpdateMonth::save()
{
    if (!CheckRequiredText(txtSubject, QStringLiteral("제목")) || !CheckRequiredText(txtText[0], QStringLiteral("내용")))
        return;
    if (pboolAdd && ChkLoop->isChecked()
        && RepeatTooLong(QDate::fromString(txtDate[0]->text().trimmed(), kIso),
                         QDate::fromString(txtDate[1]->text().trimmed(), kIso))) {
        MsgBox(kRepeatTooLongText, MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("반복설정"));
        txtDate[1]->setFocus();
        return;
    }
    if (!pboolAdd && ChkLoop->isChecked() && m_loopTag.isEmpty()) {
        // The preset scope shows as the checked option.
        m_loopTag = QStringLiteral("2");
        OptLoop[2]->setChecked(true);
        PlLoopQer->show();
        return;
    }
    if (!DbOpenWithRetry())
        return;
    const bool saved = Sp_SaveMonth();
    DbClose();
    if (!saved)
        return;
    if (auto *month = qobject_cast<frmMonthDays *>(WindowRegistry::instance().find(QStringLiteral("frmMonthDays")))) {
        month->SetDays();
        if (DbOpenWithRetry()) {
            month->SetMonthData(month->monthTag(), QStringLiteral("0"));
            DbClose();
        }
    }
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 ") + txtDate[0]->text() + QStringLiteral("에 대한 일정을 ") + verb
               + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("일정 ") + verb + QStringLiteral("완료"));
    close();
}

bool dlgUpdateMonth::Sp_SaveMonth()
{
    ScheduleEntry e;
    e.monthId = pboolAdd ? QString() : m_monthId;
    e.day = txtDate[0]->text();
    e.time = CbTime[0]->currentText().left(2) + u':' + CbTime[1]->currentText().left(2);
    e.repeated = ChkLoop->isChecked();
    e.endDay = txtDate[1]->text();
    e.seriesId = m_seriesId;
    e.subject = txtSubject->text();
    e.content = plainText(txtText[0]);
    e.result = plainText(txtText[1]);
    e.personal = OptType[1]->isChecked();
    e.acknowledged = OptAlType[1]->isChecked();
    e.adminId = CurrentAdminId;
    e.scope = m_loopTag;
    FillScheduleCommand(DbCommand, e);
    return DbCommand.Execute();
}

void dlgUpdateMonth::keyPressEvent(QKeyEvent *event)
{
    if (BusyFlag) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        BtnFunc_Click(0);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        BtnFunc_Click(1);
        return;
    }
    EditDialog::keyPressEvent(event);
}
