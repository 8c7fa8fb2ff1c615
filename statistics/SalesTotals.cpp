/*
 * Lays out and fills two sales-total windows. frmTOTAl_DT has one row per day, month, year or
 * date, and frmTOTAl_CODE has one row per code of its kind plus an unassigned row. Both windows
 * share the column table kSalesColumns and the sum panels of kSalesPanels. LaySalesColumns turns
 * the table into two heading rows over columns 2 to 22, with a hidden key in column 23. LoadKind
 * fills the boxes that LayoutGrid and QueryArguments later read. LayoutGrid lays columns, then
 * keyed rows, then colours. RunQuery then calls a stored procedure, fills rows by key, writes the
 * sum row and shows the count labels.
 */
#include "SalesTotals.h"

#include "CurrentUser.h"
#include "Db.h"
#include "ProcSupport.h"
#include "SpreadGrid.h"
#include "PositionalArgs.h"
#include "StatisticsProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// The key column is the last grid column: SetMaxCols takes it as the column count, and FillByKey
// matches result rows against it.
constexpr int kKeyCol = SalesCol::Key;

// One grid column's headings, width, format and colours, as LaySalesColumns reads them.
struct SalesColumn {
    int col;
    const char *top;    // heading row 1 (a group heading starts at its first column)
    const char *bottom; // heading row 2; null: the heading spans both rows
    double width;       // 0: grid default
    // True makes the column a number column through SetSpreadNumberCol; false centres it instead.
    bool number;
    QColor fore;        // painted per row by PaintSalesFore
    // Whole-column background; an invalid colour leaves the grid's own.
    QColor back;
};

// Entries run in column order from 2 to 22. An entry with both top and bottom opens a row-1
// heading over the next entries whose top is null. That heading spans four columns for Contracts
// and two for every other group.
const SalesColumn kSalesColumns[] = {
    {SalesCol::Group, "영업그룹", nullptr, 12, false, {}, {}},
    {SalesCol::Office, "영업지사", nullptr, 12, false, {}, {}},
    {SalesCol::Branch, "영업지점", nullptr, 12, false, {}, {}},
    {SalesCol::Contracts, "총매출현황", "계약건수", 10, true, QColor(0, 0, 128), {}},
    {SalesCol::BaseFee, nullptr, "기본요금", 11, true, {}, {}},
    {SalesCol::Discount, nullptr, "할인요금", 11, true, {}, {}},
    {SalesCol::Total, nullptr, "전체금액", 11, true, QColor(0, 0, 128), {}},
    {SalesCol::PaidCount, "총납부현황", "건수", 8, true, {}, {}},
    {SalesCol::PaidAmount, nullptr, "금액", 11, true, {}, {}},
    {SalesCol::OutsideCount, "외부세차", "건수", 8, true, {}, {}},
    {SalesCol::OutsideAmount, nullptr, "금액", 11, true, {}, {}},
    {SalesCol::InsideCount, "내부세차", "건수", 8, true, {}, {}},
    {SalesCol::InsideAmount, nullptr, "금액", 10, true, {}, {}},
    {SalesCol::SuppliesCount, "소모품비", "건수", 8, true, {}, {}},
    {SalesCol::SuppliesAmount, nullptr, "금액", 10, true, {}, {}},
    {SalesCol::OtherCount, "기타비용", "건수", 8, true, {}, {}},
    {SalesCol::OtherAmount, nullptr, "금액", 10, true, {}, {}},
    {SalesCol::DepositCount, "입금건수", nullptr, 0, true, {}, {}},
    {SalesCol::DepositTotal, "총입금금액", nullptr, 12, true, {}, QColor(228, 234, 244)},
    {SalesCol::ArrearsCount, "연체건수", nullptr, 0, true, {}, {}},
    {SalesCol::ArrearsTotal, "총연체금액", nullptr, 12, true, {}, QColor(253, 241, 227)},
};

