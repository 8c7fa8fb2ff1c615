/*
 * Enters or edits one payment of a contract. The constructor builds the fields, a hidden month
 * panel and the Enter-key chain. Form_Load fills the two combo boxes so that each position equals
 * its code, with a heading at position 0. Sp_GetPayment loads a stored payment through
 * sGet_PAYMENT and maps its codes back to positions. SaveRecord checks the fields and passes
 * Sp_SavePayment to WriteRecord; Sp_SavePayment turns positions into codes and reads the
 * procedure's @runflag. The billing month is chosen on the month panel, whose caption holds the
 * month being browsed.
 */
#include "dlgUpdatePayment.h"

#include "AppState.h"
#include "ContractHistory.h"
#include "ContractLogic.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "ProcSupport.h"
#include "ContractProcedures.h"
#include "PositionalArgs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kUpdatePaymentCaption = QStringLiteral("입금등록");
const QString kContractDialogName = QStringLiteral("dlgUpdateContract");
constexpr int kHeading = 99;

// Reads the month panel's caption, shown as yyyy.MM, as the first day of that month. A caption
// that does not parse falls back to the first of the current month, so the step buttons always
// have a month to work from.
QDate panelMonth(const QLabel *caption)
{
    QString text = caption->text();
    text.replace(QLatin1Char('.'), QLatin1Char('-'));
    const QDate d = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
}
} // namespace

