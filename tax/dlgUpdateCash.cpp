/*
 * A cash book entry editor and the VAT split used by it. buildLayout creates seven field boxes
 * indexed by Box, and connectControls wires buttons, Enter keys and input limits to them. Dates
 * and picked codes sit in each box's "Tag" property, beside the text shown. LoadCashPayment fills
 * the form from sGet_CashPayment. save checks required fields, rights and amounts, then
 * Sp_SaveCashPayment builds sI_CashPayment or sU_CashPayment on the shared DbCommand. BusyFlag,
 * held at -1 while code fills the form, makes the handlers do nothing in the meantime.
 */
#include "dlgUpdateCash.h"

#include "Calendar.h"
#include "CalendarPanel.h"
#include "ActionGuard.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "TaxAmounts.h"
#include "dlgSerchCashCode.h"
#include "procedures_etc.h"
#include "ProcSupport.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The dynamic property each box keeps its code or ISO date under, read by tag() and setTag();
// PlRentKey keeps the entry's key under it too.
const char *const kTag = "Tag";
// The screen code whose insert or update right save asks for.
const QString kScreen = QStringLiteral("D0001");
const QString kSubjectPicker = QStringLiteral("dlgSerchCashCode");
const QString kCodePicker = QStringLiteral("dlgBasicCode");
// Handed as the argument of the basic code picker in choosePayType.
const QString kPayTypeCodes = QStringLiteral("03");
using Box = dlgUpdateCash::Box;
// Amount box colours, applied by showKind: one for receipts, the other for payments.
const QString kReceiptColour = QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;");
const QString kPaymentColour = QStringLiteral("color: rgb(0, 64, 0); font-weight: bold;");

// The text shown in the date box: the date followed by the day name from GetDayOfWeekName. The ISO
// form goes to the Tag.
QString longDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetDayOfWeekName(d);
}

// x / d rounded to the nearest whole number, a half to the even one.
qint64 divideHalfEven(qint64 x, qint64 d)
{
    // Truncated quotient and remainder. For x = 35, d = 10 this gives q = 3 and r = 5.
    qint64 q = x / d;
    const qint64 r = x % d;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    // The direction that moves q away from zero: +1 when x and d have the same sign, otherwise -1.
    const qint64 sign = (x < 0) == (d < 0) ? 1 : -1;
    // Rounds away from zero when twice the remainder exceeds |d|, and on an exact half only when q
    // is odd. So 35/10 gives 4, 25/10 gives 2 and -35/10 gives -4.
    if (twice > (d < 0 ? -d : d) || (twice == (d < 0 ? -d : d) && (q % 2 != 0)))
        q += sign;
    return q;
}

// A blank box gives a null QVariant; otherwise the text FormatAmountText makes of it, read as a
// whole number (QString::toLongLong gives 0 when that text is no number).
QVariant numberOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return FormatAmountText(t, QString()).toLongLong();
}

} // namespace

std::optional<qint64> CashVatPart(const QString &amountText)
{
    // Unreadable amounts, and amounts beyond plus or minus 900000000000000, give no VAT part.
    const std::optional<qint64> amount = ParseTaxAmount(amountText.trimmed());
    if (!amount || *amount > 900000000000000LL || *amount < -900000000000000LL)
        return std::nullopt;
    // In ten-thousandths of a won, as a currency of four decimals.
    const qint64 a = *amount * 10000;
    // The net is a*10/11, that is the amount divided by 1.1 at four decimals. For an amount of
    // 1000: a = 10,000,000 and net = 9,090,909 (remainder 1 rounds down).
    const qint64 net = divideHalfEven(a * 10, 11);
    // Back to whole won. From the example above, a - net = 909,091, which divided by 10000 is 90
    // remainder 9091 and rounds up to 91. An amount of 11000 gives exactly 1000.
    return divideHalfEven(a - net, 10000);
}

dlgUpdateCash::dlgUpdateCash(QWidget *parent)
    : EditDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdateCash"));
    setWindowTitle(QStringLiteral("출납등록"));
    buildLayout();
    connectControls();
    // BusyFlag is held at -1 while the initial date goes in and is then restored, so any handler
    // that checks it ignores this change.
    const int busy = BusyFlag;
    BusyFlag = -1;
    setDate(QDate::currentDate());
    BusyFlag = busy;
}

