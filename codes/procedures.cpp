/*
 * Implements the stored procedures the code screens call, registered by name at the end: the list,
 * read, save, delete and duplicate-name checks of basic codes, and the same for car models plus
 * their counters, page reader and picker. Inserts allocate their key inside their transaction and
 * repeat the duplicate-name check there through NameTakenMeanwhile. Every car save that adds,
 * removes or changes a model's status adjusts CAR_MST_CNT and CAR_MST_Owner_CNT in the same
 * transaction, locking the model's row first. countCars answers from those counts when its filters
 * allow, and RebuildCarCounts and CheckCarCounts refill and verify them.
 */
#include "CodeProcedures.h"

#include "Codes.h"
#include "CarModelFind.h"

#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "PageRead.h"
#include "ProcSupport.h"
#include "ListPaging.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {
const QString kNoBasicCodeText = QStringLiteral("해당 기초코드 정보가 없습니다.");
const QString kNoCarText = QStringLiteral("해당 차종 정보가 없습니다.");
const QString kCarIdsUsedUpText = QStringLiteral("더 이상 차종 번호를 만들 수 없습니다.");

// Unnumbered models sort last; the same expression is indexed.
const QString kCarOrder = QStringLiteral("COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID");

QVariant named(const ProcArgs &args, const char *name)
{
    // Reads a parameter by its name, e.g. "@IsUse", rather than by position.
    return args.value(QString::fromLatin1(name));
}

// The editors' duplicate-name checks, which the inserts repeat.
Recordset sameBasicCodeName(DbSession &s, ProcArgs &args);
Recordset sameCarName(DbSession &s, ProcArgs &args);

// ---------------------------------------------------------------- basic codes

const QString kAgentTypeApartment = QStringLiteral("88");

