/*
 * Registers a schema and the stored procedures for two areas: a log of numbers issued by the
 * electronic tax invoice service, and a cash book of receipts and payments. sI_TaxETaxIssue fills
 * the log. sGet_TaxETaxPending finds a logged number that no invoice holds, and sU_TaxETaxStatus
 * copies a service state onto the invoices with that number. Cash entries are checked and
 * normalised by cashValues, whose ten values line up with kCashColumns for both the insert and the
 * update. NamedArgs builds named parameter lists for callers.
 */
#include "procedures_etc.h"

#include "Db.h"
#include "DbSchema.h"
#include "ProcSupport.h"

#include <QDate>

extern const char *const kTaxEtcSchema;

namespace {

// ---- electronic tax invoice issue log ----

Recordset insertETaxIssue(DbSession &s, ProcArgs &args)
{
    // A number made only of spaces is refused after trimming.
    const QString number = args.text(QStringLiteral("@ETaxNo")).trimmed();
    if (number.isEmpty())
        RaiseError(QStringLiteral("문서번호가 없습니다."));
    const QVariant key = ArgInt(args.value(QStringLiteral("@TaxCd")), QStringLiteral("@TaxCd"));
    // Thousands separators are removed before parsing, so "1,100,000" becomes 1100000. A null
    // result is stored as 0.
    QVariant total = ArgInt(ArgText(QString(args.text(QStringLiteral("@PutTAmt"))).remove(u',')),
                            QStringLiteral("@PutTAmt"));
    DbTransaction tx(s);
    // A number already in the log is not inserted again, so a repeat call keeps the first row's
    // details. The TaxMst update below still runs either way.
    if (!s.scalar(QStringLiteral("SELECT ETaxNo FROM TaxETaxIssue WHERE ETaxNo = ?"), {number}).isValid()) {
        s.exec(QStringLiteral("INSERT INTO TaxETaxIssue (ETaxNo, TaxCd, TMakeType, BookNo, IndexNo, TMakeDt, "
                              "Tar_OwnRegNo, Tar_CorpNm, PutTAmt, AdminCd, IssueDt) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, key, args.text(QStringLiteral("@TMakeType")), ArgText(args.value(QStringLiteral("@BookNo"))),
                ArgText(args.value(QStringLiteral("@IndexNo"))), ArgText(args.value(QStringLiteral("@TMakeDt"))),
                ArgText(args.value(QStringLiteral("@Tar_OwnRegNo"))),
                ArgText(args.value(QStringLiteral("@Tar_CorpNm"))), total.isNull() ? QVariant(qlonglong(0)) : total,
                ArgText(args.value(QStringLiteral("@AdminCd"))), NowText(s)});
    }
    // A stored invoice keeps its number at once, whatever its registration does.
    if (!key.isNull())
        s.exec(QStringLiteral("UPDATE TaxMst SET ETaxNo = ? WHERE TaxCd = ? AND (ETaxNo IS NULL OR ETaxNo = '')"),
               {number, key});
    tx.commit();
    return {};
}

// The newest number given for the invoice's date, book number and serial
// that no invoice has carried: one that a stored invoice took (and may have
// lost to a delete since) is never handed on.
Recordset pendingETaxIssue(DbSession &s, ProcArgs &args)
{
    // Matches on the first seven characters of the trimmed date (yyyy-MM), plus book and serial
    // number. Ties are broken by the newest IssueDt, then by the highest number.
    return WithFields(
        s.query(QStringLiteral("SELECT i.ETaxNo FROM TaxETaxIssue i WHERE substr(i.TMakeDt, 1, 7) = ? "
                               "AND i.BookNo = ? AND i.IndexNo = ? AND i.TaxCd IS NULL "
                               "AND NOT EXISTS (SELECT 1 FROM TaxMst m WHERE m.ETaxNo = i.ETaxNo) "
                               "ORDER BY i.IssueDt DESC, i.ETaxNo DESC LIMIT 1"),
                {args.text(ETaxPendingArg::MakeDate).trimmed().left(7), args.text(ETaxPendingArg::BookNo).trimmed(),
                 args.text(ETaxPendingArg::IndexNo).trimmed()}),
        {QStringLiteral("ETaxNo")});
}

Recordset updateETaxStatus(DbSession &s, ProcArgs &args)
{
    // Only the first character of the state is stored. An empty number or state changes nothing;
    // otherwise every invoice carrying the number gets the state.
    const QString number = args.text(ETaxStatusArg::Number).trimmed();
    const QString state = args.text(ETaxStatusArg::State).trimmed().left(1);
    if (!number.isEmpty() && !state.isEmpty())
        s.exec(QStringLiteral("UPDATE TaxMst SET E_Tax_Status = ? WHERE ETaxNo = ?"), {state, number});
    return {};
}

// ---- cash book ----

// CashCodeSub's group of an entry kind: 1 receipts, 2 payments.
int subjectGroup(const QString &cashType)
{
    // Any kind other than "1", an empty one included, maps to group 1.
    return cashType == QLatin1String("1") ? 2 : 1;
}

Recordset getCashPayment(DbSession &s, ProcArgs &args)
{
    // The join chooses the subject group with the same rule as subjectGroup. LEFT JOINs keep the
    // entry when its subject, pay type or users are missing, leaving their names null.
    return WithFields(
        s.query(QStringLiteral(
                    "SELECT c.CashCd, c.CashType, c.CashDt, c.CashTypeCd, s.CashSubNm, c.CashTargetNm, c.CashIAmt, "
                    "c.CashOAmt, c.TaxAmt, c.CashPayType, b.Value1 AS CashPayTypeNm, c.CustCd, c.Remark, c.RegDt, "
                    "a.AdminNm, c.UpdateDt, u.AdminNm AS UpdateAdminNm "
                    "FROM CashPayment c "
                    "LEFT JOIN CashCodeSub s ON s.CashMstCd = CASE WHEN c.CashType = '1' THEN 2 ELSE 1 END "
                    "AND s.CashSubCd = c.CashTypeCd "
                    "LEFT JOIN BasicCode b ON b.BasicCd = c.CashPayType "
                    "LEFT JOIN Admin a ON a.AdminID = c.AdminCd "
                    "LEFT JOIN Admin u ON u.AdminID = c.UpdateAdminCd WHERE c.CashCd = ?"),
                {args.text(kSoleArg).trimmed()}),
        {QStringLiteral("CashCd"), QStringLiteral("CashType"), QStringLiteral("CashDt"), QStringLiteral("CashTypeCd"),
         QStringLiteral("CashSubNm"), QStringLiteral("CashTargetNm"), QStringLiteral("CashIAmt"),
         QStringLiteral("CashOAmt"), QStringLiteral("TaxAmt"), QStringLiteral("CashPayType"),
         QStringLiteral("CashPayTypeNm"), QStringLiteral("CustCd"), QStringLiteral("Remark"), QStringLiteral("RegDt"),
         QStringLiteral("AdminNm"), QStringLiteral("UpdateDt"), QStringLiteral("UpdateAdminNm")});
}

// Throws CantConvert naming the argument and CashPayment; it never returns.
[[noreturn]] void badValue(const char *name)
{
    throw DbException(DbErr::CantConvert, QString::fromLatin1(name) + QStringLiteral(" : 값의 형식이 올바르지 않습니다."),
                      QStringLiteral("CashPayment"));
}

QVariant amountArg(const ProcArgs &args, const char *name)
{
    // Commas are stripped, so "12,000" gives 12000, and a lone "-" counts as 0. Any other text
    // goes to ArgInt as it is.
    const QString text = QString(args.text(QString::fromLatin1(name))).remove(u',').trimmed();
    if (text == QLatin1String("-"))
        return qlonglong(0);
    return ArgInt(text, QString::fromLatin1(name));
}

// The columns of an entry as the two saves write them, checked.
QVariantList cashValues(DbSession &s, const ProcArgs &args)
{
    // Checks run in the order date, kind, subject, amount, pay type, target, so the first failing
    // one is the one reported.
    const QString date = args.text(QStringLiteral("@CashDt")).trimmed();
    if (date.size() != 10 || !QDate::fromString(date, Qt::ISODate).isValid())
        badValue("@CashDt");
    const QString type = args.text(QStringLiteral("@CashType")).trimmed();
    if (type != QLatin1String("0") && type != QLatin1String("1"))
        badValue("@CashType");
    // The subject must exist in the group for the kind: kind "0" looks in group 1 and kind "1" in
    // group 2.
    const QVariant subject = ArgInt(args.value(QStringLiteral("@CashTypeCd")), QStringLiteral("@CashTypeCd"));
    if (subject.isNull()
        || !s.scalar(QStringLiteral("SELECT CashSubCd FROM CashCodeSub WHERE CashMstCd = ? AND CashSubCd = ?"),
                     {subjectGroup(type), subject})
                .isValid())
        RaiseError(kCashSubjectText);
    QVariant in = amountArg(args, "@CashIAmt");
    QVariant out = amountArg(args, "@CashOAmt");
    // Only the amount for the entry's kind is required, and the other side is forced to 0. For
    // example, a receipt ("0") with CashIAmt 5000 and CashOAmt 3000 is saved as 5000 and 0.
    const QVariant &amount = type == QLatin1String("0") ? in : out;
    if (amount.isNull())
        badValue(type == QLatin1String("0") ? "@CashIAmt" : "@CashOAmt");
    (type == QLatin1String("0") ? out : in) = qlonglong(0);
    const QVariant payType = ArgText(args.value(QStringLiteral("@CashPayType")));
    // The pay type must exist as a BasicCode of type '03'.
    if (payType.isNull()
        || !s.scalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicCd = ? AND BasicType = '03'"), {payType})
                .isValid())
        badValue("@CashPayType");
    const QVariant target = ArgText(args.value(QStringLiteral("@CashTargetNm")));
    if (target.isNull())
        badValue("@CashTargetNm");
    // Returns ten values in kCashColumns order. TaxAmt goes through amountArg but is not required.
    return {date, type, subject, in, out, amountArg(args, "@TaxAmt"), payType,
            ArgText(args.value(QStringLiteral("@CustCd"))), target, ArgText(args.value(QStringLiteral("@Remark")))};
}

// Used for both the insert's column list and the update's SET list, so its order must match the
// values from cashValues.
const QStringList kCashColumns{QStringLiteral("CashDt"),      QStringLiteral("CashType"),
                               QStringLiteral("CashTypeCd"),  QStringLiteral("CashIAmt"),
                               QStringLiteral("CashOAmt"),    QStringLiteral("TaxAmt"),
                               QStringLiteral("CashPayType"), QStringLiteral("CustCd"),
                               QStringLiteral("CashTargetNm"), QStringLiteral("Remark")};

Recordset insertCashPayment(DbSession &s, ProcArgs &args)
{
    // Validation and key generation run inside the transaction. DbNextKey is given the prefix CP,
    // width 11, and a fallback that reads the highest key in use.
    DbTransaction tx(s);
    QVariantList binds = cashValues(s, args);
    const QString key = DbNextKey(
        s, QStringLiteral("CashPayment.CashCd"), QStringLiteral("CP"), 11,
        [&s] { return HighestKeyNumber(s, QStringLiteral("CashPayment"), QStringLiteral("CashCd"), QStringLiteral("CP"), 11); },
        kCashKeysExhaustedText);
    binds.prepend(key);
    binds << ArgText(args.value(QStringLiteral("@AdminCd"))) << NowText(s);
    // The binds are the key, the ten values, the admin and the time: 13 values for 13
    // placeholders.
    s.exec(QStringLiteral("INSERT INTO CashPayment (CashCd, %1, AdminCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?)")
               .arg(kCashColumns.join(QStringLiteral(", "))),
           binds);
    tx.commit();
    args.setOutput(QStringLiteral("@CashCd"), key);
    return {};
}

Recordset updateCashPayment(DbSession &s, ProcArgs &args)
{
    const QVariant key = ArgText(args.value(QStringLiteral("@CashCd")));
    // A key that ArgText gives as null is reported as not found before any validation.
    if (key.isNull())
        RaiseError(kCashNotFoundText);
    DbTransaction tx(s);
    QVariantList binds = cashValues(s, args);
    // Bind order is the ten values, then the updater and the time, then the key for WHERE.
    binds << ArgText(args.value(QStringLiteral("@AdminCd"))) << NowText(s) << key;
    QStringList sets;
    for (const QString &c : kCashColumns)
        sets << c + QStringLiteral(" = ?");
    // Zero changed rows means no entry has this key. The error is raised before commit.
    if (s.exec(QStringLiteral("UPDATE CashPayment SET %1, UpdateAdminCd = ?, UpdateDt = ? WHERE CashCd = ?")
                   .arg(sets.join(QStringLiteral(", "))),
               binds)
        == 0)
        RaiseError(kCashNotFoundText);
    tx.commit();
    return {};
}

// The named subjects of an entry kind ("0" receipt, "1" payment): number,
// code, name.
Recordset cashSubjects(DbSession &s, ProcArgs &args)
{
    // Subjects with a null or empty name are skipped. The rest are numbered from 1 in CashSubCd
    // order, so three rows get No 1, 2 and 3.
    Recordset rows = s.query(QStringLiteral("SELECT CashSubCd, CashSubNm FROM CashCodeSub WHERE CashMstCd = ? "
                                            "AND CashSubNm IS NOT NULL AND CashSubNm <> '' ORDER BY CashSubCd"),
                             {subjectGroup(args.text(kSoleArg).trimmed())});
    std::vector<QVariantList> out;
    int n = 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        out.push_back({++n, rows.Value(0), rows.Value(1)});
    return Recordset({QStringLiteral("No"), QStringLiteral("CashSubCd"), QStringLiteral("CashSubNm")}, std::move(out));
}

} // namespace

