/*
 * Implements the contract record's stored procedures as C++ handlers over a DbSession, plus
 * SaveContract, which drives them for the contract dialog. SaveContract opens a transaction and
 * calls the customer insert or update. It then locks the contracts involved, calls the contract
 * insert or update, and for a renewal ends the contract it came from. Saves take locks in a fixed
 * order: the customer row first (shared), then contracts in id order. The lists savedColumns,
 * kContractFields and dayColumns fix the positions that the INSERT, UPDATE and SELECT texts and
 * their bind lists must follow. Updates and renewals compare the row before and after to write the
 * change log.
 */
#include "ContractProcedures.h"

#include "ContractLogic.h"
#include "Db.h"
#include "Format.h"
#include "ProcSupport.h"
#include "CustomerKeys.h"

#include <QStringList>

namespace {
const QString kNoCustomerText = QStringLiteral("해당 고객 정보가 없습니다.");
const QString kNoCustomerNameText = QStringLiteral("고객성명이 없습니다.");
const QString kContractIdsUsedUpText = QStringLiteral("더 이상 계약번호를 만들 수 없습니다.");
// The id width given to DbNextKey and HighestKeyNumber together with the prefix "W".
constexpr int kContractIdDigits = 12;

// Every named text parameter passes through ArgText, so each text column is normalized the same
// way before it is bound.
QVariant namedText(const ProcArgs &args, const QString &name)
{
    return ArgText(args.value(name));
}

// The columns a save writes, each from the parameter of the same name.
const QStringList kTextColumns{
    QStringLiteral("CON_DATE"),     QStringLiteral("CON_S_DATE"),  QStringLiteral("CON_E_DATE"),
    QStringLiteral("JOIN_TYPE"),    QStringLiteral("CUSTID"),      QStringLiteral("TARGET_SIDO"),
    QStringLiteral("TARGET_GUGUN"), QStringLiteral("TARGET_DONG"), QStringLiteral("TARGET_NM"),
    QStringLiteral("TARGET_NO1"),   QStringLiteral("TARGET_NO2"),  QStringLiteral("CAR_TYPE_ID"),
    QStringLiteral("CAR_NO"),       QStringLiteral("WASH_OUT_TYPE"), QStringLiteral("WASH_IN_TYPE"),
    QStringLiteral("cHeadID"),      QStringLiteral("cAgentID1"),   QStringLiteral("cAgentID2"),
    QStringLiteral("cAdminID"),     QStringLiteral("REMARK1"),     QStringLiteral("REMARK2"),
    QStringLiteral("REMARK3")};
// These are bound through ArgInt with their column name, not as text.
const QStringList kAmountColumns{QStringLiteral("BASE_AMT"), QStringLiteral("DOWN_AMT"), QStringLiteral("TOTAL_AMT")};

// Builds OUT_0..OUT_6, then IN_0..IN_6: 14 names in that order, which the saved columns and the
// read fields both append last.
QStringList dayColumns()
{
    QStringList out;
    for (const char *kind : {"OUT_", "IN_"})
        for (int d = 0; d < 7; ++d)
            out << QString::fromLatin1(kind) + QString::number(d);
    return out;
}

// CON_STATUS, 22 text, 3 amount and 14 day columns make 40 names. savedValues must give its values
// in this same order, since the INSERT and UPDATE pair names with binds by position.
QStringList savedColumns()
{
    return QStringList{QStringLiteral("CON_STATUS")} + kTextColumns + kAmountColumns + dayColumns();
}

// The values of savedColumns() from the parameters.
QVariantList savedValues(const ProcArgs &a)
{
    const QVariant status = namedText(a, QStringLiteral("@CON_STATUS"));
    // A missing or blank status is stored as "0".
    QVariantList v{status.isNull() ? QVariant(QStringLiteral("0")) : status};
    for (const QString &c : kTextColumns)
        v << namedText(a, QLatin1Char('@') + c);
    for (const QString &c : kAmountColumns)
        v << ArgInt(a.value(QLatin1Char('@') + c), c);
    // Any day value other than exactly "1" is stored as "0". For example, "Y" or null both become
    // "0".
    for (const QString &c : dayColumns())
        v << (namedText(a, QLatin1Char('@') + c).toString() == QLatin1String("1") ? QStringLiteral("1")
                                                                                   : QStringLiteral("0"));
    return v;
}

// The customer is the first row of a contract save's locks: shared, so a
// rename (which locks its contracts after it) waits for the save or the save
// for it, and so do the name table's triggers, which read its name.
void requireCustomer(DbSession &s, const QVariant &custId)
{
    // A null id raises without querying. The ForShare suffix makes the lookup take the shared lock
    // described above.
    if (custId.isNull()
        || !s.scalar(QStringLiteral("SELECT CUSTID FROM Customer WHERE CUSTID = ?") + ForShare(s), {custId}).isValid())
        RaiseError(kNoCustomerText);
}

// The contracts of a save, in id order, after its customer.
void lockContracts(DbSession &s, QStringList ids)
{
    // The list is a copy. Blank ids, such as no contract yet or no renewal source, are dropped so
    // only real rows are locked. Sorting gives every save the same lock order, so two saves
    // sharing contracts cannot each hold one the other waits for.
    ids.removeAll(QString());
    ids.sort();
    for (const QString &id : ids)
        s.exec(QStringLiteral("SELECT CONTRACTID FROM WContract_MST WHERE CONTRACTID = ?") + ForNoKeyUpdate(s), {id});
}

// The contract with the names of its codes, as the dialog shows it.
const QStringList kContractFields{
    QStringLiteral("CONTRACTID"),  QStringLiteral("CON_STATUS"),    QStringLiteral("CON_DATE"),
    QStringLiteral("JOIN_TYPE_NM"), QStringLiteral("JOIN_TYPE"),    QStringLiteral("CON_S_DATE"),
    QStringLiteral("CON_E_DATE"),  QStringLiteral("CUSTID"),        QStringLiteral("CUSTNM"),
    QStringLiteral("HTELNO"),      QStringLiteral("CAR_TYPE_ID"),   QStringLiteral("CAR_MST_TYPE_NM"),
    QStringLiteral("CAR_TYPE_NM"), QStringLiteral("CAR_NO"),        QStringLiteral("TARGET_NM"),
    QStringLiteral("TARGET_NM_NM"), QStringLiteral("TARGET_NO1"),   QStringLiteral("TARGET_NO2"),
    QStringLiteral("REMARK1"),     QStringLiteral("cAdminID"),      QStringLiteral("cAdminNm"),
    QStringLiteral("BASE_AMT"),    QStringLiteral("DOWN_AMT"),      QStringLiteral("TOTAL_AMT"),
    QStringLiteral("REMARK2"),     QStringLiteral("cHeadID"),       QStringLiteral("cHeadNm"),
    QStringLiteral("cAgentID1"),   QStringLiteral("cAgentNm1"),     QStringLiteral("cAgentID2"),
    QStringLiteral("cAgentNm2"),   QStringLiteral("REMARK3"),       QStringLiteral("WASH_OUT_TYPE"),
    QStringLiteral("WASH_IN_TYPE"), QStringLiteral("TARGET_SIDO"),  QStringLiteral("TARGET_GUGUN"),
    QStringLiteral("TARGET_DONG"), QStringLiteral("REG_DATE"),      QStringLiteral("REG_ADMIN_NM"),
    QStringLiteral("EDIT_DATE"),   QStringLiteral("EDIT_ADMIN_NM"), QStringLiteral("CANCEL_DATE"),
    QStringLiteral("CANCEL_ADMIN_NM")};

// The contract of id; with scope's conditions on W also, the row only when
// they hold.
Recordset readContract(DbSession &s, const QVariant &id, const SqlFilter &scope = {})
{
    QStringList days;
    for (const QString &c : dayColumns())
        days << QStringLiteral("W.") + c;
    // Every name comes from a LEFT JOIN, so a contract whose customer, code or agent is missing
    // still returns with those names null. The select list has 43 columns in kContractFields
    // order, then the days, then the two row versions. WithFields names them by position (the list
    // repeats bare names such as Value1), so a column added here must go at the same place there.
    const Recordset r = s.query(
        QStringLiteral(
            "SELECT W.CONTRACTID, W.CON_STATUS, W.CON_DATE, J.Value1, W.JOIN_TYPE, W.CON_S_DATE, W.CON_E_DATE, "
            "W.CUSTID, C.CUSTNM, C.HTELNO, W.CAR_TYPE_ID, K.Value1, M.CAR_TYPE_NM, W.CAR_NO, W.TARGET_NM, "
            "T.Value1, W.TARGET_NO1, W.TARGET_NO2, W.REMARK1, W.cAdminID, ")
            + AdminNameOf(QStringLiteral("W.cAdminID"))
            + QStringLiteral(", W.BASE_AMT, W.DOWN_AMT, W.TOTAL_AMT, W.REMARK2, W.cHeadID, H.AgentNm, W.cAgentID1, "
                             "A1.AgentNm, W.cAgentID2, A2.AgentNm, W.REMARK3, W.WASH_OUT_TYPE, W.WASH_IN_TYPE, "
                             "W.TARGET_SIDO, W.TARGET_GUGUN, W.TARGET_DONG, W.REG_DATE, ")
            + AdminNameOf(QStringLiteral("W.REG_ADMIN")) + QStringLiteral(", W.EDIT_DATE, ")
            + AdminNameOf(QStringLiteral("W.EDIT_ADMIN")) + QStringLiteral(", W.CANCEL_DATE, ")
            + AdminNameOf(QStringLiteral("W.CANCEL_ADMIN")) + QStringLiteral(", ") + days.join(QStringLiteral(", "))
            + QStringLiteral(", W.ROW_VERSION, C.ROW_VERSION")
            + QStringLiteral(
                " FROM WContract_MST W LEFT JOIN Customer C ON C.CUSTID = W.CUSTID "
                "LEFT JOIN BasicCode J ON J.BasicCd = W.JOIN_TYPE LEFT JOIN BasicCode T ON T.BasicCd = W.TARGET_NM "
                "LEFT JOIN CAR_MST M ON M.CAR_TYPE_ID = W.CAR_TYPE_ID "
                "LEFT JOIN BasicCode K ON K.BasicCd = M.CAR_MST_TYPE "
                "LEFT JOIN AgentHead H ON H.HeadID = W.cHeadID LEFT JOIN Agent A1 ON A1.AgentID = W.cAgentID1 "
                "LEFT JOIN Agent A2 ON A2.AgentID = W.cAgentID2 WHERE ")
            + (QStringList{QStringLiteral("W.CONTRACTID = ?")} + scope.conditions).join(QStringLiteral(" AND ")),
        QVariantList{id} + scope.binds);
    // The binds are the id first, then scope's binds, matching the order of the ? marks in the
    // WHERE clause.
    return WithFields(r, kContractFields + dayColumns()
                             + QStringList{QStringLiteral("ROW_VERSION"), QStringLiteral("CUST_ROW_VERSION")});
}

// A contract outside the user's scope is not found, whatever id is asked.
Recordset getContract(DbSession &s, ProcArgs &args)
{
    SqlFilter scope;
    // Conditions on the head and both agent columns; readContract ANDs them with the id, so an
    // out-of-scope contract gives zero rows just like a missing one.
    ScopeContracts(scope, {QStringLiteral("W.cHeadID"), QStringLiteral("W.cAgentID1"), QStringLiteral("W.cAgentID2")});
    // The id is the first positional argument.
    return readContract(s, ArgText(args.at(0)), scope);
}

Recordset insertContract(DbSession &s, ProcArgs &args)
{
    QVariantList binds = savedValues(args);
    const QVariant admin = namedText(args, QStringLiteral("@REG_ADMIN"));
    DbTransaction tx(s);
    // The customer is locked before a key is drawn, which keeps the customer-then-contract lock
    // order.
    requireCustomer(s, namedText(args, QStringLiteral("@CUSTID")));
    // The lambda reports the highest number already in the table. kContractIdsUsedUpText is the
    // error text DbNextKey is given for when it can make no id.
    const QString id = DbNextKey(
        s, QStringLiteral("WContract_MST.CONTRACTID"), QStringLiteral("W"), kContractIdDigits,
        [&s] {
            return HighestKeyNumber(s, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"),
                                    QStringLiteral("W"), kContractIdDigits);
        },
        kContractIdsUsedUpText);
    const QString now = NowText(s);
    // The binds are now the id, the 40 saved values, now and the admin: 43 values for the 43
    // column names, with one marker each.
    binds.prepend(id);
    binds << now << admin;
    QStringList marks;
    for (int i = 0; i < binds.size(); ++i)
        marks << QStringLiteral("?");
    s.exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, ") + savedColumns().join(QStringLiteral(", "))
               + QStringLiteral(", REG_DATE, REG_ADMIN) VALUES (") + marks.join(QStringLiteral(", "))
               + QLatin1Char(')'),
           binds);
    tx.commit();
    // The dialog reads nothing back; callers that need the id (seeding,
    // tests) find it as an output.
    if (args.has(QStringLiteral("@CONTRACTID")))
        args.setOutput(QStringLiteral("@CONTRACTID"), id);
    // The id is also returned as a one-row recordset with a CONTRACTID field.
    return Recordset({QStringLiteral("CONTRACTID")}, {{id}});
}

