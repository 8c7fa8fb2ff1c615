/*
 * Implements the wash procedures that the screens and dialog call by name: a count, a keyed page,
 * a single-wash read, an insert and an update. washFilter turns the 29 list arguments into one
 * SqlFilter and records whether the contract master and customer tables must be joined;
 * countWashes and washPage both build on it. Counts come from the kept table WContract_SUB_CNT
 * when the filter uses only weekday and type, and from the wash rows otherwise. The table's
 * WASH_WDAY key column must exist (InstallWashWeekday) before InstallWashCounts fills the table
 * and adds the triggers that keep it; CheckWashCounts verifies it.
 */
#include "WashProcedures.h"

#include "ContractProcedures.h"
#include "CurrentUser.h"
#include "Db.h"
#include "PageRead.h"
#include "ProcSupport.h"
#include "WashArgs.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString kSeqUsedUpText = QStringLiteral("더 이상 세차번호를 만들 수 없습니다.");
// This is the same key the keyset page is cut on, so the outer select returns the page's rows in
// the page's order.
const QString kOrder = QStringLiteral(" ORDER BY S.WASH_DATE, S.CONTRACTID, S.WASH_SEQ");
// The two filters that the kept counts (WContract_SUB_CNT, whose columns
// bear the wash rows' names) can answer.
const QString kWeekdayCondition = QStringLiteral("S.WASH_WDAY = ?");
// keptCountsAnswer compares condition texts with this column plus " = ?", so the filter and that
// test must name the same column.
const QString kTypeColumn = QStringLiteral("S.WASH_TYPE");
// Arguments after the 29 of the page procedure.
constexpr int kFirstRowArg = WashArg::Count;

// The filters of the lists and the tables they read beyond the wash rows.
struct WashWhere {
    SqlFilter f;
    // master and customer are set only when a condition reads a W. or C. column, so from() joins
    // only the tables the filter needs.
    bool master = false;
    bool customer = false;

    QString from() const
    {
        QString t = QStringLiteral("WContract_SUB S");
        // A customer condition also requires the master join, because Customer is reached through
        // W.CUSTID.
        if (master || customer)
            t += QStringLiteral(" JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID");
        if (customer)
            t += QStringLiteral(" JOIN Customer C ON C.CUSTID = W.CUSTID");
        return t;
    }
    void masterEqual(const QString &column, const QVariant &value)
    {
        // A null value adds neither a condition nor a join.
        if (value.isNull())
            return;
        f.equal(column, value);
        master = true;
    }
};

// Washes falling on one weekday, whatever the dates stored: the weekday
// column leads the index, the date range (if any) follows it.
void weekdayFilter(const ProcArgs &a, SqlFilter &f)
{
    const QVariant code = ArgText(a.at(WashArg::Weekday));
    if (code.isNull())
        return;
    bool ok = false;
    const int day = code.toString().toInt(&ok); // 1 Sunday .. 7 Saturday
    if (!ok || day < 1 || day > 7)
        throw DbException(DbErr::CantConvert, QStringLiteral("요일 '%1' : 1(일요일)에서 7(토요일) 사이가 아닙니다.").arg(code.toString()));
    // Example: code "1" (Sunday) is stored as 0, which is what WASH_WDAY holds for Sunday on both
    // dialects, since PostgreSQL's dow and SQLite's %w both count Sunday as 0.
    f.add(kWeekdayCondition, {day - 1});
}

