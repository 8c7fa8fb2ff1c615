/*
 * Registers the stored procedures behind tax invoices: reading one header and its items, inserting
 * and updating the header, replacing items and deleting a whole invoice. Both header saves build
 * their column names and binds from kMstColumns in one pass, so the two lists stay paired. The
 * insert then appends the new key, creator and time; the update appends the updater, time and
 * WHERE key. Items are replaced by sD_TaxSub, which returns linked payments to TaxStatus '0',
 * followed by one sI_TaxSub per item, which marks its payment '1' again when the header's
 * TMakeType is '1'. Header insert, update and delete each run in a transaction and tie a service
 * number in TaxETaxIssue to the invoice.
 */
#include "TaxProcedures.h"

#include "Db.h"
#include "ProcSupport.h"
#include "TaxLists.h"
#include "TaxStore.h"

#include <QDate>

namespace {

// How columnValue turns an argument into a bind. Text goes through ArgText. Kept is the argument
// as a string, with an empty string for a missing or null argument. Amount goes through ArgInt,
// with 0 for null.
enum class ColKind { Text, Kept, Amount };
// One header column: its TaxMst name, which after an '@' is also the argument name, and its
// conversion kind.
struct MstColumn {
    const char *name;
    ColKind kind;
};

// The header columns every save writes, in statement order.
constexpr MstColumn kMstColumns[] = {
    {"TMakeType", ColKind::Text},     {"OwnRegNo", ColKind::Kept},       {"CorpCd", ColKind::Text},
    {"CustCd", ColKind::Text},        {"Self_OwnRegNo", ColKind::Text},  {"Self_CorpNm", ColKind::Text},
    {"Self_RePreNm", ColKind::Text},  {"Self_Address", ColKind::Text},   {"Self_UpTae", ColKind::Text},
    {"Self_JongMok", ColKind::Text},  {"Tar_OwnRegNo", ColKind::Text},   {"Tar_CorpNm", ColKind::Text},
    {"Tar_RePreNm", ColKind::Text},   {"Tar_Address", ColKind::Text},    {"Tar_UpTae", ColKind::Text},
    {"Tar_JongMok", ColKind::Text},   {"Tar_StraffNm", ColKind::Text},   {"Tar_Email", ColKind::Text},
    {"Tar_HTelNo", ColKind::Text},    {"BookNo", ColKind::Text},         {"IndexNo", ColKind::Kept},
    {"TMakeDt", ColKind::Text},       {"TVatType", ColKind::Text},       {"TPutType", ColKind::Text},
    {"TTaxType", ColKind::Text},      {"PutAmt", ColKind::Amount},       {"PutVatAmt", ColKind::Amount},
    {"PutTAmt", ColKind::Amount},     {"CashAmt1", ColKind::Amount},     {"CashAmt2", ColKind::Amount},
    {"CashAmt3", ColKind::Amount},    {"CashAmt4", ColKind::Amount},     {"ETaxNo", ColKind::Text},
    {"AgentCd", ColKind::Text},       {"Remark", ColKind::Text},
};

// Reads the argument named '@' plus the column name; for example, PutAmt is read from @PutAmt. An
// Amount column never binds null, because a null from ArgInt becomes qlonglong 0.
QVariant columnValue(const ProcArgs &args, const MstColumn &c)
{
    const QString name = QLatin1Char('@') + QString::fromLatin1(c.name);
    const QVariant v = args.value(name);
    switch (c.kind) {
    case ColKind::Text:
        return ArgText(v);
    case ColKind::Kept:
        // OwnRegNo and IndexNo are stored as empty strings rather than null when the argument is
        // absent or null.
        return v.isValid() && !v.isNull() ? v.toString() : QString(QLatin1String(""));
    case ColKind::Amount: {
        const QVariant n = ArgInt(v, name);
        return n.isNull() ? QVariant(qlonglong(0)) : n;
    }
    }
    // Not reached for the three kinds; it only satisfies the compiler's return check.
    return {};
}

// Appends one name and one value per kMstColumns entry, so the i-th name matches the i-th bind.
// Callers append more pairs after these and rely on that pairing.
QVariantList headerValues(const ProcArgs &args, QStringList &columns)
{
    QVariantList binds;
    for (const MstColumn &c : kMstColumns) {
        columns << QString::fromLatin1(c.name);
        binds << columnValue(args, c);
    }
    return binds;
}

// The unique index behind refuseTakenNumber.
const QString kTaxNumberIndex = QStringLiteral("UX_TaxMst_Number");

// The book and serial number of another invoice of the same month.
void refuseTakenNumber(DbSession &s, const ProcArgs &args, qint64 key)
{
    // A book number that comes back empty or null skips the check entirely, so invoices without a
    // book number are never compared.
    const QString book = ArgText(args.value(QStringLiteral("@BookNo"))).toString();
    const QString index = args.text(QStringLiteral("@IndexNo"));
    const QString date = args.text(QStringLiteral("@TMakeDt"));
    // TaxNumberTaken receives 0 from the insert and the invoice's own key from the update.
    if (!book.isEmpty() && TaxNumberTaken(s, book, index, date, key))
        RaiseError(kTaxNumberTakenText);
}

void checkMakeDate(const ProcArgs &args)
{
    // ISO parsing is combined with a length of exactly 10, so only the full yyyy-MM-dd form
    // passes. The exception names sI_TaxMst even when the update calls it.
    const QString date = args.text(QStringLiteral("@TMakeDt")).trimmed();
    if (!QDate::fromString(date, Qt::ISODate).isValid() || date.size() != 10)
        throw DbException(DbErr::CantConvert, QStringLiteral("@TMakeDt : 값의 형식이 올바르지 않습니다."),
                          QStringLiteral("sI_TaxMst"));
}

qint64 nextTaxCd(DbSession &s)
{
    // The fallback given to DbNextNumber reads the largest TaxCd in use, or 0 when TaxMst is
    // empty.
    return DbNextNumber(s, QStringLiteral("TaxMst.TaxCd"), [&s] {
        return s.scalar(QStringLiteral("SELECT COALESCE(max(TaxCd), 0) FROM TaxMst")).toLongLong();
    });
}

// The service's number belongs to the invoice stored with it, for good.
void claimETaxNumber(DbSession &s, const ProcArgs &args, qint64 key)
{
    // Nothing is claimed when @ETaxNo is absent or ArgText gives null.
    const QVariant number = args.has(QStringLiteral("@ETaxNo")) ? ArgText(args.value(QStringLiteral("@ETaxNo"))) : QVariant();
    // Only a log row with no invoice yet is assigned, so a number already tied to another invoice
    // keeps its owner.
    if (!number.isNull())
        s.exec(QStringLiteral("UPDATE TaxETaxIssue SET TaxCd = ? WHERE ETaxNo = ? AND TaxCd IS NULL"), {key, number});
}

Recordset insertTaxMst(DbSession &s, ProcArgs &args)
{
    // The date is checked before the transaction opens, so a malformed date throws without any
    // database work.
    checkMakeDate(args);
    QStringList columns;
    QVariantList binds = headerValues(args, columns);
    // The number check, the key, the insert and the claim all share this transaction; commit is
    // reached only when each of them succeeds.
    DbTransaction tx(s);
    // The number is checked before a key is taken. ExecUnique below is also given the same unique
    // index name and message.
    refuseTakenNumber(s, args, 0);
    const qint64 key = nextTaxCd(s);
    columns << QStringLiteral("TaxCd") << QStringLiteral("AdminCd") << QStringLiteral("RegDt");
    binds << key << ArgText(args.value(QStringLiteral("@AdminCd"))) << NowText(s);
    // One placeholder per column: 35 header columns plus the 3 appended make 38, so marks is 37
    // copies of "?, " followed by a final "?".
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?');
    ExecUnique(s, QStringLiteral("INSERT INTO TaxMst (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks),
               binds, kTaxNumberIndex, kTaxNumberTakenText);
    // Claimed after the row exists and before commit, so the log link and the invoice are
    // committed together.
    claimETaxNumber(s, args, key);
    tx.commit();
    // Hands the new key back to the caller as the output @TaxCd.
    args.setOutput(QStringLiteral("@TaxCd"), key);
    return {};
}

// An update moves AgentCd to the channel of the user who saves and keeps the
// creator and the creation time.
Recordset updateTaxMst(DbSession &s, ProcArgs &args)
{
    checkMakeDate(args);
    // A key that ArgInt gives as null is reported as not found before any statement runs.
    const QVariant key = ArgInt(args.value(QStringLiteral("@TaxCd")), QStringLiteral("@TaxCd"));
    if (key.isNull())
        RaiseError(kTaxNotFoundText);
    QStringList columns;
    QVariantList binds = headerValues(args, columns);
    DbTransaction tx(s);
    refuseTakenNumber(s, args, key.toLongLong());
    columns << QStringLiteral("UpdateAdminCd") << QStringLiteral("UpdateDt");
    // Binds gain three values but columns only two, because the last bind is the key for WHERE.
    // With 35 header columns, that gives 37 SET entries and 38 binds.
    binds << ArgText(args.value(QStringLiteral("@AdminCd"))) << NowText(s) << key;
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    // Zero changed rows means no invoice has this key. The error is raised before commit.
    if (ExecUnique(s, QStringLiteral("UPDATE TaxMst SET %1 WHERE TaxCd = ?").arg(sets.join(QStringLiteral(", "))), binds,
                   kTaxNumberIndex, kTaxNumberTakenText)
        == 0)
        RaiseError(kTaxNotFoundText);
    claimETaxNumber(s, args, key.toLongLong());
    tx.commit();
    args.setOutput(QStringLiteral("@TaxCd"), key);
    return {};
}

// The invoice's key: the sole argument of the single-invoice procedures and
// the first of sI_TaxSub's.
static_assert(TaxItemArg::Key == kSoleArg);
// Reads the first positional argument, not a named one. A key that ArgInt gives as null makes
// "TaxCd = ?" match no row.
QVariant keyArg(const ProcArgs &args)
{
    return ArgInt(args.at(kSoleArg), QStringLiteral("TaxCd"));
}

// One invoice by its number; none outside the logged-in user's scope.
Recordset getTaxMst(DbSession &s, ProcArgs &args)
{
    // The key is added before ScopeOwners narrows by AgentCd, so an invoice outside the user's
    // scope returns an empty set rather than an error.
    SqlFilter scope;
    scope.add(QStringLiteral("TaxCd = ?"), {keyArg(args)});
    ScopeOwners(scope, QStringLiteral("AgentCd"), OwnerColumn::GroupOrChannel, false);
    // WithFields receives the names in SELECT order. TTaxTypeNm is derived: '1' gives 면세 and
    // anything else, null included, gives 과세. Counterpart columns are renamed with a T prefix and
    // own-company columns with Z_.
    return WithFields(
        s.query(QStringLiteral(
                    "SELECT TaxCd, TMakeType, OwnRegNo, CorpCd, CustCd, BookNo, IndexNo, TMakeDt, TVatType, TPutType, "
                    "TTaxType, CASE WHEN TTaxType = '1' THEN '면세' ELSE '과세' END AS TTaxTypeNm, PutAmt, PutVatAmt, "
                    "PutTAmt, CashAmt1, CashAmt2, CashAmt3, CashAmt4, ETaxNo, E_Tax_Status, AgentCd, AdminCd, "
                    "UpdateAdminCd, Remark, RegDt, UpdateDt, Tar_OwnRegNo AS TOwnRegNo, Tar_CorpNm AS TCustNm, "
                    "Tar_RePreNm AS TRePreNm, Tar_Address AS TAddress, Tar_UpTae AS TUpTae, Tar_JongMok AS TJongMok, "
                    "Tar_StraffNm AS TStraffNm, Tar_Email AS TEmail, Tar_HTelNo AS THTelNo, Self_OwnRegNo AS "
                    "Z_OwnRegNo, Self_CorpNm AS Z_CompanyNm, Self_RePreNm AS Z_RepreNm, Self_Address AS Z_Address, "
                    "Self_UpTae AS Z_Uptae, Self_JongMok AS Z_JongMok FROM TaxMst")
                    + scope.where(),
                scope.binds),
        {QStringLiteral("TaxCd"),      QStringLiteral("TMakeType"),     QStringLiteral("OwnRegNo"),
         QStringLiteral("CorpCd"),     QStringLiteral("CustCd"),        QStringLiteral("BookNo"),
         QStringLiteral("IndexNo"),    QStringLiteral("TMakeDt"),       QStringLiteral("TVatType"),
         QStringLiteral("TPutType"),   QStringLiteral("TTaxType"),      QStringLiteral("TTaxTypeNm"),
         QStringLiteral("PutAmt"),     QStringLiteral("PutVatAmt"),     QStringLiteral("PutTAmt"),
         QStringLiteral("CashAmt1"),   QStringLiteral("CashAmt2"),      QStringLiteral("CashAmt3"),
         QStringLiteral("CashAmt4"),   QStringLiteral("ETaxNo"),        QStringLiteral("E_Tax_Status"),
         QStringLiteral("AgentCd"),    QStringLiteral("AdminCd"),       QStringLiteral("UpdateAdminCd"),
         QStringLiteral("Remark"),     QStringLiteral("RegDt"),         QStringLiteral("UpdateDt"),
         QStringLiteral("TOwnRegNo"),  QStringLiteral("TCustNm"),       QStringLiteral("TRePreNm"),
         QStringLiteral("TAddress"),   QStringLiteral("TUpTae"),        QStringLiteral("TJongMok"),
         QStringLiteral("TStraffNm"),  QStringLiteral("TEmail"),        QStringLiteral("THTelNo"),
         QStringLiteral("Z_OwnRegNo"), QStringLiteral("Z_CompanyNm"),   QStringLiteral("Z_RepreNm"),
         QStringLiteral("Z_Address"),  QStringLiteral("Z_Uptae"),       QStringLiteral("Z_JongMok")});
}

// Returns the items in TaxSortIndex order. An unknown key gives an empty set with the same fields,
// and no owner scope is applied here.
Recordset taxItems(DbSession &s, ProcArgs &args)
{
    return WithFields(s.query(QStringLiteral("SELECT TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TStand, TUnit, TCnt, "
                                             "TDAmt, TPAmt, TVAmt, AdminCd, SourceKey, RegDt FROM TaxSub "
                                             "WHERE TaxCd = ? ORDER BY TaxSortIndex"),
                              {keyArg(args)}),
                      {QStringLiteral("TaxCd"), QStringLiteral("TaxSortIndex"), QStringLiteral("TaxSubDt"),
                       QStringLiteral("TaxSubDtNm"), QStringLiteral("TStand"), QStringLiteral("TUnit"),
                       QStringLiteral("TCnt"), QStringLiteral("TDAmt"), QStringLiteral("TPAmt"),
                       QStringLiteral("TVAmt"), QStringLiteral("AdminCd"), QStringLiteral("SourceKey"),
                       QStringLiteral("RegDt")});
}

// The payments that the invoice's items were picked from go back to not
// issued; the items that are written again mark theirs anew.
void releasePayments(DbSession &s, const QVariant &key)
{
    // Only items with a SourceKey affect payments. This must run while the items still exist,
    // because the subquery reads them.
    s.exec(QStringLiteral("UPDATE OrderPayment SET TaxStatus = '0' WHERE OrderPayID IN "
                          "(SELECT SourceKey FROM TaxSub WHERE TaxCd = ? AND SourceKey IS NOT NULL)"),
           {key});
}

Recordset deleteTaxItems(DbSession &s, ProcArgs &args)
{
    // Payments are released before the delete so the subquery can still find the items' SourceKey
    // values.
    releasePayments(s, keyArg(args));
    s.exec(QStringLiteral("DELETE FROM TaxSub WHERE TaxCd = ?"), {keyArg(args)});
    return {};
}

// The arguments as TaxItemArg names them.
Recordset insertTaxItem(DbSession &s, ProcArgs &args)
{
    namespace Arg = TaxItemArg;
    // Accepts yyyy-MM-dd, or an 8-character form with a two-digit year that gets "20" prepended;
    // the result is then checked like any other value.
    QString date = args.text(Arg::Date).trimmed();
    if (date.size() == 8) // a two-digit year
        date.prepend(QStringLiteral("20"));
    if (date.size() != 10 || !QDate::fromString(date, Qt::ISODate).isValid())
        RaiseError(kTaxItemDateText);
    // Binds follow the INSERT column order: key, position, date, name, standard and unit come
    // first, then the numbers.
    QVariantList binds{keyArg(args), ArgInt(args.at(Arg::Position), QStringLiteral("TaxSortIndex")), date,
                       ArgText(args.at(Arg::Name)), ArgText(args.at(Arg::Standard)), ArgText(args.at(Arg::Unit))};
    // Quantity, unit price, supply and VAT are each stored as 0 when ArgInt gives null.
    for (int i : {Arg::Quantity, Arg::UnitPrice, Arg::Supply, Arg::Vat}) {
        const QVariant n = ArgInt(args.at(i), QStringLiteral("TaxSub"));
        binds << (n.isNull() ? QVariant(qlonglong(0)) : n);
    }
    const QVariant source = ArgText(args.at(Arg::SourceKey));
    // The registration time is optional by position. When fewer arguments are passed, or the value
    // is null, the current time from NowText is used.
    const QVariant registered = args.count() > Arg::Registered ? ArgText(args.at(Arg::Registered)) : QVariant();
    // AdminCd and RegDt are bound before SourceKey, even though SourceKey was read first, to match
    // the column list.
    binds << ArgText(args.at(Arg::Admin)) << (registered.isNull() ? QVariant(NowText(s)) : registered) << source;
    s.exec(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TStand, TUnit, TCnt, TDAmt, "
                          "TPAmt, TVAmt, AdminCd, RegDt, SourceKey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           binds);
    // The payment is marked '1' only when the header's TMakeType is '1'. For other kinds, the item
    // keeps its SourceKey and the payment keeps its status.
    if (!source.isNull())
        s.exec(QStringLiteral("UPDATE OrderPayment SET TaxStatus = '1' WHERE OrderPayID = ? AND EXISTS "
                              "(SELECT 1 FROM TaxMst WHERE TaxCd = ? AND TMakeType = '1')"),
               {source, keyArg(args)});
    return {};
}

Recordset deleteTax(DbSession &s, ProcArgs &args)
{
    // Release, number keeping, item delete and header delete share one transaction, and commit
    // follows only the last of them.
    DbTransaction tx(s);
    releasePayments(s, keyArg(args));
    // Its number stays its own after it is gone (numbers stored before they
    // were claimed on saving).
    s.exec(QStringLiteral("UPDATE TaxETaxIssue SET TaxCd = ? WHERE TaxCd IS NULL AND ETaxNo = "
                          "(SELECT ETaxNo FROM TaxMst WHERE TaxCd = ?)"),
           {keyArg(args), keyArg(args)});
    // Items are deleted after their payments were released above and before the header row.
    s.exec(QStringLiteral("DELETE FROM TaxSub WHERE TaxCd = ?"), {keyArg(args)});
    // An invoice that is already gone is not reported as deleted.
    if (s.exec(QStringLiteral("DELETE FROM TaxMst WHERE TaxCd = ?"), {keyArg(args)}) == 0)
        RaiseError(kTaxNotFoundText);
    tx.commit();
    return {};
}

} // namespace

// Binds each procedure name to its handler, then adds the list procedures from TaxLists.
void RegisterTaxProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_TaxMst"), getTaxMst);
    RegisterProcedure(QStringLiteral("sR_TaxSub"), taxItems);
    RegisterProcedure(QStringLiteral("sI_TaxMst"), insertTaxMst);
    RegisterProcedure(QStringLiteral("sU_TaxMst"), updateTaxMst);
    RegisterProcedure(QStringLiteral("sD_TaxSub"), deleteTaxItems);
    RegisterProcedure(QStringLiteral("sI_TaxSub"), insertTaxItem);
    RegisterProcedure(QStringLiteral("sD_TAX"), deleteTax);
    RegisterTaxListProcedures();
}
