/*
 * Keeps tax invoices in the database through stored procedures, as one header row and its item
 * rows. Saving runs in one transaction: it inserts or updates the header, reads back the current
 * items, deletes them and inserts the form's items in order. Each item left unchanged at its
 * position keeps the fields the form does not hold. Loading rebuilds a TaxInvoice from the header
 * and its items, and a separate query checks a book and serial number against the other invoices
 * of the month.
 */
#include "TaxStore.h"

#include "Db.h"
#include "PositionalArgs.h"
#include "ProcSupport.h"

namespace {
// Named arguments of sI_TaxMst and sU_TaxMst, each name given an '@' prefix. @TaxCd is passed only
// for an update (key above zero); for an insert the save reads the new key back from the arguments
// as @TaxCd after the call.
QVector<DbParam> headerParams(const TaxInvoice &inv, qint64 key, const QString &agentId, const QString &adminId)
{
    QVector<DbParam> p;
    const auto add = [&p](const char *name, const QVariant &value) {
        DbParam d;
        d.name = QLatin1Char('@') + QString::fromLatin1(name);
        d.value = value;
        p.push_back(d);
    };
    static const char *const selfNames[6] = {"Self_OwnRegNo", "Self_CorpNm", "Self_RePreNm",
                                             "Self_Address",  "Self_UpTae",  "Self_JongMok"};
    static const char *const targetNames[6] = {"Tar_OwnRegNo", "Tar_CorpNm", "Tar_RePreNm",
                                               "Tar_Address",  "Tar_UpTae",  "Tar_JongMok"};
    if (key > 0)
        add("TaxCd", key);
    // '0' for a purchase, '1' otherwise; loading maps '0' back to kind "IN" and anything else to
    // "OUT".
    add("TMakeType", inv.isPurchase() ? QStringLiteral("0") : QStringLiteral("1"));
    add("OwnRegNo", inv.ownRegNo);
    add("CorpCd", ArgText(inv.corpCd));
    // The customer code is sent only when the company code is blank; with a company code this
    // argument is a null value.
    add("CustCd", inv.corpCd.trimmed().isEmpty() ? ArgText(inv.custCd) : QVariant());
    // The two name tables run in the same field order, so index i of self and of target lands on
    // matching arguments.
    for (int i = 0; i < 6; ++i) {
        add(selfNames[i], ArgText(inv.self[size_t(i)]));
        add(targetNames[i], ArgText(inv.target[size_t(i)]));
    }
    add("Tar_StraffNm", ArgText(inv.staffNm));
    add("Tar_Email", ArgText(inv.email));
    add("Tar_HTelNo", ArgText(inv.telNo));
    add("BookNo", ArgText(inv.bookNo));
    add("IndexNo", inv.indexNo.trimmed());
    add("TMakeDt", inv.makeDt);
    add("TVatType", inv.vatType);
    add("TPutType", inv.putType);
    add("TTaxType", inv.taxType);
    add("PutAmt", inv.putAmt);
    add("PutVatAmt", inv.putVatAmt);
    add("PutTAmt", inv.putTAmt);
    add("CashAmt1", inv.cash[0]);
    add("CashAmt2", inv.cash[1]);
    add("CashAmt3", inv.cash[2]);
    add("CashAmt4", inv.cash[3]);
    add("ETaxNo", ArgText(inv.eTaxNo));
    add("AgentCd", ArgText(agentId));
    add("AdminCd", ArgText(adminId));
    add("Remark", ArgText(inv.remark));
    return p;
}

QString trimmedText(const Recordset &r, const char *field)
{
    return r.Text(QString::fromLatin1(field)).trimmed();
}

// The item of the current row of sR_TaxSub.
TaxItem itemOf(const Recordset &items)
{
    TaxItem item;
    item.date = trimmedText(items, "TaxSubDt");
    item.name = trimmedText(items, "TaxSubDtNm");
    item.unit = trimmedText(items, "TUnit");
    item.count = items.Value(QStringLiteral("TCnt")).toLongLong();
    item.unitPrice = items.Value(QStringLiteral("TDAmt")).toLongLong();
    item.supply = items.Value(QStringLiteral("TPAmt")).toLongLong();
    item.vat = items.Value(QStringLiteral("TVAmt")).toLongLong();
    item.sourceKey = trimmedText(items, "SourceKey");
    return item;
}

} // namespace