// The sum-row columns handed to ShowCountLabels, in the order of SalesCount's values: contract
// count and total, deposit count and total, arrears count and total.
const QList<int> kCountCols{SalesCol::Contracts,    SalesCol::Total,        SalesCol::DepositCount,
                            SalesCol::DepositTotal, SalesCol::ArrearsCount, SalesCol::ArrearsTotal};

// Every figure column from 5 (Contracts) to 22 (ArrearsTotal), 18 in all, which WriteSumRow
// totals.
QList<int> numberCols()
{
    QList<int> cols;
    for (int c = SalesCol::Contracts; c <= SalesCol::ArrearsTotal; ++c)
        cols << c;
    return cols;
}

// Columns 1 to 23 of both windows: two heading rows, frozen label columns,
// the sales total columns and the hidden key column.
void LaySalesColumns(SpreadGrid *grid, const QString &labelHeading)
{
    InitSpreadStyle(grid);
    grid->SetColHeaderRows(2);
    grid->SetMaxCols(kKeyCol);
    // Zero rows drops the rows of any earlier layout; LayPeriodRows adds the new ones afterwards.
    grid->SetMaxRows(0);
    grid->SetRowHeight(0, 14);
    grid->SetRowHeight(-1, 20);
    // Freezing through column 4 keeps the period label and the three owner columns in view while
    // the figures scroll.
    grid->SetFrozenCols(SalesCol::Branch);
    // Column 1 takes the caller's label as its heading, spanning both heading rows.
    grid->SetHeaderText(StatisticsScreen::Col::Period, 1, labelHeading);
    grid->SetHeaderSpan(StatisticsScreen::Col::Period, 1, 1, 2);
    grid->SetColWidth(StatisticsScreen::Col::Period, 12);
    grid->SetColAlign(StatisticsScreen::Col::Period, Qt::AlignCenter);
    grid->SetColBackColor(StatisticsScreen::Col::Period, QColor(255, 255, 214));
    for (const SalesColumn &c : kSalesColumns) {
        // A top-only entry spans its column's two heading rows. Otherwise the top text, if any,
        // spans columns in row 1, and the bottom text fills row 2. For example, Contracts spans
        // columns 5 to 8, and PaidCount spans columns 9 and 10.
        if (c.top && !c.bottom) {
            grid->SetHeaderText(c.col, 1, QString::fromUtf8(c.top));
            grid->SetHeaderSpan(c.col, 1, 1, 2);
        } else {
            if (c.top) {
                grid->SetHeaderText(c.col, 1, QString::fromUtf8(c.top));
                grid->SetHeaderSpan(c.col, 1, c.col == SalesCol::Contracts ? 4 : 2, 1);
            }
            grid->SetHeaderText(c.col, 2, QString::fromUtf8(c.bottom));
        }
        // Width 0 keeps the grid default; only the deposit and arrears count columns use it, and
        // both are hidden below.
        if (c.width > 0)
            grid->SetColWidth(c.col, c.width);
        if (c.number)
            SetSpreadNumberCol(grid, c.col);
        else
            grid->SetColAlign(c.col, Qt::AlignCenter);
        if (c.back.isValid())
            grid->SetColBackColor(c.col, c.back);
    }
    grid->SetHeaderSpan(kKeyCol, 1, 1, 2);
    // A non-empty agent id marks a channel user, for whom the group, office and branch columns are
    // hidden; every other user sees them.
    const bool channelUser = !CurrentAgentId.trimmed().isEmpty();
    for (int c = SalesCol::Group; c <= SalesCol::Branch; ++c)
        grid->SetColHidden(c, channelUser);
    // The deposit and arrears counts stay hidden but are still in numberCols and kCountCols, so
    // they are summed and reach the count labels.
    grid->SetColHidden(SalesCol::DepositCount, true);
    grid->SetColHidden(SalesCol::ArrearsCount, true);
    grid->SetColHidden(kKeyCol, true);
}

