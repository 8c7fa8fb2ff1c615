/*
 * Implements the stored procedures behind the invoice list and its pickers. There are two item
 * pickers (rental payments and purchased goods), the next serial number of a month, and the list's
 * totals and rows. The helpers turn ProcArgs into SqlFilter conditions that always include the
 * user's scope. filteredRows runs the query and maps each row into the grid's named fields. The
 * public helpers compute goods amounts, turn a picked grid row into an item, format list numbers
 * and choose the next serial.
 */
#include "TaxLists.h"

#include "CurrentUser.h"
#include "Db.h"
#include "ListPaging.h"
#include "ProcSupport.h"
#include "TaxAmounts.h"
#include "TaxService.h"

#include <cmath>
#include <functional>
#include <iterator>

namespace {

QString cell(const QStringList &cells, int col)
{
    // Columns are numbered from 1. Anything outside the list gives an empty text.
    return col >= 1 && col <= cells.size() ? cells.at(col - 1).trimmed() : QString();
}

// The search term of the pickers: hyphens are ignored on both sides.
QVariant searchTerm(const ProcArgs &args, int index)
{
    // "010-1234" becomes "0101234". A blank or null argument gives a null term, which adds no
    // condition.
    QString t = args.isNull(index) ? QString() : args.text(index).trimmed();
    t.remove(QLatin1Char('-'));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Any of the columns, hyphens removed, contains the term literally.
void anyContains(SqlFilter &f, const DbSession &s, const QStringList &columns, const QVariant &term)
{
    if (term.isNull())
        return;
    QStringList any;
    QVariantList binds;
    for (const QString &c : columns) {
        // Each column is compared with its hyphens removed, and the columns are joined with OR.
        // Each column gets its own bind of the same contains pattern.
        any << s.dialect().likeClause(QStringLiteral("REPLACE(%1, '-', '')").arg(c));
        binds << LikeContains(term.toString());
    }
    f.add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'), binds);
}

// The logged-in user's scope, whatever the window sent; for head office the
// agent id sent narrows: a channel to its rows, a sales group to the rows of
// its channels.
void agentScope(SqlFilter &f, const QString &column, const QVariant &sent)
{
    // The user's own scope always applies first, so a sent id can only narrow within it. Outside
    // head office the sent id is ignored.
    ScopeOwners(f, column, OwnerColumn::GroupOrChannel, false);
    const QVariant id = ArgText(sent);
    if (id.isNull() || !CurrentListScope().headOffice())
        return;
    // An id starting with 'H' is treated as a sales group and matches every channel whose HeadID
    // is that id. Any other id must equal the column.
    if (id.toString().startsWith(QLatin1Char('H')))
        f.add(column + QStringLiteral(" IN (SELECT AgentID FROM Agent WHERE HeadID = ?)"), {id});
    else
        f.add(column + QStringLiteral(" = ?"), {id});
}

// Payment dates of the range, both ends inclusive.
void paidRange(SqlFilter &f, const QString &column, const ProcArgs &args, int from, int to)
{
    f.dateRange(column, ArgDate(args, from), ArgDate(args, to));
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

using RowMap = std::function<QVariantList(const QVariantList &)>;

// The rows of select with the filter's conditions in orderBy's order, each
// turned by map, under fields. A picker's search reads one row past the rows
// it lists, so that it can tell there are more.
Recordset filteredRows(DbSession &s, const QString &select, const SqlFilter &f, const QString &orderBy, bool picker,
                       const QStringList &fields, const RowMap &map)
{
    QString sql = select + f.where() + QStringLiteral(" ORDER BY ") + orderBy;
    // The binds are copied so the limit can be appended without changing the filter.
    QVariantList binds = f.binds;
    if (picker) {
        sql += QStringLiteral(" LIMIT ?");
        // Asks for one row more than kPickerRowLimit, so the picker can tell that rows were left
        // out.
        binds << kPickerRowLimit + 1;
    }
    const Recordset r = s.query(sql, binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &v : r.Rows())
        rows.push_back(map(v));
    return Recordset(fields, std::move(rows));
}

// Card payments (PaidType 64) are never offered.
Recordset targetPayments(DbSession &s, ProcArgs &args)
{
    namespace Arg = TaxTargetPaymentArg;
    SqlFilter f;
    f.add(QStringLiteral("P.PaidType <> 64"));
    anyContains(f, s,
                {QStringLiteral("B.CUSTNM"), QStringLiteral("A.B_CustNm"), QStringLiteral("A.B_TelNo"),
                 QStringLiteral("B.TELNO"), QStringLiteral("B.HTELNO")},
                searchTerm(args, Arg::Text));
    const QVariant issued = ArgText(args.at(Arg::Issued));
    // "0" keeps only payments with TaxStatus '0', and any other value keeps the rest. With no
    // value both are listed.
    if (!issued.isNull())
        f.add(issued.toString() == QLatin1String("0") ? QStringLiteral("P.TaxStatus = '0'")
                                                      : QStringLiteral("P.TaxStatus <> '0'"));
    f.equal(QStringLiteral("P.PayStatus"), ArgText(args.at(Arg::PayStatus)));
    paidRange(f, QStringLiteral("P.PaidDt"), args, Arg::From, Arg::To);
    agentScope(f, QStringLiteral("A.RAgentCd"), args.at(Arg::Agent));
    return filteredRows(
        s,
        QStringLiteral("SELECT P.OrderPayID, P.RentKey, A.CustCd, P.TaxStatus, P.ReqMonth, P.PayStatus, P.PaidDt, "
                       "T.PayTypeNm, P.PaidAmt, A.RType, G.GoodNm, A.RentCnt, A.S_Dt, A.E_Dt, B.CUSTNM, B.HTELNO, "
                       "A.B_CustNm, A.B_TelNo, B.EMAIL, P.Remark FROM OrderPayment P "
                       "LEFT JOIN RentOrder A ON P.RentKey = A.RentKey LEFT JOIN Customer B ON A.CustCd = B.CUSTID "
                       "LEFT JOIN BasicPayCode T ON T.PayType = P.PayType LEFT JOIN Good_Sub G ON G.GoodCd = A.RGoodCd"),
        f, QStringLiteral("P.PaidDt DESC, P.RentKey, A.CustCd, P.TaxStatus"), true,
        {QStringLiteral("OrderPayID"), QStringLiteral("RentKey"), QStringLiteral("CustCd"),
         QStringLiteral("TaxStatusNm"), QStringLiteral("ReqMonth"), QStringLiteral("PayStatusNm"),
         QStringLiteral("PaidDt"), QStringLiteral("PayTypeNm"), QStringLiteral("PaidKind"), QStringLiteral("PaidAmt"),
         QStringLiteral("RTypeNm"), QStringLiteral("GoodNm"), QStringLiteral("RentCntNm"), QStringLiteral("Period"),
         QStringLiteral("CustNm"), QStringLiteral("CorpNm"), QStringLiteral("JuminNo"), QStringLiteral("HPhoneNo"),
         QStringLiteral("B_CustNm"), QStringLiteral("B_TelNo"), QStringLiteral("MailAddr"), QStringLiteral("Remark")},
        [](const QVariantList &v) -> QVariantList {
            // A ReqMonth of "yyyyMM" is shown as "yyyy/MM", and shorter text is shown as it
            // stands. PayStatus "0" and "1" have their own labels, and every other value gets the
            // third label.
            const QString month = text(v[4]);
            const QString pay = text(v[5]);
            const qint64 count = v[11].toLongLong();
            // The output has one value per field name, 22 in all. PaidKind, CorpNm and JuminNo are
            // always empty, and the period is the start and end dates joined by "~".
            return {v[0], v[1], v[2],
                    text(v[3]) == QLatin1String("0") ? QStringLiteral("미발행") : QStringLiteral("발행"),
                    month.size() >= 6 ? month.left(4) + QLatin1Char('/') + month.right(2) : month,
                    pay == QLatin1String("0")   ? QStringLiteral("입금")
                    : pay == QLatin1String("1") ? QStringLiteral("미수")
                                                : QStringLiteral("환불"),
                    v[6], text(v[7]), QVariant(), v[8], v[9], text(v[10]),
                    count > 1 ? QStringLiteral("%1개").arg(count) : QStringLiteral("단품"),
                    text(v[12]) + QLatin1Char('~') + text(v[13]), v[14], QString(), QString(), v[15], v[16], v[17],
                    v[18], v[19]};
        });
}

Recordset targetGoods(DbSession &s, ProcArgs &args)
{
    namespace Arg = TaxTargetGoodArg;
    SqlFilter f;
    anyContains(f, s,
                {QStringLiteral("B.CorpNm"), QStringLiteral("B.OwnRegNo"), QStringLiteral("B.RepreNm"),
                 QStringLiteral("B.TelNo1"), QStringLiteral("B.TelNo2"), QStringLiteral("B.HPhoneNo")},
                searchTerm(args, Arg::Text));
    paidRange(f, QStringLiteral("A.BuyDt"), args, Arg::From, Arg::To);
    agentScope(f, QStringLiteral("A.GoodAgentCd"), args.at(Arg::Agent));
    return filteredRows(
        s,
        QStringLiteral("SELECT A.GoodCd, A.BuyDt, B.CorpNm, A.GoodMNo, A.GoodNm, LV.Value1, UN.Value1, A.SerialNo, "
                       "A.BuyVat, A.BuyAmt, AG.AgentNm, A.GoodAgentCd, A.Remark FROM Good_Sub A "
                       "INNER JOIN Company B ON A.BuyCorpCd = B.CorpID "
                       "LEFT JOIN BasicCode LV ON LV.BasicCd = A.GoodLevel "
                       "LEFT JOIN BasicCode UN ON UN.BasicCd = A.GoodUnit "
                       "LEFT JOIN Agent AG ON AG.AgentID = A.GoodAgentCd"),
        f, QStringLiteral("A.BuyDt DESC, A.GoodNm, A.GoodCd"), true,
        {QStringLiteral("GoodCd"), QStringLiteral("BuyDt"), QStringLiteral("CorpNm"), QStringLiteral("GoodMNo"),
         QStringLiteral("Empty1"), QStringLiteral("Empty2"), QStringLiteral("Empty3"), QStringLiteral("GoodNm"),
         QStringLiteral("GoodLevelNm"), QStringLiteral("GoodUnitNm"), QStringLiteral("SerialNo"),
         QStringLiteral("BuyAmt"), QStringLiteral("BuyVatAmt"), QStringLiteral("BuyTAmt"),
         QStringLiteral("GoodAgentNm"), QStringLiteral("Remark")},
        [](const QVariantList &v) -> QVariantList {
            // Amounts come from BuyVat and BuyAmt through GoodAmounts. A row without GoodAgentCd
            // is labelled as head office; otherwise it shows the agent's name.
            const TaxGoodAmounts a = GoodAmounts(text(v[8]), v[9].toLongLong());
            const QString office = text(v[11]).isEmpty() ? QStringLiteral("본사") : text(v[10]);
            return {v[0], v[1], v[2], v[3], QVariant(), QVariant(), QVariant(), v[4], text(v[5]), text(v[6]), v[7],
                    a.supply, a.vat, a.total, office, v[12]};
        });
}

// The month "yyyy-mm".
Recordset nextIndex(DbSession &s, ProcArgs &args)
{
    // Takes the first seven characters as "yyyy-mm". As text, "-01" and "-99" bracket every
    // "yyyy-mm-dd" of that month, whatever the invoice kind or owner.
    const QString month = args.text(kSoleArg).trimmed().left(7);
    const Recordset r =
        s.query(QStringLiteral("SELECT IndexNo FROM TaxMst WHERE TMakeDt >= ? AND TMakeDt < ?"),
                {month + QStringLiteral("-01"), month + QStringLiteral("-99")});
    QStringList serials;
    for (const QVariantList &v : r.Rows())
        serials << text(v[0]);
    return Recordset({QStringLiteral("nIndexNo")}, {{NextTaxIndex(serials)}});
}

// The search columns must be in the same order as TaxListArg from TargetName to Remark. The
// static_assert keeps their count equal to that range.
const char *const kListSearchColumns[] = {"A.Tar_CorpNm", "A.Tar_OwnRegNo", "A.Tar_StraffNm", "A.Tar_Email",
                                          "A.BookNo",     "A.IndexNo",      "A.ETaxNo",       "A.Remark"};
const char *const kListDateColumns[] = {"A.TMakeDt", "A.RegDt", "A.UpdateDt"};
constexpr int kListSearchArgs = TaxListArg::Remark - TaxListArg::TargetName + 1;
static_assert(std::size(kListSearchColumns) == kListSearchArgs);

SqlFilter listFilter(const DbSession &s, const ProcArgs &args)
{
    namespace Arg = TaxListArg;
    SqlFilter f;
    // Kind "0" selects TMakeType '0', and any other value, blank included, selects '1'.
    f.add(QStringLiteral("A.TMakeType = ?"), {args.text(Arg::Kind).trimmed() == QLatin1String("0")
                                                  ? QStringLiteral("0")
                                                  : QStringLiteral("1")});
    ScopeOwners(f, QStringLiteral("A.AgentCd"), OwnerColumn::GroupOrChannel, false);
    for (int i = 0; i < kListSearchArgs; ++i)
        f.contains(s, QString::fromLatin1(kListSearchColumns[i]), ArgText(args.at(Arg::TargetName + i)));
    f.equal(QStringLiteral("A.TTaxType"), ArgText(args.at(Arg::TaxType)));
    f.equal(QStringLiteral("A.TVatType"), ArgText(args.at(Arg::VatType)));
    f.equal(QStringLiteral("A.TPutType"), ArgText(args.at(Arg::PutType)));
    const QVariant field = ArgInt(args.at(Arg::DateField), QStringLiteral("date field"));
    // A date field of 1 to 3 picks TMakeDt, RegDt or UpdateDt for the range. Any other value adds
    // no date condition.
    if (!field.isNull() && field.toInt() >= 1 && field.toInt() <= 3)
        f.dateRange(QString::fromLatin1(kListDateColumns[field.toInt() - 1]), ArgDate(args, Arg::DateFrom),
                    ArgDate(args, Arg::DateTo));
    return f;
}

Recordset listTotals(DbSession &s, ProcArgs &args)
{
    const SqlFilter f = listFilter(s, args);
    // Uses the same filter as listRows, so the totals match the listed rows. COALESCE gives 0
    // rather than null when nothing matches.
    const Recordset r = s.query(QStringLiteral("SELECT count(*), COALESCE(sum(A.PutAmt), 0), "
                                               "COALESCE(sum(A.PutVatAmt), 0), COALESCE(sum(A.PutTAmt), 0) "
                                               "FROM TaxMst A")
                                    + f.where(),
                                f.binds);
    return WithFields(r, {QStringLiteral("TCnt"), QStringLiteral("PutAmt"), QStringLiteral("PutVatAmt"),
                          QStringLiteral("PutTAmt")});
}

Recordset listRows(DbSession &s, ProcArgs &args)
{
    // Not a picker, so every matching row is returned with no limit.
    return filteredRows(
        s,
        QStringLiteral("SELECT A.BookNo, A.IndexNo, A.E_Tax_Status, A.TMakeDt, A.Tar_CorpNm, A.Tar_OwnRegNo, "
                       "A.Tar_RePreNm, A.Tar_HTelNo, (SELECT S.TaxSubDtNm FROM TaxSub S WHERE S.TaxCd = A.TaxCd "
                       "AND S.TaxSortIndex = 1), A.PutAmt, A.PutVatAmt, A.PutTAmt, A.TPutType, A.ETaxNo, "
                       "A.AgentCd, COALESCE(AG.AgentNm, AH.AgentNm), A.Tar_StraffNm, A.Tar_Email, A.Remark, "
                       "AD.AdminNm, A.RegDt, UD.AdminNm, A.UpdateDt, A.TMakeType, A.TaxCd FROM TaxMst A "
                       "LEFT JOIN Agent AG ON AG.AgentID = A.AgentCd LEFT JOIN AgentHead AH ON AH.HeadID = A.AgentCd "
                       "LEFT JOIN Admin AD ON AD.AdminID = A.AdminCd LEFT JOIN Admin UD ON UD.AdminID = A.UpdateAdminCd"),
        listFilter(s, args), QStringLiteral("A.TMakeDt DESC, A.RegDt DESC, A.TaxCd DESC"), false,
        {QStringLiteral("TaxNo"),        QStringLiteral("E_Tax_StatusNm"), QStringLiteral("Kind"),
         QStringLiteral("TMakeDt"),      QStringLiteral("Tar_CorpNm"),     QStringLiteral("Tar_OwnRegNo"),
         QStringLiteral("Tar_RePreNm"),  QStringLiteral("Tar_HTelNo"),     QStringLiteral("TaxSubDtNm"),
         QStringLiteral("PutAmt"),       QStringLiteral("PutVatAmt"),      QStringLiteral("PutTAmt"),
         QStringLiteral("TPutTypeNm"),   QStringLiteral("ETaxNo"),         QStringLiteral("AgentNm"),
         QStringLiteral("Tar_StraffNm"), QStringLiteral("Tar_Email"),      QStringLiteral("Remark"),
         QStringLiteral("AdminNm"),      QStringLiteral("RegDt"),          QStringLiteral("UpdateAdminNm"),
         QStringLiteral("UpdateDt"),     QStringLiteral("TMakeType"),      QStringLiteral("TaxCd")},
        [](const QVariantList &v) -> QVariantList {
            // An invoice without AgentCd is labelled as head office. Otherwise the channel name is
            // shown, or, failing that, the sales group's name.
            const QString office = text(v[14]).isEmpty() ? QStringLiteral("본사") : text(v[15]);
            // The book and index numbers become one list number. TPutType "0" has one label, and
            // every other value has the other.
            return {TaxListNumber(text(v[0]), text(v[1])), TaxStateName(text(v[2])), QString(), v[3], v[4], v[5], v[6], v[7], v[8],
                    v[9], v[10], v[11],
                    text(v[12]) == QLatin1String("0") ? QStringLiteral("청구") : QStringLiteral("영수"), v[13],
                    office, v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23], v[24]};
        });
}

} // namespace

TaxGoodAmounts GoodAmounts(const QString &buyVat, qint64 amount)
{
    TaxGoodAmounts a;
    if (buyVat == QLatin1String("1")) {
        // Amount includes VAT: 550000 gives 550000 − 500000, so VAT 50000 and supply 500000.
        // llround rounds halves away from zero.
        a.vat = std::llround(double(amount) - double(amount) / 1.1);
        a.supply = amount - a.vat;
    } else if (buyVat == QLatin1String("0")) {
        a.supply = amount;
    } else {
        a.supply = amount;
        a.vat = amount / 10;
    }
    a.total = a.supply + a.vat;
    return a;
}

// Turns a picked grid row into an item, reading cells by 1-based column. For payments, a positive
// amount is split as VAT-inclusive: 33000 gives supply 30000 and VAT 3000, and 10000 gives 9091
// and 909. A blank, zero or negative amount leaves every amount 0 and hasAmount false.
TaxPickedItem PickedItemFromRow(int mode, const QStringList &cells)
{
    TaxPickedItem item;
    if (mode == kTaxTargetPayments) {
        using Col = TaxPaymentPickCol;
        item.date = cell(cells, Col::PaidDate);
        item.name = cell(cells, Col::PayType);
        item.key = cell(cells, Col::Key);
        // A payment without a kind is named by the rented goods.
        if (item.name.isEmpty())
            item.name = cell(cells, Col::Goods);
        const qint64 total = ParseTaxAmount(cell(cells, Col::Amount)).value_or(0);
        if (total > 0) {
            item.total = total;
            item.supply = RoundHalfEven(double(total) / 1.1);
            item.vat = total - item.supply;
            item.hasAmount = true;
        }
        item.remark = cell(cells, Col::Guarantor);
    } else {
        using Col = TaxGoodPickCol;
        item.date = cell(cells, Col::BuyDate);
        item.name = cell(cells, Col::Name);
        item.key = cell(cells, Col::Key);
        // For goods, hasAmount depends on the supply cell alone. A blank VAT counts as 0, and a
        // blank total falls back to supply plus VAT.
        const auto supply = ParseTaxAmount(cell(cells, Col::Supply));
        item.supply = supply.value_or(0);
        item.vat = ParseTaxAmount(cell(cells, Col::Vat)).value_or(0);
        item.total = ParseTaxAmount(cell(cells, Col::Total)).value_or(item.supply + item.vat);
        item.hasAmount = supply.has_value();
    }
    return item;
}

QString TaxListNumber(const QString &bookNo, const QString &indexNo)
{
    const QString book = bookNo.trimmed();
    if (book.isEmpty())
        return {};
    bool monthOk = false;
    bool serialOk = false;
    // The last four characters of the book number are read as the month. For example, yyyy0003
    // with "000001" gives yyyy-3-1. Non-numeric parts are kept as typed, and an empty book number
    // gives an empty result.
    const int month = book.right(4).toInt(&monthOk);
    const qint64 serial = indexNo.trimmed().toLongLong(&serialOk);
    return book.left(4) + QLatin1Char('-') + (monthOk ? QString::number(month) : book.mid(4)) + QLatin1Char('-')
           + (serialOk ? QString::number(serial) : indexNo.trimmed());
}

// Takes the highest numeric serial plus one, padded to six digits. {"000001", "000007", "x"} gives
// "000008", and an empty list gives "000001". Once 999999 is reached the result is empty.
QString NextTaxIndex(const QStringList &storedSerials)
{
    qint64 highest = 0;
    for (const QString &s : storedSerials) {
        bool ok = false;
        const qint64 n = s.trimmed().toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    }
    if (highest >= 999999)
        return {};
    return QStringLiteral("%1").arg(highest + 1, 6, 10, QLatin1Char('0'));
}

void RegisterTaxListProcedures()
{
    // The procedures are looked up by these names.
    RegisterProcedure(QStringLiteral("sR_TaxTarget_Pay"), targetPayments);
    RegisterProcedure(QStringLiteral("sR_TaxTarget_Good"), targetGoods);
    RegisterProcedure(QStringLiteral("sGet_TaxNextIndex"), nextIndex);
    RegisterProcedure(QStringLiteral("sGet_TaxMst_List"), listTotals);
    RegisterProcedure(QStringLiteral("sR_TaxMst_List"), listRows);
}