void dlgUpdateCash::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    PlRentKey = new QLabel(QStringLiteral(" 출납정보"), this);
    PlRentKey->setStyleSheet(QStringLiteral("font-weight: bold;"));
    root->addWidget(PlRentKey);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgb(128, 128, 0);"));
    root->addWidget(line);

    auto *grid = new QGridLayout;
    // Caption label for the left column of the grid.
    const auto caption = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setFrameShape(QFrame::Panel);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(110);
        return l;
    };
    // Wraps a box in a framed panel and stores the frame in PLtxtBack at the box's index;
    // InstallFocusColour later pairs them by that index.
    const auto panel = [this](int index, QWidget *box) {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::Box);
        auto *l = new QHBoxLayout(f);
        l->setContentsMargins(1, 1, 1, 1);
        l->addWidget(box);
        PLtxtBack[size_t(index)] = f;
        return f;
    };
    // Remark is the only QPlainTextEdit; every other box is a QLineEdit. text(), setText() and the
    // static_casts below rely on this split.
    for (int i = 0; i < 7; ++i) {
        if (i == Box::Remark) {
            auto *remark = new QPlainTextEdit(this);
            remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            remark->setFixedHeight(64);
            txtUpdate[size_t(i)] = remark;
        } else {
            txtUpdate[size_t(i)] = new QLineEdit(this);
        }
    }
    // These three boxes change only through the calendar, the pickers or the X buttons, which also
    // set or clear their Tags.
    for (int i : {Box::Date, Box::Subject, Box::PayType}) {
        auto *e = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background: rgb(247, 247, 247);"));
    }
    static_cast<QLineEdit *>(txtUpdate[Box::Date])->setAlignment(Qt::AlignCenter);
    static_cast<QLineEdit *>(txtUpdate[Box::Amount])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QLineEdit *>(txtUpdate[Box::Vat])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    OptType[Kind::Receipt] = new QRadioButton(QStringLiteral(" 수  입"), this);
    OptType[Kind::Payment] = new QRadioButton(QStringLiteral(" 지 출"), this);
    OptType[Kind::Receipt]->setChecked(true);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(OptType[Kind::Receipt]);
    kinds->addWidget(OptType[Kind::Payment]);
    kinds->addStretch(1);
    grid->addWidget(caption(QStringLiteral("구    분")), 0, 0);
    grid->addLayout(kinds, 0, 1);

    BtnDtSelect.front() = new QPushButton(QStringLiteral("…"), this);
    BtnSelect[Pick::Subject] = new QPushButton(QStringLiteral("…"), this);
    BtnSelect[Pick::PayType] = new QPushButton(QStringLiteral("…"), this);
    BtnCancel[Pick::Subject] = new QPushButton(QStringLiteral("X"), this);
    BtnCancel[Pick::PayType] = new QPushButton(QStringLiteral("X"), this);
    LblTypeNm = caption(QStringLiteral("수입금액"));
    Check1 = new QCheckBox(QStringLiteral("부 가 세"), this);
    // Puts one labelled row in the grid: the caption, the box's panel stretched, then any extra
    // widgets to its right.
    const auto row = [&](int r, QWidget *title, int index, std::initializer_list<QWidget *> extra) {
        grid->addWidget(title, r, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(panel(index, txtUpdate[size_t(index)]), 1);
        for (QWidget *w : extra)
            h->addWidget(w);
        grid->addLayout(h, r, 1);
    };
    row(1, caption(QStringLiteral("일    시")), Box::Date, {BtnDtSelect.front()});
    row(2, caption(QStringLiteral("계정과목")), Box::Subject, {BtnSelect[Pick::Subject], BtnCancel[Pick::Subject]});
    row(3, caption(QStringLiteral("대    상")), Box::Target, {});
    row(4, LblTypeNm, Box::Amount, {});
    // The VAT check box stands in the caption column of the VAT row; clicking it fills the VAT
    // from the amount.
    row(5, Check1, Box::Vat, {new QLabel(QStringLiteral("(Vat가 포함되어 있습니다.)"), this)});
    row(6, caption(QStringLiteral("결제방식")), Box::PayType, {BtnSelect[Pick::PayType], BtnCancel[Pick::PayType]});
    row(7, caption(QStringLiteral("적    요")), Box::Remark, {});
    root->addLayout(grid);

    for (QLabel *&stamp : LblRegDt) {
        stamp = new QLabel(this);
        stamp->setTextFormat(Qt::PlainText); // staff names are data, never markup
    }
    root->addWidget(LblRegDt[Stamp::Registered]);
    root->addWidget(LblRegDt[Stamp::Changed]);

    auto *bar = new QHBoxLayout;
    BtnFunc[Func::Save] = new QPushButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = new QPushButton(QStringLiteral("닫기(E)"), this);
    bar->addStretch(1);
    bar->addWidget(BtnFunc[Func::Save]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);

    // The calendar lies over the form, hidden until asked for.
    PlMonthView = new CalendarPanel(QStringLiteral("취소"), this);
    MonthView = PlMonthView->MonthView;
    btnMonthView = PlMonthView->btnMonthView;

    // No button is default or auto-default, so Enter in a box reaches the key handlers below
    // instead of pressing a button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    txtUpdate[Box::Amount]->setStyleSheet(kReceiptColour);
    // Tab runs down the boxes in Box order, from the date to the remark.
    setTabOrder(txtUpdate[Box::Date], txtUpdate[Box::Subject]);
    for (int i = Box::Subject; i < Box::Remark; ++i)
        setTabOrder(txtUpdate[size_t(i)], txtUpdate[size_t(i + 1)]);
    resize(560, 460);
}

