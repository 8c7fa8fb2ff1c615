/*
 * Registers four named database procedures for payments: a one-row count summary, a keyset-paged
 * list, a per-date and per-channel collection summary, and a seeding insert. The count and the
 * page share paymentFrom and paymentFilter, so both read the same rows from the same positional
 * arguments. The page then reads each key back with its joins and turns the status, type and
 * method codes into names. The collection summary takes its own six arguments and builds its
 * filter and sums in place. Callers reach these functions only through the names that
 * RegisterPaymentProcedures binds.
 */
#include "PaymentProcedures.h"

#include "CurrentUser.h"
#include "Db.h"
#include "ListPaging.h"
#include "PageRead.h"
#include "PaymentArgs.h"
#include "ProcSupport.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace {
namespace Arg = PaymentArg;
// The page procedure's rows to read follow the list's arguments.
constexpr int kFirstRowArg = Arg::Count;

// A payment with no paid date sorts and compares as the empty string. It still has a full key for
// the page seek, and because the empty string is lower than any date text, it comes last in the
// newest-first order and before either month bound in the count.
const QString kSortDate = QStringLiteral("COALESCE(P.PAID_DATE, '')");
// The payment's contract columns that the user's scope bounds.
const QStringList kContractScope{QStringLiteral("M.cHeadID"), QStringLiteral("M.cAgentID1"),
                                 QStringLiteral("M.cAgentID2")};

// Maps a pay type code to its name by position. For example, "02" trims and parses to 2 and gives
// the second entry. A blank, non-numeric (parsed as 0) or out-of-range code such as "05" gives an
// empty string.
QString payTypeName(const QString &code)
{
    // The order matters: the entries stand for codes 01 to 04, the same four types that
    // paymentStatus sums as its counter pairs.
    static const QStringList names{QStringLiteral("외부세차비"), QStringLiteral("내부세차비"),
                                   QStringLiteral("소모품비"), QStringLiteral("기타비용")};
    const int i = code.trimmed().toInt();
    return i >= 1 && i <= names.size() ? names.at(i - 1) : QString();
}

// The same positional lookup for the six payment methods, codes 1 to 6: "6" gives the last entry
// and "7" gives an empty string.
QString paidTypeName(const QString &code)
{
    static const QStringList names{QStringLiteral("자동이체"), QStringLiteral("신용카드"), QStringLiteral("현금결제"),
                                   QStringLiteral("일시납부"), QStringLiteral("계좌이체"), QStringLiteral("지로수금")};
    const int i = code.trimmed().toInt();
    return i >= 1 && i <= names.size() ? names.at(i - 1) : QString();
}

// Only the trimmed codes "1" (paid) and "0" (arrears) have names; the grid shows any other status
// as blank.
QString paidStatusName(const QString &code)
{
    const QString c = code.trimmed();
    return c == QLatin1String("1") ? QStringLiteral("수납") : c == QLatin1String("0") ? QStringLiteral("연체") : QString();
}

// The payments, joined with their contract and customer only when a filter
// reads them, so that a plain count or page reads the payment index alone.
QString paymentFrom(const ProcArgs &args)
{
    // True when any of the listed argument positions carries non-null text.
    const auto given = [&args](std::initializer_list<int> positions) {
        return std::any_of(positions.begin(), positions.end(), [&args](int i) { return !ArgText(args.at(i)).isNull(); });
    };
    const bool customer = given({Arg::CustName, Arg::Mobile});
    // The customer table joins through the contract's CUSTID, so any customer filter forces the
    // contract join. The car, channel and manager filters need it too, and so does a user scope
    // other than the head office's, because the scope bounds the contract's head and agent
    // columns.
    const bool contract = customer || given({Arg::CarNo, Arg::Head, Arg::Agent1, Arg::Agent2, Arg::Manager}) || !CurrentListScope().headOffice();
    QString from = QStringLiteral(" FROM Payment P");
    if (contract)
        from += QStringLiteral(" JOIN WContract_MST M ON M.CONTRACTID = P.CONTRACTID");
    if (customer)
        from += QStringLiteral(" JOIN Customer C ON C.CUSTID = M.CUSTID");
    return from;
}

