/*
 * Implements in C++ the named stored procedures that the customer, company and contact screens
 * call, and registers each name with its handler. List handlers build a SqlFilter from positional
 * arguments, then either count by status or fetch one page with LIMIT/OFFSET, reshaping rows into
 * the field names the grids read. Get handlers return one record with named fields. Save handlers
 * read named @ parameters, draw new keys from DbNextKey inside a DbTransaction, and raise errors
 * that end the call before commit. Contact handlers serve both owner kinds through ContactTable
 * descriptions, and the company registration number is kept unique by digits through an expression
 * index.
 */
#include "CustomerProcedures.h"

#include "CustomerKeys.h"
#include "CustomerLogic.h"
#include "CurrentUser.h"
#include "Db.h"
#include "DbSchema.h"
#include "Format.h"
#include "ProcSupport.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace {
const QString kNoCustomerText = QStringLiteral("해당 고객 정보가 없습니다.");
const QString kNoCompanyText = QStringLiteral("해당 거래처 정보가 없습니다.");
const QString kNoContactText = QStringLiteral("해당 담당자 정보가 없습니다.");
const QString kBadOwnerKindText = QStringLiteral("담당자 구분이 올바르지 않습니다.");
const QString kCustomerIdsUsedUpText = QStringLiteral("더 이상 고객번호를 만들 수 없습니다.");
const QString kCompanyIdsUsedUpText = QStringLiteral("더 이상 업체번호를 만들 수 없습니다.");
const QString kContactIdsUsedUpText = QStringLiteral("더 이상 담당자 번호를 만들 수 없습니다.");
// The picker lists a bounded number of matches.
constexpr int kPickerRows = 500;

// The name includes the leading "@", as the dialogs send it.
QVariant named(const ProcArgs &args, const char *name)
{
    return args.value(QString::fromLatin1(name));
}

QVariant namedText(const ProcArgs &args, const char *name)
{
    return ArgText(named(args, name));
}

// Text matched literally in any of the columns.
void containsAny(SqlFilter &f, const DbSession &s, const QStringList &columns, const QVariant &text)
{
    if (text.isNull() || text.toString().isEmpty())
        return;
    QStringList any;
    QVariantList binds;
    for (const QString &c : columns) {
        any << s.dialect().likeClause(c);
        binds << LikeContains(text.toString());
    }
    f.add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'), binds);
}

qlonglong rowNumberArg(const ProcArgs &args, int index, qlonglong fallback)
{
    // The label names the argument 1-based for ArgInt's error. A null value gives the fallback.
    const QVariant v = ArgInt(args.at(index), QStringLiteral("row number %1").arg(index + 1));
    return v.isNull() ? fallback : v.toLongLong();
}

// The defaults make an empty range (last 0 is below first 1).
struct RowRange {
    qlonglong first = 1;
    qlonglong last = 0;
    bool empty() const { return last < first; }
};

// First is clamped to at least 1, and a missing last means no upper bound (qint32 max). Arguments
// 21 and 40 give rows 21 to 40.
RowRange rowRange(const ProcArgs &args, int firstIndex)
{
    RowRange r;
    r.first = std::max<qlonglong>(1, rowNumberArg(args, firstIndex, 1));
    r.last = rowNumberArg(args, firstIndex + 1, std::numeric_limits<qint32>::max());
    return r;
}

QString adminName(const QString &column)
{
    // The admin's name, or the stored ID itself when no Admin row matches.
    return QStringLiteral("COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = %1), %1)").arg(column);
}

QString codeName(const QString &column)
{
    // Scalar subquery: the code's Value1, or null when the code is missing.
    return QStringLiteral("(SELECT Value1 FROM BasicCode WHERE BasicCd = %1)").arg(column);
}

// Both sides are trimmed, and the separator is used only when both are non-empty. "101" and "1203"
// with "/" give "101/1203"; "" and "1203" give "1203".
QString joined(const QVariant &a, const QVariant &b, const QString &separator)
{
    const QString x = a.toString().trimmed();
    const QString y = b.toString().trimmed();
    if (x.isEmpty() || y.isEmpty())
        return x + y;
    return x + separator + y;
}

} // namespace

// Null admin or an admin with no agent gives null. An agent ID starting with 'H' is already the
// group and is returned as is. Any other agent is looked up for its HeadID.
QVariant SalesGroupOfAdmin(DbSession &s, const QVariant &adminId)
{
    if (adminId.isNull())
        return {};
    const QString agent = s.scalar(QStringLiteral("SELECT AgentID FROM Admin WHERE AdminID = ?"), {adminId})
                              .toString()
                              .trimmed();
    if (agent.isEmpty())
        return {};
    if (agent.startsWith(QLatin1Char('H')))
        return agent;
    return ArgText(s.scalar(QStringLiteral("SELECT HeadID FROM Agent WHERE AgentID = ?"), {agent}));
}

