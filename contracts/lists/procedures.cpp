#include "ListProcedures.h"

#include "ComboFill.h"
#include "ContractListArgs.h"
#include "ContractLogic.h"
#include "ContractProcedures.h"
#include "ContractSearchIndex.h"
#include "CurrentUser.h"
#include "Db.h"
#include "PageRead.h"
#include "ProcSupport.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <limits>
#include <optional>
#include <string>

namespace {

// ---------------------------------------------------------------- shared

QString firstOfMonth()
{
    const QDate today = QDate::currentDate();
    return IsoDate(today.addDays(1 - today.day()));
}

QString firstOfNextMonth()
{
    const QDate today = QDate::currentDate();
    return IsoDate(today.addDays(1 - today.day()).addMonths(1));
}

// An id argument: a typed number matches its zero-padded id exactly; other
// text matches anywhere in the id.
void idFilter(const DbSession &s, SqlFilter &f, const QString &column, const QVariant &arg, QChar prefix, int digits)
{
    const QVariant text = ArgText(arg);
    if (text.isNull())
        return;
    const QVariant padded = PaddedId(text, prefix, digits);
    if (padded.toString() != text.toString() || padded.toString().size() == digits + 1)
        f.equal(column, padded);
    else
        f.contains(s, column, text);
}

// The three scope positions over the contract's columns.
void scopeFilter(SqlFilter &f, const ProcArgs &args, int first)
{
    ScopeContracts(f, {QStringLiteral("W.cHeadID"), QStringLiteral("W.cAgentID1"), QStringLiteral("W.cAgentID2")},
                   {args.at(first), args.at(first + 1), args.at(first + 2)});
}

qlonglong asLong(const QVariant &v)
{
    return v.isValid() ? v.toLongLong() : 0;
}

// The rows first..last (arguments rowArg, rowArg + 1) of select + f +
// order, each made a grid row by map and numbered after it.
Recordset pagedRows(DbSession &s, const ProcArgs &args, int rowArg, const QStringList &fields, const QString &select,
                    const SqlFilter &f, const QString &order, const std::function<QVariantList(QVariantList)> &map)
{
    const PageRequest rows = ReadPageRequest(args, rowArg);
    if (rows.empty())
        return Recordset(fields, {});
    QVariantList binds = f.binds;
    binds << rows.size() << (rows.first - 1);
    const Recordset r = s.query(select + f.where() + order + QStringLiteral(" LIMIT ? OFFSET ?"), binds);
    std::vector<QVariantList> out;
    qlonglong number = rows.first;
    for (const QVariantList &row : r.Rows()) {
        QVariantList shown = map(row);
        shown << number++;
        out.push_back(std::move(shown));
    }
    return Recordset(fields, std::move(out));
}

// Rows of `from` + f, those dated today and those of this month by column
// (a date or a stamp).
struct DayMonthCount {
    qlonglong total = 0, today = 0, month = 0;
};

DayMonthCount countDayMonth(DbSession &s, const QString &column, const QString &from, const SqlFilter &f)
{
    const QDate today = QDate::currentDate();
    QVariantList binds{IsoDate(today), IsoDate(today.addDays(1)), firstOfMonth(), firstOfNextMonth()};
    binds += f.binds;
    const Recordset r = s.query(QStringLiteral("SELECT count(*), sum(CASE WHEN %1 >= ? AND %1 < ? THEN 1 ELSE 0 END), "
                                               "sum(CASE WHEN %1 >= ? AND %1 < ? THEN 1 ELSE 0 END)")
                                        .arg(column)
                                    + from + f.where(),
                                binds);
    return {asLong(r.Value(0)), asLong(r.Value(1)), asLong(r.Value(2))};
}

// ---------------------------------------------------------------- contracts

namespace Arg = ContractListArg;

// The statuses an argument selects: 'C' the contract list's, 'N' the
// intake list's, another code itself; none (all) for Null.
QStringList statusesOf(const QVariant &arg)
{
    const QString v = ArgText(arg).toString();
    if (v.isEmpty())
        return {};
    if (v == QLatin1String("C"))
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    if (v == QLatin1String("N"))
        return {QStringLiteral("0"), QStringLiteral("3")};
    return {v};
}

struct ContractQuery {
    QString from = QStringLiteral("WContract_MST W");
    // The count's: the trigram table rechecks its own copy of a text, so
    // counting joins no customer. The kept payment figures come from the
    // alias `figures`.
    QString countFrom = QStringLiteral("WContract_MST W LEFT JOIN WContract_Delay PC ON PC.CONTRACTID = W.CONTRACTID");
    QString figures = QStringLiteral("PC");
    // Nothing but the customer's name and the arrears tabs narrow beyond
    // status and scope: the name's table may count (countsByName), or the
    // trigram table's figures (countFrom WContract_FindFigures).
    bool nameMayCount = true;
    bool countsByName = false;
    // countFrom's W carries each contract's kept payment figures.
    bool countsFigures = false;
    SqlFilter filter;       // every argument but the status
    QStringList statuses;   // empty: all
    bool kept = true;       // only status, scope and arrears: the kept counts answer
    QVariantList scope;     // the three scope values, for the kept counts
    // The kept counts that answer: the arrears list's by number of unpaid
    // payments (DELAY_N) when it asks for arrears.
    QString keptTable = QStringLiteral("WContract_MST_CNT");
    SqlFilter keptArrears;
    // Conditions written one way for counting every match (which joins each
    // contract's kept payment counts PC) and another for a page, which reads
    // contracts in id order and stops when it is full.
    SqlFilter countOnly;
    SqlFilter pageOnly;
    // A name's page on the name table: what leads it to the range of the
    // name's first letters, ordered by contract.
    SqlFilter namePage;
    // The column a page seeks on: the contract's id, or the same id in the
    // kept payment counts when a tab of one number of unpaid payments leads.
    QString pageKey = QStringLiteral("W.CONTRACTID");
    // A tab of one number of unpaid payments where nothing but status and
    // scope narrows besides: its page reads the tab's kept counts PC alone
    // (pageOnly) and looks each contract up by its id.
    bool tabLeads = false;

    // Nothing but status and scope: the kept counts by range of ids
    // (WContract_MST_KeyCNT) count the tab's rows.
    bool statusAndScopeOnly() const { return kept && keptTable == QLatin1String("WContract_MST_CNT"); }

    SqlFilter countFilter() const { return with(countOnly); }
    SqlFilter pageFilter() const { return with(pageOnly); }

private:
    SqlFilter with(const SqlFilter &extra) const
    {
        SqlFilter f = filter;
        f.conditions += extra.conditions;
        f.binds += extra.binds;
        return f;
    }
};

QString statusCondition(const QStringList &statuses, QVariantList &binds)
{
    if (statuses.isEmpty())
        return {};
    QStringList marks;
    for (const QString &st : statuses) {
        marks << QStringLiteral("?");
        binds << st;
    }
    return statuses.size() == 1 ? QStringLiteral("W.CON_STATUS = ?")
                                : QStringLiteral("W.CON_STATUS IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Adds the statuses' condition to f, where there are any.
void addStatuses(SqlFilter &f, const QStringList &statuses)
{
    QVariantList binds;
    if (!statuses.isEmpty())
        f.add(statusCondition(statuses, binds), binds);
}

// Whether no folding of case changes what text matches: SQLite's trigram
// table folds the case of every script, its LIKE only ASCII's, PostgreSQL's
// ILIKE every script's, and nothing folds to Hangul, CJK ideographs or ASCII
// marks and digits.
bool caselessText(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x80 && !c.isLetter()) || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF)
               || (u >= 0x3130 && u <= 0x318F) || (u >= 0x4E00 && u <= 0x9FFF);
    });
}