// The navy figures of the contract count and total, once the rows exist.
void PaintSalesFore(SpreadGrid *grid)
{
    // Loops only over rows that exist, so it must run after LayPeriodRows; on a grid of zero rows
    // it does nothing.
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        grid->SetCellColor(SalesCol::Contracts, r, QColor(), QColor(0, 0, 128));
        grid->SetCellColor(SalesCol::Total, r, QColor(), QColor(0, 0, 128));
    }
}

// Caption and text colour of the three sum panels, which both constructors add in this order:
// contracts, deposits, arrears.
const std::pair<const char *, QColor> kSalesPanels[] = {
    {" 계약현황 :               건                      원", QColor(64, 64, 64)},
    {" 입금현황 :               건                      원", QColor(0, 0, 128)},
    {" 연체현황 :               건                      원", QColor(128, 0, 0)},
};
} // namespace

// ------------------------------------------------------------ by date

frmTOTAl_DT::frmTOTAl_DT(QWidget *parent)
    : StatisticsScreen(parent)
{
    setWindowTitle(QStringLiteral("매출현황"));
    for (const auto &[caption, colour] : kSalesPanels)
        AddSumPanel(QString::fromUtf8(caption), colour);
}

void frmTOTAl_DT::LoadKind()
{
    static const char *const captions[] = {"일별 매출현황", "월별 매출현황", "년별 매출현황", "기간 매출현황"};
    // Kinds 0 to 3 are day, month, year and date range; the clamp keeps the captions index in
    // bounds.
    const int k = qBound(0, kind(), 3);
    const QDate today = QDate::currentDate();
    SetPeriodBar(today);
    // Picture1 shows for the year and date-range kinds, and the month buttons and PlMonth show for
    // the day and month kinds.
    Picture1->setVisible(k >= 2);
    // Kind 2 defaults to last year through this year as "yyyy". Kind 3 defaults to the first of
    // this month through today as "yyyy-MM-dd". These are the formats LayoutGrid and
    // QueryArguments read back.
    if (k == 2) {
        txtMonth[Period::From]->setText(today.addYears(-1).toString(QStringLiteral("yyyy")));
        txtMonth[Period::To]->setText(today.toString(QStringLiteral("yyyy")));
    } else if (k == 3) {
        txtMonth[Period::From]->setText(today.toString(QStringLiteral("yyyy-MM-01")));
        txtMonth[Period::To]->setText(today.toString(Qt::ISODate));
    }
    for (QToolButton *b : BtnMoveMonth)
        b->setVisible(k < 2);
    PlMonth->setVisible(k < 2);
    setWindowTitle(QString::fromUtf8(captions[k]));
    // Screen codes F0000 to F0003 follow the kind; frmTOTAl_CODE continues with F0004 to F0007.
    ScreenCode = QStringLiteral("F000%1").arg(k);
}

void frmTOTAl_DT::LayoutGrid()
{
    // The label heading is the caption's first two characters, e.g. "일별" from "일별 매출현황".
    LaySalesColumns(fpSpread, windowTitle().left(2));
    std::vector<PeriodRow> rows;
    // Kinds 0 and 1 build rows from PeriodMonth, and MonthRows keeps only its first four
    // characters. Kind 2 reads the year boxes as integers. Any other kind reads the date boxes,
    // and an unparsed from date gives no rows.
    switch (kind()) {
    case 0: rows = DayRows(PeriodMonth); break;
    case 1: rows = MonthRows(PeriodMonth); break;
    case 2: rows = YearRows(txtMonth[Period::From]->text().trimmed().toInt(), txtMonth[Period::To]->text().trimmed().toInt()); break;
    default:
        rows = DateRows(QDate::fromString(txtMonth[Period::From]->text().trimmed(), Qt::ISODate),
                        QDate::fromString(txtMonth[Period::To]->text().trimmed(), Qt::ISODate));
        break;
    }
    // Rows must exist before PaintSalesFore, which colours only the rows present.
    LayPeriodRows(rows, kKeyCol);
    PaintSalesFore(fpSpread);
}