namespace {

// Today's registrations: stamps from today's start to tomorrow's.
QVariantList todayBounds()
{
    const QDate today = QDate::currentDate();
    return {IsoDate(today), IsoDate(today.addDays(1))};
}

// ---------------------------------------------------------------- customers

const QStringList kCustomerKinds{QStringLiteral("개인"), QStringLiteral("영세"), QStringLiteral("일반"),
                                 QStringLiteral("법인"), QStringLiteral("기타")};

// Accepts only whole numbers 0 to 4. "3" gives the fourth name, while "x" or "7" give an empty
// name.
QString customerKindName(const QVariant &kind)
{
    bool ok = false;
    const int k = kind.toString().trimmed().toInt(&ok);
    return ok && k >= 0 && k < kCustomerKinds.size() ? kCustomerKinds[k] : QString();
}

QString customerStatusName(const QVariant &status)
{
    const QString s = status.toString().trimmed();
    // "0" is normal and "1" withdrawn. Any other value shows empty.
    return s == QLatin1String("0") ? QStringLiteral("정상") : s == QLatin1String("1") ? QStringLiteral("탈퇴") : QString();
}

// The fifteen filters of the customer list; withStatus false leaves out the
// status, whose counters count across it.
SqlFilter customerFilter(const DbSession &s, const ProcArgs &a, bool withStatus)
{
    namespace Arg = CustomerArg;
    SqlFilter f;
    // Customers of the user's sales group and those of none.
    ScopeOwners(f, QStringLiteral("C.HEAD_ID"), OwnerColumn::Group, true);
    f.contains(s, QStringLiteral("C.CUSTNM"), ArgText(a.at(Arg::Name)));
    f.contains(s, QStringLiteral("C.CUSTID"), ArgText(a.at(Arg::Id)));
    f.contains(s, QStringLiteral("C.TELNO"), ArgText(a.at(Arg::Tel)));
    f.contains(s, QStringLiteral("C.HTELNO"), ArgText(a.at(Arg::Mobile)));
    // An address matches in either address line.
    containsAny(f, s, {QStringLiteral("C.ADDRESS1"), QStringLiteral("C.ADDRESS2")}, ArgText(a.at(Arg::Address)));
    f.contains(s, QStringLiteral("C.EMAIL"), ArgText(a.at(Arg::Email)));
    f.contains(s, QStringLiteral("C.CAR_NO"), ArgText(a.at(Arg::CarNo)));
    f.contains(s, QStringLiteral("C.REMARK"), ArgText(a.at(Arg::Remark)));
    // The counters call with false so their per-status totals are not cut down to the chosen
    // status.
    if (withStatus)
        f.equal(QStringLiteral("C.CUST_STATUS"), ArgText(a.at(Arg::Status)));
    f.equal(QStringLiteral("C.CUST_TYPE"), ArgText(a.at(Arg::CustType)));
    f.equal(QStringLiteral("C.CUST_LEVEL"), ArgText(a.at(Arg::CustLevel)));
    // Each date range is added from its own pair of arguments, registration and edit.
    f.dateRange(QStringLiteral("C.REG_DATE"), ArgDate(a, Arg::RegDateFrom), ArgDate(a, Arg::RegDateTo));
    f.dateRange(QStringLiteral("C.EDIT_DATE"), ArgDate(a, Arg::EditDateFrom), ArgDate(a, Arg::EditDateTo));
    return f;
}

// Counts by status: TCnt and ToMonthCnt (registered today) follow every
// filter, CUST_STATUS0/1 every filter but the status.
Recordset statusCounts(DbSession &s, const QString &table, const QString &statusCol, const QString &stampCol,
                       const SqlFilter &f, const QVariant &status, const QStringList &fields)
{
    // The two today bounds come first because the CASE placeholders precede the WHERE placeholders
    // in the statement.
    QVariantList binds = todayBounds();
    binds += f.binds;
    qlonglong total = 0, today = 0, first = 0, second = 0;
    // One row per status value with its count and its registrations in the half-open span [today,
    // tomorrow).
    for (Recordset r = s.query(QStringLiteral("SELECT C.%1, count(*), sum(CASE WHEN C.%2 >= ? AND C.%2 < ? THEN 1 "
                                              "ELSE 0 END) FROM %3 C")
                                   .arg(statusCol, stampCol, table)
                                   + f.where() + QStringLiteral(" GROUP BY C.%1").arg(statusCol),
                               binds);
         !r.Eof(); r.MoveNext()) {
        const QString st = r.Text(0).trimmed();
        const qlonglong n = r.Value(1).toLongLong();
        // The last character of the third and fourth field names is the status they count.
        // "CorpStatus1" counts "1" and "CUST_STATUS0" counts "0".
        if (st == fields[2].right(1))
            first += n;
        else if (st == fields[3].right(1))
            second += n;
        // Totals cover every status when none is chosen, otherwise only the chosen one. The
        // per-status counts above always cover both.
        if (status.isNull() || st == status.toString()) {
            total += n;
            today += r.Value(2).toLongLong();
        }
    }
    // Always one row, even when nothing matched (all zeros).
    return Recordset(fields, {{total, today, first, second}});
}

Recordset countCustomers(DbSession &s, ProcArgs &args)
{
    // Built without the status filter. The chosen status goes separately so statusCounts applies
    // it only to the totals.
    return statusCounts(s, QStringLiteral("Customer"), QStringLiteral("CUST_STATUS"), QStringLiteral("REG_DATE"),
                        customerFilter(s, args, false), ArgText(args.at(CustomerArg::Status)),
                        {QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("CUST_STATUS0"),
                         QStringLiteral("CUST_STATUS1")});
}

// Field order is the grid's column order, with RowNum last.
const QStringList kCustomerPageFields{
    QStringLiteral("CUSTID"),     QStringLiteral("CUST_STATUS_NM"), QStringLiteral("CUST_TYPE_NM"),
    QStringLiteral("CUST_LEVEL_NM"), QStringLiteral("CUSTNM"),      QStringLiteral("TELNO"),
    QStringLiteral("HTELNO"),     QStringLiteral("TARGET_NM_NM"),   QStringLiteral("TARGET_NO"),
    QStringLiteral("CAR_MST_TYPE_NM"), QStringLiteral("CAR_TYPE_NM"), QStringLiteral("CAR_NO"),
    QStringLiteral("ADDRESS"),    QStringLiteral("EMAIL"),          QStringLiteral("REMARK"),
    QStringLiteral("REG_ADMIN_NM"), QStringLiteral("REG_DATE"),     QStringLiteral("EDIT_ADMIN_NM"),
    QStringLiteral("EDIT_DATE"),  QStringLiteral("RowNum")};

// Newest customers first; the key is the primary index.
Recordset customerPage(DbSession &s, ProcArgs &args)
{
    // The row bounds sit right after the filters, starting at CustomerArg::Count.
    const RowRange range = rowRange(args, CustomerArg::Count);
    if (range.empty())
        return Recordset(kCustomerPageFields, {});
    const SqlFilter f = customerFilter(s, args, true);
    QVariantList binds = f.binds;
    // LIMIT is the row count and OFFSET the rows skipped. Rows 21 to 40 give LIMIT 20 OFFSET 20.
    binds << (range.last - range.first + 1) << (range.first - 1);
    // The inner query pages the bare Customer rows, so the name subqueries in the outer SELECT run
    // only for the rows of the page.
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CUSTID, C.CUST_STATUS, C.CUST_TYPE, ") + codeName(QStringLiteral("C.CUST_LEVEL"))
            + QStringLiteral(", C.CUSTNM, C.TELNO, C.HTELNO, ") + codeName(QStringLiteral("C.TARGET_NM"))
            + QStringLiteral(", C.TARGET_NO1, C.TARGET_NO2, "
                             "(SELECT B.Value1 FROM CAR_MST M JOIN BasicCode B ON B.BasicCd = M.CAR_MST_TYPE "
                             "WHERE M.CAR_TYPE_ID = C.CAR_TYPE_ID), "
                             "(SELECT CAR_TYPE_NM FROM CAR_MST WHERE CAR_TYPE_ID = C.CAR_TYPE_ID), C.CAR_NO, "
                             "C.ADDRESS1, C.ADDRESS2, C.EMAIL, C.REMARK, ")
            + adminName(QStringLiteral("C.REG_ADMIN")) + QStringLiteral(", C.REG_DATE, ")
            + adminName(QStringLiteral("C.EDIT_ADMIN"))
            + QStringLiteral(", C.EDIT_DATE FROM (SELECT * FROM Customer C") + f.where()
            + QStringLiteral(" ORDER BY C.CUSTID DESC LIMIT ? OFFSET ?) C ORDER BY C.CUSTID DESC"),
        binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    // RowNum continues from the first requested row, so page two starts at 21, not 1.
    qlonglong number = range.first;
    for (const QVariantList &row : r.Rows())
        rows.push_back({row[0], customerStatusName(row[1]), customerKindName(row[2]), row[3], row[4], row[5],
                        row[6], row[7], joined(row[8], row[9], QStringLiteral("/")), row[10], row[11], row[12],
                        joined(row[13], row[14], QStringLiteral(" ")), row[15], row[16], row[17], row[18], row[19],
                        row[20], number++});
    return Recordset(kCustomerPageFields, std::move(rows));
}

// A customer outside the user's scope (another group's) is not found.
Recordset getCustomer(DbSession &s, ProcArgs &args)
{
    SqlFilter scope;
    // Matched on the key alone. ScopeOwners then adds the group restriction.
    scope.add(QStringLiteral("C.CUSTID = ?"), {ArgText(args.at(kSoleArg))});
    ScopeOwners(scope, QStringLiteral("C.HEAD_ID"), OwnerColumn::Group, true);
    // The car columns carry what the dialog's car rows show: CAR_TYPE_NM the
    // model's class (차종), CAR_MST_TYPE_NM the model's name (차량명).
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CUSTID, C.CUSTNM, ") + codeName(QStringLiteral("C.CUST_LEVEL"))
            + QStringLiteral(", C.CUST_LEVEL, C.CUST_TYPE, C.TELNO, C.HTELNO, ")
            + codeName(QStringLiteral("C.TARGET_NM"))
            + QStringLiteral(", C.TARGET_NM, C.TARGET_NO1, C.TARGET_NO2, "
                             "(SELECT B.Value1 FROM CAR_MST M JOIN BasicCode B ON B.BasicCd = M.CAR_MST_TYPE "
                             "WHERE M.CAR_TYPE_ID = C.CAR_TYPE_ID), C.CAR_TYPE_ID, "
                             "(SELECT CAR_TYPE_NM FROM CAR_MST WHERE CAR_TYPE_ID = C.CAR_TYPE_ID), C.CAR_NO, "
                             "C.ZIPCODE, C.ADDRESS1, C.ADDRESS2, C.EMAIL, C.REMARK, C.CUST_STATUS, C.REV_SMS, "
                             "C.REV_EMAIL, C.REG_DATE, ")
            + adminName(QStringLiteral("C.REG_ADMIN")) + QStringLiteral(", C.EDIT_DATE, ")
            + adminName(QStringLiteral("C.EDIT_ADMIN")) + QStringLiteral(", C.ROW_VERSION FROM Customer C")
            + scope.where(),
        scope.binds);
    // Names are given in the SELECT list's order.
    return WithFields(r, {QStringLiteral("CUSTID"),     QStringLiteral("CUSTNM"),      QStringLiteral("CUST_TYPE_NM"),
                          QStringLiteral("CUST_LEVEL"), QStringLiteral("CUST_TYPE"),   QStringLiteral("TELNO"),
                          QStringLiteral("HTELNO"),     QStringLiteral("TARGET_NM_NM"), QStringLiteral("TARGET_NM"),
                          QStringLiteral("TARGET_NO1"), QStringLiteral("TARGET_NO2"),  QStringLiteral("CAR_TYPE_NM"),
                          QStringLiteral("CAR_TYPE_ID"), QStringLiteral("CAR_MST_TYPE_NM"), QStringLiteral("CAR_NO"),
                          QStringLiteral("ZIPCODE"),    QStringLiteral("ADDRESS1"),    QStringLiteral("ADDRESS2"),
                          QStringLiteral("EMAIL"),      QStringLiteral("REMARK"),      QStringLiteral("CUST_STATUS"),
                          QStringLiteral("REV_SMS"),    QStringLiteral("REV_EMAIL"),   QStringLiteral("REG_DATE"),
                          QStringLiteral("REG_ADMIN_NM"), QStringLiteral("EDIT_DATE"), QStringLiteral("EDIT_ADMIN"),
                          QStringLiteral("ROW_VERSION")});
}