// A free-text argument on a contract column (C. columns: the customer's).
// Where the SQLite trigram table can answer, the contract ids it matches lead
// and the LIKE rechecks them; the count reads no contract or customer row a
// match (the count's index covers the rest), rechecking the table's own copy
// of the column only where its match can differ from the LIKE's. A customer
// name on PostgreSQL is found on the contracts' name suffixes. Otherwise a
// customer column is matched over the customers and their contracts found
// by customer, never by testing each contract's customer.
void textFilter(DbSession &s, ContractQuery &q, int arg, const QString &column, const QVariant &value)
{
    const QVariant text = ArgText(value);
    if (text.isNull())
        return;
    const QString match = ContractFindQuery(ContractFindColumn(arg), text.toString());
    const bool customer = column.startsWith(QLatin1String("C."));
    if (!match.isEmpty() && HasContractFindTable(s)) {
        if (customer && !q.from.contains(QLatin1String(" Customer C ")))
            q.from += QStringLiteral(" JOIN Customer C ON C.CUSTID = W.CUSTID");
        q.pageOnly.contains(s, column, text);
        q.pageOnly.add(ContractFindCondition(), {match});
        SqlFilter recheck;
        if (!caselessText(text.toString()))
            recheck.contains(s, QStringLiteral("F.") + ContractFindColumn(arg), text);
        const QString rechecked = recheck.conditions.join(QString());
        if (arg == Arg::CustName && q.nameMayCount && HasContractFindFigures(s)) {
            // A name's counters: one figures row a match, by its number.
            q.countFrom = ContractFindFiguresFrom();
            q.figures = QStringLiteral("W");
            q.countsFigures = true;
            q.countOnly.add(QStringLiteral("WContract_Find MATCH ?"), {match});
            if (!rechecked.isEmpty())
                q.countOnly.add(rechecked, recheck.binds);
        } else {
            q.countOnly.add(ContractFindCondition(rechecked), QVariantList{match} + recheck.binds);
        }
    } else if (arg == Arg::CustName && caselessText(text.toString()) && HasContractNameFind(s)) {
        // PostgreSQL finds a name's contracts by their name suffixes, and
        // counts them on those alone when nothing else narrows the list.
        const QVariant prefix = LikePrefix(text.toString());
        if (q.nameMayCount) {
            q.pageOnly.add(ContractNameMatchCondition(), {prefix});
            q.countFrom = QStringLiteral("WContract_NameFind W");
            q.countOnly.add(ContractNameFindCondition(), {prefix, text});
            q.figures = QStringLiteral("W");
            q.countsByName = true;
            q.countsFigures = true;
            if (text.toString().size() >= kContractNameLead)
                q.namePage.add(ContractNameLeadCondition(), {text.toString().left(kContractNameLead)});
        } else {
            q.filter.add(ContractNameMatchCondition(), {prefix});
        }
    } else if (customer) {
        SqlFilter sub;
        sub.contains(s, column.mid(2), text);
        q.filter.add(QStringLiteral("W.CUSTID IN (SELECT CUSTID FROM Customer WHERE ") + sub.conditions.join(QString())
                         + QLatin1Char(')'),
                     sub.binds);
    } else if (column == QLatin1String("W.CAR_NO") && !s.dialect().isPostgres()) {
        // Too short for the trigram table: SQLite counts the matches over the
        // car-number index, not by reading every wide contract row.
        q.pageOnly.contains(s, column, text);
        SqlFilter onIndex;
        onIndex.contains(s, QStringLiteral("X.CAR_NO"), text);
        q.countOnly.add(QStringLiteral("W.rowid IN (SELECT X.rowid FROM WContract_MST X WHERE ")
                            + onIndex.conditions.join(QString()) + QLatin1Char(')'),
                        onIndex.binds);
    } else {
        q.filter.contains(s, column, text);
    }
}

void existsInRange(SqlFilter &f, const QString &table, const QString &column, const QString &extra,
                   const ProcArgs &args, int fromArg, int toArg)
{
    const auto from = ArgDate(args, fromArg);
    const auto to = ArgDate(args, toArg);
    if (!from && !to)
        return;
    SqlFilter sub;
    sub.dateRange(QStringLiteral("X.") + column, from, to);
    f.add(QStringLiteral("EXISTS (SELECT 1 FROM %1 X WHERE X.CONTRACTID = W.CONTRACTID%2 AND ")
                  .arg(table, extra)
              + sub.conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
          sub.binds);
}

