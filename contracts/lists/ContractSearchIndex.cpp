#include "ContractSearchIndex.h"

#include "Db.h"
#include "DbSchema.h"
#include "PageRead.h"
#include "ProcSupport.h"
#include "TrigramQuery.h"

#include <QStringList>

#include <charconv>
#include <optional>

namespace {
// Whether a table of an SQLite catalog is there (never on the server).
bool sqliteTable(DbSession &s, const QString &table)
{
    return !s.dialect().isPostgres() && s.scalar(s.dialect().tableExistsSql(), {table}).toBool();
}

const QStringList kFindColumns{QStringLiteral("CONTRACTID"), QStringLiteral("CUSTNM"),     QStringLiteral("HTELNO"),
                               QStringLiteral("CAR_NO"),     QStringLiteral("TARGET_NO1"), QStringLiteral("TARGET_NO2"),
                               QStringLiteral("REMARK1"),    QStringLiteral("REMARK2"),    QStringLiteral("REMARK3")};

const QString kCountKey = QStringLiteral("CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH");
const QStringList kCountFigures{QStringLiteral("CNT"), QStringLiteral("PAID_CNT"), QStringLiteral("PAID_AMT"),
                                QStringLiteral("DELAY_CNT"), QStringLiteral("DELAY_AMT")};

// The kept count's key of a contract row.
QString countKeyOf(const QString &row)
{
    return QStringLiteral("%1.CON_STATUS, COALESCE(%1.cHeadID, ''), COALESCE(%1.cAgentID1, ''), "
                          "COALESCE(%1.cAgentID2, ''), substr(%1.REG_DATE, 1, 7)")
        .arg(row);
}

QString ensureKey(const QString &row)
{
    return QStringLiteral("INSERT INTO WContract_MST_CNT (%1) VALUES (%2) ON CONFLICT DO NOTHING")
        .arg(kCountKey, countKeyOf(row));
}

QString paymentSum(const QString &row, const char *status, bool amount)
{
    return QStringLiteral("(SELECT %1 FROM Payment P WHERE P.CONTRACTID = %2.CONTRACTID AND P.PAID_STATUS = '%3')")
        .arg(amount ? QStringLiteral("COALESCE(sum(P.PAID_AMT), 0)") : QStringLiteral("count(*)"), row,
             QString::fromLatin1(status));
}

// Adds what a row of source (columns: the key's, then a change of each
// count) changes to table's kept row of that key; a missing row is made, so
// that a change is never lost, also while a check is about to write the row
// it found missing (it adds its error to the row as it is by then).
QString addToKept(const QString &table, const QString &keys, const QStringList &counts, const QString &source)
{
    QStringList added;
    for (const QString &c : counts)
        added << QStringLiteral("%2 = %1.%2 + excluded.%2").arg(table, c);
    return QStringLiteral("INSERT INTO %1 (%2, %3) %4 ON CONFLICT (%2) DO UPDATE SET %5")
        .arg(table, keys, counts.join(QStringLiteral(", ")), source, added.join(QStringLiteral(", ")));
}

// Adds (sign "+") or takes away ("-") one contract with its payments.
QString moveContract(const QString &row, const QString &sign)
{
    return addToKept(QStringLiteral("WContract_MST_CNT"), kCountKey, kCountFigures,
                     QStringLiteral("SELECT %1, %2 1, %2 %3, %2 %4, %2 %5, %2 %6 WHERE true")
                         .arg(countKeyOf(row), sign, paymentSum(row, "1", false), paymentSum(row, "1", true),
                              paymentSum(row, "0", false), paymentSum(row, "0", true)));
}

// Adds or takes away one payment in its contract's kept count.
QString movePayment(const QString &row, const QString &sign)
{
    return addToKept(
        QStringLiteral("WContract_MST_CNT"), kCountKey, kCountFigures.mid(1),
        QStringLiteral("SELECT %3, %1 CASE WHEN %2.PAID_STATUS = '1' THEN 1 ELSE 0 END, "
                       "%1 CASE WHEN %2.PAID_STATUS = '1' THEN COALESCE(%2.PAID_AMT, 0) ELSE 0 END, "
                       "%1 CASE WHEN %2.PAID_STATUS = '0' THEN 1 ELSE 0 END, "
                       "%1 CASE WHEN %2.PAID_STATUS = '0' THEN COALESCE(%2.PAID_AMT, 0) ELSE 0 END "
                       "FROM WContract_MST W WHERE W.CONTRACTID = %2.CONTRACTID")
            .arg(sign, row, countKeyOf(QStringLiteral("W"))));
}

// Both kept rows a contract moves between, locked in key order: two
// contracts moving the opposite way at once would otherwise each hold one
// row and wait for the other's.
QString lockKeys()
{
    const QString key = QStringLiteral("(%1.CON_STATUS, COALESCE(%1.cHeadID, ''), COALESCE(%1.cAgentID1, ''), "
                                       "COALESCE(%1.cAgentID2, ''), substr(%1.REG_DATE, 1, 7))");
    return QStringLiteral("PERFORM 1 FROM WContract_MST_CNT WHERE (CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH) "
                          "IN (%1, %2) ORDER BY CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH FOR UPDATE")
        .arg(key.arg(QStringLiteral("OLD")), key.arg(QStringLiteral("NEW")));
}

struct Trigger {
    QString name;
    QString timing; // "INSERT", "DELETE", "UPDATE", "UPDATE OF a, b"
    QString table;
    QStringList body; // statements beginning "PERFORM" run on PostgreSQL only
};

// A payment's count goes under its contract's key, which another transaction
// may be changing: the payment triggers lock the contract's row first, so a
// payment and a change of its contract are counted one after the other (each
// statement of the trigger reads what the other committed). A delta from the
// payment row alone cannot say under which key the contract will end up.
// SQLite has one writer at a time and needs no lock. NO KEY UPDATE leaves the
// key-share locks of the foreign keys alone (two payments of one contract
// would otherwise deadlock).
QString lockContract(const QString &ids)
{
    return QStringLiteral("PERFORM 1 FROM WContract_MST WHERE CONTRACTID IN (%1) ORDER BY CONTRACTID "
                          "FOR NO KEY UPDATE")
        .arg(ids);
}

std::vector<Trigger> countTriggers()
{
    return {
        {QStringLiteral("TR_WContract_MST_Cnt_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_MST"),
         {ensureKey(QStringLiteral("NEW")), moveContract(QStringLiteral("NEW"), QStringLiteral("+"))}},
        {QStringLiteral("TR_WContract_MST_Cnt_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_MST"),
         {moveContract(QStringLiteral("OLD"), QStringLiteral("-"))}},
        {QStringLiteral("TR_WContract_MST_Cnt_U"),
         QStringLiteral("UPDATE OF CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_DATE"), QStringLiteral("WContract_MST"),
         {ensureKey(QStringLiteral("NEW")), lockKeys(), moveContract(QStringLiteral("OLD"), QStringLiteral("-")),
          moveContract(QStringLiteral("NEW"), QStringLiteral("+"))}},
        {QStringLiteral("TR_Payment_Cnt_I"), QStringLiteral("INSERT"), QStringLiteral("Payment"),
         {lockContract(QStringLiteral("NEW.CONTRACTID")), movePayment(QStringLiteral("NEW"), QStringLiteral("+"))}},
        {QStringLiteral("TR_Payment_Cnt_D"), QStringLiteral("DELETE"), QStringLiteral("Payment"),
         {lockContract(QStringLiteral("OLD.CONTRACTID")), movePayment(QStringLiteral("OLD"), QStringLiteral("-"))}},
        {QStringLiteral("TR_Payment_Cnt_U"), QStringLiteral("UPDATE"), QStringLiteral("Payment"),
         {lockContract(QStringLiteral("OLD.CONTRACTID, NEW.CONTRACTID")), movePayment(QStringLiteral("OLD"), QStringLiteral("-")),
          movePayment(QStringLiteral("NEW"), QStringLiteral("+"))}},
    };
}

// A contract's payments in WContract_Delay, by deltas only (a trigger of a
// statement that changes many payments sees them all changed): a payment row
// (NEW) adds its count and amount to its status's columns, one gone (OLD)
// takes them away; a contract left with no payments leaves the table.
QString paymentDelta(const QString &row, const char *status, bool amount)
{
    return QStringLiteral("CASE WHEN %1.PAID_STATUS = '%2' THEN %3 ELSE 0 END")
        .arg(row, QString::fromLatin1(status), amount ? QStringLiteral("COALESCE(%1.PAID_AMT, 0)").arg(row)
                                                     : QStringLiteral("1"));
}

QString addPayment(const QString &row)
{
    return QStringLiteral("INSERT INTO WContract_Delay (CONTRACTID, DELAY_CNT, DELAY_AMT, PAID_CNT, PAID_AMT) "
                          "SELECT %1.CONTRACTID, %2, %3, %4, %5 WHERE %1.PAID_STATUS IN ('0', '1') "
                          "ON CONFLICT (CONTRACTID) DO UPDATE SET DELAY_CNT = WContract_Delay.DELAY_CNT + "
                          "excluded.DELAY_CNT, DELAY_AMT = WContract_Delay.DELAY_AMT + excluded.DELAY_AMT, "
                          "PAID_CNT = WContract_Delay.PAID_CNT + excluded.PAID_CNT, "
                          "PAID_AMT = WContract_Delay.PAID_AMT + excluded.PAID_AMT")
        .arg(row, paymentDelta(row, "0", false), paymentDelta(row, "0", true), paymentDelta(row, "1", false),
             paymentDelta(row, "1", true));
}

QStringList removePayment(const QString &row)
{
    return {QStringLiteral("UPDATE WContract_Delay SET DELAY_CNT = DELAY_CNT - %2, DELAY_AMT = DELAY_AMT - %3, "
                           "PAID_CNT = PAID_CNT - %4, PAID_AMT = PAID_AMT - %5 WHERE CONTRACTID = %1.CONTRACTID "
                           "AND %1.PAID_STATUS IN ('0', '1')")
                .arg(row, paymentDelta(row, "0", false), paymentDelta(row, "0", true), paymentDelta(row, "1", false),
                     paymentDelta(row, "1", true)),
            QStringLiteral("DELETE FROM WContract_Delay WHERE CONTRACTID = %1.CONTRACTID AND DELAY_CNT <= 0 AND "
                           "PAID_CNT <= 0")
                .arg(row)};
}

std::vector<Trigger> delayTriggers()
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    return {
        {QStringLiteral("TR_Payment_Delay_I"), QStringLiteral("INSERT"), QStringLiteral("Payment"), {addPayment(newRow)}},
        {QStringLiteral("TR_Payment_Delay_D"), QStringLiteral("DELETE"), QStringLiteral("Payment"),
         removePayment(oldRow)},
        {QStringLiteral("TR_Payment_Delay_U"), QStringLiteral("UPDATE OF CONTRACTID, PAID_STATUS, PAID_AMT"),
         QStringLiteral("Payment"), removePayment(oldRow) + QStringList{addPayment(newRow)}},
    };
}