void dlgUpdateCash::connectControls()
{
    connect(BtnFunc[Func::Save], &QPushButton::clicked, this, Guarded(this, [this] { BtnFunc_Click(Func::Save); }));
    connect(BtnFunc[Func::Close], &QPushButton::clicked, this, Guarded(this, [this] { BtnFunc_Click(Func::Close); }));
    // Both radio buttons restyle the amount for the checked kind; clicks while BusyFlag is set are
    // ignored.
    for (int i = 0; i < 2; ++i)
        connect(OptType[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!BusyFlag)
                showKind(OptType[Kind::Payment]->isChecked());
        });
    connect(Check1, &QCheckBox::clicked, this, [this] {
        if (!BusyFlag)
            Check1_Click();
    });
    connect(BtnDtSelect.front(), &QPushButton::clicked, this, [this] { toggleCalendar(); });
    connect(BtnSelect[Pick::Subject], &QPushButton::clicked, this, Guarded(this, [this] {
                if (!BusyFlag)
                    chooseSubject();
            }));
    connect(BtnSelect[Pick::PayType], &QPushButton::clicked, this, Guarded(this, [this] {
                if (!BusyFlag)
                    choosePayType();
            }));
    // Each X button clears both the text and the Tag of its box (i maps Pick to Box), so the saved
    // code goes blank too.
    for (int i = 0; i < 2; ++i)
        connect(BtnCancel[size_t(i)], &QPushButton::clicked, this, [this, i] {
            if (BusyFlag)
                return;
            const int index = i == Pick::Subject ? Box::Subject : Box::PayType;
            setText(index, QString());
            setTag(index, QString());
            txtUpdate[size_t(index)]->setFocus();
        });
    connect(PlMonthView, &CalendarPanel::picked, this, &dlgUpdateCash::takeDay);

    // Enter has a meaning per box. Other keys are passed through, and only the amount and VAT
    // boxes filter them to numeric input.
    for (int i = 0; i < 7; ++i) {
        OnKeyPress(txtUpdate[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter) {
                if (i == Box::Amount || i == Box::Vat)
                    FilterNumericKey(keyAscii);
                return;
            }
            switch (i) {
            case Box::Date:
                // Enter on the date opens or closes the calendar rather than moving on.
                keyAscii = 0;
                toggleCalendar();
                break;
            case Box::Subject: {
                keyAscii = 0;
                // The picker opens only when the ActionGuard allows it and the form is not busy;
                // either way the key is swallowed.
                const ActionGuard guard(this);
                if (guard && !BusyFlag)
                    RunAction([this] { chooseSubject(); });
                break;
            }
            case Box::PayType: {
                keyAscii = 0;
                const ActionGuard guard(this);
                if (guard && !BusyFlag)
                    RunAction([this] { choosePayType(); });
                break;
            }
            case Box::Remark:
                // In the remark, Enter adds a new line instead of moving focus.
                AppendNewLineOnEnter(keyAscii, txtUpdate[size_t(i)]);
                break;
            default:
                // Target, amount and VAT pass focus to the next Box index (target to amount,
                // amount to VAT, VAT to payment method) and select its text.
                MoveFocusOnEnter(keyAscii, txtUpdate[size_t(i + 1)]);
                SelectAllText(txtUpdate[size_t(i + 1)]);
                break;
            }
            // Every Enter is consumed here, whichever case handled it.
            keyAscii = 0;
        });
    }
    for (int i : {Box::Target, Box::Amount, Box::Vat, Box::Remark})
        InstallFocusColour(txtUpdate[size_t(i)], PLtxtBack[size_t(i)]);
    // Byte limits on the typed boxes. The subject is read-only, so its limit applies to what the
    // code sets.
    InstallByteLimit(txtUpdate[Box::Subject], 100);
    InstallByteLimit(txtUpdate[Box::Target], 50);
    InstallByteLimit(txtUpdate[Box::Remark], 255);
    // As many digits as fit the 15-character box with its commas.
    for (int i : {Box::Amount, Box::Vat}) {
        InstallByteLimit(txtUpdate[size_t(i)], 15);
        InstallAmountBox(txtUpdate[size_t(i)], 12);
    }
    InstallFormKeys();
}