// The 18 filters of the payment list; withStatus false leaves out the
// status, across which the paid and arrears counters are counted.
SqlFilter paymentFilter(const DbSession &s, const ProcArgs &args, bool withStatus)
{
    // Every filter on an M. or C. column must have its argument in one of paymentFrom's given
    // lists, or the query names a table it never joined. The contract number and remark filters
    // read P alone.
    SqlFilter f;
    f.contains(s, QStringLiteral("P.CONTRACTID"), ArgText(args.at(Arg::ContractNo)));
    f.contains(s, QStringLiteral("C.CUSTNM"), ArgText(args.at(Arg::CustName)));
    f.contains(s, QStringLiteral("C.HTELNO"), ArgText(args.at(Arg::Mobile)));
    f.contains(s, QStringLiteral("M.CAR_NO"), ArgText(args.at(Arg::CarNo)));
    f.contains(s, QStringLiteral("P.REMARK"), ArgText(args.at(Arg::Remark)));
    // The count leaves the status filter out and groups by status instead.
    if (withStatus)
        f.equal(QStringLiteral("P.PAID_STATUS"), ArgText(args.at(Arg::Status)));
    f.equal(QStringLiteral("P.PAY_TYPE"), ArgText(args.at(Arg::PayType)));
    f.equal(QStringLiteral("P.PAID_TYPE"), ArgText(args.at(Arg::PaidType)));
    // The head and agent values go through as given, paired in order with the three columns of
    // kContractScope.
    ScopeContracts(f, kContractScope, {args.at(Arg::Head), args.at(Arg::Agent1), args.at(Arg::Agent2)});
    f.equal(QStringLiteral("M.cAdminID"), ArgText(args.at(Arg::Manager)));
    // The sort expression, so the range seeks in the same index.
    f.dateRange(kSortDate, ArgDate(args, Arg::PaidDateFrom), ArgDate(args, Arg::PaidDateTo));
    f.dateRange(QStringLiteral("P.REG_DATE"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("P.EDIT_DATE"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
    return f;
}

// TCnt and TAmt follow every filter; the paid and arrears pairs every filter
// but the status; 당월수납 counts the paid rows dated in this month.
Recordset countPayments(DbSession &s, ProcArgs &args)
{
    // Kept aside because the query drops the status filter; it decides below which status groups
    // feed TCnt and TAmt.
    const QVariant status = ArgText(args.at(Arg::Status));
    const QDate today = QDate::currentDate();
    // The current month as a half-open range: on 2024-02-15 the bounds are 2024-02-01 and
    // 2024-03-01.
    const QDate first(today.year(), today.month(), 1);
    const SqlFilter f = paymentFilter(s, args, false);
    QVariantList binds{IsoDate(first), IsoDate(first.addMonths(1))};
    binds += f.binds;
    // The SELECT holds four placeholders ahead of the WHERE's: the month bounds for the count,
    // then again for the amount. The binds therefore run first, next, first, next, then the
    // filter's own binds.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.PAID_STATUS, count(*), COALESCE(sum(P.PAID_AMT), 0), sum(CASE WHEN ") + kSortDate
            + QStringLiteral(" >= ? AND ") + kSortDate + QStringLiteral(" < ? THEN 1 ELSE 0 END), sum(CASE WHEN ")
            + kSortDate + QStringLiteral(" >= ? AND ") + kSortDate
            + QStringLiteral(" < ? THEN P.PAID_AMT ELSE 0 END)")
            + paymentFrom(args) + f.where() + QStringLiteral(" GROUP BY P.PAID_STATUS"),
        QVariantList{binds.at(0), binds.at(1)} + binds);
    // With no matching rows every value stays 0, and the result is still a single row.
    qlonglong total = 0, amount = 0, monthCnt = 0, monthAmt = 0, paidCnt = 0, paidAmt = 0, lateCnt = 0, lateAmt = 0;
    for (const QVariantList &row : r.Rows()) {
        const QString st = row.at(0).toString().trimmed();
        const qlonglong n = row.at(1).toLongLong();
        const qlonglong amt = row.at(2).toLongLong();
        // Only the paid group feeds the paid pair and the this-month pair.
        if (st == QLatin1String("1")) {
            paidCnt += n;
            paidAmt += amt;
            monthCnt += row.at(3).toLongLong();
            monthAmt += row.at(4).toLongLong();
        } else if (st == QLatin1String("0")) {
            lateCnt += n;
            lateAmt += amt;
        }
        // Example: status "0" makes TCnt equal the arrears count. A null status adds every group,
        // including statuses that are neither "1" nor "0".
        if (status.isNull() || st == status.toString()) {
            total += n;
            amount += amt;
        }
    }
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("TAmt"), QStringLiteral("MONTH_PAID_STATUS1"),
                      QStringLiteral("MONTH_PAID_AMT_1"), QStringLiteral("PAID_STATUS1"), QStringLiteral("PAID_AMT_1"),
                      QStringLiteral("PAID_STATUS0"), QStringLiteral("PAID_AMT_0")},
                     {{total, amount, monthCnt, monthAmt, paidCnt, paidAmt, lateCnt, lateAmt}});
}