// The 29 arguments as conditions; withStatus false leaves out the status,
// across which the counters are counted.
WashWhere washFilter(DbSession &s, const ProcArgs &a, bool withStatus)
{
    WashWhere w;
    static const char *const textColumns[9] = {"S.CONTRACTID", "C.CUSTNM",   "C.HTELNO",  "W.CAR_NO", "W.TARGET_NO1",
                                               "W.TARGET_NO2", "W.REMARK1", "W.REMARK2", "S.REMARK"};
    // Argument i, when not null, adds a contains-condition on column i of textColumns.
    for (int i = 0; i < 9; ++i) {
        const QVariant text = ArgText(a.at(i));
        if (text.isNull())
            continue;
        const QString column = QString::fromLatin1(textColumns[i]);
        w.f.contains(s, column, text);
        // The alias's first letter decides the join: W needs the master, and C needs the customer,
        // and through it the master.
        w.master = w.master || column.startsWith(QLatin1Char('W'));
        w.customer = w.customer || column.startsWith(QLatin1Char('C'));
    }
    w.masterEqual(QStringLiteral("W.TARGET_SIDO"), ArgText(a.at(WashArg::Sido)));
    w.masterEqual(QStringLiteral("W.TARGET_GUGUN"), ArgText(a.at(WashArg::Gugun)));
    w.masterEqual(QStringLiteral("W.TARGET_DONG"), ArgText(a.at(WashArg::Dong)));
    weekdayFilter(a, w.f);
    if (withStatus)
        w.f.equal(QStringLiteral("S.WASH_STATUS"), ArgText(a.at(WashArg::Status)));
    w.masterEqual(QStringLiteral("W.TARGET_NM"), ArgText(a.at(WashArg::Apartment)));
    w.masterEqual(QStringLiteral("W.CAR_TYPE_ID"), ArgText(a.at(WashArg::CarType)));
    // The type applies even when withStatus is false, so the counters always follow the wash-type
    // filter.
    w.f.equal(kTypeColumn, ArgText(a.at(WashArg::Type)));
    // The user's own scope holds whatever the window sent.
    const ListScope own = CurrentListScope();
    w.masterEqual(QStringLiteral("W.cHeadID"), ScopedArgument(own.head, a.at(WashArg::Head)));
    w.masterEqual(QStringLiteral("W.cAgentID1"), ScopedArgument(own.agent1, a.at(WashArg::Agent1)));
    w.masterEqual(QStringLiteral("W.cAgentID2"), ScopedArgument(own.agent2, a.at(WashArg::Agent2)));
    w.masterEqual(QStringLiteral("W.cAdminID"), ArgText(a.at(WashArg::Manager)));
    w.f.equal(QStringLiteral("S.WASH_EX_ADMIN"), ArgText(a.at(WashArg::Washer)));
    w.f.dateRange(QStringLiteral("S.REG_DATE"), ArgDate(a, WashArg::RegFrom), ArgDate(a, WashArg::RegTo));
    w.f.dateRange(QStringLiteral("S.WASH_DATE"), ArgDate(a, WashArg::WashFrom), ArgDate(a, WashArg::WashTo));
    w.f.dateRange(QStringLiteral("S.WASH_EX_DATE"), ArgDate(a, WashArg::DoneFrom), ArgDate(a, WashArg::DoneTo));
    return w;
}

// True when the washes are filtered by nothing but the weekday and the wash
// type (the status is left to the caller): the kept counts hold the answer.
bool keptCountsAnswer(const WashWhere &w)
{
    // Example: a weekday tab with a type gives exactly the weekday and type conditions, so counts
    // are summed from WContract_SUB_CNT. Adding an apartment sets master and falls back to
    // counting rows.
    const QString type = kTypeColumn + QStringLiteral(" = ?");
    return !w.master && !w.customer && std::all_of(w.f.conditions.begin(), w.f.conditions.end(), [&](const QString &c) {
        return c == kWeekdayCondition || c == type;
    });
}

