/*
 * A search dialog for picking one source row for a tax invoice item. pType picks the list:
 * rental-order payments or purchased goods. SetSpreadTitle lays out the grid from that mode's
 * column table, and Sp_GetTaxTarget re-lays it out whenever pType has changed since the last
 * layout. QueryArguments turns the filters into the stored procedure's positional arguments, and
 * the result is bound to the grid. BusyFlag at -1 shuts out every search path while the load or a
 * query runs. pFrm counts the shows, so only the first show after Form_Load searches on its own.
 */
#include "dlgUpdateTaxTarget.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "SpreadGrid.h"
#include "ProcSupport.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The search box's limit in bytes, applied by InstallByteLimit.
constexpr int kSearchLimit = 100;

// One grid column of a mode. Entry i of a table describes grid column i + 1, because grid columns
// count from 1.
struct TargetColumn {
    const char *heading;
    double width; // 0: hidden
    int align;    // 0 left, 1 right, 2 centre
    bool number;
    QRgb back; // 0: none
};

// Payments of rental orders.
const TargetColumn kPaymentColumns[kTaxTargetPaymentCols] = {
    {"", 0, 0, false, 0},
    {"", 0, 0, false, 0},
    {"", 0, 0, false, 0},
    {"발행", 7, 2, false, 0},
    {"청구월", 7, 2, false, qRgb(247, 252, 241)},
    {"구분", 6.5, 2, false, qRgb(241, 243, 250)},
    {"수납일시", 9, 2, false, 0},
    {"타입", 9, 2, false, 0},
    {"결제방식", 0, 0, false, 0},
    {"수납금액", 9, 1, true, qRgb(228, 234, 244)},
    {"대여구분", 0, 2, false, 0},
    {"상품명", 13, 0, false, 0},
    {"이외", 4, 2, false, 0},
    {"계약기간", 18, 2, false, 0},
    {"고객성명", 12, 0, false, 0},
    {"회사명", 10, 0, false, 0},
    {"생일/사업자", 12, 0, false, 0},
    {"휴대번호", 11, 0, false, 0},
    {"보증인", 9, 0, false, qRgb(241, 243, 250)},
    {"보증(전)", 11, 0, false, 0},
    {"이메일", 15, 0, false, 0},
    {"비고사항", 40, 0, false, 0},
};

// Purchased goods.
const TargetColumn kGoodsColumns[kTaxTargetGoodsCols] = {
    {"", 0, 0, false, 0},
    {"구입일시", 10, 2, false, qRgb(255, 255, 214)},
    {"구입처", 13, 0, false, qRgb(247, 252, 241)},
    {"상품번호", 0, 2, false, 0},
    {"", 0, 0, false, 0},
    {"", 0, 0, false, 0},
    {"", 0, 0, false, 0},
    {"상품명", 20, 0, false, qRgb(241, 243, 250)},
    {"구분", 8, 2, false, 0},
    {"규격", 0, 0, false, 0},
    {"시리얼", 11, 0, false, 0},
    {"매입금액", 9, 1, true, qRgb(247, 252, 241)},
    {"세액", 9, 1, true, qRgb(247, 252, 241)},
    {"합계금액", 9, 1, true, qRgb(247, 252, 241)},
    {"영업소", 10, 2, false, 0},
    {"비고사항", 40, 0, false, 0},
};

// The picker's date as eight digits, year then month then day, which is the form the list
// procedures take for From and To.
QVariant ymd(const QDateEdit *d)
{
    return d->date().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

dlgUpdateTaxTarget::dlgUpdateTaxTarget(QWidget *parent)
    : PickerDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdateTaxTarget"));
    setWindowTitle(QStringLiteral("세금계산서 발행대상"));
    buildLayout();
    Form_Load();
    resize(980, 560);
}

