#include "SalesTotals.h"

#include "CurrentUser.h"
#include "Db.h"
#include "ProcSupport.h"
#include "SpreadGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int kKeyCol = 23;

struct SalesColumn {
    int col;
    const char *top;    // heading row 1 (a group heading starts at its first column)
    const char *bottom; // heading row 2; null: the heading spans both rows
    double width;       // 0: grid default
    bool number;
    QColor fore;        // painted per row by PaintSalesFore
    QColor back;
};

const SalesColumn kSalesColumns[] = {
    {2, "영업그룹", nullptr, 12, false, {}, {}},
    {3, "영업지사", nullptr, 12, false, {}, {}},
    {4, "영업지점", nullptr, 12, false, {}, {}},
    {5, "총매출현황", "계약건수", 10, true, QColor(0, 0, 128), {}},
    {6, nullptr, "기본요금", 11, true, {}, {}},
    {7, nullptr, "할인요금", 11, true, {}, {}},
    {8, nullptr, "전체금액", 11, true, QColor(0, 0, 128), {}},
    {9, "총납부현황", "건수", 8, true, {}, {}},
    {10, nullptr, "금액", 11, true, {}, {}},
    {11, "외부세차", "건수", 8, true, {}, {}},
    {12, nullptr, "금액", 11, true, {}, {}},
    {13, "내부세차", "건수", 8, true, {}, {}},
    {14, nullptr, "금액", 10, true, {}, {}},
    {15, "소모품비", "건수", 8, true, {}, {}},
    {16, nullptr, "금액", 10, true, {}, {}},
    {17, "기타비용", "건수", 8, true, {}, {}},
    {18, nullptr, "금액", 10, true, {}, {}},
    {19, "입금건수", nullptr, 0, true, {}, {}},
    {20, "총입금금액", nullptr, 12, true, {}, QColor(228, 234, 244)},
    {21, "연체건수", nullptr, 0, true, {}, {}},
    {22, "총연체금액", nullptr, 12, true, {}, QColor(253, 241, 227)},
};

const QList<int> kCountCols{5, 8, 19, 20, 21, 22};

QList<int> numberCols()
{
    QList<int> cols;
    for (int c = 5; c <= 22; ++c)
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
    grid->SetMaxRows(0);
    grid->SetRowHeight(0, 14);
    grid->SetRowHeight(-1, 20);
    grid->SetFrozenCols(4);
    grid->SetHeaderText(1, 1, labelHeading);
    grid->SetHeaderSpan(1, 1, 1, 2);
    grid->SetColWidth(1, 12);
    grid->SetColAlign(1, Qt::AlignCenter);
    grid->SetColBackColor(1, QColor(255, 255, 214));
    for (const SalesColumn &c : kSalesColumns) {
        if (c.top && !c.bottom) {
            grid->SetHeaderText(c.col, 1, QString::fromUtf8(c.top));
            grid->SetHeaderSpan(c.col, 1, 1, 2);
        } else {
            if (c.top) {
                grid->SetHeaderText(c.col, 1, QString::fromUtf8(c.top));
                grid->SetHeaderSpan(c.col, 1, c.col == 5 ? 4 : 2, 1);
            }
            grid->SetHeaderText(c.col, 2, QString::fromUtf8(c.bottom));
        }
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
    const bool channelUser = !CurrentAgentId.trimmed().isEmpty();
    for (int c = 2; c <= 4; ++c)
        grid->SetColHidden(c, channelUser);
    grid->SetColHidden(19, true);
    grid->SetColHidden(21, true);
    grid->SetColHidden(kKeyCol, true);
}

// The navy figures of columns 5 and 8, once the rows exist.
void PaintSalesFore(SpreadGrid *grid)
{
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        grid->SetCellColor(5, r, QColor(), QColor(0, 0, 128));
        grid->SetCellColor(8, r, QColor(), QColor(0, 0, 128));
    }
}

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
    const int k = qBound(0, kind(), 3);
    const QDate today = QDate::currentDate();
    SetPeriodBar(today);
    Picture1->setVisible(k >= 2);
    if (k == 2) {
        txtMonth[0]->setText(today.addYears(-1).toString(QStringLiteral("yyyy")));
        txtMonth[1]->setText(today.toString(QStringLiteral("yyyy")));
    } else if (k == 3) {
        txtMonth[0]->setText(today.toString(QStringLiteral("yyyy-MM-01")));
        txtMonth[1]->setText(today.toString(Qt::ISODate));
    }
    for (QToolButton *b : BtnMoveMonth)
        b->setVisible(k < 2);
    PlMonth->setVisible(k < 2);
    setWindowTitle(QString::fromUtf8(captions[k]));
    ScreenCode = QStringLiteral("F000%1").arg(k);
}

