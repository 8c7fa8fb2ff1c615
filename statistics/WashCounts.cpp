/*
 * Two statistics windows built on StatisticsScreen. frmContract_Status fills total, done and
 * pending counts by period kind (day, month, year or week) and by a grouping tab.
 * frmCustomerDaySum fills counts by the month's days or the year's months and by a tab. In each
 * window, LoadKind sets the period controls, title, ScreenCode and tabs. LayoutGrid lays the fixed
 * columns, then one column per lookup row of the tab, then the period rows. RunQuery calls a
 * stored procedure, places each record by its period and group, and writes the sum row.
 */
#include "WashCounts.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "SearchPanel.h"
#include "SpreadGrid.h"
#include "PositionalArgs.h"
#include "StatisticsProcedures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Heading of the trailing column for records whose group matches no lookup row.
const QString kUnassigned = QStringLiteral("미지정");

// The lookup of a grouping tab: (SerchID, SerchNm) rows; binds for the
// channel user's own codes.
QString groupLookup(int tab, QVariantList &binds)
{
    // Tabs 1 and 2 are narrowed to the current agent's rows when CurrentAgentId is not blank, and
    // that id is appended to binds for the single "?" marker. Tabs 3 and 4, and any other tab,
    // read every row. Both columns are aliased SerchID and SerchNm, which readLookup reads as the
    // first and second field.
    const QString agent = CurrentAgentId.trimmed();
    switch (tab) {
    case 1: {
        QString sql = QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '88'");
        if (!agent.isEmpty()) {
            sql += QStringLiteral(" AND BASIC_AGENTID = ?");
            binds << agent;
        }
        return sql + QStringLiteral(" ORDER BY IsUse DESC, OrderKey");
    }
    case 2: {
        QString sql = QStringLiteral("SELECT CAR_TYPE_ID AS SerchID, CAR_TYPE_NM AS SerchNm FROM CAR_MST WHERE 1 = 1");
        if (!agent.isEmpty()) {
            sql += QStringLiteral(" AND CAR_AGENTID = ?");
            binds << agent;
        }
        return sql + QStringLiteral(" ORDER BY ORDER_BY_SEQ");
    }
    case 3:
        return QStringLiteral("SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '07' "
                              "ORDER BY IsUse DESC, OrderKey");
    case 4: return QStringLiteral("SELECT DISTINCT SIDO AS SerchID, SIDO AS SerchNm FROM SIDO ORDER BY SIDO");
    default: return QStringLiteral("SELECT HeadID AS SerchID, AgentNm AS SerchNm FROM AgentHead ORDER BY AgentNm");
    }
}