// The row as the change log compares it.
ContractLogRow logRow(const Recordset &r)
{
    ContractLogRow row;
    for (const QString &f : kContractFields + dayColumns())
        row.values.insert(f, r.Text(f).trimmed());
    return row;
}

// One change-log entry per tracked field that differs from before.
void writeChangeLog(DbSession &s, const QVariant &id, const Recordset &before, const QVariant &admin,
                    const QString &now)
{
    // The after row is read in the same session after the UPDATE, so it holds the new values.
    const std::vector<ContractChange> changes = ContractChanges(logRow(before), logRow(readContract(s, id)));
    if (!changes.empty()) {
        // One LOG_NO is drawn per save, and only when something changed. Entries under it get
        // LOG_SEQ 1..n. For example, two changed fields give rows (N, 1) and (N, 2).
        const qint64 logNo = DbNextNumber(s, QStringLiteral("RContract_Log.LOG_NO"), [&s] {
            return s.scalar(QStringLiteral("SELECT max(LOG_NO) FROM RContract_Log")).toLongLong();
        });
        QStringList rows;
        QVariantList values;
        int seq = 0;
        for (const ContractChange &c : changes) {
            // Eight markers per row match the eight values appended next, in column order.
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            values << logNo << ++seq << id << c.type << ArgText(c.before) << ArgText(c.after) << now << admin;
        }
        s.exec(QStringLiteral("INSERT INTO RContract_Log (LOG_NO, LOG_SEQ, CONTRACTID, LOG_TYPE, OLD_VALUE, "
                              "NEW_VALUE, LOG_DATE, LOG_ADMIN) VALUES ")
                   + rows.join(QStringLiteral(", ")),
               values);
    }
}