ContractQuery contractQuery(DbSession &s, const ProcArgs &a)
{
    ContractQuery q;
    const QString arrears = ArgText(a.at(Arg::Arrears)).toString();
    for (int i = 0; i < Arg::Count; ++i) {
        const bool scopeOrStatus = i == Arg::Status || (i >= Arg::Head && i <= Arg::Agent2);
        const bool inArrears = i == Arg::Missed || (i == Arg::Arrears && arrears == QLatin1String("1"));
        const bool given = !ArgText(a.at(i)).isNull();
        if (!scopeOrStatus && !inArrears && given)
            q.kept = false;
        if (!scopeOrStatus && !inArrears && i != Arg::CustName && given)
            q.nameMayCount = false;
    }
    SqlFilter &f = q.filter;
    idFilter(s, f, QStringLiteral("W.CONTRACTID"), a.at(Arg::ContractNo), QLatin1Char('W'), 12);
    textFilter(s, q, Arg::CustName, QStringLiteral("C.CUSTNM"), a.at(Arg::CustName));
    textFilter(s, q, Arg::Mobile, QStringLiteral("C.HTELNO"), a.at(Arg::Mobile));
    textFilter(s, q, Arg::CarNo, QStringLiteral("W.CAR_NO"), a.at(Arg::CarNo));
    textFilter(s, q, Arg::Building, QStringLiteral("W.TARGET_NO1"), a.at(Arg::Building));
    textFilter(s, q, Arg::Unit, QStringLiteral("W.TARGET_NO2"), a.at(Arg::Unit));
    textFilter(s, q, Arg::Location, QStringLiteral("W.REMARK1"), a.at(Arg::Location));
    textFilter(s, q, Arg::Request, QStringLiteral("W.REMARK2"), a.at(Arg::Request));
    textFilter(s, q, Arg::Memo, QStringLiteral("W.REMARK3"), a.at(Arg::Memo));
    f.equal(QStringLiteral("W.TARGET_SIDO"), ArgText(a.at(Arg::Sido)));
    f.equal(QStringLiteral("W.TARGET_GUGUN"), ArgText(a.at(Arg::Gugun)));
    f.equal(QStringLiteral("W.TARGET_DONG"), ArgText(a.at(Arg::Dong)));
    q.statuses = statusesOf(a.at(Arg::Status));
    f.equal(QStringLiteral("W.TARGET_NM"), ArgText(a.at(Arg::Apartment)));
    f.equal(QStringLiteral("W.CAR_TYPE_ID"), ArgText(a.at(Arg::CarModel)));
    f.equal(QStringLiteral("W.JOIN_TYPE"), ArgText(a.at(Arg::JoinRoute)));
    f.equal(QStringLiteral("W.WASH_OUT_TYPE"), ArgText(a.at(Arg::OutCycle)));
    f.equal(QStringLiteral("W.WASH_IN_TYPE"), ArgText(a.at(Arg::InCycle)));
    scopeFilter(f, a, Arg::Head);
    const ListScope own = CurrentListScope();
    q.scope = {ScopedArgument(own.head, a.at(Arg::Head)), ScopedArgument(own.agent1, a.at(Arg::Agent1)),
               ScopedArgument(own.agent2, a.at(Arg::Agent2))};
    f.equal(QStringLiteral("W.cAdminID"), PaddedId(a.at(Arg::Manager), QLatin1Char('A'), 9));
    f.dateRange(QStringLiteral("W.CON_DATE"), ArgDate(a, Arg::ConDateFrom), ArgDate(a, Arg::ConDateTo));
    f.dateRange(QStringLiteral("W.REG_DATE"), ArgDate(a, Arg::RegDateFrom), ArgDate(a, Arg::RegDateTo));
    f.dateRange(QStringLiteral("W.EDIT_DATE"), ArgDate(a, Arg::EditDateFrom), ArgDate(a, Arg::EditDateTo));
    f.dateRange(QStringLiteral("W.CANCEL_DATE"), ArgDate(a, Arg::CancelDateFrom), ArgDate(a, Arg::CancelDateTo));
    existsInRange(f, QStringLiteral("WContract_SUB"), QStringLiteral("WASH_DATE"),
                  QStringLiteral(" AND X.WASH_TYPE = '0'"), a, Arg::OutWashFrom,
                  Arg::OutWashTo);
    existsInRange(f, QStringLiteral("WContract_SUB"), QStringLiteral("WASH_DATE"),
                  QStringLiteral(" AND X.WASH_TYPE = '1'"), a, Arg::InWashFrom,
                  Arg::InWashTo);
    existsInRange(f, QStringLiteral("Payment"), QStringLiteral("PAID_DATE"), QString(), a, Arg::PaidDateFrom,
                  Arg::PaidDateTo);
    // Unpaid payments by the kept count of each contract; a tab of one to
    // four unpaid payments says as much on the same kept row.
    const QVariant missed = ArgInt(a.at(Arg::Missed), QStringLiteral("missed payments"));
    const bool tabSaysUnpaid = !missed.isNull() && missed.toLongLong() >= 1 && missed.toLongLong() <= 4;
    if (arrears == QLatin1String("1"))
        q.keptTable = QStringLiteral("WContract_Delay_CNT");
    if ((arrears == QLatin1String("1") && !tabSaysUnpaid) || arrears == QLatin1String("0")) {
        const QString unpaid = (arrears == QLatin1String("1") ? QStringLiteral("EXISTS") : QStringLiteral("NOT EXISTS"))
                               + QStringLiteral(" (SELECT 1 FROM WContract_Delay D WHERE D.CONTRACTID = W.CONTRACTID AND "
                                                "D.DELAY_CNT > 0)");
        // The table counted carries each contract's unpaid count ("0" never
        // counts there).
        if (q.countsFigures) {
            q.pageOnly.add(unpaid);
            q.countOnly.add(QStringLiteral("W.DELAY_CNT > 0"));
        } else {
            f.add(unpaid);
        }
    }
    // The arrears list's tabs: 1 to 4 exactly that many unpaid payments, 5
    // ("4회 이상") four or more, by the kept count of each contract. Counting
    // leads with the tab's contracts on its index. "Four or more" is a closed
    // range: SQLite without histograms takes an open one for a quarter of the
    // rows and would scan every contract instead.
    if (!missed.isNull()) {
        const bool orMore = missed.toLongLong() >= 5;
        const QString unpaid = orMore ? QStringLiteral("%1.DELAY_CNT BETWEEN 4 AND 2147483647")
                                      : QStringLiteral("%1.DELAY_CNT = ?");
        const QVariantList binds = orMore ? QVariantList{} : QVariantList{missed};
        q.countOnly.add(unpaid.arg(q.figures), binds);
        q.keptTable = QStringLiteral("WContract_Delay_CNT");
        q.keptArrears.add(orMore ? QStringLiteral("DELAY_N >= 4") : QStringLiteral("DELAY_N = ?"), binds);
        if (orMore) {
            // The tab's few contracts as a list of ids (on the server one
            // array, looked up on the contracts' own index).
            q.pageOnly.add(s.dialect().keyAmong(QStringLiteral("W.CONTRACTID"),
                                                QStringLiteral("SELECT PC.CONTRACTID FROM WContract_Delay PC WHERE ")
                                                    + unpaid.arg(QStringLiteral("PC"))),
                           binds);
        } else {
            // The page walks the tab's contracts on the kept counts' index
            // (number, id) from its key, not the whole tab's ids for each page.
            const QString contracts = QStringLiteral("WContract_MST W");
            q.from = QStringLiteral("WContract_Delay PC JOIN WContract_MST W ON W.CONTRACTID = PC.CONTRACTID")
                     + q.from.mid(contracts.size());
            q.pageOnly.add(unpaid.arg(QStringLiteral("PC")), binds);
            q.pageKey = QStringLiteral("PC.CONTRACTID");
            q.tabLeads = q.kept;
        }
    }
    f.equal(QStringLiteral("W.REG_ADMIN"), PaddedId(a.at(Arg::RegAdmin), QLatin1Char('A'), 9));
    f.equal(QStringLiteral("W.EDIT_ADMIN"), PaddedId(a.at(Arg::EditAdmin), QLatin1Char('A'), 9));
    f.equal(QStringLiteral("W.CANCEL_ADMIN"), PaddedId(a.at(Arg::CancelAdmin), QLatin1Char('A'), 9));
    return q;
}

// CON_STATUS0 and CON_STATUS3 of a list: its first tab's status and the
// other end of its life (the contract list: 계약 and 완료; the intake list:
// 상담 and 취소).
std::pair<QString, QString> counterStatuses(const QStringList &statuses)
{
    const bool contracts = !statuses.isEmpty()
                           && std::all_of(statuses.begin(), statuses.end(), [](const QString &st) {
                                  return st == QLatin1String("1") || st == QLatin1String("2") || st == QLatin1String("4");
                              });
    return contracts ? std::pair{QStringLiteral("1"), QStringLiteral("2")}
                     : std::pair{QStringLiteral("0"), QStringLiteral("3")};
}