void frmTOTAl_DT::LayoutGrid()
{
    LaySalesColumns(fpSpread, windowTitle().left(2));
    std::vector<PeriodRow> rows;
    switch (kind()) {
    case 0: rows = DayRows(PeriodMonth); break;
    case 1: rows = MonthRows(PeriodMonth); break;
    case 2: rows = YearRows(txtMonth[0]->text().trimmed().toInt(), txtMonth[1]->text().trimmed().toInt()); break;
    default:
        rows = DateRows(QDate::fromString(txtMonth[0]->text().trimmed(), Qt::ISODate),
                        QDate::fromString(txtMonth[1]->text().trimmed(), Qt::ISODate));
        break;
    }
    LayPeriodRows(rows, kKeyCol);
    PaintSalesFore(fpSpread);
}

QVariantList frmTOTAl_DT::QueryArguments() const
{
    const QString tag = PlMonth->property("Tag").toString().trimmed();
    const QString year = tag.left(4);
    QVariantList args;
    switch (kind()) {
    case 0: args << QStringLiteral("0") << MonthFirstDay(tag) << MonthLastDay(tag); break;
    case 1: args << QStringLiteral("1") << year + QStringLiteral("-01-01") << year + QStringLiteral("-12-31"); break;
    case 2:
        args << QStringLiteral("2") << txtMonth[0]->text().trimmed() + QStringLiteral("-01-01")
             << txtMonth[1]->text().trimmed() + QStringLiteral("-12-31");
        break;
    default: args << QStringLiteral("0") << txtMonth[0]->text().trimmed() << txtMonth[1]->text().trimmed(); break;
    }
    return args + ChannelArguments();
}

void frmTOTAl_DT::RunQuery()
{
    if (!DbOpenProc(QStringLiteral("sR_TOTAL_DT_Status"), QueryArguments()) || DbRecordset.RecordCount() == 0) {
        ShowCountLabels({});
        return;
    }
    BeginQuery(DbRecordset.RecordCount());
    FillByKey(DbRecordset, QStringLiteral("T_CON_DATE"), kKeyCol, SalesTotalFields(), 2);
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
    txtMonth[0]->setText(today.toString(QStringLiteral("yyyy-MM-01")));
    txtMonth[1]->setText(today.toString(Qt::ISODate));
    Picture1->show();
    for (QToolButton *b : BtnMoveMonth)
        b->hide();
    PlMonth->hide();
    setWindowTitle(QString::fromUtf8(captions[k]));
    ScreenCode = QStringLiteral("F000%1").arg(k + 4);
}

void frmTOTAl_CODE::LayoutGrid()
{
    LaySalesColumns(fpSpread, windowTitle().left(4));
    QString sql;
    QVariantList binds;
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
        sql = QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '88'");
        if (!CurrentAgentId.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND BASIC_AGENTID = ?");
            binds << CurrentAgentId.trimmed();
        }
        sql += QStringLiteral(" ORDER BY IsUse DESC, OrderKey");
        break;
    case 2: sql = QStringLiteral("SELECT DISTINCT SIDO AS SerchID, SIDO AS SerchNm FROM SIDO ORDER BY SIDO"); break;
    default:
        sql = QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '07' "
                             "ORDER BY IsUse DESC, OrderKey");
        break;
    }
    std::vector<PeriodRow> rows;
    if (!DbOpen())
        DbOpen();
    if (DbIsOpen()) {
        if (DbOpenRecordset(sql, binds))
            for (const QVariantList &r : DbRecordset.Rows())
                rows.push_back({r[1].toString(), r[0].toString(), {}});
        DbClose();
    }
    rows.push_back({QStringLiteral("[미지정]"), QStringLiteral("N000"), {}});
    LayPeriodRows(rows, kKeyCol);
    PaintSalesFore(fpSpread);
}

QVariantList frmTOTAl_CODE::QueryArguments() const
{
    return QVariantList{QString::number(qBound(0, kind(), 3)), txtMonth[0]->text().trimmed(),
                        txtMonth[1]->text().trimmed()}
           + ChannelArguments();
}

void frmTOTAl_CODE::RunQuery()
{
    if (!DbOpenProc(QStringLiteral("sR_TOTAL_CODE_Status"), QueryArguments()) || DbRecordset.RecordCount() == 0) {
        ShowCountLabels({});
        return;
    }
    BeginQuery(DbRecordset.RecordCount());
    FillByKey(DbRecordset, QStringLiteral("T_CODE_ID"), kKeyCol, SalesTotalFields(), 2);
    WriteSumRow(numberCols());
    ShowCountLabels(kCountCols);
}