Recordset listBasicCodes(DbSession &s, ProcArgs &args)
{
    namespace Arg = BasicCodeListArg;
    const QVariant type = ArgText(args.at(Arg::Type));
    SqlFilter f;
    f.conditions << QStringLiteral("B.BasicType = ?");
    f.binds << type;
    f.equal(QStringLiteral("B.IsUse"), ArgText(args.at(Arg::InUse)));
    f.contains(s, QStringLiteral("B.Value1"), ArgText(args.at(Arg::Name)));
    f.contains(s, QStringLiteral("B.Value2"), ArgText(args.at(Arg::Remark)));
    f.dateRange(QStringLiteral("B.RegDt"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("B.UptRegDt"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
    // Type "88" alone is also filtered by owner, and ScopeOwners is called with true so rows with
    // no owner show to every group and channel.
    if (type.toString() == kAgentTypeApartment) {
        f.equal(QStringLiteral("B.BASIC_AGENTID"), ArgText(args.at(Arg::Agent)));
        // Apartments of no owner are everyone's.
        ScopeOwners(f, QStringLiteral("B.BASIC_AGENTID"), OwnerColumn::GroupOrChannel, true);
    }

    // In-use rows come first, then those with an OrderKey in that order, then rows without one;
    // BasicCd breaks ties.
    const Recordset r = s.query(
        QStringLiteral("SELECT B.BasicCd, S.CodeNm, B.Value1, B.Value2, "
                       "CASE WHEN B.IsUse = '1' THEN '사용중' ELSE '사용안함' END, B.OrderKey, "
                       "RA.AdminNm, B.RegDt, UA.AdminNm, B.UptRegDt, B.IsUse "
                       "FROM BasicCode B "
                       "LEFT JOIN SysCode S ON S.GroupCd = '99' AND S.Code = B.BasicType "
                       "LEFT JOIN Admin RA ON RA.AdminID = B.RegAdminID "
                       "LEFT JOIN Admin UA ON UA.AdminID = B.UptAdminID")
            + f.where()
            + QStringLiteral(" ORDER BY B.IsUse DESC, CASE WHEN B.OrderKey IS NULL THEN 1 ELSE 0 END, B.OrderKey, "
                             "B.BasicCd"),
        f.binds);
    return WithFields(r, {QStringLiteral("BasicCd"), QStringLiteral("BasicTypeNm"), QStringLiteral("Value1"),
                          QStringLiteral("Value2"), QStringLiteral("IsUseNm"), QStringLiteral("OrderKey"),
                          QStringLiteral("RegAdminNm"), QStringLiteral("RegDt"), QStringLiteral("UpdateAdminNm"),
                          QStringLiteral("UptRegDt"), QStringLiteral("IsUse")});
}

Recordset getBasicCode(DbSession &s, ProcArgs &args)
{
    const Recordset r = s.query(QStringLiteral("SELECT B.BasicCd, B.BasicType, B.Value1, B.Value2, B.OrderKey, "
                                               "B.IsUse, B.RegDt, RA.AdminNm, B.UptRegDt, UA.AdminNm "
                                               "FROM BasicCode B "
                                               "LEFT JOIN Admin RA ON RA.AdminID = B.RegAdminID "
                                               "LEFT JOIN Admin UA ON UA.AdminID = B.UptAdminID "
                                               "WHERE B.BasicCd = ?"),
                                {ArgText(args.at(kSoleArg))});
    return WithFields(r, {QStringLiteral("BasicCd"), QStringLiteral("BasicType"), QStringLiteral("Value1"),
                          QStringLiteral("Value2"), QStringLiteral("OrderKey"), QStringLiteral("IsUse"),
                          QStringLiteral("RegDt"), QStringLiteral("RegAdminNm"), QStringLiteral("UptRegDt"),
                          QStringLiteral("UpdateAdminNm")});
}

// "B" and the next number; numbers never start with zero, so a combo's item
// data gives the code back.
QString nextBasicCd(DbSession &s)
{
    // Fallback for DbNextNumber: scans every code, drops the leading letter and keeps the highest
    // number, e.g. "B123" gives 123; codes whose rest is not a number are skipped.
    const auto highest = [&s] {
        qint64 last = 0;
        for (Recordset r = s.query(QStringLiteral("SELECT BasicCd FROM BasicCode")); !r.Eof(); r.MoveNext()) {
            bool ok = false;
            const qint64 n = r.Text(0).trimmed().mid(1).toLongLong(&ok);
            if (ok && n > last)
                last = n;
        }
        return last;
    };
    return QLatin1Char('B') + QString::number(DbNextNumber(s, QStringLiteral("BasicCode.BasicCd"), highest));
}

QVariant useFlag(const ProcArgs &args)
{
    // A Null use flag saves as "1", in use.
    const QVariant v = ArgText(named(args, "@IsUse"));
    return v.isNull() ? QVariant(QStringLiteral("1")) : v;
}

QVariant orderKey(const ProcArgs &args)
{
    return ArgInt(named(args, "@OrderKey"), QStringLiteral("@OrderKey"));
}

Recordset insertBasicCode(DbSession &s, ProcArgs &args)
{
    // The transaction opens before the number is drawn, so the code, the name check and the insert
    // share it.
    DbTransaction tx(s);
    const QString code = nextBasicCd(s);
    // Runs the duplicate check with a Null excluded code; when NameTakenMeanwhile reports the name
    // taken, the procedure returns before commit and inserts nothing.
    if (NameTakenMeanwhile(args, [&] {
            ProcArgs same(QVariantList{named(args, "@BasicType"), args.text(QStringLiteral("@Value1")).trimmed(),
                                       QVariant()});
            return sameBasicCodeName(s, same).RecordCount() > 0;
        }))
        return {};
    s.exec(QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1, Value2, IsUse, OrderKey, "
                          "BASIC_AGENTID, RegDt, RegAdminID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {code, ArgText(named(args, "@BasicType")), ArgText(named(args, "@Value1")),
            ArgText(named(args, "@Value2")), useFlag(args), orderKey(args), ArgText(named(args, "@BASIC_AGENTID")),
            NowText(s), ArgText(named(args, "@AdminID"))});
    tx.commit();
    // The new code goes back to the caller as @BasicCd.
    args.setOutput(QStringLiteral("@BasicCd"), code);
    return {};
}

// The type and the owning sales group or channel stay as created: an edit by
// head office must not move an apartment out of its channel's lists.
Recordset updateBasicCode(DbSession &s, ProcArgs &args)
{
    const QVariant code = ArgText(named(args, "@BasicCd"));
    // Required of the caller all the same, as every parameter of the save.
    args.value(QStringLiteral("@BasicType"));
    args.value(QStringLiteral("@BASIC_AGENTID"));
    DbTransaction tx(s);
    // No row updated raises the not-found text instead of reporting success.
    if (s.exec(QStringLiteral("UPDATE BasicCode SET Value1 = ?, Value2 = ?, IsUse = ?, OrderKey = ?, UptRegDt = ?, "
                              "UptAdminID = ? WHERE BasicCd = ?"),
               {ArgText(named(args, "@Value1")), ArgText(named(args, "@Value2")), useFlag(args),
                orderKey(args), NowText(s), ArgText(named(args, "@AdminID")), code})
        == 0)
        RaiseError(kNoBasicCodeText);
    tx.commit();
    return {};
}

Recordset deleteBasicCode(DbSession &s, ProcArgs &args)
{
    // A code that no longer exists deletes nothing and raises no error.
    s.exec(QStringLiteral("DELETE FROM BasicCode WHERE BasicCd = ?"), {ArgText(args.at(kSoleArg))});
    return {};
}

// Codes of the type with the same name, other than the given code (Null for a new row).
Recordset sameBasicCodeName(DbSession &s, ProcArgs &args)
{
    namespace Arg = BasicCodeSameNameArg;
    SqlFilter f;
    f.conditions << QStringLiteral("BasicType = ?") << QStringLiteral("Value1 = ?");
    f.binds << ArgText(args.at(Arg::Type)) << ArgText(args.at(Arg::Name));
    const QVariant code = ArgText(args.at(Arg::Excluded));
    // A Null excluded code (a new row) compares against every code of the type.
    if (!code.isNull()) {
        f.conditions << QStringLiteral("BasicCd <> ?");
        f.binds << code;
    }
    const Recordset r = s.query(QStringLiteral("SELECT BasicCd FROM BasicCode") + f.where()
                                    + QStringLiteral(" ORDER BY BasicCd"),
                                f.binds);
    return WithFields(r, {QStringLiteral("BasicCd")});
}

Recordset sysCodeName(DbSession &s, ProcArgs &args)
{
    const QVariant name = s.scalar(QStringLiteral("SELECT CodeNm FROM SysCode WHERE GroupCd = ? AND Code = ?"),
                                   {ArgText(args.at(SysCodeNameArg::Group)), ArgText(args.at(SysCodeNameArg::Code))});
    // One row with one column, TypeNm, holding whatever the scalar query returned.
    return Recordset({QStringLiteral("TypeNm")}, {{name}});
}

// ---------------------------------------------------------------- car models

const QStringList kCarStatusNames{QStringLiteral("사용중지"), QStringLiteral("사용중")};

QString carStatusName(const QVariant &status)
{
    const QString s = status.toString().trimmed();
    // "1" and "0" map to the two names; any other status, Null included, gives an empty name.
    return s == QLatin1String("1") ? kCarStatusNames[1] : s == QLatin1String("0") ? kCarStatusNames[0] : QString();
}

// A cycle's number for the pickers' hidden column; 99 for none.
int washCycleNumber(const QVariant &code)
{
    // A known cycle gives its number, e.g. "03" gives 3; an unknown code gives
    // kListHeadingItemData.
    return WashCycleName(code.toString()).isEmpty() ? kListHeadingItemData : code.toString().trimmed().toInt();
}

// The filters of the car-model list but the name; withStatus false leaves
// out the status, whose counters are counted across it.
void addCarFilters(const DbSession &s, SqlFilter &f, const ProcArgs &args, bool withStatus)
{
    namespace Arg = CarListArg;
    f.contains(s, QStringLiteral("REMARK"), ArgText(args.at(Arg::Remark)));
    f.equal(QStringLiteral("CAR_MST_TYPE"), ArgText(args.at(Arg::Class)));
    if (withStatus)
        f.equal(QStringLiteral("CAR_STATUS"), ArgText(args.at(Arg::Status)));
    f.equal(QStringLiteral("CAR_WASH_TYPE"), ArgText(args.at(Arg::WashCycle)));
    f.equal(QStringLiteral("CAR_AGENTID"), ArgText(args.at(Arg::Agent)));
    f.dateRange(QStringLiteral("REG_DATE"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("EDIT_DATE"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
}

// The ten filters of the car-model list.
SqlFilter carFilter(const DbSession &s, const ProcArgs &args, bool withStatus)
{
    SqlFilter f;
    // The name's conditions are added before the others, which keeps the bind order equal to the
    // condition order.
    CarModelNameFilter(s, f, args.at(CarListArg::Name));
    addCarFilters(s, f, args, withStatus);
    return f;
}

// Kept counts of the models per status, owner ('' for head office) and day
// of registration, and per status and owner; every save that adds, removes
// or re-states a model adjusts them in its own transaction, a status's day
// row before its owner row.
void adjustCarCount(DbSession &s, const QVariant &status, const QVariant &owner, const QVariant &regDate, int delta)
{
    // Head office's models (no owner) are counted under ''.
    s.exec(QStringLiteral("INSERT INTO CAR_MST_CNT (CAR_STATUS, CAR_AGENTID, REG_DAY, CNT) "
                          "VALUES (?, COALESCE(?, ''), ?, ?) "
                          "ON CONFLICT (CAR_STATUS, CAR_AGENTID, REG_DAY) DO UPDATE SET CNT = CAR_MST_CNT.CNT + ?"),
           {status.toString(), ArgText(owner), regDate.toString().left(10), delta, delta});
    s.exec(QStringLiteral("INSERT INTO CAR_MST_Owner_CNT (CAR_STATUS, CAR_AGENTID, CNT) VALUES (?, COALESCE(?, ''), ?) "
                          "ON CONFLICT (CAR_STATUS, CAR_AGENTID) DO UPDATE SET CNT = CAR_MST_Owner_CNT.CNT + ?"),
           {status.toString(), ArgText(owner), delta, delta});
}

// Status, owner and registration stamp of a model; an empty list when absent.
// The row stays locked until the save ends: the count moves from the status
// read here, which another workstation's save cannot change meanwhile.
QVariantList carCountKey(DbSession &s, const QVariant &id)
{
    // ForUpdate locks the row until the transaction ends, so the status read here stays the one
    // the counts are moved from.
    const Recordset r = s.query(
        QStringLiteral("SELECT CAR_STATUS, CAR_AGENTID, REG_DATE FROM CAR_MST WHERE CAR_TYPE_ID = ?")
            + ForUpdate(s),
        {id});
    return r.RecordCount() ? r.Rows().front() : QVariantList();
}

// TCnt and ToMonthCnt follow every filter; CAR_STATUS1 and CAR_STATUS0 every
// filter but the status, so both counters stay informative. Filters the kept
// counts hold (status, owner, registration days) are answered from them, a
// name alone from the counts of the names' pieces; any other filter counts
// the models themselves.
Recordset countCars(DbSession &s, ProcArgs &args)
{
    namespace Arg = CarListArg;
    const QVariant status = ArgText(args.at(Arg::Status));
    // The first of this month: on day 17, addDays(-16) gives day 1; thisMonth is then the
    // half-open range from it up to the first of next month.
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    const QVariantList thisMonth{IsoDate(first), IsoDate(first.addMonths(1))};
    const QVariant name = ArgText(args.at(Arg::Name));
    const QVariant owner = ArgText(args.at(Arg::Agent));
    const std::optional<QDate> regFrom = ArgDate(args, Arg::RegDateFrom);
    const std::optional<QDate> regTo = ArgDate(args, Arg::RegDateTo);
    // The kept counts know nothing of remark, class, wash cycle or change dates, so any of these
    // forces a count of the models.
    const bool kept = ArgText(args.at(Arg::Remark)).isNull() && ArgText(args.at(Arg::Class)).isNull()
                      && ArgText(args.at(Arg::WashCycle)).isNull() && !ArgDate(args, Arg::EditDateFrom)
                      && !ArgDate(args, Arg::EditDateTo);
    // The name tally can also answer a status of "1", "0" or none, but not an owner or
    // registration range.
    const bool nameAlone = kept && owner.isNull() && !regFrom && !regTo
                           && (status.isNull() || status.toString() == QLatin1String("1") || status.toString() == QLatin1String("0"));
    qlonglong total = 0, month = 0, inUse = 0, stopped = 0;
    // Models of a status (other: none of the two), and of them this month's.
    const auto add = [&](const QString &st, qlonglong n, qlonglong ofMonth) {
        if (st == QLatin1String("1"))
            inUse += n;
        else if (st == QLatin1String("0"))
            stopped += n;
        if (status.isNull() || st == status.toString()) {
            total += n;
            month += ofMonth;
        }
    };
    const std::optional<CarNameTally> named = nameAlone ? CountCarModelNames(s, name, first) : std::nullopt;
    QString sql;
    QVariantList binds = thisMonth;
    if (named) {
        // With no month counts in the tally, zeros go in and the query below supplies the month.
        const CarNameCounts ofMonth = named->ofMonth.value_or(CarNameCounts{});
        add(QStringLiteral("1"), named->all.inUse, ofMonth.inUse);
        add(QStringLiteral("0"), named->all.stopped, ofMonth.stopped);
        add(QString(), named->all.other, ofMonth.other);
        if (!named->ofMonth) {
            // A text the pieces' counts do not hold: the month's models read.
            SqlFilter f;
            f.contains(s, QStringLiteral("CAR_TYPE_NM"), name);
            binds += f.binds;
            // The total column is a literal 0 because the tally already gave the totals; only the
            // month's counts come from this query.
            sql = QStringLiteral("SELECT CAR_STATUS, 0, count(*) FROM CAR_MST WHERE REG_DATE >= ? AND REG_DATE < ? AND ")
                  + f.conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY CAR_STATUS");
        }
    } else if (kept && name.isNull() && !regFrom && !regTo) {
        // A row of each status and owner, and the days of this month.
        SqlFilter owners;
        owners.equal(QStringLiteral("CAR_AGENTID"), owner);
        SqlFilter days;
        days.conditions << QStringLiteral("REG_DAY >= ?") << QStringLiteral("REG_DAY < ?");
        days.binds = thisMonth;
        days.equal(QStringLiteral("CAR_AGENTID"), owner);
        // Owner binds precede the day binds because the owner rows' WHERE comes first in the
        // UNION.
        binds = owners.binds + days.binds;
        sql = QStringLiteral("SELECT CAR_STATUS, sum(T), sum(M) FROM (SELECT CAR_STATUS, CNT AS T, 0 AS M FROM "
                             "CAR_MST_Owner_CNT")
              + owners.where() + QStringLiteral(" UNION ALL SELECT CAR_STATUS, 0, CNT FROM CAR_MST_CNT") + days.where()
              + QStringLiteral(") X GROUP BY CAR_STATUS");
    } else if (kept && name.isNull()) {
        SqlFilter f;
        f.equal(QStringLiteral("CAR_AGENTID"), owner);
        f.dateRange(QStringLiteral("REG_DAY"), regFrom, regTo);
        // The month bounds stay first in binds because the CASE placeholders come before the WHERE
        // ones.
        binds += f.binds;
        sql = QStringLiteral("SELECT CAR_STATUS, sum(CNT), "
                             "sum(CASE WHEN REG_DAY >= ? AND REG_DAY < ? THEN CNT ELSE 0 END) FROM CAR_MST_CNT")
              + f.where() + QStringLiteral(" GROUP BY CAR_STATUS");
    } else {
        // The status is left out so the two status counters count across it; add applies it to the
        // total and month.
        const SqlFilter f = carFilter(s, args, false);
        binds += f.binds;
        sql = QStringLiteral("SELECT CAR_STATUS, count(*), "
                             "sum(CASE WHEN REG_DATE >= ? AND REG_DATE < ? THEN 1 ELSE 0 END) FROM CAR_MST")
              + f.where() + QStringLiteral(" GROUP BY CAR_STATUS");
    }
    // The SQL is empty only when the name tally held the month counts too.
    if (!sql.isEmpty())
        for (Recordset r = s.query(sql, binds); !r.Eof(); r.MoveNext())
            add(r.Text(0).trimmed(), r.Value(1).toLongLong(), r.Value(2).toLongLong());
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("CAR_STATUS1"),
                      QStringLiteral("CAR_STATUS0")},
                     {{total, month, inUse, stopped}});
}

// Built once, when the file's statics are initialised.
const QString kCarNamesSql = CarPageSelectSql();

// The page's rows, found on the sort key (ORDER_BY_SEQ as sorted, then the id).
Recordset carPage(DbSession &s, ProcArgs &args)
{
    const QStringList fields{QStringLiteral("CAR_TYPE_ID"),     QStringLiteral("CAR_STATUS_NM"),
                             QStringLiteral("CAR_WASH_TYPE_NM"), QStringLiteral("CAR_MST_TYPE_NM"),
                             QStringLiteral("CAR_TYPE_NM"),      QStringLiteral("CAR_WASH_AMT"),
                             QStringLiteral("ORDER_BY_SEQ"),     QStringLiteral("REMARK"),
                             QStringLiteral("REG_AGENT_NM"),     QStringLiteral("REG_ADMIN_NM"),
                             QStringLiteral("REG_DATE"),         QStringLiteral("EDIT_ADMIN_NM"),
                             QStringLiteral("EDIT_DATE"),        QStringLiteral("RowNum")};
    PageRequest request = ReadPageRequest(args, CarPageArg::FirstRow, {PageKey::Number, PageKey::Text});
    // An empty request returns no rows but keeps the field names.
    if (request.empty())
        return Recordset(fields, {});
    // Unnumbered models sort last.
    if (request.seeksKey() && request.key[0].isNull())
        request.key[0] = qlonglong(2147483647);
    // How many rows the page may read: up to request.last for an offset page, rowsAfter plus the
    // page size for the last page, the page size otherwise; CarModelNamePage gets this number.
    const qlonglong rowsRead = request.mode == PageRequest::Mode::Offset ? request.last
                               : request.mode == PageRequest::Mode::Last ? request.rowsAfter + request.size()
                                                                          : request.size();
    SqlFilter f;
    const CarNamePageSource source = CarModelNamePage(s, f, args.at(CarListArg::Name),
                                                      ArgText(args.at(CarListArg::Status)), rowsRead);
    // The status filter is added here only when the name source has not applied it.
    addCarFilters(s, f, args, !source.statusApplied);
    // The source's placeholders come before the filter's.
    f.binds = source.binds + f.binds;
    PageStatement page =
        KeysetPageRows(s, source.keysFirst ? QStringLiteral("CAR_TYPE_ID AS PAGE_ID") : QStringLiteral("*"),
                       source.from, f,
                       {{QStringLiteral("COALESCE(ORDER_BY_SEQ, 2147483647)"), QStringLiteral("CAR_TYPE_ID")}, false},
                       request);
    // With keysFirst the inner page selects ids only, and the rows are joined back from CAR_MST
    // here.
    if (source.keysFirst)
        page.sql = QStringLiteral("SELECT M.* FROM (") + page.sql
                   + QStringLiteral(") P JOIN CAR_MST M ON M.CAR_TYPE_ID = P.PAGE_ID");
    // Sorted again outside, since the join and the name lookups do not keep the inner order.
    const Recordset r = s.query(kCarNamesSql + QStringLiteral("FROM (") + page.sql
                                    + QStringLiteral(") C ORDER BY COALESCE(C.ORDER_BY_SEQ, 2147483647), "
                                                     "C.CAR_TYPE_ID"),
                                page.binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    // The page's first row number, counted up for each row in the RowNum column.
    qlonglong number = FirstPageRowNumber(request, r.RecordCount());
    for (const QVariantList &row : r.Rows()) {
        // Columns 1 and 2 become the status and wash-cycle names; the rest pass through in
        // CarPageSelectSql's order.
        rows.push_back({row[0], carStatusName(row[1]), WashCycleName(row[2].toString()), row[3], row[4], row[5],
                        row[6], row[7], row[8], row[9], row[10], row[11], row[12], number++});
    }
    return Recordset(fields, std::move(rows));
}

Recordset getCar(DbSession &s, ProcArgs &args)
{
    // Admin names fall back to the stored id, so the EDIT_ADMIN field the dialog reads holds a
    // name when the admin still exists.
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CAR_TYPE_ID, (SELECT Value1 FROM BasicCode WHERE BasicCd = C.CAR_MST_TYPE), "
                       "C.CAR_MST_TYPE, C.CAR_TYPE_NM, C.CAR_WASH_AMT, C.ORDER_BY_SEQ, C.REMARK, C.CAR_STATUS, "
                       "C.CAR_WASH_TYPE, C.CAR_AGENTID, C.REG_DATE, C.REG_ADMIN, "
                       "COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = C.REG_ADMIN), C.REG_ADMIN), "
                       "C.EDIT_DATE, COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = C.EDIT_ADMIN), "
                       "C.EDIT_ADMIN) FROM CAR_MST C WHERE C.CAR_TYPE_ID = ?"),
        {ArgText(args.at(kSoleArg))});
    return WithFields(r, {QStringLiteral("CAR_TYPE_ID"), QStringLiteral("CAR_MST_TYPE_NM"),
                          QStringLiteral("CAR_MST_TYPE"), QStringLiteral("CAR_TYPE_NM"),
                          QStringLiteral("CAR_WASH_AMT"), QStringLiteral("ORDER_BY_SEQ"), QStringLiteral("REMARK"),
                          QStringLiteral("CAR_STATUS"), QStringLiteral("CAR_WASH_TYPE"),
                          QStringLiteral("CAR_AGENTID"), QStringLiteral("REG_DATE"), QStringLiteral("REG_ADMIN"),
                          QStringLiteral("REG_ADMIN_NM"), QStringLiteral("EDIT_DATE"), QStringLiteral("EDIT_ADMIN")});
}

constexpr int kCarIdDigits = 5;

QString nextCarTypeId(DbSession &s)
{
    // DbNextKey draws a five-digit id, with the highest existing id as its fallback; the used-up
    // text is raised when no id remains.
    return DbNextKey(s, QStringLiteral("CAR_MST.CAR_TYPE_ID"), QString(), kCarIdDigits,
                     [&s] { return HighestKeyNumber(s, QStringLiteral("CAR_MST"), QStringLiteral("CAR_TYPE_ID"), {}, kCarIdDigits); },
                     kCarIdsUsedUpText);
}

QVariant carStatus(const ProcArgs &args)
{
    const QVariant v = ArgText(named(args, "@CAR_STATUS"));
    // A Null status saves as "1", in use.
    return v.isNull() ? QVariant(QStringLiteral("1")) : v;
}

// The editable columns in the order of the save's parameters.
QVariantList carValues(const ProcArgs &args)
{
    // Positions 0 to 6: status, wash cycle, class, name, fee, order, remark; insertCar and
    // updateCar index binds by these positions.
    return {carStatus(args),
            ArgText(named(args, "@CAR_WASH_TYPE")),
            ArgText(named(args, "@CAR_MST_TYPE")),
            ArgText(named(args, "@CAR_TYPE_NM")),
            ArgInt(named(args, "@CAR_WASH_AMT"), QStringLiteral("@CAR_WASH_AMT")),
            ArgInt(named(args, "@ORDER_BY_SEQ"), QStringLiteral("@ORDER_BY_SEQ")),
            ArgText(named(args, "@REMARK"))};
}

Recordset insertCar(DbSession &s, ProcArgs &args)
{
    QVariantList binds = carValues(args);
    DbTransaction tx(s);
    const QString id = nextCarTypeId(s);
    // Same pattern as the basic-code insert: a name taken within the owner ends the procedure
    // before commit, with nothing inserted.
    if (NameTakenMeanwhile(args, [&] {
            ProcArgs same(
                QVariantList{args.text(QStringLiteral("@CAR_TYPE_NM")).trimmed(), named(args, "@CAR_AGENTID")});
            return sameCarName(s, same).RecordCount() > 0;
        }))
        return {};
    // With the id in front, status sits at 1, and owner, registration stamp and admin follow at 8,
    // 9 and 10.
    binds.prepend(id);
    binds << ArgText(named(args, "@CAR_AGENTID")) << NowText(s) << ArgText(named(args, "@REG_ADMIN"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_STATUS, CAR_WASH_TYPE, CAR_MST_TYPE, CAR_TYPE_NM, "
                          "CAR_WASH_AMT, ORDER_BY_SEQ, REMARK, CAR_AGENTID, REG_DATE, REG_ADMIN) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           binds);
    // Counts the new model under its status (1), owner (8) and registration stamp (9) inside the
    // same transaction.
    adjustCarCount(s, binds.at(1), binds.at(8), binds.at(9), 1);
    tx.commit();
    // The id returned here is what the dialog reads back as @CAR_TYPE_ID.
    args.setOutput(QStringLiteral("@CAR_TYPE_ID"), id);
    return {};
}

// The owning sales group or channel stays as registered, so an edit by head
// office keeps the model in its channel's list.
Recordset updateCar(DbSession &s, ProcArgs &args)
{
    const QVariant id = ArgText(named(args, "@CAR_TYPE_ID"));
    args.value(QStringLiteral("@CAR_AGENTID")); // required of the caller all the same
    QVariantList binds = carValues(args);
    // Positions 7 to 9 are the change stamp, the editing admin and, for the WHERE, the id.
    binds << NowText(s) << ArgText(named(args, "@REG_ADMIN")) << id;
    DbTransaction tx(s);
    // Locks the row and reads the status that the counts will move from.
    const QVariantList before = carCountKey(s, id);
    // A model that is gone, or an UPDATE touching no row, raises the not-found text.
    if (before.isEmpty()
        || s.exec(QStringLiteral("UPDATE CAR_MST SET CAR_STATUS = ?, CAR_WASH_TYPE = ?, CAR_MST_TYPE = ?, "
                                 "CAR_TYPE_NM = ?, CAR_WASH_AMT = ?, ORDER_BY_SEQ = ?, REMARK = ?, EDIT_DATE = ?, "
                                 "EDIT_ADMIN = ? WHERE CAR_TYPE_ID = ?"),
                  binds)
               == 0)
        RaiseError(kNoCarText);
    // The counts move only when the status changed; owner and registration are never updated, so
    // the old row's values key both moves.
    if (before.at(0).toString() != binds.at(0).toString()) {
        // The two kept rows in key order: two models moving the opposite way
        // at once would otherwise each hold one row and wait for the other's.
        std::pair<QString, int> moves[] = {{before.at(0).toString(), -1}, {binds.at(0).toString(), 1}};
        // Sorted by status, e.g. "1" to "0" gives {("1",-1),("0",+1)}, which is swapped to start
        // with "0".
        if (moves[1].first < moves[0].first)
            std::swap(moves[0], moves[1]);
        for (const auto &[status, delta] : moves)
            adjustCarCount(s, status, before.at(1), before.at(2), delta);
    }
    tx.commit();
    return {};
}

Recordset deleteCar(DbSession &s, ProcArgs &args)
{
    const QVariant id = ArgText(args.at(kSoleArg));
    DbTransaction tx(s);
    const QVariantList before = carCountKey(s, id);
    // The count drops only when a row was found and actually deleted.
    if (!before.isEmpty() && s.exec(QStringLiteral("DELETE FROM CAR_MST WHERE CAR_TYPE_ID = ?"), {id}) > 0)
        adjustCarCount(s, before.at(0), before.at(1), before.at(2), -1);
    tx.commit();
    return {};
}

// Models of the same name: of the given sales group or channel, or of all
// when it is Null (head office).
Recordset sameCarName(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    f.conditions << QStringLiteral("CAR_TYPE_NM = ?");
    f.binds << ArgText(args.at(CarSameNameArg::Name));
    // A Null agent adds no owner condition, so all models of that name match.
    f.equal(QStringLiteral("CAR_AGENTID"), ArgText(args.at(CarSameNameArg::Agent)));
    const Recordset r = s.query(QStringLiteral("SELECT CAR_TYPE_ID, CAR_TYPE_NM FROM CAR_MST") + f.where()
                                    + QStringLiteral(" ORDER BY CAR_TYPE_ID"),
                                f.binds);
    return WithFields(r, {QStringLiteral("CAR_TYPE_ID"), QStringLiteral("CAR_TYPE_NM")});
}

// The picker offers models in use only: a stopped model is not sold any more.
// A sales-group or channel user picks among the head office's models and
// those of the own group and channel, whatever the window sent.
// One row past the picker's limit tells it that there are more.
Recordset pickCars(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    f.conditions << QStringLiteral("CAR_STATUS = '1'");
    namespace Arg = CarSearchArg;
    f.equal(QStringLiteral("CAR_MST_TYPE"), ArgText(args.at(Arg::Class)));
    f.equal(QStringLiteral("CAR_WASH_TYPE"), ArgText(args.at(Arg::WashCycle)));
    // Head office filters by the agent the window sent; other users are limited by ScopeOwners
    // whatever was sent.
    if (CurrentListScope().headOffice())
        f.equal(QStringLiteral("CAR_AGENTID"), ArgText(args.at(Arg::Agent)));
    else
        ScopeOwners(f, QStringLiteral("C.CAR_AGENTID"), OwnerColumn::GroupAndOwnChannel, true);
    f.contains(s, QStringLiteral("CAR_TYPE_NM"), ArgText(args.at(Arg::Text)));
    // LIMIT is one above kPickerRowLimit, so a full extra row tells the picker more exist.
    const Recordset r = s.query(
        QStringLiteral("SELECT C.CAR_TYPE_ID, C.CAR_WASH_TYPE, "
                       "(SELECT Value1 FROM BasicCode WHERE BasicCd = C.CAR_MST_TYPE), C.CAR_TYPE_NM, "
                       "C.CAR_WASH_AMT, C.ORDER_BY_SEQ, C.REMARK FROM CAR_MST C")
            + f.where() + QStringLiteral(" ORDER BY ") + kCarOrder + QStringLiteral(" LIMIT ?"),
        f.binds + QVariantList{kPickerRowLimit + 1});
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &row : r.Rows())
        rows.push_back({row[0], WashCycleName(row[1].toString()), row[2], row[3], row[4], row[5], row[6],
                        washCycleNumber(row[1])});
    return Recordset({QStringLiteral("CAR_TYPE_ID"), QStringLiteral("CAR_WASH_TYPE_NM"),
                      QStringLiteral("CAR_MST_TYPE_NM"), QStringLiteral("CAR_TYPE_NM"),
                      QStringLiteral("CAR_WASH_AMT"), QStringLiteral("ORDER_BY_SEQ"), QStringLiteral("REMARK"),
                      QStringLiteral("CAR_WASH_TYPE_NO")},
                     std::move(rows));
}
} // namespace

// Returns the select list without FROM, ending in a space so carPage can append "FROM (". Column
// order is what carPage maps by index. The owner shows as "본사" when Null, an AgentHead name when
// the id starts with "H", and an Agent name otherwise.
QString CarPageSelectSql()
{
    // Names looked up for the rows of one page only.
    return QStringLiteral(
        "SELECT C.CAR_TYPE_ID, C.CAR_STATUS, C.CAR_WASH_TYPE, "
        "(SELECT Value1 FROM BasicCode WHERE BasicCd = C.CAR_MST_TYPE), C.CAR_TYPE_NM, C.CAR_WASH_AMT, "
        "C.ORDER_BY_SEQ, C.REMARK, "
        "CASE WHEN C.CAR_AGENTID IS NULL THEN '본사' "
        "WHEN substr(C.CAR_AGENTID, 1, 1) = 'H' THEN (SELECT AgentNm FROM AgentHead WHERE HeadID = C.CAR_AGENTID) "
        "ELSE (SELECT AgentNm FROM Agent WHERE AgentID = C.CAR_AGENTID) END, "
        "COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = C.REG_ADMIN), C.REG_ADMIN), C.REG_DATE, "
        "COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = C.EDIT_ADMIN), C.EDIT_ADMIN), C.EDIT_DATE ");
}

namespace {
// The models counted by status, owner and day of registration.
QString carDayRows(const QString &cond)
{
    // Groups on the same keys adjustCarCount writes: '' for no owner and the first ten characters
    // of REG_DATE.
    return QStringLiteral("SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), substr(REG_DATE, 1, 10), count(*) FROM CAR_MST "
                          "WHERE %1 GROUP BY CAR_STATUS, COALESCE(CAR_AGENTID, ''), substr(REG_DATE, 1, 10)")
        .arg(cond);
}

// The same models by status and owner alone.
QString carOwnerRows(const QString &cond)
{
    return QStringLiteral("SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), count(*) FROM CAR_MST WHERE %1 GROUP BY "
                          "CAR_STATUS, COALESCE(CAR_AGENTID, '')")
        .arg(cond);
}

// The last column is the count and the ones before it the key; the rows are rebuilt by CAR_TYPE_ID
// range through the given query.
KeptCounts carKept(const QString &table, const QStringList &columns, QString (*rows)(const QString &))
{
    return RangedKeptCounts(table, columns, int(columns.size()) - 1, QStringLiteral("CAR_MST"),
                            QStringLiteral("CAR_TYPE_ID"),
                            [rows](const std::function<QString(const QString &)> &inRange) {
                                return rows(inRange(QStringLiteral("CAR_TYPE_ID")));
                            });
}

const KeptCounts &carCounts()
{
    // Function-local statics, built on first use and shared by every later rebuild and check.
    static const KeptCounts kept = carKept(
        QStringLiteral("CAR_MST_CNT"),
        {QStringLiteral("CAR_STATUS"), QStringLiteral("CAR_AGENTID"), QStringLiteral("REG_DAY"), QStringLiteral("CNT")},
        carDayRows);
    return kept;
}

const KeptCounts &carOwnerCounts()
{
    static const KeptCounts kept =
        carKept(QStringLiteral("CAR_MST_Owner_CNT"),
                {QStringLiteral("CAR_STATUS"), QStringLiteral("CAR_AGENTID"), QStringLiteral("CNT")}, carOwnerRows);
    return kept;
}
} // namespace

void RebuildCarCounts(DbSession &s)
{
    // Both count tables and the name pieces are rebuilt in one transaction, so a failure commits
    // none of them.
    DbTransaction tx(s);
    for (const KeptCounts *kept : {&carCounts(), &carOwnerCounts()})
        RefillKeptCounts(s, *kept);
    RebuildCarNameParts(s);
    RebuildCarNamePartMonths(s);
    tx.commit();
}

// The pieces before CAR_MST_CNT, and CAR_MST_CNT before CAR_MST_Owner_CNT,
// as the saves take them.
qint64 CheckCarCounts(DbSession &s, const KeptCheck &how)
{
    // Adds the differences found in the three kept structures; the checking order follows the
    // order the saves lock them.
    const qint64 pieces = CheckCarNameParts(s, how);
    const qint64 days = CheckKeptCounts(s, carCounts(), how);
    return pieces + days + CheckKeptCounts(s, carOwnerCounts(), how);
}

void RegisterCodeProcedures()
{
    RegisterProcedure(QStringLiteral("sR_BasicCode"), listBasicCodes);
    RegisterProcedure(QStringLiteral("sGet_BasicCode"), getBasicCode);
    RegisterProcedure(QStringLiteral("sI_BasicCode"), insertBasicCode);
    RegisterProcedure(QStringLiteral("sU_BasicCode"), updateBasicCode);
    RegisterProcedure(QStringLiteral("sD_BasicCode"), deleteBasicCode);
    RegisterProcedure(QStringLiteral("sR_BasicCode_SameName"), sameBasicCodeName);
    RegisterProcedure(QStringLiteral("func_GetSysCodeName"), sysCodeName);

    RegisterProcedure(QStringLiteral("sGet_CAR_MST_CTE"), countCars);
    RegisterProcedure(QStringLiteral("sR_CAR_MST_CTE"), carPage);
    RegisterProcedure(QStringLiteral("sGet_CAR_MST"), getCar);
    RegisterProcedure(QStringLiteral("sI_CAR_MST"), insertCar);
    RegisterProcedure(QStringLiteral("sU_CAR_MST"), updateCar);
    RegisterProcedure(QStringLiteral("sD_CAR_MST"), deleteCar);
    // The count check runs with ProcRun::OwnTransactions and returns one row whose DIFF_CNT is the
    // total difference.
    RegisterProcedure(
        QStringLiteral("sU_CAR_MST_CNT_Check"),
        [](DbSession &s, ProcArgs &) { return Recordset({QStringLiteral("DIFF_CNT")}, {{CheckCarCounts(s)}}); },
        ProcRun::OwnTransactions);
    RegisterProcedure(QStringLiteral("sR_CAR_MST_SameName"), sameCarName);
    RegisterProcedure(QStringLiteral("sR_Serch_CAR_QV"), pickCars);
}