QVariantList frmTOTAl_DT::QueryArguments() const
{
    namespace Arg = SalesTotalArg;
    // MonthFirstDay and MonthLastDay read the tag's first seven characters; kind 1 takes its first
    // four as the year.
    const QString tag = PlMonth->property("Tag").toString().trimmed();
    const QString year = tag.left(4);
    const QString from = txtMonth[Period::From]->text().trimmed();
    const QString to = txtMonth[Period::To]->text().trimmed();
    PositionalArgs<Arg::Index> args;
    const auto period = [&](const char *k, const QString &first, const QString &last) {
        args[Arg::Kind] = QString::fromLatin1(k);
        args[Arg::First] = first;
        args[Arg::Last] = last;
    };
    // Kind 0 covers the bar's month: tag "2024-02" gives 2024-02-01 to 2024-02-29. Kind 1 covers
    // the whole year. Kind 2 runs from 1 January of the from year to 31 December of the to year.
    // The date range passes its boxes as typed, under procedure kind "0" like the day kind.
    switch (kind()) {
    case 0: period("0", MonthFirstDay(tag), MonthLastDay(tag)); break;
    case 1: period("1", year + QStringLiteral("-01-01"), year + QStringLiteral("-12-31")); break;
    case 2: period("2", from + QStringLiteral("-01-01"), to + QStringLiteral("-12-31")); break;
    default: period("0", from, to); break;
    }
    // The channel arguments fill the positions from Arg::Head through Arg::Agent2.
    args.setRun(Arg::Head, Arg::Agent2, ChannelArguments());
    return args.list();
}

void frmTOTAl_DT::RunQuery()
{
    // A failed call or an empty result leaves the laid-out rows blank and calls ShowCountLabels
    // with no columns.
    if (!DbOpenProc(QStringLiteral("sR_TOTAL_DT_Status"), QueryArguments()) || DbRecordset.RecordCount() == 0) {
        ShowCountLabels({});
        return;
    }
    BeginQuery(DbRecordset.RecordCount());
    // Each result row is matched by its T_CON_DATE to a row's hidden key. Its 21 SalesTotalFields
    // then fill columns 2 to 22, starting at Group.
    FillByKey(DbRecordset, QStringLiteral("T_CON_DATE"), kKeyCol, SalesTotalFields(), SalesCol::Group);
    // The sum row comes first because the count labels are taken from the sum row's columns.
    WriteSumRow(numberCols());
    ShowCountLabels(kCountCols);
}

// ------------------------------------------------------------ by grouping

frmTOTAl_CODE::frmTOTAl_CODE(QWidget *parent)
    : StatisticsScreen(parent)
{
    setWindowTitle(QStringLiteral("매출현황"));
    for (const auto &[caption, colour] : kSalesPanels)
        AddSumPanel(QString::fromUtf8(caption), colour);
}

void frmTOTAl_CODE::LoadKind()
{
    static const char *const captions[] = {"그룹별 매출현황", "아파트 매출현황", "지역별 매출현황", "가입경로 매출현황"};
    const int k = qBound(0, kind(), 3);
    const QDate today = QDate::currentDate();
    // Every kind here takes a date range, defaulting to the first of this month through today; the
    // month bar and its buttons stay hidden.
    txtMonth[Period::From]->setText(today.toString(QStringLiteral("yyyy-MM-01")));
    txtMonth[Period::To]->setText(today.toString(Qt::ISODate));
    Picture1->show();
    for (QToolButton *b : BtnMoveMonth)
        b->hide();
    PlMonth->hide();
    setWindowTitle(QString::fromUtf8(captions[k]));
    // Screen codes F0004 to F0007, after frmTOTAl_DT's four.
    ScreenCode = QStringLiteral("F000%1").arg(k + 4);
}