QString dlgUpdateCash::text(int index) const
{
    // The remark is the only box that is no QLineEdit, so the cast failing means the plain-text
    // box.
    if (auto *e = qobject_cast<QLineEdit *>(txtUpdate[size_t(index)]))
        return e->text();
    return static_cast<QPlainTextEdit *>(txtUpdate[size_t(index)])->toPlainText();
}

void dlgUpdateCash::setText(int index, const QString &value)
{
    if (auto *e = qobject_cast<QLineEdit *>(txtUpdate[size_t(index)]))
        e->setText(value);
    else
        static_cast<QPlainTextEdit *>(txtUpdate[size_t(index)])->setPlainText(value);
}

QString dlgUpdateCash::tag(int index) const
{
    return txtUpdate[size_t(index)]->property(kTag).toString();
}

void dlgUpdateCash::setTag(int index, const QString &value)
{
    txtUpdate[size_t(index)]->setProperty(kTag, value);
}

void dlgUpdateCash::setDate(const QDate &date)
{
    // The Tag keeps the ISO date that Sp_SaveCashPayment sends as @CashDt; the text only shows it.
    setTag(Box::Date, date.toString(QStringLiteral("yyyy-MM-dd")));
    setText(Box::Date, longDate(date));
}

void dlgUpdateCash::showKind(bool payment)
{
    LblTypeNm->setText(payment ? QStringLiteral("지출금액") : QStringLiteral("수입금액"));
    txtUpdate[Box::Amount]->setStyleSheet(payment ? kPaymentColour : kReceiptColour);
}

void dlgUpdateCash::Check1_Click()
{
    // Unchecking leaves the VAT as it is. An amount CashVatPart cannot read also leaves it
    // unchanged, while 11,000 writes 1,000.
    if (!Check1->isChecked())
        return;
    if (const std::optional<qint64> vat = CashVatPart(text(Box::Amount)))
        setText(Box::Vat, FormatTaxAmount(*vat));
}

void dlgUpdateCash::toggleCalendar()
{
    // Tag 0 marks the panel as opened for this date box; takeDay only accepts picks with that tag.
    // The current Tag date is the starting day.
    if (!PlMonthView->Prepare(0, QDate::fromString(tag(Box::Date), Qt::ISODate)))
        return;
    // At its own place, top right of the form.
    PlMonthView->adjustSize();
    // 12 pixels from the right edge and 40 from the top of the form.
    PlMonthView->ShowAt({width() - PlMonthView->width() - 12, 40});
}

void dlgUpdateCash::takeDay(const QDate &date)
{
    // Days picked while the panel carries another tag are ignored.
    if (PlMonthView->Tag() == 0) {
        setDate(date);
        txtUpdate[Box::Subject]->setFocus();
    }
}