// WContract_Delay_CNT: each contract that has unpaid payments counted under
// their number and its key. A trigger of either table takes the other's row
// as it is now, so the two orders a contract and its payments can change in
// give the same counts. The source S of a move names its columns apart from
// the kept table's (SQLite takes S.N and N for one name).
const QString kArrearsKey = QStringLiteral("DELAY_N, CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH");

QString contractKeyOf(const QString &row)
{
    return QStringLiteral("%1.CON_STATUS AS S_ST, COALESCE(%1.cHeadID, '') AS S_H, COALESCE(%1.cAgentID1, '') AS S_A1, "
                          "COALESCE(%1.cAgentID2, '') AS S_A2, substr(%1.REG_DATE, 1, 7) AS S_M")
        .arg(row);
}

QString delayFiguresOf(const QString &row)
{
    return QStringLiteral("%1.DELAY_CNT AS S_N, %1.PAID_CNT AS S_PC, %1.PAID_AMT AS S_PA, %1.DELAY_CNT AS S_DC, "
                          "%1.DELAY_AMT AS S_DA")
        .arg(row);
}

// A WContract_Delay row (NEW or OLD) under its contract's key now.
QString fromDelayRow(const QString &row)
{
    return QStringLiteral("(SELECT %1, %2 FROM WContract_MST W WHERE W.CONTRACTID = %3.CONTRACTID AND %3.DELAY_CNT > 0)")
        .arg(delayFiguresOf(row), contractKeyOf(QStringLiteral("W")), row);
}

// A contract row (NEW or OLD) with its WContract_Delay row now.
QString fromContractRow(const QString &row)
{
    return QStringLiteral("(SELECT %1, %2 FROM WContract_Delay D WHERE D.CONTRACTID = %3.CONTRACTID AND D.DELAY_CNT > 0)")
        .arg(delayFiguresOf(QStringLiteral("D")), contractKeyOf(row), row);
}


QString ensureArrears(const QString &source)
{
    return QStringLiteral("INSERT INTO WContract_Delay_CNT (%1) SELECT S_N, S_ST, S_H, S_A1, S_A2, S_M FROM %2 S "
                          "WHERE true ON CONFLICT DO NOTHING")
        .arg(kArrearsKey, source);
}

QString moveArrears(const QString &source, const QString &sign)
{
    return addToKept(QStringLiteral("WContract_Delay_CNT"), kArrearsKey, kCountFigures,
                     QStringLiteral("SELECT S.S_N, S.S_ST, S.S_H, S.S_A1, S.S_A2, S.S_M, %1 1, %1 S.S_PC, %1 S.S_PA, "
                                    "%1 S.S_DC, %1 S.S_DA FROM %2 S WHERE true")
                         .arg(sign, source));
}

// Both kept rows a move touches, locked in key order (see lockKeys()).
QString lockArrears(const QString &from, const QString &to)
{
    return QStringLiteral("PERFORM 1 FROM WContract_Delay_CNT K, (SELECT * FROM %1 A UNION ALL SELECT * FROM %2 B) S "
                          "WHERE K.DELAY_N = S.S_N AND K.CON_STATUS = S.S_ST AND K.cHeadID = S.S_H AND "
                          "K.cAgentID1 = S.S_A1 AND K.cAgentID2 = S.S_A2 AND K.REG_MONTH = S.S_M ORDER BY K.DELAY_N, "
                          "K.CON_STATUS, K.cHeadID, K.cAgentID1, K.cAgentID2, K.REG_MONTH FOR UPDATE OF K")
        .arg(from, to);
}