// TCnt follows every filter; the four status counters and ToDayCnt every
// filter but the status, so a tab still shows the other status's counts.
Recordset countWashes(DbSession &s, ProcArgs &a)
{
    // The filter leaves the status out so all four counters see both statuses; the loop applies
    // the status to the total by hand.
    const WashWhere w = washFilter(s, a, false);
    const QString status = ArgText(a.at(WashArg::Status)).toString();
    qlonglong total = 0, counts[2][2] = {{0, 0}, {0, 0}};
    // Both sources are aliased S and expose WASH_TYPE and WASH_STATUS, so the same WHERE and GROUP
    // BY fit either one.
    const QString counted = keptCountsAnswer(w) ? QStringLiteral("sum(S.CNT) FROM WContract_SUB_CNT S")
                                                : QStringLiteral("count(*) FROM ") + w.from();
    const Recordset r = s.query(QStringLiteral("SELECT S.WASH_TYPE, S.WASH_STATUS, ") + counted + w.f.where()
                                    + QStringLiteral(" GROUP BY S.WASH_TYPE, S.WASH_STATUS"),
                                w.f.binds);
    for (const QVariantList &row : r.Rows()) {
        // Codes that WashCodeIndex does not know give -1; they are left out of the four counters
        // but still add to the total.
        const int type = WashCodeIndex(row[0].toString(), -1);
        const QString st = row[1].toString().trimmed();
        const int stIndex = WashCodeIndex(st, -1);
        const qlonglong n = row[2].toLongLong();
        if (type >= 0 && stIndex >= 0)
            counts[type][stIndex] += n;
        // Example: on the 미결 tab the status is "0", so a group of type 0, status "1" and 5 rows
        // adds 5 to counts[0][1] but nothing to total.
        if (status.isEmpty() || st == status)
            total += n;
    }
    // Copies the status-free filter and adds status 1 and today's done date. This count always
    // reads the wash rows through w.from(), never the kept table.
    SqlFilter today = w.f;
    today.equal(QStringLiteral("S.WASH_STATUS"), QStringLiteral("1"));
    today.dateRange(QStringLiteral("S.WASH_EX_DATE"), QDate::currentDate(), QDate::currentDate());
    const qlonglong doneToday =
        s.scalar(QStringLiteral("SELECT count(*) FROM ") + w.from() + today.where(), today.binds).toLongLong();
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToDayCnt"), QStringLiteral("WASH_STATUS0_0"),
                      QStringLiteral("WASH_STATUS0_1"), QStringLiteral("WASH_STATUS1_0"),
                      QStringLiteral("WASH_STATUS1_1")},
                     {{total, doneToday, counts[0][0], counts[0][1], counts[1][0], counts[1][1]}});
}

// Selects 21 columns in WashPageFields order, except that the status and type are raw codes;
// washPage inserts the weekday name after the date, giving 22.
const QString kPageSelect = QStringLiteral(
    "SELECT S.CONTRACTID, S.WASH_DATE, S.WASH_STATUS, S.WASH_TYPE, W.TARGET_SIDO, W.TARGET_GUGUN, W.TARGET_DONG, "
    "T.Value1, W.TARGET_NO1, W.TARGET_NO2, K.Value1, M.CAR_TYPE_NM, W.CAR_NO, C.CUSTNM, C.HTELNO, S.REMARK, "
    "COALESCE(E.AdminNm, S.WASH_EX_ADMIN), S.WASH_EX_DATE, S.WASH_SEQ, W.CON_STATUS, C.EMAIL FROM (");
// The inner page yields only keys. S is joined back on them and everything else is LEFT JOINed, so
// a wash whose master, customer, code or admin row is missing still appears.
const QString kPageJoins = QStringLiteral(
    ") P JOIN WContract_SUB S ON S.CONTRACTID = P.CONTRACTID AND S.WASH_SEQ = P.WASH_SEQ "
    "LEFT JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID LEFT JOIN Customer C ON C.CUSTID = W.CUSTID "
    "LEFT JOIN BasicCode T ON T.BasicCd = W.TARGET_NM LEFT JOIN CAR_MST M ON M.CAR_TYPE_ID = W.CAR_TYPE_ID "
    "LEFT JOIN BasicCode K ON K.BasicCd = M.CAR_MST_TYPE LEFT JOIN Admin E ON E.AdminID = S.WASH_EX_ADMIN");