Recordset updateContract(DbSession &s, ProcArgs &args)
{
    const QVariant id = namedText(args, QStringLiteral("@CONTRACTID"));
    const QVariant admin = namedText(args, QStringLiteral("@REG_ADMIN"));
    QVariantList binds = savedValues(args);
    // The condition and binds built from @ROW_VERSION are appended last to the WHERE clause and
    // its binds.
    const RowVersionCheck version = RowVersionCondition(args);
    DbTransaction tx(s);
    // Customer first, then the contract: the same order as inserts and SaveContract.
    requireCustomer(s, namedText(args, QStringLiteral("@CUSTID")));
    // Locked before it is read: the change log compares with this very row.
    lockContracts(s, {id.toString()});
    const Recordset before = readContract(s, id);
    // A null id became an empty string, which lockContracts dropped, so it fails only here.
    if (id.isNull() || before.RecordCount() == 0)
        RaiseError(kNoContractText);
    const QString now = NowText(s);
    // binds[0] is CON_STATUS. Only a move into "3" stamps CANCEL_DATE/CANCEL_ADMIN. Saving a
    // contract that is already "3" keeps its first stamp, and moving out of "3" leaves the stamp
    // as it was.
    const bool cancelled = binds[0].toString() == QLatin1String("3")
                           && before.Text(QStringLiteral("CON_STATUS")).trimmed() != QLatin1String("3");
    QStringList sets;
    for (const QString &c : savedColumns())
        sets << c + QStringLiteral(" = ?");
    sets << QStringLiteral("EDIT_DATE = ?") << QStringLiteral("EDIT_ADMIN = ?");
    binds << now << admin;
    if (cancelled) {
        sets << QStringLiteral("CANCEL_DATE = ?") << QStringLiteral("CANCEL_ADMIN = ?");
        binds << now << admin;
    }
    // The bind order follows the text: 40 SET values, the EDIT pair, the optional CANCEL pair,
    // then the id and version binds for the WHERE.
    binds << id << version.binds;
    // If no row was updated, RaiseNotUpdated is called with the table, key column and id.
    if (s.exec(QStringLiteral("UPDATE WContract_MST SET ") + sets.join(QStringLiteral(", ")) + kNextRowVersion
                   + QStringLiteral(" WHERE CONTRACTID = ?") + version.condition,
               binds)
        == 0)
        RaiseNotUpdated(s, QStringLiteral("WContract_MST"), QStringLiteral("CONTRACTID"), id, kNoContractText);
    // The log is written before commit, inside the same transaction as the update.
    writeChangeLog(s, id, before, admin, now);
    tx.commit();
    return {};
}