std::vector<Trigger> arrearsTriggers()
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    const QString newDelay = fromDelayRow(newRow), oldDelay = fromDelayRow(oldRow);
    const QString newContract = fromContractRow(newRow), oldContract = fromContractRow(oldRow);
    return {
        {QStringLiteral("TR_WContract_Delay_Cnt_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_Delay"),
         {lockContract(QStringLiteral("NEW.CONTRACTID")), ensureArrears(newDelay), moveArrears(newDelay, QStringLiteral("+"))}},
        {QStringLiteral("TR_WContract_Delay_Cnt_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_Delay"),
         {lockContract(QStringLiteral("OLD.CONTRACTID")), moveArrears(oldDelay, QStringLiteral("-"))}},
        {QStringLiteral("TR_WContract_Delay_Cnt_U"), QStringLiteral("UPDATE"), QStringLiteral("WContract_Delay"),
         {lockContract(QStringLiteral("OLD.CONTRACTID, NEW.CONTRACTID")), ensureArrears(newDelay),
          lockArrears(oldDelay, newDelay), moveArrears(oldDelay, QStringLiteral("-")),
          moveArrears(newDelay, QStringLiteral("+"))}},
        {QStringLiteral("TR_WContract_MST_Delay_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_MST"),
         {ensureArrears(newContract), moveArrears(newContract, QStringLiteral("+"))}},
        {QStringLiteral("TR_WContract_MST_Delay_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_MST"),
         {moveArrears(oldContract, QStringLiteral("-"))}},
        {QStringLiteral("TR_WContract_MST_Delay_U"),
         QStringLiteral("UPDATE OF CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_DATE"), QStringLiteral("WContract_MST"),
         {ensureArrears(newContract), lockArrears(oldContract, newContract), moveArrears(oldContract, QStringLiteral("-")),
          moveArrears(newContract, QStringLiteral("+"))}},
    };
}

const QString kRealPayments = QStringLiteral(
    "SELECT CONTRACTID, sum(CASE WHEN PAID_STATUS = '0' THEN 1 ELSE 0 END), "
    "sum(CASE WHEN PAID_STATUS = '0' THEN COALESCE(PAID_AMT, 0) ELSE 0 END), "
    "sum(CASE WHEN PAID_STATUS = '1' THEN 1 ELSE 0 END), "
    "sum(CASE WHEN PAID_STATUS = '1' THEN COALESCE(PAID_AMT, 0) ELSE 0 END) "
    "FROM Payment WHERE PAID_STATUS IN ('0', '1') AND %1 GROUP BY CONTRACTID");

// The FTS row of a contract: the number of an id of "W" and twelve digits
// (as the key routine makes them); any other id gets a negative number of
// its own in WContract_FindKey.
const QString kStandardId = QStringLiteral("%1.CONTRACTID GLOB 'W[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'");

QString findRowId(const QString &row)
{
    return QStringLiteral("CASE WHEN %1 THEN CAST(substr(%2.CONTRACTID, 2) AS INTEGER) ELSE (SELECT K.FINDID FROM "
                          "WContract_FindKey K WHERE K.CONTRACTID = %2.CONTRACTID) END")
        .arg(kStandardId.arg(row), row);
}

QString findKeyInsert(const QString &row)
{
    return QStringLiteral("INSERT INTO WContract_FindKey (CONTRACTID, FINDID) SELECT %1.CONTRACTID, "
                          "COALESCE((SELECT min(FINDID) FROM WContract_FindKey), 0) - 1 WHERE NOT (%2)")
        .arg(row, kStandardId.arg(row));
}

QString findInsert(const QString &row)
{
    return QStringLiteral("INSERT INTO WContract_Find (rowid, CONTRACTID, CUSTNM, HTELNO, CAR_NO, TARGET_NO1, "
                          "TARGET_NO2, REMARK1, REMARK2, REMARK3) SELECT %1, %2.CONTRACTID, "
                          "(SELECT CUSTNM FROM Customer WHERE CUSTID = %2.CUSTID), "
                          "(SELECT HTELNO FROM Customer WHERE CUSTID = %2.CUSTID), %2.CAR_NO, %2.TARGET_NO1, "
                          "%2.TARGET_NO2, %2.REMARK1, %2.REMARK2, %2.REMARK3")
        .arg(findRowId(row), row);
}

// The figures row (WContract_FindFigures) goes before the contract's key row
// that numbers it.
QStringList findDelete(const QString &row, bool figures)
{
    QStringList out{QStringLiteral("DELETE FROM WContract_Find WHERE rowid = %1").arg(findRowId(row))};
    if (figures)
        out << QStringLiteral("DELETE FROM WContract_FindFigures WHERE FINDID = %1").arg(findRowId(row));
    out << QStringLiteral("DELETE FROM WContract_FindKey WHERE CONTRACTID = %1.CONTRACTID").arg(row);
    return out;
}

// SQLite: what a searched list's counters read of each contract (status,
// registration, scope and its kept payment figures in WContract_Delay, 0
// without), under the contract's row number in WContract_Find, so that the
// counters of a name read one row a match, found by number in the order the
// trigram table gives its matches.
const QString kFindFiguresColumns = QStringLiteral(
    "FINDID, CON_STATUS, REG_DATE, cHeadID, cAgentID1, cAgentID2, PAID_CNT, PAID_AMT, DELAY_CNT, DELAY_AMT");

// The figures rows of the contracts row (an alias in from), each joined to
// its WContract_Delay D. Read for many contracts, D is sought by its key
// (byKey) whatever the statistics say of it: a check may just have grown it
// from the few rows they counted, for which a scan looks cheaper.
QString findFiguresOf(const QString &row, const QString &from, bool byKey = false)
{
    return QStringLiteral("SELECT %1, %2.CON_STATUS, %2.REG_DATE, %2.cHeadID, %2.cAgentID1, %2.cAgentID2, "
                          "COALESCE(D.PAID_CNT, 0), COALESCE(D.PAID_AMT, 0), COALESCE(D.DELAY_CNT, 0), "
                          "COALESCE(D.DELAY_AMT, 0) FROM %3 LEFT JOIN WContract_Delay D%4 ON D.CONTRACTID = "
                          "%2.CONTRACTID")
        .arg(findRowId(row), row, from,
             byKey ? QStringLiteral(" INDEXED BY sqlite_autoindex_WContract_Delay_1") : QString());
}

QString findFiguresInsert(const QString &row)
{
    return QStringLiteral("INSERT INTO WContract_FindFigures (%1) ").arg(kFindFiguresColumns)
           + findFiguresOf(row, QStringLiteral("(SELECT 1) X"));
}

// A WContract_Delay row's figures (or none: 0) into its contract's row.
QString findFiguresSet(const QString &row, bool gone)
{
    QStringList set;
    for (const char *c : {"PAID_CNT", "PAID_AMT", "DELAY_CNT", "DELAY_AMT"})
        set << QLatin1String(c) + QStringLiteral(" = ")
                   + (gone ? QStringLiteral("0") : row + QLatin1Char('.') + QLatin1String(c));
    return QStringLiteral("UPDATE WContract_FindFigures SET %1 WHERE FINDID = %2")
        .arg(set.join(QStringLiteral(", ")), findRowId(row));
}

void refillFindFigures(DbSession &s)
{
    s.exec(QStringLiteral("DELETE FROM WContract_FindFigures"));
    s.exec(QStringLiteral("INSERT INTO WContract_FindFigures (%1) ").arg(kFindFiguresColumns)
           + findFiguresOf(QStringLiteral("W"), QStringLiteral("WContract_MST W"), true));
}

const QStringList kFindTriggerNames{QStringLiteral("TR_WContract_Find_I"), QStringLiteral("TR_WContract_Find_D"),
                                    QStringLiteral("TR_WContract_Find_U"), QStringLiteral("TR_Customer_Find_U")};

// The triggers on WContract_Delay that keep the figures rows' payment figures.
std::vector<Trigger> figuresTriggers()
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    return {
        {QStringLiteral("TR_WContract_Delay_Find_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_Delay"),
         {findFiguresSet(newRow, false)}},
        {QStringLiteral("TR_WContract_Delay_Find_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_Delay"),
         {findFiguresSet(oldRow, true)}},
        {QStringLiteral("TR_WContract_Delay_Find_U"), QStringLiteral("UPDATE"), QStringLiteral("WContract_Delay"),
         {findFiguresSet(oldRow, true) + QStringLiteral(" AND OLD.CONTRACTID IS NOT NEW.CONTRACTID"),
          findFiguresSet(newRow, false)}},
    };
}