// One page, found on the key (WASH_DATE, CONTRACTID, WASH_SEQ).
Recordset washPage(DbSession &s, ProcArgs &a)
{
    // Arguments from kFirstRowArg onward carry the page request, whose key types match WASH_DATE,
    // CONTRACTID (texts) and WASH_SEQ (number); an empty request returns the field names with no
    // rows.
    const PageRequest request = ReadPageRequest(a, kFirstRowArg, {PageKey::Text, PageKey::Text, PageKey::Number});
    if (request.empty())
        return Recordset(WashPageFields(), {});
    const WashWhere w = washFilter(s, a, true);
    const PageStatement page =
        KeysetPageRows(s, QStringLiteral("S.CONTRACTID, S.WASH_SEQ"), QStringLiteral(" FROM ") + w.from(), w.f,
                       {{QStringLiteral("S.WASH_DATE"), QStringLiteral("S.CONTRACTID"), QStringLiteral("S.WASH_SEQ")}, false},
                       request);
    const Recordset r = s.query(kPageSelect + page.sql + kPageJoins + kOrder, page.binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &row : r.Rows()) {
        // The date is parsed from its stored yyyy-MM-dd text; a text that fails to parse reaches
        // WashWeekdayName as an invalid QDate.
        const QDate day = QDate::fromString(row[1].toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
        QVariantList out{row[0], row[1], WashWeekdayName(day), WashStatusName(row[2].toString()),
                         WashTypeName(row[3].toString())};
        for (int c = 4; c < row.size(); ++c)
            out << row[c];
        rows.push_back(std::move(out));
    }
    return Recordset(WashPageFields(), std::move(rows));
}

// A wash of a contract outside the user's scope is not found.
Recordset getWash(DbSession &s, ProcArgs &a)
{
    SqlFilter scope;
    scope.add(QStringLiteral("S.CONTRACTID = ?"), {ArgText(a.at(WashRowArg::Contract))});
    // ArgInt is given "WASH_SEQ" as the name for its conversion error.
    scope.add(QStringLiteral("S.WASH_SEQ = ?"), {ArgInt(a.at(WashRowArg::Seq), QStringLiteral("WASH_SEQ"))});
    // Adds the user's head and agent conditions on W, which the LEFT JOIN below supplies.
    ScopeContracts(scope, {QStringLiteral("W.cHeadID"), QStringLiteral("W.cAgentID1"), QStringLiteral("W.cAgentID2")});
    const Recordset r = s.query(
        QStringLiteral("SELECT T.Value1, W.TARGET_NO1, W.TARGET_NO2, M.CAR_TYPE_NM, W.CAR_NO, S.WASH_DATE, S.REMARK, "
                       "S.WASH_TYPE, S.WASH_STATUS, S.WASH_EX_DATE, COALESCE(E.AdminNm, S.WASH_EX_ADMIN), "
                       "S.CONTRACTID, S.WASH_SEQ FROM WContract_SUB S "
                       "LEFT JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID "
                       "LEFT JOIN BasicCode T ON T.BasicCd = W.TARGET_NM "
                       "LEFT JOIN CAR_MST M ON M.CAR_TYPE_ID = W.CAR_TYPE_ID "
                       "LEFT JOIN Admin E ON E.AdminID = S.WASH_EX_ADMIN")
            + scope.where(),
        scope.binds);
    // The thirteen names follow the select's column order one for one.
    return WithFields(r, {QStringLiteral("TARGET_NM_NM"), QStringLiteral("TARGET_NO1"), QStringLiteral("TARGET_NO2"),
                          QStringLiteral("CAR_TYPE_NM"), QStringLiteral("CAR_NO"), QStringLiteral("WASH_DATE"),
                          QStringLiteral("REMARK"), QStringLiteral("WASH_TYPE"), QStringLiteral("WASH_STATUS"),
                          QStringLiteral("WASH_EX_DATE"), QStringLiteral("WASH_EX_ADMIN_NM"),
                          QStringLiteral("CONTRACTID"), QStringLiteral("WASH_SEQ")});
}

// The nine parameters of both saves, as stored.
struct WashInput {
    // insertWash reads seq but numbers the wash itself; updateWash uses seq as part of the key.
    QVariant contract, seq, date, status, type, remark, admin;
};

WashInput washInput(const ProcArgs &a)
{
    return {ArgText(a.value(QStringLiteral("@ContractID"))),
            ArgInt(a.value(QStringLiteral("@WASH_SEQ")), QStringLiteral("WASH_SEQ")),
            ArgText(a.value(QStringLiteral("@WASH_DATE"))),
            ArgText(a.value(QStringLiteral("@WASH_STATUS"))),
            ArgText(a.value(QStringLiteral("@WASH_TYPE"))),
            ArgText(a.value(QStringLiteral("@REMARK"))),
            ArgText(a.value(QStringLiteral("@REG_ADMIN")))};
}

Recordset answer(ProcArgs &a, const QString &failure)
{
    // An empty failure means success: @runflag T and an empty @retVal. Otherwise @runflag is F and
    // @retVal carries the message. The empty recordset lets callers return the result directly.
    a.setOutput(QStringLiteral("@runflag"), failure.isEmpty() ? QStringLiteral("T") : QStringLiteral("F"));
    a.setOutput(QStringLiteral("@retVal"), failure);
    return {};
}

// What a save refuses before it writes; "" when the values are sound.
QString refusal(const WashInput &in)
{
    const QString date = in.date.toString();
    // The text must be exactly ten characters and a real day in yyyy-MM-dd, so a right-length text
    // with month 13, or a day-of-month the month lacks, is refused.
    if (date.size() != 10 || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return kBadWashDateText;
    // Both the status and the type must be codes WashCodeIndex recognises.
    if (WashCodeIndex(in.status.toString(), -1) < 0 || WashCodeIndex(in.type.toString(), -1) < 0)
        return kBadWashCodeText;
    return {};
}

Recordset insertWash(DbSession &s, ProcArgs &a)
{
    const WashInput in = washInput(a);
    // The contract check, the numbering and the insert share this transaction, and only a full
    // success reaches commit.
    DbTransaction tx(s);
    // The contract stays until the wash is in: a delete at the same moment waits.
    if (in.contract.isNull()
        || !s.scalar(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE CONTRACTID = ?") + ForKeyShare(s),
                     {in.contract})
                .isValid())
        return answer(a, kNoContractText);
    // The contract is checked first, so a missing contract is the answer even when the values are
    // also bad.
    if (const QString bad = refusal(in); !bad.isEmpty())
        return answer(a, bad);
    // Numbers run per contract.
    const qint64 seq = DbNextNumber(s, QStringLiteral("WContract_SUB.WASH_SEQ.") + in.contract.toString(), [&] {
        // Supplies the contract's highest WASH_SEQ, or 0 when it has no washes (a null max
        // converts to 0), for DbNextNumber to continue from.
        return s.scalar(QStringLiteral("SELECT max(WASH_SEQ) FROM WContract_SUB WHERE CONTRACTID = ?"), {in.contract})
            .toLongLong();
    });
    // WASH_SEQ must fit the database integer; beyond kDbIntMax the insert stops with an error.
    if (seq > kDbIntMax)
        RaiseError(kSeqUsedUpText);
    // A wash inserted as done (status "1") is stamped at once with now and the saving admin, while
    // a pending wash leaves both null.
    const bool done = in.status.toString() == QLatin1String("1");
    const QString now = NowText(s);
    s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, REMARK, "
                          "WASH_EX_DATE, WASH_EX_ADMIN, REG_DATE, REG_ADMIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {in.contract, seq, in.date, in.status, in.type, in.remark, done ? QVariant(now) : QVariant(),
            done ? in.admin : QVariant(), now, in.admin});
    tx.commit();
    answer(a, {});
    // The new key is returned as a recordset so the caller learns the number it was given.
    return Recordset({QStringLiteral("CONTRACTID"), QStringLiteral("WASH_SEQ")}, {{in.contract, seq}});
}