// Per status: contracts, those registered this month, and the count and sum
// of their paid and unpaid payments.
Recordset countByStatus(DbSession &s, const ContractQuery &q)
{
    if (q.kept) {
        SqlFilter f = q.keptArrears;
        f.equal(QStringLiteral("cHeadID"), q.scope[0]);
        f.equal(QStringLiteral("cAgentID1"), q.scope[1]);
        f.equal(QStringLiteral("cAgentID2"), q.scope[2]);
        QVariantList binds{firstOfMonth().left(7)};
        binds += f.binds;
        return s.query(QStringLiteral("SELECT CON_STATUS, sum(CNT), sum(CASE WHEN REG_MONTH = ? THEN CNT ELSE 0 END), "
                                      "sum(PAID_CNT), sum(PAID_AMT), sum(DELAY_CNT), sum(DELAY_AMT) FROM ")
                           + q.keptTable + f.where() + QStringLiteral(" GROUP BY CON_STATUS"),
                       binds);
    }
    // One pass over the matches with the kept payment counts of each (never
    // their payments), so a free-text filter is evaluated once.
    const SqlFilter f = q.countFilter();
    QVariantList binds{firstOfMonth(), firstOfNextMonth()};
    binds += f.binds;
    return s.query(QStringLiteral("SELECT W.CON_STATUS, count(*), sum(CASE WHEN W.REG_DATE >= ? AND W.REG_DATE < ? "
                                  "THEN 1 ELSE 0 END), sum(%1.PAID_CNT), sum(%1.PAID_AMT), sum(%1.DELAY_CNT), "
                                  "sum(%1.DELAY_AMT) FROM ")
                           .arg(q.figures)
                       + q.countFrom + f.where() + QStringLiteral(" GROUP BY W.CON_STATUS"),
                   binds);
}

Recordset countContracts(DbSession &s, ProcArgs &args)
{
    const ContractQuery q = contractQuery(s, args);
    const auto [first, second] = counterStatuses(q.statuses);
    qlonglong total = 0, month = 0, c0 = 0, c3 = 0, paidCnt = 0, paidAmt = 0, delayCnt = 0, delayAmt = 0;
    for (Recordset r = countByStatus(s, q); !r.Eof(); r.MoveNext()) {
        const QString st = r.Text(0).trimmed();
        const qlonglong n = asLong(r.Value(1));
        c0 += st == first ? n : 0;
        c3 += st == second ? n : 0;
        if (!q.statuses.isEmpty() && !q.statuses.contains(st))
            continue;
        total += n;
        month += asLong(r.Value(2));
        paidCnt += asLong(r.Value(3));
        paidAmt += asLong(r.Value(4));
        delayCnt += asLong(r.Value(5));
        delayAmt += asLong(r.Value(6));
    }
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("CON_STATUS0"),
                      QStringLiteral("CON_STATUS3"), QStringLiteral("T_PaidCnt"), QStringLiteral("T_PaidAmt"),
                      QStringLiteral("T_DelayCnt"), QStringLiteral("T_DelayAmt")},
                     {{total, month, c0, c3, paidCnt, paidAmt, delayCnt, delayAmt}});
}

QStringList dayColumns(const char *kind)
{
    QStringList out;
    for (int d = 0; d < 7; ++d)
        out << QStringLiteral("W.%1%2").arg(QString::fromLatin1(kind)).arg(d);
    return out;
}

// The 58 grid columns (status and cycles as codes, named in C++), then the
// row number.
const QStringList kContractPageFields = [] {
    QStringList f{QStringLiteral("CONTRACTID"),  QStringLiteral("CON_DATE"),     QStringLiteral("CON_STATUS_NM"),
                  QStringLiteral("TARGET_SIDO"), QStringLiteral("TARGET_GUGUN"), QStringLiteral("TARGET_DONG"),
                  QStringLiteral("TARGET_NM_NM"), QStringLiteral("TARGET_NO1"),  QStringLiteral("TARGET_NO2"),
                  QStringLiteral("CUSTNM"),      QStringLiteral("HTELNO"),       QStringLiteral("CAR_MST_TYPE_NM"),
                  QStringLiteral("CAR_TYPE_NM"), QStringLiteral("CAR_NO"),       QStringLiteral("CON_S_DATE"),
                  QStringLiteral("CON_E_DATE"),  QStringLiteral("WASH_OUT_TYPE_NM")};
    for (int d = 0; d < 7; ++d)
        f << QStringLiteral("OUT_%1").arg(d);
    f << QStringLiteral("OUT_LAST_DATE") << QStringLiteral("WASH_IN_TYPE_NM");
    for (int d = 0; d < 7; ++d)
        f << QStringLiteral("IN_%1").arg(d);
    f << QStringLiteral("IN_LAST_DATE") << QStringLiteral("BASE_AMT") << QStringLiteral("DOWN_AMT")
      << QStringLiteral("TOTAL_AMT") << QStringLiteral("LAST_PAID_DATE") << QStringLiteral("PAID_CNT")
      << QStringLiteral("PAID_AMT") << QStringLiteral("DELAY_CNT") << QStringLiteral("DELAY_AMT")
      << QStringLiteral("JOIN_TYPE_NM") << QStringLiteral("REMARK1") << QStringLiteral("REMARK2")
      << QStringLiteral("REMARK3") << QStringLiteral("cAdminNm") << QStringLiteral("cHeadNm")
      << QStringLiteral("cAgentNm1") << QStringLiteral("cAgentNm2") << QStringLiteral("REG_ADMIN_NM")
      << QStringLiteral("REG_DATE") << QStringLiteral("EDIT_ADMIN_NM") << QStringLiteral("EDIT_DATE")
      << QStringLiteral("CANCEL_ADMIN_NM") << QStringLiteral("CANCEL_DATE") << QStringLiteral("CON_STATUS")
      << QStringLiteral("EMAIL") << QStringLiteral("RowNum");
    return f;
}();

// The page's rows: the page's contracts (PK, read in the list's order up to
// the page's size), each with its customer, its payments and its last washes
// looked up by the contract's own key, one row at a time. On PostgreSQL no
// join is left to the planner: with a bound page size its generic plan
// hashes the whole of Customer, Payment and WContract_SUB for every page, and
// walks the contracts from the list's top to the page. SQLite joins a left
// join in the order written, so the customer and the kept payment counts
// come by one seek each there. A last wash done of a kind is one seek on the
// washes' index by contract, kind, status and date; the last paid date is a
// maximum over a CASE expression, which the payments' index by contract,
// status and date answers alone, and which no engine answers from a date
// index instead. The code,
// car model, staff and channel columns carry their keys on a page;
// pageNames() puts the names in.
//
// A stream (every row of an export) reads the matching contracts themselves
// in list order, customer, kept counts and names joined by key as the rows
// go; payments and washes are still looked up per contract.
enum class ContractRead { Probes, Joins, Stream };
// Rows of one statement of a stream on SQLite.
constexpr qlonglong kStreamBatchRows = 2000;

QString lastWash(const char *type)
{
    return QStringLiteral("(SELECT max(S.WASH_DATE) FROM WContract_SUB S WHERE S.CONTRACTID = W.CONTRACTID AND "
                          "S.WASH_TYPE = '%1' AND S.WASH_STATUS = '1')")
        .arg(QLatin1String(type));
}