// With figures, the contracts' triggers keep WContract_FindFigures too, and
// those on WContract_Delay its payment figures.
std::vector<Trigger> findTriggers(bool figures)
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    QStringList added{findKeyInsert(newRow), findInsert(newRow)};
    if (figures)
        added << findFiguresInsert(newRow);
    std::vector<Trigger> out{
        {kFindTriggerNames[0], QStringLiteral("INSERT"), QStringLiteral("WContract_MST"), added},
        {kFindTriggerNames[1], QStringLiteral("DELETE"), QStringLiteral("WContract_MST"), findDelete(oldRow, figures)},
        {kFindTriggerNames[2], QStringLiteral("UPDATE"), QStringLiteral("WContract_MST"),
         findDelete(oldRow, figures) + added},
        {kFindTriggerNames[3], QStringLiteral("UPDATE OF CUSTNM, HTELNO"), QStringLiteral("Customer"),
         {QStringLiteral("UPDATE WContract_Find SET CUSTNM = NEW.CUSTNM, HTELNO = NEW.HTELNO WHERE rowid IN "
                         "(SELECT %1 FROM WContract_MST W WHERE W.CUSTID = NEW.CUSTID)")
              .arg(findRowId(QStringLiteral("W")))}},
    };
    if (figures)
        for (const Trigger &t : figuresTriggers())
            out.push_back(t);
    return out;
}

void createTrigger(DbSession &s, const Trigger &t)
{
    if (s.dialect().isPostgres()) {
        const QString fn = t.name + QStringLiteral("_Fn");
        s.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $body$ BEGIN %2; RETURN NULL; END "
                              "$body$ LANGUAGE plpgsql")
                   .arg(fn, t.body.join(QStringLiteral("; "))));
        s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                   .arg(t.name, t.timing, t.table, fn));
    } else {
        QStringList body = t.body;
        body.removeIf([](const QString &statement) { return statement.startsWith(QLatin1String("PERFORM")); });
        s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4; END")
                   .arg(t.name, t.timing, t.table, body.join(QStringLiteral("; "))));
    }
}

void dropTrigger(DbSession &s, const Trigger &t)
{
    s.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + t.name
           + (s.dialect().isPostgres() ? QStringLiteral(" ON ") + t.table : QString()));
}