// The customer fields that the contract dialog holds.
const QStringList kCustomerColumns{QStringLiteral("CUSTNM"),     QStringLiteral("HTELNO"),
                                   QStringLiteral("TARGET_NM"),  QStringLiteral("TARGET_NO1"),
                                   QStringLiteral("TARGET_NO2"), QStringLiteral("CAR_TYPE_ID"),
                                   QStringLiteral("CAR_NO"),     QStringLiteral("REMARK")};

// Eight values in kCustomerColumns order. CUSTNM is first, so a null name raises before anything
// is written.
QVariantList customerValues(const ProcArgs &a)
{
    QVariantList v;
    for (const QString &c : kCustomerColumns)
        v << namedText(a, QLatin1Char('@') + c);
    if (v[0].isNull())
        RaiseError(kNoCustomerNameText);
    return v;
}

Recordset insertContractCustomer(DbSession &s, ProcArgs &args)
{
    // CUST_STATUS "0" is added as a ninth column and value. The new id goes out as @CUSTID, which
    // SaveContract reads.
    const QString id = InsertCustomer(s, kCustomerColumns + QStringList{QStringLiteral("CUST_STATUS")},
                                      customerValues(args) << QStringLiteral("0"),
                                      namedText(args, QStringLiteral("@cHeadID")),
                                      namedText(args, QStringLiteral("@REG_ADMIN")));
    args.setOutput(QStringLiteral("@CUSTID"), id);
    return {};
}