dlgUpdatePayment::dlgUpdatePayment(QWidget *parent)
    : RecordDialog(parent)
{
    setObjectName(kPaymentDialog);
    setWindowTitle(kUpdatePaymentCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    Form_Load();
    resize(520, 520);
}

void dlgUpdatePayment::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    // Box::Remark is the only multi-line box.
    for (int i = 0; i < 8; ++i)
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == Box::Remark);
    // The calendar is keyed by DateButton::PaidDate, the same index that BtnRentDt_Click passes to
    // OpenCalendarBelow.
    SetCalendarFields({{DateButton::PaidDate, box(Box::PaidDate), box(Box::Amount)}});
    for (int i = 0; i < 6; ++i)
        MakePickerBox(box(i));
    // The payment number comes from the database; nobody types it.
    static_cast<QLineEdit *>(box(Box::Number))->setFocusPolicy(Qt::NoFocus);
    for (int i : {Box::Contract, Box::Month, Box::Number, Box::PaidDate})
        static_cast<QLineEdit *>(box(i))->setAlignment(Qt::AlignCenter);
    static_cast<QLineEdit *>(box(Box::Amount))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const auto title = [this](const char *t) { return MakeTitleLabel(QString::fromUtf8(t), this); };
    const auto banner = [this](const char *t) { return Banner(QString::fromUtf8(t), this); };
    auto *status = new QWidget(this);
    {
        auto *l = new QHBoxLayout(status);
        l->setContentsMargins(0, 0, 0, 0);
        // Only two statuses exist here: Paid saves PAID_STATUS "1" and Overdue saves "0".
        OPT_STATUS[PaidStatus::Paid] = new QRadioButton(QStringLiteral(" 수납완료"), status);
        OPT_STATUS[PaidStatus::Paid]->setStyleSheet(QStringLiteral("QRadioButton { color: rgb(0, 0, 128); }"));
        OPT_STATUS[PaidStatus::Overdue] = new QRadioButton(QStringLiteral(" 연체"), status);
        OPT_STATUS[PaidStatus::Overdue]->setStyleSheet(QStringLiteral("QRadioButton { color: rgb(192, 0, 0); }"));
        l->addWidget(OPT_STATUS[PaidStatus::Paid]);
        l->addWidget(OPT_STATUS[PaidStatus::Overdue]);
        l->addStretch();
    }
    CBPAY_TYPE = new QComboBox(this);
    CBPAID_TYPE = new QComboBox(this);
    BtnRentDt[DateButton::Month] = MakeLookupButton(QStringLiteral("..."), this);
    BtnRentDt[DateButton::PaidDate] = MakeLookupButton(QStringLiteral("..."), this);
    BtnDtCan = ClearButton(this);
    auto *seqNote = new QWidget(this);
    {
        auto *l = new QHBoxLayout(seqNote);
        l->setContentsMargins(0, 0, 0, 0);
        // The number's frame and the paid date's frame sit inside these wrappers, and the wrappers
        // take their place in the grid.
        l->addWidget(PLtxtBack[Box::Number], 1);
        l->addWidget(new QLabel(QStringLiteral("(자동 부여)"), seqNote));
    }
    auto *dateNote = new QWidget(this);
    {
        auto *l = new QHBoxLayout(dateNote);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtBack[Box::PaidDate], 1);
        l->addWidget(BtnRentDt[DateButton::PaidDate]);
        l->addWidget(BtnDtCan);
        // For an overdue payment, the same box holds the planned collection date, which is why
        // SaveRecord's message names both.
        l->addWidget(new QLabel(QStringLiteral("(연체시 수납예정일 기입)"), dateNote));
    }

    root->addWidget(banner(" 계약정보"));
    auto *g1 = new QGridLayout;
    int row = 0;
    AddFieldRow(g1, row++, 0, title("계약번호"), PLtxtBack[Box::Contract], false);
    AddFieldRow(g1, row++, 0, title("계약자명"), PLtxtBack[Box::Customer], false);
    AddFieldRow(g1, row++, 0, title("차량번호"), PLtxtBack[Box::Plate], false);
    g1->setColumnStretch(1, 1);
    root->addLayout(g1);
    root->addWidget(banner(" 납부정보"));
    auto *g2 = new QGridLayout;
    row = 0;
    AddFieldRow(g2, row++, 0, title("청 구 월"), PLtxtBack[Box::Month], false, {BtnRentDt[DateButton::Month]});
    AddFieldRow(g2, row++, 0, title("납부회차"), seqNote, false);
    AddFieldRow(g2, row++, 0, title("입금상태"), status, true);
    AddFieldRow(g2, row++, 0, title("납부타입"), CBPAY_TYPE, true);
    AddFieldRow(g2, row++, 0, title("결제방식"), CBPAID_TYPE, false);
    AddFieldRow(g2, row++, 0, title("납부일시"), dateNote, true);
    AddFieldRow(g2, row++, 0, title("납부금액"), PLtxtBack[Box::Amount], true);
    AddFieldRow(g2, row++, 0, title("비고사항"), PLtxtBack[Box::Remark], false);
    // row is 8 after the last field, so row 7, the remark row, takes the spare height.
    g2->setRowStretch(row - 1, 1);
    g2->setColumnStretch(1, 1);
    root->addLayout(g2, 1);
    AddSaveBar(root);

    // The month panel lies hidden until the billing month is chosen.
    PlMonth = new QFrame(this);
    PlMonth->setFrameShape(QFrame::Box);
    PlMonth->setAutoFillBackground(true);
    auto *ml = new QVBoxLayout(PlMonth);
    auto *steps = new QHBoxLayout;
    const char *arrows[] = {"<", "<<", ">", ">>"};
    // Labels are chosen by index. Indexes below MonthStep::Ok take the four arrows in order,
    // MonthStep::Ok takes 확인, and the index after it takes 취소.
    for (int k = 0; k < 6; ++k)
        cmdMonth[size_t(k)] = MakeLookupButton(
            k < MonthStep::Ok ? QString::fromLatin1(arrows[k])
            : k == MonthStep::Ok ? QStringLiteral("확인")
                                 : QStringLiteral("취소"),
            PlMonth);
    PlMonthCaption = new QLabel(PlMonth);
    PlMonthCaption->setAlignment(Qt::AlignCenter);
    steps->addWidget(cmdMonth[MonthStep::YearBack]);
    steps->addWidget(cmdMonth[MonthStep::MonthBack]);
    steps->addWidget(PlMonthCaption, 1);
    steps->addWidget(cmdMonth[MonthStep::MonthOn]);
    steps->addWidget(cmdMonth[MonthStep::YearOn]);
    ml->addLayout(steps);
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(cmdMonth[MonthStep::Ok]);
    ok->addWidget(cmdMonth[MonthStep::Cancel]);
    ml->addLayout(ok);
    // The panel belongs to no layout; BtnRentDt_Click moves it under the month field each time it
    // opens.
    PlMonth->adjustSize();
    PlMonth->hide();
}