// With the "C" prefix the key is 13 characters, the width of the contact tables' customer owner
// key.
constexpr int kCustomerIdDigits = 12;
} // namespace

QString NextCustomerId(DbSession &s)
{
    // The lambda supplies the highest number already in use, and the text is raised when no number
    // is left.
    return DbNextKey(
        s, QStringLiteral("Customer.CUSTID"), QStringLiteral("C"), kCustomerIdDigits,
        [&s] { return HighestKeyNumber(s, QStringLiteral("Customer"), QStringLiteral("CUSTID"), QStringLiteral("C"), kCustomerIdDigits); },
        kCustomerIdsUsedUpText);
}

QString InsertCustomer(DbSession &s, const QStringList &columns, QVariantList values, const QVariant &head,
                       const QVariant &admin)
{
    // Key allocation and insert share one transaction, so an error leaves no half-made customer.
    DbTransaction tx(s);
    const QString id = NextCustomerId(s);
    // A null head makes the creating admin's sales group the customer's group.
    const QVariant group = head.isNull() ? SalesGroupOfAdmin(s, admin) : head;
    values.prepend(id);
    // Bind order: ID, the caller's columns, then HEAD_ID, REG_DATE and REG_ADMIN, matching the
    // column list built next. Values must follow columns one to one.
    values << group << NowText(s) << admin;
    const QStringList all = QStringList{QStringLiteral("CUSTID")} + columns
                            + QStringList{QStringLiteral("HEAD_ID"), QStringLiteral("REG_DATE"), QStringLiteral("REG_ADMIN")};
    s.exec(QStringLiteral("INSERT INTO Customer (") + all.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
               + QStringList(all.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
           values);
    tx.commit();
    return id;
}

void UpdateCustomer(DbSession &s, const QVariant &id, const QStringList &sets, QVariantList binds,
                    const QVariant &admin, const ProcArgs &args)
{
    const RowVersionCheck version = RowVersionCondition(args);
    DbTransaction tx(s);
    // Bind order: the SET values, EDIT_DATE, EDIT_ADMIN, the key, then the row-version binds of
    // the WHERE.
    binds << NowText(s) << admin << id << version.binds;
    // Zero rows affected goes to RaiseNotUpdated, which ends the call before the commit.
    if (s.exec(QStringLiteral("UPDATE Customer SET ") + sets.join(QStringLiteral(", "))
                   + QStringLiteral(", EDIT_DATE = ?, EDIT_ADMIN = ?") + kNextRowVersion
                   + QStringLiteral(" WHERE CUSTID = ?") + version.condition,
               binds)
        == 0)
        RaiseNotUpdated(s, QStringLiteral("Customer"), QStringLiteral("CUSTID"), id, kNoCustomerText);
    tx.commit();
}

namespace {

// The editable columns in the order of the save's parameters.
QVariantList customerValues(const ProcArgs &a)
{
    const QVariant status = namedText(a, "@CUST_STATUS");
    // A missing status defaults to "0", shown as normal.
    return {namedText(a, "@CUSTNM"),      status.isNull() ? QVariant(QStringLiteral("0")) : status,
            namedText(a, "@CUST_TYPE"),   namedText(a, "@CUST_LEVEL"),
            namedText(a, "@TELNO"),       namedText(a, "@HTELNO"),
            namedText(a, "@TARGET_NM"),   namedText(a, "@TARGET_NO1"),
            namedText(a, "@TARGET_NO2"),  namedText(a, "@ZIPCODE"),
            namedText(a, "@ADDRESS1"),    namedText(a, "@ADDRESS2"),
            namedText(a, "@EMAIL"),       namedText(a, "@CAR_TYPE_ID"),
            namedText(a, "@CAR_NO"),      namedText(a, "@REV_SMS"),
            namedText(a, "@REV_EMAIL"),   namedText(a, "@REMARK")};
}

// Must list the columns in the same order as customerValues.
const QString kCustomerColumns = QStringLiteral(
    "CUSTNM, CUST_STATUS, CUST_TYPE, CUST_LEVEL, TELNO, HTELNO, TARGET_NM, TARGET_NO1, TARGET_NO2, ZIPCODE, "
    "ADDRESS1, ADDRESS2, EMAIL, CAR_TYPE_ID, CAR_NO, REV_SMS, REV_EMAIL, REMARK");

Recordset insertCustomer(DbSession &s, ProcArgs &args)
{
    // Passing a null head derives the group from @REG_ADMIN. The new key goes back as the @CUSTID
    // output.
    const QString id = InsertCustomer(s, kCustomerColumns.split(QStringLiteral(", ")), customerValues(args), QVariant(),
                                      namedText(args, "@REG_ADMIN"));
    args.setOutput(QStringLiteral("@CUSTID"), id);
    return {};
}

// An update that finds no customer fails: the dialog must not report success.
Recordset updateCustomer(DbSession &s, ProcArgs &args)
{
    QStringList sets;
    for (const QString &c : kCustomerColumns.split(QStringLiteral(", ")))
        sets << c + QStringLiteral(" = ?");
    // @REG_ADMIN is also stored as the editing admin.
    UpdateCustomer(s, ArgText(named(args, "@CUSTID")), sets, customerValues(args), namedText(args, "@REG_ADMIN"), args);
    return {};
}

Recordset deleteCustomer(DbSession &s, ProcArgs &args)
{
    const QVariant id = ArgText(args.at(kSoleArg));
    DbTransaction tx(s);
    // Remaining uses are checked inside the transaction. Any found stops the delete with their
    // names in the message.
    const QString uses = UsesOf(s, kCustomerUses, id.toString());
    if (!uses.isEmpty())
        RaiseError(QStringLiteral("삭제불가 : 해당 고객에 %1이(가) 남아 있어 삭제할 수 없습니다. 먼저 정리하여 주십시오.")
                       .arg(uses));
    // Contacts go first. A missing customer then raises before the commit, so their deletion is
    // never committed.
    s.exec(QStringLiteral("DELETE FROM CustomerSub WHERE CustID = ?"), {id});
    if (s.exec(QStringLiteral("DELETE FROM Customer WHERE CUSTID = ?"), {id}) == 0)
        RaiseError(kNoCustomerText);
    tx.commit();
    return {};
}

// Customers of the user's sales group and those of no group; the text is
// matched in the name and the phone numbers.
Recordset pickCustomers(DbSession &s, ProcArgs &args)
{
    namespace Arg = CustomerPickArg;
    SqlFilter f;
    // The customer level is the only exact filter.
    f.equal(QStringLiteral("C.CUST_LEVEL"), ArgText(args.at(Arg::Type)));
    // The user's own group whatever the window sent; head office may narrow.
    const QVariant head = ScopedArgument(CurrentListScope().head, args.at(Arg::Head));
    if (!head.isNull())
        f.add(QStringLiteral("(C.HEAD_ID IS NULL OR C.HEAD_ID = ?)"), {head});
    // Null text keeps all rows, and the text is trimmed before matching.
    const QVariant text = args.isNull(Arg::Text) ? QVariant() : QVariant(args.text(Arg::Text).trimmed());
    containsAny(f, s, {QStringLiteral("C.CUSTNM"), QStringLiteral("C.HTELNO"), QStringLiteral("C.TELNO")}, text);
    QVariantList binds = f.binds;
    // At most kPickerRows rows, ordered by name and then key.
    binds << kPickerRows;
    const Recordset r = s.query(QStringLiteral("SELECT C.CUSTID, C.CUST_TYPE, ") + codeName(QStringLiteral("C.CUST_LEVEL"))
                                    + QStringLiteral(", C.CUSTNM, C.TELNO, C.HTELNO, C.ADDRESS1, C.ADDRESS2, C.EMAIL "
                                                     "FROM Customer C")
                                    + f.where() + QStringLiteral(" ORDER BY C.CUSTNM, C.CUSTID LIMIT ?"),
                                binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &row : r.Rows())
        rows.push_back({row[0], customerKindName(row[1]), row[2], row[3], row[4], row[5],
                        joined(row[6], row[7], QStringLiteral(" ")), row[8]});
    return Recordset({QStringLiteral("CUSTID"), QStringLiteral("CUST_TYPE_NM"), QStringLiteral("CUST_LEVEL_NM"),
                      QStringLiteral("CUSTNM"), QStringLiteral("TELNO"), QStringLiteral("HTELNO"),
                      QStringLiteral("ADDRESS"), QStringLiteral("EMAIL")},
                     std::move(rows));
}

// ---------------------------------------------------------------- companies

QString companyStatusName(const QVariant &status)
{
    const QString s = status.toString().trimmed();
    // Values are reversed from customers: "1" is normal and "0" is stopped.
    return s == QLatin1String("1") ? QStringLiteral("정상") : s == QLatin1String("0") ? QStringLiteral("중지") : QString();
}

// The digits of a stored registration number, for comparisons with dashes ignored.
const QString kRegNoDigits = QStringLiteral("REPLACE(REPLACE(C.OwnRegNo, '-', ''), ' ', '')");
// Both AddCompanyRegNoIndex and ExecUnique use this name, the latter to turn a violation into the
// duplicate message.
const QString kRegNoIndex = QStringLiteral("UX_Company_RegNo");

QString duplicateRegNoText(bool insert)
{
    return (insert ? QStringLiteral("거래처 등록") : QStringLiteral("거래처 수정"))
           + QStringLiteral(" : 이미 등록된 사업자번호입니다.. 확인하여 주십시오.!");
}

SqlFilter companyFilter(const DbSession &s, const ProcArgs &a, bool withStatus)
{
    namespace Arg = CompanyArg;
    SqlFilter f;
    f.contains(s, QStringLiteral("C.CorpNm"), ArgText(a.at(Arg::Name)));
    f.contains(s, QStringLiteral("C.CorpID"), ArgText(a.at(Arg::Id)));
    const QVariant regNo = ArgText(a.at(Arg::RegNo));
    if (!regNo.isNull())
        f.add(s.dialect().likeClause(kRegNoDigits), {LikeContains(RegNoDigits(regNo.toString()))});
    // A phone number matches in either landline or the mobile column.
    containsAny(f, s, {QStringLiteral("C.TelNo1"), QStringLiteral("C.TelNo2"), QStringLiteral("C.HPhoneNo")},
                ArgText(a.at(Arg::Tel)));
    f.contains(s, QStringLiteral("C.FaxNo"), ArgText(a.at(Arg::Fax)));
    f.contains(s, QStringLiteral("C.UpTae"), ArgText(a.at(Arg::UpTae)));
    f.contains(s, QStringLiteral("C.JongMok"), ArgText(a.at(Arg::JongMok)));
    containsAny(f, s, {QStringLiteral("C.Address1"), QStringLiteral("C.Address2")}, ArgText(a.at(Arg::Address)));
    f.contains(s, QStringLiteral("C.AccountNo"), ArgText(a.at(Arg::AccountNo)));
    f.contains(s, QStringLiteral("C.Depositer"), ArgText(a.at(Arg::Depositer)));
    f.contains(s, QStringLiteral("C.EMail"), ArgText(a.at(Arg::Email)));
    const QVariant contact = ArgText(a.at(Arg::Contact));
    // A company matches when any of its contacts' names contains the text.
    if (!contact.isNull())
        f.add(QStringLiteral("EXISTS (SELECT 1 FROM CompanySub S WHERE S.CorpID = C.CorpID AND ")
                  + s.dialect().likeClause(QStringLiteral("S.SustNm")) + QLatin1Char(')'),
              {LikeContains(contact.toString())});
    // The user-field text is matched in all four user columns. The first two also take date ranges
    // below.
    containsAny(f, s,
                {QStringLiteral("C.UserFiled1"), QStringLiteral("C.UserFiled2"), QStringLiteral("C.UserFiled3"),
                 QStringLiteral("C.UserFiled4")},
                ArgText(a.at(Arg::UserField)));
    f.contains(s, QStringLiteral("C.Remark"), ArgText(a.at(Arg::Remark)));
    f.dateRange(QStringLiteral("C.RegDt"), ArgDate(a, Arg::RegDateFrom), ArgDate(a, Arg::RegDateTo));
    f.dateRange(QStringLiteral("C.UpdateDt"), ArgDate(a, Arg::EditDateFrom), ArgDate(a, Arg::EditDateTo));
    f.dateRange(QStringLiteral("C.UserFiled1"), ArgDate(a, Arg::UserDate1From), ArgDate(a, Arg::UserDate1To));
    f.dateRange(QStringLiteral("C.UserFiled2"), ArgDate(a, Arg::UserDate2From), ArgDate(a, Arg::UserDate2To));
    if (withStatus)
        f.equal(QStringLiteral("C.CorpStatus"), ArgText(a.at(Arg::Status)));
    f.equal(QStringLiteral("C.CorpType"), ArgText(a.at(Arg::Kind)));
    f.equal(QStringLiteral("C.BankCd"), ArgText(a.at(Arg::Bank)));
    f.equal(QStringLiteral("C.PayDay"), ArgText(a.at(Arg::PayDay)));
    return f;
}

Recordset countCompanies(DbSession &s, ProcArgs &args)
{
    // Fields three and four count status "1" and then "0".
    return statusCounts(s, QStringLiteral("Company"), QStringLiteral("CorpStatus"), QStringLiteral("RegDt"),
                        companyFilter(s, args, false), ArgText(args.at(CompanyArg::Status)),
                        {QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("CorpStatus1"),
                         QStringLiteral("CorpStatus0")});
}

const QStringList kCompanyPageFields{
    QStringLiteral("CorpID"),    QStringLiteral("CorpStatusNm"), QStringLiteral("CorpTypeNm"),
    QStringLiteral("CorpNm"),    QStringLiteral("OwnRegNo"),     QStringLiteral("RepreNm"),
    QStringLiteral("TelNo1"),    QStringLiteral("TelNo2"),       QStringLiteral("HPhoneNo"),
    QStringLiteral("FaxNo"),     QStringLiteral("UpTae"),        QStringLiteral("JongMok"),
    QStringLiteral("Address"),   QStringLiteral("EMail"),        QStringLiteral("HomePage"),
    QStringLiteral("BankNm"),    QStringLiteral("PayDayNm"),     QStringLiteral("AccountNo"),
    QStringLiteral("DepJuminNo"), QStringLiteral("Depositer"),   QStringLiteral("PayRemark"),
    QStringLiteral("UserFiled1"), QStringLiteral("UserFiled2"),  QStringLiteral("UserFiled3"),
    QStringLiteral("UserFiled4"), QStringLiteral("Remark"),      QStringLiteral("AdminNm"),
    QStringLiteral("RegDt"),     QStringLiteral("UptAdminNm"),   QStringLiteral("UpdateDt"),
    QStringLiteral("RowNum")};

// The depositor's number leaves the database masked: the list, its export
// and its print never show it whole.
Recordset companyPage(DbSession &s, ProcArgs &args)
{
    // Paging works as in customerPage: the row bounds start at CompanyArg::Count.
    const RowRange range = rowRange(args, CompanyArg::Count);
    if (range.empty())
        return Recordset(kCompanyPageFields, {});
    const SqlFilter f = companyFilter(s, args, true);
    QVariantList binds = f.binds;
    binds << (range.last - range.first + 1) << (range.first - 1);
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CorpID, C.CorpStatus, ") + codeName(QStringLiteral("C.CorpType"))
            + QStringLiteral(", C.CorpNm, C.OwnRegNo, C.RepreNm, C.TelNo1, C.TelNo2, C.HPhoneNo, C.FaxNo, C.UpTae, "
                             "C.JongMok, C.Address1, C.Address2, C.EMail, C.HomePage, ")
            + codeName(QStringLiteral("C.BankCd")) + QStringLiteral(", ") + codeName(QStringLiteral("C.PayDay"))
            + QStringLiteral(", C.AccountNo, C.DepJuminNo, C.Depositer, C.PayRemark, C.UserFiled1, C.UserFiled2, "
                             "C.UserFiled3, C.UserFiled4, C.Remark, ")
            + adminName(QStringLiteral("C.AdminID")) + QStringLiteral(", C.RegDt, ")
            + adminName(QStringLiteral("C.UptAdminID"))
            + QStringLiteral(", C.UpdateDt FROM (SELECT * FROM Company C") + f.where()
            + QStringLiteral(" ORDER BY C.CorpID DESC LIMIT ? OFFSET ?) C ORDER BY C.CorpID DESC"),
        binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    qlonglong number = range.first;
    // Thirty-one raw columns become thirty-one fields. The status is decoded, the address lines
    // are joined (taking two columns into one), the depositor number is masked, and RowNum is
    // appended.
    for (const QVariantList &row : r.Rows()) {
        QVariantList out{row[0], companyStatusName(row[1])};
        for (int i = 2; i <= 11; ++i)
            out << row[i];
        out << joined(row[12], row[13], QStringLiteral(" "));
        for (int i = 14; i <= 18; ++i)
            out << row[i];
        // A null number stays null, and anything else passes through MaskResidentNo.
        out << (row[19].isNull() ? QVariant() : QVariant(MaskResidentNo(row[19].toString())));
        for (int i = 20; i <= 30; ++i)
            out << row[i];
        out << number++;
        rows.push_back(std::move(out));
    }
    return Recordset(kCompanyPageFields, std::move(rows));
}

Recordset getCompany(DbSession &s, ProcArgs &args)
{
    // Selected by key alone, with no group restriction.
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CorpID, C.AgentID, C.CorpNm, C.CorpStatus, C.CorpType, ")
            + codeName(QStringLiteral("C.CorpType"))
            + QStringLiteral(", C.OwnRegNo, C.RepreNm, C.TelNo1, C.TelNo2, C.HPhoneNo, C.FaxNo, C.UpTae, C.JongMok, "
                             "C.ZipCode, C.Address1, C.Address2, C.EMail, C.HomePage, C.BankCd, ")
            + codeName(QStringLiteral("C.BankCd"))
            + QStringLiteral(", C.AccountNo, C.DepJuminNo, C.Depositer, C.PayDay, ")
            + codeName(QStringLiteral("C.PayDay"))
            + QStringLiteral(", C.PayRemark, C.UserFiled1, C.UserFiled2, C.UserFiled3, C.UserFiled4, C.Remark, "
                             "C.RegDt, ")
            + adminName(QStringLiteral("C.AdminID")) + QStringLiteral(", C.UpdateDt, ")
            + adminName(QStringLiteral("C.UptAdminID")) + QStringLiteral(" FROM Company C WHERE C.CorpID = ?"),
        {ArgText(args.at(kSoleArg))});
    return WithFields(r, {QStringLiteral("CorpID"),   QStringLiteral("AgentID"),   QStringLiteral("CorpNm"),
                          QStringLiteral("CorpStatus"), QStringLiteral("CorpType"), QStringLiteral("CorpTypeNm"),
                          QStringLiteral("OwnRegNo"), QStringLiteral("RePreNm"),   QStringLiteral("TelNo1"),
                          QStringLiteral("TelNo2"),   QStringLiteral("HPhoneNo"),  QStringLiteral("FaxNo"),
                          QStringLiteral("UpTae"),    QStringLiteral("JongMok"),   QStringLiteral("ZipCode"),
                          QStringLiteral("Address1"), QStringLiteral("Address2"),  QStringLiteral("EMail"),
                          QStringLiteral("HomePage"), QStringLiteral("BankCd"),    QStringLiteral("BankNm"),
                          QStringLiteral("AccountNo"), QStringLiteral("DepJuminNo"), QStringLiteral("Depositer"),
                          QStringLiteral("PayDay"),   QStringLiteral("PayDayNm"),  QStringLiteral("PayRemark"),
                          QStringLiteral("UserFiled1"), QStringLiteral("UserFiled2"), QStringLiteral("UserFiled3"),
                          QStringLiteral("UserFiled4"), QStringLiteral("Remark"),  QStringLiteral("RegDt"),
                          QStringLiteral("AdminNm"),  QStringLiteral("UpdateDt"),  QStringLiteral("UptAdminNm")});
}

// With the "P" prefix the key is 10 characters, the width of the contact tables' company owner
// key.
constexpr int kCompanyIdDigits = 9;

// Column and parameter of each editable company field, in save order.
const char *const kCompanyFields[][2] = {
    {"AgentID", "@AgentID"},       {"CorpNm", "@CorpNm"},       {"CorpStatus", "@CorpStatus"},
    {"CorpType", "@CorpType"},     {"OwnRegNo", "@OwnRegNo"},   {"RepreNm", "@RepreNm"},
    {"TelNo1", "@TelNo1"},         {"TelNo2", "@TelNo2"},       {"HPhoneNo", "@HPhoneNo"},
    {"FaxNo", "@FaxNo"},           {"UpTae", "@UpTae"},         {"JongMok", "@JongMok"},
    {"ZipCode", "@ZipCode"},       {"Address1", "@Address1"},   {"Address2", "@Address2"},
    {"EMail", "@EMail"},           {"HomePage", "@HomePage"},   {"BankCd", "@BankCd"},
    {"AccountNo", "@AccountNo"},   {"DepJuminNo", "@DepJuminNo"}, {"Depositer", "@Depositer"},
    {"PayDay", "@PayDay"},         {"PayRemark", "@PayRemark"}, {"UserFiled1", "@UserFiled1"},
    {"UserFiled2", "@UserFiled2"}, {"UserFiled3", "@UserFiled3"}, {"UserFiled4", "@UserFiled4"},
    {"Remark", "@Remark"},
};

QStringList companyColumns()
{
    QStringList out;
    for (const auto &f : kCompanyFields)
        out << QString::fromLatin1(f[0]);
    return out;
}

QVariantList companyValues(const ProcArgs &a)
{
    QVariantList out;
    for (const auto &f : kCompanyFields) {
        QVariant v = namedText(a, f[1]);
        // A missing status defaults to "1", shown as normal.
        if (qstrcmp(f[1], "@CorpStatus") == 0 && v.isNull())
            v = QStringLiteral("1");
        out << v;
    }
    return out;
}

Recordset insertCompany(DbSession &s, ProcArgs &args)
{
    QVariantList binds = companyValues(args);
    DbTransaction tx(s);
    const QString id = DbNextKey(
        s, QStringLiteral("Company.CorpID"), QStringLiteral("P"), kCompanyIdDigits,
        [&s] { return HighestKeyNumber(s, QStringLiteral("Company"), QStringLiteral("CorpID"), QStringLiteral("P"), kCompanyIdDigits); },
        kCompanyIdsUsedUpText);
    binds.prepend(id);
    // Bind order: CorpID, the 28 fields, AdminID and RegDt. That is cols.size() + 3 = 31
    // placeholders.
    binds << namedText(args, "@AdminID") << NowText(s);
    const QStringList cols = companyColumns();
    // A clash on the registration-number index raises the insert's duplicate text instead of a raw
    // database error.
    ExecUnique(s,
               QStringLiteral("INSERT INTO Company (CorpID, ") + cols.join(QStringLiteral(", "))
                   + QStringLiteral(", AdminID, RegDt) VALUES (")
                   + QStringList(cols.size() + 3, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
               binds, kRegNoIndex, duplicateRegNoText(true));
    tx.commit();
    args.setOutput(QStringLiteral("@CorpID"), id);
    return {};
}

Recordset updateCompany(DbSession &s, ProcArgs &args)
{
    QVariantList binds = companyValues(args);
    // Bind order: the 28 fields, UptAdminID, UpdateDt, then the key for the WHERE.
    binds << namedText(args, "@AdminID") << NowText(s) << ArgText(named(args, "@CorpID"));
    QStringList sets;
    for (const QString &c : companyColumns())
        sets << c + QStringLiteral(" = ?");
    DbTransaction tx(s);
    // Zero rows affected means the key matched no company.
    if (ExecUnique(s,
                   QStringLiteral("UPDATE Company SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(", UptAdminID = ?, UpdateDt = ? WHERE CorpID = ?"),
                   binds, kRegNoIndex, duplicateRegNoText(false))
        == 0)
        RaiseError(kNoCompanyText);
    tx.commit();
    return {};
}

Recordset deleteCompany(DbSession &s, ProcArgs &args)
{
    const QVariant id = ArgText(args.at(kSoleArg));
    DbTransaction tx(s);
    // Contacts are deleted first. A missing company raises before the commit.
    s.exec(QStringLiteral("DELETE FROM CompanySub WHERE CorpID = ?"), {id});
    if (s.exec(QStringLiteral("DELETE FROM Company WHERE CorpID = ?"), {id}) == 0)
        RaiseError(kNoCompanyText);
    tx.commit();
    return {};
}

// Companies whose registration number has the given digits, dashes and
// blanks ignored, other than the given company (Null for a new one).
Recordset sameRegNo(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    // The number is reduced to digits the same way as the stored column, so "123-45-67890" and
    // "1234567890" are the same.
    f.add(kRegNoDigits + QStringLiteral(" = ?"), {RegNoDigits(args.text(SameRegNoArg::RegNo).trimmed())});
    const QVariant exclude = ArgText(args.at(SameRegNoArg::Excluded));
    if (!exclude.isNull())
        f.add(QStringLiteral("C.CorpID <> ?"), {exclude});
    const Recordset r = s.query(QStringLiteral("SELECT C.CorpID, C.CorpNm FROM Company C") + f.where()
                                    + QStringLiteral(" ORDER BY C.CorpID"),
                                f.binds);
    return WithFields(r, {QStringLiteral("CorpID"), QStringLiteral("CorpNm")});
}

// ---------------------------------------------------------------- contact persons

struct ContactTable {
    // Names of the contact table, its key and owner columns, the owner table and its key, the
    // DbNextKey counter, and the text raised when the owner is missing.
    QString table, key, owner, ownerTable, ownerKey, counter, noOwnerText;
    int ownerBytes;
};

const ContactTable kCustomerContacts{QStringLiteral("CustomerSub"), QStringLiteral("CustSub"),
                                     QStringLiteral("CustID"),      QStringLiteral("Customer"),
                                     QStringLiteral("CUSTID"),      QStringLiteral("CustomerSub.CustSub"),
                                     kNoCustomerText,               13};
const ContactTable kCompanyContacts{QStringLiteral("CompanySub"), QStringLiteral("CorpSub"),
                                    QStringLiteral("CorpID"),     QStringLiteral("Company"),
                                    QStringLiteral("CorpID"),     QStringLiteral("CompanySub.CorpSub"),
                                    kNoCompanyText,               10};

// Only "1" and "2" are accepted, after trimming. Anything else raises kBadOwnerKindText.
const ContactTable &contactTableOfKind(const QVariant &kind)
{
    const QString k = kind.toString().trimmed();
    if (k == QLatin1String("1"))
        return kCustomerContacts;
    if (k == QLatin1String("2"))
        return kCompanyContacts;
    RaiseError(kBadOwnerKindText);
}

// The list form returns the grid's columns in order: key, owner, name,
// department code and name, position code and name, phones, mail, remark,
// then the stamps.
Recordset getContacts(const ContactTable &t, DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    f.add(QStringLiteral("S.%1 = ?").arg(t.owner), {ArgText(args.at(ContactGetArg::Owner))});
    // With only the owner argument, every contact of that owner is returned.
    if (args.count() > ContactGetArg::Contact)
        f.add(QStringLiteral("S.%1 = ?").arg(t.key), {ArgText(args.at(ContactGetArg::Contact))});
    const Recordset r = s.query(
        QStringLiteral("SELECT S.%1, S.%2, S.SustNm, S.SBuseo, ").arg(t.key, t.owner)
            + codeName(QStringLiteral("S.SBuseo")) + QStringLiteral(", S.SJikwi, ")
            + codeName(QStringLiteral("S.SJikwi"))
            + QStringLiteral(", S.STelNo, S.SHPhoneNo, S.SMailAddr, S.SRemark, S.AdminID, ")
            + adminName(QStringLiteral("S.AdminID")) + QStringLiteral(", S.RegDt, ")
            + adminName(QStringLiteral("S.UptAdminID"))
            + QStringLiteral(", S.EditDt, S.UptAdminID FROM %1 S").arg(t.table) + f.where()
            + QStringLiteral(" ORDER BY S.%1").arg(t.key),
        f.binds);
    return WithFields(r, {t.key, t.owner, QStringLiteral("SustNm"), QStringLiteral("SBuseo"),
                          QStringLiteral("SBuseoNm"), QStringLiteral("SJikwi"), QStringLiteral("SJikwiNm"),
                          QStringLiteral("STelNo"), QStringLiteral("SHPhoneNo"), QStringLiteral("SMailAddr"),
                          QStringLiteral("SRemark"), QStringLiteral("AdminID"), QStringLiteral("AdminNm"),
                          QStringLiteral("RegDt"), QStringLiteral("UptAdminNm"), QStringLiteral("EditDt"),
                          QStringLiteral("UptAdminID")});
}

QVariantList contactValues(const ProcArgs &a)
{
    return {namedText(a, "@SustNm"),   namedText(a, "@SBuseo"),    namedText(a, "@SJikwi"),
            namedText(a, "@STelNo"),   namedText(a, "@SHPhoneNo"), namedText(a, "@SMailAddr"),
            namedText(a, "@SRemark"),  namedText(a, "@AdminID")};
}

Recordset insertContact(const ContactTable &t, DbSession &s, ProcArgs &args)
{
    // The owner comes by name (@CustID or @CorpID). Null or not found in the owner table raises
    // before a key is drawn.
    const QVariant owner = ArgText(args.value(QLatin1Char('@') + t.owner));
    DbTransaction tx(s);
    if (owner.isNull()
        || !s.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t.ownerTable, t.ownerKey), {owner}).isValid())
        RaiseError(t.noOwnerText);
    // Contact keys are "S" plus 9 digits, each kind drawing from its own counter.
    const QString key = DbNextKey(
        s, t.counter, QStringLiteral("S"), 9,
        [&s, &t] { return HighestKeyNumber(s, t.table, t.key, QStringLiteral("S"), 9); }, kContactIdsUsedUpText);
    // Bind order: key, owner, the eight contact values ending with AdminID, and RegDt. That is
    // eleven placeholders.
    QVariantList binds{key, owner};
    binds += contactValues(args);
    binds << NowText(s);
    s.exec(QStringLiteral("INSERT INTO %1 (%2, %3, SustNm, SBuseo, SJikwi, STelNo, SHPhoneNo, SMailAddr, SRemark, "
                          "AdminID, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(t.table, t.key, t.owner),
           binds);
    tx.commit();
    // The new key is returned as @CustSub or @CorpSub.
    args.setOutput(QLatin1Char('@') + t.key, key);
    return {};
}

// The contact must belong to the owner named with it.
Recordset updateContact(const ContactTable &t, DbSession &s, ProcArgs &args)
{
    const QVariantList v = contactValues(args);
    QVariantList binds = v.mid(0, 7);
    // The first seven values are the fields. AdminID becomes UptAdminID, followed by EditDt, the
    // contact key and the owner for the WHERE.
    binds << v[7] << NowText(s) << ArgText(args.value(QLatin1Char('@') + t.key))
          << ArgText(args.value(QLatin1Char('@') + t.owner));
    DbTransaction tx(s);
    // Matching key and owner together leaves another owner's contact untouched. Zero rows raises
    // kNoContactText.
    if (s.exec(QStringLiteral("UPDATE %1 SET SustNm = ?, SBuseo = ?, SJikwi = ?, STelNo = ?, SHPhoneNo = ?, "
                              "SMailAddr = ?, SRemark = ?, UptAdminID = ?, EditDt = ? WHERE %2 = ? AND %3 = ?")
                   .arg(t.table, t.key, t.owner),
               binds)
        == 0)
        RaiseError(kNoContactText);
    tx.commit();
    return {};
}

// sD_Customer_Sub(kind, contact key): kind "1" a customer's, "2" a company's.
Recordset deleteContact(DbSession &s, ProcArgs &args)
{
    const ContactTable &t = contactTableOfKind(args.at(ContactDeleteArg::Kind));
    // One statement, with no transaction. A key that matches nothing raises kNoContactText.
    if (s.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.key),
               {ArgText(args.at(ContactDeleteArg::Contact))})
        == 0)
        RaiseError(kNoContactText);
    return {};
}