// Writes only the columns whose parameters the caller passes (what the user
// changed in the contract dialog), so the customer's other fields survive; no
// column passed leaves the row as it is. A customer that is not there fails,
// so the contract is not saved either, and so does one changed since the
// dialog loaded it (@ROW_VERSION), as the customer editor's save does.
Recordset updateContractCustomer(DbSession &s, ProcArgs &args)
{
    const QVariant id = namedText(args, QStringLiteral("@CUSTID"));
    QStringList sets;
    QVariantList binds;
    for (const QString &c : kCustomerColumns) {
        const QString name = QLatin1Char('@') + c;
        // Whether the parameter is present, not its value, decides if a column is written. A
        // passed blank clears its column, except CUSTNM, which raises.
        if (!args.has(name))
            continue;
        const QVariant v = namedText(args, name);
        if (c == QLatin1String("CUSTNM") && v.isNull())
            RaiseError(kNoCustomerNameText);
        sets << c + QStringLiteral(" = ?");
        binds << v;
    }
    if (args.has(QStringLiteral("@cHeadID"))) {
        // COALESCE keeps the stored head when the passed value is null, so a blank sales group
        // never clears it.
        sets << QStringLiteral("HEAD_ID = COALESCE(?, HEAD_ID)");
        binds << namedText(args, QStringLiteral("@cHeadID"));
    }
    // With nothing to change, the customer is still checked and share-locked.
    if (sets.isEmpty())
        requireCustomer(s, id);
    else
        UpdateCustomer(s, id, sets, binds, namedText(args, QStringLiteral("@REG_ADMIN")), args);
    return {};
}