// Builds DbParam entries in the given order, converting each name from Latin-1 as written; no '@'
// is added.
QVector<DbParam> NamedArgs(std::initializer_list<std::pair<const char *, QVariant>> args)
{
    QVector<DbParam> p;
    p.reserve(qsizetype(args.size()));
    for (const auto &[name, value] : args) {
        DbParam d;
        d.name = QString::fromLatin1(name);
        d.value = value;
        p.push_back(d);
    }
    return p;
}

void RegisterTaxEtc()
{
    // The schema is registered before the procedures that use its tables.
    RegisterSchema(1310, QStringLiteral("tax-etc"), kTaxEtcSchema);
    RegisterProcedure(QStringLiteral("sI_TaxETaxIssue"), insertETaxIssue);
    RegisterProcedure(QStringLiteral("sGet_TaxETaxPending"), pendingETaxIssue);
    RegisterProcedure(QStringLiteral("sU_TaxETaxStatus"), updateETaxStatus);
    RegisterProcedure(QStringLiteral("sGet_CashPayment"), getCashPayment);
    RegisterProcedure(QStringLiteral("sI_CashPayment"), insertCashPayment);
    RegisterProcedure(QStringLiteral("sU_CashPayment"), updateCashPayment);
    RegisterProcedure(QStringLiteral("sR_CashCodeSub"), cashSubjects);
}