// The done stamp is taken when a wash becomes done and kept while it stays
// done; a wash set back to pending loses it.
Recordset updateWash(DbSession &s, ProcArgs &a)
{
    const WashInput in = washInput(a);
    // The previous status and done stamp decide below whether the stamp is kept.
    const Recordset old = s.query(QStringLiteral("SELECT WASH_STATUS, WASH_EX_DATE, WASH_EX_ADMIN FROM WContract_SUB "
                                                 "WHERE CONTRACTID = ? AND WASH_SEQ = ?"),
                                  {in.contract, in.seq});
    // A null key part or no matching row gives the not-found answer before any value checks.
    if (in.contract.isNull() || in.seq.isNull() || old.RecordCount() == 0)
        return answer(a, kNoWashText);
    if (const QString bad = refusal(in); !bad.isEmpty())
        return answer(a, bad);
    const bool done = in.status.toString() == QLatin1String("1");
    // wasDone needs both status 1 and a stored done date, so a done row that lacks a stamp
    // receives a fresh one.
    const bool wasDone = old.Text(0).trimmed() == QLatin1String("1") && !old.Value(1).isNull();
    const QString now = NowText(s);
    QVariant exDate, exAdmin;
    // Example: pending to done stamps now and this admin; done to done keeps the first stamp and
    // admin; done to pending leaves both null, clearing them.
    if (done) {
        exDate = wasDone ? old.Value(1) : QVariant(now);
        exAdmin = wasDone ? old.Value(2) : in.admin;
    }
    const int changed = s.exec(
        QStringLiteral("UPDATE WContract_SUB SET WASH_DATE = ?, WASH_STATUS = ?, WASH_TYPE = ?, REMARK = ?, "
                       "WASH_EX_DATE = ?, WASH_EX_ADMIN = ?, EDIT_DATE = ?, EDIT_ADMIN = ? "
                       "WHERE CONTRACTID = ? AND WASH_SEQ = ?"),
        {in.date, in.status, in.type, in.remark, exDate, exAdmin, now, in.admin, in.contract, in.seq});
    // Anything other than exactly one changed row is reported as not found.
    return answer(a, changed == 1 ? QString() : kNoWashText);
}

} // namespace