void dlgUpdateTaxTarget::buildLayout()
{
    // Top to bottom: title, period and combo filters, search line, note, grid with the hidden
    // LimitLine, then the count and the Choose/Close bar.
    auto *root = new QVBoxLayout(this);
    PLTitle = new QLabel(QStringLiteral("세금계산서 발행대상"), this);
    PLTitle->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(214, 223, 236); font-weight: bold; "
                                          "padding: 4px; }"));
    root->addWidget(PLTitle);

    auto *dates = new QHBoxLayout;
    lblKey = new QLabel(QStringLiteral("입금일시"), this);
    dates->addWidget(lblKey);
    // The "~" label goes in only after the first picker, so the line reads as From ~ To.
    for (size_t i = 0; i < DTPicker.size(); ++i) {
        DTPicker[i] = new QDateEdit(this);
        DTPicker[i]->setCalendarPopup(true);
        DTPicker[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dates->addWidget(DTPicker[i]);
        if (i == 0)
            dates->addWidget(new QLabel(QStringLiteral("~"), this));
    }
    dates->addSpacing(12);
    dates->addWidget(new QLabel(QStringLiteral("발행여부"), this));
    CbStatus = new QComboBox(this);
    dates->addWidget(CbStatus);
    dates->addWidget(new QLabel(QStringLiteral("수납타입"), this));
    CbType = new QComboBox(this);
    dates->addWidget(CbType);
    dates->addStretch();
    root->addLayout(dates);

    auto *search = new QHBoxLayout;
    Label8 = new QLabel(QStringLiteral("발행대상"), this);
    search->addWidget(Label8);
    PLtxtBack = new QFrame(this);
    PLtxtBack->setFrameShape(QFrame::StyledPanel);
    PLtxtBack->setAutoFillBackground(true);
    auto *back = new QHBoxLayout(PLtxtBack);
    back->setContentsMargins(2, 2, 2, 2);
    txtSerch = new QLineEdit(PLtxtBack);
    back->addWidget(txtSerch);
    search->addWidget(PLtxtBack, 1);
    BtnSelect = new QPushButton(QStringLiteral("찾기"), this);
    search->addWidget(BtnSelect);
    Label2 = new QLabel(QStringLiteral("(고객성명, 회사명, 생년월일/사업자, 전화번호,담당자등)"), this);
    search->addWidget(Label2);
    root->addLayout(search);

    Label5 = new QLabel(QStringLiteral("(신용카드 수납금액은 해당 세금계산서 발행 대상에서 제외가 됩니다.)"), this);
    root->addWidget(Label5);

    fpSpread = new SpreadGrid(this);
    root->addWidget(fpSpread, 1);
    LimitLine = new QLabel(this);
    LimitLine->hide();
    root->addWidget(LimitLine);

    auto *bar = new QHBoxLayout;
    lblCnt = new QLabel(QStringLiteral("총 0건의 거래자료가 설정 되었습니다."), this);
    bar->addWidget(lblCnt);
    bar->addStretch();
    BtnFunc[Func::Choose] = new QPushButton(QStringLiteral("선택(F2)"), this);
    BtnFunc[Func::Close] = new QPushButton(QStringLiteral("닫기(E)"), this);
    // With autoDefault off, no button becomes the dialog's default, so Enter in the search box
    // does not also click one.
    for (QPushButton *b : BtnFunc) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    BtnSelect->setAutoDefault(false);
    root->addLayout(bar);

    InstallByteLimit(txtSerch, kSearchLimit);
    SetupSearchBox(txtSerch, PLtxtBack, [this] { BtnSelect_Click(); });
    // Both buttons' clicks go through Guarded. The search box's own submit path is set up by
    // SetupSearchBox.
    connect(BtnSelect, &QPushButton::clicked, this, Guarded(this, [this] { BtnSelect_Click(); }));
    for (int i = 0; i < 2; ++i)
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex calls in
    // Form_Load start no search.
    for (QComboBox *c : {CbStatus, CbType})
        connect(c, &QComboBox::activated, this, [this] { BtnSelect_Click(); });
    for (QDateEdit *d : DTPicker) {
        // A date chosen in the drop-down calendar searches at once.
        connect(d->calendarWidget(), &QCalendarWidget::clicked, this, [this] { BtnSelect_Click(); });
        connect(d->calendarWidget(), &QCalendarWidget::activated, this, [this] { BtnSelect_Click(); });
    }
    // A choice made on the grid takes the same path as the Choose button.
    ChooseOnGrid(fpSpread, [this] { BtnFunc_Click(Func::Choose); });
}