void dlgUpdateCash::chooseSubject()
{
    // The picker lists the subjects of the checked kind ("1" payments, "0" receipts). The column
    // list asks for the name, then the code, which come back in texts[0] and texts[1].
    const LookupChoice choice = PickFromLookup(
        this, kSubjectPicker, OptType[Kind::Payment]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        {dlgSerchCashCode::Col::Name, dlgSerchCashCode::Col::Code});
    if (choice.chosen) {
        setText(Box::Subject, choice.texts[0]);
        setTag(Box::Subject, choice.texts[1]);
    }
    // Focus moves on when a subject was chosen or the picker gave a non-zero result; a zero result
    // without a choice leaves focus where it was.
    if (choice.chosen || choice.result != 0)
        txtUpdate[Box::Target]->setFocus();
}

void dlgUpdateCash::choosePayType()
{
    const LookupChoice choice = PickFromLookup(this, kCodePicker, kPayTypeCodes, {BasicCodePickCol::Name, BasicCodePickCol::Code});
    if (choice.chosen) {
        setText(Box::PayType, choice.texts[0]);
        setTag(Box::PayType, choice.texts[1]);
    }
    if (choice.chosen || choice.result != 0)
        txtUpdate[Box::Remark]->setFocus();
}

bool dlgUpdateCash::LoadCashPayment(const QString &nCashCd)
{
    // Refused while another load or handler is running, or for a blank key.
    if (BusyFlag || nCashCd.trimmed().isEmpty())
        return false;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    Recordset r;
    // read is false when the procedure call fails; the form is then left untouched.
    const bool read = DbRun([&](DbSession &s) {
        ProcArgs args(QVariantList{nCashCd.trimmed()});
        r = CallProcedure(s, QStringLiteral("sGet_CashPayment"), args);
    });
    DbClose();
    BusyFlag = 0;
    if (!read)
        return false;
    // No row for the key: the message, and the form keeps its previous contents.
    if (r.RecordCount() == 0) {
        MsgBox(kCashNotFoundText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("출납등록"));
        return false;
    }
    r.MoveFirst();
    // Field reader that trims the text of the first row.
    const auto f = [&r](const char *name) { return r.Text(QString::fromLatin1(name)).trimmed(); };
    // The busy flag covers the filling, so the kind's radio buttons and other handlers stay
    // inactive while the values change.
    BusyFlag = -1;
    // The entry key stays in PlRentKey's Tag, where an update reads it back as @CashCd.
    PlRentKey->setProperty(kTag, f("CashCd"));
    const bool payment = f("CashType") == QLatin1String("1");
    OptType[payment ? Kind::Payment : Kind::Receipt]->setChecked(true);
    const QDate date = QDate::fromString(f("CashDt"), Qt::ISODate);
    setTag(Box::Date, f("CashDt"));
    // A date the ISO parse rejects is shown as stored, but still kept as the Tag.
    setText(Box::Date, date.isValid() ? longDate(date) : f("CashDt"));
    setTag(Box::Subject, f("CashTypeCd"));
    setText(Box::Subject, f("CashSubNm"));
    setText(Box::Target, f("CashTargetNm"));
    setTag(Box::Target, f("CustCd"));
    // The amount column depends on the kind: CashOAmt for a payment, CashIAmt for a receipt.
    setText(Box::Amount, FormatTaxAmount(r.Value(QString::fromLatin1(payment ? "CashOAmt" : "CashIAmt")).toLongLong()));
    setText(Box::Vat, FormatTaxAmount(r.Value(QStringLiteral("TaxAmt")).toLongLong()));
    setTag(Box::PayType, f("CashPayType"));
    setText(Box::PayType, f("CashPayTypeNm"));
    setText(Box::Remark, r.Text(QStringLiteral("Remark")).trimmed());
    showKind(payment);
    LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + f("RegDt") + QStringLiteral(", 등록자 : ")
                                         + f("AdminNm"));
    // The change stamp stays blank for an entry that was never updated.
    LblRegDt[Stamp::Changed]->setText(f("UpdateDt").isEmpty() ? QString()
                                                 : QStringLiteral("수정일시 : ") + f("UpdateDt")
                                                       + QStringLiteral(", 수정자 : ") + f("UpdateAdminNm"));
    BusyFlag = 0;
    return true;
}

void dlgUpdateCash::Sp_GetCashPayment(const QString &nCashCd)
{
    // The dialog is shown only after a successful load, so a failed load opens nothing.
    if (LoadCashPayment(nCashCd))
        exec();
}