// The 22 names in grid column order, shared by every washPage result, including an empty one.
const QStringList &WashPageFields()
{
    static const QStringList fields{
        QStringLiteral("CONTRACTID"),   QStringLiteral("WASH_DATE"),     QStringLiteral("WASH_WEEK_NM"),
        QStringLiteral("WASH_STATUS_NM"), QStringLiteral("WASH_TYPE_NM"), QStringLiteral("TARGET_SIDO"),
        QStringLiteral("TARGET_GUGUN"), QStringLiteral("TARGET_DONG"),   QStringLiteral("TARGET_NM_NM"),
        QStringLiteral("TARGET_NO1"),   QStringLiteral("TARGET_NO2"),    QStringLiteral("CAR_MST_TYPE_NM"),
        QStringLiteral("CAR_TYPE_NM"),  QStringLiteral("CAR_NO"),        QStringLiteral("CUSTNM"),
        QStringLiteral("HTELNO"),       QStringLiteral("REMARK"),        QStringLiteral("WASH_EX_ADMIN_NM"),
        QStringLiteral("WASH_EX_DATE"), QStringLiteral("WASH_SEQ"),      QStringLiteral("CON_STATUS"),
        QStringLiteral("EMAIL")};
    return fields;
}

// Adds WASH_WDAY, computed from the WASH_DATE text (0 for Sunday to 6 for Saturday, null when the
// text is not a real day), and an index led by it. The index also carries the page key and the
// counted codes, so weekday pages and counts can be answered from it.
void InstallWashWeekday(DbSession &s)
{
    // The day is added to the first of the month, and any spill into the next month returns null,
    // so a day that month lacks never reaches make_date as an error.
    if (s.dialect().isPostgres()) {
        // A text that is not a real date gives Null, never an error (a
        // generated column that fails would refuse the row).
        s.exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION WashWeekday(d VARCHAR) RETURNS INTEGER LANGUAGE plpgsql IMMUTABLE AS $body$ "
            "DECLARE y INTEGER; m INTEGER; dd INTEGER; v DATE; BEGIN "
            "IF d IS NULL OR d !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN RETURN NULL; END IF; "
            "y := substr(d, 1, 4)::INTEGER; m := substr(d, 6, 2)::INTEGER; dd := substr(d, 9, 2)::INTEGER; "
            "IF y < 1 OR m < 1 OR m > 12 OR dd < 1 OR dd > 31 THEN RETURN NULL; END IF; "
            "v := make_date(y, m, 1) + (dd - 1); "
            "IF extract(month FROM v) <> m THEN RETURN NULL; END IF; "
            "RETURN extract(dow FROM v)::INTEGER; END $body$"));
        // The generated column calls the function above, which is marked IMMUTABLE as a generated
        // column requires.
        s.exec(QStringLiteral("ALTER TABLE WContract_SUB ADD COLUMN WASH_WDAY INTEGER GENERATED ALWAYS AS "
                              "(WashWeekday(WASH_DATE)) STORED"));
    } else {
        // julianday() carries an impossible day into the next month, so such a
        // date is not the date it names; year 0000 is no date either (as on
        // PostgreSQL).
        s.exec(QStringLiteral("ALTER TABLE WContract_SUB ADD COLUMN WASH_WDAY INTEGER GENERATED ALWAYS AS (CASE WHEN "
                              "WASH_DATE >= '0001' AND date(julianday(WASH_DATE)) = WASH_DATE THEN "
                              "CAST(strftime('%w', julianday(WASH_DATE)) AS INTEGER) END) VIRTUAL"));
    }
    // WASH_WDAY leads, so weekdayFilter's equality narrows the index before the date range and key
    // that follow.
    s.exec(QStringLiteral("CREATE INDEX IX_WContract_SUB_Weekday ON WContract_SUB (WASH_WDAY, WASH_DATE, CONTRACTID, "
                          "WASH_SEQ, WASH_STATUS, WASH_TYPE)"));
}