// The rows of a lookup, read on their own connection turn, one at a time: a
// tab may have a hundred thousand car models (a QList grows them in place).
// A failing lookup gives none.
QList<std::pair<QString, QString>> readLookup(const QString &sql, const QVariantList &binds)
{
    QList<std::pair<QString, QString>> rows;
    // If the first open fails, a second is tried; with no connection the list comes back empty.
    if (!DbOpen())
        DbOpen();
    if (!DbIsOpen())
        return rows;
    const bool read = DbRun([&](DbSession &s) {
        s.forEachText(sql, binds, [&](DbTextRow row) {
            rows.emplace_back(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
            return true;
        });
    });
    // A failed read drops any rows already gathered, so the caller lays no lookup columns rather
    // than only some of them. The connection is closed after the read either way.
    if (!read)
        rows.clear();
    DbClose();
    return rows;
}

// The default colour is invalid and leaves the column's background as the style set it.
void numberColumn(SpreadGrid *grid, int col, double width, const QString &heading, const QColor &back = {})
{
    grid->SetColHeader(col, heading);
    grid->SetColWidth(col, width);
    SetSpreadNumberCol(grid, col);
    if (back.isValid())
        grid->SetColBackColor(col, back);
}

// Returns the cell's text as a number, through TextNumber.
qint64 cellNumber(SpreadGrid *grid, int col, int row)
{
    return TextNumber(grid->Text(col, row));
}

// Counts added to cells, each cell read once and written once when done, in
// row and column order: a tab may add to a hundred thousand cells.
class CellCounts {
public:
    explicit CellCounts(SpreadGrid *grid) : m_grid(grid) {}
    // Only records the addition; nothing is read or written until write runs.
    void add(int col, int row, qint64 value) { m_adds.push_back({row, col, value}); }
    // Writes the cells; returns the sums of the cells written, by column.
    std::vector<qint64> write()
    {
        // Holds one slot per column number up to MaxCols, so every added column must fall within
        // that range.
        std::vector<qint64> sums(size_t(m_grid->MaxCols()) + 1);
        // Sorting brings every addition for one cell together, so the cell's old text is read once
        // and its total written once. For example, additions of 3 and 4 to a cell holding "1"
        // write "8".
        std::sort(m_adds.begin(), m_adds.end(), [](const Add &a, const Add &b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        for (size_t i = 0; i < m_adds.size();) {
            const Add &cell = m_adds[i];
            qint64 sum = cellNumber(m_grid, cell.col, cell.row);
            for (; i < m_adds.size() && m_adds[i].row == cell.row && m_adds[i].col == cell.col; ++i)
                sum += m_adds[i].value;
            // A total of zero leaves the cell blank rather than "0".
            m_grid->SetText(cell.col, cell.row, sum == 0 ? QString() : QString::number(sum));
            // The column sum takes the cell's full new value, old text included. It therefore
            // equals the column total only when the cells started empty or every cell of the
            // column is written here.
            sums[size_t(cell.col)] += sum;
        }
        return sums;
    }

private:
    struct Add {
        int row;
        int col;
        qint64 value;
    };
    SpreadGrid *m_grid;
    std::vector<Add> m_adds;
};
} // namespace

// ------------------------------------------------------------ wash counts

frmContract_Status::frmContract_Status(QWidget *parent)
    : StatisticsScreen(parent)
{
    // Three panels, so lblCnt 0, 1 and 2 are the total, done and pending counts, in the order
    // RunQuery passes them to ShowCountLabels.
    setWindowTitle(QStringLiteral("세차현황"));
    AddSumPanel(QStringLiteral(" 전체현황 :               건"), QColor(64, 64, 64));
    AddSumPanel(QStringLiteral(" 완료현황 :               건"), QColor(0, 0, 128));
    AddSumPanel(QStringLiteral(" 미결현황 :               건"), QColor(128, 0, 0));
}

// currentIndex is -1 when there are no tabs; that case is read as the first tab.
int frmContract_Status::tab() const
{
    return qMax(0, TabControl->currentIndex());
}

// By their captions, kinds 0 to 3 are daily, monthly, yearly and weekly. The kind is clamped into
// that range here only; LayoutGrid and QueryArguments switch on kind() itself.
void frmContract_Status::LoadKind()
{
    static const char *const captions[] = {"일별 세차현황", "월별 세차현황", "년별 세차현황", "주간 세차현황"};
    const int k = qBound(0, kind(), 3);
    const QDate today = QDate::currentDate();
    // Kinds 0 to 2 set the bar and its Tag from today. The weekly kind sets only the bar's text
    // and leaves Tag as it was; its bar is hidden anyway.
    if (k < 3)
        SetPeriodBar(today);
    else
        PlMonth->setText(today.toString(QStringLiteral("yyyy년 MM월")));
    // The typed boxes serve the yearly and weekly kinds, and the bar with its step buttons serves
    // daily and monthly. Because StepsByMonth is true only for kind 0, the monthly kind's bar
    // steps by years.
    Picture1->setVisible(k >= 2);
    for (QToolButton *b : BtnMoveMonth)
        b->setVisible(k < 2);
    PlMonth->setVisible(k < 2);
    // The yearly kind opens on last year through this year.
    if (k == 2) {
        txtMonth[Period::From]->setText(today.addYears(-1).toString(QStringLiteral("yyyy")));
        txtMonth[Period::To]->setText(today.toString(QStringLiteral("yyyy")));
    } else if (k == 3) {
        // dayOfWeek runs from Monday 1 to Sunday 7, so %7 makes Sunday 0. On a Wednesday, w is 3:
        // From goes three days back, to Sunday, and To three days on, to Saturday.
        const int w = today.dayOfWeek() % 7; // Sunday 0 .. Saturday 6
        txtMonth[Period::From]->setText(today.addDays(-w).toString(Qt::ISODate));
        txtMonth[Period::To]->setText(today.addDays(6 - w).toString(Qt::ISODate));
    }
    setWindowTitle(QString::fromUtf8(captions[k]));
    // Monthly and yearly each have their own screen code; daily and weekly share one, so they
    // share the same rights.
    ScreenCode = k == 1 ? QStringLiteral("B0003") : k == 2 ? QStringLiteral("B0004") : QStringLiteral("B0002");
    // Six tabs; tab() + 1 becomes the procedure's grouping, 1 to 6.
    SetTabs({QStringLiteral("    세차타입    "), QStringLiteral("    아파트명    "), QStringLiteral("    차종명칭    "),
             QStringLiteral("    가입경로    "), QStringLiteral("    지역시도    "), QStringLiteral("    영업그룹    ")});
}

void frmContract_Status::LayoutGrid()
{
    SpreadGrid *g = fpSpread;
    // The columns of the last tab go first: they may be a hundred thousand,
    // each of which the style would reset in turn.
    g->SetMaxCols(0);
    InitSpreadStyle(g);
    g->SetColHeaderRows(1);
    g->SetMaxRows(0);
    g->SetMaxCols(4);
    g->SetRowHeight(0, 18);
    g->SetRowHeight(-1, 17);
    // Columns up to Pending stay frozen while the group columns scroll.
    g->SetFrozenCols(Col::Pending);
    g->SetColHeader(Col::Period, QStringLiteral("구분"));
    g->SetColWidth(Col::Period, 15);
    g->SetColAlign(Col::Period, Qt::AlignCenter);
    numberColumn(g, Col::Total, 10, QStringLiteral("전체"), QColor(247, 252, 241));
    numberColumn(g, Col::Done, 10, QStringLiteral("완료"), QColor(255, 255, 214));
    numberColumn(g, Col::Pending, 10, QStringLiteral("미결"), QColor(228, 234, 244));

    // Group columns.
    const int t = tab();
    // The first tab has two fixed group columns whose header tags are "0" and "1". Other tabs get
    // one column per lookup row, headed by its name and tagged in row 0 with its code, then one
    // unassigned column, so MaxCols is FirstGroup plus the row count. With three rows, FirstGroup
    // to FirstGroup+2 hold them and FirstGroup+3 is 미지정.
    if (t == 0) {
        g->SetMaxCols(Col::Inside);
        numberColumn(g, Col::Outside, 10, QStringLiteral("외부세차"));
        numberColumn(g, Col::Inside, 10, QStringLiteral("내부세차"));
        g->SetCellTag(Col::Outside, 0, QStringLiteral("0"));
        g->SetCellTag(Col::Inside, 0, QStringLiteral("1"));
    } else {
        // Widths are indexed by tab, 1 to 5; slot 0 is never read.
        static const double widths[] = {0, 15, 10, 12, 8, 8};
        QVariantList binds;
        const auto rows = readLookup(groupLookup(t, binds), binds);
        g->SetMaxCols(Col::FirstGroup + int(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            numberColumn(g, Col::FirstGroup + int(i), widths[t], rows[i].second);
            g->SetCellTag(Col::FirstGroup + int(i), 0, rows[i].first);
        }
        numberColumn(g, Col::FirstGroup + int(rows.size()), widths[t], kUnassigned);
    }

    // Period rows; their keys place the records.
    std::vector<PeriodRow> rows;
    switch (kind()) {
    case 0: rows = DayRows(PeriodMonth); break;
    case 1: rows = MonthRows(PeriodMonth); break;
    // The yearly kind's boxes are parsed as whole years; text that is not a number gives 0.
    case 2: rows = YearRows(txtMonth[Period::From]->text().trimmed().toInt(), txtMonth[Period::To]->text().trimmed().toInt()); break;
    case 3:
        rows = DateRows(QDate::fromString(txtMonth[Period::From]->text().trimmed(), Qt::ISODate),
                        QDate::fromString(txtMonth[Period::To]->text().trimmed(), Qt::ISODate));
        break;
    default: break;
    }
    // m_rowOfKey maps each period's key to its grid row, counting from 1, and RunQuery places
    // records through it. A repeated key keeps its last row. The keys themselves are not written
    // to the grid, since keyCol is 0.
    m_rowOfKey.clear();
    for (size_t i = 0; i < rows.size(); ++i)
        m_rowOfKey.insert(rows[i].key, int(i) + 1);
    // A kind outside 0 to 3 lays no rows at all.
    if (kind() >= 0 && kind() <= 3)
        LayPeriodRows(rows, 0);
}

QVariantList frmContract_Status::QueryArguments() const
{
    namespace Arg = WashTotalArg;
    const QString tag = PlMonth->property("Tag").toString().trimmed();
    const QString from = txtMonth[Period::From]->text().trimmed();
    const QString to = txtMonth[Period::To]->text().trimmed();
    PositionalArgs<Arg::Index> args;
    const auto period = [&](const QString &first, const QString &last, const char *k) {
        args[Arg::From] = first;
        args[Arg::To] = last;
        args[Arg::Kind] = QString::fromLatin1(k);
    };
    // Daily sends the first and last day of the bar's month. Monthly sends the bar's whole year.
    // Yearly sends 1 January of the From year to 31 December of the To year. Weekly sends the
    // typed dates as they are, with kind "0" like daily.
    switch (kind()) {
    case 0: period(MonthFirstDay(tag), MonthLastDay(tag), "0"); break;
    case 1: period(tag.left(4) + QStringLiteral("-01-01"), tag.left(4) + QStringLiteral("-12-31"), "1"); break;
    case 2: period(from + QStringLiteral("-01-01"), to + QStringLiteral("-12-31"), "2"); break;
    default: period(from, to, "0"); break;
    }
    // Tabs 0 to 5 become groupings 1 to 6.
    args[Arg::Grouping] = QString::number(tab() + 1);
    // Head, Agent1 and Agent2 are filled in order from ChannelArguments.
    args.setRun(Arg::Head, Arg::Agent2, ChannelArguments());
    // The managing staff is sent only when the panel is loaded and its staff box has a tag;
    // otherwise Manager is left unset in args.
    const QString manager = PanelLoaded() ? PanelTag(SearchPanel::Box::Staff) : QString();
    if (!manager.isEmpty())
        args[Arg::Manager] = manager;
    return args.list();
}

void frmContract_Status::RunQuery()
{
    SpreadGrid *g = fpSpread;
    QStringList headings;
    headings.reserve(g->MaxCols());
    // WashGroupColumns matches record names against the headings from FirstGroup to the last
    // column, 미지정 included. It is also told whether the tab is other than the first.
    for (int c = Col::FirstGroup; c <= g->MaxCols(); ++c)
        headings << g->ColHeader(c);
    WashGroupColumns groupColumns(std::move(headings), tab() != 0);
    // Each record is placed as it comes, and kept as its cell and counts
    // only: a tab may have a hundred thousand.
    struct Record {
        int row;
        int col;
        std::array<qint64, 3> counts; // total, done, pending
    };
    QList<Record> records; // grows in place
    const bool read = DbStreamProc(QStringLiteral("sGet_WContract_SUB_TOTAL"), QueryArguments(), [&](DbTextRow r) {
        const auto text = [&r](int field) {
            return QString::fromUtf8(r[size_t(field)].data(), qsizetype(r[size_t(field)].size()));
        };
        // A period key missing from m_rowOfKey gives row 0. The loop below skips any record whose
        // row or column is 0.
        records.push_back({m_rowOfKey.value(text(WashPeriod).trimmed()), groupColumns.of(text(WashValueNm)),
                           {CountNumber(r[WashTotal]), CountNumber(r[WashDone]), CountNumber(r[WashPending])}});
        return true;
    });
    // On a failed read or with no records, the counts are cleared and the laid grid stays empty.
    // BeginQuery never ran, so EndQuery leaves BusyFlag alone.
    if (!read || records.empty()) {
        ShowCountLabels({});
        return;
    }
    // The bar covers placing the records, which starts only after the whole stream has been read.
    BeginQuery(int(records.size()));
    CellCounts counts(g);
    // Every group of the period adds to its totals, summed per row first.
    struct RowTotals {
        bool added = false;
        std::array<qint64, 3> sums{};
    };
    // Indexed by grid row number, so slot 0 and the sum row's slot receive nothing from
    // m_rowOfKey's rows.
    std::vector<RowTotals> totals(size_t(g->MaxRows()) + 1);
    for (const Record &r : records) {
        StepQuery();
        if (r.row == 0 || r.col == 0)
            continue;
        // The group column shows the washes done.
        counts.add(r.col, r.row, r.counts[1]);
        RowTotals &t = totals[size_t(r.row)];
        t.added = true;
        for (size_t i = 0; i < 3; ++i)
            t.sums[i] += r.counts[i];
    }
    // Each row that has any record gets its three totals added once, after all of the row's groups
    // are summed. For example, two records on row 4 with totals 5 and 7 add 12 to Total.
    for (size_t row = 0; row < totals.size(); ++row)
        if (totals[row].added)
            for (int i = 0; i < 3; ++i)
                counts.add(Col::Total + i, int(row), totals[row].sums[size_t(i)]);
    // The period rows' counts are all written here: their sums are the
    // sum row's.
    const std::vector<qint64> sums = counts.write();
    // Every column from Total to the last, group columns included, gets its sum in the sum row,
    // taken from write's sums without a second scan.
    QList<int> cols;
    for (int c = Col::Total; c <= g->MaxCols(); ++c)
        cols << c;
    WriteSumRow(cols, sums);
    // The three count labels show the sum row's total, done and pending.
    ShowCountLabels({Col::Total, Col::Done, Col::Pending});
}

// ------------------------------------------------------------ sign-ups

frmCustomerDaySum::frmCustomerDaySum(QWidget *parent)
    : StatisticsScreen(parent)
{
    setWindowTitle(QStringLiteral("고객현황"));
    // The two radio buttons go to the front of the count bar, with Days checked at the start. No
    // sum panel is added, so lblCnt stays empty.
    OptType[Steps::Days] = new QRadioButton(QStringLiteral(" 일별현황"), PLHelpBar);
    OptType[Steps::Months] = new QRadioButton(QStringLiteral(" 월별현황"), PLHelpBar);
    OptType[Steps::Days]->setChecked(true);
    m_sumLayout->insertWidget(0, OptType[Steps::Days]);
    m_sumLayout->insertWidget(1, OptType[Steps::Months]);
    for (QRadioButton *o : OptType)
        connect(o, &QRadioButton::clicked, this, [this] { OptType_Click(); });
    // Hiding the typed boxes makes UsesTypedPeriod false, so a search never checks them; the
    // period comes from the bar alone.
    Picture1->hide();
    BtnSerchSub->hide();
}

// Days mode steps the bar by months and lists the month's days. Months mode steps by years and
// lists the year's months.
bool frmCustomerDaySum::StepsByMonth() const
{
    return OptType[Steps::Days]->isChecked();
}

void frmCustomerDaySum::LoadKind()
{
    // There is no kind here: the bar starts on today and ScreenCode is fixed.
    SetPeriodBar(QDate::currentDate());
    ScreenCode = QStringLiteral("C0001");
    SetTabs({QStringLiteral("     일시별 현황     "), QStringLiteral("     지역별 현황     "),
             QStringLiteral("    고객타입 현황    "), QStringLiteral("    가입경로 현황    "),
             QStringLiteral("    영업채널 현황    "), QStringLiteral("    관리직원 현황    ")});
}

// Setting the bar again from its own Tag rewrites its text in the mode just chosen without moving
// the month. A bar with no valid Tag yet is left alone, and the search runs either way.
void frmCustomerDaySum::OptType_Click()
{
    if (BusyFlag)
        return;
    const QDate at = QDate::fromString(PlMonth->property("Tag").toString() + QStringLiteral("-01"),
                                       QStringLiteral("yyyy-MM-dd"));
    if (at.isValid())
        SetPeriodBar(at);
    BtnSerch_Click();
}

void frmCustomerDaySum::LayoutGrid()
{
    SpreadGrid *g = fpSpread;
    const bool days = StepsByMonth();
    const QString tag = PlMonth->property("Tag").toString();
    const std::vector<PeriodRow> rows = days ? DayRows(tag) : MonthRows(tag);
    InitSpreadStyle(g);
    g->SetColHeaderRows(1);
    g->SetMaxRows(0);
    g->SetRowHeight(0, 18);
    g->SetRowHeight(-1, 18);
    const int t = qMax(0, TabControl->currentIndex());
    // The first tab's fixed columns run up to the hidden Key column, frozen through Age10.
    if (t == 0) {
        g->SetMaxCols(Col::Key);
        g->SetFrozenCols(Col::Age10);
    } else {
        // Widths and lookups are indexed by tab, 1 to 5; slot 0 is never used.
        static const double widths[] = {0, 7, 10, 7, 10, 8};
        static const char *const lookups[] = {
            "",
            "SELECT DISTINCT SIDO AS SerchID, SIDO AS SerchNm FROM SIDO ORDER BY SIDO",
            "SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '06' ORDER BY IsUse DESC, OrderKey",
            "SELECT BasicCd AS SerchID, Value1 AS SerchNm FROM BasicCode WHERE BasicType = '20' ORDER BY IsUse DESC, OrderKey",
            "SELECT HeadID AS SerchID, AgentNm AS SerchNm FROM AgentHead ORDER BY AgentNm",
            "SELECT AdminID AS SerchID, AdminNm AS SerchNm FROM Admin WHERE SUBSTR(AgentID, 1, 1) = 'H' ORDER BY AdminNm",
        };
        const auto groups = readLookup(QString::fromUtf8(lookups[t]), {});
        // m_groupCols is kept for RunQuery, which derives the unassigned, contracts and rate
        // columns from it. With four groups these are FirstGroup+4, +5 and +6, the last being
        // MaxCols. A failed lookup leaves only the unassigned column before them.
        m_groupCols = int(groups.size());
        const int unassigned = Col::FirstGroup + m_groupCols;
        g->SetMaxCols(unassigned + 2);
        g->SetFrozenCols(Col::SignUps);
        for (int j = 0; j < m_groupCols; ++j)
            numberColumn(g, Col::FirstGroup + j, widths[t], groups[j].second);
        numberColumn(g, unassigned, widths[t], QStringLiteral("미지정"));
        numberColumn(g, unassigned + 1, 8, QStringLiteral("계약수"));
        g->SetColHeader(unassigned + 2, QStringLiteral("계약율"));
        g->SetColWidth(unassigned + 2, 8);
        g->SetColAlign(unassigned + 2, Qt::AlignCenter);
        g->SetColBackColor(unassigned + 2, QColor(255, 255, 214));
    }
    // The period column's header follows the mode.
    g->SetColHeader(Col::Period, days ? QStringLiteral("일") : QStringLiteral("월"));
    g->SetColWidth(Col::Period, 10);
    g->SetColAlign(Col::Period, Qt::AlignCenter);
    numberColumn(g, Col::SignUps, 10, QStringLiteral("가입수"), QColor(247, 252, 241));
    if (t == 0) {
        // The eleven headings map in order onto Male through Contracts, indexed by c - Col::Male;
        // 기업 gets a tint.
        const char *const heads[] = {"남", "여", "10대", "20대", "30대", "40대", "50대", "60대", "70대", "기업", "계약수"};
        for (int c = Col::Male; c <= Col::Contracts; ++c)
            numberColumn(g, c, c == Col::Contracts ? 8 : 7, QString::fromUtf8(heads[c - Col::Male]),
                         c == Col::Company ? QColor(243, 243, 246) : QColor());
        g->SetColHeader(Col::Rate, QStringLiteral("계약율"));
        g->SetColWidth(Col::Rate, 8);
        g->SetColAlign(Col::Rate, Qt::AlignCenter);
        g->SetColBackColor(Col::Rate, QColor(255, 255, 214));
        // Only the first tab writes period keys into Key, and that column stays hidden.
        g->SetColHidden(Col::Key, true);
    }
    LayPeriodRows(rows, t == 0 ? Col::Key : 0);
}

QVariantList frmCustomerDaySum::QueryArguments() const
{
    // "yyyy-MM" becomes "yyyymm", the month form the procedures take.
    QString period = PlMonth->property("Tag").toString().trimmed();
    period.remove(u'-');
    const QString mode = OptType[Steps::Days]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const int t = qMax(0, TabControl->currentIndex());
    namespace Arg = SignUpArg;
    PositionalArgs<Arg::Index> args;
    args[Arg::Period] = period;
    args[Arg::Mode] = mode;
    // The first tab's procedure takes the period and mode only.
    if (t == 0)
        return args.list().mid(0, Arg::Tab);
    // The first tab has already returned with only Period and Mode. Other tabs send their index, 1
    // to 5, and the full list, including the unused slot.
    args[Arg::Tab] = QString::number(t);
    return args.list();
}

void frmCustomerDaySum::RunQuery()
{
    const int t = qMax(0, TabControl->currentIndex());
    const QVariantList args = QueryArguments();
    // On an open failure or with no records, the laid grid is left as it is; BeginQuery has not
    // run, so EndQuery has nothing to undo.
    if (!DbOpenProc(t == 0 ? QStringLiteral("sGet_CustomerDaySum") : QStringLiteral("sGet_CustomerDaySum2"), args)
        || DbRecordset.RecordCount() == 0)
        return;
    const Recordset records = DbRecordset;
    BeginQuery(records.RecordCount());
    SpreadGrid *g = fpSpread;
    // The sum row is left out of the placeable rows.
    const int periods = g->MaxRows() - 1;
    const auto rowOf = [&](const QVariantList &r) {
        // The last two digits of nMonth are read as the row, so a value ending "15" lands on row
        // 15. Anything outside 1 to periods gives 0 and is skipped.
        const int row = r[records.FieldIndex(QStringLiteral("nMonth"))].toString().trimmed().right(2).toInt();
        return row >= 1 && row <= periods ? row : 0;
    };
    // A rate of "0" or blank shows nothing; otherwise the trimmed value gets "%" appended, so
    // "12.5" shows "12.5%".
    const auto rate = [](const QString &p) { return p.trimmed() == QLatin1String("0") || p.trimmed().isEmpty()
                                                         ? QString()
                                                         : p.trimmed() + u'%'; };
    QList<int> sums;
    if (t == 0) {
        // Twelve fields are written to consecutive columns from SignUps, so the twelfth lands on
        // Contracts, as the sum list below expects.
        const QStringList fields{QStringLiteral("TotalCnt"), QStringLiteral("MCnt"),  QStringLiteral("WCnt"),
                                 QStringLiteral("age10"),    QStringLiteral("age20"), QStringLiteral("age30"),
                                 QStringLiteral("age40"),    QStringLiteral("age50"), QStringLiteral("age60"),
                                 QStringLiteral("age70"),    QStringLiteral("ageElse"), QStringLiteral("ConCnt")};
        for (const QVariantList &r : records.Rows()) {
            StepQuery();
            const int row = rowOf(r);
            if (row == 0)
                continue;
            for (int i = 0; i < fields.size(); ++i)
                g->SetText(Col::SignUps + i, row, CountText(r[records.FieldIndex(fields[i])]));
            g->SetText(Col::Rate, row, rate(r[records.FieldIndex(QStringLiteral("percentage"))].toString()));
        }
        for (int c = Col::SignUps; c <= Col::Contracts; ++c)
            sums << c;
    } else {
        QStringList headings;
        const int unassigned = Col::FirstGroup + m_groupCols;
        // 미지정 is included, so records with that name reach the unassigned column. A name matching
        // no heading is skipped, and a repeated heading sends records to its first column.
        for (int c = Col::FirstGroup; c <= unassigned; ++c)
            headings << g->ColHeader(c).trimmed();
        for (const QVariantList &r : records.Rows()) {
            StepQuery();
            const int row = rowOf(r);
            const QString name = r[records.FieldIndex(QStringLiteral("ValueNm"))].toString().trimmed();
            const int index = headings.indexOf(name);
            if (row == 0 || index < 0)
                continue;
            g->SetText(Col::FirstGroup + index, row, CountText(r[records.FieldIndex(QStringLiteral("TotalCnt"))]));
            // Contracts and rate belong to the row, not the group, so when a row has several
            // records, the last one written stands.
            g->SetText(unassigned + 1, row, CountText(r[records.FieldIndex(QStringLiteral("ConCnt"))]));
            g->SetText(unassigned + 2, row, rate(r[records.FieldIndex(QStringLiteral("percentage"))].toString()));
        }
        // 가입수 of each row is the sum of its group columns.
        for (int row = 1; row <= periods; ++row) {
            qint64 total = 0;
            for (int c = Col::FirstGroup; c <= unassigned; ++c)
                total += cellNumber(g, c, row);
            g->SetText(Col::SignUps, row, total == 0 ? QString() : QString::number(total));
        }
        // The sum row covers SignUps through the contracts column, scanned by WriteSumRow; the
        // rate column is left out.
        for (int c = Col::SignUps; c <= unassigned + 1; ++c)
            sums << c;
    }
    WriteSumRow(sums);
}