void dlgUpdateCash::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Close) {
        hide();
        close();
        return;
    }
    save();
}

void dlgUpdateCash::save()
{
    // The required fields are checked in form order; the first empty one stops the save.
    if (!CheckRequiredText(txtUpdate[Box::Date], QStringLiteral("일시"))
        || !CheckRequiredText(txtUpdate[Box::Subject], QStringLiteral("계정과목"))
        || !CheckRequiredText(txtUpdate[Box::Target], QStringLiteral("대상"))
        || !CheckRequiredText(txtUpdate[Box::Amount], LblTypeNm->text())
        || !CheckRequiredText(txtUpdate[Box::PayType], QStringLiteral("결제방식")))
        return;
    // New entries need the insert right, loaded ones the update right.
    if (!(pboolAdd ? CanInsert(kScreen) : CanUpdate(kScreen)))
        return;
    // Amounts that hold no number are refused here, before the database.
    for (int i : {Box::Amount, Box::Vat}) {
        const QString t = text(i).trimmed();
        // A blank box and a lone "-" are let through, as is anything ParseTaxAmount reads.
        if (t.isEmpty() || t == QLatin1String("-") || ParseTaxAmount(t))
            continue;
        const QString name = i == Box::Amount ? LblTypeNm->text() : QStringLiteral("부가세");
        MsgBox(name + QStringLiteral(" : 숫자만 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::OK, name);
        txtUpdate[size_t(i)]->setFocus();
        return;
    }
    // A failed open is tried once more before the save runs.
    if (!DbOpen())
        DbOpen();
    const bool saved = Sp_SaveCashPayment();
    DbClose();
    if (!saved)
        return; // reported; the dialog keeps what was typed
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 현금출납정보를 ") + verb + QStringLiteral(" 하였습니다."), MsgIcon::Information,
           MsgButtons::OK, QStringLiteral("현금출납정보 ") + verb + QStringLiteral("완료"));
    // Hidden before accept, as in the close path.
    hide();
    accept();
}

bool dlgUpdateCash::Sp_SaveCashPayment()
{
    const bool payment = OptType[Kind::Payment]->isChecked();
    try {
        // DbCommand is shared, so it is cleared first; otherwise parameters of an earlier command
        // would stay.
        DbCommand.Clear();
        DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_CashPayment") : QStringLiteral("sU_CashPayment");
        const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
            DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
        };
        // Only an update sends the key, as the first parameter.
        if (!pboolAdd)
            add("@CashCd", DbType::Char, 13, ArgText(PlRentKey->property(kTag).toString()));
        add("@CashDt", DbType::Char, 10, ArgText(tag(Box::Date)));
        add("@CashType", DbType::Char, 1, payment ? QStringLiteral("1") : QStringLiteral("0"));
        // The subject's code goes as a number; a blank Tag becomes null through numberOrNull.
        add("@CashTypeCd", DbType::Integer, 0, numberOrNull(tag(Box::Subject)));
        const QVariant amount = numberOrNull(text(Box::Amount));
        // The amount goes into the column of the checked kind, and the other column gets 0.
        add("@CashIAmt", DbType::BigInt, 0, payment ? QVariant(qlonglong(0)) : amount);
        add("@CashOAmt", DbType::BigInt, 0, payment ? amount : QVariant(qlonglong(0)));
        add("@TaxAmt", DbType::BigInt, 0, numberOrNull(text(Box::Vat)));
        add("@CashPayType", DbType::Char, 10, ArgText(tag(Box::PayType)));
        add("@CustCd", DbType::Char, 13, ArgText(tag(Box::Target)));
        add("@CashTargetNm", DbType::VarChar, 50, ArgText(text(Box::Target)));
        add("@Remark", DbType::VarChar, 255, ArgText(text(Box::Remark)));
        add("@AdminCd", DbType::Char, 10, ArgText(CurrentAdminId));
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    if (!DbCommand.Execute())
        return false;
    // On success the saved key is kept for savedKey() and written back to PlRentKey's Tag.
    m_savedKey = pboolAdd ? DbCommand.Parameter(QStringLiteral("@CashCd")).toString().trimmed()
                          : PlRentKey->property(kTag).toString().trimmed();
    PlRentKey->setProperty(kTag, m_savedKey);
    return true;
}