// The page's result fields in grid order (25 shown or hidden columns), then
// the sort date the seek uses.
const QStringList &PaymentPageFields()
{
    // Must list exactly the columns kPageSelect returns, in the same order, because rows are
    // paired with these names by position. Positions 2, 4 and 5 hold names once paymentPage has
    // replaced the codes.
    static const QStringList fields{
        QStringLiteral("CONTRACTID"), QStringLiteral("PAYMENT_SEQ"), QStringLiteral("PAID_STATUS_NM"),
        QStringLiteral("PAID_DATE"),  QStringLiteral("PAY_TYPE_NM"), QStringLiteral("PAID_TYPE_NM"),
        QStringLiteral("PAID_AMT"),   QStringLiteral("TARGET_NM"),   QStringLiteral("TARGET_NO1"),
        QStringLiteral("TARGET_NO2"), QStringLiteral("CUSTNM"),      QStringLiteral("HTELNO"),
        QStringLiteral("CAR_MST_NM"), QStringLiteral("CAR_TYPE_NM"), QStringLiteral("CAR_NO"),
        QStringLiteral("ADMIN_NM"),   QStringLiteral("HEAD_NM"),     QStringLiteral("AGENT1_NM"),
        QStringLiteral("AGENT2_NM"),  QStringLiteral("REMARK"),      QStringLiteral("REG_ADMIN_NM"),
        QStringLiteral("REG_DATE"),   QStringLiteral("EDIT_ADMIN_NM"), QStringLiteral("EDIT_DATE"),
        QStringLiteral("EMAIL"),      QStringLiteral("SORT_DATE")};
    return fields;
}

// The key subquery goes between this opening parenthesis and the ") PG" that paymentPage appends.
// Each selected column lines up with a name in PaymentPageFields.
const QString kPageSelect = QStringLiteral(
    "SELECT P.CONTRACTID, P.PAYMENT_SEQ, P.PAID_STATUS, P.PAID_DATE, P.PAY_TYPE, P.PAID_TYPE, P.PAID_AMT, "
    "APT.Value1, M.TARGET_NO1, M.TARGET_NO2, C.CUSTNM, C.HTELNO, CLS.Value1, CAR.CAR_TYPE_NM, M.CAR_NO, "
    "MGR.AdminNm, H.AgentNm, A1.AgentNm, A2.AgentNm, P.REMARK, RA.AdminNm, P.REG_DATE, EA.AdminNm, P.EDIT_DATE, "
    "C.EMAIL, PG.SORT_DATE "
    "FROM (");

// The page's keys join back to their payment and contract. Every other join is a left join, so a
// missing customer, code, car or staff row leaves a null name without dropping the payment. The
// outer ORDER BY repeats the key order because a derived table's order is not kept through joins.
const QString kPageJoins = QStringLiteral(
    " JOIN Payment P ON P.CONTRACTID = PG.CONTRACTID AND P.PAYMENT_SEQ = PG.PAYMENT_SEQ "
    "JOIN WContract_MST M ON M.CONTRACTID = P.CONTRACTID "
    "LEFT JOIN Customer C ON C.CUSTID = M.CUSTID "
    "LEFT JOIN BasicCode APT ON APT.BasicCd = M.TARGET_NM "
    "LEFT JOIN CAR_MST CAR ON CAR.CAR_TYPE_ID = M.CAR_TYPE_ID "
    "LEFT JOIN BasicCode CLS ON CLS.BasicCd = CAR.CAR_MST_TYPE "
    "LEFT JOIN Admin MGR ON MGR.AdminID = M.cAdminID "
    "LEFT JOIN AgentHead H ON H.HeadID = M.cHeadID "
    "LEFT JOIN Agent A1 ON A1.AgentID = M.cAgentID1 "
    "LEFT JOIN Agent A2 ON A2.AgentID = M.cAgentID2 "
    "LEFT JOIN Admin RA ON RA.AdminID = P.REG_ADMIN "
    "LEFT JOIN Admin EA ON EA.AdminID = P.EDIT_ADMIN "
    "ORDER BY PG.SORT_DATE DESC, PG.CONTRACTID DESC, PG.PAYMENT_SEQ DESC");