// The names a stream joins: alias, table, key column, what the key is
// matched to (an empty key names nothing, as on a page), name column, and
// the column a page reads instead (its key, named by pageNames()).
struct NameJoin {
    const char *alias, *table, *key, *match, *name, *pageKey;
};
const NameJoin kStreamNames[] = {
    {"NT", "BasicCode", "BasicCd", "W.TARGET_NM", "Value1", "W.TARGET_NM"},
    {"NM", "CAR_MST", "CAR_TYPE_ID", "W.CAR_TYPE_ID", "CAR_TYPE_NM", "W.CAR_TYPE_ID"},
    {"NK", "BasicCode", "BasicCd", "NM.CAR_MST_TYPE", "Value1", "W.CAR_TYPE_ID"},
    {"NJ", "BasicCode", "BasicCd", "W.JOIN_TYPE", "Value1", "W.JOIN_TYPE"},
    {"NA1", "Admin", "AdminID", "W.cAdminID", "AdminNm", "W.cAdminID"},
    {"NH", "AgentHead", "HeadID", "W.cHeadID", "AgentNm", "W.cHeadID"},
    {"NG1", "Agent", "AgentID", "W.cAgentID1", "AgentNm", "W.cAgentID1"},
    {"NG2", "Agent", "AgentID", "W.cAgentID2", "AgentNm", "W.cAgentID2"},
    {"NA2", "Admin", "AdminID", "W.REG_ADMIN", "AdminNm", "W.REG_ADMIN"},
    {"NA3", "Admin", "AdminID", "W.EDIT_ADMIN", "AdminNm", "W.EDIT_ADMIN"},
    {"NA4", "Admin", "AdminID", "W.CANCEL_ADMIN", "AdminNm", "W.CANCEL_ADMIN"},
};

// from: the contracts (W) a stream reads; a page reads PK.
QString contractPageSelect(ContractRead read, const QString &from = {})
{
    const bool joins = read != ContractRead::Probes;
    const bool stream = read == ContractRead::Stream;
    const auto customer = [joins](const char *column) {
        return joins ? QStringLiteral("C.") + QLatin1String(column)
                     : QStringLiteral("(SELECT C.%1 FROM Customer C WHERE C.CUSTID = W.CUSTID)").arg(QLatin1String(column));
    };
    const auto kept = [joins](const char *column) {
        return joins ? QStringLiteral("COALESCE(D.%1, 0)").arg(QLatin1String(column))
                     : QStringLiteral("COALESCE((SELECT D.%1 FROM WContract_Delay D WHERE D.CONTRACTID = W.CONTRACTID), 0)")
                           .arg(QLatin1String(column));
    };
    // A name column: the key on a page, the joined name in a stream.
    const auto named = [stream](const char *alias) {
        const NameJoin *n = std::find_if(std::begin(kStreamNames), std::end(kStreamNames),
                                         [alias](const NameJoin &j) { return qstrcmp(j.alias, alias) == 0; });
        return stream ? QStringLiteral("%1.%2").arg(QLatin1String(n->alias), QLatin1String(n->name))
                      : QString::fromLatin1(n->pageKey);
    };
    QString sql = QStringLiteral("SELECT W.CONTRACTID, W.CON_DATE, W.CON_STATUS, W.TARGET_SIDO, W.TARGET_GUGUN, "
                                 "W.TARGET_DONG, ")
                  + named("NT") + QStringLiteral(", W.TARGET_NO1, W.TARGET_NO2, ") + customer("CUSTNM")
                  + QStringLiteral(", ") + customer("HTELNO") + QStringLiteral(", ") + named("NK")
                  + QStringLiteral(", ") + named("NM")
                  + QStringLiteral(", W.CAR_NO, W.CON_S_DATE, W.CON_E_DATE, W.WASH_OUT_TYPE, ")
                  + dayColumns("OUT_").join(QStringLiteral(", ")) + QStringLiteral(", ") + lastWash("0")
                  + QStringLiteral(", W.WASH_IN_TYPE, ") + dayColumns("IN_").join(QStringLiteral(", "))
                  + QStringLiteral(", ") + lastWash("1")
                  + QStringLiteral(", W.BASE_AMT, W.DOWN_AMT, W.TOTAL_AMT, (SELECT max(CASE WHEN P.PAID_STATUS = '1' "
                                   "THEN P.PAID_DATE END) FROM Payment P WHERE P.CONTRACTID = W.CONTRACTID), ")
                  + kept("PAID_CNT") + QStringLiteral(", ") + kept("PAID_AMT") + QStringLiteral(", ")
                  + kept("DELAY_CNT") + QStringLiteral(", ") + kept("DELAY_AMT") + QStringLiteral(", ")
                  + named("NJ") + QStringLiteral(", W.REMARK1, W.REMARK2, W.REMARK3, ") + named("NA1")
                  + QStringLiteral(", ") + named("NH") + QStringLiteral(", ") + named("NG1") + QStringLiteral(", ")
                  + named("NG2") + QStringLiteral(", ") + named("NA2") + QStringLiteral(", W.REG_DATE, ")
                  + named("NA3") + QStringLiteral(", W.EDIT_DATE, ") + named("NA4")
                  + QStringLiteral(", W.CANCEL_DATE, W.CON_STATUS, ") + customer("EMAIL");
    if (!stream)
        return sql + QStringLiteral(" FROM PK W ")
               + (joins ? QStringLiteral("LEFT JOIN Customer C ON C.CUSTID = W.CUSTID LEFT JOIN WContract_Delay D ON "
                                         "D.CONTRACTID = W.CONTRACTID ")
                        : QString());
    // A customer filter has joined the customers already.
    sql += QStringLiteral(" FROM ") + from
           + (from.contains(QLatin1String(" Customer C ")) ? QString()
                                                            : QStringLiteral(" LEFT JOIN Customer C ON C.CUSTID = W.CUSTID"))
           + QStringLiteral(" LEFT JOIN WContract_Delay D ON D.CONTRACTID = W.CONTRACTID");
    for (const NameJoin &n : kStreamNames)
        sql += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = NULLIF(%4, '')")
                   .arg(QLatin1String(n.table), QLatin1String(n.alias), QLatin1String(n.key), QLatin1String(n.match));
    return sql;
}

// The page's columns that hold a key to be named, by the kind of name.
struct NamedColumns {
    QChar kind;            // B code, M car model, K car model's kind, A staff, H group, G channel
    std::vector<int> columns;
};

const std::vector<NamedColumns> kPageNames{
    {QLatin1Char('B'), {6, 42}},          {QLatin1Char('K'), {11}},         {QLatin1Char('M'), {12}},
    {QLatin1Char('A'), {46, 50, 52, 54}}, {QLatin1Char('H'), {47}},         {QLatin1Char('G'), {48, 49}},
};