// Ends a running contract for its renewal; the renewed contract is inserted
// by the same save, so a contract that is no longer running fails it.
Recordset extendContract(DbSession &s, ProcArgs &args)
{
    const QVariant id = namedText(args, QStringLiteral("@ContractID"));
    // A null status becomes "2" in the update below.
    const QVariant status = namedText(args, QStringLiteral("@CON_STATUS"));
    const QVariant admin = namedText(args, QStringLiteral("@AdminID"));
    DbTransaction tx(s);
    lockContracts(s, {id.toString()});
    const Recordset before = readContract(s, id);
    if (id.isNull() || before.RecordCount() == 0)
        RaiseError(kNoContractText);
    // Only a contract with status "1" can be renewed.
    if (before.Text(QStringLiteral("CON_STATUS")).trimmed() != QLatin1String("1"))
        RaiseError(kRenewRunningOnlyText);
    const QString now = NowText(s);
    // Conditional: another workstation's renewal that ended the contract
    // after the read above leaves no row to end, so only one renewal stands.
    if (s.exec(QStringLiteral("UPDATE WContract_MST SET CON_STATUS = ?, EDIT_DATE = ?, EDIT_ADMIN = ?") + kNextRowVersion
                   + QStringLiteral(" WHERE CONTRACTID = ? AND CON_STATUS = '1'"),
               {status.isNull() ? QVariant(QStringLiteral("2")) : status, now, admin, id})
        == 0)
        RaiseError(kRenewRunningOnlyText);
    writeChangeLog(s, id, before, admin, now);
    tx.commit();
    return {};
}

// One text as a procedure's parameter: trimmed, Null when blank.
DbParam textArg(const char *name, const QVariant &value)
{
    // A VarChar input of size 0.
    return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, ArgText(value.toString())};
}

// The parameter of each ContractCustomerField.
constexpr const char *kCustomerParams[] = {"@CUSTNM", "@HTELNO",      "@TARGET_NM", "@TARGET_NO1",
                                           "@TARGET_NO2", "@CAR_TYPE_ID", "@CAR_NO", "@cHeadID"};
// Only the count is checked. The order must still follow ContractCustomerField's indexes, because
// customerArgs pairs them by k.
static_assert(std::size(kCustomerParams) == ContractCustomerField::Count);

ProcArgs customerArgs(const ContractSave &v)
{
    // An empty customer id means the customer is new.
    const bool adding = v.customerId.isEmpty();
    QVector<DbParam> p{textArg("@CUSTID", v.customerId), textArg("@REG_ADMIN", v.admin)};
    // A new customer sends all eight fields. An existing one sends only those whose shown text
    // differs from the loaded text, which is what lets updateContractCustomer leave the rest
    // alone.
    for (int k = 0; k < ContractCustomerField::Count; ++k)
        if (adding || v.customerShown.value(k) != v.customerLoaded.value(k))
            p << textArg(kCustomerParams[k], v.customerShown.value(k));
    if (adding) {
        // @CUSTID becomes an output for the new id. @REMARK, taken from the requests text, is sent
        // only for a new customer, so editing never overwrites a customer's remark.
        p[0].dir = ParamDir::Output;
        p << textArg("@REMARK", v.requests);
    } else {
        // The version loaded with the customer, checked by the update.
        p << DbParam{QStringLiteral("@ROW_VERSION"), DbType::Integer, ParamDir::Input, 0, v.customerVersion};
    }
    return ProcArgs(p);
}