namespace {
// The key of a wash row (NEW, OLD or a transition table's alias) in
// WContract_SUB_CNT.
QString countKey(const QString &row)
{
    // A null weekday becomes -1, so washes whose date is not a real day still have a key. Example:
    // countKey("NEW") reads NEW's weekday, type and status.
    return QStringLiteral("COALESCE(%1.WASH_WDAY, -1), %1.WASH_TYPE, %1.WASH_STATUS").arg(row);
}
const QString kCountKeyColumns = QStringLiteral("WASH_WDAY, WASH_TYPE, WASH_STATUS");

// Counted by ranges of contracts where checked, their washes read by the
// contract's index.
const KeptCounts &washCounts()
{
    // Three key columns plus CNT. The refill counts washes per key within a contract range that
    // inRange supplies. The static is built once, on first use.
    static const KeptCounts kept = RangedKeptCounts(
        QStringLiteral("WContract_SUB_CNT"),
        {QStringLiteral("WASH_WDAY"), QStringLiteral("WASH_TYPE"), QStringLiteral("WASH_STATUS"), QStringLiteral("CNT")},
        3, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"),
        [](const std::function<QString(const QString &)> &inRange) {
            return QStringLiteral("SELECT %1, count(*) FROM WContract_SUB S WHERE %2 GROUP BY %1")
                .arg(countKey(QStringLiteral("S")), inRange(QStringLiteral("S.CONTRACTID")));
        });
    return kept;
}
} // namespace