// Replaces the keys in the named columns of rows by their names ("" where
// none), read in one statement. Each kind's key list is padded with Nulls to
// a power of two so a few statement texts serve every page.
void pageNames(DbSession &s, std::vector<QVariantList> &rows)
{
    static const std::map<QChar, QString> kSources{
        {QLatin1Char('B'), QStringLiteral("SELECT 'B', BasicCd, Value1 FROM BasicCode WHERE BasicCd IN (%1)")},
        {QLatin1Char('M'), QStringLiteral("SELECT 'M', CAR_TYPE_ID, CAR_TYPE_NM FROM CAR_MST WHERE CAR_TYPE_ID IN (%1)")},
        {QLatin1Char('K'), QStringLiteral("SELECT 'K', M.CAR_TYPE_ID, K.Value1 FROM CAR_MST M JOIN BasicCode K ON "
                                          "K.BasicCd = M.CAR_MST_TYPE WHERE M.CAR_TYPE_ID IN (%1)")},
        {QLatin1Char('A'), QStringLiteral("SELECT 'A', AdminID, AdminNm FROM Admin WHERE AdminID IN (%1)")},
        {QLatin1Char('H'), QStringLiteral("SELECT 'H', HeadID, AgentNm FROM AgentHead WHERE HeadID IN (%1)")},
        {QLatin1Char('G'), QStringLiteral("SELECT 'G', AgentID, AgentNm FROM Agent WHERE AgentID IN (%1)")},
    };
    QStringList parts;
    QVariantList binds;
    for (const NamedColumns &n : kPageNames) {
        // A set: an export's batch of thousands of rows may hold as many models.
        QStringList keys;
        QSet<QString> seen;
        for (const QVariantList &row : rows)
            for (int c : n.columns) {
                const QString key = row[c].toString();
                if (!key.isEmpty() && !seen.contains(key)) {
                    seen.insert(key);
                    keys << key;
                }
            }
        if (keys.isEmpty())
            continue;
        qsizetype width = 1;
        while (width < keys.size())
            width *= 2;
        for (const QString &key : keys)
            binds << key;
        for (qsizetype i = keys.size(); i < width; ++i)
            binds << QVariant(QMetaType::fromType<QString>());
        QStringList marks;
        marks.fill(QStringLiteral("?"), width);
        parts << kSources.at(n.kind).arg(marks.join(QStringLiteral(", ")));
    }
    std::map<std::pair<QChar, QString>, QVariant> names;
    if (!parts.isEmpty())
        for (Recordset r = s.query(parts.join(QStringLiteral(" UNION ALL ")), binds); !r.Eof(); r.MoveNext())
            names[{r.Text(0).at(0), r.Text(1)}] = r.Value(2);
    for (QVariantList &row : rows)
        for (const NamedColumns &n : kPageNames)
            for (int c : n.columns) {
                const auto it = names.find({n.kind, row[c].toString()});
                row[c] = it == names.end() ? QVariant(QMetaType::fromType<QString>()) : it->second;
            }
}

QString dayMark(const QVariant &v)
{
    return v.toString().trimmed() == QLatin1String("1") ? QStringLiteral("●") : QString();
}

// The columns of a page row that are shaped for the grid: the status, the
// out- and in-wash cycles, the first of each cycle's seven weekdays, and the
// kept counts.
constexpr size_t kStatusColumn = 2;
constexpr std::array<size_t, 2> kCycleColumns{16, 25};
constexpr std::array<size_t, 2> kWeekdayColumns{17, 26};
constexpr std::array<size_t, 4> kCountColumns{38, 39, 40, 41};

// A contract row as the grid shows it: status and wash cycles named,
// weekdays marked, the kept counts as numbers.
void shapeContractRow(QVariantList &row)
{
    row[kStatusColumn] = ContractStatusName(row[kStatusColumn].toString());
    for (size_t c : kCycleColumns)
        row[c] = WashCycleName(row[c].toString());
    for (size_t first : kWeekdayColumns)
        for (size_t d = 0; d < 7; ++d)
            row[first + d] = dayMark(row[first + d]);
    for (size_t c : kCountColumns)
        row[c] = asLong(row[c]);
}

// shapeContractRow for a streamed row's UTF-8 texts; the names are made once
// per code.
class StreamedRowShape {
public:
    void shape(std::vector<std::string_view> &row)
    {
        row[kStatusColumn] = named(m_statuses, row[kStatusColumn], ContractStatusName);
        for (size_t c : kCycleColumns)
            row[c] = named(m_cycles, row[c], WashCycleName);
        for (size_t first : kWeekdayColumns)
            for (size_t d = 0; d < 7; ++d)
                row[first + d] = dayMark(row[first + d]);
        for (size_t k = 0; k < kCountColumns.size(); ++k)
            row[kCountColumns[k]] = count(k, row[kCountColumns[k]]);
    }

private:
    using Names = std::map<std::string, QByteArray, std::less<>>;