// Contacts of one owner with the name, other than the given contact.
Recordset sameContactName(DbSession &s, ProcArgs &args)
{
    namespace Arg = ContactSameNameArg;
    const ContactTable &t = contactTableOfKind(args.at(Arg::Kind));
    SqlFilter f;
    f.add(QStringLiteral("%1 = ?").arg(t.owner), {ArgText(args.at(Arg::Owner))});
    // The name must match exactly, not as LIKE.
    f.add(QStringLiteral("SustNm = ?"), {ArgText(args.at(Arg::Name))});
    const QVariant exclude = ArgText(args.at(Arg::Excluded));
    // The dialog leaves Excluded null when adding, so every same-named contact of the owner is
    // returned.
    if (!exclude.isNull())
        f.add(QStringLiteral("%1 <> ?").arg(t.key), {exclude});
    const Recordset r = s.query(QStringLiteral("SELECT %1 FROM %2").arg(t.key, t.table) + f.where(), f.binds);
    return WithFields(r, {t.key});
}
} // namespace

void AddCompanyRegNoIndex(DbSession &s)
{
    TrySchemaWork(s, [&s] {
        // The unique index covers the digits expression, so numbers differing only in dashes or
        // blanks clash. Rows whose digits are empty are left out, so any number of companies may
        // have no number.
        s.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON Company ((REPLACE(REPLACE(OwnRegNo, '-', ''), ' ', ''))) "
                              "WHERE REPLACE(REPLACE(OwnRegNo, '-', ''), ' ', '') <> ''")
                   .arg(kRegNoIndex));
    });
}