void dlgUpdateTaxTarget::Form_Load()
{
    // While BusyFlag is -1, BtnSelect_Click and Sp_GetTaxTarget return at once, so filling the
    // filters here starts no query. The caller's value is put back at the end.
    const int busy = BusyFlag;
    BusyFlag = -1;
    const QDate today = QDate::currentDate();
    // The period starts on day 1 of the month three months back. A day in month 5 gives day 1 of
    // month 2 of the same year, and a day in month 2 gives day 1 of month 11 of the year before.
    const QDate back = today.addMonths(-3);
    DTPicker[Period::From]->setDate(QDate(back.year(), back.month(), 1));
    DTPicker[Period::To]->setDate(today);
    CbStatus->clear();
    CbStatus->addItems({QStringLiteral("    -  발행여부  -"), QStringLiteral("미발행"), QStringLiteral("발행완료")});
    // Index 1 is the first real choice after the caption item, so the list opens filtered on that
    // state. CbType stays on its caption, which means no filter.
    CbStatus->setCurrentIndex(1);
    CbType->clear();
    CbType->addItems({QStringLiteral("     -  수납여부  -"), QStringLiteral("입금"), QStringLiteral("미수")});
    CbType->setCurrentIndex(0);
    SetSpreadTitle();
    // Reset to "0" so that the next showEvent runs the first search.
    pFrm = QStringLiteral("0");
    BusyFlag = busy;
}

void dlgUpdateTaxTarget::SetSpreadTitle()
{
    const bool payments = pType == kTaxTargetPayments;
    const TargetColumn *columns = payments ? kPaymentColumns : kGoodsColumns;
    const int count = payments ? kTaxTargetPaymentCols : kTaxTargetGoodsCols;
    InitSpreadStyle(fpSpread);
    // The first 6 payment columns or 8 goods columns stay in view while scrolling sideways.
    fpSpread->SetFrozenCols(payments ? 6 : 8);
    if (payments) {
        fpSpread->SetRowHeight(0, 16);
        fpSpread->SetRowHeight(-1, 16);
    }
    fpSpread->SetMaxCols(count);
    for (int c = 1; c <= count; ++c) {
        const TargetColumn &col = columns[c - 1];
        fpSpread->SetColHeader(c, QString::fromUtf8(col.heading));
        if (col.width > 0)
            fpSpread->SetColWidth(c, col.width);
        SetSpreadColAlign(fpSpread, c, col.align);
        if (col.number)
            SetSpreadNumberCol(fpSpread, c);
        if (col.back != 0)
            fpSpread->SetColBackColor(c, QColor(col.back));
        // A width of 0 hides the column. The goods list's key and spec columns stay loaded but
        // hidden, and ItemOfRow can still read them.
        SetSpreadColHidden(fpSpread, c, col.width <= 0);
    }
    fpSpread->SetMaxRows(0);
    // Recorded so that Sp_GetTaxTarget rebuilds the columns only when pType has changed since this
    // layout.
    m_laidOutType = pType;
    // The payment filters play no part in the goods list.
    lblKey->setText(payments ? QStringLiteral("입금일시") : QStringLiteral("구입일시"));
}