void dlgUpdatePayment::connectControls()
{
    for (int k = 0; k < 2; ++k)
        connect(BtnRentDt[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnRentDt_Click(k); });
    for (int k = 0; k < 6; ++k)
        connect(cmdMonth[size_t(k)], &QPushButton::clicked, this, [this, k] { cmdMonth_Click(k); });
    // Clearing the paid date is ignored while BusyFlag is set; focus returns to the box.
    connect(BtnDtCan, &QPushButton::clicked, this, [this] {
        if (BusyFlag)
            return;
        ClearBox(box(Box::PaidDate));
        box(Box::PaidDate)->setFocus();
    });
    for (int i = 0; i < 8; ++i) {
        // Enter chains through the boxes. The month opens the month panel, the number goes to the
        // Overdue option, and the paid date opens its calendar. Any other box passes focus to the
        // next box, with its text selected.
        OnTextBoxKeys(box(i), i >= Box::Number && i <= Box::Amount, [this, i] {
            switch (i) {
            case Box::Month: BtnRentDt_Click(DateButton::Month); break;
            case Box::Number: OPT_STATUS[PaidStatus::Overdue]->setFocus(); break;
            case Box::PaidDate: BtnRentDt_Click(DateButton::PaidDate); break;
            default:
                box(i + 1)->setFocus();
                SelectAllText(box(i + 1));
                break;
            }
        });
    }
    // Enter in the payment type moves to the method, and in the method to the paid date, which
    // continues the chain past the combos.
    OnKeyPress(CBPAY_TYPE, [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, CBPAID_TYPE); });
    OnKeyPress(CBPAID_TYPE, [this](int &keyAscii) { MoveFocusOnEnter(keyAscii, box(Box::PaidDate)); });
    // Eight digits: "99,999,999" fills the box's ten characters.
    InstallAmountBox(box(Box::Amount), 8);
    // 250 matches the VarChar(250) of @REMARK and the limit that SaveRecord checks.
    InstallByteLimit(box(Box::Remark), 250);
    for (int i : {Box::Amount, Box::Remark})
        InstallFocusColour(box(i), PLtxtBack[size_t(i)]);
}