qint64 CheckWashCounts(DbSession &s, const KeptCheck &how)
{
    return CheckKeptCounts(s, washCounts(), how);
}

namespace {
// SQLite's row triggers that keep WContract_SUB_CNT.
const char *const kWashCountTriggers[] = {"I", "D", "U"};

void createWashCountTriggers(DbSession &s)
{
    const QString table = QStringLiteral("WContract_SUB_CNT");
    // Insert adds 1 at NEW's key and delete subtracts 1 at OLD's; update does both, so a wash that
    // moves keys shifts one count across.
    const QString add = KeptCountStep(table, kCountKeyColumns, countKey(QStringLiteral("NEW")), 1);
    const QString remove = KeptCountStep(table, kCountKeyColumns, countKey(QStringLiteral("OLD")), -1);
    const QString bodies[] = {add, remove, remove + QStringLiteral("; ") + add};
    // The update trigger fires only when WASH_DATE, WASH_TYPE or WASH_STATUS changes, because
    // WASH_WDAY follows from WASH_DATE.
    const char *const events[] = {"AFTER INSERT", "AFTER DELETE", "AFTER UPDATE OF WASH_DATE, WASH_TYPE, WASH_STATUS"};
    for (size_t i = 0; i < std::size(bodies); ++i)
        s.exec(QStringLiteral("CREATE TRIGGER TR_WContract_SUB_Cnt_%1 %2 ON WContract_SUB FOR EACH ROW BEGIN %3; END")
                   .arg(QLatin1String(kWashCountTriggers[i]), QLatin1String(events[i]), bodies[i]));
}
} // namespace

void ReplaceWashCountTriggers(DbSession &s)
{
    // PostgreSQL keeps the counts with the statement triggers from InstallWashCounts, so only
    // SQLite's row triggers are dropped by name and recreated.
    if (s.dialect().isPostgres())
        return;
    for (const char *name : kWashCountTriggers)
        s.exec(QStringLiteral("DROP TRIGGER IF EXISTS TR_WContract_SUB_Cnt_") + QLatin1String(name));
    createWashCountTriggers(s);
}

void InstallWashCounts(DbSession &s)
{
    // The table is filled from the existing rows before the triggers are created to keep it in
    // step.
    RefillKeptCounts(s, washCounts());
    if (s.dialect().isPostgres()) {
        // Once per statement, so that a contract deleted with its washes
        // takes the kept rows in key order.
        CreateStatementCountTriggers(s, QStringLiteral("TR_WContract_SUB_Cnt"), QStringLiteral("WContract_SUB"),
                                     washCounts(), [](const QString &rows, int sign) {
                                         // Each row R of the transition table adds sign at its
                                         // key.
                                         return QStringLiteral("SELECT %1, %2 FROM %3 R")
                                             .arg(countKey(QStringLiteral("R")), QString::number(sign), rows);
                                     });
        return;
    }
    createWashCountTriggers(s);
}

void RegisterWashProcedures()
{
    // Binds the names the screens and dialog call, then registers the count check under
    // sU_WContract_MST_CNT_Check for the kept table.
    RegisterProcedure(QStringLiteral("sGet_WContract_SUB"), getWash);
    RegisterProcedure(QStringLiteral("sI_WContract_WASH"), insertWash);
    RegisterProcedure(QStringLiteral("sU_WContract_SUB"), updateWash);
    RegisterProcedure(QStringLiteral("sGet_WContract_SUB_CTE"), countWashes);
    RegisterProcedure(QStringLiteral("sR_WContract_SUB_CTE"), washPage);
    AddKeptCountCheck(QStringLiteral("sU_WContract_MST_CNT_Check"), washCounts().table, CheckWashCounts);
}