    static QString text(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

    static std::string_view named(Names &names, std::string_view code, QString (*name)(const QString &))
    {
        auto it = names.find(code);
        if (it == names.end())
            it = names.emplace(std::string(code), name(text(code)).toUtf8()).first;
        return {it->second.constData(), size_t(it->second.size())};
    }

    static std::string_view dayMark(std::string_view v)
    {
        static const QByteArray mark = QStringLiteral("●").toUtf8();
        const bool marked = v == "1" || (v.size() > 1 && text(v).trimmed() == QLatin1String("1"));
        return marked ? std::string_view(mark.constData(), size_t(mark.size())) : std::string_view();
    }

    // A whole number as the engine writes one stays as it is.
    std::string_view count(size_t k, std::string_view v)
    {
        const std::string_view digits = !v.empty() && v[0] == '-' ? v.substr(1) : v;
        const bool plain = !digits.empty() && (digits == "0" || digits[0] != '0')
                           && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (plain)
            return v;
        m_counts[k] = QByteArray::number(v.data() ? asLong(text(v)) : 0);
        return {m_counts[k].constData(), size_t(m_counts[k].size())};
    }

    Names m_statuses, m_cycles;
    std::array<QByteArray, kCountColumns.size()> m_counts;
};

// The page's rows, newest contract first, found on CONTRACTID. With a row
// sink, the rows in list order (by row numbers or "N") go to it as they are
// read.
Recordset contractPage(DbSession &s, ProcArgs &args)
{
    const PageRequest request = ReadPageRequest(args, Arg::Count, {PageKey::Text});
    if (request.empty())
        return Recordset(kContractPageFields, {});
    const qlonglong first = request.first;
    const qlonglong last = request.last;
    const ContractQuery q = contractQuery(s, args);
    SqlFilter f = q.pageFilter();
    addStatuses(f, q.statuses);
    const bool ascending = request.mode == PageRequest::Mode::Before || request.mode == PageRequest::Mode::Last;
    if (args.rowSink() && !ascending) {
        const bool offset = request.mode == PageRequest::Mode::Offset;
        if (request.mode == PageRequest::Mode::After)
            f.add(QStringLiteral("W.CONTRACTID < ?"), request.key);
        // On SQLite a reader keeps every writer of the file waiting until its
        // statement ends: the rows come by key in batches, so a save waits for
        // one batch at most. PostgreSQL reads never hold writers back.
        const qlonglong batch = s.dialect().isPostgres() ? request.size() : kStreamBatchRows;
        const QString select = contractPageSelect(ContractRead::Stream, q.from);
        std::vector<std::string_view> row(size_t(kContractPageFields.size()));
        const size_t read = row.size() - 1; // the row number last
        StreamedRowShape shape;
        qlonglong number = first;
        std::optional<std::string> after; // the key of the last row handed over
        bool stopped = false;
        while (!stopped && number <= last) {
            SqlFilter rest = f;
            if (after)
                rest.add(QStringLiteral("W.CONTRACTID < ?"), {QString::fromStdString(*after)});
            const qlonglong wanted = std::min(batch, last - number + 1);
            QVariantList batchBinds = rest.binds;
            batchBinds << wanted;
            const bool skip = offset && !after;
            if (skip)
                batchBinds << (first - 1);
            qlonglong got = 0;
            s.forEachText(select + rest.where() + QStringLiteral(" ORDER BY W.CONTRACTID DESC")
                              + (skip ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?")),
                          batchBinds, [&](DbTextRow r) {
                              std::copy_n(r.begin(), read, row.begin());
                              after = row[0];
                              shape.shape(row);
                              char digits[24];
                              const char *end = std::to_chars(digits, digits + sizeof digits, number++).ptr;
                              row[read] = {digits, size_t(end - digits)};
                              ++got;
                              stopped = !args.rowSink()(row);
                              return !stopped;
                          });
            if (got < wanted)
                break;
        }
        return Recordset(kContractPageFields, {});
    }
    PageStatement page;
    if (q.countsByName) {
        // PostgreSQL: a name's page comes from the range of its contracts'
        // name suffixes that its count reads (they carry status and scope),
        // not from every contract read newest first until the page is full.
        SqlFilter byName = q.countFilter();
        byName.conditions += q.namePage.conditions;
        byName.binds += q.namePage.binds;
        addStatuses(byName, q.statuses);
        page = KeysetPageRows(s, QStringLiteral("W.CONTRACTID"), QStringLiteral(" FROM WContract_NameFind W"), byName,
                              {{QStringLiteral("W.CONTRACTID")}, true}, request);
        page.sql = QStringLiteral("SELECT W.* FROM WContract_MST W WHERE W.CONTRACTID IN (") + page.sql + QLatin1Char(')');
    } else if (q.tabLeads) {
        // The tab's ids in the kept counts from the page's key, each contract
        // tested for status and scope by its id as the walk goes, then the
        // page's contracts read by id: no join whose order statistics choose
        // (those of the contracts may be far older than the kept counts', and
        // would have the tab's status lead).
        SqlFilter contract = q.filter;
        contract.add(QStringLiteral("W.CONTRACTID = PC.CONTRACTID"));
        addStatuses(contract, q.statuses);
        // Status and scope are tested in the contracts' index by id alone:
        // a page far into the tab tests tens of thousands of them.
        SqlFilter keys = q.pageOnly;
        keys.add(s.dialect().existsPerRow(QStringLiteral("SELECT 1 FROM WContract_MST W")
                                          + s.dialect().indexedBy(QStringLiteral("IX_WContract_MST_IdCount"))
                                          + contract.where()),
                 contract.binds);
        page = KeysetPageRows(s, QStringLiteral("PC.CONTRACTID"), QStringLiteral(" FROM WContract_Delay PC"), keys,
                              {{QStringLiteral("PC.CONTRACTID")}, true}, request);
        page.sql = QStringLiteral("SELECT W.* FROM WContract_MST W WHERE ")
                   + s.dialect().keyAmong(QStringLiteral("W.CONTRACTID"), page.sql);
    } else {
        // A page chosen far into a tab skips the kept ranges of ids before it.
        PageRanges ranges;
        if (q.statusAndScopeOnly())
            ranges = [&s, &q](qlonglong rows, bool descending) {
                return HasContractKeyRanges(s) ? ContractKeyRangeSkip(s, q.statuses, q.scope, rows, descending)
                                               : PageSkip{};
            };
        page = KeysetPageRows(s, QStringLiteral("W.*"), QStringLiteral(" FROM ") + q.from, f, {{q.pageKey}, true},
                              request, ranges);
    }
    Recordset r = s.query(QStringLiteral("WITH PK AS MATERIALIZED (") + page.sql + QStringLiteral(") ")
                              + contractPageSelect(s.dialect().isPostgres() ? ContractRead::Probes : ContractRead::Joins)
                              + QStringLiteral("ORDER BY W.CONTRACTID DESC"),
                          page.binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    qlonglong number = FirstPageRowNumber(request, r.RecordCount());
    for (QVariantList &row : r.TakeRows()) {
        shapeContractRow(row);
        row << number++;
        rows.push_back(std::move(row));
    }
    pageNames(s, rows);
    return Recordset(kContractPageFields, std::move(rows));
}

bool tableExists(DbSession &s, const QString &table)
{
    return s.scalar(s.dialect().tableExistsSql(), {table}).toBool();
}

// A contract goes with its washes, payments and progress notes; its change
// log stays as the record of what was done. Nothing deleted is a failure.
Recordset deleteContract(DbSession &s, ProcArgs &args)
{
    const QVariant id = ArgText(args.at(kSoleArg));
    DbTransaction tx(s);
    // Adds of payments and washes hold the contract row: the delete waits for
    // them, so the children it removes include theirs.
    s.scalar(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE CONTRACTID = ?") + ForUpdate(s), {id});
    s.exec(QStringLiteral("DELETE FROM Payment WHERE CONTRACTID = ?"), {id});
    s.exec(QStringLiteral("DELETE FROM WContract_SUB WHERE CONTRACTID = ?"), {id});
    if (tableExists(s, QStringLiteral("RContract_Report")))
        s.exec(QStringLiteral("DELETE FROM RContract_Report WHERE ContractID = ?"), {id});
    if (id.isNull() || s.exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {id}) == 0)
        RaiseError(kNoContractText);
    tx.commit();
    return {};
}

// ---------------------------------------------------------------- progress notes

// The arguments as DayReportArg names them.
SqlFilter reportFilter(DbSession &s, const ProcArgs &a)
{
    namespace Arg = DayReportArg;
    SqlFilter f;
    f.contains(s, QStringLiteral("C.CUSTNM"), ArgText(a.at(Arg::CustName)));
    idFilter(s, f, QStringLiteral("R.ContractID"), a.at(Arg::ContractNo), QLatin1Char('W'), 12);
    f.contains(s, QStringLiteral("R.Report"), ArgText(a.at(Arg::Report)));
    f.equal(QStringLiteral("R.ReportType"), ArgText(a.at(Arg::ReportType)));
    f.equal(QStringLiteral("R.AdminID"), PaddedId(a.at(Arg::Registrant), QLatin1Char('A'), 9));
    f.dateRange(QStringLiteral("R.ReportDt"), ArgDate(a, Arg::ReportDateFrom), ArgDate(a, Arg::ReportDateTo));
    f.dateRange(QStringLiteral("R.RegDt"), ArgDate(a, Arg::RegDateFrom), ArgDate(a, Arg::RegDateTo));
    scopeFilter(f, a, Arg::Head);
    return f;
}

const QString kReportFrom = QStringLiteral(
    " FROM RContract_Report R LEFT JOIN WContract_MST W ON W.CONTRACTID = R.ContractID "
    "LEFT JOIN Customer C ON C.CUSTID = W.CUSTID");

Recordset countReports(DbSession &s, ProcArgs &args)
{
    const DayMonthCount n = countDayMonth(s, QStringLiteral("R.ReportDt"), kReportFrom, reportFilter(s, args));
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToDayCnt"), QStringLiteral("ToMonthCnt")},
                     {{n.total, n.today, n.month}});
}

Recordset reportPage(DbSession &s, ProcArgs &args)
{
    const QStringList fields{QStringLiteral("IDX"),        QStringLiteral("ContractID"),  QStringLiteral("ReportDt"),
                             QStringLiteral("CON_STATUS_NM"), QStringLiteral("ReportTypeNm"), QStringLiteral("AdminNm"),
                             QStringLiteral("Report"),     QStringLiteral("FileNm"),      QStringLiteral("Path_Server"),
                             QStringLiteral("cHeadNm"),    QStringLiteral("cAdminNm"),    QStringLiteral("cAgentNm1"),
                             QStringLiteral("cAgentNm2"),  QStringLiteral("CUSTNM"),      QStringLiteral("HTELNO"),
                             QStringLiteral("RegDt"),      QStringLiteral("EMAIL"),       QStringLiteral("RowNum")};
    return pagedRows(
        s, args, DayReportArg::Count, fields,
        QStringLiteral("SELECT R.IDX, R.ContractID, R.ReportDt, W.CON_STATUS, B.Value1, ")
            + AdminNameOf(QStringLiteral("R.AdminID"))
            + QStringLiteral(", R.Report, R.FileNm, R.Path_Server, H.AgentNm, ") + AdminNameOf(QStringLiteral("W.cAdminID"))
            + QStringLiteral(", A1.AgentNm, A2.AgentNm, C.CUSTNM, C.HTELNO, R.RegDt, C.EMAIL") + kReportFrom
            + QStringLiteral(" LEFT JOIN BasicCode B ON B.BasicCd = R.ReportType LEFT JOIN AgentHead H ON H.HeadID = "
                             "W.cHeadID LEFT JOIN Agent A1 ON A1.AgentID = W.cAgentID1 LEFT JOIN Agent A2 ON "
                             "A2.AgentID = W.cAgentID2"),
        reportFilter(s, args), QStringLiteral(" ORDER BY R.ReportDt DESC, R.IDX DESC"), [](QVariantList row) {
            row[3] = ContractStatusName(row[3].toString());
            return row;
        });
}

// ---------------------------------------------------------------- change log

SqlFilter logFilter(DbSession &s, const ProcArgs &a)
{
    namespace Arg = ChangeLogArg;
    SqlFilter f;
    idFilter(s, f, QStringLiteral("L.CONTRACTID"), a.at(Arg::ContractNo), QLatin1Char('W'), 12);
    QVariant type = ArgText(a.at(Arg::Type));
    if (!type.isNull() && type.toString().size() == 1)
        type = type.toString().rightJustified(2, QLatin1Char('0'));
    f.equal(QStringLiteral("L.LOG_TYPE"), type);
    f.equal(QStringLiteral("L.LOG_ADMIN"), PaddedId(a.at(Arg::Changer), QLatin1Char('A'), 9));
    f.dateRange(QStringLiteral("L.LOG_DATE"), ArgDate(a, Arg::DateFrom), ArgDate(a, Arg::DateTo));
    SqlFilter scope;
    scopeFilter(scope, a, Arg::Head);
    if (!scope.conditions.isEmpty()) {
        f.add(QStringLiteral("L.CONTRACTID IN (SELECT W.CONTRACTID FROM WContract_MST W") + scope.where()
                  + QLatin1Char(')'),
              scope.binds);
    }
    return f;
}

Recordset countLog(DbSession &s, ProcArgs &args)
{
    const DayMonthCount n =
        countDayMonth(s, QStringLiteral("L.LOG_DATE"), QStringLiteral(" FROM RContract_Log L"), logFilter(s, args));
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("ToDayCnt")},
                     {{n.total, n.month, n.today}});
}