void installTrigram(DbSession &s)
{
    if (s.dialect().isPostgres()) {
        if (!TrySchemaWork(s, [&s] { s.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")); }))
            return;
        const auto gin = [&s](const QString &table, const QString &column) {
            s.exec(QStringLiteral("CREATE INDEX IX_%1_%2_Trgm ON %1 USING gin (%2 gin_trgm_ops)").arg(table, column));
        };
        for (const QString &c : kFindColumns.mid(3))
            gin(QStringLiteral("WContract_MST"), c);
        gin(QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"));
        gin(QStringLiteral("Customer"), QStringLiteral("CUSTNM"));
        gin(QStringLiteral("Customer"), QStringLiteral("HTELNO"));
        return;
    }
    TrySchemaWork(s, [&s] {
        s.exec(QStringLiteral("CREATE VIRTUAL TABLE WContract_Find USING fts5(") + kFindColumns.join(QStringLiteral(", "))
               + QStringLiteral(", tokenize = 'trigram')"));
    });
}
} // namespace

namespace {
// Counted by ranges of contracts (by id) where checked.
KeptCounts byContracts(const QString &table, const QStringList &columns, int keyColumns,
                       QString (*rows)(const std::function<QString(const QString &)> &inRange),
                       const QString &owner = QString())
{
    return RangedKeptCounts(table, columns, keyColumns, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"),
                            rows, owner);
}

QString contractCountRows(const std::function<QString(const QString &)> &inRange)
{
    return QStringLiteral(
               "SELECT W.CON_STATUS, COALESCE(W.cHeadID, ''), COALESCE(W.cAgentID1, ''), "
               "COALESCE(W.cAgentID2, ''), substr(W.REG_DATE, 1, 7), count(*), COALESCE(sum(P.PC), 0), "
               "COALESCE(sum(P.PA), 0), COALESCE(sum(P.DC), 0), COALESCE(sum(P.DA), 0) FROM WContract_MST W LEFT JOIN "
               "(SELECT CONTRACTID, sum(CASE WHEN PAID_STATUS = '1' THEN 1 ELSE 0 END) PC, "
               "sum(CASE WHEN PAID_STATUS = '1' THEN PAID_AMT ELSE 0 END) PA, "
               "sum(CASE WHEN PAID_STATUS = '0' THEN 1 ELSE 0 END) DC, "
               "sum(CASE WHEN PAID_STATUS = '0' THEN PAID_AMT ELSE 0 END) DA FROM Payment WHERE %1 GROUP BY "
               "CONTRACTID) P ON P.CONTRACTID = W.CONTRACTID WHERE %2 GROUP BY W.CON_STATUS, COALESCE(W.cHeadID, ''), "
               "COALESCE(W.cAgentID1, ''), COALESCE(W.cAgentID2, ''), substr(W.REG_DATE, 1, 7)")
        .arg(inRange(QStringLiteral("CONTRACTID")), inRange(QStringLiteral("W.CONTRACTID")));
}

const KeptCounts &contractCounts()
{
    static const KeptCounts kept =
        byContracts(QStringLiteral("WContract_MST_CNT"),
                    {QStringLiteral("CON_STATUS"), QStringLiteral("cHeadID"), QStringLiteral("cAgentID1"),
                     QStringLiteral("cAgentID2"), QStringLiteral("REG_MONTH"), QStringLiteral("CNT"),
                     QStringLiteral("PAID_CNT"), QStringLiteral("PAID_AMT"), QStringLiteral("DELAY_CNT"),
                     QStringLiteral("DELAY_AMT")},
                    5, contractCountRows);
    return kept;
}

// The arrears counts, then the name table (the server's), as the triggers
// on WContract_Delay write them; the contracts' check compares both after it.
KeptCounts alongWith(KeptCounts kept, const QStringList &tables)
{
    kept.writtenAlong = tables;
    kept.alongCheckedAfter = true;
    return kept;
}

QString delayRows(const std::function<QString(const QString &)> &inRange)
{
    return kRealPayments.arg(inRange(QStringLiteral("CONTRACTID")));
}

const KeptCounts &delayCounts()
{
    static const KeptCounts kept =
        alongWith(byContracts(QStringLiteral("WContract_Delay"),
                              {QStringLiteral("CONTRACTID"), QStringLiteral("DELAY_CNT"), QStringLiteral("DELAY_AMT"),
                               QStringLiteral("PAID_CNT"), QStringLiteral("PAID_AMT")},
                              1, delayRows, QStringLiteral("WContract_MST")),
                  {QStringLiteral("WContract_Delay_CNT"), QStringLiteral("WContract_NameFind")});
    return kept;
}

QString arrearsRows(const std::function<QString(const QString &)> &inRange)
{
    return QStringLiteral("SELECT D.DELAY_CNT, W.CON_STATUS, COALESCE(W.cHeadID, ''), COALESCE(W.cAgentID1, ''), "
                          "COALESCE(W.cAgentID2, ''), substr(W.REG_DATE, 1, 7), count(*), sum(D.PAID_CNT), "
                          "sum(D.PAID_AMT), sum(D.DELAY_CNT), sum(D.DELAY_AMT) FROM WContract_Delay D JOIN "
                          "WContract_MST W ON W.CONTRACTID = D.CONTRACTID WHERE D.DELAY_CNT > 0 AND %1 AND %2 GROUP BY "
                          "D.DELAY_CNT, W.CON_STATUS, COALESCE(W.cHeadID, ''), COALESCE(W.cAgentID1, ''), "
                          "COALESCE(W.cAgentID2, ''), substr(W.REG_DATE, 1, 7)")
        .arg(inRange(QStringLiteral("D.CONTRACTID")), inRange(QStringLiteral("W.CONTRACTID")));
}

const KeptCounts &arrearsCounts()
{
    static const KeptCounts kept =
        byContracts(QStringLiteral("WContract_Delay_CNT"),
                    kArrearsKey.split(QStringLiteral(", "))
                        + QStringList{QStringLiteral("CNT"), QStringLiteral("PAID_CNT"), QStringLiteral("PAID_AMT"),
                                      QStringLiteral("DELAY_CNT"), QStringLiteral("DELAY_AMT")},
                    6, arrearsRows);
    return kept;
}

// SQLite: the contracts by range of ids, status and scope. A range is the
// ids that begin with the same kContractKeyRange characters (10,000 numbers
// of "W" and twelve digits); in SQLite's order of texts (by bytes) each range
// is one stretch of the ids, so a jump counts the ranges before its row and
// walks one range. Blank ids of the scope are kept as ''.
const QString kKeyRangeKey = QStringLiteral("KEY_RANGE, CON_STATUS, cHeadID, cAgentID1, cAgentID2");

QString keyRangeOf(const QString &row)
{
    return QStringLiteral("substr(%1.CONTRACTID, 1, %2), %1.CON_STATUS, COALESCE(%1.cHeadID, ''), "
                          "COALESCE(%1.cAgentID1, ''), COALESCE(%1.cAgentID2, '')")
        .arg(row)
        .arg(kContractKeyRange);
}

QString keyRangeRows(const std::function<QString(const QString &)> &inRange)
{
    return QStringLiteral("SELECT %1, count(*) FROM WContract_MST W WHERE %2 GROUP BY %1")
        .arg(keyRangeOf(QStringLiteral("W")), inRange(QStringLiteral("W.CONTRACTID")));
}

const KeptCounts &keyRangeCounts()
{
    static const KeptCounts kept = byContracts(QStringLiteral("WContract_MST_KeyCNT"),
                                               kKeyRangeKey.split(QStringLiteral(", ")) + QStringList{QStringLiteral("CNT")},
                                               5, keyRangeRows);
    return kept;
}

std::vector<Trigger> keyRangeTriggers()
{
    const QString table = QStringLiteral("WContract_MST_KeyCNT");
    const QString add = KeptCountStep(table, kKeyRangeKey, keyRangeOf(QStringLiteral("NEW")), 1);
    const QString remove = KeptCountStep(table, kKeyRangeKey, keyRangeOf(QStringLiteral("OLD")), -1);
    return {
        {QStringLiteral("TR_WContract_MST_KeyCnt_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_MST"), {add}},
        {QStringLiteral("TR_WContract_MST_KeyCnt_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_MST"),
         {remove}},
        {QStringLiteral("TR_WContract_MST_KeyCnt_U"),
         QStringLiteral("UPDATE OF CONTRACTID, CON_STATUS, cHeadID, cAgentID1, cAgentID2"),
         QStringLiteral("WContract_MST"), {remove, add}},
    };
}

// PostgreSQL: every suffix of each contract's customer name (NAME_PART)
// beside what a searched list's counters read of the contract: its status,
// scope and registration, and its kept payment figures. A name found in a
// name is a prefix of one of its suffixes, so the contracts of a name are
// one range of one index. Writers of one contract's rows are serialised on
// the contract's row: a rename locks its customer's contracts, a payment
// its contract (the count triggers' lock), a change the row it changes; a
// new contract, or one moved to another customer, takes its customer's row
// in share mode, which a rename holds. The procedures take those rows at
// their start (customer, then contracts), so the triggers find them held.
const QString kNameFindColumns = QStringLiteral(
    "NAME_PART, CONTRACTID, CON_STATUS, REG_DATE, cHeadID, cAgentID1, cAgentID2, PAID_CNT, PAID_AMT, DELAY_CNT, "
    "DELAY_AMT");

// The rows of the contracts W meeting where (each with extra, when given, as
// its last column).
QString nameFindRows(const QString &where, const QString &extra = {})
{
    return QStringLiteral("SELECT substr(C.CUSTNM, I.N), W.CONTRACTID, W.CON_STATUS, W.REG_DATE, W.cHeadID, "
                          "W.cAgentID1, W.cAgentID2, COALESCE(D.PAID_CNT, 0), COALESCE(D.PAID_AMT, 0), "
                          "COALESCE(D.DELAY_CNT, 0), COALESCE(D.DELAY_AMT, 0)")
           + (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
           + QStringLiteral(" FROM WContract_MST W JOIN Customer C ON "
                          "C.CUSTID = W.CUSTID CROSS JOIN LATERAL generate_series(1, char_length(C.CUSTNM)) I(N) "
                          "LEFT JOIN WContract_Delay D ON D.CONTRACTID = W.CONTRACTID")
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

QString nameFindInsert(const QString &where)
{
    return QStringLiteral("INSERT INTO WContract_NameFind (%1) ").arg(kNameFindColumns) + nameFindRows(where);
}

QString nameFindFigures(const QString &row, bool gone)
{
    QStringList set, now;
    for (const char *c : {"PAID_CNT", "PAID_AMT", "DELAY_CNT", "DELAY_AMT"}) {
        const QString value = gone ? QStringLiteral("0") : row + QLatin1Char('.') + QLatin1String(c);
        set << QLatin1String(c) + QStringLiteral(" = ") + value;
        now << value;
    }
    return QStringLiteral("UPDATE WContract_NameFind SET %1 WHERE CONTRACTID = %2.CONTRACTID AND (PAID_CNT, PAID_AMT, "
                          "DELAY_CNT, DELAY_AMT) IS DISTINCT FROM (%3)")
        .arg(set.join(QStringLiteral(", ")), row, now.join(QStringLiteral(", ")));
}

const QString kShareCustomer = QStringLiteral("PERFORM 1 FROM Customer WHERE CUSTID = NEW.CUSTID FOR SHARE");

std::vector<Trigger> nameFindTriggers()
{
    const QString contractKey = QStringLiteral("ROW(%1.CONTRACTID, %1.CUSTID, %1.CON_STATUS, %1.REG_DATE, %1.cHeadID, "
                                               "%1.cAgentID1, %1.cAgentID2)");
    return {
        {QStringLiteral("TR_WContract_NameFind_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_MST"),
         {kShareCustomer, nameFindInsert(QStringLiteral("W.CONTRACTID = NEW.CONTRACTID"))}},
        {QStringLiteral("TR_WContract_NameFind_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_MST"),
         {QStringLiteral("DELETE FROM WContract_NameFind WHERE CONTRACTID = OLD.CONTRACTID")}},
        {QStringLiteral("TR_WContract_NameFind_U"),
         QStringLiteral("UPDATE OF CONTRACTID, CUSTID, CON_STATUS, REG_DATE, cHeadID, cAgentID1, cAgentID2"),
         QStringLiteral("WContract_MST"),
         {QStringLiteral("IF %1 IS DISTINCT FROM %2 THEN IF NEW.CUSTID IS DISTINCT FROM OLD.CUSTID THEN %3; END IF; "
                         "DELETE FROM WContract_NameFind WHERE CONTRACTID = OLD.CONTRACTID; %4; END IF")
              .arg(contractKey.arg(QStringLiteral("NEW")), contractKey.arg(QStringLiteral("OLD")), kShareCustomer,
                   nameFindInsert(QStringLiteral("W.CONTRACTID = NEW.CONTRACTID")))}},
        {QStringLiteral("TR_Customer_NameFind_U"), QStringLiteral("UPDATE OF CUSTNM"), QStringLiteral("Customer"),
         {QStringLiteral("IF NEW.CUSTNM IS DISTINCT FROM OLD.CUSTNM THEN PERFORM 1 FROM WContract_MST WHERE CUSTID = "
                         "NEW.CUSTID ORDER BY CONTRACTID FOR NO KEY UPDATE; DELETE FROM WContract_NameFind WHERE "
                         "CONTRACTID IN (SELECT CONTRACTID FROM WContract_MST WHERE CUSTID = NEW.CUSTID); %1; END IF")
              .arg(nameFindInsert(QStringLiteral("W.CUSTID = NEW.CUSTID")))}},
        {QStringLiteral("TR_WContract_Delay_NameFind_I"), QStringLiteral("INSERT"), QStringLiteral("WContract_Delay"),
         {nameFindFigures(QStringLiteral("NEW"), false)}},
        {QStringLiteral("TR_WContract_Delay_NameFind_D"), QStringLiteral("DELETE"), QStringLiteral("WContract_Delay"),
         {nameFindFigures(QStringLiteral("OLD"), true)}},
        {QStringLiteral("TR_WContract_Delay_NameFind_U"), QStringLiteral("UPDATE"), QStringLiteral("WContract_Delay"),
         {QStringLiteral("IF NEW.CONTRACTID IS DISTINCT FROM OLD.CONTRACTID THEN %1; END IF")
              .arg(nameFindFigures(QStringLiteral("OLD"), true)),
          nameFindFigures(QStringLiteral("NEW"), false)}},
    };
}

// One range of contract ids: the ids after `after` (any when invalid) up to
// `upTo` (any when invalid).
struct ContractRange {
    QVariant after, upTo;
    // The condition on column (W.CONTRACTID, CONTRACTID) and its binds.
    QString condition(const QString &column) const
    {
        QStringList parts;
        if (after.isValid())
            parts << column + QStringLiteral(" > ?");
        if (upTo.isValid())
            parts << column + QStringLiteral(" <= ?");
        return parts.isEmpty() ? QStringLiteral("true") : parts.join(QStringLiteral(" AND "));
    }
    QVariantList binds() const
    {
        QVariantList out;
        for (const QVariant &v : {after, upTo})
            if (v.isValid())
                out << v;
        return out;
    }
};

// The contracts by ranges of `size` (the last open-ended): each statement
// over a large catalog stays well within the statement time-out.
std::vector<ContractRange> contractRanges(DbSession &s, qint64 size)
{
    std::vector<ContractRange> out;
    QVariant after;
    ForEachKeyRange(s, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"), size,
                    [&](const QVariant &, const QVariant &last) {
                        out.push_back({after, last});
                        after = last;
                    });
    out.push_back({after, {}});
    return out;
}

void fillNameFind(DbSession &s)
{
    for (const ContractRange &range : contractRanges(s, kNameFindRange))
        s.exec(nameFindInsert(range.condition(QStringLiteral("W.CONTRACTID"))), range.binds());
}

// Replaces the name table's triggers and fills it again.
void refillNameFind(DbSession &s)
{
    const std::vector<Trigger> triggers = nameFindTriggers();
    for (const Trigger &t : triggers)
        dropTrigger(s, t);
    s.exec(QStringLiteral("DELETE FROM WContract_NameFind"));
    fillNameFind(s);
    for (const Trigger &t : triggers)
        createTrigger(s, t);
}

// Replaces a kept table's triggers and counts it again.
void reinstall(DbSession &s, const std::vector<Trigger> &triggers, const KeptCounts &kept)
{
    for (const Trigger &t : triggers)
        dropTrigger(s, t);
    for (const Trigger &t : triggers)
        createTrigger(s, t);
    RefillKeptCounts(s, kept);
}
} // namespace

void RebuildContractCounts(DbSession &s)
{
    RefillKeptCounts(s, contractCounts());
    if (HasContractKeyRanges(s))
        RefillKeptCounts(s, keyRangeCounts());
    // Counted once at the end, not moved for every row the refill replaces.
    for (const Trigger &t : arrearsTriggers())
        dropTrigger(s, t);
    const bool names = HasContractNameFind(s);
    if (names)
        for (const Trigger &t : nameFindTriggers())
            dropTrigger(s, t);
    const bool figures = HasContractFindFigures(s);
    if (figures)
        for (const Trigger &t : figuresTriggers())
            dropTrigger(s, t);
    RefillKeptCounts(s, delayCounts());
    InstallContractArrearsCounts(s);
    if (names)
        refillNameFind(s);
    if (figures) {
        refillFindFigures(s);
        for (const Trigger &t : figuresTriggers())
            createTrigger(s, t);
    }
}

qint64 CheckContractCounts(DbSession &s, const KeptCheck &how)
{
    return CheckKeptCounts(s, contractCounts(), how) + CheckKeptCounts(s, delayCounts(), how)
           + CheckKeptCounts(s, arrearsCounts(), how)
           + (HasContractKeyRanges(s) ? CheckKeptCounts(s, keyRangeCounts(), how) : 0) + CheckContractNameFind(s)
           + CheckContractFindFigures(s) + RunAddedKeptCountChecks(s, kContractCountCheck, how);
}

// Range by range, each in its own transaction: the comparison is one
// statement, which sees the contracts and their name rows as one moment
// (their saves commit both at once), so it locks nothing; a range found wrong
// is written again with its contracts locked (after any save under way on
// them, in id order as a save takes them), so no save waits for more than one
// range's repair.
qint64 CheckContractNameFind(DbSession &s, qint64 rangeSize)
{
    if (!HasContractNameFind(s))
        return 0;
    qint64 wrong = 0;
    for (const ContractRange &range : contractRanges(s, rangeSize)) {
        // Each side read once: a row kept n times and real m times is |n - m| rows wrong.
        const QString stored = QStringLiteral("SELECT %1, -1 AS N FROM WContract_NameFind WHERE %2")
                                   .arg(kNameFindColumns, range.condition(QStringLiteral("CONTRACTID")));
        const QString real = nameFindRows(range.condition(QStringLiteral("W.CONTRACTID")), QStringLiteral("1"));
        const QVariantList binds = range.binds();
        DbTransaction tx(s);
        // A range's rows, and its contracts' customers, are read by their
        // keys: a scan would read the whole table for each range (the name
        // rows' statistics may count the few rows of a far-off table).
        s.exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
        const qint64 differ = s.scalar(QStringLiteral("SELECT COALESCE(sum(abs(N)), 0) FROM (SELECT sum(N) AS N FROM "
                                                      "(%1 UNION ALL %2) X GROUP BY %3 HAVING sum(N) <> 0) Y")
                                           .arg(stored, real, kNameFindColumns),
                                       binds + binds)
                                  .toLongLong();
        if (differ > 0) {
            s.exec(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE %1 ORDER BY CONTRACTID")
                           .arg(range.condition(QStringLiteral("CONTRACTID")))
                       + ForShare(s),
                   binds);
            s.exec(QStringLiteral("DELETE FROM WContract_NameFind WHERE ")
                       + range.condition(QStringLiteral("CONTRACTID")),
                   binds);
            s.exec(nameFindInsert(range.condition(QStringLiteral("W.CONTRACTID"))), binds);
        }
        tx.commit();
        wrong += differ;
    }
    AnalyzeRewrittenTable(s, QStringLiteral("WContract_NameFind"), wrong);
    return wrong;
}

void InstallContractArrearsCounts(DbSession &s)
{
    reinstall(s, arrearsTriggers(), arrearsCounts());
}

void InstallContractDelayCounts(DbSession &s)
{
    reinstall(s, delayTriggers(), delayCounts());
}

void ReinstallContractCountTriggers(DbSession &s)
{
    reinstall(s, countTriggers(), contractCounts());
}

void ReplaceContractCountTriggers(DbSession &s)
{
    std::vector<Trigger> triggers = countTriggers();
    for (const Trigger &t : arrearsTriggers())
        triggers.push_back(t);
    if (HasContractKeyRanges(s))
        for (const Trigger &t : keyRangeTriggers())
            triggers.push_back(t);
    for (const Trigger &t : triggers) {
        dropTrigger(s, t);
        createTrigger(s, t);
    }
}

void InstallContractListObjects(DbSession &s)
{
    RefillKeptCounts(s, contractCounts());
    for (const Trigger &t : countTriggers())
        createTrigger(s, t);
    installTrigram(s);
}

void FillContractFindTable(DbSession &s)
{
    if (!HasContractFindTable(s))
        return;
    const bool figures = HasContractFindFigures(s);
    for (const Trigger &t : findTriggers(true))
        dropTrigger(s, t);
    s.exec(QStringLiteral("DELETE FROM WContract_Find"));
    s.exec(QStringLiteral("DELETE FROM WContract_FindKey"));
    s.exec(QStringLiteral("INSERT INTO WContract_FindKey (CONTRACTID, FINDID) SELECT W.CONTRACTID, "
                          "-ROW_NUMBER() OVER (ORDER BY W.CONTRACTID) FROM WContract_MST W WHERE NOT (%1)")
               .arg(kStandardId.arg(QStringLiteral("W"))));
    s.exec(QStringLiteral("INSERT INTO WContract_Find (rowid, ") + kFindColumns.join(QStringLiteral(", "))
           + QStringLiteral(") SELECT %1, W.CONTRACTID, C.CUSTNM, C.HTELNO, W.CAR_NO, W.TARGET_NO1, W.TARGET_NO2, "
                            "W.REMARK1, W.REMARK2, W.REMARK3 FROM WContract_MST W LEFT JOIN Customer C ON "
                            "C.CUSTID = W.CUSTID")
                 .arg(findRowId(QStringLiteral("W"))));
    if (figures)
        refillFindFigures(s);
    for (const Trigger &t : findTriggers(figures))
        createTrigger(s, t);
}

void InstallContractFindFigures(DbSession &s)
{
    if (!HasContractFindTable(s))
        return;
    s.exec(QStringLiteral("CREATE TABLE WContract_FindFigures (FINDID INTEGER PRIMARY KEY, CON_STATUS TEXT, REG_DATE "
                          "TEXT, cHeadID TEXT, cAgentID1 TEXT, cAgentID2 TEXT, PAID_CNT INTEGER NOT NULL, PAID_AMT "
                          "INTEGER NOT NULL, DELAY_CNT INTEGER NOT NULL, DELAY_AMT INTEGER NOT NULL)"));
    for (const Trigger &t : findTriggers(true))
        dropTrigger(s, t);
    refillFindFigures(s);
    for (const Trigger &t : findTriggers(true))
        createTrigger(s, t);
}

bool HasContractFindFigures(DbSession &s)
{
    return sqliteTable(s, QStringLiteral("WContract_FindFigures"));
}

QString ContractFindFiguresFrom()
{
    return QStringLiteral("WContract_Find F CROSS JOIN WContract_FindFigures W ON W.FINDID = F.rowid");
}

// Compared at one moment, a range of contracts at a time, in the read
// snapshot: saves go on meanwhile. A range found wrong is then written again
// from the contracts and their figures as they are by then, in a
// transaction of its own; so are the rows of contracts gone, a range of rows
// at a time.
qint64 CheckContractFindFigures(DbSession &s)
{
    if (!HasContractFindFigures(s))
        return 0;
    const QString contracts = QStringLiteral("(SELECT * FROM WContract_MST WHERE CONTRACTID BETWEEN ? AND ?) W");
    const QString real = findFiguresOf(QStringLiteral("W"), contracts, true);
    const QString theirs =
        QStringLiteral("FINDID IN (SELECT %1 FROM %2)").arg(findRowId(QStringLiteral("W")), contracts);
    const QString stored =
        QStringLiteral("SELECT %1 FROM WContract_FindFigures WHERE ").arg(kFindFiguresColumns) + theirs;
    const QString gone = QStringLiteral(
        "FROM WContract_FindFigures F WHERE F.FINDID BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM WContract_MST W "
        "WHERE W.CONTRACTID = CASE WHEN F.FINDID > 0 THEN 'W' || printf('%012d', F.FINDID) ELSE (SELECT K.CONTRACTID "
        "FROM WContract_FindKey K WHERE K.FINDID = F.FINDID) END)");
    qint64 differ = 0;
    std::vector<QVariantList> wrongRanges, goneRanges;
    DbTransaction snapshot(s, DbTransaction::Kind::Snapshot);
    ForEachKeyRange(s, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"), kKeptRowsPerRange,
                    [&](const QVariant &first, const QVariant &last) {
                        const QVariantList range{first, last};
                        const qint64 wrong =
                            s.scalar(QStringLiteral("SELECT count(*) FROM (SELECT * FROM (%1 EXCEPT %2) UNION ALL "
                                                    "SELECT * FROM (%2 EXCEPT %1))")
                                         .arg(real, stored),
                                     range + range + range + range)
                                .toLongLong();
                        if (wrong > 0)
                            wrongRanges.push_back(range);
                        differ += wrong;
                    });
    ForEachKeyRange(s, QStringLiteral("WContract_FindFigures"), QStringLiteral("FINDID"), kKeptRowsPerRange,
                    [&](const QVariant &first, const QVariant &last) {
                        const qint64 wrong =
                            s.scalar(QStringLiteral("SELECT count(*) ") + gone, {first, last}).toLongLong();
                        if (wrong > 0)
                            goneRanges.push_back({first, last});
                        differ += wrong;
                    });
    snapshot.commit();
    // Each contract of a range has its one row: written over by its number
    // (a delete of the range's rows would be planned on the statistics of the
    // few rows a far-off table held, as a scan of the table for each range).
    QStringList replaced;
    for (const QString &c : kFindFiguresColumns.split(QStringLiteral(", ")).mid(1))
        replaced << QStringLiteral("%1 = excluded.%1").arg(c);
    for (const QVariantList &range : wrongRanges) {
        DbTransaction tx(s, DbTransaction::Kind::Repair);
        s.exec(QStringLiteral("INSERT INTO WContract_FindFigures (%1) %2 WHERE true ON CONFLICT (FINDID) DO UPDATE SET %3")
                   .arg(kFindFiguresColumns, real, replaced.join(QStringLiteral(", "))),
               range);
        tx.commit();
    }
    for (const QVariantList &range : goneRanges) {
        DbTransaction tx(s, DbTransaction::Kind::Repair);
        s.exec(QStringLiteral("DELETE FROM WContract_FindFigures WHERE FINDID IN (SELECT F.FINDID ") + gone
                   + QLatin1Char(')'),
               range);
        tx.commit();
    }
    AnalyzeRewrittenTable(s, QStringLiteral("WContract_FindFigures"), differ);
    return differ;
}

// Counts read the name index alone while the visibility map says its rows'
// pages hold no change since the last vacuum: every payment changes rows
// here, so the table is vacuumed after 1% of it changed, not 20%.
void InstallContractNameFind(DbSession &s)
{
    if (!s.dialect().isPostgres())
        return;
    s.exec(QStringLiteral("CREATE TABLE WContract_NameFind (NAME_PART TEXT COLLATE \"C\" NOT NULL, CONTRACTID "
                          "VARCHAR(13) NOT NULL, CON_STATUS VARCHAR(1), REG_DATE VARCHAR(19), cHeadID VARCHAR(6), "
                          "cAgentID1 VARCHAR(6), cAgentID2 VARCHAR(6), PAID_CNT BIGINT NOT NULL, PAID_AMT BIGINT NOT "
                          "NULL, DELAY_CNT BIGINT NOT NULL, DELAY_AMT BIGINT NOT NULL) WITH "
                          "(autovacuum_vacuum_scale_factor = 0.01, autovacuum_vacuum_insert_scale_factor = 0.01)"));
    s.exec(QStringLiteral("CREATE INDEX IX_WContract_NameFind ON WContract_NameFind (NAME_PART, CON_STATUS, cHeadID, "
                          "cAgentID1, cAgentID2) INCLUDE (CONTRACTID, REG_DATE, PAID_CNT, PAID_AMT, DELAY_CNT, "
                          "DELAY_AMT)"));
    s.exec(QStringLiteral("CREATE INDEX IX_WContract_NameFind_Id ON WContract_NameFind (CONTRACTID)"));
    refillNameFind(s); // its statistics come with the step's (DbAnalyzeChangedTables)
}

void InstallContractKeyRanges(DbSession &s)
{
    if (s.dialect().isPostgres())
        return;
    s.exec(QStringLiteral("CREATE TABLE WContract_MST_KeyCNT (KEY_RANGE TEXT NOT NULL, CON_STATUS TEXT NOT NULL, "
                          "cHeadID TEXT NOT NULL, cAgentID1 TEXT NOT NULL, cAgentID2 TEXT NOT NULL, CNT INTEGER NOT "
                          "NULL DEFAULT 0, PRIMARY KEY (%1)) WITHOUT ROWID")
               .arg(kKeyRangeKey));
    reinstall(s, keyRangeTriggers(), keyRangeCounts());
}

bool HasContractKeyRanges(DbSession &s)
{
    return sqliteTable(s, QStringLiteral("WContract_MST_KeyCNT"));
}

ContractKeyRangeRead ContractKeyRangeStatement(const QStringList &statuses, const QVariantList &scope, bool descending)
{
    SqlFilter f;
    if (!statuses.isEmpty()) {
        QStringList marks;
        QVariantList values;
        for (const QString &st : statuses) {
            marks << QStringLiteral("?");
            values << st;
        }
        f.add(QStringLiteral("CON_STATUS IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), values);
    }
    const char *const columns[] = {"cHeadID", "cAgentID1", "cAgentID2"};
    for (int i = 0; i < 3 && i < scope.size(); ++i)
        f.equal(QLatin1String(columns[i]), scope.at(i));
    return {QStringLiteral("SELECT KEY_RANGE, sum(CNT) FROM WContract_MST_KeyCNT") + f.where()
                + QStringLiteral(" GROUP BY KEY_RANGE ORDER BY KEY_RANGE")
                + (descending ? QStringLiteral(" DESC") : QString()),
            f.binds};
}

PageSkip ContractKeyRangeSkip(DbSession &s, const QStringList &statuses, const QVariantList &scope, qlonglong rows,
                              bool descending)
{
    // The row sought is in the range where the count passes `rows`: the ids
    // from its first characters up to those of the range next above it (the
    // last passed, read descending; the one after it, ascending), so that
    // whichever index the engine walks it reads one range.
    const ContractKeyRangeRead read = ContractKeyRangeStatement(statuses, scope, descending);
    std::optional<QString> passed, target, next;
    qlonglong before = 0;
    s.forEachText(read.sql, read.binds, [&](DbTextRow row) {
        const QString range = QString::fromUtf8(row[0].data(), qsizetype(row[0].size()));
        if (target) {
            next = range;
            return false;
        }
        qlonglong n = 0;
        std::from_chars(row[1].data(), row[1].data() + row[1].size(), n);
        if (before + n > rows) {
            target = range;
            return !descending;
        }
        before += n;
        passed = range;
        return true;
    });
    if (!target)
        return {};
    PageSkip skip{QStringLiteral("W.CONTRACTID >= ?"), {*target}, before};
    if (const std::optional<QString> &above = descending ? passed : next) {
        skip.condition += QStringLiteral(" AND W.CONTRACTID < ?");
        skip.binds << *above;
    }
    return skip;
}

QString ContractNameMatchCondition()
{
    return QStringLiteral("W.CONTRACTID IN (SELECT N.CONTRACTID FROM WContract_NameFind N WHERE N.NAME_PART LIKE ? "
                          "ESCAPE '\\')");
}

QString ContractNameLeadCondition()
{
    return QStringLiteral("left(W.NAME_PART, %1) = ?").arg(kContractNameLead);
}

// What a page filters on besides the letters: status, scope and, for the
// arrears list, the unpaid count; read from the index alone.
void InstallContractNameLeadIndex(DbSession &s)
{
    if (!HasContractNameFind(s))
        return;
    s.exec(QStringLiteral("CREATE INDEX IX_WContract_NameFind_Lead ON WContract_NameFind (left(NAME_PART, %1), "
                          "CONTRACTID) INCLUDE (NAME_PART, CON_STATUS, cHeadID, cAgentID1, cAgentID2, DELAY_CNT)")
               .arg(kContractNameLead));
}

// "No later place" written as strpos() < 1, not = 0: the planner takes an
// equality on a function for one row in 200 and would sort a common name's
// thousands of matches to count them by status instead of hashing them.
QString ContractNameFindCondition()
{
    return QStringLiteral("W.NAME_PART LIKE ? ESCAPE '\\' AND strpos(substr(W.NAME_PART, 2), ?) < 1");
}

bool HasContractNameFind(DbSession &s)
{
    return s.dialect().isPostgres()
           && s.scalar(QStringLiteral("SELECT 1 FROM pg_tables WHERE tablename = 'wcontract_namefind'")).isValid();
}

void OptimizeContractFindTable(DbSession &s)
{
    if (!HasContractFindTable(s))
        return;
    s.exec(QStringLiteral("INSERT INTO WContract_Find (WContract_Find, rank) VALUES ('automerge', 2)"));
    s.exec(QStringLiteral("INSERT INTO WContract_Find (WContract_Find) VALUES ('optimize')"));
}

QString ContractFindCondition(const QString &recheck)
{
    return QStringLiteral("W.CONTRACTID IN (SELECT CASE WHEN F.rowid >= 0 THEN 'W' || substr('000000000000' || "
                          "F.rowid, -12) ELSE (SELECT K.CONTRACTID FROM WContract_FindKey K WHERE K.FINDID = "
                          "F.rowid) END FROM WContract_Find F WHERE WContract_Find MATCH ?")
           + (recheck.isEmpty() ? QString() : QStringLiteral(" AND ") + recheck) + QLatin1Char(')');
}

QString ContractFindColumn(int argIndex)
{
    return kFindColumns.value(argIndex);
}

bool HasContractFindTable(DbSession &s)
{
    return sqliteTable(s, QStringLiteral("WContract_Find"));
}

QString ContractFindQuery(const QString &column, const QString &text)
{
    return TrigramSubstringQuery(column, text);
}
