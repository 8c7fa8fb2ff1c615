/*
 * Implements the contract history procedures that RegisterContractHistoryProcedures binds to
 * names: per-tab lists and summaries for washes (tab 0), payments (1), progress notes (2) and
 * change-log entries (3), plus single-row reads, deletes and saves. Each procedure takes a
 * DbSession and ProcArgs. Most reads go through rowsOf, which runs the SQL and renames or remaps
 * the columns. Writes open a DbTransaction, lock the contract row through contractExists, then
 * write and commit. Payment saves report failure in the @runflag and @retVal outputs; note inserts
 * and deletes end in RaiseError, and bad row numbers in a DbException.
 */
#include "ContractProcedures.h"

#include "ContractLogic.h"
#include "Db.h"
#include "Format.h"
#include "ProcSupport.h"

#include <QDate>
#include <QRegularExpression>

#include <functional>

namespace {
// Returned when a payment update matches no row, and passed to deleteRow as the not-found text for
// payment deletes.
const QString kNoPaymentText = QStringLiteral("해당 입금 정보가 없습니다.");
// Not-found text for a wash delete that removes no row.
const QString kNoWashText = QStringLiteral("해당 세차 정보가 없습니다.");

// The tab number of the second argument; anything else is no tab.
int tabOf(const ProcArgs &args)
{
    bool ok = false;
    // Spaces are trimmed before parsing, so " 2 " is tab 2; an empty or non-numeric argument gives
    // -1, which tabList and tabSum both answer with an empty Recordset.
    const int tab = args.text(1).trimmed().toInt(&ok);
    return ok ? tab : -1;
}

// Called first in the saving transaction: the contract then stays until it
// ends, so a delete running at the same moment waits (or has already removed
// it). A save of payments locks it as the count triggers will (ForNoKeyUpdate)
// before any row under it: the server's lock order.
bool contractExists(DbSession &s, const QVariant &id, const QString &lock)
{
    // A null id counts as missing without any query; lock is appended to the SELECT as given, so
    // callers pass ForKeyShare or ForNoKeyUpdate of the same session.
    return !id.isNull()
           && s.scalar(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE CONTRACTID = ?") + lock, {id})
                  .isValid();
}

// The rows of sql under fields, each turned by map when one is given.
Recordset rowsOf(DbSession &s, const QString &sql, const QVariantList &binds, const QStringList &fields,
                 const std::function<QVariantList(const QVariantList &)> &map = {})
{
    const Recordset r = s.query(sql, binds);
    // Without map the query's columns are only renamed to fields, so the SELECT must list them in
    // the same order and count.
    if (!map)
        return WithFields(r, fields);
    // With map each row is rebuilt, so the map's output must match fields rather than the SELECT;
    // the map may add columns, as tab 0 turns eight selected values into nine.
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &v : r.Rows())
        rows.push_back(map(v));
    return Recordset(fields, std::move(rows));
}

// The code '1' and anything else, by name.
QString flagName(const QVariant &code, const QString &one, const QString &other)
{
    // The code is trimmed before comparing, so " 1" counts as 1; null, empty or any other code
    // gives other.
    return code.toString().trimmed() == QLatin1String("1") ? one : other;
}

// One history tab's rows: the first two columns are the row's keys.
Recordset tabList(DbSession &s, ProcArgs &args)
{
    // The contract id is bound as text to every tab query below.
    const QVariantList id{ArgText(args.at(0))};
    switch (tabOf(args)) {
    case 0:
        return rowsOf(s,
                      QStringLiteral("SELECT CONTRACTID, WASH_SEQ, WASH_DATE, WASH_TYPE, WASH_STATUS, ")
                          + AdminNameOf(QStringLiteral("WASH_EX_ADMIN"))
                          + QStringLiteral(", WASH_EX_DATE, REMARK FROM WContract_SUB WHERE CONTRACTID = ? "
                                           "ORDER BY WASH_DATE DESC, WASH_SEQ DESC"),
                      id,
                      {QStringLiteral("CONTRACTID"), QStringLiteral("WASH_SEQ"), QStringLiteral("WASH_DATE"),
                       QStringLiteral("WEEK_NM"), QStringLiteral("WASH_TYPE_NM"), QStringLiteral("WASH_STATUS_NM"),
                       QStringLiteral("WASH_ADMIN_NM"), QStringLiteral("WASH_EX_DATE"), QStringLiteral("REMARK")},
                      [](const QVariantList &v) -> QVariantList {
                          // A date not in yyyy-MM-dd form gives an empty weekday instead of
                          // failing the row.
                          const QDate date = QDate::fromString(v[2].toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
                          // Inserts the weekday after the date and turns WASH_TYPE and WASH_STATUS
                          // into names through flagName, code 1 taking the first name.
                          return {v[0], v[1], v[2], date.isValid() ? WeekdayName(date) : QString(),
                                  flagName(v[3], QStringLiteral("내부세차"), QStringLiteral("외부세차")),
                                  flagName(v[4], QStringLiteral("완료"), QStringLiteral("예정")), v[5], v[6], v[7]};
                      });
    case 1:
        return rowsOf(s,
                      QStringLiteral("SELECT CONTRACTID, PAYMENT_SEQ, PAID_STATUS, PAID_DATE, PAY_TYPE, PAID_TYPE, "
                                     "PAID_AMT, REMARK, ")
                          + AdminNameOf(QStringLiteral("REG_ADMIN")) + QStringLiteral(", REG_DATE, ")
                          + AdminNameOf(QStringLiteral("EDIT_ADMIN"))
                          + QStringLiteral(", EDIT_DATE FROM Payment WHERE CONTRACTID = ? ORDER BY PAYMENT_SEQ DESC"),
                      id,
                      {QStringLiteral("CONTRACTID"), QStringLiteral("PAYMENT_SEQ"), QStringLiteral("PAID_STATUS_NM"),
                       QStringLiteral("PAID_DATE"), QStringLiteral("PAY_TYPE_NM"), QStringLiteral("PAID_TYPE_NM"),
                       QStringLiteral("PAID_AMT"), QStringLiteral("REMARK"), QStringLiteral("REG_ADMIN_NM"),
                       QStringLiteral("REG_DATE"), QStringLiteral("EDIT_ADMIN_NM"), QStringLiteral("EDIT_DATE")},
                      [](const QVariantList &v) -> QVariantList {
                          // PAID_STATUS 1 gets the first name and anything else, null included,
                          // the second; PayTypeName and PaidTypeName supply the two type names.
                          return {v[0], v[1], flagName(v[2], QStringLiteral("수납완료"), QStringLiteral("연체")),
                                  v[3], PayTypeName(v[4].toString()), PaidTypeName(v[5].toString()), v[6], v[7], v[8],
                                  v[9], v[10], v[11]};
                      });
    // Notes need no map: the type name comes from BasicCode through the LEFT JOIN, so a note whose
    // type has no code row still lists, with a null name.
    case 2:
        return rowsOf(s,
                      QStringLiteral("SELECT R.IDX, R.ContractID, R.ReportDt, B.Value1, R.FileNm, R.Report, ")
                          + AdminNameOf(QStringLiteral("R.AdminID"))
                          + QStringLiteral(", R.RegDt FROM RContract_Report R LEFT JOIN BasicCode B ON B.BasicCd = "
                                           "R.ReportType WHERE R.ContractID = ? ORDER BY R.IDX DESC"),
                      id,
                      {QStringLiteral("IDX"), QStringLiteral("ContractID"), QStringLiteral("ReportDt"),
                       QStringLiteral("ReportTypeNm"), QStringLiteral("FileNm"), QStringLiteral("Report"),
                       QStringLiteral("AdminNm"), QStringLiteral("RegDt")});
    // Here the row keys are LOG_NO and LOG_SEQ rather than the contract id, and the lines of one
    // log number keep LOG_SEQ ascending under the newest-first order.
    case 3:
        return rowsOf(s,
                      QStringLiteral("SELECT LOG_NO, LOG_SEQ, LOG_DATE, LOG_TYPE, OLD_VALUE, NEW_VALUE, ")
                          + AdminNameOf(QStringLiteral("LOG_ADMIN"))
                          + QStringLiteral(" FROM RContract_Log WHERE CONTRACTID = ? ORDER BY LOG_DATE DESC, "
                                           "LOG_NO DESC, LOG_SEQ"),
                      id,
                      {QStringLiteral("LOG_NO"), QStringLiteral("LOG_SEQ"), QStringLiteral("ChangeDt"),
                       QStringLiteral("ChangeTypeNm"), QStringLiteral("OLD_VALUE"), QStringLiteral("NEW_VALUE"),
                       QStringLiteral("AdminNm")},
                      [](const QVariantList &v) -> QVariantList {
                          return {v[0], v[1], v[2], ContractChangeTypeName(v[3].toString()), v[4], v[5], v[6]};
                      });
    // Tabs outside 0 to 3 get no columns and no rows.
    default: return {};
    }
}

// One row of summary values of a tab; no row when there is nothing to sum.
Recordset tabSum(DbSession &s, ProcArgs &args)
{
    const QVariantList id{ArgText(args.at(0))};
    switch (tabOf(args)) {
    case 0: {
        // Washes done so far and the latest done date, by kind.
        const Recordset r = s.query(QStringLiteral("SELECT WASH_TYPE, count(*), max(WASH_DATE) FROM WContract_SUB "
                                                   "WHERE CONTRACTID = ? AND WASH_STATUS = '1' GROUP BY WASH_TYPE"),
                                    id);
        // The layout is out count, out date, in count, in date, with zero counts and null dates
        // when nothing is done, so this tab always returns exactly one row.
        QVariantList row{0, QVariant(), 0, QVariant()};
        for (const QVariantList &v : r.Rows()) {
            // WASH_TYPE 1 fills the pair at index 2 and any other type the pair at 0. Example:
            // groups (1, 3, d1) and (0, 2, d2) give {2, d2, 3, d1}.
            const int at = v[0].toString().trimmed() == QLatin1String("1") ? 2 : 0;
            row[at] = v[1].toLongLong();
            row[at + 1] = v[2];
        }
        return Recordset({QStringLiteral("CUR_WASH_OUT_CNT"), QStringLiteral("CUR_WASH_OUT_DT"),
                          QStringLiteral("CUR_WASH_IN_CNT"), QStringLiteral("CUR_WASH_IN_DT")},
                         {row});
    }
    case 1:
        // Sums without GROUP BY always yield one row, and COALESCE turns the nulls of an empty
        // payment list into zeros. Status 1 counts as paid and every other status as delayed.
        // Example: paid 100 and 200 and unpaid 50 give 2, 300, 1, 50.
        return rowsOf(s,
                      QStringLiteral("SELECT COALESCE(sum(CASE WHEN PAID_STATUS = '1' THEN 1 ELSE 0 END), 0), "
                                     "COALESCE(sum(CASE WHEN PAID_STATUS = '1' THEN PAID_AMT ELSE 0 END), 0), "
                                     "COALESCE(sum(CASE WHEN PAID_STATUS = '1' THEN 0 ELSE 1 END), 0), "
                                     "COALESCE(sum(CASE WHEN PAID_STATUS = '1' THEN 0 ELSE PAID_AMT END), 0) "
                                     "FROM Payment WHERE CONTRACTID = ?"),
                      id,
                      {QStringLiteral("CUR_PAID_CNT"), QStringLiteral("CUR_PAID_AMT"), QStringLiteral("CUR_DELAY_CNT"),
                       QStringLiteral("CUR_DELAY_AMT")});
    case 2:
        // LIMIT 1 under the list's order returns the newest note, or no row when the contract has
        // none.
        return rowsOf(s,
                      QStringLiteral("SELECT R.IDX, R.ReportDt, ") + AdminNameOf(QStringLiteral("R.AdminID"))
                          + QStringLiteral(", B.Value1 FROM RContract_Report R LEFT JOIN BasicCode B ON B.BasicCd = "
                                           "R.ReportType WHERE R.ContractID = ? ORDER BY R.IDX DESC LIMIT 1"),
                      id,
                      {QStringLiteral("IDX"), QStringLiteral("ReportDt"), QStringLiteral("AdminNm"),
                       QStringLiteral("ReportTypeNm")});
    case 3:
        // Same newest-entry rule as the log list; the IDX column here holds LOG_NO.
        return rowsOf(s,
                      QStringLiteral("SELECT LOG_NO, LOG_DATE, ") + AdminNameOf(QStringLiteral("LOG_ADMIN"))
                          + QStringLiteral(", LOG_TYPE FROM RContract_Log WHERE CONTRACTID = ? "
                                           "ORDER BY LOG_DATE DESC, LOG_NO DESC, LOG_SEQ LIMIT 1"),
                      id,
                      {QStringLiteral("IDX"), QStringLiteral("ChangeDt"), QStringLiteral("AdminNm"),
                       QStringLiteral("ChangeTypeNm")},
                      [](const QVariantList &v) -> QVariantList {
                          return {v[0], v[1], v[2], ContractChangeTypeName(v[3].toString())};
                      });
    default: return {};
    }
}

// A row number argument: a whole number or a CantConvert failure.
QVariant seqOf(const ProcArgs &args, int index, const char *what)
{
    // A null from ArgInt becomes a CantConvert DbException naming what, so no caller binds a null
    // row number.
    const QVariant v = ArgInt(args.at(index), QString::fromLatin1(what));
    if (v.isNull())
        throw DbException(DbErr::CantConvert, QString::fromLatin1(what) + QStringLiteral(" : 숫자가 없습니다."), QString::fromLatin1(what));
    return v;
}

// One wash or payment of a contract; a row that is not there is a failure.
// Table and column come from the registrations below.
Recordset deleteRow(DbSession &s, const ProcArgs &args, const char *table, const char *seqColumn,
                    const QString &notFound, const QString &contractLock)
{
    const QVariant id = ArgText(args.at(0));
    DbTransaction tx(s);
    // The result is not checked; the call is made for the lock it takes on the contract row before
    // the child row is touched.
    contractExists(s, id, contractLock);
    // Table and column are spliced in with arg because names cannot be bound; only the literals
    // given at registration reach here. Zero rows deleted, whether the contract or the row is
    // missing, raises notFound before the commit.
    if (s.exec(QStringLiteral("DELETE FROM %1 WHERE CONTRACTID = ? AND %2 = ?")
                   .arg(QString::fromLatin1(table), QString::fromLatin1(seqColumn)),
               {id, seqOf(args, 1, seqColumn)})
        == 0)
        RaiseError(notFound);
    tx.commit();
    return {};
}

// A payment of a contract outside the user's scope is not found.
Recordset getPayment(DbSession &s, ProcArgs &args)
{
    SqlFilter scope;
    // Contract id and payment number are added first, so their binds come before the scope binds
    // in scope.binds.
    scope.add(QStringLiteral("P.CONTRACTID = ?"), {ArgText(args.at(0))});
    scope.add(QStringLiteral("P.PAYMENT_SEQ = ?"), {seqOf(args, 1, "PAYMENT_SEQ")});
    // ScopeContracts filters on the contract's head and agent columns, which the LEFT JOIN on
    // WContract_MST supplies.
    ScopeContracts(scope, {QStringLiteral("W.cHeadID"), QStringLiteral("W.cAgentID1"), QStringLiteral("W.cAgentID2")});
    return rowsOf(s,
                  QStringLiteral("SELECT P.CONTRACTID, P.PAYMENT_SEQ, P.PAIDMONTH, P.PAID_DATE, P.PAID_STATUS, "
                                 "P.PAY_TYPE, P.PAID_TYPE, P.PAID_AMT, P.REMARK, P.REG_DATE, ")
                      + AdminNameOf(QStringLiteral("P.REG_ADMIN")) + QStringLiteral(", P.EDIT_DATE, ")
                      + AdminNameOf(QStringLiteral("P.EDIT_ADMIN"))
                      + QStringLiteral(" FROM Payment P LEFT JOIN WContract_MST W ON W.CONTRACTID = P.CONTRACTID")
                      + scope.where(),
                  scope.binds,
                  {QStringLiteral("CONTRACTID"), QStringLiteral("PAYMENT_SEQ"), QStringLiteral("PAIDMONTH"),
                   QStringLiteral("PAID_DATE"), QStringLiteral("PAID_STATUS"), QStringLiteral("PAY_TYPE"),
                   QStringLiteral("PAID_TYPE"), QStringLiteral("PAID_AMT"), QStringLiteral("REMARK"),
                   QStringLiteral("REG_DATE"), QStringLiteral("REG_ADMIN_NM"), QStringLiteral("EDIT_DATE"),
                   QStringLiteral("EDIT_ADMIN_NM")});
}

// Reads a named argument such as @PAID_DATE as text through ArgText.
QVariant named(const ProcArgs &a, const char *name)
{
    return ArgText(a.value(QString::fromLatin1(name)));
}

bool isoDate(const QVariant &v)
{
    // True only for a non-null value that QDate parses as yyyy-MM-dd, so a day that does not exist
    // in its month also fails.
    return !v.isNull() && QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd")).isValid();
}

// The reason a payment cannot be saved; "" when it can.
QString paymentProblem(DbSession &s, const ProcArgs &a)
{
    static const QRegularExpression month(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    // Checks run in this order and the first failure is the reason; the contract check comes
    // first, so its lock is taken even when a later field is bad.
    if (!contractExists(s, named(a, "@CONTRACTID"), ForNoKeyUpdate(s)))
        return kNoContractText;
    const QVariant paidMonth = named(a, "@PAIDMONTH");
    // PAIDMONTH must be four digits, a dash and a month from 01 to 12, with nothing before or
    // after.
    if (paidMonth.isNull() || !month.match(paidMonth.toString()).hasMatch())
        return QStringLiteral("청구월이 올바르지 않습니다.");
    if (!isoDate(named(a, "@PAID_DATE")))
        return QStringLiteral("납부일시가 올바르지 않습니다.");
    const QString status = named(a, "@PAID_STATUS").toString();
    // Only the exact codes 0 and 1 pass; the value is not trimmed here.
    if (status != QLatin1String("0") && status != QLatin1String("1"))
        return QStringLiteral("입금상태가 올바르지 않습니다.");
    // A pay type is unknown when PayTypeName gives no name for it.
    if (PayTypeName(named(a, "@PAY_TYPE").toString()).isEmpty())
        return QStringLiteral("납부타입이 올바르지 않습니다.");
    const QVariant paidType = named(a, "@PAID_TYPE");
    // A missing PAID_TYPE is allowed only with status 0, and a given one must have a PaidTypeName.
    // Example: status 1 without PAID_TYPE fails, while status 0 without it passes.
    if (paidType.isNull() ? status == QLatin1String("1") : PaidTypeName(paidType.toString()).isEmpty())
        return QStringLiteral("결제방식이 올바르지 않습니다.");
    // Only presence is checked here; savePayment converts the value with ArgInt.
    if (named(a, "@PAID_AMT").isNull())
        return QStringLiteral("납부금액이 없습니다.");
    return {};
}

// sI_Payment and sU_Payment: @runflag "T" on success, else "F" with the
// reason in @retVal and nothing written.
Recordset savePayment(DbSession &s, ProcArgs &a, bool insert)
{
    // The transaction opens before validation, so the lock taken in paymentProblem holds through
    // the write.
    DbTransaction tx(s);
    QString problem = paymentProblem(s, a);
    const QVariant id = named(a, "@CONTRACTID");
    const QVariant amount = ArgInt(a.value(QStringLiteral("@PAID_AMT")), QStringLiteral("PAID_AMT"));
    const QVariant admin = named(a, "@REG_ADMIN");
    const QString now = NowText(s);
    // values keeps the column order shared by the INSERT and the UPDATE, so it is built once and
    // placed between the keys and the audit fields.
    const QVariantList values{named(a, "@PAIDMONTH"), named(a, "@PAID_DATE"), named(a, "@PAID_STATUS"),
                              named(a, "@PAY_TYPE"),  named(a, "@PAID_TYPE"), amount,
                              named(a, "@REMARK")};
    QVariant seq;
    if (problem.isEmpty() && insert) {
        // Numbers are drawn under a key holding the contract id, so each contract counts its
        // payments apart; the lambda gives the contract's highest PAYMENT_SEQ, or 0 when it has
        // none, since a null max converts to 0.
        seq = DbNextNumber(s, QStringLiteral("Payment.PAYMENT_SEQ.") + id.toString(), [&s, &id] {
            return s.scalar(QStringLiteral("SELECT max(PAYMENT_SEQ) FROM Payment WHERE CONTRACTID = ?"), {id})
                .toLongLong();
        });
        // Binds id and seq, then the seven values, then now and admin as REG_DATE and REG_ADMIN.
        s.exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, "
                              "PAY_TYPE, PAID_TYPE, PAID_AMT, REMARK, REG_DATE, REG_ADMIN) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{id, seq} + values + QVariantList{now, admin});
    } else if (problem.isEmpty()) {
        // An update needs @PAYMENT_SEQ; a missing or unconvertible number and an update that
        // matches no row both become the no-payment reason.
        seq = ArgInt(a.value(QStringLiteral("@PAYMENT_SEQ")), QStringLiteral("PAYMENT_SEQ"));
        if (seq.isNull()
            || s.exec(QStringLiteral("UPDATE Payment SET PAIDMONTH = ?, PAID_DATE = ?, PAID_STATUS = ?, PAY_TYPE = ?, "
                                     "PAID_TYPE = ?, PAID_AMT = ?, REMARK = ?, EDIT_DATE = ?, EDIT_ADMIN = ? "
                                     "WHERE CONTRACTID = ? AND PAYMENT_SEQ = ?"),
                      values + QVariantList{now, admin, id, seq})
                   == 0)
            problem = kNoPaymentText;
    }
    // Commit happens only on success; on failure the transaction is left uncommitted.
    if (problem.isEmpty())
        tx.commit();
    a.setOutput(QStringLiteral("@runflag"), problem.isEmpty() ? QStringLiteral("T") : QStringLiteral("F"));
    a.setOutput(QStringLiteral("@retVal"), problem);
    // @PAYMENT_SEQ is written back only when the caller declared it: the new number on insert, the
    // given one on update.
    if (problem.isEmpty() && a.has(QStringLiteral("@PAYMENT_SEQ")))
        a.setOutput(QStringLiteral("@PAYMENT_SEQ"), seq);
    return {};
}

// Unlike payment saves, each problem is raised through RaiseError instead of being returned in
// outputs; the checks run inside the transaction after the contract lock.
Recordset insertNote(DbSession &s, ProcArgs &a)
{
    const QVariant id = named(a, "@ContractID");
    DbTransaction tx(s);
    if (!contractExists(s, id, ForKeyShare(s)))
        RaiseError(kNoContractText);
    if (!isoDate(named(a, "@ReportDt")))
        RaiseError(QStringLiteral("진행일시가 올바르지 않습니다."));
    if (named(a, "@ReportType").isNull() || named(a, "@Report").isNull())
        RaiseError(QStringLiteral("진행타입과 진행내용은 필수항목입니다."));
    // IDX is a single counter for the whole table, seeded from its highest IDX, 0 when empty.
    const qint64 idx = DbNextNumber(s, QStringLiteral("RContract_Report.IDX"), [&s] {
        return s.scalar(QStringLiteral("SELECT max(IDX) FROM RContract_Report")).toLongLong();
    });
    // FileNm and the two paths are optional and stored as given.
    s.exec(QStringLiteral("INSERT INTO RContract_Report (IDX, ContractID, ReportDt, ReportType, Report, FileNm, "
                          "Path_Local, Path_Server, AdminID, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {idx, id, named(a, "@ReportDt"), named(a, "@ReportType"), named(a, "@Report"), named(a, "@FileNm"),
            named(a, "@Path_Local"), named(a, "@Path_Server"), named(a, "@AdminID"), NowText(s)});
    tx.commit();
    // @IDX is written back only when the caller declared it.
    if (a.has(QStringLiteral("@IDX")))
        a.setOutput(QStringLiteral("@IDX"), idx);
    return {};
}

Recordset getNote(DbSession &s, ProcArgs &args)
{
    // Finds one note by IDX alone and returns the raw type code beside its BasicCode name.
    return rowsOf(s,
                  QStringLiteral("SELECT R.IDX, R.ContractID, R.ReportDt, R.ReportType, B.Value1, R.Report, R.FileNm, "
                                 "R.Path_Local, R.Path_Server, R.RegDt, ")
                      + AdminNameOf(QStringLiteral("R.AdminID"))
                      + QStringLiteral(" FROM RContract_Report R LEFT JOIN BasicCode B ON B.BasicCd = R.ReportType "
                                       "WHERE R.IDX = ?"),
                  {ArgInt(args.at(0), QStringLiteral("IDX"))},
                  {QStringLiteral("IDX"), QStringLiteral("ContractID"), QStringLiteral("ReportDt"),
                   QStringLiteral("ReportType"), QStringLiteral("ReportTypeNm"), QStringLiteral("Report"),
                   QStringLiteral("FileNm"), QStringLiteral("Path_Local"), QStringLiteral("Path_Server"),
                   QStringLiteral("RegDt"), QStringLiteral("AdminNm")});
}
} // namespace


void RegisterContractHistoryProcedures()
{
    // Binds each procedure name to its handler; the names are what callers pass to run them.
    RegisterProcedure(QStringLiteral("sGet_WContract_TAB_LIST"), tabList);
    RegisterProcedure(QStringLiteral("sGet_WContract_TAB_SUM"), tabSum);
    RegisterProcedure(QStringLiteral("sD_WContract_SUB"), [](DbSession &s, ProcArgs &a) {
        // Wash deletes lock the contract with ForKeyShare, while payment deletes use
        // ForNoKeyUpdate, the same lock paymentProblem takes for payment saves.
        return deleteRow(s, a, "WContract_SUB", "WASH_SEQ", kNoWashText, ForKeyShare(s));
    });
    RegisterProcedure(QStringLiteral("sD_Payment"), [](DbSession &s, ProcArgs &a) {
        return deleteRow(s, a, "Payment", "PAYMENT_SEQ", kNoPaymentText, ForNoKeyUpdate(s));
    });
    RegisterProcedure(QStringLiteral("sGet_PAYMENT"), getPayment);
    // sI_Payment and sU_Payment share savePayment, and the flag picks insert or update.
    RegisterProcedure(QStringLiteral("sI_Payment"), [](DbSession &s, ProcArgs &a) { return savePayment(s, a, true); });
    RegisterProcedure(QStringLiteral("sU_Payment"), [](DbSession &s, ProcArgs &a) { return savePayment(s, a, false); });
    RegisterProcedure(QStringLiteral("sI_RContract_Report"), insertNote);
    RegisterProcedure(QStringLiteral("sGet_RContract_Report"), getNote);
}