void RegisterCustomerProcedures()
{
    // These names are the ones frmCustomer's Parameters and the customer dialogs pass.
    RegisterProcedure(QStringLiteral("sGet_Customer_CTE_QV"), countCustomers);
    RegisterProcedure(QStringLiteral("sR_Customer_CTE_QV"), customerPage);
    RegisterProcedure(QStringLiteral("sD_Customer_QV"), deleteCustomer);
    RegisterProcedure(QStringLiteral("sGet_Customer"), getCustomer);
    RegisterProcedure(QStringLiteral("sI_Customer"), insertCustomer);
    RegisterProcedure(QStringLiteral("sU_Customer"), updateCustomer);
    RegisterProcedure(QStringLiteral("sR_Serch_Customer_QV"), pickCustomers);

    RegisterProcedure(QStringLiteral("sGet_Company_CTE"), countCompanies);
    RegisterProcedure(QStringLiteral("sR_Company_CTE"), companyPage);
    RegisterProcedure(QStringLiteral("sD_Company"), deleteCompany);
    RegisterProcedure(QStringLiteral("sGet_Company"), getCompany);
    RegisterProcedure(QStringLiteral("sI_Company"), insertCompany);
    RegisterProcedure(QStringLiteral("sU_Company"), updateCompany);
    RegisterProcedure(QStringLiteral("sR_Company_SameRegNo"), sameRegNo);

    // The ContactTable is captured by reference. Both tables passed are namespace-level constants
    // that last for the whole program run.
    const auto bind = [](const ContactTable &t, Recordset (*fn)(const ContactTable &, DbSession &, ProcArgs &)) {
        return [&t, fn](DbSession &s, ProcArgs &a) { return fn(t, s, a); };
    };
    RegisterProcedure(QStringLiteral("sGet_CustomerSub"), bind(kCustomerContacts, getContacts));
    RegisterProcedure(QStringLiteral("sI_CustomerSub"), bind(kCustomerContacts, insertContact));
    RegisterProcedure(QStringLiteral("sU_CustomerSub"), bind(kCustomerContacts, updateContact));
    RegisterProcedure(QStringLiteral("sGet_CompanySub"), bind(kCompanyContacts, getContacts));
    RegisterProcedure(QStringLiteral("sI_CompanySub"), bind(kCompanyContacts, insertContact));
    RegisterProcedure(QStringLiteral("sU_CompanySub"), bind(kCompanyContacts, updateContact));
    // Delete and same-name checks are shared by both kinds and pick their table from the kind
    // argument.
    RegisterProcedure(QStringLiteral("sD_Customer_Sub"), deleteContact);
    RegisterProcedure(QStringLiteral("sR_CustomerSub_SameName"), sameContactName);
}