QVariantList dlgUpdateTaxTarget::QueryArguments() const
{
    const QVariant text = ArgText(txtSerch->text());
    const QVariant agent = ArgText(CurrentAgentId);
    if (pType != kTaxTargetPayments) {
        using namespace TaxTargetGoodArg;
        PositionalArgs<Index> args;
        args[Text] = text;
        args[From] = ymd(DTPicker[Period::From]);
        args[To] = ymd(DTPicker[Period::To]);
        args[Agent] = agent;
        return args.list();
    }
    using namespace TaxTargetPaymentArg;
    PositionalArgs<Index> args;
    const int status = CbStatus->currentIndex();
    const int type = CbType->currentIndex();
    args[Text] = text;
    // Index 0 is the caption item, so that argument stays null and does not filter. Index 1 sends
    // "0" and index 2 sends "1". CbType maps the same way.
    if (status >= 1)
        args[Issued] = QString::number(status - 1);
    if (type >= 1)
        args[PayStatus] = QString::number(type - 1);
    args[From] = ymd(DTPicker[Period::From]);
    args[To] = ymd(DTPicker[Period::To]);
    args[Agent] = agent;
    return args.list();
}

void dlgUpdateTaxTarget::Sp_GetTaxTarget()
{
    // Returns while Form_Load or an earlier query holds the flag. A calendar click during a query
    // is therefore dropped, not queued.
    if (BusyFlag)
        return;
    if (m_laidOutType != pType)
        SetSpreadTitle();
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    // A failed open is tried once more before the procedure call.
    if (!DbOpen())
        DbOpen();
    const QString procedure =
        pType == kTaxTargetPayments ? QStringLiteral("sR_TaxTarget_Pay") : QStringLiteral("sR_TaxTarget_Good");
    const bool ok = DbOpenProc(procedure, QueryArguments());
    // The grid is cleared only on success. After a failed call the previous rows stay in view.
    if (ok) {
        fpSpread->SetMaxRows(0);
        BindSpread(DbRecordset);
        DbClose(); // a failure was reported, and the connection closed, by the error routine
    }
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
    // Focus moves to the grid only when there is something to choose and the dialog is on screen.
    // A search run from showEvent counts as visible.
    if (ok && fpSpread->MaxRows() > 0 && isVisible())
        fpSpread->setFocus();
}

void dlgUpdateTaxTarget::BtnSelect_Click()
{
    if (BusyFlag)
        return;
    Sp_GetTaxTarget();
}

void dlgUpdateTaxTarget::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    // A choice from an empty list ends like a cancel: the form stays as it was.
    if (index == Func::Choose)
        Choose();
    else
        Cancel();
}

int dlgUpdateTaxTarget::TargetRow() const
{
    // The Tag is trimmed and must be "TAX" followed by one character. "TAX3" gives row 2. "TAX0",
    // "TAX12" and "TAXa" give -1; "a" reads as 0.
    const QString tag = property("Tag").toString().trimmed();
    if (!tag.startsWith(QLatin1String("TAX")) || tag.size() != 4)
        return -1;
    const int n = tag.right(1).toInt();
    return n >= 1 && n <= 4 ? n - 1 : -1;
}

TaxPickedItem dlgUpdateTaxTarget::ItemOfRow(int mode, SpreadGrid *grid, int row)
{
    // Every column of the row is read, hidden ones included, trimmed and in column order.
    // PickedItemFromRow then takes the fields by the mode's positions. Being static, this can be
    // called on the picker's grid after the dialog has closed.
    QStringList cells;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        cells << GetSpreadCellTrim(grid, c, row);
    return PickedItemFromRow(mode, cells);
}

void dlgUpdateTaxTarget::showEvent(QShowEvent *event)
{
    // A show during a running query neither searches nor counts.
    PickerDialog::showEvent(event);
    if (BusyFlag)
        return;
    // Only the first activation after the load searches.
    const int activations = pFrm.toInt();
    if (activations == 0)
        BtnSelect_Click();
    pFrm = QString::number(activations + 1);
}