qint64 SaveTaxInvoice(DbSession &s, const TaxInvoice &invoice, qint64 key, const QString &agentId,
                      const QString &adminId)
{
    // Every call below runs inside this transaction, and the commit comes only after the last item
    // is inserted.
    DbTransaction tx(s);
    ProcArgs header(headerParams(invoice, key, agentId, adminId));
    CallProcedure(s, key > 0 ? QStringLiteral("sU_TaxMst") : QStringLiteral("sI_TaxMst"), header);
    const qint64 saved = key > 0 ? key : header.value(QStringLiteral("@TaxCd")).toLongLong();
    // The items are written anew; one the save leaves as it was keeps its
    // standard (which the form does not show), staff and registration.
    struct Stored {
        TaxItem item;
        QVariant standard, admin, registered;
    };
    // The old items are read before they are deleted, since the delete loses their standard, staff
    // code and registration stamp, which only this snapshot can carry over.
    std::vector<Stored> before;
    ProcArgs itemArgs(QVariantList{saved});
    for (Recordset items = CallProcedure(s, QStringLiteral("sR_TaxSub"), itemArgs); !items.Eof(); items.MoveNext())
        before.push_back({itemOf(items), items.Value(QStringLiteral("TStand")), items.Value(QStringLiteral("AdminCd")),
                          items.Value(QStringLiteral("RegDt"))});
    ProcArgs removal(QVariantList{saved});
    CallProcedure(s, QStringLiteral("sD_TaxSub"), removal);
    int position = 0;
    for (const TaxItem &item : invoice.items) {
        // Items are matched by position, not by content: new item i keeps old item i's stored
        // fields only if the two compare equal. With old items A, B and new items A, C, A keeps
        // its standard, staff and stamp while C gets no standard, the current adminId and no
        // stamp; putting a new item first shifts every position and so counts all items as
        // changed.
        const bool unchanged = size_t(position) < before.size() && before[size_t(position)].item == item;
        const Stored kept = unchanged ? before[size_t(position)] : Stored{item, {}, ArgText(adminId), {}};
        using namespace TaxItemArg;
        PositionalArgs<Index> a;
        a[Key] = saved;
        // Positions are written from 1 in the order of invoice.items.
        a[Position] = ++position;
        a[Date] = item.date;
        a[Name] = item.name;
        a[Standard] = kept.standard;
        a[Unit] = item.unit;
        a[Quantity] = item.count;
        a[UnitPrice] = item.unitPrice;
        a[Supply] = item.supply;
        a[Vat] = item.vat;
        a[Admin] = kept.admin;
        a[SourceKey] = ArgText(item.sourceKey);
        a[Registered] = kept.registered;
        ProcArgs row(a.list());
        CallProcedure(s, QStringLiteral("sI_TaxSub"), row);
    }
    tx.commit();
    return saved;
}

std::optional<TaxInvoice> LoadTaxInvoice(DbSession &s, qint64 key)
{
    ProcArgs args(QVariantList{key});
    Recordset r = CallProcedure(s, QStringLiteral("sGet_TaxMst"), args);
    if (r.RecordCount() == 0)
        return std::nullopt;
    r.MoveFirst();
    TaxInvoice inv;
    inv.kind = trimmedText(r, "TMakeType") == QLatin1String("0") ? QStringLiteral("IN") : QStringLiteral("OUT");
    inv.ownRegNo = r.Text(QStringLiteral("OwnRegNo"));
    inv.corpCd = trimmedText(r, "CorpCd");
    inv.custCd = trimmedText(r, "CustCd");
    static const char *const own[6] = {"Z_OwnRegNo", "Z_CompanyNm", "Z_RepreNm", "Z_Address", "Z_Uptae", "Z_JongMok"};
    static const char *const target[6] = {"TOwnRegNo", "TCustNm", "TRePreNm", "TAddress", "TUpTae", "TJongMok"};
    for (size_t i = 0; i < 6; ++i) {
        inv.self[i] = trimmedText(r, own[i]);
        inv.target[i] = trimmedText(r, target[i]);
    }
    inv.staffNm = trimmedText(r, "TStraffNm");
    inv.email = trimmedText(r, "TEmail");
    inv.telNo = trimmedText(r, "THTelNo");
    inv.bookNo = trimmedText(r, "BookNo");
    inv.indexNo = trimmedText(r, "IndexNo");
    inv.makeDt = trimmedText(r, "TMakeDt");
    inv.vatType = trimmedText(r, "TVatType");
    inv.putType = trimmedText(r, "TPutType");
    inv.taxType = trimmedText(r, "TTaxType");
    inv.putAmt = r.Value(QStringLiteral("PutAmt")).toLongLong();
    inv.putVatAmt = r.Value(QStringLiteral("PutVatAmt")).toLongLong();
    inv.putTAmt = r.Value(QStringLiteral("PutTAmt")).toLongLong();
    for (int i = 0; i < 4; ++i)
        inv.cash[size_t(i)] = r.Value(QStringLiteral("CashAmt%1").arg(i + 1)).toLongLong();
    inv.eTaxNo = trimmedText(r, "ETaxNo");
    inv.remark = trimmedText(r, "Remark");

    ProcArgs itemArgs(QVariantList{key});
    Recordset items = CallProcedure(s, QStringLiteral("sR_TaxSub"), itemArgs);
    for (items.MoveFirst(); !items.Eof(); items.MoveNext())
        inv.items.push_back(itemOf(items));
    return inv;
}

// True when another invoice has the same trimmed book and serial number and a date with the same
// first seven characters, the year and month of a yyyy-mm-dd date; exceptKey leaves out the
// invoice being edited.
bool TaxNumberTaken(DbSession &s, const QString &bookNo, const QString &indexNo, const QString &makeDt,
                    qint64 exceptKey)
{
    return s.scalar(QStringLiteral("SELECT TaxCd FROM TaxMst WHERE BookNo = ? AND IndexNo = ? "
                                   "AND substr(TMakeDt, 1, 7) = ? AND TaxCd <> ? LIMIT 1"),
                    {bookNo.trimmed(), indexNo.trimmed(), makeDt.left(7), exceptKey})
        .isValid();
}