ProcArgs contractArgs(const ContractSave &v, const QString &customerId)
{
    QVector<DbParam> p;
    // A new contract gets its id from insertContract, so @CONTRACTID is sent only for edits.
    if (!v.adding)
        p << textArg("@CONTRACTID", v.contractId);
    p << textArg("@CON_STATUS", v.status) << textArg("@CON_DATE", v.date) << textArg("@CON_S_DATE", v.start)
      << textArg("@CON_E_DATE", v.end) << textArg("@JOIN_TYPE", v.joinRoute) << textArg("@CUSTID", customerId)
      << textArg("@TARGET_SIDO", v.province) << textArg("@TARGET_GUGUN", v.district)
      << textArg("@TARGET_DONG", v.neighbourhood) << textArg("@TARGET_NM", v.apartment)
      << textArg("@TARGET_NO1", v.building) << textArg("@TARGET_NO2", v.unit)
      << textArg("@CAR_TYPE_ID", v.carClass) << textArg("@CAR_NO", v.plate);
    // Amounts are bound as BigInt, unlike the text parameters.
    const std::pair<const char *, QVariant> amounts[]
        = {{"@BASE_AMT", v.baseFee}, {"@DOWN_AMT", v.discount}, {"@TOTAL_AMT", v.total}};
    for (const auto &[name, amount] : amounts)
        p << DbParam{QString::fromLatin1(name), DbType::BigInt, ParamDir::Input, 0, amount};
    // Seven Char(1) parameters per kind, such as "@OUT_0".."@OUT_6", each "1" or "0".
    const auto days = [&p](const char *kind, const std::array<bool, 7> &on) {
        for (size_t d = 0; d < on.size(); ++d)
            p << DbParam{QString::fromLatin1(kind) + QString::number(d), DbType::Char, ParamDir::Input, 1,
                         on[d] ? QStringLiteral("1") : QStringLiteral("0")};
    };
    p << textArg("@WASH_OUT_TYPE", v.outsideCycle);
    days("@OUT_", v.outsideDays);
    p << textArg("@WASH_IN_TYPE", v.insideCycle);
    days("@IN_", v.insideDays);
    p << textArg("@cHeadID", v.salesGroup) << textArg("@cAgentID1", v.branchOffice)
      << textArg("@cAgentID2", v.branch) << textArg("@cAdminID", v.manager) << textArg("@REMARK1", v.location)
      << textArg("@REMARK2", v.requests) << textArg("@REMARK3", v.memo) << textArg("@REG_ADMIN", v.admin);
    // The row version is sent only for edits.
    if (!v.adding)
        p << DbParam{QStringLiteral("@ROW_VERSION"), DbType::Integer, ParamDir::Input, 0, v.version};
    return ProcArgs(p);
}
} // namespace

QString SaveContract(DbSession &s, const ContractSave &save)
{
    // Opened before the first procedure and committed after the last.
    DbTransaction tx(s);
    ProcArgs customer = customerArgs(save);
    CallProcedure(s,
                  save.customerId.isEmpty() ? QStringLiteral("sI_WCONTRACT__CUSTOMER")
                                            : QStringLiteral("sU_WCONTRACT__CUSTOMER"),
                  customer);
    // For a new customer this is the procedure's output; for an existing one it is the id passed
    // in, trimmed.
    const QString customerId = customer.text(QStringLiteral("@CUSTID")).trimmed();
    if (customerId.isEmpty())
        RaiseError(QStringLiteral("고객번호를 받지 못했습니다."));
    // The customer's procedure took its row; the contracts come next, before
    // any kept count of the new contract.
    if (!save.adding || !save.renewedFrom.isEmpty())
        lockContracts(s, {save.adding ? QString() : save.contractId, save.renewedFrom});
    ProcArgs contract = contractArgs(save, customerId);
    CallProcedure(s, save.adding ? QStringLiteral("sI_WContract_MST") : QStringLiteral("sU_WContract_MST"), contract);
    if (!save.renewedFrom.isEmpty()) {
        // A renewal ends the contract it came from with the same save.
        ProcArgs end(QVector<DbParam>{
            DbParam{QStringLiteral("@ContractID"), DbType::Char, ParamDir::Input, 13, save.renewedFrom},
            DbParam{QStringLiteral("@CON_STATUS"), DbType::Char, ParamDir::Input, 1, QStringLiteral("2")},
            DbParam{QStringLiteral("@AdminID"), DbType::Char, ParamDir::Input, 10, save.admin}});
        // extendContract raises if the source is no longer "1", which fails the whole save.
        CallProcedure(s, QStringLiteral("sU_WContract_MST_EXTENSION"), end);
    }
    tx.commit();
    return customerId;
}

// Binds each procedure name to its handler; the history procedures are registered as well.
void RegisterContractRecordProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_WContract_MST"), getContract);
    RegisterProcedure(QStringLiteral("sI_WContract_MST"), insertContract);
    RegisterProcedure(QStringLiteral("sU_WContract_MST"), updateContract);
    RegisterProcedure(QStringLiteral("sI_WCONTRACT__CUSTOMER"), insertContractCustomer);
    RegisterProcedure(QStringLiteral("sU_WCONTRACT__CUSTOMER"), updateContractCustomer);
    RegisterProcedure(QStringLiteral("sU_WContract_MST_EXTENSION"), extendContract);
    RegisterContractHistoryProcedures();
}