Recordset logPage(DbSession &s, ProcArgs &args)
{
    const QStringList fields{QStringLiteral("LOG_KEY"),   QStringLiteral("LOG_DATE"),  QStringLiteral("CONTRACTID"),
                             QStringLiteral("LOG_TYPE_NM"), QStringLiteral("OLD_VALUE"), QStringLiteral("NEW_VALUE"),
                             QStringLiteral("LOG_ADMIN_NM"), QStringLiteral("LOG_TYPE"), QStringLiteral("RowNum")};
    return pagedRows(s, args, ChangeLogArg::Count, fields,
                     QStringLiteral("SELECT L.LOG_NO, L.LOG_SEQ, L.LOG_DATE, L.CONTRACTID, L.OLD_VALUE, L.NEW_VALUE, ")
                         + AdminNameOf(QStringLiteral("L.LOG_ADMIN")) + QStringLiteral(", L.LOG_TYPE FROM RContract_Log L"),
                     logFilter(s, args), QStringLiteral(" ORDER BY L.LOG_DATE DESC, L.LOG_NO DESC, L.LOG_SEQ DESC"),
                     [](const QVariantList &row) {
                         return QVariantList{QStringLiteral("%1-%2").arg(row[0].toString(), row[1].toString()), row[2],
                                             row[3], ChangeTypeCaptions().value(row[7].toString().toInt() - 1),
                                             row[4], row[5], row[6], row[7]};
                     });
}

} // namespace

QVariant PaddedId(const QVariant &value, QChar prefix, int digits)
{
    const QVariant text = ArgText(value);
    if (text.isNull())
        return text;
    const QString t = text.toString();
    static const QRegularExpression number(QStringLiteral("^([A-Za-z]?)(\\d+)$"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && m.captured(1).toUpper() != QString(prefix).toUpper()))
        return t;
    const QString n = m.captured(2);
    if (n.size() > digits) {
        // Extra leading zeros are still the same id.
        const QString trimmed = QString(n).remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
        if (trimmed.size() > digits)
            return t;
        return QString(prefix) + trimmed.rightJustified(digits, QLatin1Char('0'));
    }
    return QString(prefix) + n.rightJustified(digits, QLatin1Char('0'));
}

const QStringList &ChangeTypeCaptions()
{
    static const QStringList captions{
        QStringLiteral("계약상태"), QStringLiteral("계약일시"),   QStringLiteral("계약시작일"), QStringLiteral("계약종료일"),
        QStringLiteral("아파트명"), QStringLiteral("아파트동"),   QStringLiteral("아파트호수"), QStringLiteral("차종타입"),
        QStringLiteral("차량번호"), QStringLiteral("기본요금"),   QStringLiteral("할인요금"),   QStringLiteral("전체요금"),
        QStringLiteral("외부세차"), QStringLiteral("내부세차"),   QStringLiteral("영업그룹"),   QStringLiteral("영업지사"),
        QStringLiteral("영업지점"), QStringLiteral("관리담당")};
    return captions;
}

void RegisterContractListProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_WContract_MST_CTE"), countContracts);
    RegisterProcedure(QStringLiteral("sR_WContract_MST_CTE"), contractPage, ProcRun::Streams);
    RegisterProcedure(QStringLiteral("sD_WContract_MST"), deleteContract);
    RegisterProcedure(QStringLiteral("sGet_RContract_Report_CTE"), countReports);
    RegisterProcedure(QStringLiteral("sR_RContract_Report_CTE"), reportPage);
    RegisterProcedure(QStringLiteral("sGet_RContract_Log_CTE"), countLog);
    RegisterProcedure(QStringLiteral("sR_RContract_Log_CTE"), logPage);
    RegisterProcedure(
        QStringLiteral("sU_WContract_MST_CNT_Check"),
        [](DbSession &s, ProcArgs &) { return Recordset({QStringLiteral("DIFF_CNT")}, {{CheckContractCounts(s)}}); },
        ProcRun::OwnTransactions);
}