// One page of payments, newest first, found on the key (sort date,
// contract, number).
Recordset paymentPage(DbSession &s, ProcArgs &args)
{
    // Reads the rows to fetch and a three-part seek key from the arguments that follow the list's
    // filters.
    PageRequest request = ReadPageRequest(args, kFirstRowArg, 3);
    // A request for no rows still returns the field names, so the grid keeps its columns.
    if (request.empty())
        return Recordset(PaymentPageFields(), {});
    // Retypes the key parts to match the sort key. A null date becomes the empty string, matching
    // the COALESCE; the contract stays text; and the payment number must parse as an integer.
    if (request.seeksKey())
        request.key = {request.key.value(0).toString(), ArgText(request.key.value(1)),
                       ArgInt(request.key.value(2), QStringLiteral("seek key"))};
    // The subquery selects only the key columns. Its key order (date, contract, number) matches
    // the outer ORDER BY, and this time the filter includes the status.
    const PageStatement page = KeysetPageRows(
        s, QStringLiteral("P.CONTRACTID, P.PAYMENT_SEQ, ") + kSortDate + QStringLiteral(" AS SORT_DATE"), paymentFrom(args),
        paymentFilter(s, args, true), {{kSortDate, QStringLiteral("P.CONTRACTID"), QStringLiteral("P.PAYMENT_SEQ")}, true},
        request);
    const Recordset r = s.query(kPageSelect + page.sql + QStringLiteral(") PG") + kPageJoins, page.binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    // Each row is copied so that its three code columns can hold names.
    for (QVariantList row : r.Rows()) {
        row[2] = paidStatusName(row.at(2).toString());
        row[4] = payTypeName(row.at(4).toString());
        row[5] = paidTypeName(row.at(5).toString());
        rows.push_back(std::move(row));
    }
    return Recordset(PaymentPageFields(), std::move(rows));
}

// Collections of a period per payment date and sales channel: all payments,
// each payment type, deposits (paid) and arrears, counts and amounts.
Recordset paymentStatus(DbSession &s, ProcArgs &args)
{
    // The six arguments by position are: paid date from and to, payment method, then head, first
    // agent and second agent for the scope. This filter reads P.PAID_DATE directly, not the sort
    // expression.
    SqlFilter f;
    f.dateRange(QStringLiteral("P.PAID_DATE"), ArgDate(args, 0), ArgDate(args, 1));
    f.equal(QStringLiteral("P.PAID_TYPE"), ArgText(args.at(2)));
    ScopeContracts(f, kContractScope, {args.at(3), args.at(4), args.at(5)});
    QString sums;
    // Adds one count and amount pair per pay type. For "01" it adds sum(CASE WHEN P.PAY_TYPE =
    // '01' THEN 1 ...) and the matching amount sum, each ending in a comma that the status sums
    // follow.
    for (const char *type : {"01", "02", "03", "04"})
        sums += QStringLiteral("sum(CASE WHEN P.PAY_TYPE = '%1' THEN 1 ELSE 0 END), "
                               "sum(CASE WHEN P.PAY_TYPE = '%1' THEN P.PAID_AMT ELSE 0 END), ")
                    .arg(QLatin1String(type));
    // Returns eighteen columns in the order of the status grid: date, three channel names, the
    // total count and amount, four pay type pairs, the paid pair and the arrears pair. Grouping by
    // the channel IDs as well as their names keeps two channels with the same name on separate
    // rows.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.PAID_DATE, H.AgentNm, A1.AgentNm, A2.AgentNm, count(*), sum(P.PAID_AMT), ") + sums
            + QStringLiteral("sum(CASE WHEN P.PAID_STATUS = '1' THEN 1 ELSE 0 END), "
                             "sum(CASE WHEN P.PAID_STATUS = '1' THEN P.PAID_AMT ELSE 0 END), "
                             "sum(CASE WHEN P.PAID_STATUS = '0' THEN 1 ELSE 0 END), "
                             "sum(CASE WHEN P.PAID_STATUS = '0' THEN P.PAID_AMT ELSE 0 END)")
            + QStringLiteral(" FROM Payment P JOIN WContract_MST M ON M.CONTRACTID = P.CONTRACTID "
                             "LEFT JOIN AgentHead H ON H.HeadID = M.cHeadID "
                             "LEFT JOIN Agent A1 ON A1.AgentID = M.cAgentID1 "
                             "LEFT JOIN Agent A2 ON A2.AgentID = M.cAgentID2")
            + f.where()
            + QStringLiteral(" GROUP BY P.PAID_DATE, M.cHeadID, M.cAgentID1, M.cAgentID2, H.AgentNm, A1.AgentNm, "
                             "A2.AgentNm ORDER BY P.PAID_DATE, H.AgentNm, A1.AgentNm, A2.AgentNm"),
        f.binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (QVariantList row : r.Rows()) {
        // Columns 0 to 3, the date and the channel names, stay as read.
        for (int i = 4; i < row.size(); ++i)
            row[i] = row.at(i).toLongLong(); // whole won on both engines
        rows.push_back(std::move(row));
    }
    return Recordset({QStringLiteral("PAID_DATE"), QStringLiteral("HEAD_NM"), QStringLiteral("AGENT1_NM"),
                      QStringLiteral("AGENT2_NM"), QStringLiteral("T_CNT"), QStringLiteral("T_AMT"),
                      QStringLiteral("OUT_CNT"), QStringLiteral("OUT_AMT"), QStringLiteral("IN_CNT"),
                      QStringLiteral("IN_AMT"), QStringLiteral("GOODS_CNT"), QStringLiteral("GOODS_AMT"),
                      QStringLiteral("ETC_CNT"), QStringLiteral("ETC_AMT"), QStringLiteral("PAID_CNT"),
                      QStringLiteral("PAID_AMT"), QStringLiteral("DELAY_CNT"), QStringLiteral("DELAY_AMT")},
                     std::move(rows));
}

// Payments written in bulk (test fixtures): contract, month, date, status,
// type, method, amount, remark, staff; the number is the contract's next, from
// the same counter as sI_Payment.
Recordset insertDemoPayment(DbSession &s, ProcArgs &args)
{
    // The arguments by position are: contract, paid month, paid date, status, type, method,
    // amount, remark and registering staff. This is the order that PaymentsTest::pay sends.
    const QVariant contract = ArgText(args.at(0));
    // Everything up to the commit runs in this one transaction.
    DbTransaction tx(s);
    // The contract before its payment, as sI_Payment takes them.
    s.exec(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE CONTRACTID = ?") + ForNoKeyUpdate(s), {contract});
    // The counter is kept per contract. The lambda supplies the contract's current highest payment
    // number, or 0 when it has none.
    const qint64 seq = DbNextNumber(s, QStringLiteral("Payment.PAYMENT_SEQ.") + contract.toString(), [&] {
        return s.scalar(QStringLiteral("SELECT COALESCE(max(PAYMENT_SEQ), 0) FROM Payment WHERE CONTRACTID = ?"),
                        {contract})
            .toLongLong();
    });
    const QString now = NowText(s);
    // The amount must parse as an integer; the other values go in as text, with REG_DATE taken
    // from the session's clock.
    s.exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAY_TYPE, "
                          "PAID_TYPE, PAID_AMT, REMARK, REG_DATE, REG_ADMIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {contract, seq, ArgText(args.at(1)), ArgText(args.at(2)), ArgText(args.at(3)), ArgText(args.at(4)),
            ArgText(args.at(5)), ArgInt(args.at(6), QStringLiteral("PAID_AMT")), ArgText(args.at(7)), now,
            ArgText(args.at(8))});
    tx.commit();
    // Returns the number the new payment received.
    return Recordset({QStringLiteral("PAYMENT_SEQ")}, {{seq}});
}
} // namespace

// These names are what callers pass to CallProcedure, as the test seed does with sI_Payment_Demo.
void RegisterPaymentProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_Payment_CTE"), countPayments);
    RegisterProcedure(QStringLiteral("sR_Payment_CTE"), paymentPage);
    RegisterProcedure(QStringLiteral("sR_Payment_Status"), paymentStatus);
    RegisterProcedure(QStringLiteral("sI_Payment_Demo"), insertDemoPayment);
}