void frmTOTAl_CODE::LayoutGrid()
{
    // The label heading is the caption's first four characters. "가입경로 매출현황" gives "가입경로", and each
    // three-character name keeps its trailing space.
    LaySalesColumns(fpSpread, windowTitle().left(4));
    QString sql;
    QVariantList binds;
    // Each query names its key SerchID and its label SerchNm; below, result column 0 becomes the
    // row key and column 1 the label.
    switch (qBound(0, kind(), 3)) {
    case 0: {
        // A sales-group or channel user's figures cover the own group only:
        // another group would be a row that can never fill.
        SqlFilter scope;
        ScopeOwners(scope, QStringLiteral("HeadID"), OwnerColumn::Group, false);
        sql = QStringLiteral("SELECT HeadID AS SerchID, AgentNm AS SerchNm FROM AgentHead") + scope.where()
              + QStringLiteral(" ORDER BY AgentNm");
        binds = scope.binds;
        break;
    }
    case 1:
        // Kind 1 lists the code table's type '88' entries, limited to the channel user's own agent
        // when an agent id is set, ordered by IsUse descending then OrderKey.
        sql = QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '88'");
        if (!CurrentAgentId.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND BASIC_AGENTID = ?");
            binds << CurrentAgentId.trimmed();
        }
        sql += QStringLiteral(" ORDER BY IsUse DESC, OrderKey");
        break;
    // Provinces are listed by distinct name, which serves as both key and label.
    case 2: sql = QStringLiteral("SELECT DISTINCT SIDO AS SerchID, SIDO AS SerchNm FROM SIDO ORDER BY SIDO"); break;
    default:
        sql = QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '07' "
                             "ORDER BY IsUse DESC, OrderKey");
        break;
    }
    std::vector<PeriodRow> rows;
    // A failed open is tried once more; if the connection is still closed, the grid gets only the
    // unassigned row.
    if (!DbOpen())
        DbOpen();
    if (DbIsOpen()) {
        // A failed statement also leaves only the unassigned row; a connection that did open is
        // closed either way.
        if (DbOpenRecordset(sql, binds))
            for (const QVariantList &r : DbRecordset.Rows())
                rows.push_back({r[1].toString(), r[0].toString(), {}});
        DbClose();
    }
    // The last row always takes the results coded N000, whatever the kind.
    rows.push_back({QStringLiteral("[미지정]"), QStringLiteral("N000"), {}});
    LayPeriodRows(rows, kKeyCol);
    PaintSalesFore(fpSpread);
}

QVariantList frmTOTAl_CODE::QueryArguments() const
{
    namespace Arg = SalesTotalArg;
    PositionalArgs<Arg::Index> args;
    // The clamped kind goes to the procedure as "0" to "3", with the typed dates as they stand.
    args[Arg::Kind] = QString::number(qBound(0, kind(), 3));
    args[Arg::First] = txtMonth[Period::From]->text().trimmed();
    args[Arg::Last] = txtMonth[Period::To]->text().trimmed();
    args.setRun(Arg::Head, Arg::Agent2, ChannelArguments());
    return args.list();
}

void frmTOTAl_CODE::RunQuery()
{
    if (!DbOpenProc(QStringLiteral("sR_TOTAL_CODE_Status"), QueryArguments()) || DbRecordset.RecordCount() == 0) {
        ShowCountLabels({});
        return;
    }
    BeginQuery(DbRecordset.RecordCount());
    // Result rows are matched by T_CODE_ID against the SerchID keys and the N000 row.
    FillByKey(DbRecordset, QStringLiteral("T_CODE_ID"), kKeyCol, SalesTotalFields(), SalesCol::Group);
    WriteSumRow(numberCols());
    ShowCountLabels(kCountCols);
}