void dlgUpdatePayment::Form_Load()
{
    const int busy = BusyFlag;
    // The combos and the option are filled with BusyFlag at -1, so the setup does not fire
    // handlers that check it.
    BusyFlag = -1;
    CBPAY_TYPE->addItem(QStringLiteral("  -  납부타입 선택  - "), kHeading);
    // Position k holds pay type k, named from its two-digit code: position 3 is "03".
    // Sp_GetPayment and Sp_SavePayment rely on this order.
    for (int k = 1; k <= kPayTypeCount; ++k)
        CBPAY_TYPE->addItem(PayTypeName(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'))), k);
    CBPAID_TYPE->addItem(QStringLiteral("  -  결제방식 선택  - "), kHeading);
    // Payment methods use a one-digit code: position 2 is "2".
    for (int k = 1; k <= kPaidTypeCount; ++k)
        CBPAID_TYPE->addItem(PaidTypeName(QString::number(k)), k);
    // A new payment starts on the first real payment type and on the method heading, so a method
    // must be picked before a Paid save.
    CBPAY_TYPE->setCurrentIndex(1);
    CBPAID_TYPE->setCurrentIndex(0);
    OPT_STATUS[PaidStatus::Paid]->setChecked(true);
    BusyFlag = busy;
}

int dlgUpdatePayment::DoModal()
{
    // A new payment with no billing month is given the current month as yyyy-MM.
    if (pboolAdd && BoxText(box(Box::Month)).trimmed().isEmpty())
        SetBoxText(box(Box::Month), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    exec();
    return 0;
}

void dlgUpdatePayment::Sp_GetPayment(const QString &IDX, int PAY_SEQ)
{
    // Nothing is loaded while the program is busy or for a blank contract number; the dialog keeps
    // its defaults.
    if (BusyFlag || IDX.trimmed().isEmpty())
        return;
    Recordset r;
    PositionalArgs<HistoryRowArg::Index> payment;
    payment[HistoryRowArg::Contract] = IDX.trimmed();
    payment[HistoryRowArg::Seq] = PAY_SEQ;
    if (!LoadRecord(QStringLiteral("sGet_PAYMENT"), payment.list(),
                    QStringLiteral("입금수정 : 해당 입금 정보를 찾을 수 없습니다. 다시 조회하여 주십시오."), windowTitle(),
                    r))
        return;
    const auto text = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    SetBoxText(box(Box::Contract), IDX.trimmed());
    SetBoxText(box(Box::Month), text("PAIDMONTH"));
    SetBoxText(box(Box::Number), text("PAYMENT_SEQ"));
    SetBoxText(box(Box::PaidDate), text("PAID_DATE"));
    SetBoxText(box(Box::Remark), text("REMARK"));
    SetBoxText(box(Box::Amount),
               r.IsNull(QStringLiteral("PAID_AMT"))
                   ? QString()
                   : FormatThousands(r.Value(QStringLiteral("PAID_AMT")).toLongLong()));
    // Only "1" selects Paid; any other stored status, empty included, shows as Overdue.
    OPT_STATUS[text("PAID_STATUS") == QLatin1String("1") ? PaidStatus::Paid : PaidStatus::Overdue]->setChecked(true);
    // Turns a stored code into a combo position: "03" gives 3. A code that is not a number, or
    // lies outside 1..count, gives 0, the heading.
    const auto position = [](const QString &code, int count) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && n >= 1 && n <= count ? n : 0;
    };
    CBPAY_TYPE->setCurrentIndex(position(text("PAY_TYPE"), kPayTypeCount));
    CBPAID_TYPE->setCurrentIndex(position(text("PAID_TYPE"), kPaidTypeCount));
    ShowStamps(r, "REG_DATE", "REG_ADMIN_NM", "EDIT_DATE", "EDIT_ADMIN_NM");
    ShowLoaded();
}

void dlgUpdatePayment::SaveRecord()
{
    // Editing a stored payment needs update rights on "D0000"; adding is not checked here.
    if (!pboolAdd && !CanUpdate(QStringLiteral("D0000")))
        return;
    if (!CheckRequiredText(box(Box::Month), QStringLiteral("청구월"))
        || !CheckRequiredText(box(Box::PaidDate), QStringLiteral("납부일시 또는 납부예정일"))
        || !CheckRequiredText(box(Box::Amount), QStringLiteral("납부금액")))
        return;
    // Position 0 is the heading, so a payment type must be chosen.
    if (CBPAY_TYPE->currentIndex() < 1) {
        MsgBox(QStringLiteral("필수항목 : 납부타입은 반드시 선택 하여 주십시오.!"), MsgIcon::Critical, MsgButtons::OK,
               windowTitle());
        CBPAY_TYPE->setFocus();
        return;
    }
    // A method is required only for a Paid payment. An Overdue one may stay on the heading, and a
    // null method is then saved.
    if (OPT_STATUS[PaidStatus::Paid]->isChecked() && CBPAID_TYPE->currentIndex() < 1) {
        MsgBox(QStringLiteral("필수항목 : 결제방식은 반드시 선택 하여 주십시오.!"), MsgIcon::Critical, MsgButtons::OK,
               windowTitle());
        CBPAID_TYPE->setFocus();
        return;
    }
    if (!TextsFit({FieldLimit{box(Box::Remark), QStringLiteral("비고사항"), 250, BoxText(box(Box::Remark)).trimmed()}}))
        return;
    // The customer name is read before the write, for the caption that reports the save.
    const QString customer = BoxText(box(Box::Customer)).trimmed();
    // A refused or failed save keeps the dialog open with what was typed.
    if (!WriteRecord([this] { return Sp_SavePayment(); }))
        return;
    ReportSavedInCaption(customer + QStringLiteral("님에 대한 입금처리를 "));
    // 1 matches the payments index of dlgUpdateContract::Sp_ShowReportList; the refresh runs only
    // when the contract dialog opened this one.
    if (pFrm.trimmed() == kContractDialogName)
        RefreshContractHistory(1);
    FinishSave(QString(), {});
}

bool dlgUpdatePayment::Sp_SavePayment()
{
    SetBusyCursor(-1, this);
    std::optional<qint64> amount;
    std::optional<qint64> seq;
    // AmountOfText may throw DbException on text it cannot read; the busy cursor is cleared and
    // the error shown before giving up. An empty optional is sent as a null parameter.
    try {
        amount = AmountOfText(BoxText(box(Box::Amount)).trimmed());
        seq = AmountOfText(BoxText(box(Box::Number)).trimmed());
    } catch (const DbException &e) {
        SetBusyCursor(0, this);
        DbShowError(e.error());
        return false;
    }
    const int pay = CBPAY_TYPE->currentIndex();
    const int paid = CBPAID_TYPE->currentIndex();
    // NewSaveCommand is given both the insert and the update procedure names; the parameters below
    // are the same for either.
    NewSaveCommand(QStringLiteral("sI_Payment"), QStringLiteral("sU_Payment"));
    AddInput("@CONTRACTID", DbType::Char, 13, BoxValue(box(Box::Contract)));
    AddInput("@PAYMENT_SEQ", DbType::Integer, 0, seq ? QVariant(*seq) : QVariant());
    AddInput("@PAIDMONTH", DbType::Char, 7, BoxValue(box(Box::Month)));
    AddInput("@PAID_DATE", DbType::Char, 10, BoxValue(box(Box::PaidDate)));
    AddInput("@PAID_STATUS", DbType::Char, 1,
             OPT_STATUS[PaidStatus::Paid]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Positions become codes: pay type position 3 sends "03", method position 2 sends "2", and a
    // heading sends null.
    AddInput("@PAY_TYPE", DbType::Char, 2,
             pay < 1 ? QVariant() : QVariant(QStringLiteral("%1").arg(pay, 2, 10, QLatin1Char('0'))));
    AddInput("@PAID_TYPE", DbType::Char, 1, paid < 1 ? QVariant() : QVariant(QString::number(paid)));
    AddInput("@PAID_AMT", DbType::BigInt, 0, amount ? QVariant(*amount) : QVariant());
    AddInput("@REMARK", DbType::VarChar, 250, BoxValue(box(Box::Remark)));
    AddInput("@REG_ADMIN", DbType::Char, 10, ArgText(CurrentAdminId));
    // The procedure answers through @runflag and @retVal; "T" in @runflag is the only success.
    DbCommand.Append(QStringLiteral("@runflag"), DbType::VarChar, ParamDir::Output, 1, QVariant());
    DbCommand.Append(QStringLiteral("@retVal"), DbType::VarChar, ParamDir::Output, 200, QVariant());
    if (!DbCommand.Execute()) {
        SetBusyCursor(0, this);
        return false; // reported
    }
    const bool ok = DbCommand.Parameter(QStringLiteral("@runflag")).toString().trimmed() == QLatin1String("T");
    SetBusyCursor(0, this);
    // A refusal shows the reason the procedure returned in @retVal and yields false.
    if (!ok)
        MsgBox(QStringLiteral("수납실패 : ") + DbCommand.Parameter(QStringLiteral("@retVal")).toString().trimmed(),
               MsgIcon::Critical, MsgButtons::OK, windowTitle());
    return ok;
}

void dlgUpdatePayment::BtnRentDt_Click(int index)
{
    if (index == DateButton::Month) {
        // With the calendar open the month button only closes it.
        if (PlMonthView->isVisible()) {
            PlMonthView->hide();
            return;
        }
        QString month = BoxText(box(Box::Month)).trimmed();
        if (month.isEmpty())
            month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        // The caption shows the month with dots (yyyy.MM), which panelMonth reads back.
        PlMonthCaption->setText(month.replace(QLatin1Char('-'), QLatin1Char('.')));
        // The panel is placed just below the month's frame, in dialog coordinates.
        PlMonth->move(PLtxtBack[Box::Month]->mapTo(this, QPoint(0, PLtxtBack[Box::Month]->height())));
        PlMonth->show();
        PlMonth->raise();
    } else if (index == DateButton::PaidDate) {
        // Opening the paid-date calendar closes the month panel, so the two are not open at once.
        PlMonth->hide();
        OpenCalendarBelow(DateButton::PaidDate, PLtxtBack[Box::PaidDate]);
    }
}

void dlgUpdatePayment::cmdMonth_Click(int index)
{
    if (BusyFlag)
        return;
    // Every step works from the caption's month, not from the box, so the box changes only on 확인.
    const QDate month = panelMonth(PlMonthCaption);
    const auto show = [this](const QDate &d) { PlMonthCaption->setText(d.toString(QStringLiteral("yyyy.MM"))); };
    switch (index) {
    // addMonths crosses year ends: from month 1, a step back lands on month 12 of the year before.
    case MonthStep::MonthBack: show(month.addMonths(-1)); break;
    case MonthStep::YearBack: show(month.addYears(-1)); break;
    case MonthStep::MonthOn: show(month.addMonths(1)); break;
    case MonthStep::YearOn: show(month.addYears(1)); break;
    case MonthStep::Ok:
        // 확인 writes the browsed month as yyyy-MM; 취소 leaves the box as it was.
        SetBoxText(box(Box::Month), month.toString(QStringLiteral("yyyy-MM")));
        PlMonth->hide();
        break;
    case MonthStep::Cancel: PlMonth->hide(); break;
    default: break;
    }
}
